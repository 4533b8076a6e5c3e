/*
 * Loads one strategy, turns it into the maps, lists and texts the page binds to, and carries out
 * its lifecycle actions. The constructor puts every service call, dialog, permission check and
 * clock read behind a replaceable function, and the methods go through those. `start` stores the
 * id and `reload` fills `_strategy`; the display getters derive their values from that record on
 * each read, so a change to it must be followed by `changed`. User actions pass through `runTask`,
 * which checks permission, asks where needed and hands over to `_runTransition` or
 * `_deleteStrategy`. Coroutines that wait on a dialog hold a lifetime token, because the page can
 * be gone when the answer comes.
 */
#include "pages/strategies/strategy_detail_view_model.h"

#include "models/json_fields.h"
#include "models/json_variant.h"
#include "models/strategy/strategy_labels.h"
#include "utils/url_path.h"
#include "services/strategy_service.h"
#include "theme/dialog_service.h"
#include "core/permission_utils.h"
#include "utils/app_clock.h"

#include <QUrl>
#include <memory>
#include <stdexcept>

using namespace StrategyLabels;

StrategyDetailViewModel::StrategyDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // The id is taken by value, so the coroutine frame owns it while the request is under way; a
    // reference could dangle once the caller returns.
    _get = [](QString id) -> QCoro::Task<std::optional<Strategy>> {
        StrategyService service;
        co_return co_await service.getStrategy(std::move(id));
    };
    // Maps the action word to its service call. Whatever is not one of the four tested words ends
    // as `markAchieved`, so a new action needs its own branch here. `runTask` drops words it does
    // not know, which leaves "mark-achieved" as the one word it sends to the last line.
    _transition = [](QString id, QString action) -> QCoro::Task<std::optional<Strategy>> {
        StrategyService s;
        if (action == QLatin1String("activate"))
            co_return co_await s.activateStrategy(id);
        if (action == QLatin1String("pause"))
            co_return co_await s.pauseStrategy(id);
        if (action == QLatin1String("resume"))
            co_return co_await s.resumeStrategy(id);
        if (action == QLatin1String("abandon"))
            co_return co_await s.abandonStrategy(id);
        co_return co_await s.markAchieved(id);
    };
    _delete = [](QString id) -> QCoro::Task<bool> {
        StrategyService service;
        co_return co_await service.deleteStrategy(std::move(id));
    };
    // The argument order differs: `_confirm` takes title, body, label, while the dialog function
    // takes title, label, body. All three are strings, so the compiler would not notice a swap.
    _confirm = [](QString title, QString body, QString confirmLabel) { return showElegantConfirm(title, confirmLabel, body); };
    _permission = [](const QString& p) { return PermissionUtils::hasPermission(p); };
    _openSession = RestrategizeFlow::defaultOpenSession();
    _clock = [] { return AppClock::now(); };
    // `phase` and `controlLabel` read the base class's loading, error and busy state but notify
    // through `changed`. Without these three connections their bindings would keep the old value
    // when only that state moves.
    connect(this, &AsyncViewModel::loadingChanged, this, &StrategyDetailViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &StrategyDetailViewModel::changed);
    connect(this, &AsyncViewModel::busyChanged, this, &StrategyDetailViewModel::changed);
}

void StrategyDetailViewModel::start(const QString& id)
{
    _id = id;
    reload();
}

void StrategyDetailViewModel::reload()
{
    // The fetch gets copies of the function and the id, so it does not read members that a later
    // `start` may have changed.
    load([get = _get, id = _id] { return get(id); },
         [this](std::optional<Strategy> s) {
             // An empty answer is stored too and counts as loaded; this is how `phase` tells
             // "missing" from "not read yet".
             _strategy = std::move(s);
             _loaded = true;
             emit changed();
         },
         LoadFailure::orRefusal(defaultLoadFailure));
}

QString StrategyDetailViewModel::phase() const
{
    // The order of the tests matters. Loading wins over an error left from before, and a page that
    // has neither loaded nor failed also counts as loading, so "missing" cannot flash up before
    // the first answer. After a failed load the error wins even if an earlier strategy is still
    // held.
    if (loading() || (!_loaded && errorMessage().isEmpty()))
        return QStringLiteral("loading");
    if (!errorMessage().isEmpty())
        return QStringLiteral("error");
    if (!_strategy)
        return QStringLiteral("missing");
    return _strategy->isDraft() ? QStringLiteral("draft") : QStringLiteral("full");
}

QString StrategyDetailViewModel::title() const
{
    return _strategy && !_strategy->name.isEmpty() ? _strategy->name : QStringLiteral("Strategy");
}

// The narrative is trimmed here, so one made of blanks reaches the page as an empty string. An
// empty parent id counts as no parent.
QVariantMap StrategyDetailViewModel::strategyView() const
{
    if (!_strategy)
        return {};
    const Strategy& s = *_strategy;
    const QString narrative = s.narrative.trimmed();
    return {{QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : s.name},
            {QStringLiteral("statusLabel"), StrategyStatuses::label(s.status)},
            {QStringLiteral("statusTone"), StrategyStatuses::tone(s.status)},
            {QStringLiteral("narrative"), narrative},
            {QStringLiteral("hasGoals"), !s.goalIds.isEmpty()},
            {QStringLiteral("hasParent"), s.parentStrategyId.has_value() && !s.parentStrategyId->isEmpty()}};
}

// Builds the menu from the status alone; permission is checked in `runTask`. An active strategy
// gets pause, markAchieved, abandon and delete, a paused one gets resume in place of pause, and a
// status outside these two gets delete only. The `value` strings must match the words `runTask`
// compares against.
QVariantList StrategyDetailViewModel::menuItems() const
{
    QVariantList out;
    if (!_strategy)
        return out;
    const StrategyStatus st = _strategy->status;
    const bool running = st == StrategyStatus::active || st == StrategyStatus::paused;
    auto item = [&out](const char* value, const char* label, const char* icon, bool destructive) {
        out << QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("iconAsset"), QString::fromLatin1(icon)},
                           {QStringLiteral("destructive"), destructive}};
    };
    if (st == StrategyStatus::active)
        item("pause", "Pause", "assets/icons/ui_stop.svg", false);
    if (st == StrategyStatus::paused)
        item("resume", "Resume", "assets/icons/ui_play.svg", false);
    if (running) {
        item("markAchieved", "Mark reached", "assets/icons/ui_check.svg", false);
        item("abandon", "Stop", "assets/icons/ui_close.svg", true);
    }
    item("delete", "Delete", "assets/icons/ui_close.svg", true);
    return out;
}

QVariantList StrategyDetailViewModel::scopes() const
{
    QVariantList out;
    if (!_strategy)
        return out;
    // The pointers refer to fields of the held strategy and to string literals. They are valid
    // only during this call, so nothing of `Def` may be kept in the result.
    struct Def {
        const char* key;
        const char* title;
        const QStringList* ids;
        const std::optional<QList<StrategyReference>>* refs;
        const char* empty;
        const char* one;
        const char* many;
        const char* prefix;
    };
    const Strategy& s = *_strategy;
    const Def defs[] = {
        {"goals", "Goals", &s.goalIds, &s.goals, "No goals linked yet", "goal", "goals", "/goals?id="},
        {"subjects", "Subjects", &s.subjectIds, &s.subjects, "No subjects in scope", "subject", "subjects", "/subjects?id="},
        {"playbooks", "Playbooks", &s.playbookIds, &s.playbooks, "No playbooks yet — proposal is anchored on your profile alone",
         "playbook", "playbooks", "/notes/"},
    };
    for (const auto& d : defs) {
        // The expanded references give the count when they came with the record, otherwise the ids
        // do. With three goal ids and no expanded goals the row counts 3 but cannot open, as there
        // are no names to list; with an expanded but empty list it counts 0 and shows the empty
        // text.
        const qsizetype count = *d.refs ? (*d.refs)->size() : d.ids->size();
        const bool canOpen = *d.refs && !(*d.refs)->isEmpty();
        QVariantList refs;
        if (*d.refs)
            for (const auto& r : **d.refs)
                refs << QVariantMap{{QStringLiteral("id"), r.id},
                                    {QStringLiteral("name"), r.name.isEmpty() ? QStringLiteral("(unnamed)") : r.name}};
        const QString key = QString::fromLatin1(d.key);
        // The empty text is read as UTF-8 because the playbooks one contains a long dash, which
        // Latin-1 would garble. `open` also requires `canOpen`, so a key remembered in
        // `_openScopes` does not open a row that has nothing to show.
        out << QVariantMap{
            {QStringLiteral("key"), key},
            {QStringLiteral("title"), QString::fromLatin1(d.title)},
            {QStringLiteral("countText"),
             count == 0 ? QString::fromUtf8(d.empty) : counted(count, QString::fromLatin1(d.one), QString::fromLatin1(d.many))},
            {QStringLiteral("empty"), count == 0},
            {QStringLiteral("canOpen"), canOpen},
            {QStringLiteral("open"), canOpen && _openScopes.contains(key)},
            {QStringLiteral("prefix"), QString::fromLatin1(d.prefix)},
            {QStringLiteral("references"), refs}};
    }
    return out;
}

namespace {
// Gives up to three lines in a fixed order and leaves out each value the strategy lacks. The
// caller supplies the lead of the review line, the one wording that differs between the full page
// and the proposal. The schedule is shown as stored, not translated into words.
QStringList cadenceOf(const Strategy& s, const QString& reviewLead)
{
    QStringList out;
    if (s.expectedTimeToFirstSignalMin)
        out << QStringLiteral("First signal expected in ") + minutesToHuman(*s.expectedTimeToFirstSignalMin);
    if (s.expectedTimeToOutcomeMin)
        out << QStringLiteral("Outcome expected in ") + minutesToHuman(*s.expectedTimeToOutcomeMin);
    if (s.reviewCronSchedule && !s.reviewCronSchedule->isEmpty())
        out << reviewLead + *s.reviewCronSchedule;
    return out;
}
}  // namespace

QStringList StrategyDetailViewModel::cadenceLines() const
{
    return _strategy ? cadenceOf(*_strategy, QStringLiteral("Review schedule: ")) : QStringList();
}

QStringList StrategyDetailViewModel::proposalCadenceLines() const
{
    return _strategy ? cadenceOf(*_strategy, QStringLiteral("Review on ")) : QStringList();
}

QStringList StrategyDetailViewModel::proposalScope() const
{
    if (!_strategy)
        return {};
    const Strategy& s = *_strategy;
    return {counted(s.goalIds.size(), QStringLiteral("goal"), QStringLiteral("goals")),
            counted(s.subjectIds.size(), QStringLiteral("subject"), QStringLiteral("subjects")),
            counted(s.playbookIds.size(), QStringLiteral("playbook"), QStringLiteral("playbooks"))};
}

QStringList StrategyDetailViewModel::reviewLines() const
{
    QStringList out;
    if (!_strategy)
        return out;
    const Strategy& s = *_strategy;
    // The clock is read once, so both dates below are worded against the same moment.
    const QDateTime now = _clock();
    if (s.activatedAt)
        out << QStringLiteral("Started ") + formatDate(*s.activatedAt, now);
    // The "No reviews yet" line needs an activation date, so a strategy that never started does
    // not promise a first check.
    if (s.lastReviewedAt)
        out << QStringLiteral("Last reviewed ") + formatDate(*s.lastReviewedAt, now);
    else if (s.activatedAt)
        out << QStringLiteral("No reviews yet — I'll do the first check on schedule.");
    if (!s.activatedAt && s.status == StrategyStatus::pending)
        out << QStringLiteral("Not running yet. Accept the draft to start.");
    return out;
}

// An empty label means no button: no strategy, no permission, or a status with nothing to control.
// During a transition the status is still the old one, since the record is replaced only by the
// answer; a pending strategy therefore reads "Starting…" until it turns active.
QString StrategyDetailViewModel::controlLabel() const
{
    if (!_strategy || !canManage())
        return {};
    switch (_strategy->status) {
    case StrategyStatus::pending: return busy() ? QStringLiteral("Starting…") : QStringLiteral("Accept and run this");
    case StrategyStatus::active: return busy() ? QStringLiteral("Pausing…") : QStringLiteral("Pause");
    case StrategyStatus::paused: return busy() ? QStringLiteral("Resuming…") : QStringLiteral("Resume");
    default: return {};
    }
}

// The statuses here must stay in step with `controlLabel`, or the button would do something other
// than it says. For example, paused shows "Resume" there and sends "resume" here.
void StrategyDetailViewModel::control()
{
    if (!_strategy)
        return;
    switch (_strategy->status) {
    case StrategyStatus::pending: run(QStringLiteral("activate")); break;
    case StrategyStatus::active: run(QStringLiteral("pause")); break;
    case StrategyStatus::paused: run(QStringLiteral("resume")); break;
    default: break;
    }
}

QVariant StrategyDetailViewModel::snapshotRecord() const
{
    const auto j = serialize();
    return j ? Json::toVariant(*j) : QVariant();
}

std::optional<ordered_json> StrategyDetailViewModel::serialize() const
{
    if (!_strategy)
        return std::nullopt;
    const Strategy& s = *_strategy;
    ordered_json j{{"id", Json::sstr(s.id)},
                   {"name", Json::sstr(s.name)},
                   {"status", Json::sstr(StrategyStatuses::wire(s.status).toLower())}};
    if (!s.narrative.trimmed().isEmpty())
        j["narrative"] = Json::sstr(s.narrative);
    auto ids = [](const QStringList& list) {
        ordered_json a = JsonFields::wireValue(list);
        return a;
    };
    if (!s.goalIds.isEmpty())
        j["goalIds"] = ids(s.goalIds);
    if (!s.subjectIds.isEmpty())
        j["subjectIds"] = ids(s.subjectIds);
    return j;
}

QCoro::Task<void> StrategyDetailViewModel::runTask(QString action)
{
    // The one permission gate for the button and the menu alike, so it must stay ahead of every
    // action, delete included.
    if (!_strategy || !canManage())
        co_return;
    if (action == QLatin1String("delete")) {
        auto task = _deleteStrategy();
        co_await std::move(task);
        co_return;
    }
    // Taken before the first wait. Once the dialog has been awaited, `this` may no longer exist,
    // so the token is tested before any member is touched.
    const Alive alive = lifetime();
    if (action == QLatin1String("markAchieved") || action == QLatin1String("abandon")) {
        const bool reach = action == QLatin1String("markAchieved");
        auto ask = reach
                       ? _confirm(
                             QStringLiteral("Mark this as reached?"),
                             QStringLiteral("I'll close it out and stop drafting more actions. The goal's progress stays as-is."),
                             QStringLiteral("Mark reached"))
                       : _confirm(QStringLiteral("Stop this strategy?"),
                                  QStringLiteral("I'll stop drafting actions for this one. You can pick a new direction later."),
                                  QStringLiteral("Stop"));
        const std::optional<bool> answer = co_await std::move(ask);
        // The answer has three states: yes, no, and none. Comparing with `true` makes a missing
        // answer count as no.
        if (!alive || answer != true)
            co_return;
    }
    // The word sent on equals the action except for "markAchieved", which becomes "mark-achieved".
    QString wire = action, failure, success;
    if (action == QLatin1String("activate")) {
        failure = QStringLiteral("Could not start this strategy");
        success = QStringLiteral("Strategy running");
    } else if (action == QLatin1String("pause")) {
        failure = QStringLiteral("Could not pause this strategy");
        success = QStringLiteral("Paused");
    } else if (action == QLatin1String("resume")) {
        failure = QStringLiteral("Could not resume this strategy");
        success = QStringLiteral("Strategy resumed");
    } else if (action == QLatin1String("markAchieved")) {
        wire = QStringLiteral("mark-achieved");
        failure = QStringLiteral("Could not mark this strategy as reached");
        success = QStringLiteral("Marked as reached");
    } else if (action == QLatin1String("abandon")) {
        failure = QStringLiteral("Could not stop this strategy");
        success = QStringLiteral("Stopped");
    } else {
        // An unknown action ends here, before anything is sent; otherwise `_transition` would take
        // it for `markAchieved`.
        co_return;
    }
    auto task = _runTransition(wire, failure, success);
    co_await std::move(task);
}

QCoro::Task<void> StrategyDetailViewModel::_runTransition(QString action, QString failure, QString success)
{
    // Shared by the two lambdas below: the first writes the answer, the second reads it after the
    // call succeeded. Shared ownership keeps it valid for whichever of them lives longer.
    auto result = std::make_shared<std::optional<Strategy>>();
    Outcome outcome;
    outcome.successTitle = success;
    outcome.failTitle = failure;
    auto task = act(
        [transition = _transition, id = _id, action, result]() -> QCoro::Task<void> {
            auto call = transition(id, action);
            *result = co_await std::move(call);
            // An empty answer is turned into an exception so that it takes the failure path with
            // `failTitle`, and so that the dereference of the result in the next lambda always
            // finds a value.
            if (!*result)
                throw std::runtime_error("the strategy did not change");
        },
        outcome,
        [this, result] {
            Strategy next = **result;
            // A transition answers the record without its expanded goals, subjects and playbooks:
            // the ones shown stay while the answer names the same ids, so their rows still open.
            if (_strategy) {
                // The id lists must match in order as well as content. If the page shows goals a
                // and b and the answer names only a, the old names are not kept, and the row falls
                // back to counting ids.
                if (!next.goals && next.goalIds == _strategy->goalIds)
                    next.goals = _strategy->goals;
                if (!next.subjects && next.subjectIds == _strategy->subjectIds)
                    next.subjects = _strategy->subjects;
                if (!next.playbooks && next.playbookIds == _strategy->playbookIds)
                    next.playbooks = _strategy->playbooks;
            }
            // Must come after the copies above, which still read the former record.
            _strategy = std::move(next);
            emit changed();
        });
    co_await std::move(task);
}

QCoro::Task<void> StrategyDetailViewModel::_deleteStrategy()
{
    const Alive alive = lifetime();
    auto ask = _confirm(QStringLiteral("Delete this strategy?"),
                        QStringLiteral("I'll archive it. The Goal it served is untouched."), QStringLiteral("Delete"));
    const std::optional<bool> answer = co_await std::move(ask);
    // `busy` is asked again after the dialog, as another action may have begun while it was open.
    // The lifetime test stands first because `busy` reads this object.
    if (!alive || answer != true || busy())
        co_return;
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Deleted");
    outcome.failTitle = QStringLiteral("Could not delete this strategy");
    auto task = act(
        [del = _delete, id = _id]() -> QCoro::Task<void> {
            auto call = del(id);
            // A false answer becomes an exception, so the page goes back only after a confirmed
            // delete.
            if (!co_await std::move(call))
                throw std::runtime_error("the strategy was not deleted");
        },
        outcome, [this] { emit goBack(); });
    co_await std::move(task);
}

QCoro::Task<void> StrategyDetailViewModel::restrategizeTask()
{
    // The dialog needs a goal to work on, and the first linked one is used; a strategy without
    // goals cannot get this far.
    if (!_strategy || _strategy->goalIds.isEmpty() || !canManage())
        co_return;
    const Alive alive = lifetime();
    auto task = RestrategizeFlow::showRestrategizeDialog(alive, _strategy->goalIds.first(), _strategy->id, _strategy->name,
                                                         _openSession);
    // No location means there is nowhere to go, and the page stays as it is.
    const auto location = co_await std::move(task);
    if (alive && location)
        emit pushRoute(*location);
}

void StrategyDetailViewModel::openReference(const QString& prefix, const QString& id)
{
    // Notes take the id as a path segment, while the other prefixes from `scopes` end in a query
    // such as "/goals?id=", so the id is percent-encoded: "a b" gives "/goals?id=a%20b".
    if (prefix == QLatin1String("/notes/"))
        emit pushRoute(UrlPath::join({QStringLiteral("notes"), id}));
    else
        emit pushRoute(prefix + QString::fromLatin1(QUrl::toPercentEncoding(id)));
}

void StrategyDetailViewModel::openApprovals()
{
    if (_strategy)
        emit pushRoute(QStringLiteral("/pending-actions?strategyId=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(_strategy->id)));
}

void StrategyDetailViewModel::openParent()
{
    if (_strategy && _strategy->parentStrategyId)
        emit pushRoute(UrlPath::join({QStringLiteral("strategies"), *_strategy->parentStrategyId}));
}

void StrategyDetailViewModel::toggleScope(const QString& key)
{
    // `removeOne` reports whether the key was there: an open scope is closed by the removal
    // itself, a closed one is added. The keys are those `scopes` gives, such as "goals", and they
    // outlast a reload.
    if (!_openScopes.removeOne(key))
        _openScopes << key;
    emit changed();
}
