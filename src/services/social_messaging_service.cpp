#include "services/social_messaging_service.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace {
// Built outside the coroutine (GCC 12 mishandles braced lists in coroutine bodies). The id is one
// percent-encoded path segment whatever it holds.
QString socialMessagesPath(const QString& conversationId)
{
    return DioClient::path(
        {QStringLiteral("social-messaging"), QStringLiteral("conversations"), conversationId, QStringLiteral("messages")});
}
RequestOptions socialMessagesOptions(const std::optional<QString>& igAccountId, const QString& pageId, const QString& platform)
{
    RequestOptions o;
    o.query = {{QStringLiteral("platform"), platform}, {QStringLiteral("pageId"), pageId}};
    if (igAccountId && !igAccountId->isEmpty())
        o.query.append({QStringLiteral("igAccountId"), *igAccountId});
    o.query.append({QStringLiteral("limit"), QStringLiteral("25")});
    return o;
}
}  // namespace

namespace SocialMessagingService {

QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId, std::optional<QString> igAccountId, QString pageId,
                                                QString platform)
{
    const QString path = socialMessagesPath(conversationId);
    const RequestOptions o = socialMessagesOptions(igAccountId, pageId, platform);
    try {
        const DioResponse response = co_await DioClient::instance().get(path, o);
        co_return SocialMessages::fromResponse(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SocialMessagingService] getMessages error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

}  // namespace SocialMessagingService
