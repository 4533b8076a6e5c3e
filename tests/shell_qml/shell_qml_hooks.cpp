// What the shell suite adds to the shared set-up: a router whose user counts as signed in (the cases move
// it from path to path), and what a case changes that QML cannot reach ("shellTest").
#include "build_paths.h"
#include "core/app_router.h"
#include "config/brand_config.h"
#include "pages/auth/auth_state.h"
#include "quick_test_setup.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/media_artifacts.h"
#include "services/update_service.h"
#include "services/user_feedback.h"
#include "theme/elegant_toast.h"
#include "widgets/home_v2/widget_settings_sheet_model.h"
#include "widgets/shell/pdf_document_release.h"
#include "state/app_scope.h"
#include "core/team_switch.h"
#include "view_models/team_context_view_model.h"

#include <QClipboard>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QSemaphore>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <utility>

// Holds the engine's image-reader thread: an image from it is made on that thread, and waits there
// until let go, as a page would on a machine too busy to give the reader its turn.
class ReaderGate : public QQuickImageProvider {
public:
    ReaderGate() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        held = true;
        free.acquire();
        held = false;
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(Qt::transparent);
        if (size)
            *size = pixel.size();
        return pixel;
    }
    // Each image asked for is let go once, whether it reached the reader yet or not.
    void ask() { ++asked; }
    void letGo() { free.release(asked.exchange(0)); }
    std::atomic<bool> held = false;

private:
    std::atomic<int> asked = 0;
    QSemaphore free;
};

// What a case changes that QML cannot reach: the brand.
class ShellTestControl : public QObject {
    Q_OBJECT
public:
    ~ShellTestControl() override
    {
        ArtifactIO::saveLocationPicker = {};
        UserFeedback::install(nullptr);
    }
    // The source of an image (asynchronous, uncached) that holds the image reader once it is made,
    // until letGoOfImageReader().
    Q_INVOKABLE QString holdImageReader()
    {
        _gate->ask();
        return QStringLiteral("image://reader-gate/%1").arg(++_gateAsks);
    }
    Q_INVOKABLE bool imageReaderHeld() const { return _gate->held; }
    Q_INVOKABLE void letGoOfImageReader() { _gate->letGo(); }
    void setGate(ReaderGate* gate) { _gate = gate; }

    Q_INVOKABLE void useBrand(const QString& brand)
    {
        BrandConfig::resetForTesting();
        BrandConfig::initialize(brand);
    }
    // An update state: version ("" for none), forced, phase name, fraction.
    Q_INVOKABLE void updateState(const QString& version, bool forced, const QString& phase, double fraction)
    {
        std::optional<UpdateInfo> info;
        if (!version.isEmpty())
            info = UpdateInfo{version, forced, QStringLiteral("Security fixes."),
                              PlatformDownloadDescriptor{"https://x/y.exe", "ab"}};
        UpdateProgress p;
        for (auto ph : {UpdatePhase::idle, UpdatePhase::downloading, UpdatePhase::readyToInstall, UpdatePhase::installing,
                        UpdatePhase::error})
            if (updatePhaseName(ph) == phase)
                p.phase = ph;
        if (p.phase == UpdatePhase::downloading)
            p.fraction = fraction;
        UpdateService::instance().setStateForTesting(info, forced, p);
    }
    // The next start of the app: what a run keeps in memory is gone, the preferences stay.
    Q_INVOKABLE void startAgain() { UpdateService::instance().resetForTesting(); }
    // The titles of the toasts shown since the last clearToasts().
    Q_INVOKABLE QStringList toastTitles() const
    {
        QStringList titles;
        for (const auto& t : ToastQueue::instance().history())
            titles << t.title;
        return titles;
    }
    Q_INVOKABLE void clearToasts() { ToastQueue::instance().clearHistory(); }
    // Offers two teams to switch between: "lead-a" with every permission, "lead-b" with none.
    Q_INVOKABLE void offerTwoTeams()
    {
        QList<SessionTeamMembership> teams;
        for (const auto& [id, name] : {std::pair{"lead-a", "Avery Lind"}, std::pair{"lead-b", "Rosa Finn"}}) {
            SessionTeamMembership m;
            m.operatorId = m.leaderId = QString::fromLatin1(id);
            m.leaderName = QString::fromLatin1(name);
            m.leaderEmail = m.leaderId + QStringLiteral("@example.test");
            if (m.leaderId == QLatin1String("lead-a"))
                for (const auto& flag : TeamMemberPermissions::flags())
                    m.permissions.*flag.member = true;
            teams << m;
        }
        AppScope::instance().teamContext()->setAvailableTeams(teams);
    }
    // What the switching page does once the session is in: act for `leaderId` ("" for the own account).
    Q_INVOKABLE void actFor(const QString& leaderId)
    {
        auto* team = AppScope::instance().teamContext();
        if (leaderId.isEmpty()) {
            team->clearAndNavigateToPersonal();
            return;
        }
        for (const auto& m : *team->availableTeams())
            if (m.leaderId == leaderId)
                team->setCurrentTeam(leaderId, m);
    }
    // Whether the team switch still drops a second request (for a while after one was made).
    Q_INVOKABLE bool teamSwitchGuarded() const { return TeamSwitch::guardSet(); }
    // While on, the toasts the views' models ask for are kept for takeToasts().
    Q_INVOKABLE void recordToasts(bool on) { UserFeedback::install(on ? &_toasts : nullptr); }
    // The toasts asked for since the last call, "title | message", oldest first.
    Q_INVOKABLE QStringList takeToasts() { return std::exchange(_toasts.shown, {}); }
    // A seeded document's text (server/seed/documents).
    Q_INVOKABLE QString seedText(const QString& file) const { return QString::fromUtf8(seedBytes(file)); }
    static QByteArray seedBytes(const QString& file)
    {
        QFile f(QString::fromUtf8(build_paths::documentSeedDir) + QLatin1Char('/') + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Q_INVOKABLE QString clipboardText() const
    {
        return QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
    }
    // The save dialog answers with a file of a fresh folder under the suggested name; each ask is
    // kept as "title | name | extension".
    Q_INVOKABLE void answerSaveDialogs()
    {
        _saved = std::make_unique<QTemporaryDir>();
        _saveAsks.clear();
        ArtifactIO::saveLocationPicker = [this](QString title, QString name,
                                                QString extension) -> QCoro::Task<std::optional<QString>> {
            _saveAsks << title + QStringLiteral(" | ") + name + QStringLiteral(" | ") + extension;
            co_return _saved->filePath(name);
        };
    }
    Q_INVOKABLE void forgetSaveDialogs() { ArtifactIO::saveLocationPicker = {}; }
    Q_INVOKABLE QStringList saveAsks() const { return _saveAsks; }
    // The bytes written under `name` by the answered save dialog, as text.
    Q_INVOKABLE QString savedText(const QString& name) const
    {
        QFile f(_saved ? _saved->filePath(name) : QString());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Opens a seeded document (server/seed/documents) in the panel as the controller would; with no
    // file, a media document whose URL cannot be fetched.
    Q_INVOKABLE void openDocument(const QString& kind, const QString& file, const QString& url)
    {
        QByteArray bytes;
        if (!file.isEmpty()) {
            QFile f(QString::fromUtf8(build_paths::documentSeedDir) + QLatin1Char('/') + file);
            if (f.open(QIODevice::ReadOnly))
                bytes = f.readAll();
        }
        const DocumentFormat format = DocumentFormatDetector::fromKind(kind).value_or(DocumentFormat::docx);
        OpenArtifact a;
        a.localId = kind + file;
        a.title = file.isEmpty() ? QStringLiteral("unreachable.") + DocumentFormats::saveExtension(format) : file;
        a.format = format;
        a.source = UrlSource{url, std::nullopt};
        const std::optional<QByteArray> given = bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(bytes);
        switch (format) {
        case DocumentFormat::csv: a.artifact = std::shared_ptr<Artifact>(CsvBuffer::fromBytes(bytes).release()); break;
        case DocumentFormat::markdown: a.artifact = std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes(bytes).release()); break;
        case DocumentFormat::xlsx: a.artifact = std::shared_ptr<Artifact>(XlsxBuffer::fromBytes(bytes).release()); break;
        case DocumentFormat::audio: a.artifact = std::make_shared<AudioArtifact>(url, given); break;
        case DocumentFormat::video: a.artifact = std::make_shared<VideoArtifact>(url, given); break;
        case DocumentFormat::pdf:
        case DocumentFormat::image: a.artifact = std::make_shared<MediaArtifact>(format, url, given); break;
        default: a.artifact = std::make_shared<UrlArtifact>(format, url); break;
        }
        AppScope::instance().artifactPanel()->open(std::move(a));
    }
    // Opens a CSV of `rows` rows under `columns` headers ("h1" …), each cell naming its place
    // ("r12c3"), as an inline document.
    Q_INVOKABLE void openGeneratedCsv(int rows, int columns)
    {
        QByteArray bytes;
        for (int c = 1; c <= columns; ++c)
            bytes += (c > 1 ? "," : "") + QByteArray("h") + QByteArray::number(c);
        bytes += "\n";
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c)
                bytes += (c > 1 ? ",r" : "r") + QByteArray::number(r) + "c" + QByteArray::number(c);
            bytes += "\n";
        }
        OpenArtifact a;
        a.localId = QStringLiteral("generated.csv");
        a.title = QStringLiteral("generated.csv");
        a.format = DocumentFormat::csv;
        a.source = InlineSource{};
        a.artifact = std::shared_ptr<Artifact>(CsvBuffer::fromBytes(bytes).release());
        AppScope::instance().artifactPanel()->open(std::move(a));
    }
    // A link on a local server that refuses every request with `status` (an expired or
    // forbidden storage link).
    Q_INVOKABLE QString refusingUrl(int status, const QString& name)
    {
        if (!_refuser.isListening()) {
            _refuser.listen(QHostAddress::LocalHost);
            connect(&_refuser, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket* socket = _refuser.nextPendingConnection()) {
                    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                        const QByteArray head = socket->peek(socket->bytesAvailable());
                        if (!head.contains("\r\n\r\n"))
                            return;
                        // GET /<status>/<name>: the status is the path's first segment; "once" refuses
                        // the first ask for the name and then serves the seeded document of that name.
                        const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
                        const QList<QByteArray> path = words.size() > 1 ? words[1].mid(1).split('/') : QList<QByteArray>();
                        QByteArray code = path.value(0, "500");
                        socket->readAll();
                        if (code == "once" && _refusedOnce.contains(words[1])) {
                            const QByteArray body = seedBytes(QString::fromUtf8(path.value(1)));
                            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                            socket->disconnectFromHost();
                            return;
                        }
                        if (code == "once") {
                            _refusedOnce.insert(words[1]);
                            code = "500";
                        }
                        socket->write("HTTP/1.1 " + code +
                                      " Refused\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n"
                                      "Connection: close\r\n\r\nrefused");
                        socket->disconnectFromHost();
                    });
                }
            });
        }
        return QStringLiteral("http://127.0.0.1:%1/%2/%3").arg(_refuser.serverPort()).arg(status).arg(name);
    }
    // A link refused the first time it is fetched, then answered with the seeded document `name`.
    Q_INVOKABLE QString refusedOnceUrl(const QString& name)
    {
        return refusingUrl(0, name).replace(QStringLiteral("/0/"), QStringLiteral("/once/"));
    }
    // The "Tune this widget" form's saves wait until releaseSettingsSaves(), then are answered
    // `status` (anything but a 2xx as a refusal): a case shows the sheet while its save is out.
    // heldSettingsSaves(): how many saves wait.
    Q_INVOKABLE void holdSettingsSaves(QObject* form, int status)
    {
        auto* model = qobject_cast<WidgetSettingsSheetModel*>(form);
        if (!model)
            return;
        model->setPatch([this, status](QString, ordered_json) -> QCoro::Task<DioResponse> {
            ++_heldSaves;
            co_await qCoro(this, &ShellTestControl::settingsSavesReleased);
            DioResponse answer;
            answer.statusCode = status;
            answer.body = "{}";
            if (status < 200 || status > 299)
                throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed"), answer);
            co_return answer;
        });
    }
    Q_INVOKABLE int heldSettingsSaves() const { return _heldSaves; }
    Q_INVOKABLE void releaseSettingsSaves()
    {
        _heldSaves = 0;
        emit settingsSavesReleased();
    }

signals:
    void settingsSavesReleased();

private:
    struct Toasts : UserFeedback {
        QStringList shown;
        void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
        {
            shown << title + QStringLiteral(" | ") + message;
        }
        bool navigate(const QString&) override { return false; }
    } _toasts;
    QTcpServer _refuser;
    QSet<QByteArray> _refusedOnce;
    ReaderGate* _gate = nullptr;  // owned by the engine
    int _gateAsks = 0;
    std::unique_ptr<QTemporaryDir> _saved;
    QStringList _saveAsks;
    int _heldSaves = 0;
};

namespace {
class ShellQmlHooks : public apptest::QuickTestHooks {
public:
    explicit ShellQmlHooks(TestEnv&)
    {
        // The panel's players: no sound device, and video through FFmpeg.
        qputenv("APP_AUDIO_OUTPUT", "null");
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        BrandConfig::resetForTesting();
        BrandConfig::initialize(QStringLiteral("mendara"));
        PdfDocumentRelease::setModuleForTesting(QString::fromUtf8(build_paths::qtPdfModule));
        authState().setAuthenticated(true);
        AppRouter::setHomeRouteProvider([](double) { return QStringLiteral("/dashboard"); });
        _router.reset(AppRouter::createRouter(nullptr));
        AppScope::instance().setRouter(_router.get());
    }
    ~ShellQmlHooks() override { AppScope::instance().setRouter(nullptr); }

    void qmlEngineAvailable(QQmlEngine* engine) override
    {
        engine->rootContext()->setContextProperty(QStringLiteral("shellTest"), &_control);
        auto* gate = new ReaderGate;
        engine->addImageProvider(QStringLiteral("reader-gate"), gate);
        _control.setGate(gate);
    }

private:
    std::unique_ptr<AppRouter> _router;
    ShellTestControl _control;
};
}  // namespace

APP_QUICK_TEST_HOOKS(ShellQmlHooks)

#include "shell_qml_hooks.moc"
