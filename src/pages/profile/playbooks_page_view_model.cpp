/*
 * Shows the playbook rules as one flat list of section headers and rule rows, and lets the user
 * search, edit and remove them. loadRules fills _buckets, the state the rest reads; rebuild
 * derives the rows from it together with the search, the category, the open sections and the rule
 * being edited. One rule is edited at a time, held in _editingId and _editText, and leaving it
 * with unsaved text goes through a question first. Saves and removals change _buckets only after
 * the service has answered, then rebuild.
 */
#include "pages/profile/playbooks_page_view_model.h"

#include "pages/profile/playbook_rules.h"
#include "state/app_scope.h"
#include "state/editor_leave_guard.h"
#include "state/entity_refresh_bus.h"
#include "theme/unsaved_edits.h"

#include <algorithm>
#include <stdexcept>

namespace {
const QStringList& playbookRowFields()
{
    // Header and rule rows share this one set of fields: title, count and open are filled for
    // headers, noteId to last for rules, and id, kind and bucket for both. A field added in
    // rebuild belongs here too.
    static const QStringList fields = {QStringLiteral("id"),      QStringLiteral("kind"),    QStringLiteral("bucket"),
                                       QStringLiteral("title"),   QStringLiteral("count"),   QStringLiteral("open"),
                                       QStringLiteral("noteId"),  QStringLiteral("content"), QStringLiteral("validity"),
                                       QStringLiteral("subject"), QStringLiteral("editing"), QStringLiteral("first"),
                                       QStringLiteral("last")};
    return fields;
}
// Asked before an edit with unsaved text is left: for another page, or for another rule's edit.
const QString kUnsavedQuestion = QStringLiteral("Do you want to save your changes before leaving?");
}  // namespace

PlaybooksPageViewModel::PlaybooksPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _repo(std::make_shared<NoteRepository>()),
      _rows(new RecordListModel(QStringLiteral("id"), playbookRowFields(), this)),
      _expanded({PlaybookRules::bucketKeys().first()})
{
    _repo->setOwnErrorToasts(true);
    // The base class reports loading and errors by its own signals; passing them on as changed
    // lets whatever listens to changed follow them as well.
    connect(this, &AsyncViewModel::loadingChanged, this, &PlaybooksPageViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &PlaybooksPageViewModel::changed);
    // Noted before connecting, so that the first signal about something else is not mistaken for a
    // change of the goals.
    _seenGoals = EntityRefreshBus::instance().goals();
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, kUnsavedQuestion, [this] { return saveEditingOnLeaving(); });
    connect(&EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] {
        const int goals = EntityRefreshBus::instance().goals();
        // The bus signal does not say what changed, so the counter is compared: still 4 after 4 is
        // ignored, 5 reloads the rules silently.
        if (goals == _seenGoals)
            return;
        _seenGoals = goals;
        loadRules(true);
    });
}

QCoro::Task<bool> PlaybooksPageViewModel::loadRules(bool silent)
{
    _silentLoad = silent;
    emit changed();
    // The request holds the repository by shared pointer, so it does not depend on this object to
    // keep it alive.
    auto task = load([repo = _repo]() { return repo->listPlaybookNotes(); },
                     [this](QList<PlaybookNoteEntry> entries) {
                         // Built aside and put in place in one step, so nothing reads a
                         // half-filled table. Pointers obtained from find before this point are no
                         // longer valid afterwards.
                         QHash<QString, QList<PlaybookNoteEntry>> buckets;
                         for (auto& e : entries)
                             buckets[PlaybookRules::bucketFor(e)].append(std::move(e));
                         for (auto& list : buckets)
                             std::stable_sort(list.begin(), list.end(),
                                              [](const PlaybookNoteEntry& a, const PlaybookNoteEntry& b) {
                                                  // Newest first within each section; the stable sort
                                                  // leaves rules with equal times in the order the
                                                  // repository gave them.
                                                  return a.note.updatedAt > b.note.updatedAt;
                                              });
                         _buckets = std::move(buckets);
                         // Needs the new _buckets, since find searches them, and comes before
                         // rebuild so that the new rows no longer carry a closed edit. If the rule
                         // is still there, the text being typed is left untouched.
                         if (!_editingId.isEmpty() && !find(_editingId))
                             editedRuleGone();
                         rebuild();
                     },
                     LoadFailure(loadFailedText));
    co_return co_await std::move(task);
}

void PlaybooksPageViewModel::start() { loadRules(false); }
void PlaybooksPageViewModel::reload() { loadRules(false); }

bool PlaybooksPageViewModel::isEmpty() const
{
    // Removing a section's last rule leaves an empty list under its key, so the lists are tested
    // rather than the table itself. With no keys at all the answer is true as well.
    return std::all_of(_buckets.cbegin(), _buckets.cend(), [](const auto& list) { return list.isEmpty(); });
}

QString PlaybooksPageViewModel::categoryLabel() const
{
    return _category.isEmpty() ? QStringLiteral("All categories") : PlaybookRules::sectionTitle(_category);
}

QVariantList PlaybooksPageViewModel::categoryItems() const
{
    QVariantList items{QVariantMap{{QStringLiteral("value"), QString()},
                                   {QStringLiteral("label"), QStringLiteral("All categories")},
                                   {QStringLiteral("iconAsset"), QStringLiteral("assets/icons/filter.svg")},
                                   {QStringLiteral("selected"), _category.isEmpty()}}};
    // All eight sections are offered, including those that hold no rule at the moment.
    for (const auto& key : PlaybookRules::bucketKeys())
        items << QVariantMap{{QStringLiteral("value"), key},
                             {QStringLiteral("label"), PlaybookRules::sectionTitle(key)},
                             {QStringLiteral("iconAsset"), QStringLiteral("assets/icons/notes.svg")},
                             {QStringLiteral("selected"), key == _category}};
    return items;
}

const PlaybookNoteEntry* PlaybooksPageViewModel::find(const QString& noteId, QString* bucket) const
{
    // Goes through every rule. The returned pointer leads into _buckets and is good only until
    // they change, so code that waits for an answer must copy the entry first. bucket is written
    // only on a hit.
    for (auto it = _buckets.cbegin(); it != _buckets.cend(); ++it)
        for (const auto& e : it.value())
            if (e.note.id == noteId) {
                if (bucket)
                    *bucket = it.key();
                return &e;
            }
    return nullptr;
}

// The rows of what is shown now: per bucket with visible rules, its header, then (when open) its
// rules. Rebuilt whole on every change of the search, the category or the rules.
void PlaybooksPageViewModel::rebuild()
{
    // Trimmed and lower-cased once for all rules, the form in which matches expects it.
    const QString needle = _search.trimmed().toLower();
    const bool filtering = isFiltering();
    QVariantList rows;
    int sections = 0;
    for (const auto& key : PlaybookRules::bucketKeys()) {
        if (!_category.isEmpty() && _category != key)
            continue;
        const auto bucket = _buckets.constFind(key);
        if (bucket == _buckets.cend())
            continue;
        QList<const PlaybookNoteEntry*> visible;
        for (const auto& e : *bucket)
            if (PlaybookRules::matches(e, needle))
                visible << &e;
        if (visible.isEmpty())
            continue;
        ++sections;
        // Filtering opens each section that has a match without touching _expanded, so the user's
        // own open and closed sections return once the filter is gone.
        const bool open = filtering || _expanded.contains(key);
        // count is the number of visible rules: with 2 of 5 matching, the header says 2. The
        // "section:" and "rule:" prefixes keep the two kinds of row id apart, and patch calls
        // elsewhere build the same "rule:" id.
        rows << QVariantMap{{QStringLiteral("id"), QStringLiteral("section:") + key},
                            {QStringLiteral("kind"), QStringLiteral("section")},
                            {QStringLiteral("bucket"), key},
                            {QStringLiteral("title"), PlaybookRules::sectionTitle(key)},
                            {QStringLiteral("count"), int(visible.size())},
                            {QStringLiteral("open"), open}};
        if (!open)
            continue;
        for (qsizetype i = 0; i < visible.size(); ++i) {
            const PlaybookNoteEntry& e = *visible[i];
            const QString content = e.note.content.trimmed();
            // Dates are shown only for a rule tagged as temporary; one in another section gets an
            // empty validity even if it has them. An entry without a tag compares as false.
            const bool temporary = e.playbookTag() == PlaybookRules::temporaryBucket;
            const bool anchored = e.subjectId && !e.subjectId->isEmpty();
            rows << QVariantMap{
                {QStringLiteral("id"), QStringLiteral("rule:") + e.note.id},
                {QStringLiteral("kind"), QStringLiteral("rule")},
                {QStringLiteral("bucket"), key},
                {QStringLiteral("noteId"), e.note.id},
                {QStringLiteral("content"), content.isEmpty() ? QStringLiteral("(no content)") : content},
                {QStringLiteral("validity"), temporary ? PlaybookRules::validityLine(e.from, e.until) : QString()},
                {QStringLiteral("subject"), anchored ? PlaybookRules::subjectLabel(e) : QString()},
                {QStringLiteral("editing"), e.note.id == _editingId},
                {QStringLiteral("first"), i == 0},
                {QStringLiteral("last"), i == visible.size() - 1}};
        }
    }
    // Set, like the rows, before changed is emitted, so a listener reads the new number.
    _visibleSections = sections;
    _rows->reset(rows);
    emit changed();
}

void PlaybooksPageViewModel::setSearch(const QString& text)
{
    if (_search == text)
        return;
    _search = text;
    rebuild();
}

void PlaybooksPageViewModel::setCategory(const QString& key)
{
    // A key outside the table falls back to "", which stands for all categories, instead of
    // leaving the page with no section to show.
    const QString next = PlaybookRules::bucketKeys().contains(key) ? key : QString();
    if (_category == next)
        return;
    _category = next;
    rebuild();
}

void PlaybooksPageViewModel::toggleSection(const QString& key)
{
    // While a filter is on, rebuild shows the sections open regardless; the switch made here then
    // shows once the filter is cleared.
    if (_expanded.contains(key))
        _expanded.remove(key);
    else
        _expanded.insert(key);
    rebuild();
}

void PlaybooksPageViewModel::startEditing(const QString& noteId)
{
    // Asking again for the rule already being edited must do nothing, as beginEditing would
    // replace the typed text with the stored one.
    if (!find(noteId) || busy() || noteId == _editingId)
        return;
    // Another rule's edit holding unsaved text is not dropped: the page asks first, as when it is
    // left. Discard opens this rule's edit; Save opens it once the other rule is saved; Cancel
    // stays with the other rule's edit.
    if (hasUnsavedChanges()) {
        // The answer comes later, so noteId is captured by value, and beginEditing looks the rule
        // up again because it may be gone by then.
        const BackQuestion question = askOnBack(
            this, kUnsavedQuestion, [this, noteId] { beginEditing(noteId); }, [this, noteId] { saveThenEdit(noteId); });
        ask(question.call, question.then);
        return;
    }
    beginEditing(noteId);
}

QCoro::Task<void> PlaybooksPageViewModel::saveThenEdit(QString noteId)
{
    // noteId is a parameter by value because the coroutine's frame must own it across the wait; a
    // reference could outlive its string. A failed save gives false and leaves the first edit
    // open.
    auto saving = saveEditing();
    // True only while the page is still there.
    if (co_await std::move(saving))
        beginEditing(noteId);
}

void PlaybooksPageViewModel::beginEditing(const QString& noteId)
{
    const PlaybookNoteEntry* entry = find(noteId);
    if (!entry || busy())
        return;
    // The old id is kept so its row can be switched back. Two patches are enough here, as opening
    // an edit neither adds, removes nor moves rows.
    const QString before = _editingId;
    _editingId = noteId;
    // The content goes in untrimmed; hasUnsavedChanges trims both sides, so blanks already around
    // it do not count as an edit.
    _editText = entry->note.content;
    _editFocusPending = true;
    _editKeysDropped = false;
    _editCaret = -1;
    if (!before.isEmpty())
        _rows->patch(QStringLiteral("rule:") + before, {{QStringLiteral("editing"), false}});
    _rows->patch(QStringLiteral("rule:") + noteId, {{QStringLiteral("editing"), true}});
    emit changed();
}

void PlaybooksPageViewModel::cancelEditing()
{
    if (_editingId.isEmpty())
        return;
    // The row id is made from _editingId, so the patch must come before it is cleared.
    _rows->patch(QStringLiteral("rule:") + _editingId, {{QStringLiteral("editing"), false}});
    _editingId.clear();
    _editText.clear();
    _editFocusPending = false;
    _editKeysDropped = false;
    emit changed();
}

bool PlaybooksPageViewModel::takeEditFocus(bool keysNowhere)
{
    // Grants the focus once: a newly opened edit gets it in any case, one whose field dropped the
    // keys only if keysNowhere is true. Both flags are used up even when the answer is false, so a
    // second call in a row gives false.
    const bool take = !_editingId.isEmpty() && (_editFocusPending || (_editKeysDropped && keysNowhere));
    _editFocusPending = false;
    _editKeysDropped = false;
    return take;
}

void PlaybooksPageViewModel::editFieldDroppedKeys(int caret)
{
    if (_editingId.isEmpty())
        return;
    _editKeysDropped = true;
    _editCaret = caret;
}

void PlaybooksPageViewModel::editedRuleGone()
{
    // The rule was removed elsewhere (another device, the assistant) while its edit was open:
    // there is nothing left to save it to, so the edit closes, and says why rather than taking
    // the text away without a word.
    const bool typed = !_editText.trimmed().isEmpty();
    // Empties _editText, which is why typed is worked out before it.
    cancelEditing();
    notifyUser(editedRuleGoneTitle, typed ? editedRuleGoneText : QString(), ToastVariant::warning);
}

bool PlaybooksPageViewModel::hasUnsavedChanges() const
{
    const PlaybookNoteEntry* entry = _editingId.isEmpty() ? nullptr : find(_editingId);
    const QString text = _editText.trimmed();
    // With "Call first" stored, " Call first " and "" are not unsaved, "Call later" is. An emptied
    // text counts as nothing to save, in line with saveEditing, which just closes such an edit.
    return entry && !text.isEmpty() && text != entry->note.content.trimmed();
}

QCoro::Task<bool> PlaybooksPageViewModel::saveEditingOnLeaving()
{
    // Saved, then left before the answer came: that save is waited for rather than a second one
    // refused while it runs, so the page goes once it went through and stays, its failure told,
    // when it did not.
    if (busy()) {
        auto ended = step([this] { return untilActionEnds(this); }, [] {});
        const bool waited = co_await std::move(ended);
        // A save that went through has cleared _editingId, so nothing is unsaved; after a failed
        // one the text still differs and the result is false. waited is tested first, so the edit
        // is looked at only after a completed wait.
        co_return waited && !hasUnsavedChanges();
    }
    auto saving = saveEditing();
    co_return co_await std::move(saving);
}

QCoro::Task<bool> PlaybooksPageViewModel::saveEditing()
{
    QString bucket;
    const PlaybookNoteEntry* entry = find(_editingId, &bucket);
    // With no edit open _editingId is empty, no rule is found and the result is false, as it is
    // while another action runs.
    if (!entry || busy())
        co_return false;
    const QString text = _editText.trimmed();
    // Nothing to send: the edit closes and the result is true, so a caller that waits to leave or
    // to open another rule goes ahead.
    if (text.isEmpty() || text == entry->note.content.trimmed()) {
        cancelEditing();
        co_return true;
    }
    // A copy, because a reload during the request may replace _buckets and leave entry pointing at
    // freed memory.
    const PlaybookNoteEntry old = *entry;
    // Carries the service's answer from the request to the success step; both hold a share of it,
    // so neither depends on this function's locals.
    auto saved = std::make_shared<std::optional<Note>>();
    auto task = act(
        [repo = _repo, old, text, saved]() -> QCoro::Task<void> {
            // Only the content is new. Title, tags and the private flag go back as they were; the
            // tags matter most, since the playbook tag decides the rule's section.
            auto task = repo->updateNote(old.note.id, old.note.title, text, old.note.tags, old.note.isPrivate);
            *saved = co_await std::move(task);
            // An empty answer is turned into an exception so that it ends as a failure, and the
            // success step can rely on a note being there.
            if (!*saved)
                throw std::runtime_error("the rule was not saved");
        },
        Outcome{.successTitle = QStringLiteral("Rule updated."),
                .failTitle = QStringLiteral("Could not save the rule. Try again.")},
        [this, old, bucket, saved] {
            // The rule keeps its place and its section; its context stays as it was read.
            auto& list = _buckets[bucket];
            // Looked up again by id, since the list may have changed during the request. It is not
            // sorted again: the rule moves to its place by date with the next load.
            for (auto& e : list)
                if (e.note.id == old.note.id) {
                    e.note = **saved;
                    break;
                }
            // Cleared before rebuild, which sets each row's editing flag from _editingId.
            _editingId.clear();
            _editText.clear();
            rebuild();
        });
    co_return co_await std::move(task);
}

void PlaybooksPageViewModel::removeRule(const QString& noteId)
{
    QString bucket;
    // The section is noted now because the success step needs it after the question and the
    // request.
    if (!find(noteId, &bucket))
        return;
    confirmThenAct(
        {QStringLiteral("Remove this rule?"), QStringLiteral("Remove"),
         QStringLiteral("I won't honor this anymore. You can teach me again later."), QStringLiteral("Cancel")},
        [repo = _repo, noteId]() -> QCoro::Task<void> {
            auto task = repo->deleteNote(noteId);
            // A refusal comes back as false, not as an exception, so it is turned into one to
            // reach the failure message.
            if (!co_await std::move(task))
                throw std::runtime_error("the rule was not removed");
        },
        Outcome{.successTitle = QStringLiteral("Rule removed."),
                .failTitle = QStringLiteral("Could not remove the rule. Try again.")},
        [this, noteId, bucket] {
            // Removes by id, so nothing happens if a reload has already dropped the rule.
            _buckets[bucket].removeIf([&noteId](const PlaybookNoteEntry& e) { return e.note.id == noteId; });
            // An edit open on the removed rule closes with it, without the question about unsaved
            // text; an edit of another rule stays open.
            if (_editingId == noteId) {
                _editingId.clear();
                _editText.clear();
            }
            rebuild();
        });
}

void PlaybooksPageViewModel::rowAction(const QString& noteId, const QString& action)
{
    // Any other action name is ignored.
    if (action == QLatin1String("edit"))
        startEditing(noteId);
    else if (action == QLatin1String("delete"))
        removeRule(noteId);
}

void PlaybooksPageViewModel::teachRule()
{
    // Without a composer in the app scope this does nothing; otherwise teachSeed is handed over
    // with the focus.
    if (auto* composer = AppScope::instance().composer())
        composer->focus(teachSeed);
}
