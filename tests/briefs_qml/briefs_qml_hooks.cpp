// What the briefs and feed suite adds to the shared set-up: the local service with the demo owner
// signed in ("briefsService": scripted answers, held requests, the journal and toasts), a player
// that plays nothing and records what it is asked, a link opener that records the links, and a
// router (no views of its own) whose location the cases read after a tap.
#include "core/app_router.h"
#include "pages/auth/auth_state.h"
#include "quick_test_setup.h"
#include "services/audio_player.h"
#include "services/external_link_opener.h"
#include "services/dio_client.h"
#include "state/app_scope.h"
#include "support/quick_service_control.h"
#include "support/quick_service_hooks.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

class BriefsQmlPlayer : public AudioPlayer {
    Q_OBJECT
public:
    explicit BriefsQmlPlayer(QStringList* calls, QObject* parent) : AudioPlayer(parent), _calls(calls) {}
    void setSource(const QString& url) override { *_calls << QStringLiteral("source ") + url; }
    void play() override
    {
        *_calls << QStringLiteral("play");
        _playing = true;
        emit playingChanged(true);
    }
    void pause() override
    {
        *_calls << QStringLiteral("pause");
        _playing = false;
        emit playingChanged(false);
    }
    void seek(qint64 ms) override { *_calls << QStringLiteral("seek ") + QString::number(ms); }
    bool isPlaying() const override { return _playing; }
    void loaded()
    {
        emit durationChanged(220000);
        emit positionChanged(65000);
        emit sourceReady();
    }
    // The source drops out while it plays (no audio output), reported as a failure alone.
    void dropped() { emit failed(QStringLiteral("audio output initialization failed")); }
    // mpv's own order for the same drop: the file ends with an error (not playing, failed), and
    // then its "pause" property reports "no", as if it played on.
    void droppedAsMpv()
    {
        _playing = false;
        emit playingChanged(false);
        emit failed(QStringLiteral("audio output initialization failed"));
        _playing = true;
        emit playingChanged(true);
    }

private:
    QStringList* _calls;
    bool _playing = false;
};

class BriefsQmlService : public apptest::QuickFailureServiceControl, public ExternalLinkOpener {
    Q_OBJECT
public:
    explicit BriefsQmlService(LocalServiceFixture* service) : QuickFailureServiceControl(service)
    {
        DioClient::appContext = this;
        ExternalLinkOpener::install(this);
        AudioPlayer::factory = [this](QObject* parent) {
            auto p = std::make_unique<BriefsQmlPlayer>(&_playerCalls, parent);
            _player = p.get();
            return std::unique_ptr<AudioPlayer>(std::move(p));
        };
    }
    ~BriefsQmlService() override
    {
        AudioPlayer::factory = {};
        ExternalLinkOpener::install(nullptr);
        DioClient::appContext = nullptr;
    }
    bool open(const QUrl& url) override
    {
        _opened << url.toString();
        return true;
    }
    Q_INVOKABLE QStringList opened() const { return _opened; }
    Q_INVOKABLE QStringList playerCalls() const { return _playerCalls; }
    // The player reports its source loaded (3:40 long, at 1:05).
    Q_INVOKABLE void playerLoaded()
    {
        if (_player)
            _player->loaded();
    }
    // The source drops out: "alone" as a failure only, "mpv" in the order libmpv reports it.
    Q_INVOKABLE void playerDropped(const QString& order = QStringLiteral("alone"))
    {
        if (!_player)
            return;
        if (order == QLatin1String("mpv"))
            _player->droppedAsMpv();
        else
            _player->dropped();
    }
    Q_INVOKABLE void answerJson(const QString& method, const QString& path, int status, const QString& body)
    {
        _service->script(QStringLiteral("api"), method, path, status, nlohmann::ordered_json::parse(body.toStdString()));
    }
    Q_INVOKABLE void resetAll()
    {
        _opened.clear();
        _playerCalls.clear();
        _player = nullptr;
        reset();
        takeToasts();
    }

private:
    QStringList _opened;
    QStringList _playerCalls;
    QPointer<BriefsQmlPlayer> _player;
};

namespace {
class BriefsQmlHooks : public apptest::QuickTestHooks {
public:
    explicit BriefsQmlHooks(TestEnv& /*env*/)
    {
        _service = LocalServiceFixture::startForBrand(QStringLiteral("mendara"));
        if (!_service->isRunning())
            qFatal("local service: %s", qPrintable(_service->errorString()));
        _control = std::make_unique<BriefsQmlService>(_service.get());
        _control->resetAll();
        authState().setAuthenticated(true);
        AppRouter::setHomeRouteProvider([](double) { return QStringLiteral("/dashboard"); });
        _router.reset(AppRouter::createRouter(nullptr));
        AppScope::instance().setRouter(_router.get());
    }
    ~BriefsQmlHooks() override { AppScope::instance().setRouter(nullptr); }
    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("briefsService"), _control.get());
    }

private:
    std::unique_ptr<LocalServiceFixture> _service;
    std::unique_ptr<BriefsQmlService> _control;
    std::unique_ptr<AppRouter> _router;
};
}  // namespace

APP_QUICK_TEST_HOOKS(BriefsQmlHooks)

#include "briefs_qml_hooks.moc"
