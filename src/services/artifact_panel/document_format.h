#pragma once
// The formats the artifact panel handles and how a file's format is decided: from its name or
// URL, from its first bytes, or from the kind text the backend sends.
#include <QByteArray>
#include <QString>
#include <optional>

enum class DocumentFormat { markdown, csv, xlsx, image, video, audio, pdf, docx, pptx };

namespace DocumentFormats {
// "markdown", "csv", ... : the artifact's kind and the backend's kind of conversation files.
QString kindText(DocumentFormat format);
// "DocumentFormat.csv": the form used inside failure messages.
QString displayName(DocumentFormat format);
// Shown from its URL (no editable buffer): image, video, audio, pdf, docx, pptx.
bool isMedia(DocumentFormat format);
// The extension of suggested file names and the only one the save dialog allows.
QString saveExtension(DocumentFormat format);
// Sent as the content type of a save in place or an uploaded copy.
QString mimeType(DocumentFormat format);
// Exact lookup of a lower-case extension without its point.
std::optional<DocumentFormat> forExtension(const QString& extension);
}  // namespace DocumentFormats

// Stateless and pure; never fails (an unparsable URL gives none).
class DocumentFormatDetector {
public:
    // The text after its last ".", cut at "?" or "#" (the whole text, a query included, counts).
    static std::optional<DocumentFormat> fromPath(const QString& pathOrUrl);
    // The URL's path, then its "format" and "ext" query parameters, then a signed link whose
    // last path segment is "pdf".
    static std::optional<DocumentFormat> fromUrl(const QString& url);
    // Sniffs the content: PDF signature, a ZIP holding an Office main part, comma-heavy text as
    // CSV, other text as Markdown; binary content gives none.
    static std::optional<DocumentFormat> fromBytes(const QByteArray& bytes);
    static std::optional<DocumentFormat> detect(const QString& pathOrUrl, const std::optional<QByteArray>& bytes = std::nullopt);
    // Exact, case-sensitive match of a kind text.
    static std::optional<DocumentFormat> fromKind(const QString& kind);
    // The icon name of a kind (compared in lower case): "csv", "spreadsheet", "image", "video",
    // "audio", "document" or "file".
    static QString iconForKind(const QString& kind);
};
