// What the reports suite adds to the shared set-up: the local service with the demo owner signed
// in, and what the cases may do to it and read of it ("reportsService"): scripted answers, the
// journal, the toasts shown (title and message), a dossier finished; and a router whose pushes the
// cases read ("testRouter").
#include "models/json_variant.h"
#include "quick_test_setup.h"
#include "service_control_hooks.h"
#include "support/quick_service_control.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class ReportsQmlService : public apptest::QuickServiceControl {
    Q_OBJECT
public:
    using QuickServiceControl::QuickServiceControl;
    // The next answer to `method` `path` is `status` with `body` (JSON text).
    Q_INVOKABLE void answerNext(const QString& method, const QString& path, int status, const QString& body)
    {
        _service->script(QStringLiteral("api"), method, path, status, Json::parse(body.toUtf8()), 1);
    }
    // The same, held until releaseAnswers().
    Q_INVOKABLE void holdNext(const QString& method, const QString& path, int status, const QString& body)
    {
        apptest::holdScripted(*_service, QStringLiteral("api"), method, path, status, Json::parse(body.toUtf8()));
    }
    Q_INVOKABLE void reset() { reseedSignedIn(true); }
    // The demo owner's stored records of a collection.
    Q_INVOKABLE QVariantList records(const QString& collection)
    {
        const auto all = _service->records(collection, QStringLiteral("mendara"), QStringLiteral("usr-mendara-owner"));
        return QJsonDocument::fromJson(QByteArray::fromStdString(all.dump())).toVariant().toList();
    }
    // Toasts read "title" or "title / message".
    QString toastText(const QString& title, const QString& message) const override
    {
        return message.isEmpty() ? title : title + QStringLiteral(" / ") + message;
    }
};

namespace {
class ReportsQmlHooks : public apptest::ServiceControlHooks<ReportsQmlService> {
public:
    explicit ReportsQmlHooks(TestEnv& /*env*/) : ServiceControlHooks(QStringLiteral("reportsService")) { control().reset(); }
};
}  // namespace

APP_QUICK_TEST_HOOKS(ReportsQmlHooks)

#include "reports_qml_hooks.moc"
