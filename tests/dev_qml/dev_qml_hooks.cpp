// What the sandboxes' suite adds to the shared set-up: every request refused. The app's one HTTP
// client and the QML engines' networks go through a proxy that takes no connection, and each
// request that finishes is counted ("labNetwork.requestCount"), so a case can show that a view
// called nothing. "labBrand.use(id)" runs the following cases as that brand.
#include "config/brand_config.h"
#include "quick_test_setup.h"
#include "services/dio_client.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

namespace {
QNetworkProxy refusingProxy() { return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1); }

class LabNetwork : public QObject {
    Q_OBJECT
    Q_PROPERTY(int requestCount READ requestCount NOTIFY requestCountChanged)
public:
    int requestCount() const { return _count; }
    void watch(QNetworkAccessManager* nam)
    {
        nam->setProxy(refusingProxy());
        connect(nam, &QNetworkAccessManager::finished, this, [this](QNetworkReply*) {
            ++_count;
            emit requestCountChanged();
        });
    }
signals:
    void requestCountChanged();

private:
    int _count = 0;
};

class RefusingFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit RefusingFactory(LabNetwork* network) : _network(network) {}
    QNetworkAccessManager* create(QObject* parent) override
    {
        auto* nam = new QNetworkAccessManager(parent);
        QMetaObject::invokeMethod(_network, [network = _network, nam] { network->watch(nam); });
        return nam;
    }

private:
    LabNetwork* _network;
};

class LabBrand : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void use(const QString& brand)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
    }
};

class DevQmlHooks : public apptest::QuickTestHooks {
public:
    explicit DevQmlHooks(TestEnv& /*env*/)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        _network.watch(&DioClient::instance().network());
    }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        _factories.push_back(std::make_unique<RefusingFactory>(&_network));
        engine->setNetworkAccessManagerFactory(_factories.back().get());
        engine->rootContext()->setContextProperty(QStringLiteral("labNetwork"), &_network);
        engine->rootContext()->setContextProperty(QStringLiteral("labBrand"), &_brand);
    }

private:
    LabNetwork _network;
    LabBrand _brand;
    std::vector<std::unique_ptr<RefusingFactory>> _factories;
};
}  // namespace

APP_QUICK_TEST_HOOKS(DevQmlHooks)
#include "dev_qml_hooks.moc"
