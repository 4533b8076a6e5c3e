#include "services/whatsapp_messaging_service.h"

#include "services/dio_client.h"
#include "utils/debug_print.h"

namespace {
// Built outside the coroutine (GCC 12 mishandles braced lists in coroutine bodies). The id is one
// percent-encoded path segment whatever it holds.
QString whatsappMessagesPath(const QString& conversationId)
{
    return DioClient::path({QStringLiteral("whatsapp"), QStringLiteral("messaging"), QStringLiteral("conversations"),
                            conversationId, QStringLiteral("messages")});
}
RequestOptions whatsappMessagesOptions()
{
    RequestOptions o;
    o.query = {{QStringLiteral("limit"), QStringLiteral("50")}};
    return o;
}
}  // namespace

namespace WhatsAppMessagingService {

QCoro::Task<QList<SocialDMMessage>> getMessages(QString conversationId)
{
    const QString path = whatsappMessagesPath(conversationId);
    const RequestOptions o = whatsappMessagesOptions();
    try {
        const DioResponse response = co_await DioClient::instance().get(path, o);
        co_return SocialMessages::fromResponse(response.json());
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[WhatsAppMessagingService] getMessages error: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

}  // namespace WhatsAppMessagingService
