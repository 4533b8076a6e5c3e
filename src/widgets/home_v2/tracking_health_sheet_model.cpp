/*
 * Gives the check-in sheet its wording and button order and carries out the pressed button. A
 * press goes from the button's index through the permission check and the severity's variant to
 * run(), which either closes at once or sends a call through act(). run(), its callbacks and
 * dismiss() share _closed: once it is set nothing more is sent or announced, so a model emits
 * decided at most once.
 */
#include "widgets/home_v2/tracking_health_sheet_model.h"

#include "core/permission_utils.h"
#include "services/widget_permission_filter.h"

namespace TrackingHealth {

// Labels and actions are matched by index, so both lists must be reordered together. The same
// index means different things per severity: button 1 pauses for "broken" but reports for "quiet".
Variant variantFor(const QString& severity)
{
    const QString broken = QStringLiteral("Looks broken \u2014 fix it");
    const QString pause = QStringLiteral("Pause this tracker");
    if (severity == QStringLiteral("broken"))
        return {QStringLiteral("This one looks broken."),
                QStringLiteral("I've been getting errors when I try to pull from it. Want me to flag it for someone to "
                               "look at?"),
                {broken, pause, QStringLiteral("Dismiss for now")},
                {Action::reportBroken, Action::pause, Action::acknowledge}};
    return {QStringLiteral("This tracker has gone quiet."),
            QStringLiteral("Sometimes that's fine \u2014 nothing happened in your business that needs tracking. Other "
                           "times it's broken and you don't know yet."),
            {QStringLiteral("Yes, expected"), broken, pause},
            {Action::acknowledge, Action::reportBroken, Action::pause}};
}

QString decisionName(Action action)
{
    switch (action) {
    case Action::acknowledge: return QStringLiteral("acknowledged");
    case Action::pause: return QStringLiteral("paused");
    case Action::reportBroken: return QStringLiteral("reportedBroken");
    }
    return QStringLiteral("acknowledged");
}

}  // namespace TrackingHealth

using TrackingHealth::Action;

// The right is read once, at construction; a later change of rights does not reach this model.
TrackingHealthSheetModel::TrackingHealthSheetModel(QObject* parent)
    : AsyncViewModel(parent), _mayChange(PermissionUtils::hasPermission(QStringLiteral("social_media_accounts_management")))
{
    _pauseCall = [](QString id) -> QCoro::Task<void> {
        auto task = TrackingHealthApi::pause(std::move(id));
        co_await std::move(task);
    };
    _reportCall = [](QString id) -> QCoro::Task<void> {
        auto task = TrackingHealthApi::reportBroken(std::move(id));
        co_await std::move(task);
    };
}

bool TrackingHealthSheetModel::allows(int button) const
{
    // The range check must come first, since the index goes straight into an array of three.
    if (button < 0 || button > 2)
        return false;
    return _mayChange || TrackingHealth::variantFor(_severity).actions[button] == TrackingHealth::Action::acknowledge;
}

void TrackingHealthSheetModel::press(int button)
{
    if (!allows(button))
        return;
    // The task is not awaited: a QCoro task starts at once and runs on when its handle is dropped.
    run(TrackingHealth::variantFor(_severity).actions[button]);
}

QCoro::Task<void> TrackingHealthSheetModel::run(TrackingHealth::Action action)
{
    if (busy() || _closed)
        co_return;
    const QString decision = TrackingHealth::decisionName(action);
    if (action == TrackingHealth::Action::acknowledge) {
        // Nothing to tell the service: the silence is expected.
        _closed = true;
        // _closed is already set, so a slot that presses again during this signal is turned away.
        emit decided(decision);
        co_return;
    }
    // Copying the call keeps a later setCalls() from affecting the one under way.
    const TrackerCall call = action == TrackingHealth::Action::pause ? _pauseCall : _reportCall;
    const QString failText = action == TrackingHealth::Action::pause
                                 ? QStringLiteral("I couldn't pause this tracker \u2014 try again?")
                                 : QStringLiteral("I couldn't send the report \u2014 try again?");
    // A sheet that went away meanwhile hears nothing of the answer, a failure included.
    const auto failTextOf = [this, failText](const std::exception& e) {
        return _closed ? QString() : refusalText(e).value_or(failText);
    };
    auto task = act([call, id = _id]() { return call(id); }, Outcome{.failAsError = true, .failTextOf = failTextOf},
                    [this, decision] {
                        // After a dismiss() during the call the action has been carried out, but
                        // no decision is announced.
                        if (_closed)
                            return;
                        _closed = true;
                        emit decided(decision);
                    });
    co_await std::move(task);
}
