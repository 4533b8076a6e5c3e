/*
 * Opens a setup conversation with one POST and reads its id from the answer's "data" object. The
 * enum values are turned into wire texts first, and whatever goes wrong on the way reaches the
 * caller as a SetupSessionException.
 */
#include "services/setup_session_service.h"

#include "utils/debug_print.h"
#include "services/dio_client.h"

QString setupKindWire(SetupKind kind)
{
    switch (kind) {
    case SetupKind::strategy: return QStringLiteral("strategy");
    case SetupKind::goal: return QStringLiteral("goal");
    case SetupKind::mandate: return QStringLiteral("mandate");
    case SetupKind::routine: return QStringLiteral("routine");
    case SetupKind::subject: return QStringLiteral("subject");
    case SetupKind::playbook: return QStringLiteral("playbook");
    }
    // Reached just for a value outside the enumerators, since the cases above return for the six
    // declared ones.
    return QStringLiteral("strategy");
}

QString setupOriginHintWire(SetupOriginHint hint)
{
    switch (hint) {
    case SetupOriginHint::newSession: return QStringLiteral("new");
    case SetupOriginHint::restrategize: return QStringLiteral("restrategize");
    case SetupOriginHint::edit: return QStringLiteral("edit");
    case SetupOriginHint::dashboardTyped: return QStringLiteral("dashboard-typed");
    }
    return QStringLiteral("new");
}

SetupSessionHandle SetupSessionHandle::fromJson(const ordered_json& data)
{
    return SetupSessionHandle{Json::string(data, "conversationId")};
}

QCoro::Task<SetupSessionHandle> SetupSessionService::openSession(const ordered_json& context, SetupKind kind,
                                                                 SetupOriginHint originHint)
{
    // Filled by whichever handler runs and thrown once after both.
    std::optional<SetupSessionException> failure;
    try {
        ordered_json body = {{"kind", Json::sstr(setupKindWire(kind))},
                             {"originHint", Json::sstr(setupOriginHintWire(originHint))}};
        // A null, an array or an empty object leaves "context" out of the body altogether.
        if (context.is_object() && !context.empty())
            body["context"] = context;
        const DioResponse response = co_await DioClient::instance().post(QStringLiteral("/setup/sessions"), body);
        const ordered_json answer = response.json();
        const auto* data = Json::field(answer, "data");
        if (answer.is_object() && data && data->is_object())
            co_return SetupSessionHandle::fromJson(*data);
        // Caught by the handler right below, which keeps the status code: for 200 the text is
        // "SetupSessionException(200): Empty response from setup session open".
        throw SetupSessionException(QStringLiteral("Empty response from setup session open"), response.statusCode);
    } catch (const SetupSessionException& e) {
        debugPrint(QStringLiteral("[SetupSessionService] openSession failed: ") + e.toString());
        failure = e;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[SetupSessionService] openSession failed: ") + QString::fromUtf8(e.what()));
        failure = SetupSessionException(QStringLiteral("Couldn't open setup session — try again?"));
    }
    throw *failure;
}
