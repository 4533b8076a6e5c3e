// The four pages' view models: the brief detail (title and actions by state, a failure told from
// none, the audio card's texts through generating, playing, pausing, the end and failures, the
// slider, the snapshot), the history (pages of 20 to the end, a failed further page asked again,
// groups by calendar date with the year when it is not this year), the feed (the first request
// forced from page 0, the next page within 200 px, fewer than 20 ends, the day filter, an older
// answer dropped, the summary) and the update detail (titles and icons by stored platform, the
// Markdown lines, chips in order, links only for web addresses, the by-id states).
#include "settle_requests.h"
#include "held_answer.h"
#include "queued_work.h"
#include "brief_fake_player.h"
#include "pages/digests/digest_detail_view_model.h"
#include "pages/digests/digests_list_view_model.h"
#include "pages/updates/update_detail_view_model.h"
#include "pages/updates/updates_page_view_model.h"
#include "services/dio_client.h"
#include "services/external_link_opener.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QtTest>

namespace {

// Stands in for the opener behind openSource(): it notes each address as text and answers true, so
// the caller sees a successful opening while nothing is launched.
struct RecordingOpener : ExternalLinkOpener {
    QStringList opened;
    bool open(const QUrl& url) override
    {
        opened << url.toString();
        return true;
    }
};

// A fetch answered by hand: each call waits until the test gives its answer.
template <typename Answer>
struct Held {
    struct Call {
        QString type;
        std::optional<QString> date;
        bool force = false;
        int page = 0;
        std::shared_ptr<std::optional<Answer>> answer;
    };
    std::shared_ptr<QList<Call>> calls = std::make_shared<QList<Call>>();
    std::shared_ptr<Call> push(Call c)
    {
        c.answer = std::make_shared<std::optional<Answer>>();
        calls->append(c);
        return std::make_shared<Call>(c);
    }
};

using FeedAnswer = std::optional<QList<SocialUpdate>>;

// Builds n updates whose ids are the prefix and an index, such as "u0" to "u19" for n = 20. The
// title equals the id. A different prefix per page or platform keeps the rows apart, so a test can
// tell whose answer it is looking at.
QList<SocialUpdate> updates(int n, const QString& prefix = QStringLiteral("u"))
{
    QList<SocialUpdate> out;
    for (int i = 0; i < n; ++i) {
        SocialUpdate u;
        u.id = prefix + QString::number(i);
        u.title = u.id;
        out << u;
    }
    return out;
}

// Builds one page of the history with n briefs, with ids such as "d2-0" for the first brief of
// page 2. Whether a further page exists is told by totalPages and not by n, so a test sets the two
// separately.
DigestListResponse digestPage(int page, int totalPages, int n)
{
    DigestListResponse r;
    r.pagination.page = page;
    r.pagination.totalPages = totalPages;
    for (int i = 0; i < n; ++i) {
        Digest d;
        d.id = QStringLiteral("d%1-%2").arg(page).arg(i);
        d.createdAt = QDateTime(QDate(2026, 12, 17), QTime(8, 0));
        r.digests << d;
    }
    return r;
}

}  // namespace

// The local service runs from initTestCase() to cleanupTestCase(), and init() signs in again
// before each test. The detail tests go through that service, while the history and feed tests
// replace the fetch of their view model and count what it asks for.
class BriefPagesTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // The player made last by the factory, borrowed from the view model that received it. It must
    // not be used after that view model is gone; init() sets it back to null so that a test can
    // check that its own page made one.
    BriefFakePlayer* player = nullptr;

    // Starts a brief's page and returns it once its read has ended, whether well or badly. An
    // empty id asks for the latest brief.
    std::unique_ptr<DigestDetailViewModel> openDigest(const QString& id)
    {
        auto vm = std::make_unique<DigestDetailViewModel>();
        vm->start(id);
        // QTRY_VERIFY leaves the enclosing function with a plain return when it fails, which does
        // not compile in a function that returns a pointer. The lambda gives it a void function to
        // leave. After a timeout the failure is recorded, but the view model is still returned and
        // the caller runs on.
        [&] { QTRY_VERIFY(!vm->loading()); }();
        return vm;
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(s.start(&why), qPrintable(why));
        // A mounted app: the HTTP client toasts its failures unless a request says it shows its own.
        DioClient::appContext = this;
        // Each view model that asks for an audio player gets a fake one. The raw pointer is noted
        // before ownership moves to the caller, so the test can play the part of the sound backend
        // while the page holds the player.
        AudioPlayer::factory = [this](QObject* parent) {
            auto p = std::make_unique<BriefFakePlayer>(parent);
            player = p.get();
            return std::unique_ptr<AudioPlayer>(std::move(p));
        };
    }
    void init()
    {
        // Tests change what the service holds, for instance by generating audio for a brief, and
        // several compare the whole list of toasts, so each one begins from a new sign-in.
        s.signInAfresh();
        player = nullptr;
    }
    void cleanupTestCase()
    {
        // The factory captures this object and the HTTP client points at it. Both are static and
        // would outlast it, so they are cleared before the service stops.
        AudioPlayer::factory = {};
        DioClient::appContext = nullptr;
        s.stop();
    }

    // The expected phase and title for each way a read can end. Titles come from the brief when
    // there is one, and fall back to "Digest" both for none and for a failure.
    void detailStates_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");  // a scripted answer; 0: the seed's
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("title");
        QTest::newRow("latest") << "" << 0 << "content"
                                << "Daily Brief";
        QTest::newRow("one by id") << "dig-mow-0" << 0 << "content"
                                   << "Evening Brief";
        // A brief that belongs to somebody else must look like one that does not exist: the empty
        // state, with no error.
        QTest::newRow("another member's: none") << "dig-mst-1" << 0 << "empty"
                                                << "Digest";
        QTest::newRow("latest failed: error") << "" << 500 << "error"
                                              << "Digest";
        QTest::newRow("one failed: error") << "dig-mow-0" << 503 << "error"
                                           << "Digest";
    }
    void detailStates()
    {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(QString, phase);
        QFETCH(QString, title);
        // Scripted answers are matched by route and not by the address asked for, so "dig-mow-0"
        // is scripted as "/digest/:id". The latest brief has a route of its own.
        if (status)
            s.service->script("api", "GET", id.isEmpty() ? QStringLiteral("/digest/latest") : QStringLiteral("/digest/:id"),
                              status, ordered_json{{"message", "down"}});
        auto vm = openDigest(id);
        // The error is looked at first, so a page that reported both an error and emptiness would
        // count as "error" and fail the "empty" rows. "content" is what remains, which is why
        // hasDigest() is checked as well below.
        const QString got = !vm->errorMessage().isEmpty() ? QStringLiteral("error")
                            : vm->empty()                 ? QStringLiteral("empty")
                                                          : QStringLiteral("content");
        QCOMPARE(got, phase);
        QCOMPARE(vm->title(), title);
        QCOMPARE(vm->hasDigest(), phase == QLatin1String("content"));
        // A failure is said on the page, not in a toast as well.
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    void noDigestYet()
    {
        // A successful answer with null data means that no brief has been made yet. It must lead
        // to the empty state, unlike the 500 in detailStates(), which leads to an error.
        s.service->script("api", "GET", "/digest/latest", 200, ordered_json{{"success", true}, {"data", nullptr}});
        auto vm = openDigest({});
        QVERIFY(vm->empty());
        QVERIFY(vm->errorMessage().isEmpty());
        QCOMPARE(vm->title(), QStringLiteral("Digest"));
    }

    // Follows one brief through the whole life of its audio card. The steps build on each other:
    // the address made at the start is used to the end, and each tap depends on the playing state
    // left by the step before it.
    void generateThenPlay()
    {
        auto vm = openDigest(QStringLiteral("dig-mow-0"));
        QVERIFY(player);
        QCOMPARE(vm->audioTitle(), QStringLiteral("Tap to generate audio"));
        QCOMPARE(vm->audioSubtitle(), QStringLiteral("0:00 / 0:00"));
        // No duration has been reported yet, so position over duration would be 0 / 0. The slider
        // must read a plain 0 here.
        QCOMPARE(vm->sliderValue(), 0.0);
        // The service still makes the audio itself, but 600 ms late. The delay keeps the card in
        // its generating state long enough to read the texts and to tap a second time; without it
        // those checks would race with the answer.
        s.service->script(ordered_json::array(
            {{{"role", "api"}, {"method", "POST"}, {"path", "/digest/:id/audio"}, {"passThrough", true}, {"delayMs", 600}}}));
        vm->togglePlayPause();
        QCOMPARE(vm->audioTitle(), QStringLiteral("Preparing audio..."));
        QCOMPARE(vm->audioSubtitle(), QStringLiteral("This may take a few seconds"));
        QVERIFY(vm->audioSpinner());
        vm->togglePlayPause();  // ignored while generating
        QTRY_VERIFY(!vm->generating());
        QCOMPARE(vm->audioTitle(), QStringLiteral("Listen to your brief"));
        // The one call so far is the source. Playing has to wait for the player to say that it is
        // ready, which loaded() does on the next step.
        QCOMPARE(player->calls.size(), 1);
        QVERIFY(player->calls.first().startsWith(QStringLiteral("source http://")));
        player->loaded();
        QCOMPARE(player->calls.last(), QStringLiteral("play"));
        // Counts the POST requests the service received. One shows that the second tap, made while
        // generating, did not ask for the audio again.
        int posts = 0;
        for (const auto& e : s.service->journal())
            posts += e["method"] == "POST";
        QCOMPARE(posts, 1);
        // 65000 ms is 65 s, shown as 1:05, and 220000 ms is 220 s, shown as 3:40. The slider is
        // the fraction of the two, about 0.295.
        player->report(65000, 220000);
        QCOMPARE(vm->audioSubtitle(), QStringLiteral("1:05 / 3:40"));
        QCOMPARE(vm->sliderValue(), 65000.0 / 220000.0);
        // seekTo() takes a fraction of the duration and the player takes milliseconds: 0.5 of
        // 220000 is 110000. It needs the duration reported above.
        vm->seekTo(0.5);
        QCOMPARE(player->calls.last(), QStringLiteral("seek 110000"));
        // Pause, then play on from there without a second source.
        vm->togglePlayPause();
        QCOMPARE(player->calls.last(), QStringLiteral("pause"));
        vm->togglePlayPause();
        QCOMPARE(player->calls.last(), QStringLiteral("play"));
        // After the end a tap plays from the start.
        player->ended();
        vm->togglePlayPause();
        // The last two calls are compared together because their order matters: back to 0 first,
        // then play. A lone "play" would leave the player standing at its end.
        QCOMPARE(player->calls.mid(player->calls.size() - 2), (QStringList{"seek 0", "play"}));
        // Pausing, resuming and replaying all reuse the source already loaded, so in the whole run
        // it was set once.
        QCOMPARE(player->calls.filter(QStringLiteral("source")).size(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    // Failures before there is an address and failures after it differ in toast and in title. When
    // generating fails the card goes back to "Tap to generate audio"; when the player fails the
    // address is kept, so the card still offers to listen.
    void audioFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("playerFails");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty url") << 200 << QByteArray(R"({"success":true,"data":{"audioUrl":""}})") << false
                                   << "Failed to generate audio"
                                   << "Tap to generate audio";
        QTest::newRow("not success") << 200 << QByteArray(R"({"success":false})") << false << "Failed to generate audio"
                                     << "Tap to generate audio";
        // The card's toast alone, not the HTTP client's as well.
        QTest::newRow("service fails") << 500 << QByteArray(R"({"message":"voice down"})") << false << "Failed to generate audio"
                                       << "Tap to generate audio";
        // An empty answer means that nothing is scripted: the service generates the audio normally
        // and the player then fails.
        QTest::newRow("player fails") << 200 << QByteArray() << true << "Failed to play audio"
                                      << "Listen to your brief";
    }
    void audioFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, playerFails);
        QFETCH(QString, toast);
        QFETCH(QString, title);
        if (!answer.isEmpty())
            s.service->script("api", "POST", "/digest/:id/audio", status, Json::parse(answer));
        auto vm = openDigest(QStringLiteral("dig-mow-0"));
        vm->togglePlayPause();
        QTRY_VERIFY(!vm->generating());
        // Generating has ended by now, so the player already has its source and the failure is one
        // of playing.
        if (playerFails)
            player->fail();
        // Comparing with a list of one text also catches a second toast for the same failure.
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
        QCOMPARE(vm->audioTitle(), title);
    }

    // Only an address on the web becomes the player's source, whether the service has just made
    // it or the brief already held it: a player reads local files and its own protocols too.
    void onlyWebAudioPlays_data()
    {
        // "stored" says where the address comes from: true puts it in the brief as it is read,
        // false in the answer to the request that generates audio. The toast shows which of the
        // two paths turned it down.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("toast");
        QTest::newRow("made: a local file") << "file:///etc/passwd" << false << "Failed to generate audio";
        QTest::newRow("made: a bare path") << "/home/someone/.ssh/id_rsa" << false << "Failed to generate audio";
        QTest::newRow("stored: a local file") << "file:///etc/passwd" << true << "Failed to play audio";
        QTest::newRow("stored: a player's own protocol") << "lavfi://sine" << true << "Failed to play audio";
    }
    void onlyWebAudioPlays()
    {
        QFETCH(QString, address);
        QFETCH(bool, stored);
        QFETCH(QString, toast);
        // With a stored address the tap goes straight to playing, so refusing it reads "Failed to
        // play audio". Otherwise the brief is the seeded one without audio, and the refused
        // address counts as a failed generation.
        if (stored)
            s.service->script("api", "GET", "/digest/:id", 200,
                              {{"success", true},
                               {"data",
                                {{"id", "dig-mow-0"},
                                 {"digestType", "EVENING"},
                                 {"content", "A brief."},
                                 {"audioUrl", Json::sstr(address)},
                                 {"createdAt", "2026-12-16T20:00:00.000Z"}}}});
        else
            s.service->script("api", "POST", "/digest/:id/audio", 200,
                              {{"success", true}, {"data", {{"audioUrl", Json::sstr(address)}}}});
        auto vm = openDigest(QStringLiteral("dig-mow-0"));
        QVERIFY(player);
        vm->togglePlayPause();
        QTRY_VERIFY(!vm->generating());
        // The toast alone would not be enough: the player must not have been handed the address at
        // all, not even before the message.
        QCOMPARE(player->calls.filter(QStringLiteral("source")), QStringList());
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
    }

    // Destroys the page while its request is under way. The answer carries an empty address, which
    // on an open page gives the toast "Failed to generate audio", as in audioFailures(). No toast
    // at the end therefore shows that the late answer was not acted on.
    void closedWhileGenerating()
    {
        auto vm = openDigest(QStringLiteral("dig-mow-0"));
        s.service->script("api", "POST", "/digest/:id/audio", 200, ordered_json{{"success", true}, {"data", {{"audioUrl", ""}}}},
                          1, 400);
        vm->togglePlayPause();
        vm.reset();
        // Two requests are expected, the read of the brief and the one for its audio. Waiting for
        // both makes sure that the second really reached the service before the test waits for
        // quiet.
        QTRY_VERIFY_WITH_TIMEOUT(s.service->journal().size() >= 2, 10000);
        QVERIFY(apptest::waitUntilQuiet());  // the held answer has come back to a page that is gone
        QCOMPARE(SignedInService::toastTitles(), QStringList());
    }

    void detailSnapshot()
    {
        auto vm = openDigest(QStringLiteral("dig-mow-0"));
        const ordered_json j = DigestDetailViewModel::envelope(*vm->digest());
        // Seeded at seven yesterday evening on the user's clock, written in the user's offset (in UTC
        // with a "Z"), and echoed as written.
        const QDateTime seeded(QDate(2026, 12, 16), QTime(19, 0));
        // The text of a local QDateTime carries no offset in ISO form, so the expected value is
        // first converted to a fixed offset. That lets the test run in whatever time zone the
        // machine has.
        const QString createdAt = seeded.offsetFromUtc() == 0
                                      ? QStringLiteral("2026-12-16T19:00:00.000Z")
                                      : seeded.toOffsetFromUtc(seeded.offsetFromUtc()).toString(Qt::ISODateWithMs);
        // The dumped text is compared whole, so the order of the fields counts as well as their
        // values. ordered_json keeps them in the order they were added.
        QCOMPARE(QString::fromStdString(j.dump()),
                 QStringLiteral(
                     R"({"id":"dig-mow-0","digestType":"EVENING","createdAt":"%1","summary":"Quiet evening.","hasAudio":false})")
                     .arg(createdAt));
        // A summary made of spaces counts as missing: its key is left out and not sent as blank
        // text.
        Digest blank = *vm->digest();
        blank.summary = QStringLiteral("   ");
        QVERIFY(!DigestDetailViewModel::envelope(blank).contains("summary"));
    }

    void durations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // The numbers are cast because QTest compares the type of each value with that of its
        // column at run time, and a plain int does not match a qint64 column.
        QTest::newRow("zero") << qint64(0) << "0:00";
        QTest::newRow("1:05") << qint64(65000) << "1:05";
        // Parts of a second are dropped, not rounded: 220999 ms is 220 whole seconds, so 3:40 and
        // not 3:41.
        QTest::newRow("3:40") << qint64(220999) << "3:40";
        // 75 * 60 + 3 is 4503 s. Minutes run past 59 without turning into hours, so this reads
        // 75:03 and not 1:15:03.
        QTest::newRow("no hours") << qint64((75 * 60 + 3) * 1000) << "75:03";
    }
    void durations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(DigestDetailViewModel::formatDuration(ms), text);
    }

    void historyPages()
    {
        DigestsListViewModel vm;
        QList<int> asked;
        int failNext = 0;
        // Notes each page asked for, and throws while failNext is above zero. Throwing inside the
        // coroutine stores the exception in its task, so the view model meets it where it awaits
        // the answer.
        vm.setFetchForTesting([&](int page) -> QCoro::Task<DigestListResponse> {
            asked << page;
            if (failNext > 0) {
                --failNext;
                throw std::runtime_error("down");
            }
            // Three pages of 20, 20 and 5 briefs, which gives the counts 20, 40 and 45 checked
            // below.
            co_return digestPage(page, 3, page == 3 ? 5 : 20);
        });
        vm.start();
        QTRY_COMPARE(vm.list()->count(), 20);
        vm.onScroll(0, 1000);  // far from the end: nothing
        QCOMPARE(asked, QList<int>{1});
        failNext = 1;
        // 150 px are left below the view, near enough to ask for page 2. That request fails: the
        // 20 briefs stay and no page error is shown, since there is still something to read.
        vm.onScroll(850, 1000);
        QTRY_VERIFY(!vm.list()->isLoadingMore());
        QCOMPARE(vm.list()->count(), 20);
        QVERIFY(vm.errorMessage().isEmpty());
        vm.onScroll(850, 1000);  // the failed page again
        QTRY_COMPARE(vm.list()->count(), 40);
        vm.onScroll(1850, 2000);
        QTRY_COMPARE(vm.list()->count(), 45);
        // Near the end again, but page 3 was the last of 3. The queued work is allowed to run
        // first, so that a request wrongly started here would show up in the list.
        vm.onScroll(2850, 3000);
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(asked, (QList<int>{1, 2, 2, 3}));
    }

    void historyFirstPageFails()
    {
        DigestsListViewModel vm;
        vm.setFetchForTesting([](int) -> QCoro::Task<DigestListResponse> {
            throw std::runtime_error("down");
            // Never reached, but the co_return is what makes this lambda a coroutine. Without it
            // the exception would leave the call itself and not the task that the view model
            // awaits.
            co_return DigestListResponse{};
        });
        vm.start();
        QTRY_COMPARE(vm.errorMessage(), DigestsListViewModel::loadFailedText);
        // A failed first page must not look like a history with no briefs in it.
        QVERIFY(!vm.empty());
    }

    void historyGroups()
    {
        DigestsListViewModel vm;
        // Fixes the current day, since "Today", "Yesterday" and the year in a label all depend on
        // it.
        vm.setTodayForTesting([] { return QDate(2026, 12, 17); });
        vm.setFetchForTesting([](int) -> QCoro::Task<DigestListResponse> {
            DigestListResponse r;
            for (const char* when : {"2026-12-17T08:00:00", "2026-12-16T23:00:00", "2026-03-07T21:10:00",
                                     "2026-03-07T09:00:00.000Z", "2025-03-07T15:00:00.000Z", "2026-12-17T06:00:00"}) {
                r.digests << *Digest::fromJson({{"id", when}, {"createdAt", when}});
            }
            co_return r;
        });
        vm.start();
        QTRY_COMPARE(vm.groups().size(), 4);
        QStringList labels;
        QList<int> sizes;
        for (const auto& g : vm.groups()) {
            labels << g.toMap().value("label").toString();
            sizes << int(g.toMap().value("digests").toList().size());
        }
        // Groups stand in the order in which their day first appears. 2025 is not the year of the
        // fixed day, so that label carries its year and stays apart from the same day in 2026.
        QCOMPARE(labels, (QStringList{"Today", "Yesterday", "Mar 7", "Mar 7, 2025"}));
        // A later digest of a day already seen joins that day's group.
        QCOMPARE(sizes, (QList<int>{2, 1, 2, 1}));
    }

    void historyRoute()
    {
        DigestsListViewModel vm;
        // The id is percent-encoded, with "/" as %2F and "?" as %3F, so that it remains a single
        // path segment and cannot turn into further segments or a query.
        QCOMPARE(vm.routeOf(QStringLiteral("a/../b?c")), QStringLiteral("/digest/a%2F..%2Fb%3Fc"));
    }

    void feedPaging()
    {
        UpdatesPageViewModel vm;
        QList<std::tuple<QString, QString, bool, int>> asked;
        // The answers are handed out in order: a full page, a failure, a full page, then a short
        // one of 7. Here no value at all means that the fetch failed, while an empty list would be
        // a good answer without updates.
        QList<FeedAnswer> answers{updates(20), std::nullopt, updates(20, "n"), updates(7, "m")};
        vm.setFetchForTesting([&](QString type, std::optional<QString> date, bool force, int page) -> QCoro::Task<FeedAnswer> {
            asked << std::make_tuple(type, date.value_or(QString()), force, page);
            co_return answers.takeFirst();
        });
        vm.start();
        QTRY_COMPARE(vm.list()->count(), 20);
        QCOMPARE(asked.first(), std::make_tuple(QStringLiteral("all"), QString(), true, 0));
        vm.onScroll(790, 1000);  // 210 px left: nothing
        QCOMPARE(asked.size(), 1);
        // 199 px are left, just inside the 200 px limit; the 210 px of the step before were just
        // outside it.
        vm.onScroll(801, 1000);  // a failed further page: nothing shown, asked again next time
        QTRY_VERIFY(!vm.list()->isLoadingMore());
        QCOMPARE(vm.list()->count(), 20);
        QVERIFY(vm.errorMessage().isEmpty());
        vm.onScroll(801, 1000);
        QTRY_COMPARE(vm.list()->count(), 40);
        vm.onScroll(1801, 2000);
        QTRY_COMPARE(vm.list()->count(), 47);
        vm.onScroll(2801, 3000);  // fewer than 20 ended the feed
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(asked.size(), 4);
        // Further pages are asked for without force, unlike the first. The failed page 1 is asked
        // for twice before page 2, so page 2 is the fourth request.
        QCOMPARE(asked.at(1), std::make_tuple(QStringLiteral("all"), QString(), false, 1));
        QCOMPARE(asked.at(3), std::make_tuple(QStringLiteral("all"), QString(), false, 2));
        QCOMPARE(vm.summary(), QStringLiteral("47 All updates"));
    }

    void feedFirstPageFails()
    {
        UpdatesPageViewModel vm;
        vm.setFetchForTesting(
            [](QString, std::optional<QString>, bool, int) -> QCoro::Task<FeedAnswer> { co_return std::nullopt; });
        vm.start();
        QTRY_COMPARE(vm.errorMessage(), QStringLiteral("Failed to load updates"));
    }

    // A platform or a date whose page fails shows the error, not the former choice's updates.
    void feedChoiceWhosePageFails_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("platform") << "platform";
        QTest::newRow("date") << "date";
        QTest::newRow("date cleared") << "date cleared";
    }
    void feedChoiceWhosePageFails()
    {
        QFETCH(QString, choice);
        UpdatesPageViewModel vm;
        bool fail = false;
        vm.setFetchForTesting([&](QString, std::optional<QString>, bool, int) -> QCoro::Task<FeedAnswer> {
            if (fail)
                co_return std::nullopt;
            co_return updates(3);
        });
        // Clearing the date is a change of choice only if a date is set, so this case selects one
        // before the first load.
        if (choice == u"date cleared")
            vm.selectDate(QDate(2025, 3, 5));
        vm.start();
        QTRY_COMPARE(vm.list()->count(), 3);
        fail = true;
        if (choice == u"platform")
            vm.selectPlatform(2);
        else if (choice == u"date")
            vm.selectDate(QDate(2025, 3, 5));
        else
            vm.clearDateFilter();
        QTRY_COMPARE(vm.errorMessage(), QStringLiteral("Failed to load updates"));
        // The three rows of the former choice must go, because they would otherwise stand under
        // the new platform or date. The failure is told by the page error, and the refresh notice
        // stays blank.
        QCOMPARE(vm.list()->count(), 0);
        QCOMPARE(vm.refreshNotice(), QString());
    }

    void feedFilters()
    {
        UpdatesPageViewModel vm;
        QList<std::tuple<QString, QString, bool, int>> asked;
        int n = 3;
        vm.setFetchForTesting([&](QString type, std::optional<QString> date, bool force, int page) -> QCoro::Task<FeedAnswer> {
            asked << std::make_tuple(type, date.value_or(QString()), force, page);
            co_return updates(n);
        });
        vm.start();
        QTRY_COMPARE(asked.size(), 1);
        vm.selectPlatform(2);
        QTRY_COMPARE(asked.size(), 2);
        // A new platform starts over: page 0, forced, like the first request of the page.
        QCOMPARE(asked.last(), std::make_tuple(QStringLiteral("twitter"), QString(), true, 0));
        QTRY_COMPARE(vm.summary(), QStringLiteral("3 Twitter updates"));
        vm.selectPlatform(2);  // the same choice: nothing
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(asked.size(), 2);
        n = 0;
        vm.selectDate(QDate(2025, 3, 5));
        QTRY_COMPARE(asked.size(), 3);
        QCOMPARE(asked.last(), std::make_tuple(QStringLiteral("twitter"), QStringLiteral("2025-03-05"), true, 0));
        QTRY_VERIFY(vm.empty());
        // The date has two forms: year first in the request, as 2025-03-05, and day first on the
        // page, as 05/03/2025.
        QCOMPARE(vm.dateFilterText(), QStringLiteral("05/03/2025"));
        QCOMPARE(vm.emptyTitle(), QStringLiteral("No updates for 05/03/2025"));
        QCOMPARE(vm.emptyText(), QStringLiteral("Try selecting a different date or clear the date filter"));
        QCOMPARE(vm.summary(), QStringLiteral("No updates in this window."));
        n = 1;
        // Two changes follow each other without a wait. How many requests that makes is left open;
        // what counts is that the last one has no date and that the summary settles on its answer,
        // with "update" in the singular for one.
        vm.selectPlatform(0);
        vm.clearDateFilter();
        QTRY_COMPARE(vm.summary(), QStringLiteral("1 All update"));
        QCOMPARE(vm.dateFilterText(), QStringLiteral("All Dates"));
        QCOMPARE(std::get<1>(asked.last()), QString());
    }

    void feedEmptyTexts_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("all") << 0 << "No updates available"
                             << "Your latest updates will appear here when available"
                             << "assets/icons/updates.svg";
        QTest::newRow("news") << 1 << "No News updates available"
                              << "News updates will appear here when available"
                              << "assets/icons/newspaper.svg";
        QTest::newRow("youtube") << 3 << "No YouTube updates available"
                                 << "YouTube updates will appear here when available"
                                 << "assets/icons/youtube.svg";
    }
    void feedEmptyTexts()
    {
        QFETCH(int, platform);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        UpdatesPageViewModel vm;
        vm.setFetchForTesting(
            [](QString, std::optional<QString>, bool, int) -> QCoro::Task<FeedAnswer> { co_return QList<SocialUpdate>{}; });
        // The page is never started and nothing is awaited: these texts and the icon must follow
        // from the chosen platform at once, before an answer comes.
        vm.selectPlatform(platform);
        QCOMPARE(vm.emptyTitle(), title);
        QCOMPARE(vm.emptyText(), text);
        QCOMPARE(vm.emptyIcon(), icon);
    }

    void feedOlderAnswerDropped()
    {
        UpdatesPageViewModel vm;
        apptest::HeldAnswer first;
        vm.setFetchForTesting([&first](QString type, std::optional<QString>, bool, int) -> QCoro::Task<FeedAnswer> {
            // The first platform's answer comes last, when the test lets it.
            if (type == QLatin1String("all"))
                co_await first;
            // The two platforms differ in count and in ids: 5 rows from "all0" or 2 rows from
            // "news0". The checks at the end can therefore tell which answer the list holds.
            co_return updates(type == QLatin1String("all") ? 5 : 2, type);
        });
        vm.start();
        // The first request must already be waiting before the platform changes. Otherwise there
        // would be no older answer to arrive late.
        QTRY_COMPARE_WITH_TIMEOUT(first.asked(), 1, 10000);
        vm.selectPlatform(1);
        QTRY_COMPARE_WITH_TIMEOUT(vm.list()->count(), 2, 10000);
        first.release();  // the older answer arrives now
        QCOMPARE(first.answered(), 1);
        // Gives the late answer time to do its harm: if it were taken, the list would now hold 5
        // rows in place of 2.
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(vm.list()->count(), 2);
        QCOMPARE(vm.list()->rows()->get(0).toMap().value("id").toString(), QStringLiteral("news0"));
    }

    // A row opens its update's page with the update handed over as it is; its id and stored
    // platform stay one path segment and one query value.
    void feedRowOpensItsUpdate()
    {
        UpdatesPageViewModel vm;
        vm.setFetchForTesting([](QString, std::optional<QString>, bool, int) -> QCoro::Task<FeedAnswer> {
            co_return QList<SocialUpdate>{SocialUpdate::fromJson(Json::parse(QByteArray(
                R"({"id":"tw/18?x=1","title":"T","story":"S","platform":"twitter","engagement":{"likes":12,"shares":3}})")))};
        });
        vm.start();
        QTRY_COMPARE(vm.list()->count(), 1);
        QSignalSpy opened(&vm, &UpdatesPageViewModel::openUpdate);
        vm.open(0);
        QCOMPARE(opened.size(), 1);
        // In the id "tw/18?x=1" the slash, the question mark and the equals sign are all encoded,
        // so the one query value in the address is the platform.
        QCOMPARE(opened.first().at(0).toString(), QStringLiteral("/updates/tw%2F18%3Fx%3D1?platform=twitter"));
        UpdateDetailViewModel detail;
        // The second argument of the signal is the update as JSON text. The detail page shows it
        // without reading it from the service, and the chips prove that nested values survive the
        // trip.
        detail.show(opened.first().at(1).toString());
        QCOMPARE(detail.headline(), QStringLiteral("T"));
        QCOMPARE(detail.platformName(), QStringLiteral("X (Twitter)"));
        QCOMPARE(detail.engagementChips(), (QStringList{"likes: 12", "shares: 3"}));
        vm.open(5);  // no such row: nothing
        QCOMPARE(opened.size(), 1);
    }

    void feedSnapshotRows()
    {
        SocialUpdate u = SocialUpdate::fromJson(Json::parse(QByteArray(
            R"({"id":"a","title":"T","contentType":"VIDEO","source":"","relevanceScore":7.5,"platform":"youtube","publishedAt":"2025-03-05T14:07:00"})")));
        // The snapshot's "platform" holds the content type, VIDEO, and not the stored "youtube".
        // An empty source is left out altogether.
        const QVariantMap context = UpdatesPageViewModel::rowOf(u, "0-0").value("context").toMap();
        QCOMPARE(context.value("platform").toString(), QStringLiteral("VIDEO"));
        QVERIFY(!context.contains("source"));
        QCOMPARE(context.value("date").toString(), QStringLiteral("05 Mar @ 14:07"));
        QCOMPARE(context.value("relevance").toDouble(), 7.5);
    }

    // A stored platform decides the title and the icon even when there is a source: a newspaper
    // item from "Morning Ledger" is titled "News". Without a platform the source is the title,
    // then "Article" for text or the content type for others, with the article icon in each case.
    void updateTitles_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::newRow("stored twitter") << QByteArray(R"({"platform":"twitter"})") << "X (Twitter)"
                                        << "assets/icons/x.svg";
        QTest::newRow("stored newspaper") << QByteArray(R"({"platform":"newspaper","source":"Morning Ledger"})") << "News"
                                          << "assets/icons/newspaper.svg";
        QTest::newRow("text without source") << QByteArray(R"({})") << "Article"
                                             << "assets/icons/article.svg";
        QTest::newRow("text with source") << QByteArray(R"({"source":"Morning Ledger"})") << "Morning Ledger"
                                          << "assets/icons/article.svg";
        QTest::newRow("image without source") << QByteArray(R"({"contentType":"IMAGE"})") << "IMAGE"
                                              << "assets/icons/article.svg";
        QTest::newRow("stored youtube") << QByteArray(R"({"platform":"youtube","type":"VIDEO"})") << "YouTube"
                                        << "assets/icons/youtube.svg";
    }
    void updateTitles()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        const auto u = SocialUpdate::fromJson(Json::parse(json));
        QCOMPARE(UpdateDetailViewModel::displayName(u), title);
        QCOMPARE(UpdateDetailViewModel::iconOf(u), icon);
    }

    void updateBody_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("canOpen");
        QTest::newRow("title and story only") << QByteArray(R"({"title":"T","story":"S","url":""})") << "S\n\n"
                                              << QStringList() << false;
        // The score is shown to one decimal, so 7.26 becomes 7.3.
        QTest::newRow("score without reason")
            << QByteArray(R"({"story":"S","relevanceScore":7.26,"url":"https:\/\/a.example\/x"})")
            << "S\n\n**Relevance Rating**: 7.3/10\n\n"
            << QStringList() << true;
        // The raw string needs the delimiter j because its text contains a closing bracket
        // followed by a quote, which would end a string written without one.
        QTest::newRow("reason, chips in order")
            << QByteArray(
                   R"j({"story":"S","relevanceReason":"R","engagement":{"likes":12,"shares":3},"url":"javascript:alert(1)"})j")
            << "S\n\n**Why This Matters**: R\n\n"
            << QStringList{"likes: 12", "shares: 3"} << false;
        QTest::newRow("empty reason left out")
            << QByteArray(R"({"story":"S","relevanceReason":"","url":"ftp:\/\/a.example"})") << "S\n\n"
            << QStringList() << false;
    }
    void updateBody()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, markdown);
        QFETCH(QStringList, chips);
        QFETCH(bool, canOpen);
        UpdateDetailViewModel vm;
        vm.show(QString::fromUtf8(json));
        QVERIFY(vm.hasUpdate());
        QCOMPARE(vm.markdown(), markdown);
        QCOMPARE(vm.engagementChips(), chips);
        QCOMPARE(vm.canOpen(), canOpen);
        RecordingOpener opener;
        // The opener lives on the stack of this test, so it is taken out again right after the
        // call. No check stands between the two, since a failing one returns early and would leave
        // a pointer to a destroyed object installed.
        ExternalLinkOpener::install(&opener);
        vm.openSource();
        ExternalLinkOpener::install(nullptr);
        // openSource() is called even where canOpen() is false, to show that it refuses such an
        // address by itself and does not rely on a hidden button.
        QCOMPARE(opener.opened.size(), canOpen ? 1 : 0);
    }

    void updateById_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("found") << "tw/1887"
                               << "twitter" << 0 << "X (Twitter)"
                               << "";
        QTest::newRow("not there") << "abc/1"
                                   << "twitter" << 0 << "Post unavailable"
                                   << "Post not found in your library.";
        QTest::newRow("failed") << "tw-2"
                                << "twitter" << 500 << "Post unavailable"
                                << "Couldn't load the post.";
    }
    void updateById()
    {
        QFETCH(QString, postId);
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        if (status)
            s.service->script("api", "GET", "/content/post/:id", status, ordered_json{{"message", "down"}});
        UpdateDetailViewModel vm;
        vm.open(postId, platform);
        // Read straight after open(), with no wait: the loading title must be there before the
        // request has been answered.
        QCOMPARE(vm.pageTitle(), QStringLiteral("Loading…"));
        QTRY_VERIFY(!vm.loading());
        QCOMPARE(vm.pageTitle(), title);
        QCOMPARE(vm.message(), message);
        // What the page's states read: the error (with Retry) only for a failed read, the empty
        // state only for a post that is not there.
        QCOMPARE(vm.errorMessage(), status ? message : QString());
        // Empty means a read that succeeded without finding the post: true for "abc/1" but false
        // for the 500, where the error is shown in its place.
        QCOMPARE(vm.empty(), !status && !vm.hasUpdate());
        if (vm.hasUpdate()) {
            const ordered_json j = UpdateDetailViewModel::envelope(*vm.update());
            QCOMPARE(Json::string(j, "id"), postId);
            // As in the feed's snapshot, "platform" is the content type, here TEXT, although the
            // post was opened as "twitter".
            QCOMPARE(Json::string(j, "platform"), QStringLiteral("TEXT"));
            QVERIFY(j.contains("url"));
            // The snapshot keeps the full score, while the text of the page rounds it to one
            // decimal.
            QCOMPARE(Json::real(j, "relevanceScore"), 7.26);
        }
        // Retry after a failed read reads the post again.
        if (status) {
            // The scripted failure was used up by the first read, so the second reaches the seeded
            // post "tw-2". Both the error and the message must be cleared once it is there.
            vm.retry();
            QCOMPARE(vm.pageTitle(), QStringLiteral("Loading…"));
            QTRY_VERIFY(!vm.loading());
            QVERIFY(vm.hasUpdate());
            QCOMPARE(vm.errorMessage(), QString());
            QCOMPARE(vm.message(), QString());
        }
    }
};

APP_TEST_CLASS(BriefPagesTest)
#include "test_brief_pages.moc"
