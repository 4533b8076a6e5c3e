/*
 * Marks notifications as read on the backend, lists them, and turns a notification's data into an
 * app route to open. A tapped notification's data goes through navigateBasedOnNotification, which
 * logs it, starts a digest refresh where one is due and navigates to the route that routeFor
 * picks. The read calls report failure in their result and announce success to the rest of the
 * app. NotificationPayloadTester builds sample payloads with the same keys that routeFor reads,
 * and shows them through a presenter that init() installs.
 */
#include "services/notification_service.h"

#include "services/entity_changes.h"

#include "services/auth_service.h"
#include "services/console_log_service.h"
#include "services/dio_client.h"
#include "services/logging_http_client.h"
#include "services/preferences.h"
#include "services/service_locator.h"
#include "services/user_feedback.h"
#include "services/widget_orchestrator.h"
#include "utils/app_clock.h"

#include <QDateTime>
#include <QUrl>

namespace {
bool signedIn() { return ServiceLocator::instance().authService().currentUser().has_value(); }

// A missing key gives nullopt, which callers keep apart from a key that is present with empty
// text.
std::optional<QString> textOf(const ordered_json& data, const char* key)
{
    const auto* f = Json::field(data, key);
    return f ? Json::asString(*f) : std::nullopt;
}

// Outside ids never shape the path: the id is one percent-encoded segment.
QString readPath(const QString& id) { return DioClient::path({QStringLiteral("push-notification"), id, QStringLiteral("read")}); }

// For log lines only: an absent value is written as "null" in quotes, so it looks the same as the
// text null.
QString quoted(const std::optional<QString>& v)
{
    return QLatin1Char('"') + v.value_or(QStringLiteral("null")) + QLatin1Char('"');
}

// Escapes the characters that would end or split a query value: "a&b=c" becomes "a%26b%3Dc". The
// result is plain ASCII, so reading it as Latin-1 loses nothing.
QString queryValue(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

// Converts recursively, so nested maps and lists keep their shape. An invalid variant becomes JSON
// null, and a type without a case of its own becomes text: an unsigned 5 ends up as "5".
ordered_json fromVariant(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QVariantMap: {
        ordered_json o = ordered_json::object();
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            o[Json::sstr(it.key())] = fromVariant(it.value());
        return o;
    }
    case QMetaType::QVariantList: {
        ordered_json a = ordered_json::array();
        for (const QVariant& e : v.toList())
            a.push_back(fromVariant(e));
        return a;
    }
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return v.toDouble();
    case QMetaType::UnknownType: return nullptr;
    default: return Json::sstr(v.toString());
    }
}
}  // namespace

NotificationService& NotificationService::instance()
{
    // Allocated once and never deleted, so no destructor runs at exit and code that is still
    // shutting down can go on using it.
    static NotificationService* service = new NotificationService();
    return *service;
}

// The locator's accessor lives beside the service it hands out: this service looks the orchestrator
// up through the locator, so the locator's own unit must not need this one's header.
NotificationService& ServiceLocator::notificationService()
{
    // Looked up on first use and kept; a pointer already held in _notification is returned as it
    // is.
    if (!_notification)
        _notification = &NotificationService::instance();
    return *_notification;
}

bool NotificationService::_isFileLogLine(const QString& line)
{
    // A line goes to the log file when it contains one of these, with case respected. "Failed to
    // clear" matches, while "Digest refresh failed" does not unless the error text behind it
    // brings a marker. Rewording a log line can therefore change whether it reaches the file.
    static const QStringList markers = {
        QStringLiteral("❌"),          QStringLiteral("Error"), QStringLiteral("Failed"),  QStringLiteral("Cannot navigate"),
        QStringLiteral("Navigating"), QStringLiteral("🧭"),  QStringLiteral("🏷️"), QStringLiteral("🆔")};
    for (const QString& m : markers)
        if (line.contains(m, Qt::CaseSensitive))
            return true;
    return false;
}

void NotificationService::_log(const QString& line)
{
    debugPrint(line);
    if (_isFileLogLine(line))
        FileLogger::log(line);
}

QCoro::Task<void> NotificationService::initCritical()
{
    _log(QStringLiteral("[NOTIFICATION] ⏭️ initCritical skipped (desktop platform)"));
    co_return;
}

// Only fills in the presenter and sets the flag; no push registration takes place on the desktop.
// A presenter installed earlier, such as a test's, is kept, so calling this twice changes nothing.
QCoro::Task<void> NotificationService::init()
{
    _log(QStringLiteral("[NOTIFICATION] ⏭️ init skipped (desktop platform)"));
    // The desktop's local notification is a toast in the window (unless one is installed already).
    if (!NotificationPayloadTester::presenter)
        NotificationPayloadTester::presenter = [](const QString& title, const QString& body) {
            notifyUser(title, body, ToastVariant::info);
        };
    _initialized = true;
    co_return;
}

QCoro::Task<NotificationService::ReadResult> NotificationService::markNotificationAsRead(QString notificationId)
{
    // Signed out, no request is sent and nothing is announced, yet the caller gets the same
    // default result as after a success.
    if (!signedIn())
        co_return ReadResult{};
    _log(QStringLiteral("[NOTIFICATION] 📧 Attempting to mark notification as read: ") + notificationId);
    try {
        const QString path = readPath(notificationId);
        // A failed request leaves through the catch below, so the announcement is reached only
        // when the backend has accepted the change.
        const DioResponse r = co_await DioClient::instance().put(path);
        _log(QStringLiteral("[NOTIFICATION] ✅ Successfully marked notification as read: ") + notificationId +
             QStringLiteral(", Status: ") + QString::number(r.statusCode));
        _log(QStringLiteral("[NOTIFICATION] 📋 Response data: ") + QString::fromUtf8(r.body));
        // The unread badge follows at once.
        EntityChanges::instance().announce(EntityKind::notification, notificationId);
        co_return ReadResult{};
    } catch (const std::exception& e) {
        // The failure ends here: the caller gets false and the text in the result, and no
        // exception.
        const QString error = QString::fromUtf8(e.what());
        _log(QStringLiteral("[NOTIFICATION] ❌ Mark notification as read failed: ") + notificationId +
             QStringLiteral(", Error: ") + error);
        co_return ReadResult{false, error};
    }
}

QCoro::Task<NotificationService::ReadResult> NotificationService::markAllAsRead()
{
    if (!signedIn())
        co_return ReadResult{};
    _log(QStringLiteral("[NOTIFICATION] 📧 Attempting to mark all notifications as read"));
    try {
        const DioResponse r = co_await DioClient::instance().put(QStringLiteral("/push-notification/read-all"));
        _log(QStringLiteral("[NOTIFICATION] ✅ Successfully marked all notifications as read, Status: ") +
             QString::number(r.statusCode));
        _log(QStringLiteral("[NOTIFICATION] 📋 Response data: ") + QString::fromUtf8(r.body));
        // The request covers all notifications, so no single id is announced.
        EntityChanges::instance().announce(EntityKind::notification);
        co_return ReadResult{};
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        _log(QStringLiteral("[NOTIFICATION] ❌ Mark all notifications as read failed: ") + error);
        co_return ReadResult{false, error};
    }
}

// Has no sign-in check and no catch, unlike the two calls above: a failed request or an answer
// that can't be read throws to the caller.
QCoro::Task<QList<NotificationModel>> NotificationService::fetchNotifications()
{
    RequestOptions options;
    options.headers.insert("Content-Type", "application/json");
    const DioResponse r = co_await DioClient::instance().get(QStringLiteral("/push-notification"), options);
    co_return NotificationModel::listFromJson(r.json());
}

QList<ordered_json> NotificationService::getFailedNotifications()
{
    QList<ordered_json> out;
    try {
        // Nothing stored under the key counts as an empty list.
        const QStringList stored = Preferences::instance().getStringList(failedNotificationsKey).value_or(QStringList());
        for (const QString& text : stored) {
            const ordered_json j = Json::parse(text.toUtf8());
            // One entry that isn't a JSON object gives up the whole read: the catch logs it and
            // returns an empty list, dropping the entries already collected. The stored list
            // itself is left alone.
            if (j.is_discarded() || !j.is_object())
                throw std::runtime_error("entry is not a JSON object: " + text.toStdString());
            out << j;
        }
    } catch (const std::exception& e) {
        _log(QStringLiteral("[NOTIFICATION] ⚠️ Failed to retrieve notification failures: ") + QString::fromUtf8(e.what()));
        return {};
    }
    return out;
}

void NotificationService::clearFailedNotifications()
{
    try {
        Preferences::instance().remove(failedNotificationsKey);
        _log(QStringLiteral("[NOTIFICATION] 🧹 Cleared failed notifications history"));
    } catch (const std::exception& e) {
        _log(QStringLiteral("[NOTIFICATION] ⚠️ Failed to clear notification failures: ") + QString::fromUtf8(e.what()));
    }
}

QString NotificationService::routeFor(const ordered_json& data)
{
    // "notificationType" wins over "type" whenever it yields a text; the older key is read only
    // when the first one gives none.
    const auto kindText = textOf(data, "notificationType") ? textOf(data, "notificationType") : textOf(data, "type");
    const NotificationType type = NotificationTypes::fromString(kindText);
    // The conversation id counts when the key is there, even empty; the others only when not empty.
    const auto conversationId = textOf(data, "conversationId");
    // Turns an empty text into nullopt, so that an empty id leads to the fallback route and not to
    // a path with an empty segment.
    auto nonEmpty = [&](const char* key) -> std::optional<QString> {
        auto v = textOf(data, key);
        return v && !v->isEmpty() ? v : std::nullopt;
    };
    const auto pendingActionId = nonEmpty("pendingActionId");
    const auto digestId = nonEmpty("digestId");
    const auto sagaId = nonEmpty("sagaId");
    // With conversationId "c1" this gives "/conversation/c1?from=notifications", otherwise the
    // fallback. The types that call it thus open the conversation first and their feed or page
    // only without one.
    auto conversationOr = [&](const QString& fallback) {
        return conversationId
                   ? DioClient::path({QStringLiteral("conversation"), *conversationId}) + QStringLiteral("?from=notifications")
                   : fallback;
    };
    using T = NotificationType;
    // There is no default case, so a compiler with switch warnings on can point out a new
    // NotificationType that has no route yet.
    switch (type) {
    case T::NEW_TWEET: return conversationOr(QStringLiteral("/feed/twitter"));
    case T::NEW_NEWS: return conversationOr(QStringLiteral("/feed/news"));
    case T::CONTENT_READY:
        return digestId ? DioClient::path({QStringLiteral("digest"), *digestId}) : QStringLiteral("/digest/latest");
    case T::RESPONSE_SUGGESTION: return QStringLiteral("/chat");
    case T::ONBOARDING: return QStringLiteral("/onboarding");
    case T::ACCOUNT: return QStringLiteral("/notifications");
    case T::NEW_CONVERSATION: return conversationOr(QStringLiteral("/chat"));
    case T::NEW_REEL: return conversationOr(QStringLiteral("/feed/instagram"));
    case T::NEW_YOUTUBE_VIDEO: return conversationOr(QStringLiteral("/feed/youtube"));
    case T::NEW_FACEBOOK_POST: return conversationOr(QStringLiteral("/feed/facebook"));
    case T::NEW_INSTAGRAM_POST: return conversationOr(QStringLiteral("/feed/instagram"));
    case T::NEW_REDDIT_POST: return conversationOr(QStringLiteral("/feed/reddit"));
    case T::NEW_LINKEDIN_POST: return conversationOr(QStringLiteral("/feed/linkedin"));
    case T::PENDING_APPROVAL:
        return pendingActionId ? DioClient::path({QStringLiteral("pending-action"), *pendingActionId})
                               : QStringLiteral("/notifications");
    case T::CONTENT_PROPOSAL_READY: return conversationOr(QStringLiteral("/notifications"));
    case T::CONTACT_SPECIAL_DAY: return conversationOr(QStringLiteral("/contacts"));
    case T::BROADCAST_COMPLETE:
        // Without a saga id the conversation id is ignored. With sagaId "s1" and conversationId
        // "c1" the route is "/broadcast/saga/s1?conversationId=c1".
        if (!sagaId)
            return QStringLiteral("/broadcast/activity");
        return DioClient::path({QStringLiteral("broadcast"), QStringLiteral("saga"), *sagaId}) +
               (conversationId ? QStringLiteral("?conversationId=") + queryValue(*conversationId) : QString());
    case T::ENGAGEMENT_ALERT: {
        const auto platform = textOf(data, "platform");
        const auto platformUserId = textOf(data, "platformUserId");
        // Both parts are needed to name a person's page. They count as soon as the key yields a
        // text, while postId must also be non-empty to add "?post=".
        if (!platform || !platformUserId)
            return QStringLiteral("/your-activity");
        const auto postId = nonEmpty("postId");
        return DioClient::path({QStringLiteral("your-activity"), *platform, *platformUserId}) +
               (postId ? QStringLiteral("?post=") + queryValue(*postId) : QString());
    }
    case T::INCOMING_DM: return QStringLiteral("/messaging");
    }
    // Reached by a type value that none of the cases names; it lands on the notifications page.
    return QStringLiteral("/notifications");
}

// For callers that hold Qt's variant types: the map is converted to JSON first, so both overloads
// share one routing.
void NotificationService::navigateBasedOnNotification(const QVariantMap& data) { navigateBasedOnNotification(fromVariant(data)); }

void NotificationService::navigateBasedOnNotification(const ordered_json& data)
{
    _log(QStringLiteral("[NOTIFICATION] 🧭 Starting navigation based on notification data..."));
    _log(QStringLiteral("[NOTIFICATION] 📋 Navigation data: ") + Json::qstr(data.dump()));
    // Repeats the lookup that routeFor does, for the log and the digest check. The two have to
    // pick the type in the same way, or the log would name another type than the one routed.
    const auto kindText = textOf(data, "notificationType") ? textOf(data, "notificationType") : textOf(data, "type");
    _log(QStringLiteral("[NOTIFICATION] 🔍 Notification type string: ") + quoted(kindText));
    const NotificationType type = NotificationTypes::fromString(kindText);
    _log(QStringLiteral("[NOTIFICATION] 🏷️ Parsed notification type: ") + NotificationTypes::name(type));
    _log(QStringLiteral("[NOTIFICATION] 🆔 Extracted conversationId: ") + quoted(textOf(data, "conversationId")));
    _log(QStringLiteral("[NOTIFICATION] 🆔 Extracted pendingActionId: ") + quoted(textOf(data, "pendingActionId")));
    _log(QStringLiteral("[NOTIFICATION] 🆔 Extracted digestId: ") + quoted(textOf(data, "digestId")));
    _log(QStringLiteral("[NOTIFICATION] 🆔 Extracted sagaId: ") + quoted(textOf(data, "sagaId")));

    if (type == NotificationType::CONTENT_READY && signedIn()) {
        // Refreshed in the background; a missing orchestrator or a failed refresh is only written.
        []() -> QCoro::Task<void> {
            // Nothing awaits this task: navigation goes on as soon as the refresh first suspends.
            // Exceptions are caught inside because no caller is left to receive them. The lambda
            // captures nothing, since the closure is a temporary that is gone while the coroutine
            // may still be running.
            try {
                if (ServiceLocator::instance().hasWidgetOrchestrator())
                    co_await ServiceLocator::instance().widgetOrchestrator().refreshModule(QStringLiteral("digest"));
            } catch (const std::exception& e) {
                _log(QStringLiteral("[NOTIFICATION] ⚠️ Digest refresh failed: ") + QString::fromUtf8(e.what()));
            }
        }();
    }
    const QString route = routeFor(data);
    if (route == QLatin1String("/notifications"))
        _log(QStringLiteral("[NOTIFICATION] 🔄 Navigating to notifications page..."));
    else
        _log(QStringLiteral("[NOTIFICATION] ➡️ Navigating to ") + route);
    // False means there was no router to take the route. The route is dropped then, not kept for
    // later.
    if (!UserFeedback::current().navigate(route)) {
        _log(QStringLiteral("[NOTIFICATION] ❌ Cannot navigate: no router available"));
        return;
    }
    _log(QStringLiteral("[NOTIFICATION] ✅ Navigation handling completed"));
}

// Builds the message in the shape of a push service: the visible notification, the app's data, and
// the Apple and Android sections. The same data object appears at the top level and inside the
// "apns" payload, so it has to be complete before the return statement copies it.
ordered_json NotificationPayloadTester::generatePayload(const QString& body, const QString& title, NotificationType type)
{
    using T = NotificationType;
    // Carries the type under both keys, the newer name and the legacy text, so a reader of either
    // one finds it.
    ordered_json data = {{"notificationType", Json::sstr(NotificationTypes::name(type))},
                         {"type", Json::sstr(NotificationTypes::legacyTypeText(type))},
                         {"timestamp", Json::sstr(AppClock::now().toString(Qt::ISODateWithMs))}};
    const std::string conversation = "test-conversation-123";
    // Fills the two keys shared by the types that point at a conversation. For these, routeFor
    // gives "/conversation/test-conversation-123?from=notifications".
    auto relevance = [&](const char* source) {
        data["conversationId"] = conversation;
        data["source"] = source;
    };
    switch (type) {
    case T::NEW_TWEET: relevance("TWEET"); break;
    case T::NEW_NEWS: relevance("NEWS"); break;
    case T::CONTENT_READY:
        data["digestId"] = "test-digest-123";
        data["digestType"] = "EARLY_MORNING";
        break;
    case T::NEW_CONVERSATION: relevance("UNKNOWN"); break;
    case T::NEW_REEL: relevance("INSTAGRAM_REEL"); break;
    case T::NEW_YOUTUBE_VIDEO: relevance("YOUTUBE"); break;
    case T::NEW_FACEBOOK_POST: relevance("FACEBOOK"); break;
    case T::NEW_INSTAGRAM_POST: relevance("INSTAGRAM"); break;
    case T::NEW_REDDIT_POST: relevance("REDDIT"); break;
    case T::NEW_LINKEDIN_POST: relevance("LINKEDIN"); break;
    case T::CONTENT_PROPOSAL_READY:
        data["conversationId"] = conversation;
        data["platform"] = "LINKEDIN";
        data["proposalType"] = "FRESH";
        break;
    // The remaining types get no ids, so their payload leads to the fallback route:
    // BROADCAST_COMPLETE goes to "/broadcast/activity" and PENDING_APPROVAL to "/notifications".
    default: break;
    }
    const ordered_json notification = {{"title", Json::sstr(title)}, {"body", Json::sstr(body)}};
    // The JSON library reads a braced list as an object only when each element is a pair that
    // starts with a string. That is why a single key needs double braces: {{"a", 1}} is an object,
    // while {"a", 1} is an array of two.
    return {
        {"notification", notification},
        {"data", data},
        {"apns",
         {{"payload",
           {{"aps", {{"alert", notification}, {"badge", 1}, {"sound", "default"}, {"content-available", 1}}}, {"data", data}}}}},
        {"android",
         {{"priority", "high"},
          {"notification",
           {{"channel_id", "high_importance_channel"},
            {"priority", "high"},
            {"default_sound", true},
            {"default_vibrate_timings", true}}}}}};
}

// The body comes before the title here, but the presenter takes the title first. Both are strings,
// so the compiler won't notice a swap.
ordered_json NotificationPayloadTester::simulateNotification(const QString& body, const QString& title, NotificationType type)
{
    const ordered_json payload = generatePayload(body, title, type);
    debugPrint(QStringLiteral("Simulating notification with payload: ") + Json::qstr(payload.dump()));
    // Without a presenter nothing is shown, but the payload is still logged and returned. Showing
    // it doesn't navigate; a caller can hand the payload's "data" to navigateBasedOnNotification
    // for that.
    if (presenter)
        presenter(title, body);
    return payload;
}

// Derives both texts from the type's name: if the name is "NEW_REEL", the title is "NEW_REEL Test"
// and the body "This is a test notification for NEW_REEL".
ordered_json NotificationPayloadTester::simulateKind(NotificationType type)
{
    const QString name = NotificationTypes::name(type);
    return simulateNotification(QStringLiteral("This is a test notification for ") + name, name + QStringLiteral(" Test"), type);
}
