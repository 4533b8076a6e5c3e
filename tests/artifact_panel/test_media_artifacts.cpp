// The viewers' side of media: clock texts and the scrubber's range, the local copy a viewer reads
// (refusals that mean a new link is needed told apart from other failures), audio driven through
// the player interface, video paused when the panel hides, the link actions of the PDF and
// download-only viewers, and which artifact the controller makes for each format.
#include "local_service_fixture.h"
#include "panel_test_support.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/media_artifacts.h"
#include "services/artifact_panel/media_time.h"
#include "services/audio_player.h"
#include "services/external_link_opener.h"
#include "services/user_feedback.h"
#include "test_env.h"
#include "test_main.h"
#include "view_models/artifact_panel/document_actions.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtNumeric>

using apptest::waitForOrThrow;

namespace {
class FakePlayer : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    void setSource(const QString& url) override { sources << url; }
    void play() override { ++plays; }
    void pause() override { ++pauses; }
    void seek(qint64 ms) override { seeks << ms; }
    bool isPlaying() const override { return false; }
    QStringList sources;
    int plays = 0;
    int pauses = 0;
    QList<qint64> seeks;
};

// What the video view's player offers the artifact: a 64-bit position and duration, and how full
// its buffer is.
class FakeVideoPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(float bufferProgress READ bufferProgress NOTIFY bufferProgressChanged)
public:
    qint64 position() const { return _position; }
    void setPosition(qint64 ms)
    {
        _position = ms;
        ++writes;
        emit positionChanged(ms);
    }
    qint64 duration() const { return _duration; }
    void setDuration(qint64 ms)
    {
        _duration = ms;
        emit durationChanged(ms);
    }
    float bufferProgress() const { return _buffer; }
    void setBufferProgress(float progress)
    {
        _buffer = progress;
        emit bufferProgressChanged(progress);
    }
    int writes = 0;
signals:
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void bufferProgressChanged(float progress);

private:
    qint64 _position = 0;
    qint64 _duration = 0;
    float _buffer = 0;
};

// A player with only a clock, and nothing to say about its buffer.
class ClockOnlyPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
public:
    qint64 position() const { return 30000; }
    qint64 duration() const { return 60000; }
signals:
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
};

struct Toasts : UserFeedback {
    struct Shown {
        QString title;
        QString message;
    };
    QList<Shown> shown;
    void toast(const QString& title, const QString& message, ToastVariant, int, QList<ToastAction>) override
    {
        shown << Shown{title, message};
    }
    bool navigate(const QString&) override { return false; }
};

struct RecordingOpener : ExternalLinkOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};
}  // namespace

class MediaArtifactsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    std::unique_ptr<TestEnv> env;
    FakePlayer* player = nullptr;

    int gets(const QString& path)
    {
        int n = 0;
        for (const auto& e : service->journal())
            if (QString::fromStdString(e.value("path", "")) == path && e.value("method", "") == "GET")
                ++n;
        return n;
    }
    static QByteArray fileBytes(const QUrl& url)
    {
        QFile f(url.toLocalFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        APP_START_LOCAL_SERVICE(service, "mendara");
        AudioPlayer::factory = [this](QObject* parent) {
            auto p = std::make_unique<FakePlayer>(parent);
            player = p.get();
            return std::unique_ptr<AudioPlayer>(std::move(p));
        };
    }
    void cleanupTestCase()
    {
        AudioPlayer::factory = {};
        service.reset();
    }
    void init() { paneltest::freshOwnerSession(*service, env); }
    void cleanup()
    {
        UserFeedback::install(nullptr);
        ExternalLinkOpener::install(nullptr);
        ArtifactIO::saveLocationPicker = {};
    }

    void clockTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing yet") << qint64(0) << "00:00";
        QTest::newRow("seconds cut, not rounded") << qint64(59999) << "00:59";
        QTest::newRow("minutes and seconds") << qint64(247000) << "04:07";
        QTest::newRow("an hour and more") << qint64(3847000) << "1:04:07";
        QTest::newRow("75 minutes") << qint64(75 * 60000) << "1:15:00";
        QTest::newRow("hours are not padded") << qint64(12 * 3600000LL) << "12:00:00";
        QTest::newRow("negative reads as zero") << qint64(-4000) << "00:00";
    }
    void clockTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(MediaTime::format(ms), text);
    }

    void scrubberRange_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::newRow("duration unknown") << qint64(0) << qint64(0) << 1.0 << 0.0;
        QTest::newRow("middle") << qint64(180000) << qint64(90000) << 180000.0 << 90000.0;
        QTest::newRow("position past the end") << qint64(180000) << qint64(181500) << 180000.0 << 180000.0;
        QTest::newRow("negative position") << qint64(180000) << qint64(-20) << 180000.0 << 0.0;
        QTest::newRow("huge duration capped") << (qint64(1) << 40) << (qint64(1) << 35) << double(1 << 30) << double(1 << 30);
    }
    void scrubberRange()
    {
        QFETCH(qint64, duration);
        QFETCH(qint64, position);
        QFETCH(double, maximum);
        QFETCH(double, value);
        const auto range = MediaTime::scrubber(duration, position);
        QCOMPARE(range.maximum, maximum);
        QCOMPARE(range.value, value);
    }

    // The end of the video's buffered part: nothing before the duration is known, the whole bar
    // once the player's buffer is full, only the played part while it fills.
    void bufferedEnd_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("end");
        QTest::newRow("duration unknown, buffer full") << qint64(0) << qint64(0) << 1.0 << 0.0;
        QTest::newRow("buffer full") << qint64(60000) << qint64(15000) << 1.0 << 60000.0;
        QTest::newRow("buffer filling") << qint64(60000) << qint64(15000) << 0.4 << 15000.0;
        QTest::newRow("buffer empty at the start") << qint64(60000) << qint64(0) << 0.0 << 0.0;
        QTest::newRow("position past the end while filling") << qint64(60000) << qint64(61000) << 0.5 << 60000.0;
        QTest::newRow("huge duration capped") << (qint64(1) << 40) << qint64(0) << 1.0 << double(1 << 30);
        QTest::newRow("no figure from the player") << qint64(60000) << qint64(15000) << qQNaN() << 15000.0;
    }
    void bufferedEnd()
    {
        QFETCH(qint64, duration);
        QFETCH(qint64, position);
        QFETCH(double, progress);
        QFETCH(double, end);
        QCOMPARE(MediaTime::bufferedEnd(duration, position, progress), end);
    }

    // The local copy: fetched when the viewer asks, with a refusal that needs a new link (401,
    // 403, 410) told apart from any other failure; "Try again" fetches anew.
    void localCopyStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("expired");
        QTest::newRow("served") << 200 << false << false;
        QTest::newRow("401") << 401 << true << true;
        QTest::newRow("403") << 403 << true << true;
        QTest::newRow("410") << 410 << true << true;
        QTest::newRow("404") << 404 << true << false;
        QTest::newRow("500") << 500 << true << false;
    }
    void localCopyStates()
    {
        QFETCH(int, status);
        QFETCH(bool, failed);
        QFETCH(bool, expired);
        const QString path = QStringLiteral("/storage/brief.pdf");
        service->script(
            ordered_json{{"method", "GET"}, {"path", path.toStdString()}, {"status", status}, {"text", "%PDF-1.4 x"}});
        MediaArtifact pdf(DocumentFormat::pdf, path);
        QVERIFY(!pdf.isFetching());
        QCOMPARE(gets(path), 0);  // nothing until a viewer asks
        QSignalSpy changed(&pdf, &Artifact::changed);
        pdf.load();
        QVERIFY(pdf.isFetching());
        QTRY_VERIFY(!pdf.isFetching());
        QCOMPARE(pdf.hasError(), failed);
        QCOMPARE(pdf.isExpired(), expired);
        QCOMPARE(pdf.localUrl().isEmpty(), failed);
        if (!failed) {
            QCOMPARE(fileBytes(pdf.localUrl()), QByteArray("%PDF-1.4 x"));
            QVERIFY(pdf.localUrl().toLocalFile().endsWith(QLatin1String(".pdf")));
        }
        pdf.load();  // once only
        QCOMPARE(pdf.reloadCount(), 1);

        service->script(ordered_json{{"method", "GET"}, {"path", path.toStdString()}, {"status", 200}, {"text", "%PDF-1.4 y"}});
        pdf.reload();
        QVERIFY(!pdf.hasError());
        QCOMPARE(pdf.reloadCount(), 2);
        QTRY_VERIFY(!pdf.isFetching());
        QCOMPARE(fileBytes(pdf.localUrl()), QByteArray("%PDF-1.4 y"));
        pdf.reportUnreadable();
        QVERIFY(pdf.hasError() && !pdf.isExpired());
    }

    // Audio plays its local copy through the player: started once loaded, toggled by the last
    // report, the slider disabled until the duration is known and seeking by whole milliseconds.
    void audioThroughThePlayer()
    {
        service->clearJournal();
        AudioArtifact audio(QStringLiteral("/documents/doc-summary-mp3/content"), QByteArray("ID3 fake"));
        QVERIFY(player);
        FakePlayer* p = player;
        audio.load();
        QCOMPARE(gets(QStringLiteral("/documents/doc-summary-mp3/content")), 0);  // the opener's bytes are used
        QCOMPARE(p->sources.size(), 1);
        QCOMPARE(fileBytes(QUrl::fromLocalFile(p->sources[0])), QByteArray("ID3 fake"));
        QVERIFY(audio.isLoading());
        QCOMPARE(p->plays, 0);
        emit p->sourceReady();
        QCOMPARE(p->plays, 1);
        QVERIFY(!audio.isLoading());

        QVERIFY(!audio.hasDuration());
        QCOMPARE(audio.positionText(), QStringLiteral("00:00"));
        QCOMPARE(audio.durationText(), QStringLiteral("00:00"));
        audio.seekTo(500);
        QVERIFY(p->seeks.isEmpty());

        emit p->durationChanged(180000);
        QVERIFY(audio.hasDuration());
        audio.seekTo(90000.9);
        QCOMPARE(p->seeks, QList<qint64>{90000});
        emit p->positionChanged(90000);
        QCOMPARE(audio.positionText(), QStringLiteral("01:30"));
        QCOMPARE(audio.sliderValue(), 90000.0);

        emit p->playingChanged(true);
        audio.togglePlay();
        QCOMPARE(p->pauses, 1);
        emit p->playingChanged(false);
        audio.togglePlay();
        QCOMPARE(p->plays, 2);

        emit p->failed(QStringLiteral("no decoder"));
        QVERIFY(audio.hasError());
        QVERIFY(!audio.isLoading());
    }

    void audioThatCannotBeFetched()
    {
        service->script(ordered_json{{"method", "GET"}, {"path", "/storage/gone.mp3"}, {"status", 410}, {"text", "gone"}});
        AudioArtifact audio(QStringLiteral("/storage/gone.mp3"));
        FakePlayer* p = player;
        audio.load();
        QTRY_VERIFY(audio.hasError());
        QVERIFY(p->sources.isEmpty());
        QVERIFY(!audio.isLoading());
    }

    // Hiding the panel pauses a playing video; showing it again does not resume it.
    void videoPausesWhenHidden_data()
    {
        QTest::addColumn<bool>("initialized");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("paused");
        QTest::newRow("playing, hidden") << true << true << false << true;
        QTest::newRow("paused, hidden") << true << false << false << false;
        QTest::newRow("not up yet, hidden") << false << true << false << false;
        QTest::newRow("playing, shown") << true << true << true << false;
    }
    void videoPausesWhenHidden()
    {
        QFETCH(bool, initialized);
        QFETCH(bool, playing);
        QFETCH(bool, visible);
        QFETCH(bool, paused);
        VideoArtifact video(QStringLiteral("/storage/clip.mp4"), QByteArray("fake"));
        QSignalSpy pause(&video, &VideoArtifact::pauseRequested);
        if (initialized)
            video.reportLoaded();
        video.reportPlaying(playing);
        video.onVisibilityChanged(visible);
        QCOMPARE(pause.count() == 1, paused);
    }

    // The video view's clock as the artifact reads it from the player: texts, the slider's range
    // and seeking by whole milliseconds inside the duration.
    void videoClock()
    {
        VideoArtifact video(QStringLiteral("/storage/clip.mp4"), QByteArray("fake"));
        FakeVideoPlayer player;
        player.setDuration(75 * 60000);
        video.attachPlayer(&player);  // a duration known before the view attached
        QCOMPARE(video.durationText(), QStringLiteral("1:15:00"));
        QCOMPARE(video.positionText(), QStringLiteral("00:00"));
        QCOMPARE(video.sliderMaximum(), 75 * 60000.0);
        video.seekTo(90000.7);
        QCOMPARE(player.position(), qint64(90000));
        QCOMPARE(video.positionText(), QStringLiteral("01:30"));
        QCOMPARE(video.sliderValue(), 90000.0);
        video.seekTo(1e12);
        QCOMPARE(player.position(), qint64(75 * 60000));
        player.setPosition(76 * 60000);  // a late report past the end stays at the end
        QCOMPARE(video.sliderValue(), 75 * 60000.0);

        FakeVideoPlayer fresh;
        video.attachPlayer(&fresh);  // a new view's player: the old one no longer counts
        player.setDuration(1000);
        QCOMPARE(video.durationText(), QStringLiteral("00:00"));
        video.seekTo(500);
        QCOMPARE(fresh.writes, 0);  // nothing to seek until the duration is known
    }

    // The buffered part follows the player's reports, from the player's state when the view
    // attached it on; a player that reports no buffer shows none ahead of the position.
    void videoBufferedPart()
    {
        VideoArtifact video(QStringLiteral("/storage/clip.mp4"), QByteArray("fake"));
        FakeVideoPlayer player;
        player.setDuration(60000);
        player.setBufferProgress(1);
        video.attachPlayer(&player);
        QCOMPARE(video.bufferedValue(), 60000.0);
        QSignalSpy changed(&video, &VideoArtifact::playerChanged);
        player.setPosition(20000);
        player.setBufferProgress(0.25f);
        QVERIFY(changed.count() >= 2);
        QCOMPARE(video.bufferedValue(), 20000.0);
        player.setBufferProgress(1);
        QCOMPARE(video.bufferedValue(), 60000.0);

        ClockOnlyPlayer quiet;
        video.attachPlayer(&quiet);
        QCOMPARE(video.bufferedValue(), 30000.0);
    }

    // One download at a time, saved where the user picks, and one toast for the outcome in the
    // PDF's or the document's words.
    void downloads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("message");
        const QString askPdf = QStringLiteral("Ask for the PDF again in chat.");
        const QString askDoc = QStringLiteral("Ask for the document again in chat.");
        QTest::newRow("pdf saved") << "pdf" << 200 << true << "PDF saved"
                                   << "";
        QTest::newRow("pdf cancelled") << "pdf" << 200 << false << ""
                                       << "";
        QTest::newRow("pdf expired") << "pdf" << 410 << true << "This link has expired" << askPdf;
        QTest::newRow("pdf failed") << "pdf" << 500 << true << "Couldn't download this PDF" << askPdf;
        QTest::newRow("docx saved") << "docx" << 200 << true << "Saved"
                                    << "";
        QTest::newRow("docx forbidden") << "docx" << 403 << true << "This link has expired" << askDoc;
        QTest::newRow("pptx failed") << "pptx" << 502 << true << "Couldn't download the file" << askDoc;
    }
    void downloads()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(bool, pick);
        QFETCH(QString, toast);
        QFETCH(QString, message);
        Toasts toasts;
        UserFeedback::install(&toasts);
        const QString path = QStringLiteral("/storage/file");
        service->script(ordered_json{
            {"method", "GET"}, {"path", path.toStdString()}, {"status", status}, {"text", "bytes"}, {"delayMs", 100}});
        const QString target = env->path() + QStringLiteral("/saved.") + kind;
        QString suggested;
        ArtifactIO::saveLocationPicker = [&](QString, QString name, QString) -> QCoro::Task<std::optional<QString>> {
            suggested = name;
            co_return pick ? std::optional<QString>(target) : std::nullopt;
        };
        service->clearJournal();
        DocumentActions actions;
        actions.setUrl(path);
        actions.setTitle(QStringLiteral("Weekly/brief.") + kind);
        actions.setKind(kind);
        actions.download();
        QVERIFY(actions.downloading());
        actions.download();  // a second tap while saving does nothing
        QTRY_VERIFY(!actions.downloading());
        QCOMPARE(gets(path), 1);
        QCOMPARE(toasts.shown.size(), toast.isEmpty() ? 0 : 1);
        if (!toast.isEmpty()) {
            QCOMPARE(toasts.shown[0].title, toast);
            QCOMPARE(toasts.shown[0].message, message);
        }
        if (status == 200) {
            QCOMPARE(suggested, QStringLiteral("Weekly_brief.") + kind);
            QCOMPARE(QFile::exists(target), pick);
        }
    }

    // Only http and https leave the app; a path of the service is opened on the API base.
    void openExternally_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://files.example/a.pdf?sig=1"
                               << "https://files.example/a.pdf?sig=1";
        QTest::newRow("service path") << "/documents/doc-brief-pdf/content"
                                      << "api:/documents/doc-brief-pdf/content";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("unparsable") << "http://[bad/a.pdf"
                                    << "";
    }
    void openExternally()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        opened.replace(QLatin1String("api:"), service->baseUrl(MicroserviceHost::api));
        RecordingOpener opener;
        ExternalLinkOpener::install(&opener);
        DocumentActions actions;
        actions.setUrl(url);
        QCOMPARE(actions.openExternally(), !opened.isEmpty());
        QCOMPARE(opener.opened.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(opener.opened[0].toString(), opened);
    }

    // The artifact each format opens as; a file whose format only its bytes told is not fetched
    // twice.
    void artifactPerFormat_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::newRow("pdf by its bytes") << "/documents/doc-brief-pdf/content"
                                          << ""
                                          << "pdf"
                                          << "MediaArtifact";
        // A card names the file: its extension tells a picture, whose bytes alone tell nothing.
        QTest::newRow("image by the card's file name") << "/documents/doc-chart-png/content"
                                                       << "pipeline_chart.png"
                                                       << "image"
                                                       << "MediaArtifact";
        QTest::newRow("audio by its extension") << "/storage/summary.mp3"
                                                << ""
                                                << "audio"
                                                << "AudioArtifact";
        QTest::newRow("video by its extension") << "/storage/clip.mp4"
                                                << ""
                                                << "video"
                                                << "VideoArtifact";
        QTest::newRow("word by its extension") << "/storage/board.docx"
                                               << ""
                                               << "docx"
                                               << "UrlArtifact";
    }
    void artifactPerFormat()
    {
        QFETCH(QString, url);
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        QFETCH(QString, type);
        ArtifactPanelController panel;
        service->clearJournal();
        if (fileName.isEmpty())
            waitForOrThrow(panel.openFromUrl(url));
        else
            waitForOrThrow(panel.openFromUrl(url, fileName, std::nullopt, std::nullopt));
        QCOMPARE(panel.kind(), kind);
        QCOMPARE(QString::fromLatin1(panel.artifactObject()->metaObject()->className()), type);
        const int fetched = gets(url);
        if (auto* media = qobject_cast<MediaArtifact*>(panel.artifactObject())) {
            media->load();
            QTRY_VERIFY(!media->isFetching());
            if (fetched == 1)
                QVERIFY(!media->hasError());
        }
        QVERIFY(gets(url) <= 1);
    }

    // Every file the local service seeds for the panel opens, the way a card opens it (its
    // content path and file name), as the kind its record names, and a media file's local copy
    // is made from the served bytes.
    void seededFilesOpenAsTheirKind_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind");
        int seeded = 0;
        for (const auto& r : service->records(QStringLiteral("documents"))) {
            // The shared demo files; a library record (one with its format family) belongs to
            // its owner alone and is not found for another account.
            if (!r.contains("file") || r.contains("format"))
                continue;
            ++seeded;
            const QString id = QString::fromStdString(r.value("id", ""));
            QTest::newRow(qPrintable(id)) << id << QString::fromStdString(r.value("fileName", ""))
                                          << QString::fromStdString(r.value("kind", ""));
        }
        QVERIFY(seeded >= 7);
    }
    void seededFilesOpenAsTheirKind()
    {
        QFETCH(QString, id);
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        ArtifactPanelController panel;
        const QString url = QStringLiteral("/documents/") + id + QStringLiteral("/content");
        waitForOrThrow(panel.openFromUrl(url, fileName, std::nullopt, std::nullopt));
        QCOMPARE(panel.kind(), kind);
        if (auto* media = qobject_cast<MediaArtifact*>(panel.artifactObject())) {
            media->load();
            QTRY_VERIFY(!media->isFetching());
            QVERIFY(!media->hasError());
            QVERIFY(QFileInfo(media->localUrl().toLocalFile()).size() > 0);
        }
        panel.close();
        QVERIFY(paneltest::leasesGivenBack());
    }
};

APP_TEST_CLASS(MediaArtifactsTest)
#include "test_media_artifacts.moc"
