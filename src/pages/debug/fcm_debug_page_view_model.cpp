/*
 * Fills the log and the failed-notification list of the push diagnostics page. Actions that go
 * through busyAction() log a start line, run a step that returns its outcome lines, and then log
 * those lines or the text of the exception that ended the step. The history load and the local
 * type test write to the log directly instead. Log lines enter through append() and history rows
 * through setRecords(), and both emit their change signal after the update.
 */
#include "pages/debug/fcm_debug_page_view_model.h"

#include "models/notification_type.h"
#include "services/fcm_diagnostics.h"
#include "services/notification_service.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <chrono>
#include <stdexcept>

namespace {
QString compact(const ordered_json& value) { return Json::qstr(value.dump()); }

// The literal text "null" stands for an absent error and for one that is not a string: {"error":
// 503} is logged as "null".
QString resultError(const ordered_json& result)
{
    if (result.contains("error") && result["error"].is_string())
        return Json::qstr(result["error"].get<std::string>());
    return QStringLiteral("null");
}

// A number or a JSON null under the key gives nullopt rather than the exception get<std::string>()
// would throw. A present but empty string is returned as it is, so a caller's value_or() fallback
// does not replace it.
std::optional<QString> textAt(const ordered_json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return Json::qstr(object[key].get<std::string>());
}

// A check the server runs: the `passed` line and the server's answer, or the `failed` line and
// what went wrong.
std::function<QCoro::Task<QStringList>()> serverCheck(QCoro::Task<ordered_json> (*check)(), QString passed, QString failed)
{
    // The check is held as a function pointer, so no request starts until the step is called. This
    // lambda is a coroutine that reads its captures after the await, so the std::function holding
    // it has to stay alive until the task ends.
    return [check, passed, failed]() -> QCoro::Task<QStringList> {
        auto task = check();
        const ordered_json result = co_await std::move(task);
        // An answer without "success" counts as failed. A "success" that is not a boolean makes
        // value() throw, and busyAction() then logs the error line instead.
        if (result.value("success", false))
            co_return QStringList{passed, QStringLiteral("📊 Server response: ") + compact(result["serverResponse"])};
        co_return QStringList{failed, QStringLiteral("❌ Error: ") + resultError(result)};
    };
}
}  // namespace

// testNotificationType() turns such a name back into a type with fromString(), so the two
// conversions have to agree.
QStringList FCMDebugPageViewModel::notificationTypes() const
{
    QStringList names;
    for (NotificationType type : NotificationTypes::all())
        names << NotificationTypes::name(type);
    return names;
}

void FCMDebugPageViewModel::append(const QStringList& lines)
{
    _log << lines;
    emit logChanged();
}

void FCMDebugPageViewModel::start()
{
    runInitialDiagnostics();
    loadFailedNotifications();
}

// The start line is logged before the step is called, so it precedes the outcome even when the
// step finishes without suspending. `scroll` only decides whether the view is asked to move to the
// end after the outcome.
void FCMDebugPageViewModel::busyAction(const QString& startLine, std::function<QCoro::Task<QStringList>()> step,
                                       const QString& errorPrefix, bool scroll)
{
    append({startLine});
    run(
        [this, step, errorPrefix, scroll](const Alive& alive) -> QCoro::Task<QString> {
            QStringList lines;
            try {
                auto task = step();
                lines = co_await std::move(task);
            } catch (const std::exception& e) {
                lines = QStringList{errorPrefix + FCMDiagnostics::errorText(e)};
            }
            // The page may have been destroyed while the step was awaited, so no member may be
            // touched before this test.
            if (!alive)
                co_return QString();
            append(lines);
            if (scroll)
                emit scrollToEndRequested();
            // Failures were already turned into log lines above, so run() gets an empty text
            // whatever the outcome.
            co_return QString();
        },
        {});
}

void FCMDebugPageViewModel::runInitialDiagnostics()
{
    busyAction(
        QStringLiteral("📊 Running initial FCM diagnostics..."),
        []() -> QCoro::Task<QStringList> {
            // The report is built on the next turn, so the history load's start line comes second.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            // An exception from here on skips all the result lines, and the log shows only the
            // error line.
            const ordered_json report = FCMDiagnostics::getTokenDiagnostics();
            QStringList lines{QStringLiteral("✅ Initial diagnostics complete"),
                              QStringLiteral("📱 Build mode: ") + (textAt(report, "buildMode").value_or(QStringLiteral("null"))),
                              QStringLiteral("🔧 Platform: ") + textAt(report, "platform").value_or(QStringLiteral("null"))};
            if (const auto token = textAt(report, "fcmToken"))
                lines << QStringLiteral("🔑 FCM token: ") + *token;
            else
                lines << QStringLiteral("⚠️ FCM token not available");
            co_return lines;
        },
        QStringLiteral("❌ Error running diagnostics: "), true);
}

// Replaces the whole list, so an empty `records` clears the history on the page.
void FCMDebugPageViewModel::setRecords(const QList<ordered_json>& records)
{
    _failed.clear();
    // One reading of the clock serves all rows, so records without a readable timestamp show the
    // same time.
    const QDateTime now = AppClock::now();
    for (const ordered_json& record : records)
        _failed << recordRow(record, now);
    emit failedNotificationsChanged();
}

// This runs outside busyAction(), so start() can have it pending while the diagnostics are still
// in progress.
void FCMDebugPageViewModel::loadFailedNotifications()
{
    append({QStringLiteral("📋 Loading failed notifications history...")});
    // Read on the next turn, as the diagnostics are; the timer dies with the page.
    auto* turn = new QTimer(this);
    turn->setSingleShot(true);
    // Each load makes its own timer, which is released once it fires; otherwise repeated loads
    // would pile up timers until the page closes.
    connect(turn, &QTimer::timeout, this, [this, turn] {
        turn->deleteLater();
        try {
            // The records are fetched before setRecords() clears anything, so a failed read leaves
            // the earlier rows on screen.
            const QList<ordered_json> records = NotificationService::instance().getFailedNotifications();
            setRecords(records);
            append(
                {QStringLiteral("✅ Loaded ") + QString::number(records.size()) + QStringLiteral(" failed notification records")});
        } catch (const std::exception& e) {
            append({QStringLiteral("❌ Error loading failed notifications: ") + QString::fromUtf8(e.what())});
        }
        emit scrollToEndRequested();
    });
    turn->start(0);
}

void FCMDebugPageViewModel::sendTestNotification()
{
    busyAction(QStringLiteral("🔔 Sending test notification..."),
               serverCheck(&FCMDiagnostics::sendTestNotification, QStringLiteral("✅ Test notification sent successfully"),
                           QStringLiteral("❌ Test notification failed")),
               QStringLiteral("❌ Error sending test notification: "), true);
}

void FCMDebugPageViewModel::verifyServerCredentials()
{
    busyAction(QStringLiteral("🔍 Verifying server FCM credentials..."),
               serverCheck(&FCMDiagnostics::verifyServerCredentials,
                           QStringLiteral("✅ Server credentials verification successful"),
                           QStringLiteral("❌ Server credentials verification failed")),
               QStringLiteral("❌ Error verifying server credentials: "), true);
}

void FCMDebugPageViewModel::requestPermissions()
{
    busyAction(
        QStringLiteral("🔔 Requesting notification permissions..."),
        []() -> QCoro::Task<QStringList> {
            // The desktop build has no push-messaging client to ask.
            throw std::runtime_error("push messaging is not available on this platform (no messaging client is set up)");
            // Never reached, but it makes the lambda a coroutine: the exception is stored in the
            // task and rethrown at the co_await in busyAction(), which logs it after the error
            // prefix.
            co_return QStringList{};
        },
        QStringLiteral("❌ Error requesting permissions: "), false);
}

void FCMDebugPageViewModel::registerDevice()
{
    busyAction(
        QStringLiteral("📲 Registering device..."),
        []() -> QCoro::Task<QStringList> {
            // The success line means only that onSignedIn() ended without throwing; no result is
            // examined.
            auto task = NotificationService::instance().onSignedIn();
            co_await std::move(task);
            co_return QStringList{QStringLiteral("✅ Device registration request sent")};
        },
        QStringLiteral("❌ Error registering device: "), true);
}

void FCMDebugPageViewModel::clearFailedNotifications()
{
    busyAction(
        QStringLiteral("🧹 Clearing failed notifications history..."),
        [this]() -> QCoro::Task<QStringList> {
            // The service is cleared first, so if that throws the rows stay visible. This step has
            // no await; one added before setRecords() would need its own check that the page still
            // exists, because busyAction() checks only after the step.
            NotificationService::instance().clearFailedNotifications();
            setRecords({});
            co_return QStringList{QStringLiteral("✅ Failed notifications history cleared")};
        },
        QStringLiteral("❌ Error clearing failed notifications: "), true);
}

// Runs synchronously and does not request scrolling. A type named "abc" would get the title "ABC
// Test".
void FCMDebugPageViewModel::testNotificationType(const QString& typeName)
{
    append({QStringLiteral("🔔 Testing ") + typeName + QStringLiteral(" notification locally...")});
    try {
        const NotificationType type = NotificationTypes::fromString(typeName);
        NotificationPayloadTester::simulateNotification(QStringLiteral("This is a test notification for ") + typeName,
                                                        typeName.toUpper() + QStringLiteral(" Test"), type);
        append({QStringLiteral("✅ Local ") + typeName + QStringLiteral(" notification created"),
                QStringLiteral("📱 Tap the notification to test navigation")});
    } catch (const std::exception& e) {
        append({QStringLiteral("❌ Error creating test notification: ") + QString::fromUtf8(e.what())});
    }
}

QString FCMDebugPageViewModel::recordTime(const std::optional<QString>& timestamp, const QDateTime& now)
{
    QDateTime at;
    if (timestamp && !timestamp->isEmpty()) {
        at = QDateTime::fromString(*timestamp, Qt::ISODateWithMs);
        if (!at.isValid())
            at = QDateTime::fromString(*timestamp, Qt::ISODate);
        // "2024-03-05T09:07:00Z" prints as "5/3 9:7" in every time zone, while
        // "2024-03-05T09:07:00+02:00" is 07:07 UTC and prints as "5/3 8:7" on a machine at UTC+1.
        if (at.isValid())
            at = timestamp->endsWith(QLatin1Char('Z'), Qt::CaseInsensitive) ? at.toUTC() : at.toLocalTime();
    }
    if (!at.isValid())
        at = now;
    return QStringLiteral("%1/%2 %3:%4")
        .arg(at.date().day())
        .arg(at.date().month())
        .arg(at.time().hour())
        .arg(at.time().minute());
}

// Tolerates records of any shape: one that is not an object yields a row made only of fallbacks,
// with `now` as its time.
QVariantMap FCMDebugPageViewModel::recordRow(const ordered_json& record, const QDateTime& now)
{
    const ordered_json notification = record.is_object() && record.contains("notification") ? record["notification"]
                                                                                            : ordered_json();
    const ordered_json error = record.is_object() && record.contains("error") ? record["error"] : ordered_json();
    // An error string is shown without quotes, a missing or null error as "null", and any other
    // value as one-line JSON, such as {"code":5}.
    return {{"title", textAt(notification, "title").value_or(QStringLiteral("Unknown notification"))},
            {"body", textAt(notification, "body").value_or(QString())},
            {"error", error.is_string() ? Json::qstr(error.get<std::string>())
                      : error.is_null() ? QStringLiteral("null")
                                        : compact(error)},
            {"time", recordTime(textAt(record, "timestamp"), now)},
            {"id", textAt(record, "messageId").value_or(QStringLiteral("Unknown"))}};
}
