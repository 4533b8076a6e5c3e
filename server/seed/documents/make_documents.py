#!/usr/bin/env python3
"""Makes the demo documents the local service serves (run once; the outputs are committed).

Plain standard library: the workbook and the Word file are written as ZIPs by hand, the PDF and
the PNG byte by byte, the MP3 through libmp3lame from a spoken line (espeak-ng), the video as a
QuickTime movie of JPEG frames drawn by ImageMagick. Pass names ("video", "mp3", ...) to make only those."""
import ctypes, ctypes.util, os, struct, subprocess, sys, tempfile, wave, zipfile, zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def out(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def csv():
    rows = [
        "region,owner,pipeline,closed,note",
        "North,Ana Ruiz,120000,45000,\"Renewals, mostly\"",
        "South,Ben Okafor,98000,51000,New logos",
        "East,Chloé Martin,143500,62250,\"Quote \"\"rush\"\" in Q3\"",
        "West,Dev Patel,76000,30100,\"Two lines:\nfollow up in May\"",
    ]
    out("pipeline_by_region.csv", ("\r\n".join(rows) + "\r\n").encode("utf-8"))


def workbook(name, shared, sheets):
    """A workbook of `sheets` ([(sheet name, rows)]) over the shared strings `shared`; a row is a list
    of cells made by the helpers below."""
    sst = "".join(f"<si><t>{s}</t></si>" for s in shared)
    def ws(data):
        return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                f"<sheetData>{data}</sheetData></worksheet>")
    sheet_list = "".join(f'<sheet name="{title}" sheetId="{i + 1}" r:id="rId{i + 1}"/>' for i, (title, _) in enumerate(sheets))
    # The second sheet's target is absolute on purpose: readers must resolve both forms.
    rels = "".join(f'<Relationship Id="rId{i + 1}" Type="worksheet" Target="{"worksheets" if i == 0 else "/xl/worksheets"}/sheet{i + 1}.xml"/>'
                   for i in range(len(sheets)))
    styles_id = len(sheets) + 1
    files = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="xml" ContentType="application/xml"/><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        f'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>{sheet_list}</sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        f'{rels}'
        f'<Relationship Id="rId{styles_id}" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>',
        "xl/sharedStrings.xml": f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">{sst}</sst>',
        "xl/styles.xml": '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
        '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/></cellXfs></styleSheet>',
    }
    for i, (_, rows) in enumerate(sheets):
        files[f"xl/worksheets/sheet{i + 1}.xml"] = ws("".join(f'<row r="{r + 1}">' + "".join(cells) + "</row>"
                                                          for r, cells in enumerate(rows)))
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for entry, text in files.items():
            info = zipfile.ZipInfo(entry, date_time=(2026, 1, 1, 0, 0, 0))
            z.writestr(info, text, zipfile.ZIP_DEFLATED)


def s(ref, i):  # a shared string
    return f'<c r="{ref}" t="s"><v>{i}</v></c>'


def n(ref, v):  # a number
    return f'<c r="{ref}"><v>{v}</v></c>'


def d(ref, v):  # a date: its serial number in the built-in date style
    return f'<c r="{ref}" s="1"><v>{v}</v></c>'


def b(ref, v):  # a boolean
    return f'<c r="{ref}" t="b"><v>{v}</v></c>'


def xlsx():
    workbook("quarterly_revenue.xlsx", ["Quarter", "Revenue", "Signed", "Q1", "Q2", "Q3", "Team", "Lead", "Ana", "Ben"], [
        ("Revenue", [[s("A1", 0), s("B1", 1), s("C1", 2)],
                     [s("A2", 3), n("B2", 120500), d("C2", 46023)],
                     [s("A3", 4), n("B3", 98250.5), d("C3", 46114)],
                     [s("A4", 5), n("B4", 143000), d("C4", 46206)]]),
        ("Team", [[s("A1", 6), s("B1", 7)], [s("A2", 8), b("B2", 1)], [s("A3", 9), b("B3", 0)]]),
    ])


def budget():
    workbook("budget_2026.xlsx", ["Month", "Channel", "Spend", "Jan", "Feb", "Mar", "Print", "Social", "Events", "Total"], [
        ("Budget", [[s("A1", 0), s("B1", 1), s("C1", 2)],
                    [s("A2", 3), s("B2", 6), n("C2", 4200)],
                    [s("A3", 3), s("B3", 7), n("C3", 2600)],
                    [s("A4", 4), s("B4", 8), n("C4", 5150)],
                    [s("A5", 5), s("B5", 7), n("C5", 3075.5)],
                    [s("A6", 9), "", n("C6", 15025.5)]]),
    ])


def docx():
    files = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="xml" ContentType="application/xml"/><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>',
        "word/document.xml": '<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
        "<w:body><w:p><w:r><w:t>Board update: pipeline grew 12% this quarter.</w:t></w:r></w:p></w:body></w:document>",
    }
    with zipfile.ZipFile(os.path.join(HERE, "board_update.docx"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in files.items():
            z.writestr(zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0)), text, zipfile.ZIP_DEFLATED)


def pdf_bytes(text):
    objs = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(text) + text + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    body = b"%PDF-1.4\n"
    offsets = []
    for i, o in enumerate(objs, 1):
        offsets.append(len(body))
        body += b"%d 0 obj\n" % i + o + b"\nendobj\n"
    xref = len(body)
    body += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objs) + 1)
    for off in offsets:
        body += b"%010d 00000 n \n" % off
    body += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objs) + 1, xref)
    return body


def pdf():
    out("weekly_brief.pdf",
        pdf_bytes(b"BT /F1 24 Tf 72 720 Td (Weekly brief) Tj 0 -36 Td /F1 14 Tf (Three renewals closed; two at risk.) Tj ET"))


def rota():  # the volunteer rota a broadcast request attaches, served with the demo's pictures
    lines = [b"Saturday 10:00  Riverside Park gates: bags and gloves (Harriet, Owen)",
             b"Saturday 10:30  Mill Lane to the footbridge (Kwame, Imogen, Tom)",
             b"Saturday 11:30  Riverbank path and the play area (Leila, Callum)",
             b"Saturday 12:30  Bags to the depot skip; tea at the community centre"]
    text = b"BT /F1 24 Tf 72 720 Td (Litter pick volunteer rota) Tj /F1 12 Tf"
    for line in lines:
        text += b" 0 -28 Td (" + line + b") Tj"
    with open(os.path.join(HERE, "..", "media", "volunteer-rota.pdf"), "wb") as f:
        f.write(pdf_bytes(text + b" ET"))


def png():
    w, h = 320, 180
    raw = b""
    for y in range(h):
        raw += b"\0" + b"".join(bytes((40 + x * 200 // w, 90 + y * 120 // h, 200)) for x in range(w))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    out("pipeline_chart.png", data)


def mp3():
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "line.wav")
        subprocess.run(["espeak-ng", "-w", wav_path, "Here is your morning summary."], check=True)
        with wave.open(wav_path) as w:
            rate, channels, pcm = w.getframerate(), w.getnchannels(), w.readframes(w.getnframes())
    lame = ctypes.CDLL(ctypes.util.find_library("mp3lame") or "libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    g = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_in_samplerate(g, rate)
    lame.lame_set_num_channels(g, channels)
    lame.lame_set_mode(g, 3)  # mono
    lame.lame_set_brate(g, 48)
    lame.lame_init_params(g)
    samples = len(pcm) // 2
    buf = ctypes.create_string_buffer(int(1.25 * samples) + 7200)
    pcm_buf = ctypes.create_string_buffer(pcm)
    n = lame.lame_encode_buffer(g, pcm_buf, pcm_buf, samples, buf, len(buf))
    data = buf.raw[:n]
    n = lame.lame_encode_flush(g, buf, len(buf))
    data += buf.raw[:n]
    lame.lame_close(g)
    out("morning_summary.mp3", data)


def video():
    """Two seconds at 10 frames a second, 320x180: a bar crossing under a title, as a QuickTime
    movie of Photo-JPEG frames ("jpeg"), which FFmpeg's demuxer and decoder read everywhere. The
    tracks carry their own duration (Qt's FFmpeg player reads no other), so the seek bar has a range."""
    width, height, fps, count = 320, 180, 10, 20
    frames = []
    with tempfile.TemporaryDirectory() as tmp:
        for i in range(count):
            path = os.path.join(tmp, f"f{i}.jpg")
            x = 20 + i * 14
            subprocess.run(["convert", "-size", f"{width}x{height}", "xc:#3D4A94",
                            "-fill", "#D97548", "-draw", f"rectangle {x},120 {x + 40},140",
                            "-fill", "white", "-font", "/usr/share/fonts/opentype/inter/Inter-Regular.otf", "-pointsize", "22", "-draw", "text 20,70 'Weekly highlights'",
                            "-quality", "80", path], check=True)
            with open(path, "rb") as f:
                frames.append(f.read())

    def atom(kind, *parts):
        data = b"".join(parts)
        return struct.pack(">I", 8 + len(data)) + kind + data

    def full(kind, flags, *parts):  # an atom with a version byte and three bytes of flags
        return atom(kind, struct.pack(">I", flags), *parts)

    matrix = struct.pack(">9I", 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000)
    scale, duration = fps, count  # the media counts in frames, the movie in milliseconds
    movie_ms = count * 1000 // fps
    ftyp = atom(b"ftyp", b"qt  ", struct.pack(">I", 0x200), b"qt  ")
    mdat = atom(b"mdat", *frames)
    first = len(ftyp) + 8
    offsets = [first + sum(len(f) for f in frames[:i]) for i in range(count)]
    sample = atom(b"jpeg", bytes(6), struct.pack(">H", 1),  # data reference 1
                  struct.pack(">HHIII", 0, 0, 0, 0, 512), struct.pack(">HH", width, height),
                  struct.pack(">IIIH", 72 << 16, 72 << 16, 0, 1), bytes([10]) + b"Photo-JPEG".ljust(31, b"\0"),
                  struct.pack(">Hh", 24, -1))
    stbl = atom(b"stbl",
                full(b"stsd", 0, struct.pack(">I", 1), sample),
                full(b"stts", 0, struct.pack(">III", 1, count, 1)),
                full(b"stsc", 0, struct.pack(">IIII", 1, 1, 1, 1)),  # a chunk per frame
                full(b"stsz", 0, struct.pack(">II", 0, count), *(struct.pack(">I", len(f)) for f in frames)),
                full(b"stco", 0, struct.pack(">I", count), *(struct.pack(">I", o) for o in offsets)))
    minf = atom(b"minf", full(b"vmhd", 1, struct.pack(">HHHH", 0x40, 0x8000, 0x8000, 0x8000)),
                atom(b"dinf", full(b"dref", 0, struct.pack(">I", 1), full(b"alis", 1))), stbl)
    mdia = atom(b"mdia", full(b"mdhd", 0, struct.pack(">IIIIHH", 0, 0, scale, duration, 0, 0)),
                full(b"hdlr", 0, b"mhlr", b"vide", bytes(12), bytes([5]) + b"Video"), minf)
    tkhd = full(b"tkhd", 3, struct.pack(">IIIII", 0, 0, 1, 0, movie_ms), bytes(8), struct.pack(">hhhH", 0, 0, 0, 0),
                matrix, struct.pack(">II", width << 16, height << 16))
    mvhd = full(b"mvhd", 0, struct.pack(">IIIIIH", 0, 0, 1000, movie_ms, 0x10000, 0x100), bytes(10), matrix,
                bytes(24), struct.pack(">I", 2))
    moov = atom(b"moov", mvhd, atom(b"trak", tkhd, mdia))
    out("weekly_highlights.mov", ftyp + mdat + moov)


if __name__ == "__main__":
    makers = {"csv": csv, "xlsx": xlsx, "budget": budget, "docx": docx, "pdf": pdf, "rota": rota, "png": png, "mp3": mp3, "video": video}
    for name in sys.argv[1:] or list(makers):
        makers[name]()
