// What the prototype suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("protoService"): scripted answers, the
// journal, the toasts, the device's stored onboarding state and a fresh app scope, lines put into
// the console log, the clipboard, the failed-notification history and the local notifications
// shown; and a router for the pages' ways out ("testRouter").
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "services/console_log_service.h"
#include "services/notification_service.h"
#include "services/preferences.h"
#include "support/quick_service_control.h"
#include "vertical_state_control.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>

namespace {
class ProtoServiceControl : public apptest::VerticalStateServiceControl {
    Q_OBJECT
public:
    explicit ProtoServiceControl(LocalServiceFixture* service) : VerticalStateServiceControl(service)
    {
        NotificationPayloadTester::presenter = [this](const QString& title, const QString& body) {
            _shown << title + QStringLiteral(" / ") + body;
        };
    }
    ~ProtoServiceControl() override { NotificationPayloadTester::presenter = nullptr; }

    // A line in the console log, as the app's print hook records it (level 0 debug .. 3 error).
    Q_INVOKABLE void logLine(const QString& message, int level)
    {
        ConsoleLogService::instance().record(message, LogLevel(level));
    }
    Q_INVOKABLE void clearConsole() { ConsoleLogService::instance().clear(); }
    Q_INVOKABLE int consoleSize() const { return int(ConsoleLogService::instance().logs().size()); }
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE void setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    // The failed-notification history as stored JSON texts.
    Q_INVOKABLE void setFailedNotifications(const QStringList& records)
    {
        if (records.isEmpty())
            Preferences::instance().remove(NotificationService::failedNotificationsKey);
        else
            Preferences::instance().setStringList(NotificationService::failedNotificationsKey, records);
    }
    Q_INVOKABLE bool hasFailedNotifications() const
    {
        return Preferences::instance().contains(NotificationService::failedNotificationsKey);
    }
    // The local notifications shown since the last call ("title / body").
    Q_INVOKABLE QStringList takeShown()
    {
        const QStringList out = _shown;
        _shown.clear();
        return out;
    }

private:
    QStringList _shown;
};

class ProtoQmlHooks : public apptest::ServiceControlHooks<ProtoServiceControl> {
public:
    explicit ProtoQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("protoService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ProtoQmlHooks)
#include "proto_qml_hooks.moc"
