/*
 * Keeps the loaded documents and one ready-made card for each, and shows the cards whose documents
 * pass the search, status and recent filters. A load fills both lists and then filters; a
 * keystroke or status choice only filters again, while a format choice goes back to the
 * repository. The two lists run in parallel, so whatever adds or removes an entry has to do it at
 * the same index in both. Opening a document runs in free coroutines that hold their own
 * repository and id and never touch the view model, so they can outlast it.
 */
#include "pages/documents/documents_page_view_model.h"

#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/entity_changes.h"
#include "services/error_translator.h"
#include "services/user_feedback.h"
#include "utils/app_clock.h"
#include "utils/keyed_table.h"
#include "view_models/artifact_panel/document_opening.h"

namespace DocumentsFilter {

// clang-format off
const FormatEntry formatEntries[4] = {
    {"images", "Images", "assets/icons/media.svg"},
    {"videos", "Videos", "assets/icons/play.svg"},
    {"documents", "PDF", "assets/icons/documents.svg"},
    {"data", "XLS/CSV", "assets/icons/analytics.svg"},
};
// clang-format on

std::optional<DocumentFormat> formatFor(const Document& document)
{
    // The file name wins: a "report.csv" sent as text/plain is CSV, and the MIME type counts only
    // when the name gives no format.
    if (const auto byName = DocumentFormatDetector::fromPath(document.fileName))
        return byName;
    const QString mime = document.mimeType.value_or(QString()).toLower();
    if (mime == QLatin1String("text/csv") || mime == QLatin1String("application/csv"))
        return DocumentFormat::csv;
    if (mime == QLatin1String("text/markdown") || mime == QLatin1String("text/x-markdown") || mime == QLatin1String("text/plain"))
        return DocumentFormat::markdown;
    if (mime == QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") ||
        mime == QLatin1String("application/vnd.ms-excel"))
        return DocumentFormat::xlsx;
    return std::nullopt;
}

bool matches(const Document& d, const Criteria& c)
{
    // A document without a valid creation date is never recent, and one created exactly seven days
    // before now is already too old.
    if (c.recentOnly && !(d.createdAt.isValid() && d.createdAt > c.now.addSecs(-recentSeconds)))
        return false;
    // The query has to arrive in lower case, as applyFilters passes it, because only the
    // document's texts are lowered here. One hit in any of the texts or tags is enough.
    if (!c.query.isEmpty()) {
        bool found = d.fileName.toLower().contains(c.query) || d.description.value_or(QString()).toLower().contains(c.query) ||
                     d.summary.value_or(QString()).toLower().contains(c.query);
        for (qsizetype i = 0; !found && i < d.tags.size(); ++i)
            found = d.tags[i].toLower().contains(c.query);
        if (!found)
            return false;
    }
    // No status in the criteria lets every status through.
    return !c.status || d.status == *c.status;
}

QString formatLabel(const QStringList& keys)
{
    if (keys.isEmpty())
        return QStringLiteral("All formats");
    // toggleFormat admits only keys of the table, so a single picked key finds its label here:
    // "data" gives "XLS/CSV", while two keys give "2 formats".
    if (keys.size() == 1)
        for (const auto& e : formatEntries)
            if (keys.first() == QLatin1String(e.key))
                return QString::fromLatin1(e.label);
    return QString::number(keys.size()) + QStringLiteral(" formats");
}

}  // namespace DocumentsFilter

namespace {

// One line of the status menu. The value is compared with statusFilter(), so it has to be the
// status's wire name in lower case; the empty value stands for no filter and matches when no
// status is chosen.
struct StatusEntry {
    const char* value;
    const char* label;
    const char* icon;
};
// clang-format off
const StatusEntry kDocumentStatusEntries[] = {
    {"", "All statuses", "assets/icons/filter.svg"},
    {"ready", "Ready", "assets/icons/check.svg"},
    {"processing", "Processing", "assets/icons/activity.svg"},
    {"failed", "Failed", "assets/icons/ui_alert.svg"},
    {"queued", "Queued", "assets/icons/pause.svg"},
};
// clang-format on

// Opens one document in the panel: read again (its address may be new since the list), then
// handed over with its format, its id and, when the service lets the user write it, the save
// address and the content hash. Runs on its own, independent of the page that asked; a newer
// opening in the panel meanwhile wins. A read that failed says so (the document may be gone, or
// the service refused it, or could not answer); only a document read without its address yet is
// still processing.
QCoro::Task<void> openDocumentInPanel(QPointer<ArtifactPanelController> panel, std::shared_ptr<DocumentRepository> repository,
                                      QString id, DocumentFormat format, int generation)
{
    // The outcome is kept in these two until after the panel check below, so neither a failure nor
    // a document reaches a panel that has moved on.
    std::optional<Document> fresh;
    QString failure;
    try {
        auto fetch = repository->getDocumentById(id);
        fresh = co_await std::move(fetch);
        if (!fresh)  // answered, but not with the document
            throw std::runtime_error("the document was not read");
    } catch (const std::exception& e) {
        failure = DocumentsPageViewModel::openFailureText(e);
    }
    // The panel may have been destroyed or have begun another loading during the read. Its
    // generation then differs from the one this opening was given, and cancelling here would stop
    // the newer one.
    if (!panel || panel->loadGeneration() != generation)
        co_return;
    if (!failure.isEmpty()) {
        panel->cancelLoading(failure);
        co_return;
    }
    if (!fresh->documentUrl || fresh->documentUrl->isEmpty()) {
        panel->cancelLoading(DocumentsPageViewModel::notReadyText(*fresh));
        co_return;
    }
    ArtifactPanelController::OpenOptions options;
    options.backendArtifactId = fresh->id;
    // Without this address the panel is given no place to save to; the id and the content hash are
    // passed either way.
    if (fresh->canSave)
        options.saveUrl = DocumentRepository::contentPathOf(fresh->id);
    options.contentHash = fresh->contentHash;
    try {
        auto opening = panel->openFromUrl(*fresh->documentUrl, format, fresh->fileName, options);
        co_await std::move(opening);
    } catch (const std::exception& e) {
        // The panel shows its own message for a failed opening; one that ended otherwise says why.
        if (panel && panel->isLoading())
            panel->cancelLoading(QString::fromUtf8(e.what()));
    }
}

// The same in a window too narrow for the panel: read again the same way, then handed to the
// system's application for it; what stops it is said by a toast instead of the panel.
QCoro::Task<void> openDocumentOutside(std::shared_ptr<DocumentRepository> repository, QString id)
{
    // Filled inside the try and judged after it, so a thrown error and an answer without a
    // document end in the same toast.
    std::optional<Document> fresh;
    QString failure;
    try {
        auto fetch = repository->getDocumentById(id);
        fresh = co_await std::move(fetch);
        if (!fresh)
            throw std::runtime_error("the document was not read");
    } catch (const std::exception& e) {
        failure = DocumentsPageViewModel::openFailureText(e);
    }
    if (!failure.isEmpty()) {
        notifyUser(QStringLiteral("Could not open document"), failure, ToastVariant::error);
        co_return;
    }
    // A failed document is told as an error with its reason; any other status is only a matter of
    // waiting and gets an info toast.
    if (!fresh->documentUrl || fresh->documentUrl->isEmpty()) {
        if (fresh->status == DocumentStatus::failed)
            notifyUser(QStringLiteral("Could not open document"), DocumentsPageViewModel::notReadyText(*fresh),
                       ToastVariant::error);
        else
            notifyUser(DocumentsPageViewModel::stillProcessing, {}, ToastVariant::info);
        co_return;
    }
    auto opening = DocumentOpening::openOutside(*fresh->documentUrl, fresh->id);
    co_await std::move(opening);
}

}  // namespace

QString DocumentsPageViewModel::notReadyText(const Document& document)
{
    if (document.status != DocumentStatus::failed)
        return stillProcessing;
    // The reason is trimmed before the test, so an error of blanks alone falls back to the general
    // sentence.
    const QString reason = document.error.value_or(QString()).trimmed();
    return reason.isEmpty() ? processingFailed : reason;
}

QString DocumentsPageViewModel::openFailureText(const std::exception& error)
{
    // Gone is tested first so that it gets its own sentence; after that a refusal's own words come
    // before the general friendly message.
    if (DocumentService::isGone(error))
        return noLongerAvailable;
    return refusalText(error).value_or(friendlyErrorMessage(error));
}

DocumentsPageViewModel::DocumentsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _repository(std::make_shared<DocumentRepository>()), _clock([] { return AppClock::now(); }),
      _rows(new RecordListModel(QStringLiteral("id"),
                                {QStringLiteral("fileName"), QStringLiteral("preview"), QStringLiteral("tags"),
                                 QStringLiteral("size"), QStringLiteral("age"), QStringLiteral("status"), QStringLiteral("error"),
                                 QStringLiteral("panelSupported")},
                                this))
{
    // The page says a failed read itself (the error view): the client's toast stays quiet.
    _repository->setOwnErrorToasts(true);
    // Only the documents the list holds are read again; any other changed one is no card here.
    followChanges(EntityKind::document, _rows, false);
    // When a row of the list changes, its new card is copied into _cards; otherwise the next
    // applyFilters would put the old card back.
    connect(_rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) { keepCardsOf(first.row(), last.row()); });
    // A document found gone when read again leaves the kept ones too.
    connect(_rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        // This has to run before the rows leave the model, while idAt still answers for them.
        for (int row = first; row <= last; ++row) {
            const QString id = _rows->idAt(row);
            // Walks from the end, so a removal does not shift the entries still to be visited.
            for (qsizetype i = _all.size() - 1; i >= 0; --i)
                if (_all[i].id == id && i < _cards.size()) {
                    // Both lists lose the same index; removing from one alone would pair later
                    // documents with the wrong cards.
                    _all.removeAt(i);
                    _cards.removeAt(i);
                }
        }
    });
}

QCoro::Task<std::optional<QVariant>> DocumentsPageViewModel::fetchRow(RecordListModel*, QString id)
{
    // Nothing of the view model is read once the service has answered.
    const std::shared_ptr<DocumentRepository> repository = _repository;
    const std::function<QDateTime()> clock = _clock;
    auto read = repository->getDocumentById(id);
    const std::optional<Document> fresh = co_await std::move(read);
    if (!fresh)
        co_return std::nullopt;
    // The clock is asked after the answer, so the card's age counts from then and not from the
    // request.
    co_return QVariant(rowOf(*fresh, clock()));
}

void DocumentsPageViewModel::keepCardsOf(int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row) {
        const QString id = _rows->idAt(row);
        // Rows are matched by id because a filtered list has other positions: row 0 shown may be
        // entry 7 of _all.
        for (qsizetype i = 0; i < _all.size() && i < _cards.size(); ++i)
            if (_all[i].id == id)
                _cards[i] = _rows->get(row);
    }
}

void DocumentsPageViewModel::setRecentOnly(bool recent)
{
    // An unchanged value ends here, without a signal or a new filtering; the search text and the
    // status are guarded the same way.
    if (recent == _recentOnly)
        return;
    _recentOnly = recent;
    emit filtersChanged();
    applyFilters();
}

QString DocumentsPageViewModel::statusFilter() const
{
    return _status ? DocumentStatuses::wireName(*_status).toLower() : QString();
}

QString DocumentsPageViewModel::statusLabel() const
{
    // With no status chosen the lookup is for "", which is the first entry; a status outside the
    // table falls back to the same label.
    const auto* entry = entryKeyed(kDocumentStatusEntries, &StatusEntry::value, statusFilter());
    return entry ? QString::fromLatin1(entry->label) : QStringLiteral("All statuses");
}

QVariantList DocumentsPageViewModel::statusMenu() const
{
    QVariantList out;
    const QString current = statusFilter();
    for (const auto& e : kDocumentStatusEntries)
        out << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(e.value)},
                           {QStringLiteral("label"), QString::fromLatin1(e.label)},
                           {QStringLiteral("iconAsset"), QString::fromLatin1(e.icon)},
                           {QStringLiteral("selected"), current == QLatin1String(e.value)}};
    return out;
}

QVariantList DocumentsPageViewModel::formatMenu() const
{
    QVariantList out;
    // Several entries can be selected at once, unlike in the status menu.
    for (const auto& e : DocumentsFilter::formatEntries)
        out << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(e.key)},
                           {QStringLiteral("label"), QString::fromLatin1(e.label)},
                           {QStringLiteral("iconAsset"), QString::fromLatin1(e.icon)},
                           {QStringLiteral("selected"), _formats.contains(QLatin1String(e.key))}};
    return out;
}

void DocumentsPageViewModel::start() { refresh(); }

void DocumentsPageViewModel::refresh()
{
    // The repository and the formats are captured by value, so the request keeps those of its
    // start even when the user picks another format meanwhile.
    load([repository = _repository, formats = _formats]() { return repository->getWholeLibrary(formats, libraryPageSize); },
         [this](QList<Document> documents) {
             _all = std::move(documents);
             // One instant serves all the cards, so their ages are measured from the same moment.
             const QDateTime now = _clock();
             _cards.clear();
             _cards.reserve(_all.size());
             for (const auto& d : _all)
                 _cards << rowOf(d, now);
             // Applies the filters as they stand when the answer arrives, so text typed during the
             // load counts.
             applyFilters();
         },
         loadFailure);
}

void DocumentsPageViewModel::setSearchText(const QString& text)
{
    if (text == _typed)
        return;
    // Kept as typed for the search field; applyFilters makes the lower-case form.
    _typed = text;
    emit filtersChanged();
    applyFilters();
}

void DocumentsPageViewModel::chooseStatus(const QString& status)
{
    // The empty value becomes no status at all and is not given to the parser.
    const std::optional<DocumentStatus> next = status.isEmpty() ? std::nullopt : std::optional(DocumentStatuses::parse(status));
    if (next == _status)
        return;
    _status = next;
    emit filtersChanged();
    applyFilters();
}

void DocumentsPageViewModel::toggleFormat(const QString& key)
{
    bool known = false;
    for (const auto& e : DocumentsFilter::formatEntries)
        known = known || key == QLatin1String(e.key);
    // An unknown key is dropped before anything changes, so it causes neither a signal nor a
    // request.
    if (!known)
        return;
    // A new key goes to the end: picking "data", then "images" gives data, images; picking "data"
    // again leaves images.
    if (_formats.contains(key))
        _formats.removeAll(key);
    else
        _formats << key;
    emit filtersChanged();
    // The library has to be read again because matches() has no test for the format.
    refresh();
}

QVariantMap DocumentsPageViewModel::rowOf(const Document& d, const QDateTime& now)
{
    // The preview stays blank when there is neither a non-empty description nor a summary,
    // whatever descriptionPreview() would return.
    const bool described = (d.description && !d.description->isEmpty()) || d.summary.has_value();
    // A card carries at most three tags, though the search goes through all of them, and an error
    // text only when the status is failed.
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("fileName"), d.fileName},
            {QStringLiteral("preview"), described ? d.descriptionPreview() : QString()},
            {QStringLiteral("tags"), QStringList(d.tags.mid(0, 3))},
            {QStringLiteral("size"), d.size ? d.formattedSize() : QString()},
            {QStringLiteral("age"), d.formattedCreatedAt(now)},
            {QStringLiteral("status"), DocumentStatuses::wireName(d.status)},
            {QStringLiteral("error"), d.status == DocumentStatus::failed ? d.error.value_or(QString()) : QString()},
            {QStringLiteral("panelSupported"), DocumentsFilter::formatFor(d).has_value()}};
}

void DocumentsPageViewModel::applyFilters()
{
    const QDateTime now = _clock();
    const DocumentsFilter::Criteria criteria{_typed.toLower(), _status, _recentOnly, now};
    QVariantList shown;
    // Relies on _cards having an entry for each index of _all.
    for (qsizetype i = 0; i < _all.size(); ++i)
        if (DocumentsFilter::matches(_all[i], criteria))
            shown << _cards[i];
    _rows->reset(shown);
    // Empty speaks of what is shown: a search that matches nothing sets it too, and emptyTitle
    // then tells the two cases apart.
    setEmpty(shown.isEmpty());
}

void DocumentsPageViewModel::open(const QString& id)
{
    // Points into _all, so it is good only within this call; the coroutines get copies of the id
    // and not this pointer.
    const Document* card = nullptr;
    for (const auto& d : _all)
        if (d.id == id)
            card = &d;
    if (!card)
        return;
    const auto format = DocumentsFilter::formatFor(*card);
    // Tested before the width of the window, so a document without a known format is only named in
    // a toast and is not handed to the system either.
    if (!format) {
        notifyUser(QStringLiteral("Document: ") + card->fileName, {}, ToastVariant::info);
        return;
    }
    if (!DocumentOpening::panelHasRoom()) {
        openDocumentOutside(_repository, card->id);
        return;
    }
    if (!_panel)
        return;
    // Loading begins before the generation is read, so the number handed over belongs to this
    // opening and a later one can be told from it.
    _panel->beginLoading(card->fileName);
    _panel->openInBackground(openDocumentInPanel(_panel, _repository, card->id, *format, _panel->loadGeneration()));
}
