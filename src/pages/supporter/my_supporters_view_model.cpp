/*
 * Feeds the leader's supporter list from two sides. Level and tags are filters of the request:
 * their setters store the choice and requery, and the fetcher reads it back when a page is asked
 * for. The search text stays local and only narrows the rows already loaded. Page 1 also carries
 * the figures and the tag list in its extra data, which _listChanged copies into the fields behind
 * the properties. Tag changes go through _changeTag, which reloads the list once the service has
 * accepted them.
 */
#include "pages/supporter/my_supporters_view_model.h"

#include "models/supporter/supporter_format.h"
#include "core/permission_utils.h"
#include "repositories/supporter_repository.h"
#include "services/error_translator.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// One page of the leader's supporters; the first also brings the figures and every tag. Runs
// apart from the view model: everything it needs is given by value.
QCoro::Task<ListPage> fetchSupporters(int page, int limit, std::optional<SupportLevel> level, QStringList tags)
{
    SupporterRepository repository;
    // With no tag chosen the filter stays unset instead of being sent as an empty list.
    std::optional<QStringList> tagFilter;
    if (!tags.isEmpty())
        tagFilter = tags;
    // QCoro tasks start running when they are created, so on page 1 the supporters and the tags
    // are requested side by side and the wait is for the slower of the two, not for their sum.
    auto supportersTask = repository.getSupporters(PaginationParams(page, limit), level, tagFilter);
    std::optional<QCoro::Task<QStringList>> tagsTask;
    if (page == 1)
        tagsTask.emplace(repository.getAllTags());
    // The first failure is kept rather than thrown at once, because the repository lives in this
    // frame: leaving early would destroy it while the tag request may still be using it.
    std::exception_ptr failure;
    PaginatedResponse<EnrichedSupporter> answer;
    try {
        answer = co_await std::move(supportersTask);
    } catch (...) {
        failure = std::current_exception();
    }
    QStringList allTags;
    if (tagsTask) {
        try {
            allTags = co_await std::move(*tagsTask);
        } catch (...) {
            // When both requests fail, the supporters' failure is the one reported.
            if (!failure)
                failure = std::current_exception();
        }
    }
    // A failure of the tags alone also fails page 1, even though its supporters arrived.
    if (failure)
        std::rethrow_exception(failure);
    ListPage out = ListPage::of(page, limit, answer, &MySupportersViewModel::rowOf);
    if (page == 1) {
        QVariantMap metadata;
        // Only an object under "byLevel" is taken over. Without one the metadata map stays empty,
        // which figuresOf reads as "no figures given"; a count that is not a number becomes 0.
        if (answer.metadata && answer.metadata->is_object())
            for (auto it = answer.metadata->begin(); it != answer.metadata->end(); ++it)
                if (it.key() == "byLevel" && it->is_object()) {
                    QVariantMap byLevel;
                    for (auto l = it->begin(); l != it->end(); ++l)
                        byLevel.insert(Json::qstr(l.key()), QVariant::fromValue(Json::asInt(*l).value_or(0)));
                    metadata.insert(QStringLiteral("byLevel"), byLevel);
                }
        out.extra = {{QStringLiteral("metadata"), metadata}, {QStringLiteral("tags"), allTags}};
    }
    co_return out;
}

}  // namespace

// _pages is declared before _shown and so is built first, which the filter model relies on when it
// takes _pages->rows(). Both are children of this object and are deleted with it.
MySupportersViewModel::MySupportersViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this)), _shown(new RecordFilterModel(_pages->rows(), this)),
      _canManage(PermissionUtils::hasPermission(QStringLiteral("supporters_management")))
{
    _pages->setPageSize(pageSize);
    // The filters are read on each call and copied into the coroutine, so a request under way
    // keeps the level and tags it started with.
    _pages->setFetcher([this](int page, int limit) { return fetchSupporters(page, limit, _level, _selectedTags); });
    // Reads _search each time a row is tested, so a new search text takes effect on the loaded
    // rows only after refilter().
    _shown->setRowFilter([this](const QVariantMap& row) {
        if (_search.isEmpty())
            return true;
        const QString query = _search.toLower();
        return row.value(QStringLiteral("name")).toString().toLower().contains(query) ||
               row.value(QStringLiteral("email")).toString().toLower().contains(query);
    });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::stateChanged, this, &MySupportersViewModel::_listChanged);
    connect(_pages, &PaginatedListController::itemsChanged, this, &MySupportersViewModel::_listChanged);
    // The number of shown rows can change without a list signal, by a search for instance, and
    // noneShown depends on it.
    connect(_shown, &RecordFilterModel::countChanged, this, &MySupportersViewModel::changed);
}

// Flattens a supporter for QML: missing optional values become empty, and the initial comes from
// the trimmed name, so "  ana" gives "A" and a blank name gives "?".
QVariantMap MySupportersViewModel::rowOf(const EnrichedSupporter& s)
{
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("supporterId"), s.supporterId},
            {QStringLiteral("name"), s.supporter.name},
            {QStringLiteral("email"), s.supporter.email},
            {QStringLiteral("initial"),
             s.supporter.name.trimmed().isEmpty() ? QStringLiteral("?") : s.supporter.name.trimmed().left(1).toUpper()},
            {QStringLiteral("status"), SupporterStatusExtension::apiValue(s.status)},
            {QStringLiteral("statusColor"), SupporterFormat::statusColor(s.status)},
            {QStringLiteral("level"), SupportLevelExtension::apiValue(s.supportLevel)},
            {QStringLiteral("levelLabel"), SupporterFormat::levelLabel(s.supportLevel)},
            {QStringLiteral("levelColor"), SupporterFormat::levelColor(s.supportLevel)},
            {QStringLiteral("tags"), s.tags},
            {QStringLiteral("message"), s.message.value_or(QString())},
            {QStringLiteral("skills"), s.skills.value_or(QStringList())},
            {QStringLiteral("joined"), SupporterFormat::joinedDate(s.createdAt)}};
}

MySupportersViewModel::Figures MySupportersViewModel::figuresOf(const QVariantMap& metadata, int loaded)
{
    Figures f;
    const auto it = metadata.find(QStringLiteral("byLevel"));
    // A missing "byLevel" falls back to the loaded count, while one that is present but empty
    // gives a total of 0.
    if (it == metadata.end()) {
        f.total = loaded;
        return f;
    }
    const QVariantMap byLevel = it->toMap();
    qint64 sum = 0;
    // The total adds up every level listed, including any without a figure of its own: SENSITIVE
    // 2, REGULAR 5 and FULL 1 give 8. Negative counts add nothing.
    for (const auto& v : byLevel)
        sum += std::max<qint64>(0, v.toLongLong());
    // Summed in 64 bits and capped, since a sum above the int range would not survive the
    // conversion.
    f.total = int(std::min<qint64>(sum, std::numeric_limits<int>::max()));
    f.sensitive = byLevel.value(QStringLiteral("SENSITIVE")).toInt();
    f.regular = byLevel.value(QStringLiteral("REGULAR")).toInt();
    f.full = byLevel.value(QStringLiteral("FULL")).toInt();
    return f;
}

// Runs on state and item changes alike, because the fallback total follows the number of loaded
// rows.
void MySupportersViewModel::_listChanged()
{
    const QVariantMap extra = _pages->extra();
    _figures = figuresOf(extra.value(QStringLiteral("metadata")).toMap(), _pages->count());
    _allTags = extra.value(QStringLiteral("tags")).toStringList();
    emit changed();
}

QString MySupportersViewModel::emptyTitle() const
{
    return _search.isEmpty() ? QStringLiteral("No supporters yet") : QStringLiteral("No supporters found");
}

QString MySupportersViewModel::emptyText() const
{
    return _search.isEmpty() ? QStringLiteral("Share your ") + cardName() + QStringLiteral(" to recruit supporters")
                             : QStringLiteral("Try adjusting your search");
}

QString MySupportersViewModel::cardName() const { return SupporterFormat::cardName(); }

void MySupportersViewModel::reload() { _pages->reload(); }

void MySupportersViewModel::setSearch(const QString& text)
{
    if (text == _search)
        return;
    _search = text;
    // Must follow the assignment, as the row filter reads _search. The changed() after it is still
    // needed: the count may stay the same while the search text and the empty-list texts differ.
    _shown->refilter();
    emit changed();
}

void MySupportersViewModel::setLevel(const QString& wireLevel)
{
    const std::optional<SupportLevel> next = wireLevel.isEmpty() ? std::nullopt
                                                                 : std::optional(SupportLevelExtension::fromApiValue(wireLevel));
    if (next == _level)
        return;
    _level = next;
    emit changed();
    // _level has to be set before this, since the fetcher picks it up from the field.
    _pages->requery();
}

void MySupportersViewModel::toggleTag(const QString& tag)
{
    // removeOne returns false when the tag was not selected, and only then is it added: with "a"
    // selected, toggling "b" gives "a", "b", and toggling "a" then leaves "b".
    if (!_selectedTags.removeOne(tag))
        _selectedTags << tag;
    emit changed();
    _pages->requery();
}

void MySupportersViewModel::scrolled(double contentY, double contentHeight, double viewHeight)
{
    // With a content height of 2000 and a view of 600, position 1250 leaves 150 px and asks for
    // the next page, while 1100 leaves 300 and does not. Content shorter than the view gives a
    // negative rest and asks too.
    if (contentHeight - viewHeight - contentY <= nextPageWithinPx)
        _pages->loadNextPage();
}

QStringList MySupportersViewModel::suggestions(const QString& text, const QStringList& carried) const
{
    const QString query = text.trimmed().toLower();
    QStringList out;
    if (query.isEmpty())
        return out;
    // The search ignores case, but the check against the carried tags is exact.
    for (const auto& tag : _allTags)
        if (tag.toLower().contains(query) && !carried.contains(tag))
            out << tag;
    return out;
}

void MySupportersViewModel::addTag(const QString& supporterId, const QString& text)
{
    const QString tag = text.trimmed();
    if (!tag.isEmpty())
        _changeTag(supporterId, tag, true);
}

// The tag is passed on exactly as given, unlike typed text, which addTag trims.
void MySupportersViewModel::removeTag(const QString& supporterId, const QString& tag) { _changeTag(supporterId, tag, false); }

void MySupportersViewModel::_changeTag(const QString& supporterId, const QString& tag, bool add)
{
    // A failure is told in a toast (a refusal in the service's words: trying again would be
    // refused again); the sheet stays open and shows the supporter as it was. Either change
    // counts as done only when the service says it went through: until then the add-tag dialog
    // keeps what the user typed, to be sent again, and a tag whose removal the service answered
    // as failed stays on the open sheet. A removal the service took closes the sheet.
    Outcome outcome;
    outcome.failTitle = add ? QStringLiteral("Failed to add tag") : QStringLiteral("Failed to remove tag");
    outcome.failTextOf = [](const std::exception& e) { return refusalText(e).value_or(friendlyErrorMessage(e)); };
    act(
        [supporterId, tag, add]() -> QCoro::Task<void> {
            SupporterRepository repository;
            auto task = add ? repository.addTags({supporterId}, {tag}) : repository.removeTags({supporterId}, {tag});
            const bool accepted = co_await std::move(task);
            // A plain "no" from the service is turned into an exception, so that it takes the
            // failure path and the sheet is neither closed nor reloaded.
            if (!accepted)
                throw std::runtime_error(add ? "the service did not take the tag" : "the service did not remove the tag");
        },
        outcome,
        [this] {
            emit closeSheet();
            reload();
        });
}
