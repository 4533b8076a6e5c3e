#include "pages/settings/connectors/google_play_console_setup_view_model.h"

#include "pages/settings/connectors/connector_wizard_rules.h"
#include "services/connector_key_service.h"

namespace R = ConnectorWizardRules;

GooglePlayConsoleSetupViewModel::GooglePlayConsoleSetupViewModel(QObject* parent) : KeyFileLoaderViewModel(5, parent)
{
    connect(this, &AsyncViewModel::busyChanged, this, &GooglePlayConsoleSetupViewModel::confirmChanged);
}

void GooglePlayConsoleSetupViewModel::setPackageName(const QString& value)
{
    if (_packageName == value)
        return;
    _packageName = value;
    emit formChanged();
    emit confirmChanged();  // the confirm card shows the package when the app has no name
}

bool GooglePlayConsoleSetupViewModel::canAdvance() const
{
    return !_serviceAccount.isEmpty() && R::playPackageNameValid(_packageName);
}

QString GooglePlayConsoleSetupViewModel::formGap() const
{
    if (_serviceAccount.isEmpty())
        return QStringLiteral("Choose or paste your Service Account JSON key.");
    if (!R::playPackageNameValid(_packageName))
        return QStringLiteral("The package name is the dotted identifier of your app in Play Console, for example "
                              "com.example.myapp.");
    return {};
}

QString GooglePlayConsoleSetupViewModel::keyDetail() const
{
    return _serviceAccount.isEmpty() ? QString() : QStringLiteral("Service Account: ") + _serviceAccount;
}

bool GooglePlayConsoleSetupViewModel::acceptKey(const QString& text)
{
    const auto email = R::playServiceAccountEmail(text);
    if (!email)
        return false;
    _serviceAccount = *email;
    return true;
}

QString GooglePlayConsoleSetupViewModel::fileRejection() const
{
    return QStringLiteral("That doesn't look like a Service Account JSON. Expected a 'type: service_account' object with "
                          "'client_email' and 'private_key'.");
}

QString GooglePlayConsoleSetupViewModel::clipboardRejection() const
{
    return QStringLiteral("Clipboard doesn't have a Service Account JSON. Copy the full file contents.");
}

QString GooglePlayConsoleSetupViewModel::validationFailureText(const std::exception& error, const QString& packageName,
                                                               const QString& serviceAccount)
{
    const int status = R::failureStatus(error);
    if (status == 404 || status == 501)
        return unreachableText;
    if (status == 403)
        return R::playAccessText(packageName, serviceAccount);
    return R::failureText(error);
}

bool GooglePlayConsoleSetupViewModel::hasFormInput() const { return !_packageName.trimmed().isEmpty() || hasKey(); }

AsyncViewModel::FailureText GooglePlayConsoleSetupViewModel::submitFailure() const
{
    // The texts of the access message as they were sent.
    const QString package = _packageName;
    const QString account = _serviceAccount;
    return [package, account](const std::exception& e) { return validationFailureText(e, package, account); };
}

QCoro::Task<QString> GooglePlayConsoleSetupViewModel::runSubmit(Alive alive)
{
    auto request = ConnectorKeyService::playKeySetup(keyText(), _packageName);
    const ordered_json reply = co_await std::move(request);
    if (!alive)
        co_return QString();
    _connectionId = R::acceptedConnection(reply, QStringLiteral("Validation failed"));
    if (const auto* app = Json::field(reply, "app"); app && app->is_object())
        _appName = Json::string(*app, "name").trimmed();
    _confirmed = false;
    emit confirmChanged();
    go(lastStep);
    co_return QString();
}

QCoro::Task<void> GooglePlayConsoleSetupViewModel::provisionRequest()
{
    return ConnectorKeyService::playProvision(_connectionId, _packageName);
}
