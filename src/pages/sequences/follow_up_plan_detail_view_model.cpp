/*
 * Turns one plan and its enrolments into the texts and row maps a page binds to, and sends status
 * changes for single enrolments. `start` stores the plan id and `loadPlan` fetches plan and
 * enrolments together, stores both and emits `changed`, after which the getters compute their
 * values afresh from those two fields. `perform` translates a menu action into a target status and
 * hands the request to the base class's `act`; `reloadAfterAction` leads back into `loadPlan`.
 * Until a plan has loaded, the getters return fallbacks or empty values.
 */
#include "pages/sequences/follow_up_plan_detail_view_model.h"

#include "models/task/task.h"
#include "pages/sequences/follow_up_plans_view_model.h"
#include "services/sequences_service.h"
#include "utils/format_utils.h"
#include "utils/app_clock.h"

#include <algorithm>
#include <limits>

namespace {

// `value` comes back through `choose` as the action, so it has to match one of the strings
// `perform` compares against.
QVariantMap enrollmentMenuItem(const char* value, const char* label, bool destructive = false)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("destructive"), destructive}};
}

// A day is 1440 minutes: 1439 gives "Day 0" and 4320 gives "Day 3". Plain integer division
// truncates toward zero, so the negative branch adds 1439 first: -1 gives "Day -1", -1440 also
// "Day -1", and -1441 "Day -2".
QString stepDayLabel(qint64 offsetMinutes)
{
    // Rounded down, also for a negative offset.
    const qint64 d = offsetMinutes >= 0 ? offsetMinutes / 1440 : -((-offsetMinutes + 1439) / 1440);
    return QStringLiteral("Day ") + QString::number(d);
}

}  // namespace

FollowUpPlanDetailViewModel::FollowUpPlanDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _clock = [] { return AppClock::now(); };
    // The page begins as loading, before `start` is called, so the fallback texts aren't taken for
    // a loaded plan.
    setLoading(true);
}

QString FollowUpPlanDetailViewModel::title() const
{
    return _plan && !_plan->name.isEmpty() ? _plan->name : QStringLiteral("Follow-up plan");
}

QString FollowUpPlanDetailViewModel::description() const
{
    return _plan ? _plan->description.value_or(QString()).trimmed() : QString();
}

QVariantList FollowUpPlanDetailViewModel::steps() const
{
    QVariantList out;
    if (!_plan)
        return out;
    for (const auto& s : _plan->steps) {
        const QString brief = s.brief.value_or(QString()).trimmed();
        // A step whose brief is missing or only whitespace still gets a line, with a stock text in
        // place of the brief.
        out << QVariantMap{{QStringLiteral("day"), stepDayLabel(s.offsetMinutes)},
                           {QStringLiteral("brief"), brief.isEmpty() ? QStringLiteral("A gentle nudge.") : brief}};
    }
    return out;
}

QString FollowUpPlanDetailViewModel::replyLine() const
{
    if (!_plan)
        return {};
    // Without a plan neither sentence would be known to be true, hence the empty string above.
    return _plan->stopOnReply ? QStringLiteral("Stops automatically for anyone who replies.")
                              : QStringLiteral("Keeps going even after someone replies.");
}

QString FollowUpPlanDetailViewModel::sectionLabel() const
{
    return _enrollments.isEmpty() ? QStringLiteral("Nobody on this plan yet") : QStringLiteral("Who's on this plan");
}

QVariantList FollowUpPlanDetailViewModel::menuFor(EnrollmentStatus status)
{
    QVariantList items;
    if (status == EnrollmentStatus::active)
        items << enrollmentMenuItem("pause", "Pause");
    if (status == EnrollmentStatus::paused)
        items << enrollmentMenuItem("resume", "Resume");
    // Tested by exclusion, so an enrolment that is neither active nor paused, such as one that has
    // replied, still offers Stop alone. Stopped and completed ones get an empty menu.
    if (status != EnrollmentStatus::stopped && status != EnrollmentStatus::completed)
        items << enrollmentMenuItem("stop", "Stop", true);
    return items;
}

QVariantMap FollowUpPlanDetailViewModel::rowOf(const SequenceEnrollment& e, int t, const QDateTime& now, bool mayChange)
{
    // Both arrays are indexed by the numeric value of the status, so their order must follow the
    // enum's. A new status needs an entry in each, or the lookup reads past the end.
    static const char* const labels[] = {"In progress", "Paused", "Replied", "Done", "Stopped", "Unknown"};
    static const char* const tones[] = {"success", "warning", "info", "neutral", "critical", "neutral"};
    const int s = int(e.status);
    const QString name = e.displayContact();
    const QString email = e.contactEmail.value_or(QString()).trimmed();
    QStringList progress;
    if (t > 0) {
        // `currentStep` counts from 0 and the text from 1. With t = 5, step 0 reads "Step 1 of 5",
        // and a value of 5 becomes 6 and is clamped back to "Step 5 of 5". The comparison with the
        // maximum keeps the addition from overflowing, and t > 0 keeps the clamp's bounds in
        // order.
        const qint64 step = std::clamp<qint64>(
            e.currentStep < std::numeric_limits<qint64>::max() ? e.currentStep + 1 : e.currentStep, 1, t);
        progress << QStringLiteral("Step %1 of %2").arg(step).arg(t);
    }
    if (const QString stage = e.stage.value_or(QString()).trimmed(); !stage.isEmpty())
        progress << stage;
    QStringList timing;
    if (const auto next = formatTaskDueDate(e.nextFireAt, now))
        timing << QStringLiteral("Next message ") + *next;
    if (e.lastTouchAt)
        timing << QStringLiteral("Last message ") + formatRelativeTime(e.lastTouchAt, now);
    // The address is left blank when the display name is that same address, so the row doesn't
    // show it twice.
    return {{QStringLiteral("id"), e.id},
            {QStringLiteral("name"), name},
            {QStringLiteral("email"), !email.isEmpty() && email != name ? email : QString()},
            {QStringLiteral("statusLabel"), QString::fromLatin1(labels[s])},
            {QStringLiteral("statusTone"), QString::fromLatin1(tones[s])},
            {QStringLiteral("progress"), progress.join(QStringLiteral(" · "))},
            {QStringLiteral("timing"), timing.join(QStringLiteral(" · "))},
            {QStringLiteral("menu"), mayChange ? menuFor(e.status) : QVariantList()}};
}

QVariantList FollowUpPlanDetailViewModel::enrollments() const
{
    QVariantList out;
    // Zero touches, used while there is no plan, makes `rowOf` leave out the step count.
    const int t = _plan ? _plan->plannedTouches() : 0;
    // Clock and permission are read once per call, so all rows are worded against the same moment
    // and the same right.
    const QDateTime now = _clock();
    const bool change = FollowUpPlansViewModel::mayChange();
    for (const auto& e : _enrollments)
        out << rowOf(e, t, now, change);
    return out;
}

void FollowUpPlanDetailViewModel::start(const QString& id)
{
    _id = id;
    loadPlan();
}

void FollowUpPlanDetailViewModel::reload() { loadPlan(); }

QCoro::Task<void> FollowUpPlanDetailViewModel::loadPlan()
{
    // The request works on a copy of the id, so a later `start` can't change it halfway.
    const QString id = _id;
    auto task = load(
        [id]() -> QCoro::Task<Loaded> {
            SequencesService service;
            // Both requests are on the wire before either answer is awaited.
            auto plan = service.getSequence(id);
            auto enrollments = service.listEnrollments(id);
            Loaded out;
            // If either await throws, `out` is never returned, so a plan without its enrolments
            // isn't passed on.
            out.plan = co_await std::move(plan);
            out.enrollments = co_await std::move(enrollments);
            co_return out;
        },
        [this](Loaded loaded) {
            // Both fields are replaced before the single `changed`, so no getter run by that
            // signal combines the new plan with the old enrolments.
            _plan = std::move(loaded.plan);
            _enrollments = std::move(loaded.enrollments);
            emit changed();
        },
        loadFailedText);
    co_await std::move(task);
}

QCoro::Task<void> FollowUpPlanDetailViewModel::reloadAfterAction()
{
    auto task = loadPlan();
    co_await std::move(task);
}

// The returned task is dropped; a QCoro coroutine runs on without it. `perform` takes its strings
// by value because these references may be gone once it suspends.
void FollowUpPlanDetailViewModel::choose(const QString& enrollmentId, const QString& action) { perform(enrollmentId, action); }

QCoro::Task<void> FollowUpPlanDetailViewModel::perform(QString enrollmentId, QString action)
{
    // Left unset here: the three known actions assign it, and any other action returns before it
    // is read.
    EnrollmentStatus target;
    QString verb;
    if (action == QLatin1String("pause")) {
        target = EnrollmentStatus::paused;
        verb = QStringLiteral("paused");
    } else if (action == QLatin1String("resume")) {
        target = EnrollmentStatus::active;
        verb = QStringLiteral("resumed");
    } else if (action == QLatin1String("stop")) {
        target = EnrollmentStatus::stopped;
        verb = QStringLiteral("stopped");
    } else {
        co_return;
    }
    // Checked again at the moment of the change, since the right may differ from when the row's
    // menu was built.
    if (!FollowUpPlansViewModel::mayChange())
        co_return;
    QString contact;
    for (const auto& e : _enrollments)
        if (e.id == enrollmentId)
            contact = e.displayContact();
    Outcome outcome{verb, ToastVariant::success, QStringLiteral("I couldn't update that"), QStringLiteral("Please try again.")};
    // For a contact shown as "Ana", pausing gives "Ana paused.".
    outcome.successText = contact + QLatin1Char(' ') + verb + QLatin1Char('.');
    // The enrolment moved on since the page read it (stopped by someone else, replied, done): a try
    // again would be refused again, so the page shows where it stands.
    outcome.conflictTitle = outcome.failTitle;
    outcome.conflictText = QStringLiteral("It changed in the meantime. Here's where it stands now.");
    // Copied so that the call holds no pointer to the view model and stays with this plan even if
    // `start` is given another id.
    const QString planId = _id;
    Call call = [planId, enrollmentId, target]() -> QCoro::Task<void> {
        SequencesService service;
        auto task = service.patchEnrollment(planId, enrollmentId, target);
        co_await std::move(task);
    };
    auto task = act(std::move(call), std::move(outcome));
    co_await std::move(task);
}
