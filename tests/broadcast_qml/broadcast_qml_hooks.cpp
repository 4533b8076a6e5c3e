// What the broadcast and analytics pages suite adds to the shared set-up: the local service with
// the demo owner signed in and its session context read, what the cases may do to the service
// ("broadcastService"), and a recorder of the links handed to the platform ("linkOpener").
#include "quick_test_setup.h"
#include "services/external_link_opener.h"
#include "services/session_access.h"
#include "support/quick_service_control.h"
#include "support/signed_in_quick_hooks.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

class BroadcastQmlService : public apptest::QuickJsonServiceControl {
    Q_OBJECT
public:
    using QuickJsonServiceControl::QuickJsonServiceControl;
    // The query value `key` of the last request to `path` ("" when absent, "<none>" when no request).
    Q_INVOKABLE QString lastQuery(const QString& path, const QString& key)
    {
        QString out = QStringLiteral("<none>");
        for (const auto& e : _service->journal())
            if (QString::fromStdString(e.value("path", std::string())) == path) {
                const auto q = e.value("query", nlohmann::ordered_json::object());
                out = QString::fromStdString(q.value(key.toStdString(), std::string()));
            }
        return out;
    }
};

// Records the links a page hands to the platform instead of opening them.
class BroadcastLinkRecorder : public QObject, public ExternalLinkOpener {
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
public:
    bool open(const QUrl& url) override
    {
        _opened << url.toString();
        emit openedChanged();
        return true;
    }
    QStringList opened() const { return _opened; }
    Q_INVOKABLE void clear()
    {
        _opened.clear();
        emit openedChanged();
    }
signals:
    void openedChanged();

private:
    QStringList _opened;
};

namespace {
class BroadcastQmlHooks : public apptest::SignedInQuickHooks<BroadcastQmlService> {
public:
    explicit BroadcastQmlHooks(TestEnv& env) : SignedInQuickHooks(env, QStringLiteral("broadcastService"), true)
    {
        _links = std::make_unique<BroadcastLinkRecorder>();
        ExternalLinkOpener::install(_links.get());
    }
    ~BroadcastQmlHooks() override { ExternalLinkOpener::install(nullptr); }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        SignedInQuickHooks::qmlEngineAvailable(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("linkOpener"), _links.get());
    }

private:
    std::unique_ptr<BroadcastLinkRecorder> _links;
};
}  // namespace

APP_QUICK_TEST_HOOKS(BroadcastQmlHooks)

#include "broadcast_qml_hooks.moc"
