#include "pages/settings/connectors/connector_wizard_view_model.h"

#include "config/brand_config.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

#include <memory>

ConnectorWizardViewModel::ConnectorWizardViewModel(int stepCount, QObject* parent) : AsyncViewModel(parent), _stepCount(stepCount)
{
    // The rail, a menu or a sign-out with a key typed and not sent asks first, as every editor
    // does; the wizard's own Back moves between its steps and keeps what was typed.
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] { return sendTyped(); });
}

bool ConnectorWizardViewModel::hasUnsavedChanges() const { return !onDoneStep() && !busy() && hasTypedInput(); }

void ConnectorWizardViewModel::finish()
{
    // Done: the page closes by itself, with nothing left to ask about.
    _leaveGuard->release();
    emit finished(true);
}

QString ConnectorWizardViewModel::brandName() { return BrandConfig::appName(); }

void ConnectorWizardViewModel::go(int index)
{
    if (index < 0 || index >= _stepCount || index == _step)
        return;
    _step = index;
    emit stepChanged();
}

QCoro::Task<bool> ConnectorWizardViewModel::sendFromStep(int formStep, Action submit, FailureText failureText)
{
    go(formStep);
    auto taken = std::make_shared<bool>(false);
    auto task = runSave(
        [this, taken, submit = std::move(submit)](const Alive& alive) -> QCoro::Task<QString> {
            auto sent = submit(alive);
            QString error = co_await std::move(sent);
            *taken = !alive.isNull() && error.isEmpty() && step() == stepCount() - 1;
            co_return error;
        },
        std::move(failureText));
    co_await std::move(task);
    co_return *taken;
}

QCoro::Task<bool> ConnectorWizardViewModel::sendFormFromStep(bool ready, QString gap, int formStep, Action submit,
                                                             FailureText failureText)
{
    if (!ready) {
        notifyUser(QStringLiteral("I can't save these yet"), gap, ToastVariant::warning);
        co_return false;
    }
    auto send = sendFromStep(formStep, std::move(submit), std::move(failureText));
    co_return co_await std::move(send);
}

QCoro::Task<void> ConnectorWizardViewModel::runSave(Action submit, FailureText failureText)
{
    auto task = run(std::move(submit), std::move(failureText), notConnectedTitle);
    co_await std::move(task);
}

void ConnectorWizardViewModel::wipe(QString& text)
{
    if (!text.isEmpty() && !text.isDetached())
        return text.clear();
    text.fill(QLatin1Char('\0'));
}

bool ConnectorWizardViewModel::replaceSecret(QString& held, const QString& value)
{
    if (held == value)
        return false;
    wipe(held);
    held = value;
    return true;
}

QCoro::Task<QString> ConnectorWizardViewModel::finishAfter(Alive alive, QCoro::Task<void> request)
{
    co_await std::move(request);
    if (alive)
        finish();
    co_return QString();
}
