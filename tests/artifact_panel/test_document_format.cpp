// Deciding a document's format from its name, its URL, its bytes or the backend's kind text.
#include "services/artifact_panel/document_format.h"
#include "test_main.h"

namespace {
// Turns "no format" into the word "none", so the data tables can hold plain text for every
// outcome.
QString name(std::optional<DocumentFormat> f) { return f ? DocumentFormats::kindText(*f) : QStringLiteral("none"); }

// The signature and 26 zero bytes make up the 30 fixed bytes of a local header, so the name starts
// at offset 30. The header's name length field is zero as well, so detection has to work without
// it.
QByteArray zipWith(const QByteArray& entryName)
{
    // A local file header followed by the entry's name is all the sniffing reads.
    return QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0') + entryName + QByteArray("payload");
}

// A text of `size` bytes with the given number of line feeds and commas, the rest letters.
QByteArray textWith(int size, int lineFeeds, int commas)
{
    QByteArray out(size, 'a');
    // Marks go on every second byte from 1 on, so `size` must be at least twice their number. With
    // 40 line feeds and 82 commas the last lands at 243, well inside the first 1024 bytes.
    int at = 1;
    for (int i = 0; i < lineFeeds; ++i, at += 2)
        out[at] = '\n';
    for (int i = 0; i < commas; ++i, at += 2)
        out[at] = ',';
    return out;
}
}  // namespace

class DocumentFormatTest : public QObject {
    Q_OBJECT

private slots:
    void fromPath_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("format");
        QTest::newRow("upper-case extension") << "Report.CSV"
                                              << "csv";
        // Only "gz" counts, and it is no known format; the "tar" before it is not tried.
        QTest::newRow("double extension counts its last part") << "backup.tar.gz"
                                                               << "none";
        QTest::newRow("ends in a point") << "notes."
                                         << "none";
        QTest::newRow("no point") << "README"
                                  << "none";
        QTest::newRow("query cut") << "https://x.test/a/plan.pdf?download=1"
                                   << "pdf";
        QTest::newRow("fragment cut") << "slides.pptx#page=2"
                                      << "pptx";
        // The last point lies in the query here, and fromPath is expected to find nothing; fromUrl
        // still gives pdf for such a link, as its own table shows.
        QTest::newRow("point inside the query") << "https://x.test/a/plan.pdf?exp=17.5"
                                                << "none";
        // No format is given for xls, whereas the equally old doc below does map to docx.
        QTest::newRow("older binary workbook") << "budget.xls"
                                               << "none";
        QTest::newRow("text file") << "a.txt"
                                   << "markdown";
        QTest::newRow("audio") << "voice.m4a"
                               << "audio";
        QTest::newRow("video") << "clip.webm"
                               << "video";
        QTest::newRow("image") << "photo.HEIC"
                               << "image";
        QTest::newRow("word 97") << "letter.doc"
                                 << "docx";
    }
    void fromPath()
    {
        QFETCH(QString, input);
        QFETCH(QString, format);
        QCOMPARE(name(DocumentFormatDetector::fromPath(input)), format);
    }

    void fromUrl_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("format");
        // The extension in the path wins over both parameters, although each of them names a known
        // format.
        QTest::newRow("path ends in a Word file") << "https://files.test/d/letter.docx?format=pdf&ext=csv"
                                                  << "docx";
        QTest::newRow("format parameter, upper case") << "https://files.test/d/123?format=PDF"
                                                      << "pdf";
        QTest::newRow("ext parameter") << "https://files.test/d/123?ext=csv"
                                       << "csv";
        QTest::newRow("format wins over ext") << "https://files.test/d/123?format=md&ext=csv"
                                              << "markdown";
        // An unknown value does not end the search; the next parameter is still tried.
        QTest::newRow("unknown format falls to ext") << "https://files.test/d/123?format=zzz&ext=xlsx"
                                                     << "xlsx";
        // A last path segment that is just "pdf", without a point, counts only when the query
        // carries signing parameters: sig here, exp with uid in the next row. The same link
        // without them gives none.
        QTest::newRow("signed link ending in pdf") << "https://files.test/export/pdf?sig=abc"
                                                   << "pdf";
        QTest::newRow("exp and uid sign it too") << "https://files.test/export/PDF?exp=1&uid=2"
                                                 << "pdf";
        QTest::newRow("same link unsigned") << "https://files.test/export/pdf"
                                            << "none";
        QTest::newRow("query decimal point is ignored") << "https://files.test/d/plan.pdf?exp=17.5"
                                                        << "pdf";
        QTest::newRow("unparsable") << "http://[::1"
                                    << "none";
        // Nothing in such a path names a format, so the file's bytes have to decide.
        QTest::newRow("relative path") << "/documents/7/content"
                                       << "none";
    }
    void fromUrl()
    {
        QFETCH(QString, input);
        QFETCH(QString, format);
        QCOMPARE(name(DocumentFormatDetector::fromUrl(input)), format);
    }

    void fromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("format");
        // Empty input gives no format, although short text otherwise falls back to markdown, as
        // the three bytes "%PD" do.
        QTest::newRow("no bytes") << QByteArray() << "none";
        QTest::newRow("exactly the PDF signature") << QByteArray("%PDF") << "pdf";
        QTest::newRow("three bytes of it") << QByteArray("%PD") << "markdown";
        QTest::newRow("workbook zip") << zipWith("xl/workbook.xml") << "xlsx";
        QTest::newRow("word zip") << zipWith("word/document.xml") << "docx";
        QTest::newRow("presentation zip") << zipWith("ppt/presentation.xml") << "pptx";
        // The zip signature alone is not enough; the entry's folder has to tell which kind of
        // document it is.
        QTest::newRow("other zip") << zipWith("photos/1.jpg") << "none";
        // 40 line feeds make 41 lines, so 82 commas are exactly two per line on average and the
        // text is csv; the next row's 81 fall just short and it stays markdown.
        QTest::newRow("82 commas over 40 lines") << textWith(1000, 40, 82) << "csv";
        QTest::newRow("81 commas over 40 lines") << textWith(1000, 40, 81) << "markdown";
        // Any number of commas on a single line is not a table.
        QTest::newRow("one line of commas") << QByteArray(200, ',') << "markdown";
        // The 500 commas start after the first 1024 bytes and so do not count; the sampled part
        // holds line feeds only.
        QTest::newRow("commas after 1024 bytes") << textWith(1024, 5, 0) + QByteArray(500, ',') << "markdown";
        // The accented bytes are not valid UTF-8, yet six commas over two lines still make it csv.
        // The next row has the same kind of bytes without commas and gets no format.
        QTest::newRow("latin-1 csv") << QByteArray("name,city,note,n\nJos\xe9,Z\xfcrich,caf\xe9,1\n") << "csv";
        QTest::newRow("latin-1 text") << QByteArray("Jos\xe9 in Z\xfcrich\n") << "none";
        // The length is given explicitly because the text contains NUL bytes, at which the
        // constructor would otherwise stop.
        QTest::newRow("binary with NUL") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "none";
        QTest::newRow("binary without NUL") << QByteArray("\xff\xd8\xff\xe0\x10JFIF\x01\x02") << "none";
        QTest::newRow("UTF-8 text") << QByteArray("# Caf\xc3\xa9\n\nNotes") << "markdown";
        // A multi-byte character cut by the 1024-byte sample is still text.
        QTest::newRow("UTF-8 cut at the sample") << QByteArray(1023, 'a') + QByteArray("\xc3\xa9") << "markdown";
    }
    void fromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, format);
        QCOMPARE(name(DocumentFormatDetector::fromBytes(bytes)), format);
    }

    void detectUsesThePathFirst()
    {
        // The name decides even against contradicting bytes; they are looked at only when the name
        // tells nothing, as with "download" below.
        QCOMPARE(name(DocumentFormatDetector::detect(QStringLiteral("a.csv"), QByteArray("%PDF-1.7"))), QStringLiteral("csv"));
        QCOMPARE(name(DocumentFormatDetector::detect(QStringLiteral("download"), QByteArray("%PDF-1.7"))), QStringLiteral("pdf"));
        // With neither an extension nor any bytes there is nothing left to go by.
        QCOMPARE(name(DocumentFormatDetector::detect(QStringLiteral("download"))), QStringLiteral("none"));
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("icon");
        QTest::newRow("csv") << "csv"
                             << "csv"
                             << "csv";
        // The two lookups treat case differently: fromKind wants the exact lower-case text,
        // iconForKind accepts either.
        QTest::newRow("upper-case CSV") << "CSV"
                                        << "none"
                                        << "csv";
        QTest::newRow("xlsx") << "xlsx"
                              << "xlsx"
                              << "spreadsheet";
        // "md" is known as an extension but not as a kind, so only the icon lookup recognises it.
        QTest::newRow("md is only an icon") << "md"
                                            << "none"
                                            << "document";
        QTest::newRow("pdf") << "pdf"
                             << "pdf"
                             << "document";
        QTest::newRow("audio") << "audio"
                               << "audio"
                               << "audio";
        // An unknown kind still gets an icon, the general "file", so callers need not handle a
        // missing one.
        QTest::newRow("unknown") << "zip"
                                 << "none"
                                 << "file";
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, format);
        QFETCH(QString, icon);
        QCOMPARE(name(DocumentFormatDetector::fromKind(kind)), format);
        QCOMPARE(DocumentFormatDetector::iconForKind(kind), icon);
    }

    void constants()
    {
        // The display name carries the type's name in front, unlike the bare "csv" of kindText, so
        // the two texts are not interchangeable.
        QCOMPARE(DocumentFormats::displayName(DocumentFormat::csv), QStringLiteral("DocumentFormat.csv"));
        // One extension stands for the whole image format, whatever type of picture it is, just as
        // audio below has a wildcard type and no exact one.
        QCOMPARE(DocumentFormats::saveExtension(DocumentFormat::image), QStringLiteral("png"));
        QCOMPARE(DocumentFormats::mimeType(DocumentFormat::audio), QStringLiteral("audio/*"));
        QVERIFY(!DocumentFormats::isMedia(DocumentFormat::xlsx));
        // A PDF counts as media alongside pictures, sound and video; a workbook does not.
        QVERIFY(DocumentFormats::isMedia(DocumentFormat::pdf));
    }
};

APP_TEST_CLASS(DocumentFormatTest)
#include "test_document_format.moc"
