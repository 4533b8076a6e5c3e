/*
 * Shows a paged, searchable list of notes and lets several be picked and deleted together. The
 * pagination controller fetches pages through fetchNotePage() with the current query and owns the
 * rows, and the model's signals keep a parallel list of parsed notes in step with them. Typing
 * only restarts a timer; when it fires, the trimmed text becomes the query and the list is asked
 * for again. The selection is a list of ids, cut down whenever rows disappear, and selection mode
 * switches the back guard on and off. The screen snapshot is built from the parsed notes.
 */
#include "pages/notes/notes_page_view_model.h"

#include "models/json_fields.h"
#include "models/screen_snapshot.h"
#include "state/entity_refresh_bus.h"
#include "state/page_back_guard.h"
#include "utils/app_clock.h"
#include "widgets/mixins/screen_context_mixins.h"

namespace {
// The row shows at most three tags, but "record" carries the whole note as JSON. A note with five
// tags shows three, and noteAt() still reads back all five.
QVariantMap noteRowOf(const Note& n, const QDateTime& now)
{
    return {{QStringLiteral("id"), n.id},
            {QStringLiteral("title"), n.title},
            {QStringLiteral("preview"), n.contentPreview()},
            {QStringLiteral("isPrivate"), n.isPrivate},
            {QStringLiteral("tags"), QStringList(n.tags.mid(0, 3))},
            {QStringLiteral("age"), n.formattedCreatedAt(now)},
            {QStringLiteral("record"), QVariant::fromValue(Json::dump(n.toJson()))}};
}

// The service, clock and query are taken by value because the coroutine outlives the call that
// started it. An empty query is sent as no search at all.
QCoro::Task<ListPage> fetchNotePage(std::shared_ptr<NoteService> service, std::function<QDateTime()> clock, int page, int limit,
                                    QString query)
{
    auto task = service->getNotes(PaginationParams(page, limit), query.isEmpty() ? std::nullopt : std::optional(query));
    const auto answer = co_await std::move(task);
    // Read after the answer has arrived, and once, so all ages on a page are measured from the
    // same moment.
    const QDateTime now = clock();
    co_return ListPage::of(page, limit, answer, [&now](const Note& n) { return noteRowOf(n, now); });
}
}  // namespace

NotesPageViewModel::NotesPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _service(std::make_shared<NoteService>()), _pages(new PaginatedListController(this)),
      _clock([] { return AppClock::now(); })
{
    _service->setOwnErrorToasts(true);
    _backGuard = new PageBackGuard([this] { exitSelection(); }, this);
    _pages->setPageSize(pageSize);
    _pages->setScrollThreshold(0.85);
    // The query is read at each fetch rather than captured, so setting _query and then calling
    // requery() is enough to search for the new text.
    _pages->setFetcher([this](int page, int limit) { return fetchNotePage(_service, _clock, page, limit, _query); });
    followList(_pages, QStringLiteral("We couldn't load your notes"));
    _debounce.setSingleShot(true);
    _debounce.setInterval(debounceMs);
    connect(&_debounce, &QTimer::timeout, this, [this] {
        const QString next = _typed.trimmed();
        // Going from "milk" to "milk " ends in the same trimmed text, so no request is made.
        if (next == _query)
            return;
        _query = next;
        emit changed();
        _pages->requery();
    });
    // The starting value is noted before connecting, so only changes made after this page was
    // built cause a reload.
    _reloadCounter = EntityRefreshBus::instance().notes();
    // A note created, saved or deleted anywhere (this page's bulk delete too): the list again.
    connect(&EntityRefreshBus::instance(), &EntityRefreshBus::notesChanged, this, [this] {
        const int counter = EntityRefreshBus::instance().notes();
        if (counter == _reloadCounter)
            return;
        _reloadCounter = counter;
        _pages->reload();
    });
    // The loaded notes follow the rows: a next page parses its own rows only, never the ones before.
    RecordListModel* rows = _pages->rows();
    connect(rows, &QAbstractItemModel::modelReset, this, [this] { readLoaded(0, -1); });
    connect(rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { readLoaded(first, last); });
    // The signal comes after the rows are gone, so the old size is the present count plus those
    // removed. With 10 notes read and rows 3 to 4 removed, 8 + 2 = 10 and two notes are cut at 3.
    // Any other sum means that positions no longer match, and everything is read again.
    connect(rows, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (_loaded.size() == _pages->rows()->count() + (last - first + 1))
            _loaded.remove(first, last - first + 1);
        else
            readLoaded(0, -1);
    });
    connect(rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // Writing by row number is only right while there is one parsed note per row.
        if (_loaded.size() != _pages->rows()->count())
            return readLoaded(0, -1);
        for (int i = from.row(); i <= to.row(); ++i)
            if (auto note = noteAt(i))
                _loaded[i] = std::move(*note);
    });
    connect(_pages, &PaginatedListController::itemsChanged, this, [this] {
        if (_selected.isEmpty())
            return;
        const qsizetype before = _selected.size();
        const RecordListModel* rows = _pages->rows();
        // Ids whose rows have left the list are dropped, so a later delete does not send them.
        // Losing the last one ends selection mode.
        _selected.removeIf([rows](const QString& id) { return !rows->contains(id); });
        if (_selected.size() != before && _selected.isEmpty())
            setSelectionMode(false);
        emit changed();
    });
}

// The row's JSON is parsed afresh on each call. A record that cannot be parsed gives no note
// instead of letting the exception escape into a model signal.
std::optional<Note> NotesPageViewModel::noteAt(int row) const
{
    try {
        return Note::fromJson(Json::parse(_pages->rows()->get(row).toMap().value(QStringLiteral("record")).toByteArray()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void NotesPageViewModel::readLoaded(int first, int last)
{
    const int count = _pages->rows()->count();
    // Rows inserted anywhere but after the ones read (or a reset): every row again.
    if (last < 0 || first != _loaded.size() || last >= count) {
        _loaded.clear();
        first = 0;
        last = count - 1;
    }
    for (int i = first; i <= last; ++i)
        if (auto note = noteAt(i))
            _loaded << std::move(*note);
}

QString NotesPageViewModel::title() const
{
    return _selectionMode ? QString::number(_selected.size()) + QStringLiteral(" selected") : QStringLiteral("Notes");
}

QString NotesPageViewModel::emptyTitle() const
{
    return _query.isEmpty() ? QStringLiteral("No notes yet") : QStringLiteral("No notes found");
}

QString NotesPageViewModel::emptyText() const
{
    return _query.isEmpty() ? QStringLiteral("Tap the + button to create your first note")
                            : QStringLiteral("Try adjusting your search terms");
}

// The list view starts the first page too when it is made: whichever comes first loads it, once.
void NotesPageViewModel::start() { _pages->loadInitialPage(); }

void NotesPageViewModel::searchChanged(const QString& text)
{
    _typed = text;
    emit changed();
    // Starting a running QTimer begins its interval again, so each keystroke puts off the search.
    _debounce.start();
}

// Does not emit changed(): callers do so once the selection is settled too, so bindings see the
// mode and the ids change together.
void NotesPageViewModel::setSelectionMode(bool on)
{
    _selectionMode = on;
    _backGuard->setActive(on);
}

void NotesPageViewModel::toggle(const QString& id)
{
    if (_selected.contains(id)) {
        _selected.removeAll(id);
        // Unpicking the last note leaves selection mode, so the next tap opens a note again.
        if (_selected.isEmpty())
            setSelectionMode(false);
    } else {
        _selected << id;
    }
    emit changed();
}

void NotesPageViewModel::open(const QString& id)
{
    if (id.isEmpty())
        return;
    if (_selectionMode)
        toggle(id);
    else
        emit pushRoute(NoteRepository::pathOf(id));
}

void NotesPageViewModel::longPress(const QString& id)
{
    if (id.isEmpty())
        return;
    if (!_selectionMode)
        setSelectionMode(true);
    // A second long press on a picked note neither adds it twice nor unpicks it, unlike a tap.
    if (!_selected.contains(id))
        _selected << id;
    emit changed();
}

void NotesPageViewModel::exitSelection()
{
    _selected.clear();
    setSelectionMode(false);
    emit changed();
}

void NotesPageViewModel::deleteSelected()
{
    if (_selected.isEmpty())
        return;
    auto answer = std::make_shared<ordered_json>();
    // The number in the question and the ids to delete are both taken now. A selection that
    // changes while the question is open alters neither.
    confirmThenAct(
        {QStringLiteral("Delete Notes"), QStringLiteral("Delete"),
         QStringLiteral("Are you sure you want to delete ") + QString::number(_selected.size()) +
             QStringLiteral(" note(s)? This action cannot be undone."),
         QStringLiteral("Cancel")},
        [service = _service, ids = _selected, answer]() -> QCoro::Task<void> {
            auto task = service->performBulkAction(ids);
            *answer = co_await std::move(task);
        },
        Outcome{.failTitle = QStringLiteral("Failed to delete notes")},
        [this, answer] {
            // The service's own message is preferred; a missing, non-text or empty one falls back
            // to the fixed wording.
            const auto* message = Json::field(*answer, "message");
            const auto text = message ? Json::asString(*message) : std::nullopt;
            notifyUser(text && !text->isEmpty() ? *text : QStringLiteral("Notes deleted"));
            // Only the selection is ended here. The rows themselves are refreshed through the
            // notesChanged connection.
            exitSelection();
        });
}

void NotesPageViewModel::createNote() { emit pushRoute(QStringLiteral("/notes/new")); }

void NotesPageViewModel::bindScreenContext(ScreenContextRegistrar* registrar)
{
    if (!registrar)
        return;
    // The controller is a child of this view model, so a null pointer means this object is going
    // too. It is checked before anything is reached through the captured this.
    const QPointer<PaginatedListController> pages(_pages);
    registrar->setBuildScreenSnapshot([this, pages]() -> std::optional<ScreenSnapshot> {
        if (!pages)
            return std::nullopt;
        // Counts the notes loaded so far, not all that the service has: after two full pages it
        // says "50 notes" even if more remain.
        const QString summary = _loaded.isEmpty()     ? QStringLiteral("No notes yet.")
                                : _loaded.size() == 1 ? QStringLiteral("1 note")
                                                      : QString::number(_loaded.size()) + QStringLiteral(" notes");
        const auto module = ScreenSnapshotModule::listOf(
            QStringLiteral("notes.list"), QStringLiteral("Notes"), summary, "notes", _loaded, [](const Note& n) {
                ordered_json item = ordered_json::object();
                item["id"] = Json::sstr(n.id);
                item["title"] = Json::sstr(n.title);
                if (!n.tags.isEmpty())
                    item["tags"] = JsonFields::wireValue(n.tags);
                item["updatedAt"] = Json::sstr(n.updatedAt.toString(Qt::ISODateWithMs));
                return item;
            });
        return ScreenSnapshot::takenNow(QStringLiteral("notes.list"), {module});
    });
}
