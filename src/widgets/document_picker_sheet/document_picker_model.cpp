/*
 * Turns the loaded documents into filtered rows for the sheet and hands one out when it is picked.
 * load() fills the document list once; visible() then works out the filtered list afresh on each
 * call, and both entriesVariant() and pick() go through it, so a document can be picked only while
 * the filters let it through. kindOf() decides which documents are supported at all. Kind toggles
 * and the end of a load are announced through the one changed() signal.
 */
#include "widgets/document_picker_sheet/document_picker_model.h"

#include "models/json_variant.h"

#include <QPointer>

namespace {
struct KindChip {
    const char* kind;
    const char* label;
};
// The kinds have to be spelled as kindOf() returns them: visible() compares the two strings, so a
// chip with another spelling would filter out every row.
const KindChip kChips[] = {{"markdown", "Markdown"}, {"csv", "CSV"}, {"xlsx", "Excel"}};
}  // namespace

DocumentPickerModel::DocumentPickerModel(QObject* parent)
    : DocumentPickerModel(std::make_shared<DocumentService>(std::make_shared<DocumentRepository>()), parent)
{}

DocumentPickerModel::DocumentPickerModel(std::shared_ptr<DocumentService> service, QObject* parent)
    : QObject(parent), _service(std::move(service))
{}

// The extension is whatever follows the last dot, in lower case: "Notes.MD" gives "md" and so
// "markdown". With no dot, a trailing dot or an extension not listed here, the MIME type decides;
// a file "export" of type "text/csv" is "csv".
std::optional<QString> DocumentPickerModel::kindOf(const Document& document)
{
    const int dot = document.fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : document.fileName.mid(dot + 1).toLower();
    if (ext == QLatin1String("md") || ext == QLatin1String("markdown") || ext == QLatin1String("txt") ||
        ext == QLatin1String("text"))
        return QStringLiteral("markdown");
    if (ext == QLatin1String("csv"))
        return QStringLiteral("csv");
    if (ext == QLatin1String("xlsx"))
        return QStringLiteral("xlsx");
    const QString mime = document.mimeType.value_or(QString()).toLower();
    if (mime == QLatin1String("text/csv") || mime == QLatin1String("application/csv"))
        return QStringLiteral("csv");
    if (mime == QLatin1String("text/markdown") || mime == QLatin1String("text/x-markdown") || mime == QLatin1String("text/plain"))
        return QStringLiteral("markdown");
    if (mime == QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") ||
        mime == QLatin1String("application/vnd.ms-excel"))
        return QStringLiteral("xlsx");
    return std::nullopt;
}

// A document of no supported kind is dropped before any filter applies. An empty set of selected
// kinds lets all kinds through, and an empty query all texts; otherwise a document must pass both,
// the query being found in its file name or its summary, whatever the case.
QList<DocumentPickerModel::Entry> DocumentPickerModel::visible() const
{
    const QString query = _search.trimmed().toLower();
    QList<Entry> out;
    for (const auto& d : _documents) {
        const auto kind = kindOf(d);
        if (!kind)
            continue;
        if (!_selectedKinds.isEmpty() && !_selectedKinds.contains(*kind))
            continue;
        if (!query.isEmpty() && !d.fileName.toLower().contains(query) && !d.summary.value_or(QString()).toLower().contains(query))
            continue;
        out << Entry{d, *kind};
    }
    return out;
}

QVariantList DocumentPickerModel::entriesVariant() const
{
    QVariantList out;
    for (const auto& e : visible()) {
        QVariantMap m;
        m.insert(QStringLiteral("id"), e.document.id);
        m.insert(QStringLiteral("fileName"), e.document.fileName);
        m.insert(QStringLiteral("summary"), e.document.summary.value_or(QString()));
        m.insert(QStringLiteral("kind"), e.kind);
        m.insert(QStringLiteral("age"), e.document.formattedCreatedAt());
        out << m;
    }
    return out;
}

QVariantList DocumentPickerModel::kindsVariant() const
{
    QVariantList out;
    for (const auto& c : kChips)
        out << QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(c.kind)},
                           {QStringLiteral("label"), QString::fromLatin1(c.label)},
                           {QStringLiteral("selected"), _selectedKinds.contains(QString::fromLatin1(c.kind))}};
    return out;
}

QString DocumentPickerModel::emptyText() const
{
    if (!_search.isEmpty() || !_selectedKinds.isEmpty())
        return QStringLiteral("No matches.");
    return QStringLiteral(
        "No supported documents in your library yet.\nUpload a CSV, Markdown, or Excel file via the Documents page.");
}

// remove() returns false when the kind was not selected, and only then is it inserted; a second
// call with the same kind takes it out again.
void DocumentPickerModel::toggleKind(const QString& kind)
{
    if (!_selectedKinds.remove(kind))
        _selectedKinds.insert(kind);
    emit changed();
}

BoundArtifact DocumentPickerModel::toBoundArtifact(const Document& document, const QString& kind)
{
    BoundArtifact a;
    a.artifactId = document.id;
    a.kind = kind;
    a.fileName = document.fileName;
    a.role = BoundArtifactRole::referenced;
    a.downloadUrl = document.documentUrl;
    return a;
}

// An id that is unknown or filtered out emits nothing. The loop runs over a list of its own, and
// the typed signal goes out before the map made from the same artifact.
void DocumentPickerModel::pick(const QString& documentId)
{
    for (const auto& e : visible())
        if (e.document.id == documentId) {
            const BoundArtifact a = toBoundArtifact(e.document, e.kind);
            emit pickedArtifact(a);
            emit picked(Json::toVariant(a.toJson()).toMap());
            return;
        }
}

void DocumentPickerModel::load()
{
    if (_started)
        return;
    // Set before the request goes out and not reset afterwards, so repeated calls, even after a
    // failed load, start no second request.
    _started = true;
    // The coroutine takes its values as parameters, not captures: parameters are copied into its
    // frame, while captures would die with the temporary lambda at its first suspension. The
    // shared service stays alive for the request, and the QPointer tells after the wait whether
    // the model still exists.
    [](QPointer<DocumentPickerModel> self, std::shared_ptr<DocumentService> service) -> QCoro::Task<void> {
        try {
            // No braced list inside a co_await: GCC 12 miscompiles it.
            const QStringList formats{QStringLiteral("documents"), QStringLiteral("data")};
            auto docs = co_await service->getAvailableDocuments(formats, PaginationParams(1, 100));
            if (!self)
                co_return;
            self->_documents = std::move(docs);
        } catch (const std::exception& e) {
            if (!self)
                co_return;
            self->_error = QString::fromUtf8(e.what());
        }
        // Success and failure meet here, so the loading state ends either way and a single signal
        // covers the documents or the error together with it.
        self->_loading = false;
        emit self->changed();
    }(this, _service);
}
