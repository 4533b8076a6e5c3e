#include "services/artifact_panel/document_format.h"

#include "utils/link_classifier.h"

#include <QStringDecoder>
#include <QUrl>
#include <QUrlQuery>
#include <array>

namespace {
struct FormatInfo {
    const char* kind;
    bool media;
    const char* extension;
    const char* mime;
};
constexpr std::array<FormatInfo, 9> infos{{
    {"markdown", false, "md", "text/markdown"},
    {"csv", false, "csv", "text/csv"},
    {"xlsx", false, "xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"image", true, "png", "image/*"},
    {"video", true, "mp4", "video/*"},
    {"audio", true, "mp3", "audio/*"},
    {"pdf", true, "pdf", "application/pdf"},
    {"docx", true, "docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"pptx", true, "pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
}};
const FormatInfo& info(DocumentFormat f) { return infos[static_cast<size_t>(f)]; }

// True when the bytes hold no NUL and decode as UTF-8, allowing a sequence cut by the sample's end.
bool looksLikeText(QByteArrayView sample)
{
    if (sample.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // A stateless decoder reports a sequence cut at the end as an error too: drop up to three
    // trailing bytes of an unfinished sequence before checking.
    qsizetype end = sample.size();
    for (qsizetype back = 1; back <= 3 && back <= sample.size(); ++back) {
        const auto c = static_cast<unsigned char>(sample[sample.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;  // continuation byte: look further back
        if (c >= 0xC0) {
            const qsizetype need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (need > back)
                end = sample.size() - back;
        }
        break;
    }
    // The decoder decodes only when its result is taken.
    const QString decoded = decoder(sample.first(end));
    return !decoder.hasError();
}
}  // namespace

namespace DocumentFormats {
QString kindText(DocumentFormat f) { return QString::fromLatin1(info(f).kind); }
QString displayName(DocumentFormat f) { return QStringLiteral("DocumentFormat.") + kindText(f); }
bool isMedia(DocumentFormat f) { return info(f).media; }
QString saveExtension(DocumentFormat f) { return QString::fromLatin1(info(f).extension); }
QString mimeType(DocumentFormat f) { return QString::fromLatin1(info(f).mime); }

std::optional<DocumentFormat> forExtension(const QString& e)
{
    static const QHash<QString, DocumentFormat> table = [] {
        QHash<QString, DocumentFormat> t;
        const auto add = [&t](std::initializer_list<const char*> exts, DocumentFormat f) {
            for (const char* x : exts)
                t.insert(QString::fromLatin1(x), f);
        };
        add({"md", "markdown", "txt", "text"}, DocumentFormat::markdown);
        add({"csv"}, DocumentFormat::csv);
        // Only the Open XML workbook: the older binary ".xls" is not something the reader can read.
        add({"xlsx"}, DocumentFormat::xlsx);
        add({"pdf"}, DocumentFormat::pdf);
        add({"docx", "doc"}, DocumentFormat::docx);
        add({"pptx", "ppt"}, DocumentFormat::pptx);
        add({"jpg", "jpeg", "png", "webp", "gif", "heic"}, DocumentFormat::image);
        add({"mp4", "mov", "webm", "mkv"}, DocumentFormat::video);
        add({"mp3", "wav", "m4a", "aac", "ogg"}, DocumentFormat::audio);
        return t;
    }();
    const auto it = table.constFind(e);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}
}  // namespace DocumentFormats

std::optional<DocumentFormat> DocumentFormatDetector::fromPath(const QString& text)
{
    const QString lower = text.toLower();
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == lower.size() - 1)
        return std::nullopt;
    QString ext = lower.mid(dot + 1);
    for (QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = ext.indexOf(stop);
        if (at >= 0)
            ext.truncate(at);
    }
    return DocumentFormats::forExtension(ext);
}

std::optional<DocumentFormat> DocumentFormatDetector::fromUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    if (auto f = fromPath(url.path()))
        return f;
    const QUrlQuery query(url);
    for (const char* key : {"format", "ext"}) {
        const QString value = query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toLower();
        if (auto f = DocumentFormats::forExtension(value))
            return f;
    }
    if (isSignedExpiringUrl(text)) {
        const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty() && segments.last().toLower() == QLatin1String("pdf"))
            return DocumentFormat::pdf;
    }
    return std::nullopt;
}

std::optional<DocumentFormat> DocumentFormatDetector::fromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    if (bytes.startsWith("%PDF"))
        return DocumentFormat::pdf;
    if (bytes.startsWith("PK\x03\x04")) {
        // Every Office Open XML file is a ZIP: only the main part's name (stored uncompressed in
        // the entry headers) tells a workbook from a Word or PowerPoint file or any other archive.
        if (bytes.contains("xl/workbook.xml"))
            return DocumentFormat::xlsx;
        if (bytes.contains("word/document.xml"))
            return DocumentFormat::docx;
        if (bytes.contains("ppt/presentation.xml"))
            return DocumentFormat::pptx;
        return std::nullopt;
    }
    const QByteArrayView sample = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 1024));
    if (sample.contains('\0'))
        return std::nullopt;
    const qsizetype lineFeeds = sample.count('\n');
    const qsizetype commas = sample.count(',');
    // Comma-heavy text is CSV whatever its encoding (a Latin-1 export is still a table).
    if (lineFeeds > 0 && double(commas) / double(lineFeeds + 1) >= 2.0)
        return DocumentFormat::csv;
    if (!looksLikeText(sample))
        return std::nullopt;
    return DocumentFormat::markdown;
}

std::optional<DocumentFormat> DocumentFormatDetector::detect(const QString& pathOrUrl, const std::optional<QByteArray>& bytes)
{
    if (auto f = fromPath(pathOrUrl))
        return f;
    if (bytes)
        return fromBytes(*bytes);
    return std::nullopt;
}

std::optional<DocumentFormat> DocumentFormatDetector::fromKind(const QString& kind)
{
    for (size_t i = 0; i < infos.size(); ++i) {
        if (kind == QLatin1String(infos[i].kind))
            return static_cast<DocumentFormat>(i);
    }
    return std::nullopt;
}

QString DocumentFormatDetector::iconForKind(const QString& kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("csv"))
        return QStringLiteral("csv");
    if (k == QLatin1String("xlsx"))
        return QStringLiteral("spreadsheet");
    if (k == QLatin1String("image") || k == QLatin1String("video") || k == QLatin1String("audio"))
        return k;
    static const QStringList documents{QStringLiteral("docx"),     QStringLiteral("pptx"), QStringLiteral("pdf"),
                                       QStringLiteral("markdown"), QStringLiteral("md"),   QStringLiteral("txt")};
    if (documents.contains(k))
        return QStringLiteral("document");
    return QStringLiteral("file");
}
