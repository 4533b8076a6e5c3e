#include "pages/settings/connectors/app_store_connect_setup_view_model.h"

#include "pages/settings/connectors/connector_wizard_rules.h"
#include "services/connector_key_service.h"

namespace R = ConnectorWizardRules;

AppStoreConnectSetupViewModel::AppStoreConnectSetupViewModel(QObject* parent)
    : KeyFileLoaderViewModel(5, parent), _apps(QStringLiteral("key"),
                                               {QStringLiteral("key"), QStringLiteral("id"), QStringLiteral("name"),
                                                QStringLiteral("bundleId"), QStringLiteral("picked")},
                                               this)
{
    connect(this, &AsyncViewModel::busyChanged, this, &AppStoreConnectSetupViewModel::pickedChanged);
}

bool AppStoreConnectSetupViewModel::canAdvance() const { return R::ascCanAdvance(_issuerId, _keyId, keyText()); }

QString AppStoreConnectSetupViewModel::formGap() const
{
    if (_issuerId.trimmed().size() < 20)
        return QStringLiteral("The Issuer ID is at least 20 characters: copy it from the top of the API Keys page.");
    if (_keyId.trimmed().size() < 8)
        return QStringLiteral("The Key ID is at least 8 characters: copy it from the row of your key.");
    if (!keyText().contains(R::pemBeginLine))
        return QStringLiteral("Choose or paste your .p8 private key.");
    return {};
}

QString AppStoreConnectSetupViewModel::connectLabel() const { return R::ascConnectLabel(pickedCount()); }

bool AppStoreConnectSetupViewModel::acceptKey(const QString& text) { return R::ascKeyValid(text); }

QString AppStoreConnectSetupViewModel::fileRejection() const
{
    return QStringLiteral("That doesn't look like an App Store Connect .p8 key. Expected BEGIN/END PRIVATE KEY markers.");
}

QString AppStoreConnectSetupViewModel::clipboardRejection() const
{
    return QStringLiteral("Clipboard doesn't have a private key. Copy the full file contents including BEGIN/END.");
}

QString AppStoreConnectSetupViewModel::validationFailureText(const std::exception& error)
{
    // An endpoint that is not there is told by the reply's status, never by digits in a reason.
    const int status = R::failureStatus(error);
    if (status == 404 || status == 501)
        return unreachableText;
    return R::failureText(error);
}

bool AppStoreConnectSetupViewModel::hasFormInput() const
{
    return !_issuerId.trimmed().isEmpty() || !_keyId.trimmed().isEmpty() || hasKey();
}

QCoro::Task<QString> AppStoreConnectSetupViewModel::runSubmit(Alive alive)
{
    auto request = ConnectorKeyService::ascKeySetup(_issuerId, _keyId, keyText());
    const ordered_json reply = co_await std::move(request);
    if (!alive)
        co_return QString();
    _connectionId = R::acceptedConnection(reply, QStringLiteral("ASC key validation failed"));
    QVariantList rows;
    _picked.clear();
    const ordered_json& apps = Json::list(reply, "apps");
    for (const auto& app : apps) {
        if (!app.is_object())
            continue;
        const auto id = Json::field(app, "id");
        const auto name = Json::field(app, "name");
        const auto bundle = Json::field(app, "bundleId");
        QVariantMap row{
            {QStringLiteral("key"), QStringLiteral("app-%1").arg(rows.size())},
            {QStringLiteral("id"), id ? Json::asString(*id).value_or(QString()) : QString()},
            {QStringLiteral("name"),
             name ? Json::asString(*name).value_or(QStringLiteral("Unnamed app")) : QStringLiteral("Unnamed app")},
            {QStringLiteral("bundleId"), bundle && bundle->is_string() ? Json::qstr(bundle->get<std::string>()) : QString()},
            {QStringLiteral("picked"), true}};
        const QString appId = row.value(QStringLiteral("id")).toString();
        if (!_picked.contains(appId))
            _picked << appId;
        rows << row;
    }
    _apps.reset(rows);
    emit pickedChanged();
    go(lastStep);
    co_return QString();
}

void AppStoreConnectSetupViewModel::togglePick(int row)
{
    const QVariantMap app = _apps.get(row).toMap();
    if (app.isEmpty())
        return;
    const QString id = app.value(QStringLiteral("id")).toString();
    if (!_picked.removeOne(id))
        _picked << id;
    // Rows that share the id (an app listed twice) show the same state.
    for (int i = 0; i < _apps.count(); ++i)
        if (_apps.get(i).toMap().value(QStringLiteral("id")).toString() == id)
            _apps.patch(_apps.idAt(i), {{QStringLiteral("picked"), _picked.contains(id)}});
    emit pickedChanged();
}

QCoro::Task<void> AppStoreConnectSetupViewModel::provisionRequest()
{
    return ConnectorKeyService::ascProvision(_connectionId, _picked);
}
