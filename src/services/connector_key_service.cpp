#include "services/connector_key_service.h"

#include "services/dio_client.h"

namespace {
std::string connectorKeyTrimmed(const QString& text) { return text.trimmed().toStdString(); }

ordered_json connectorKeyObjectOf(const DioResponse& response)
{
    ordered_json body = response.json();
    return body.is_object() ? body : ordered_json::object();
}

QCoro::Task<DioResponse> connectorKeyPost(QString path, ordered_json body, MicroserviceHost host)
{
    co_return co_await DioClient::instance().post(path, std::move(body), RequestOptions::on(host));
}
}  // namespace

QCoro::Task<ordered_json> ConnectorKeyService::ascKeySetup(QString issuerId, QString keyId, QString privateKeyPem)
{
    ordered_json body{{"issuerId", connectorKeyTrimmed(issuerId)},
                      {"keyId", connectorKeyTrimmed(keyId)},
                      {"privateKeyPem", connectorKeyTrimmed(privateKeyPem)}};
    auto task = connectorKeyPost(QStringLiteral("/oauth/asc-key-setup"), std::move(body), MicroserviceHost::auth);
    co_return connectorKeyObjectOf(co_await std::move(task));
}

QCoro::Task<void> ConnectorKeyService::ascProvision(QString connectionId, QStringList appIds)
{
    ordered_json ids = ordered_json::array();
    for (const QString& id : appIds)
        ids.push_back(id.toStdString());
    ordered_json body{{"connectionId", connectionId.toStdString()}, {"appIds", std::move(ids)}};
    auto task = connectorKeyPost(QStringLiteral("/oauth/asc-provision"), std::move(body), MicroserviceHost::auth);
    co_await std::move(task);
}

QCoro::Task<ordered_json> ConnectorKeyService::playKeySetup(QString jsonKey, QString packageName)
{
    ordered_json body{{"jsonKey", connectorKeyTrimmed(jsonKey)}, {"packageName", connectorKeyTrimmed(packageName)}};
    auto task = connectorKeyPost(QStringLiteral("/oauth/play-key-setup"), std::move(body), MicroserviceHost::auth);
    co_return connectorKeyObjectOf(co_await std::move(task));
}

QCoro::Task<void> ConnectorKeyService::playProvision(QString connectionId, QString packageName)
{
    ordered_json body{{"connectionId", connectionId.toStdString()},
                      {"packageNames", ordered_json::array({connectorKeyTrimmed(packageName)})}};
    auto task = connectorKeyPost(QStringLiteral("/oauth/play-provision"), std::move(body), MicroserviceHost::auth);
    co_await std::move(task);
}

QCoro::Task<ordered_json> ConnectorKeyService::razorpayByok(QString keyId, QString keySecret)
{
    ordered_json body{{"keyId", connectorKeyTrimmed(keyId)}, {"keySecret", connectorKeyTrimmed(keySecret)}};
    auto task = connectorKeyPost(QStringLiteral("/oauth/razorpay/byok"), std::move(body), MicroserviceHost::auth);
    co_return connectorKeyObjectOf(co_await std::move(task));
}

QCoro::Task<ordered_json> ConnectorKeyService::saveUserConnection(ordered_json body)
{
    auto task = connectorKeyPost(DioClient::url(QStringLiteral("/user-connections"), MicroserviceHost::api), std::move(body),
                                 MicroserviceHost::api);
    const DioResponse response = co_await std::move(task);
    co_return response.json();
}

QString ConnectorKeyService::describeFailure(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio)
        return QString::fromUtf8(error.what());
    QString text = dio->message;
    if (dio->response) {
        const ordered_json body = dio->response->json();
        QString said = Json::string(body, "message");
        if (said.isEmpty())
            said = Json::string(body, "error");
        if (!said.isEmpty())
            text += QStringLiteral(": ") + said;
    }
    return text;
}

QString ConnectorKeyService::serviceMessage(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    if (!dio || !dio->response)
        return {};
    const ordered_json body = dio->response->json();
    QString said = Json::string(body, "message");
    static const QString prefix = QStringLiteral("Exception: ");
    if (said.startsWith(prefix))
        said.remove(0, prefix.size());
    if (said.isEmpty())
        said = Json::string(body, "error");
    return said.trimmed();
}

bool ConnectorKeyService::answered(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    return !dio || dio->response.has_value();
}

int ConnectorKeyService::failureStatus(const std::exception& error)
{
    const auto* dio = dynamic_cast<const DioException*>(&error);
    return dio ? dio->statusCode() : 0;
}
