#include "pages/profile/tracker_form_view_model.h"

#include "pages/profile/tracker_rules.h"
#include "services/error_translator.h"
#include "services/tracking_service.h"
#include "services/user_feedback.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "utils/debug_print.h"

TrackerFormViewModel::TrackerFormViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Leaving by the rail, a menu or a shortcut asks as the back control does.
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges() && !_added; }, [this] { return settleEdits(); }, this);
    _leaveGuard->arm();
}

QString TrackerFormViewModel::title() const { return TrackerRules::formTitle(_type); }
QString TrackerFormViewModel::heading() const { return TrackerRules::formHeading(_type); }
QString TrackerFormViewModel::subheading() const { return TrackerRules::formSubheading(_type); }
QString TrackerFormViewModel::urlLabel() const { return TrackerRules::urlLabel(_type); }
QString TrackerFormViewModel::urlHint() const { return TrackerRules::urlHint(_type); }

QCoro::Task<bool> TrackerFormViewModel::submitTask()
{
    if (busy())
        co_return false;
    _nameError = TrackerRules::nameError(_name);
    _urlError = TrackerRules::urlError(_type, _url, _expanded);
    emit changed();
    if (!_nameError.isEmpty() || !_urlError.isEmpty())
        co_return false;
    const QString type = _type;
    const ordered_json body = TrackerRules::body(type, _name, _url, _description);
    Outcome outcome;
    outcome.successTitle = QStringLiteral("Tracker added");
    outcome.successText = QStringLiteral("New content will appear after the next refresh — usually within the hour.");
    outcome.failTitle = QStringLiteral("Failed to add tracker");
    outcome.failText = QStringLiteral("Please try again.");
    // A member the service refuses, or a field it refuses as it stands (a name longer than it
    // takes), reads why; trying again would be refused again.
    outcome.failTextOf = [text = outcome.failText](const std::exception& e) {
        return refusedInputText(e, refusalText(e).value_or(text));
    };
    auto task = act(
        [type, body]() -> QCoro::Task<void> {
            // A type outside the six has no endpoint: nothing is sent, and the add fails.
            if (!TrackingService::endpointOf(type)) {
                debugPrint(TrackingService::unknownTypeMessage(type));
                throw std::invalid_argument(TrackingService::unknownTypeMessage(type).toStdString());
            }
            auto call = TrackingService::addTracker(type, body);
            co_await std::move(call);
        },
        outcome,
        [this] {
            _added = true;
            _leaveGuard->release();
            emit closePage(true);
        });
    co_return co_await std::move(task);
}

QCoro::Task<void> TrackerFormViewModel::leaveTask()
{
    if (!hasUnsavedChanges()) {
        _leaveGuard->release();
        emit closePage(false);
        co_return;
    }
    auto settle = settleEdits();
    const bool settled = co_await std::move(settle);
    // A creation has closed the page already; discarded edits close it here. (Settled, the form is
    // still there: the answer came straight from the question or the submit.)
    if (settled && !_added) {
        _leaveGuard->release();
        emit closePage(false);
    }
}

QCoro::Task<bool> TrackerFormViewModel::settleEdits()
{
    // Save runs the submit; the page closes only when the creation went through.
    return settleUnsavedEdits(this, QStringLiteral("Do you want to save your changes before leaving?"),
                              [this] { return submitTask(); });
}
