// The attachment record, the upload service against the local service in each reply shape it
// answers with, and the input bars' attachment rules (limits, order, removal, failed uploads).
#include "config/env_config.h"
#include "models/strict_json.h"
#include "services/chat_service.h"
#include "services/file_upload_service.h"
#include "composer_thread.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "wait_for.h"
#include "services/dictation_control.h"
#include "widgets/composer/composer_send_target.h"
#include "widgets/composer/input_bar_model.h"
#include "state/composer_capabilities.h"
#include "state/floating_composer_session.h"
#include "widgets/chat/floating_composer_host_model.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {
// Creates a file of the given size and returns its path, or an empty path when it cannot be
// opened. Opening for writing truncates, so a name used by an earlier case starts afresh.
QString makeFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // Resizing fills the file with zero bytes, so the 25 MiB cases need no buffer of that size.
    if (size > 0)
        f.resize(size);
    return path;
}

// An upload that stays open until the test releases it.
struct HeldUploads {
    // Grows as each upload starts, with the attachment as the bar handed it over. Tests wait for
    // its size to know that an upload is under way before they change anything else.
    QList<std::pair<Attachment, std::function<void(int)>>> started;
    // A level and not a pulse: while it is true, later uploads pass without waiting, and a test
    // that wants to hold one again has to set it back to false.
    bool release = false;
    // Read after the release, so it decides the outcome of an upload that is already waiting as
    // well as of later ones.
    bool fail = false;
    int ended = 0;  // the uploads released, whose outcome is handed back on the same turn
    // The returned function keeps a pointer to this object, and its coroutine reads the flags
    // after every pause. So the object must live until the uploads it started have ended, and the
    // installed function must stay in place as long. The attachment and the progress callback are
    // taken by value and live in the coroutine itself.
    InputBarModel::Uploader uploader()
    {
        return [this](Attachment a, std::function<void(int)> progress) -> QCoro::Task<Attachment> {
            started.append({a, progress});
            // Reported before the first pause, so a tile whose upload is held shows 40 percent.
            progress(40);
            // Sleeping returns to the event loop every 5 ms. A loop that did not suspend would
            // freeze the test that is to set the flag.
            while (!release)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            // Counted ahead of the outcome, so failed uploads are included.
            ++ended;
            if (fail)
                throw std::runtime_error("connection reset");
            // The id and URL are derived from the file name, for example "srv-good.txt", so a test
            // can tell the server's values from the ones the bar gave the tile.
            co_return a.copyWith(UploadStatus::success, QStringLiteral("srv-") + a.fileName,
                                 QStringLiteral("http://files/") + a.fileName, 100);
        };
    }
};
// A composer whose bar goes from Maya's thread to Tomas's and back, its uploads held by the test.
struct TwoThreads {
    // Declared first and therefore destroyed last, after the bar and the composer. The tests
    // unpack this struct with a structured binding, which goes by the order of the fields: adding
    // or moving one means changing those bindings too.
    HeldUploads held;
    apptest::BoundComposer composer;
    InputBarModel bar;
    const ComposerCapabilitiesPtr maya = apptest::whatsappThread(QStringLiteral("+1555001"), QStringLiteral("+1555001"));
    const ComposerCapabilitiesPtr tomas = apptest::whatsappThread(QStringLiteral("+1555002"), QStringLiteral("+1555002"));

    TwoThreads()
    {
        // The uploader is shared by all bars and outlives this struct. The suite's init() takes it
        // out again before the next case.
        InputBarModel::setUploaderForTesting(held.uploader());
        // Connects the bar to the composer, so that turning the session to another thread swaps
        // the tiles in the bar.
        composer.host.setBar(&bar);
    }
    // The bar's tiles by file name, each with its upload's state when `withStatus`.
    QStringList tiles(bool withStatus) const
    {
        // Gives the tiles in the bar's order, for example "for-maya.txt=uploading" with the state
        // and "for-maya.txt" without it.
        QStringList out;
        for (const auto& a : bar.attachments())
            out << (withStatus ? a.fileName + QLatin1Char('=') + Attachment::uploadStatusName(a.status) : a.fileName);
        return out;
    }
};
// Dictation that only counts how often it was started or stopped.
class CountingDictation : public DictationControl {
public:
    // Set by the test and not changed by toggle(), so a recording goes on counting as active after
    // a tap. Only the text "recording" makes isActive() true.
    QString current = QStringLiteral("idle");
    int toggles = 0;
    QString state() const override { return current; }
    QString error() const override { return {}; }
    bool isActive() const override { return current == QLatin1String("recording"); }
    void toggle() override { ++toggles; }
};

// An owner that records what the bar asked of it.
class RecordingTarget : public QObject, public ComposerSendTarget {
    Q_OBJECT
    Q_INTERFACES(ComposerSendTarget)
public:
    // Sends and stops are counted apart, so a test can tell which of the two the bar asked for and
    // that it did not ask for both.
    int sends = 0;
    int stops = 0;
    SendOutcome sendFromBar(const QString&, const std::optional<QList<Attachment>>&, InputBarModel*) override
    {
        ++sends;
        return SendOutcome::cleared;
    }
    void stopFromBar() override { ++stops; }
};
}  // namespace

// The signed-in service and the file directory serve the whole suite, while init() resets what one
// case could leave to the next. Cases about the service's replies upload for real; most of the
// bar's cases put in a held uploader, so that they decide when and how an upload ends.
class UploadsTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    QTemporaryDir files;

    void shape(const char* name)
    {
        // Sets the reply shape with a request of its own, and the uploads that follow are answered
        // in it. It therefore has to be called before the upload it is meant for.
        const auto reply = fx.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/upload-shape"),
                                               ordered_json{{"shape", name}});
        // A failed check returns from this helper only; the calling test goes on, though Qt Test
        // still counts it as failed.
        QCOMPARE(reply.status, 200);
    }
    // The file on disk really has the size the record states, so a size limit gives the same
    // verdict whichever of the two it looks at.
    Attachment picked(const QString& name, qint64 size, const QString& mime = QStringLiteral("text/plain"))
    {
        return Attachment::fromLocalFile(name, Attachment::generateId(name), makeFile(files, name, size), mime, size);
    }

private slots:
    void initTestCase() { fx.startForSuite(); }
    void cleanupTestCase()
    {
        // The last case's uploader may still point into an object that lived on that case's stack,
        // so it is taken out before the fixture stops.
        InputBarModel::setUploaderForTesting({});
        fx.stop();
    }
    void init()
    {
        // Qt Test runs init() before every data row as well, so the rows of one test start from
        // the same state.
        fx.signIn();
        // Without an uploader set for testing, the bar uploads through the real service;
        // barUploadsOneAfterAnother() relies on that.
        InputBarModel::setUploaderForTesting({});
        // The journal keeps every upload's body: read after many of them on a loaded machine it
        // could take longer than the fixture waits for it.
        fx.service->clearJournal();
    }

    void attachmentRecord()
    {
        Attachment a;
        // Only the part after the last dot counts, in lower case: "Report.Final.PDF" gives "pdf".
        // A name without a dot gives an empty extension.
        a.fileName = QStringLiteral("Report.Final.PDF");
        QCOMPARE(a.extension(), QStringLiteral("pdf"));
        a.fileName = QStringLiteral("README");
        QCOMPARE(a.extension(), QString());
        // The units are steps of 1024 with one decimal: 1023 is still bytes, 1536 / 1024 is 1.5
        // KB, and 1048576 is 1024 x 1024, so 1.0 MB.
        for (const auto& [bytes, text] :
             QList<std::pair<qint64, QString>>{{1023, "1023 B"}, {1536, "1.5 KB"}, {1048576, "1.0 MB"}}) {
            a.size = bytes;
            QCOMPARE(a.formattedSize(), text);
        }
        QCOMPARE(AttachmentFileTypes::fromJson(QStringLiteral("image")), AttachmentFileType::IMAGE);
        // A type that is not known, or not given at all, counts as a document instead of failing
        // the parse.
        QCOMPARE(AttachmentFileTypes::fromJson(QStringLiteral("gif")), AttachmentFileType::DOCUMENT);
        QCOMPARE(AttachmentFileTypes::fromJson(std::nullopt), AttachmentFileType::DOCUMENT);
        QCOMPARE(AttachmentFileTypes::fromMimeType(QStringLiteral("video/mp4")), AttachmentFileType::VIDEO);
        // The MIME type is matched with regard to case, so "Image/png" is not taken for an image.
        QCOMPARE(AttachmentFileTypes::fromMimeType(QStringLiteral("Image/png")), AttachmentFileType::DOCUMENT);

        // A stored record may use "name" and "contentType" for the file name and the MIME type. It
        // counts as uploaded already, since its status reads success without the JSON saying so.
        const auto stored = Attachment::fromJson(ordered_json{{"name", "notes.txt"}, {"contentType", "text/plain"}});
        QCOMPARE(stored.fileName, QStringLiteral("notes.txt"));
        QCOMPARE(stored.mimeType, QStringLiteral("text/plain"));
        QCOMPARE(stored.fileType, AttachmentFileType::DOCUMENT);
        QCOMPARE(stored.size, qint64(0));
        QCOMPARE(stored.status, UploadStatus::success);
        QVERIFY_THROWS_EXCEPTION(ModelParseError, Attachment::fromJson(ordered_json{{"id", 5}}));
        // An absent URL is written as null, not left out, and the upload status is not written.
        // The keys are compared in their written order.
        const std::string written =
            R"({"id":"","url":null,"fileName":"notes.txt","fileType":"DOCUMENT","mimeType":"text/plain","size":0})";
        QCOMPARE(stored.toJson().dump(), written);

        const auto local = Attachment::fromLocalFile("a.png", "id1", "/tmp/a.png", "image/png", 10);
        QCOMPARE(local.fileType, AttachmentFileType::IMAGE);
        QCOMPARE(local.status, UploadStatus::pending);
        // An empty argument to copyWith() means "keep the old value". That is why the message set
        // here survives the step back to pending on the next line: passing nothing cannot clear
        // it.
        const auto failed = local.copyWith(UploadStatus::error, {}, {}, {}, QStringLiteral("boom"));
        QCOMPARE(failed.copyWith(UploadStatus::pending).errorMessage.value(), QStringLiteral("boom"));
        // The id is the file name, a number of thirteen digits and a number ending in 000, joined
        // by hyphens. The pattern escapes the dot so that it matches only a dot.
        QVERIFY(
            QRegularExpression(QStringLiteral("^a\\.png-\\d{13}-\\d+000$")).match(Attachment::generateId("a.png")).hasMatch());
    }

    void fileRecordOfEachReplyShape_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("url");  // empty: no URL
        QTest::newRow("list") << R"([{"url":"u1"}])"
                              << "u1";
        QTest::newRow("files") << R"({"files":[{"url":"u2"}]})"
                               << "u2";
        // An empty "files" list does not end the search: the record is then looked for under
        // "data".
        QTest::newRow("empty files falls through") << R"({"files":[],"data":{"url":"u3"}})"
                                                   << "u3";
        QTest::newRow("data list") << R"({"data":[{"url":"u4"}]})"
                                   << "u4";
        // This record has no URL, so one is put together from the storage base, the bucket and the
        // path. The base depends on the configuration; STORAGE/ marks its place until the
        // comparison.
        QTest::newRow("successful") << R"({"data":{"successful":[{"id":"x","bucketName":"b","path":"p/q.pdf"}]}})"
                                    << "STORAGE/b/p/q.pdf";
        QTest::newRow("data map") << R"({"data":{"url":"u5"}})"
                                  << "u5";
        // A record is found here but holds nothing to make a URL from, which must give none and
        // not a half-built address. The next row does the same with a bucket that lacks its path.
        QTest::newRow("no url") << R"({"data":{"id":"x"}})"
                                << "";
        QTest::newRow("only bucket") << R"({"data":{"bucketName":"b"}})"
                                     << "";
        // An empty list, like the bare text in the next row, yields no URL and must not throw.
        QTest::newRow("empty list") << R"([])"
                                    << "";
        QTest::newRow("text") << R"("ok")"
                              << "";
    }
    void fileRecordOfEachReplyShape()
    {
        QFETCH(QString, body);
        QFETCH(QString, url);
        const auto record = FileUploadService::fileRecordOf(ordered_json::parse(body.toStdString()));
        // Both ways of having no URL, no record and a record without one, end as an absent value,
        // which the rows write as empty text.
        const auto found = record ? FileUploadService::fileUrlOf(*record) : std::nullopt;
        QCOMPARE(found.value_or(QString()), QString(url).replace(QStringLiteral("STORAGE/"), EnvConfig::storageBaseUrl()));
    }

    // Each shape the local service answers in gives the uploaded file, which it serves back.
    void uploadAgainstTheService_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("serverId");  // the reply names the server's id
        // The shape's name doubles as the row's name, so a failure says which reply was not
        // understood.
        for (const char* s : {"successful", "list", "files", "data-list", "data", "bucket", "empty-files"})
            QTest::newRow(s) << s << true;
    }
    void uploadAgainstTheService()
    {
        QFETCH(QString, shape);
        // Written with this-> because the fetched QString of the same name hides the member
        // function.
        this->shape(shape.toLatin1().constData());
        const QByteArray content("quarterly numbers\n");
        // Created empty and filled below: the bytes served back are compared later, so they have
        // to be known text rather than zeros.
        const QString path = makeFile(files, QStringLiteral("numbers.csv"), 0);
        {
            // The inner block closes the file, which flushes it, before the upload reads it. Left
            // open, the content could still sit in the buffer.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const auto a = Attachment::fromLocalFile("numbers.csv", "local-1", path, "text/csv", content.size());
        QList<int> progress;
        // The callback refers to a local list. That works because the wait returns only when the
        // upload has ended or failed.
        const Attachment done = apptest::waitForOrThrow(
            FileUploadService::instance().uploadFile(a, [&](int p) { progress << p; }));
        QCOMPARE(done.status, UploadStatus::success);
        // The id the file was given locally must give way to the server's.
        QVERIFY(done.id != QStringLiteral("local-1"));
        QCOMPARE(done.uploadProgress, 100);
        // Only the two ends are fixed, 0 first and 100 last; how many steps lie between may vary
        // with the network layer.
        QCOMPARE(progress.first(), 0);
        QCOMPARE(progress.last(), 100);
        // The request helper is told the host separately, so just the path of the returned URL is
        // passed on.
        const auto served = fx.service->request(MicroserviceHost::api, "GET", QUrl(*done.url).path());
        QCOMPARE(served.status, 200);
        QCOMPARE(served.body, content);
        // The client sent it as a multipart form with the bearer.
        bool posted = false;
        // value() with a default keeps a journal entry without these keys from throwing.
        for (const auto& e : fx.service->journal())
            if (e.value("path", "") == "/upload/multiple")
                posted = e.value("method", "") == "POST";
        QVERIFY(posted);
    }

    void uploadFailures_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("error");
        QTest::newRow("no url in reply") << "no-url" << qint64(10) << "Upload failed: No URL returned";
        // The limit is 25 x 1024 x 1024 = 26214400 bytes, so this file is exactly one byte over
        // it.
        QTest::newRow("over 25 MiB") << "successful" << qint64(26214401) << "File exceeds 25MB limit";
    }
    void uploadFailures()
    {
        QFETCH(QString, shape);
        QFETCH(qint64, size);
        QFETCH(QString, error);
        this->shape(shape.toLatin1().constData());
        // Cleared after shape(), so that the check for an empty journal below sees only what the
        // upload itself sent.
        fx.service->clearJournal();
        const Attachment done = apptest::waitForOrThrow(FileUploadService::instance().uploadFile(picked("big.bin", size)));
        QCOMPARE(done.status, UploadStatus::error);
        QCOMPARE(done.errorMessage.value_or(QString()), error);
        // Holds for the oversized row only: the other row needs the server's reply to fail and so
        // does send a request.
        if (size > FileUploadService::maxFileBytes)
            QVERIFY(fx.service->journal().empty());  // refused before any request
    }

    void exactly25MiBIsUploaded()
    {
        shape("successful");
        // A file of exactly the limit is accepted; only a larger one is refused.
        const Attachment done = apptest::waitForOrThrow(FileUploadService::instance().uploadFile(picked("edge.bin", 26214400)));
        QCOMPARE(done.status, UploadStatus::success);
    }

    void uploadWithoutAFile()
    {
        Attachment none = Attachment::fromLocalFile("x.txt", "x", QString(), "text/plain", 1);
        // The path is taken away altogether, which gives another message than a path that leads to
        // no file, as tested next.
        none.path.reset();
        QCOMPARE(apptest::waitForOrThrow(FileUploadService::instance().uploadFile(none)).errorMessage.value(),
                 QStringLiteral("No local file path provided"));
        const auto gone = Attachment::fromLocalFile("x.txt", "x", files.filePath("missing.txt"), "text/plain", 1);
        QCOMPARE(apptest::waitForOrThrow(FileUploadService::instance().uploadFile(gone)).errorMessage.value(),
                 QStringLiteral("File not found"));
        // The invalid MIME type ends in an error record, not in an exception out of the wait. Only
        // the start of the message is compared; the rest is free to change.
        const auto badMime = picked("odd.txt", 3, QStringLiteral("not a type"));
        QVERIFY(apptest::waitForOrThrow(FileUploadService::instance().uploadFile(badMime))
                    .errorMessage.value()
                    .startsWith(QStringLiteral("Upload failed: ")));
    }

    void serverRefusal()
    {
        // The scripted answer replaces the service's own for this method and path, so the upload
        // meets a status 500 whatever shape was set earlier.
        fx.service->script("api", "POST", "/upload/multiple", 500, ordered_json{{"status", "error"}, {"message", "disk full"}});
        const Attachment done = apptest::waitForOrThrow(FileUploadService::instance().uploadFile(picked("r.txt", 5)));
        QCOMPARE(done.status, UploadStatus::error);
        // Fixes that the user gets some message, without fixing its wording.
        QVERIFY(done.errorMessage && !done.errorMessage->isEmpty());
        fx.service->clearScripts();
    }

    void serviceRefusesWhatIsNoUpload()
    {
        // These requests go to the local service directly, past the client. They show that the
        // service the upload tests rely on does refuse bad requests. The headers are complete
        // here, so the 400 is due to the JSON body, which is no multipart form.
        const QString token = fx.ownerToken();
        const QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}};
        auto reply = fx.service->request(MicroserviceHost::api, "POST", QStringLiteral("/upload/multiple"),
                                         ordered_json{{"files", "x"}}, headers);
        QCOMPARE(reply.status, 400);
        // Again no upload in the body, but this time without a bearer. The 401 shows that the
        // sign-in is judged before the body.
        reply = fx.service->request(MicroserviceHost::api, "POST", QStringLiteral("/upload/multiple"), ordered_json{{"a", 1}},
                                    {{"X-Brand", "mendara"}});
        QCOMPARE(reply.status, 401);  // no bearer
        QCOMPARE(fx.service->request(MicroserviceHost::api, "GET", QStringLiteral("/storage/uploads/nope/x.txt")).status, 404);
    }

    void mimeByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("home");
        // The extension is compared without regard to case.
        QTest::newRow("pdf") << "a.PDF"
                             << "application/pdf"
                             << "application/pdf";
        QTest::newRow("docx") << "a.docx"
                              << "application/vnd.openxmlformats-officedocument.wordprocessingml.document"
                              << "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
        QTest::newRow("jpeg") << "a.jpeg"
                              << "image/jpeg"
                              << "image/jpeg";
        // The two styles keep different lists: webp is known to the desktop bar, while the home
        // bar falls back to the general binary type. Merging the lists would change this row.
        QTest::newRow("webp") << "a.webp"
                              << "image/webp"
                              << "application/octet-stream";
        QTest::newRow("mov") << "a.mov"
                             << "video/quicktime"
                             << "video/quicktime";
        // A name without an extension and an extension nobody lists, as in the next row, both end
        // at the general binary type rather than at an empty one.
        QTest::newRow("no dot") << "README"
                                << "application/octet-stream"
                                << "application/octet-stream";
        QTest::newRow("unknown") << "a.zip"
                                 << "application/octet-stream"
                                 << "application/octet-stream";
    }
    void mimeByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, desktop);
        QFETCH(QString, home);
        QCOMPARE(InputBarModel::mimeFromExt(name, InputBarModel::Desktop), desktop);
        QCOMPARE(InputBarModel::mimeFromExt(name, InputBarModel::HomeStyle), home);
    }

    // Real uploads through the bar: each file after the previous one, the tile's server id and URL.
    void barUploadsOneAfterAnother()
    {
        // init() has removed any uploader set for testing, so this bar uploads to the local
        // service and needs a reply shape.
        shape("successful");
        InputBarModel bar;
        QStringList paths{makeFile(files, "one.txt", 3), makeFile(files, "two.png", 4)};
        // The wait ends when both files are done, so the checks below need no further waiting. The
        // tiles keep the order in which the paths were given.
        apptest::waitForOrThrow(bar.addFiles(paths));
        QCOMPARE(bar.attachmentCount(), 2);
        QCOMPARE(bar.attachments().at(0).fileName, QStringLiteral("one.txt"));
        QCOMPARE(bar.attachments().at(1).mimeType, QStringLiteral("image/png"));
        for (const auto& a : bar.attachments())
            QVERIFY(a.isUploaded());
    }

    // The files added for one thread stay with it: another thread's composer opens without them
    // and has its own; back on the first thread they are there again; the account's end lets
    // every one go.
    void attachmentsStayWithTheirTarget()
    {
        TwoThreads threads;
        auto& [held, composer, bar, maya, tomas] = threads;
        auto& session = composer.session;
        // Released from the start, so uploads finish without being held: this case is about whose
        // files show, not about timing.
        held.release = true;
        const auto names = [&threads] { return threads.tiles(false); };
        session.declareCapabilities(maya);
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, QStringLiteral("for-maya.txt"), 1)}));
        QCOMPARE(names(), QStringList{QStringLiteral("for-maya.txt")});
        session.declareCapabilities(tomas);
        QCOMPARE(names(), QStringList{});
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, QStringLiteral("for-tomas.txt"), 1)}));
        session.declareCapabilities(maya);
        QCOMPARE(names(), QStringList{QStringLiteral("for-maya.txt")});
        session.declareCapabilities(tomas);
        QCOMPARE(names(), QStringList{QStringLiteral("for-tomas.txt")});
        // Tomas's files leave the bar at once. Maya's are not shown at this moment, so they are
        // checked by going back to her thread.
        session.forgetDrafts();
        QCOMPARE(names(), QStringList{});
        session.declareCapabilities(maya);
        QCOMPARE(names(), QStringList{});
    }

    // The files of a draft go with its words when the user works for another team, and come back
    // with them: the other team's composer opens without them (they were added for the team
    // left), back on the first team they are there again, in its thread and in its plain chat
    // alike; one still uploading when the team changes ends where it went. The account's end lets
    // every team's go.
    void attachmentsStayWithTheirTeam()
    {
        TwoThreads threads;
        auto& [held, composer, bar, maya, tomas] = threads;
        auto& session = composer.session;
        const auto shown = [&threads] { return threads.tiles(true); };
        held.release = true;
        session.declareCapabilities(maya);
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, QStringLiteral("for-maya.txt"), 1)}));
        // Leaves the thread for the plain chat of the same team, which has files of its own;
        // Maya's stay behind with her thread.
        session.resetCapabilities();
        // Hold uploads again, so that the next one is still running when the team changes.
        held.release = false;
        auto adding = bar.addFiles({makeFile(files, QStringLiteral("for-the-team.txt"), 1)});
        // If a check fails while the upload is held, the guard lets its loop end. Declared after
        // the struct, it runs before the struct is destroyed.
        const auto endUpload = qScopeGuard([&held] { held.release = true; });
        // Maya's upload was the first, so a size of 2 means that the team's file has started.
        // Switching earlier would not test a running upload.
        QTRY_COMPARE(held.started.size(), 2);
        session.setDraft(QStringLiteral("See the rota"));

        // The first argument names the team left and the second the team entered; the way back
        // below has them the other way round.
        session.switchAccount(QString(), QStringLiteral("L2"));
        QCOMPARE(session.draft(), QString());
        QCOMPARE(shown(), QStringList{});
        held.release = true;
        apptest::waitForOrThrow(std::move(adding));
        QCOMPARE(shown(), QStringList{});  // its upload ended away from its team's bar
        session.declareCapabilities(maya);
        QCOMPARE(shown(), QStringList{});  // the same thread in the other team has none
        session.resetCapabilities();

        session.switchAccount(QStringLiteral("L2"), QString());
        QCOMPARE(session.draft(), QStringLiteral("See the rota"));
        // The upload ended while the other team's composer showed, and still its success reached
        // the tile where it was kept.
        QCOMPARE(shown(), QStringList{QStringLiteral("for-the-team.txt=success")});
        session.declareCapabilities(maya);
        QCOMPARE(shown(), QStringList{QStringLiteral("for-maya.txt=success")});

        session.resetCapabilities();
        session.switchAccount(QString(), QStringLiteral("L2"));
        // Called while the second team is active, so it has to reach the drafts put away for the
        // first team too, both the plain chat's and Maya's.
        session.forgetDrafts();
        session.switchAccount(QStringLiteral("L2"), QString());
        QCOMPARE(shown(), QStringList{});
        session.declareCapabilities(maya);
        QCOMPARE(shown(), QStringList{});
    }

    // A file still uploading when the composer turns to another thread goes with the draft it
    // was added to: the other thread's bar never shows it, waits for it or sends it; its upload's
    // end reaches it wherever it is, and back on the first thread it is there, uploaded (or still
    // uploading, when the user came back first). The account's end lets it go even mid-upload.
    void anUploadGoesWithItsDraft_data()
    {
        // At most one flag is set in a row. With none set, the upload ends well while the other
        // thread shows.
        QTest::addColumn<bool>("backBeforeItEnds");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("it ends while away") << false << false << false;
        QTest::newRow("it fails while away") << false << true << false;
        QTest::newRow("back before it ends") << true << false << false;
        QTest::newRow("the account ends meanwhile") << false << false << true;
    }
    void anUploadGoesWithItsDraft()
    {
        QFETCH(bool, backBeforeItEnds);
        QFETCH(bool, fails);
        QFETCH(bool, forgotten);
        TwoThreads threads;
        auto& [held, composer, bar, maya, tomas] = threads;
        auto& session = composer.session;
        // Set before the upload starts, but it takes effect only on release, so the tile still
        // reads "uploading" until then.
        held.fail = fails;
        const auto shown = [&threads] { return threads.tiles(true); };
        session.declareCapabilities(maya);
        // The task is kept and not waited for: it cannot end before the release below.
        auto adding = bar.addFiles({makeFile(files, QStringLiteral("for-maya.txt"), 1)});
        // Tells the guard whether the task was already handed to a wait. A moved-from task must
        // not be waited for again.
        bool ended = false;
        // A case that fails half-way still lets its upload end before the held one goes.
        const auto endUpload = qScopeGuard([&] {
            held.release = true;
            if (ended)
                return;
            // The guard runs inside a destructor, and an exception leaving a destructor would end
            // the whole test program.
            try {
                apptest::waitForOrThrow(std::move(adding));
            } catch (const std::exception&) {
            }
        });
        QTRY_COMPARE(held.started.size(), 1);
        QCOMPARE(shown(), QStringList{QStringLiteral("for-maya.txt=uploading")});

        session.declareCapabilities(tomas);
        QCOMPARE(shown(), QStringList{});
        // Text is needed for the bar to have anything to send. It can go out at once because only
        // the uploads of the tiles shown are counted as active.
        bar.setText(QStringLiteral("Hi Tomas"));
        QVERIFY2(!bar.hasActiveUploads(), "Tomas's send waits for Maya's file");
        QVERIFY(bar.canSend());
        if (forgotten)
            session.forgetDrafts();
        // Coming back early must show the tile still uploading, so its state was kept and not
        // guessed at the switch.
        if (backBeforeItEnds) {
            session.declareCapabilities(maya);
            QCOMPARE(shown(), QStringList{QStringLiteral("for-maya.txt=uploading")});
        }
        held.release = true;
        // Set before the wait and not after it: if the wait throws, the task has already been
        // moved away and the guard must leave it alone.
        ended = true;
        apptest::waitForOrThrow(std::move(adding));
        // Checked before turning back, while Tomas's thread still shows, since that is where a
        // late outcome could wrongly appear.
        if (!backBeforeItEnds) {
            QCOMPARE(shown(), QStringList{});  // it never appears in Tomas's bar
            session.declareCapabilities(maya);
        }
        if (forgotten) {
            QCOMPARE(shown(), QStringList{});
            return;
        }
        // A failed file is kept with its draft as an error tile and not dropped, so the user sees
        // on return what did not go up.
        const QString outcome = fails ? QStringLiteral("error") : QStringLiteral("success");
        QCOMPARE(shown(), QStringList{QStringLiteral("for-maya.txt=") + outcome});
        if (!fails)
            QCOMPARE(bar.attachments().constFirst().url.value_or(QString()), QStringLiteral("http://files/for-maya.txt"));
    }

    // A message sent with files from one conversation that ends while the composer shows another,
    // or while the user works for another team: what shows keeps its own files in the bar, and
    // the sent ones do not come back with the first conversation's draft, ready to go a second
    // time.
    void filesSentFromAConversationLeftMeanwhileGoOnce_data()
    {
        // Both rows leave the conversation while its message is being answered; they differ in
        // whether another conversation or another team takes its place.
        QTest::addColumn<bool>("teamLeft");
        QTest::newRow("another conversation shown") << false;
        QTest::newRow("another team worked for") << true;
    }
    void filesSentFromAConversationLeftMeanwhileGoOnce()
    {
        QFETCH(bool, teamLeft);
        HeldUploads held;
        held.release = true;
        InputBarModel::setUploaderForTesting(held.uploader());
        apptest::BoundComposer composer;
        // Binds the composer's two parts by their order in the struct, session before host.
        auto& [session, host] = composer;
        InputBarModel bar;
        host.setBar(&bar);
        // The host takes the bar's sends, so submit() leads to a real request to the local
        // service.
        bar.setTarget(&host);
        ChatService sending;
        ChatService other;
        const auto names = [&bar] {
            QStringList out;
            for (const auto& a : bar.attachments())
                out << a.fileName;
            return out;
        };
        // Each conversation gets a file of its own, which makes it visible when one's file shows
        // in the other's bar or vanishes with it.
        session.attach(&other, QStringLiteral("conv-other"), nullptr);
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, QStringLiteral("for-the-other.txt"), 1)}));
        session.attach(&sending, QStringLiteral("conv-sending"), nullptr);
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, QStringLiteral("sent.txt"), 1)}));
        // "held" keeps the answer open until releaseHeld(), which gives the test time to leave the
        // conversation in the middle of a send. The single event then closes the stream.
        fx.service->script(ordered_json{{"role", "ai"},
                                        {"method", "POST"},
                                        {"path", "/conversation/respond"},
                                        {"status", 200},
                                        {"held", true},
                                        {"events", ordered_json::array({{{"data", "[DONE]"}}})}});
        // The words go into the session's draft as well as into the bar, so that the empty draft
        // at the end shows that the send cleared the one kept for this conversation.
        session.setDraft(QStringLiteral("Read this"));
        bar.setText(QStringLiteral("Read this"));
        QVERIFY(bar.submit());
        // Wait until the request has reached the service; leaving earlier would test a send that
        // had not begun.
        QTRY_COMPARE(fx.service->heldCount(), 1);
        if (teamLeft) {
            session.switchAccount(QString(), QStringLiteral("L2"));
            QCOMPARE(names(), QStringList());
        } else {
            session.attach(&other, QStringLiteral("conv-other"), nullptr);
            QCOMPARE(names(), QStringList{QStringLiteral("for-the-other.txt")});
        }
        QCOMPARE(fx.service->releaseHeld(), 1);
        // The chat service and the composer's host settle separately, so all three signs are
        // awaited before the result is looked at.
        QTRY_VERIFY(!sending.isSending() && !sending.isStreaming() && !host.busy());
        // This message's own request (a chat left by an earlier case may still ask the service).
        QList<ordered_json> sent;
        // is_object() comes first because value() throws on a body of another type. The command
        // text picks out this test's own message.
        for (const auto& e : fx.service->requests(QStringLiteral("POST"), QStringLiteral("/conversation/respond")))
            if (e["body"].is_object() && e["body"].value("command", std::string()) == "Read this")
                sent << e["body"];
        // One request with one attachment: the message went out once, with just the file of the
        // conversation it was written in.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0]["attachments"].size(), size_t(1));
        if (teamLeft) {
            QCOMPARE(names(), QStringList());
            session.switchAccount(QStringLiteral("L2"), QString());
        } else {
            QCOMPARE(names(), QStringList{QStringLiteral("for-the-other.txt")});
            // Going back is the real test. A file kept with the old draft would show up again
            // here, ready to be sent a second time.
            session.attach(&sending, QStringLiteral("conv-sending"), nullptr);
        }
        QCOMPARE(names(), QStringList());
        QCOMPARE(session.draft(), QString());
        // The other conversation's file was never sent, so it must still be there in both rows.
        session.attach(&other, QStringLiteral("conv-other"), nullptr);
        QCOMPARE(names(), QStringList{QStringLiteral("for-the-other.txt")});
    }

    void barLimits()
    {
        HeldUploads held;
        held.release = true;
        InputBarModel::setUploaderForTesting(held.uploader());
        InputBarModel desktop;
        QStringList eight;
        // Eight files first, then five more with two places left: p1 and p2 are taken and the
        // other three dropped, so the last tile, at index 9, is p2.
        for (int i = 0; i < 8; ++i)
            eight << makeFile(files, QStringLiteral("f%1.txt").arg(i), 1);
        apptest::waitForOrThrow(desktop.addFiles(eight));
        apptest::waitForOrThrow(
            desktop.addFiles({makeFile(files, "p1.txt", 1), makeFile(files, "p2.txt", 1), makeFile(files, "p3.txt", 1),
                              makeFile(files, "p4.txt", 1), makeFile(files, "p5.txt", 1)}));
        QCOMPARE(desktop.attachmentCount(), 10);
        QCOMPARE(desktop.attachments().at(9).fileName, QStringLiteral("p2.txt"));
        QVERIFY(!desktop.mayPick());  // the desktop bar's button does nothing at 10
        // The desktop bar drops what does not fit without telling the user, unlike the home bar
        // below.
        QVERIFY(SignedInService::toastTitles().isEmpty());

        InputBarModel home;
        home.setStyle(InputBarModel::HomeStyle);
        // 8 + 1 = 9 files leave one place, so of the next two only q1 fits and the bar stands at
        // 10.
        apptest::waitForOrThrow(home.addFiles(eight + QStringList{makeFile(files, "n.txt", 1)}));
        QCOMPARE(home.remainingSlots(), 1);
        apptest::waitForOrThrow(home.addFiles({makeFile(files, "q1.txt", 1), makeFile(files, "q2.txt", 1)}));
        QCOMPARE(home.attachmentCount(), 10);
        QVERIFY(!home.beginPick(InputBarModel::Document));
        // After both the overfull add and the refused pick there is exactly one toast.
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Maximum 10 files allowed")});
    }

    void fileTooLarge_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("added");
        QTest::newRow("exactly 25 MiB") << qint64(26214400) << true;
        QTest::newRow("one byte more") << qint64(26214401) << false;
    }
    void fileTooLarge()
    {
        QFETCH(qint64, size);
        QFETCH(bool, added);
        HeldUploads held;
        held.release = true;
        InputBarModel::setUploaderForTesting(held.uploader());
        InputBarModel bar;
        // The file over the limit gets no tile at all, not even one with an error. The uploader is
        // released, so the accepted file finishes at once.
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, "large.bin", size)}));
        QCOMPARE(bar.attachmentCount(), added ? 1 : 0);
        // The toast's title and its detail are compared as one text, joined by " / ".
        QCOMPARE(SignedInService::toastTitles(),
                 added ? QStringList{} : QStringList{QStringLiteral("File too large / Max 25MB.")});
    }

    // A tile removed while its upload runs does not come back when the upload ends.
    void removedDuringUploadStaysRemoved()
    {
        HeldUploads held;
        InputBarModel::setUploaderForTesting(held.uploader());
        InputBarModel bar;
        // This way of adding gives the test no task to wait for, so it watches the held uploader
        // to learn that the upload has begun.
        bar.addPickedFiles({QUrl::fromLocalFile(makeFile(files, "slow.txt", 2))});
        QTRY_COMPARE(held.started.size(), 1);
        QCOMPARE(bar.attachments().at(0).status, UploadStatus::uploading);
        QCOMPARE(bar.attachments().at(0).uploadProgress, 40);
        QCOMPARE(bar.sendGlyph(), QStringLiteral("dimSpinner"));
        QCOMPARE(bar.sendTooltip(), QStringLiteral("Waiting for uploads to complete..."));
        // With text in the field, the refusal below can only be due to the running upload and not
        // to an empty message.
        bar.setText(QStringLiteral("hello"));
        QVERIFY(!bar.submit());  // refused while the upload runs
        // Tiles are addressed by id. When the upload ends later, its outcome finds no tile with
        // that id and must not add one.
        bar.removeAttachment(bar.attachments().at(0).id);
        held.release = true;
        // The upload has ended and handed its outcome back.
        QTRY_COMPARE_WITH_TIMEOUT(held.ended, 1, 20000);
        QCOMPARE(bar.attachmentCount(), 0);
    }

    // A failed upload blocks sending until its tile is removed; then the rest goes out.
    void failedUploadIsNeverSent()
    {
        HeldUploads held;
        held.release = true;
        InputBarModel::setUploaderForTesting(held.uploader());
        InputBarModel bar;
        QSignalSpy sent(&bar, &InputBarModel::sendRequested);
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, "good.txt", 2)}));
        // Changed only after the first file is done, so the bar holds one good and one failed
        // file.
        held.fail = true;
        apptest::waitForOrThrow(bar.addFiles({makeFile(files, "bad.txt", 2)}));
        QCOMPARE(bar.attachments().at(1).status, UploadStatus::error);
        // The text of the exception thrown by the uploader becomes the tile's message, while the
        // toast names the file.
        QCOMPARE(bar.attachments().at(1).errorMessage.value(), QStringLiteral("connection reset"));
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Failed to upload bad.txt")});
        // The spaces around the text serve two checks: a refused send must leave the field exactly
        // as typed, while a successful one passes the text on trimmed.
        bar.setText(QStringLiteral("  see attached  "));
        QVERIFY(!bar.submit());
        QCOMPARE(sent.count(), 0);
        QCOMPARE(SignedInService::toastTitles().last(),
                 QStringLiteral("1 file(s) failed to upload / Remove them and try again."));
        QCOMPARE(bar.text(), QStringLiteral("  see attached  "));
        bar.removeAttachment(bar.attachments().at(1).id);
        QVERIFY(bar.submit());
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("see attached"));
        const QVariantList list = sent.at(0).at(1).toList();
        QCOMPARE(list.size(), 1);
        // The message carries the id the server gave, not the one made up when the file was
        // picked.
        QCOMPARE(list.at(0).toMap().value("id").toString(), QStringLiteral("srv-good.txt"));
        // An accepted send empties the field and the tiles, so a second tap cannot repeat the
        // message.
        QCOMPARE(bar.text(), QString());
        QCOMPARE(bar.attachmentCount(), 0);
    }

    void sendRules()
    {
        InputBarModel bar;
        QSignalSpy sent(&bar, &InputBarModel::sendRequested);
        // Blank text counts as empty: nothing is sent, and the button offers dictation instead.
        bar.setText(QStringLiteral("   "));
        QVERIFY(!bar.submit());
        QCOMPARE(bar.sendGlyph(), QStringLiteral("voice"));
        QVERIFY(bar.sendActive());  // enabled with an empty field: the active colour
        bar.setText(QStringLiteral("hi"));
        // A busy bar refuses to send even with text in the field, and accepts the same text once
        // it is free again.
        bar.setBusy(true);
        QVERIFY(!bar.submit());
        QCOMPARE(bar.sendGlyph(), QStringLiteral("spinner"));
        bar.setBusy(false);
        QVERIFY(bar.submit());
        QVERIFY(!sent.at(0).at(1).isValid());  // no attachments: no list at all
        bar.setEnabled(false);
        bar.setText(QStringLiteral("x"));
        QVERIFY(!bar.sendActive());
    }

    // While an answer is being written the send button is its stop, whatever the field holds: it
    // never sends and never starts dictation; Escape stops it too. Dictation already running is
    // stopped first. Without an answer the button sends or dictates as before.
    void sendButtonWhileAnswering_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("sends");
        QTest::addColumn<int>("toggles");
        QTest::newRow("answering, empty field") << true << QString() << false << "stopAnswer" << 1 << 0 << 0;
        QTest::newRow("answering, text typed") << true << "next question" << false << "stopAnswer" << 1 << 0 << 0;
        // Dictation comes before the answer: the tap ends the recording, one toggle, and the
        // answer is not stopped yet. The glyph is the recording's "stop" rather than "stopAnswer".
        QTest::newRow("answering, dictating") << true << QString() << true << "stop" << 0 << 0 << 1;
        // With no text and nothing being answered, the same button starts dictation, which also
        // counts as one toggle.
        QTest::newRow("idle, empty field") << false << QString() << false << "voice" << 0 << 0 << 1;
        QTest::newRow("idle, text typed") << false << "hello" << false << "send" << 0 << 1 << 0;
    }
    void sendButtonWhileAnswering()
    {
        QFETCH(bool, answering);
        QFETCH(QString, text);
        QFETCH(bool, recording);
        QFETCH(QString, glyph);
        QFETCH(int, stops);
        QFETCH(int, sends);
        QFETCH(int, toggles);
        // The dictation and the owner are declared before the bar, which is handed pointers to
        // them, so they are still there when the bar is destroyed.
        CountingDictation voice;
        voice.current = recording ? QStringLiteral("recording") : QStringLiteral("idle");
        RecordingTarget owner;
        InputBarModel bar;
        bar.setVoice(&voice);
        bar.setTarget(&owner);
        bar.setText(text);
        // The owner's chat is busy with its answer: the bar is busy as well as answering.
        bar.setBusy(answering);
        bar.setAnswering(answering);
        QCOMPARE(bar.sendGlyph(), glyph);
        if (answering)
            QVERIFY(bar.sendActive());
        bar.tapSendButton();
        QCOMPARE(owner.stops, stops);
        QCOMPARE(owner.sends, sends);
        QCOMPARE(voice.toggles, toggles);
        // stopAnswer() reports whether there was an answer to stop. It does not look at the
        // dictation, so in the dictating row it stops the answer although the tap before did not.
        QCOMPARE(bar.stopAnswer(), answering);
        // Added to the tap's own stops: 1 + 1 = 2 when the tap stopped the answer, 0 + 1 = 1 in
        // the dictating row, and still 0 when idle.
        QCOMPARE(owner.stops, stops + (answering ? 1 : 0));
    }
};

// The .moc include below carries the generated code for UploadsTest and RecordingTarget, both of
// which declare Q_OBJECT in this .cpp file.
APP_TEST_CLASS(UploadsTest)
#include "test_uploads.moc"
