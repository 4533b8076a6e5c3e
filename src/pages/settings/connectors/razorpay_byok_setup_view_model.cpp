#include "pages/settings/connectors/razorpay_byok_setup_view_model.h"

#include "pages/settings/connectors/connector_wizard_rules.h"
#include "services/connector_key_service.h"
#include "services/user_feedback.h"

#include <memory>

namespace R = ConnectorWizardRules;

RazorpayByokSetupViewModel::RazorpayByokSetupViewModel(QObject* parent) : ConnectorWizardViewModel(3, parent)
{
    connect(this, &AsyncViewModel::busyChanged, this, &RazorpayByokSetupViewModel::formChanged);
}

RazorpayByokSetupViewModel::~RazorpayByokSetupViewModel() { wipe(_keySecret); }

void RazorpayByokSetupViewModel::setKeySecret(const QString& value)
{
    if (replaceSecret(_keySecret, value))
        emit formChanged();
}

bool RazorpayByokSetupViewModel::canSubmit() const { return R::razorpayCanSubmit(_keyId, _keySecret) && !busy(); }

QString RazorpayByokSetupViewModel::saveFailureText(const std::exception& error)
{
    return R::razorpayFailureText(R::failureText(error));
}

bool RazorpayByokSetupViewModel::hasTypedInput() const
{
    const QString keyId = _keyId.trimmed();
    return !_keySecret.isEmpty() || (!keyId.isEmpty() && keyId != _savedKeyId);
}

QString RazorpayByokSetupViewModel::formGap() const { return R::razorpayFormGap(_keyId, _keySecret); }

QCoro::Task<bool> RazorpayByokSetupViewModel::sendTyped()
{
    return sendFormFromStep(
        canSubmit(), formGap(), formStep, [this](const Alive& alive) { return runSubmit(alive); },
        &RazorpayByokSetupViewModel::saveFailureText);
}

void RazorpayByokSetupViewModel::submit()
{
    if (!canSubmit())
        return;
    runSave([this](const Alive& alive) { return runSubmit(alive); }, &RazorpayByokSetupViewModel::saveFailureText);
}

QCoro::Task<QString> RazorpayByokSetupViewModel::runSubmit(Alive alive)
{
    const QString sentKeyId = _keyId.trimmed();
    auto request = ConnectorKeyService::razorpayByok(_keyId, _keySecret);
    const ordered_json reply = co_await std::move(request);
    if (Json::string(reply, "status") != QLatin1String("success"))
        throw R::Refusal(Json::string(reply, "message", QStringLiteral("razorpay_byok_failed")));
    if (!alive)
        co_return QString();
    _savedKeyId = sentKeyId;
    emit savedChanged();
    go(2);
    co_return QString();
}
