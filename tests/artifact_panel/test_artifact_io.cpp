// Fetching, saving and write leases against the local service: which requests carry the bearer,
// the lease's life (taken, refused to a second editor, renewed, retried, expired, given back),
// stale saves, and the expiring links.
#include "journal_header.h"
#include "local_service_fixture.h"
#include "panel_test_support.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/document_edit_session.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "test_main.h"

#include <QSignalSpy>

using apptest::waitForOrThrow;

namespace {
// The document nearly all cases here work on. Its content is served at
// "/documents/doc-pipeline-csv/content" and starts with "region", which is why several fetches
// compare just the first six bytes.
const QString csvId = QStringLiteral("doc-pipeline-csv");

// Builds an open CSV document without the panel. saveUrl serves both as the address it is read
// from and as the one it is saved to. The backend id stays csvId whatever URL is given, so a case
// that needs another source, or no save URL at all, has to overwrite `source` afterwards.
OpenArtifact csvArtifact(const QByteArray& bytes, const QString& saveUrl)
{
    OpenArtifact a;
    a.title = QStringLiteral("pipeline_by_region.csv");
    a.format = DocumentFormat::csv;
    a.source = UrlSource{saveUrl, saveUrl};
    // release() hands the buffer over to the shared pointer, which becomes its owner. Cases that
    // need the CSV calls cast artifact.get() back to CsvBuffer, which holds because nothing else
    // is put there by this function.
    a.artifact = std::shared_ptr<Artifact>(CsvBuffer::fromBytes(bytes).release());
    a.backendArtifactId = csvId;
    return a;
}
}  // namespace

// The service process is started once for the class, while its state, the home and the owner's
// token are renewed before each case. A case may therefore save, script or change the lease
// settings without undoing it for the next one, as long as its sessions' requests have landed by
// cleanup().
class ArtifactIOTest : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalServiceFixture> service;
    // Replaced by init() for each case; the stored tokens live in it, so signing in as someone
    // else lasts no longer than the case.
    std::unique_ptr<TestEnv> env;
    QString ownerToken;

    // Picks the journal entries whose path matches exactly, in the order the journal holds them.
    // Without a method, requests of any method count; with one, say "PUT", a fetch of the same
    // path is left out.
    QList<ordered_json> requestsTo(const QString& path, const char* method = nullptr)
    {
        QList<ordered_json> out;
        for (const auto& e : service->journal())
            if (QString::fromStdString(e.value("path", "")) == path && (!method || e.value("method", "") == method))
                out << e;
        return out;
    }
    // A header that was not sent reads as an empty string, so the cases test for absence with
    // isEmpty() and cannot tell it from a header sent empty.
    static QString header(const ordered_json& entry, const char* name)
    {
        return apptest::journalHeader(entry, QLatin1String(name)).value_or(QString());
    }
    // Swaps the access token alone; the expiry that init() stored is not touched. Sessions already
    // started are not told of it, which the cases on two editors and on a refreshed token rely on.
    void signInAs(const QString& token) { env->put(QStringLiteral("access_token"), token); }
    // Runs a fetch that is expected to fail and returns its message. A fetch that succeeds returns
    // an empty string, so comparing with the expected text also fails when no error came.
    QString lastError(QCoro::Task<QByteArray>&& task)
    {
        try {
            waitForOrThrow(std::move(task));
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // Asks the service for a signed link in the owner's name, whoever is signed in at the moment.
    // The lifetime is passed on as given: 600 makes a link that outlives the case, and a negative
    // one such as -5 a link that has already expired.
    QString signedLink(int ttlSeconds)
    {
        const auto reply = service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/documents/%1/link?ttlSeconds=%2").arg(csvId).arg(ttlSeconds), nullptr,
            {{"Authorization", "Bearer " + ownerToken.toUtf8()}, {"X-Brand", "mendara"}});
        return QString::fromStdString(reply.json["data"].value("url", ""));
    }

private slots:
    void initTestCase() { APP_START_LOCAL_SERVICE(service, "mendara"); }
    void cleanupTestCase() { service.reset(); }
    // Qt Test calls this before every data row as well as every plain case, so each row starts
    // with the seeded document, no lease left over and the owner signed in.
    void init() { ownerToken = paneltest::freshOwnerSession(*service, env); }
    // Runs once the case's local sessions are destroyed, which is when they send their leases
    // back. A request still open after the wait fails the case here, where it belongs, instead of
    // upsetting the next one.
    void cleanup() { QVERIFY(paneltest::leasesGivenBack()); }

    // The bearer goes to the API base only: scheme, host and port compared.
    void bearerOnlyToTheApiBase_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("skipAuth");
        QTest::addColumn<bool>("bearer");
        const QString api = service->baseUrl(MicroserviceHost::api);
        QUrl other(api);
        // Changes nothing but the port, so the last row shows that a matching scheme and host are
        // not enough to get the bearer.
        other.setPort(service->authPort());
        QTest::newRow("path on the base") << "/documents/" + csvId + "/content" << false << true;
        QTest::newRow("absolute on the base") << api + "/documents/" + csvId + "/content" << false << true;
        QTest::newRow("absolute on the base, skipAuth") << api + "/documents/" + csvId + "/content" << true << false;
        QTest::newRow("same host, other port") << other.toString() + "/documents/" + csvId + "/content" << false << false;
    }
    void bearerOnlyToTheApiBase()
    {
        QFETCH(QString, url);
        QFETCH(bool, skipAuth);
        QFETCH(bool, bearer);
        // Signing in and setting up may have left entries; from here on the journal holds what the
        // fetch itself sends.
        service->clearJournal();
        try {
            waitForOrThrow(ArtifactIO::fetchUrl(url, skipAuth, true));
        } catch (...) {
            // The auth port answers 404 for a document path; only the headers matter here.
        }
        const auto sent = requestsTo(QStringLiteral("/documents/") + csvId + QStringLiteral("/content"));
        // Exactly one request has to arrive, also in the row that goes to the auth port: the
        // journal covers both ports. Without this check a fetch that sent nothing would fail on
        // sent[0] instead of with a clear count.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(!header(sent[0], "Authorization").isEmpty(), bearer);
    }

    // A refusal names its status; a plain-text answer is shown cut to 200 characters, the
    // service's JSON only by its message, never as wire text.
    void fetchFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // 300 characters against a cut at 200, so the expected message holds the first 200 and an
        // uncut body would not match.
        const QString longBody = QString(300, QLatin1Char('x'));
        QTest::newRow("plain text, cut") << 404 << longBody << "Fetch failed (HTTP 404) for url: " + longBody.left(200);
        QTest::newRow("service refusal")
            << 403 << R"({"status":"error","error":"forbidden","message":"This needs the files_management permission"})"
            << "Fetch failed (HTTP 403) for url: This needs the files_management permission";
        // The "error" code is not a message for people: the text ends after "url", without a colon
        // and without "boom".
        QTest::newRow("JSON without a message") << 500 << R"({"status":"error","error":"boom"})"
                                                << "Fetch failed (HTTP 500) for url";
    }
    void fetchFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        service->script(ordered_json{
            {"method", "GET"}, {"path", "/documents/missing/content"}, {"status", status}, {"text", text.toStdString()}});
        QCOMPARE(lastError(ArtifactIO::fetchUrl(QStringLiteral("/documents/missing/content"), false, true)), expected);
        // The script is bound to the missing document's path, so this fetch gets the seeded file
        // and shows that a refusal does not spoil the fetches after it.
        QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(QStringLiteral("/documents/doc-pipeline-csv/content"))).left(6),
                 QByteArray("region"));
    }

    // Unsigned, badly signed and expired links: 401, 403, 410; a live one fetches without bearer.
    void expiringLinks()
    {
        const QString live = signedLink(600);
        QVERIFY(live.contains(QLatin1String("sig=")));
        // Drops the request that made the link, which did carry the owner's bearer, so the last
        // entry below is the fetch of the link.
        service->clearJournal();
        QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(live, true)).left(6), QByteArray("region"));
        const auto sent = service->journal();
        QVERIFY(header(sent.back(), "Authorization").isEmpty());
        QString tampered = live;
        // Puts a 0 in front of the signature and leaves the rest of the link alone: "sig=ab"
        // becomes "sig=0ab". The signature is present but wrong, hence 403, while the link cut at
        // the question mark has none and gets 401.
        tampered.replace(QLatin1String("sig="), QLatin1String("sig=0"));
        QString unsigned_ = live.left(live.indexOf(QLatin1Char('?')));
        // Fetched as the viewers fetch storage links: without the bearer.
        QVERIFY(lastError(ArtifactIO::fetchUrl(unsigned_, true, true)).startsWith(QLatin1String("Fetch failed (HTTP 401)")));
        QVERIFY(lastError(ArtifactIO::fetchUrl(tampered, true, true)).startsWith(QLatin1String("Fetch failed (HTTP 403)")));
        QVERIFY(lastError(ArtifactIO::fetchUrl(signedLink(-5), true, true)).startsWith(QLatin1String("Fetch failed (HTTP 410)")));
        // A refused link says nothing of the user's token: the session stays.
        QCOMPARE(env->secureStore->values.value(QStringLiteral("access_token")), ownerToken);
    }

    // One editor holds the lease; a second one is locked out; saving under the lease works once,
    // a save with the old hash is stale, and giving the lease back frees the document.
    void leaseLifeCycle()
    {
        const QString savePath = ArtifactIO::documentContentPath(csvId);
        const QByteArray original = waitForOrThrow(ArtifactIO::fetchUrl(savePath));
        const QString hash = ArtifactIO::contentHash(original);

        auto first = std::make_unique<DocumentEditSession>(csvId, hash);
        // The spy has to be connected before start(), or a signal sent early would be missed and
        // the wait below would run out.
        QSignalSpy firstChanged(first.get(), &DocumentEditSession::changed);
        first->start();
        // start() only sets the request going. The answer needs the event loop, so the lease
        // cannot be settled yet on this line; it is after the wait for changed().
        QVERIFY(!first->leaseSettled());
        QVERIFY(firstChanged.wait(5000));
        QVERIFY(first->canSaveInPlace());
        QVERIFY(first->expiresAt());
        QVERIFY(first->isRenewalScheduled());

        // Signs in another account while the first session stays alive and keeps its lease. That
        // is what makes the second session a rival and not the same editor again.
        signInAs(service->issueToken("usr-mendara-member", "mendara"));
        DocumentEditSession second(csvId, hash);
        QSignalSpy secondChanged(&second, &DocumentEditSession::changed);
        second.start();
        QVERIFY(secondChanged.wait(5000));
        QCOMPARE(second.lockedMessage().value_or(QString()), QStringLiteral("Locked by another editor"));
        QVERIFY(!second.canSaveInPlace());
        QVERIFY(!second.isRenewalScheduled());
        // The second editor cannot save over the held lease either.
        OpenArtifact edited = csvArtifact(original, savePath);
        edited.editable()->markDirty();
        // The hash passed here is the current one, so the refusal comes from the lease the other
        // account holds, with no token offered. It surfaces as the same exception as an outdated
        // hash does.
        QVERIFY_THROWS_EXCEPTION(StaleDocumentException, waitForOrThrow(ArtifactIO::saveToSource(edited, hash, std::nullopt)));

        // Back to the account that holds the lease, since the save below offers that session's
        // token.
        signInAs(ownerToken);
        auto* csv = static_cast<CsvBuffer*>(edited.artifact.get());
        csv->setCellById(0, 0, QStringLiteral("Northwest"));
        service->clearJournal();
        // Saves with the session's own hash and token. The returned hash is that of the bytes just
        // written, so a caller can use it as the expected hash of its next save.
        const auto newHash = waitForOrThrow(ArtifactIO::saveToSource(edited, first->contentHash(), first->leaseToken()));
        QCOMPARE(newHash.value_or(QString()), ArtifactIO::contentHash(csv->serialize()));
        const auto put = requestsTo(savePath, "PUT");
        QCOMPARE(put.size(), 1);
        QCOMPARE(header(put[0], "X-Lease-Token"), *first->leaseToken());
        // Equal to the hash the session was constructed with: waiting for the lease did not change
        // what it expects the document to be.
        QCOMPARE(header(put[0], "X-Expected-Hash"), hash);
        QCOMPARE(header(put[0], "Content-Type"), QStringLiteral("text/csv"));
        QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(savePath)), csv->serialize());

        // Saving again with the hash from before the first save: someone changed it since.
        try {
            // The lease is still held and its token is valid, so the hash alone is refused: the
            // service now has the version with "Northwest", and `hash` describes the one before
            // it.
            waitForOrThrow(ArtifactIO::saveToSource(edited, hash, first->leaseToken()));
            QFAIL("a stale save succeeded");
        } catch (const StaleDocumentException& e) {
            QCOMPARE(e.message, QStringLiteral("This document changed elsewhere. Refresh to see the latest."));
        }

        // Closing gives the lease back; then the second editor gets it.
        const QString token = *first->leaseToken();
        first.reset();
        // The session's end starts the DELETE but does not wait for it. Asking for the third lease
        // before it has arrived could still meet the old one.
        QVERIFY(QTest::qWaitFor([&] { return !requestsTo(ArtifactIO::writeLeasePath(csvId), "DELETE").isEmpty(); }, 5000));
        QCOMPARE(header(requestsTo(ArtifactIO::writeLeasePath(csvId), "DELETE")[0], "X-Lease-Token"), token);
        signInAs(service->issueToken("usr-mendara-member", "mendara"));
        // No content hash is given: taking a lease does not depend on knowing the document's
        // content.
        DocumentEditSession third(csvId, std::nullopt);
        QSignalSpy thirdChanged(&third, &DocumentEditSession::changed);
        third.start();
        QVERIFY(thirdChanged.wait(5000));
        QVERIFY(third.canSaveInPlace());
    }

    // Renewals refused with errors other than 409 are retried on the session's own timer while
    // the token stays usable; a 409 on renewal locks the session.
    void renewalRetriesThenLocks()
    {
        // Short periods let renewals and retries happen within the waits of this case; fields not
        // set here keep their defaults.
        DocumentEditSession::Timing timing;
        timing.renewMs = 150;
        timing.retryMs = 100;
        DocumentEditSession session(csvId, std::nullopt, timing);
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start();
        QVERIFY(changed.wait(5000));
        const QString token = *session.leaseToken();
        // The first acquire is a POST to the same path. Left in the journal it would count towards
        // the three below, and the wait could end after just two renewals.
        service->clearJournal();
        service->script(ordered_json{{"method", "POST"},
                                     {"path", ArtifactIO::writeLeasePath(csvId).toStdString()},
                                     {"status", 500},
                                     {"body", {{"message", "try later"}}},
                                     {"times", 2}});
        // Two POSTs are answered with 500, so a third one means both refusals were met and the
        // session asked again. It must still be able to save at that point, on the token it got at
        // first.
        QVERIFY(QTest::qWaitFor([&] { return requestsTo(ArtifactIO::writeLeasePath(csvId), "POST").size() >= 3; }, 5000));
        QVERIFY(session.canSaveInPlace());
        // The third attempt reaches the service's real answer, which replaces the token; the wait
        // covers the moment between that request being journaled and its answer being taken in.
        QVERIFY(QTest::qWaitFor([&] { return session.leaseToken() && *session.leaseToken() != token; }, 5000));
        QCOMPARE(changed.count(), 1);  // replacing the token is nothing anyone shows

        service->script(ordered_json{{"method", "POST"},
                                     {"path", ArtifactIO::writeLeasePath(csvId).toStdString()},
                                     {"status", 409},
                                     {"body", {{"message", "Locked by another editor"}}},
                                     {"times", 0}});
        QVERIFY(changed.wait(5000));
        QCOMPARE(session.lockedMessage().value_or(QString()), QStringLiteral("Locked by another editor"));
        // Once locked, the session has no token left to save with, and neither the renewal nor the
        // retry timer is running.
        QVERIFY(!session.leaseToken());
        QVERIFY(!session.isRenewalScheduled());
        QVERIFY(!session.isRetryScheduled());
        service->clearScripts();
    }

    // The lease belongs to the account, not to one access token: renewed with the token a refresh
    // left in the store, it is kept and a save under it goes through; another account stays locked out.
    void leaseKeptAcrossATokenRefresh()
    {
        DocumentEditSession::Timing timing;
        timing.renewMs = 150;
        DocumentEditSession session(csvId, std::nullopt, timing);
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start();
        QVERIFY(changed.wait(5000));
        const QString before = *session.leaseToken();
        // Another token for the same account, as a refresh would leave it. The session gets no
        // call about it and has to pick it up from the store on its next renewal.
        signInAs(service->issueToken("usr-mendara-owner", "mendara"));
        QVERIFY(QTest::qWaitFor([&] { return session.leaseToken() && *session.leaseToken() != before; }, 5000));
        // On failure the lock message is printed, which tells a lease refused to the account from
        // a renewal that just did not come.
        QVERIFY2(!session.lockedMessage(), qPrintable(session.lockedMessage().value_or(QString())));
        QVERIFY(session.canSaveInPlace());

        const QString savePath = ArtifactIO::documentContentPath(csvId);
        const QByteArray original = waitForOrThrow(ArtifactIO::fetchUrl(savePath));
        OpenArtifact edited = csvArtifact(original, savePath);
        static_cast<CsvBuffer*>(edited.artifact.get())->setCellById(0, 0, QStringLiteral("Northwest"));
        QVERIFY(waitForOrThrow(ArtifactIO::saveToSource(edited, ArtifactIO::contentHash(original), session.leaseToken())));

        signInAs(service->issueToken("usr-mendara-member", "mendara"));
        // The session above is still alive and holding the lease, so another account's request is
        // refused with the exception made for locks.
        QVERIFY_THROWS_EXCEPTION(WriteLeaseLockedException, waitForOrThrow(ArtifactIO::acquireWriteLease(csvId)));
    }

    // A lease shorter than the renewal period is renewed before it runs out.
    void renewsBeforeTheLeaseExpires()
    {
        // Makes the service hand out leases of two seconds. init() resets the service, so the
        // setting does not reach the next case.
        service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/document-lease"),
                         ordered_json{{"ttlSeconds", 2}});
        // Created without a Timing, so the renewal has to be moved forward by the lease's expiry
        // and not by a short period set in the test.
        DocumentEditSession session(csvId, std::nullopt);
        QSignalSpy changed(&session, &DocumentEditSession::changed);
        session.start();
        QVERIFY(changed.wait(5000));
        const QString token = *session.leaseToken();
        QVERIFY(QTest::qWaitFor([&] { return session.leaseToken() && *session.leaseToken() != token; }, 4000));
        QVERIFY(session.canSaveInPlace());
    }

    // A document closed while its lease request is on the way leaves nothing behind: the late
    // lease is given back.
    void closedWhileAcquiring()
    {
        // The 300 ms delay keeps the answer on its way until the session is gone. The made-up
        // token proves that the DELETE below gives back the lease from that late answer.
        service->script(ordered_json{{"method", "POST"},
                                     {"path", ArtifactIO::writeLeasePath(csvId).toStdString()},
                                     {"status", 200},
                                     {"body", {{"status", "success"}, {"data", {{"leaseToken", "late-token"}}}}},
                                     {"delayMs", 300}});
        auto session = std::make_unique<DocumentEditSession>(csvId, std::nullopt);
        session->start();
        // Destroyed without a turn of the event loop since start(), so the session has not seen
        // any answer.
        session.reset();
        QVERIFY(QTest::qWaitFor([&] { return !requestsTo(ArtifactIO::writeLeasePath(csvId), "DELETE").isEmpty(); }, 5000));
        QCOMPARE(header(requestsTo(ArtifactIO::writeLeasePath(csvId), "DELETE")[0], "X-Lease-Token"),
                 QStringLiteral("late-token"));
    }

    // What a successful answer must contain: the token is required, the expiry is optional. The
    // first answer has just a token and is taken with no expiry set; the second has an expiry but
    // no token, and is an error in spite of its status 200.
    void leaseAnswers()
    {
        service->script(ordered_json{{"method", "POST"},
                                     {"path", ArtifactIO::writeLeasePath(csvId).toStdString()},
                                     {"status", 200},
                                     {"body", {{"status", "success"}, {"data", {{"leaseToken", "t1"}}}}}});
        const WriteLease lease = waitForOrThrow(ArtifactIO::acquireWriteLease(csvId));
        QCOMPARE(lease.leaseToken, QStringLiteral("t1"));
        QVERIFY(!lease.expiresAt);
        service->script(ordered_json{{"method", "POST"},
                                     {"path", ArtifactIO::writeLeasePath(csvId).toStdString()},
                                     {"status", 200},
                                     {"body", {{"status", "success"}, {"data", {{"expiresAt", "x"}}}}}});
        try {
            waitForOrThrow(ArtifactIO::acquireWriteLease(csvId));
            QFAIL("a lease without token was taken");
        } catch (const ArtifactError& e) {
            QCOMPARE(e.message, QStringLiteral("Write-lease response missing leaseToken."));
        }
        // Ids are one path segment however they are written.
        QCOMPARE(ArtifactIO::writeLeasePath(QStringLiteral("../a b")), QStringLiteral("/documents/..%2Fa%20b/write-lease"));
    }

    // What is refused before anything is sent.
    void savesRefused_data()
    {
        QTest::addColumn<QString>("saveUrl");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("message");
        QTest::newRow("another host") << "https://storage.example/documents/x/content" << QByteArray("a\n1\n") << "2"
                                      << "This document cannot be saved in place from here. Use Save as\u2026 instead.";
        QTest::newRow("no save URL") << "" << QByteArray("a\n1\n") << "2"
                                     << "Document has no save URL. Use Save as\u2026 instead.";
        // Byte E9 followed by a line break is not valid UTF-8, so the buffer has to treat the file
        // as being in another encoding. The euro sign set into the cell does not fit that
        // encoding, and the message quotes the character to remove.
        QTest::newRow("character the encoding cannot hold")
            << "/documents/doc-pipeline-csv/content" << QByteArray("a\nJos\xe9\n") << "\u20ac"
            << "This file is not UTF-8 text, and its encoding cannot hold \u201C\u20ac\u201D. Remove the character to save the "
               "file.";
    }
    void savesRefused()
    {
        QFETCH(QString, saveUrl);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cell);
        QFETCH(QString, message);
        OpenArtifact a = csvArtifact(bytes, saveUrl);
        // csvArtifact() would store the empty text as a save URL. The row is about having none, so
        // the source is replaced by one that can be read but has no save address.
        if (saveUrl.isEmpty())
            a.source = UrlSource{QStringLiteral("/x"), std::nullopt};
        static_cast<CsvBuffer*>(a.artifact.get())->setCellById(0, 0, cell);
        service->clearJournal();
        try {
            waitForOrThrow(ArtifactIO::saveToSource(a, std::nullopt, std::nullopt));
            QFAIL("the save went out");
        } catch (const ArtifactError& e) {
            QCOMPARE(e.message, message);
        }
        QVERIFY(requestsTo(QStringLiteral("/documents/doc-pipeline-csv/content"), "PUT").isEmpty());

        // A PDF is held as a URL, with no buffer whose bytes could be written back, so saving it
        // is refused too. Just the type of the exception is checked here.
        OpenArtifact media;
        media.artifact = std::make_shared<UrlArtifact>(DocumentFormat::pdf, QStringLiteral("/x.pdf"));
        QVERIFY_THROWS_EXCEPTION(ArtifactError, waitForOrThrow(ArtifactIO::saveToSource(media, std::nullopt, std::nullopt)));
    }

    // A save the service turns down: a refusal naming the right the member lacks reads by the
    // right's name, as everywhere else; another answer keeps the service's message.
    void saveAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The "permission" field decides: files_management is turned into the name "Manage Files"
        // and the service's own sentence is dropped. The next row has no such field, so its
        // message is shown as it came.
        QTest::newRow("refused, naming the right")
            << 403
            << R"({"message":"This needs the files_management permission of the account you act for","permission":"files_management"})"
            << "You don't have access to this. It needs the Manage Files permission.";
        QTest::newRow("refused in the service's words") << 403 << R"({"message":"Archived documents are read-only"})"
                                                        << "Archived documents are read-only";
        // With neither a message nor a permission in the answer, a general sentence is used and
        // "boom" stays hidden.
        QTest::newRow("server failure") << 500 << R"({"error":"boom"})"
                                        << "Could not save the document.";
    }
    void saveAnswers()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QString savePath = ArtifactIO::documentContentPath(csvId);
        service->script(
            ordered_json{{"method", "PUT"}, {"path", savePath.toStdString()}, {"status", status}, {"text", text.toStdString()}});
        OpenArtifact edited = csvArtifact(QByteArray("a\n1\n"), savePath);
        // Marks the document as edited without changing a cell; what is sent does not matter, as
        // the answer is scripted.
        edited.editable()->markDirty();
        try {
            waitForOrThrow(ArtifactIO::saveToSource(edited, std::nullopt, std::nullopt));
            QFAIL("the save succeeded");
        } catch (const ArtifactError& e) {
            QCOMPARE(e.message, message);
        }
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        // The colon and the slash each become an underscore and the space stays. The title has no
        // extension, so ".csv" is simply added.
        QTest::newRow("colon and slash") << "Q3: North/South"
                                         << ""
                                         << "Q3_ North_South.csv";
        QTest::newRow("extension replaced") << "report.xlsx"
                                            << ""
                                            << "report.csv";
        // A point at the very start does not begin an extension. Otherwise ".env" would be cut to
        // nothing and leave ".csv" as the whole name.
        QTest::newRow("only a leading point") << ".env"
                                              << ""
                                              << ".env.csv";
        // The old extension goes first, then the suffix is added, then the new extension:
        // "plan.md" to "plan" to "plan (copy)" to "plan (copy).csv".
        QTest::newRow("suffix before the extension") << "plan.md"
                                                     << " (copy)"
                                                     << "plan (copy).csv";
    }
    void fileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(ArtifactIO::documentFilename(title, DocumentFormat::csv, suffix), name);
    }

    // A document over the fetch limit is refused by its stated length, or as it streams once
    // past the limit, never waited for whole: the service's "/__test/bytes" stalls after the bytes
    // it was asked to send, so a client that waits for the whole body first only hears of the
    // dropped connection.
    void fetchSizeLimit_data()
    {
        // In the query, "size" is how many bytes the body has, "declare" the length stated up
        // front, and "stallAfter" the count after which sending pauses for "stallMs". The first
        // row states 4 MB but sends 64 KB, so just the stated length can give it away.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("refused");
        // The limit is 1 MB.
        QTest::newRow("a stated length over the limit, little sent")
            << "size=65536&stallAfter=65536&declare=4194304&stallMs=3000" << true;
        // 1179648 bytes are 1 MB and 128 KB: enough arrives before the stall to pass the limit,
        // while the rest of the 4 MB is held back.
        QTest::newRow("no stated length, streaming past the limit") << "size=4194304&stallAfter=1179648&stallMs=3000" << true;
        QTest::newRow("a true length over the limit") << "size=2097152&declare=2097152" << true;
        // Exactly 1048576 bytes are accepted, with or without a stated length: the limit itself
        // still fits, and one byte more would be over it.
        QTest::newRow("at the limit, chunked") << "size=1048576" << false;
        QTest::newRow("at the limit, stated") << "size=1048576&declare=1048576" << false;
    }
    void fetchSizeLimit()
    {
        QFETCH(QString, query);
        QFETCH(bool, refused);
        const QString url = service->baseUrl(MicroserviceHost::api) + QStringLiteral("/__test/bytes?") + query;
        if (refused) {
            // The limit is passed in bytes and named in the message as "1 MB".
            QCOMPARE(lastError(ArtifactIO::fetchUrl(url, true, true, 1024 * 1024)),
                     QStringLiteral("This file is too large to open here (over 1 MB)."));
        } else {
            QCOMPARE(waitForOrThrow(ArtifactIO::fetchUrl(url, true, true, 1024 * 1024)).size(), 1024 * 1024);
        }
    }

    void saveDialog()
    {
        const QString target = env->path() + QStringLiteral("/out.csv");
        QString askedExtension;
        // Stands in for the system's save dialog. Returning no path is what cancelling looks like:
        // saveBytesAs() then returns nothing and no file is written. The extension it is offered
        // comes from the format, without a point.
        ArtifactIO::saveLocationPicker = [&](QString, QString, QString extension) -> QCoro::Task<std::optional<QString>> {
            askedExtension = extension;
            co_return std::nullopt;
        };
        QVERIFY(!waitForOrThrow(ArtifactIO::saveBytesAs("a,b", QStringLiteral("x.csv"), DocumentFormat::csv)));
        QCOMPARE(askedExtension, QStringLiteral("csv"));
        QVERIFY(!QFile::exists(target));
        ArtifactIO::saveLocationPicker = [&](QString, QString, QString) -> QCoro::Task<std::optional<QString>> {
            co_return target;
        };
        // With a path chosen, the same call returns that path once the file is there, and the
        // bytes are written unchanged.
        QCOMPARE(waitForOrThrow(ArtifactIO::saveBytesAs("a,b", QStringLiteral("x.csv"), DocumentFormat::csv)).value_or(QString()),
                 target);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("a,b"));
        // The picker is shared by the whole process and its lambda refers to this function's
        // locals, so it must be emptied before they go out of scope.
        ArtifactIO::saveLocationPicker = {};
    }
};

APP_TEST_CLASS(ArtifactIOTest)
#include "test_artifact_io.moc"
