#include "services/pending_action_api.h"

#include "services/dio_client.h"

namespace PendingActionApi {

QCoro::Task<void> approve(QString id, ordered_json body)
{
    const QString path = DioClient::path({QStringLiteral("pending-actions"), id, QStringLiteral("approve")});
    co_await DioClient::instance().post(path, std::move(body));
}

QCoro::Task<void> reject(QString id)
{
    const QString path = DioClient::path({QStringLiteral("pending-actions"), id, QStringLiteral("reject")});
    co_await DioClient::instance().post(path);
}

}  // namespace PendingActionApi

namespace MemoryReviewApi {

ordered_json approveBody(const std::optional<QString>& editedText)
{
    ordered_json body = ordered_json::object();
    const QString trimmed = editedText.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        body["editedPayload"] = {{"captures", ordered_json::array({{{"content", Json::sstr(trimmed)}}})}};
    return body;
}

QCoro::Task<void> approve(QString id, std::optional<QString> editedText)
{
    auto task = PendingActionApi::approve(std::move(id), approveBody(editedText));
    co_await std::move(task);
}

QCoro::Task<void> reject(QString id)
{
    auto task = PendingActionApi::reject(std::move(id));
    co_await std::move(task);
}

}  // namespace MemoryReviewApi
