// The Personalize hub, its editors and the trackers against the local service: the tracking
// lists in their three answer forms, removals and creations as the service's journal saw them,
// the hub's load, prompt edit and refresh, the tracker form's submit, the tracker list's removal,
// the tracked page's posts, the insights sheet's fetch, and the editors that never save over a
// text they could not read.
#include "act_for_team.h"
#include "models/json_variant.h"
#include "pages/profile/profile_page_view_model.h"
#include "pages/profile/tracked_page_detail_view_model.h"
#include "pages/profile/tracker_form_view_model.h"
#include "pages/profile/tracker_list_view_model.h"
#include "pages/profile/widgets/post_insights_view_model.h"
#include "pages/profile_editors/instructions_route_view_model.h"
#include "pages/profile_editors/research_context_view_model.h"
#include "services/data_cache.h"
#include "services/profile_service.h"
#include "services/tracking_service.h"
#include "services/user_questions.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QtTest/QtTest>

namespace {
// Turns the journal into lines of method, target and body, in journal order, keeping targets that
// begin with the prefix. A call with a body reads "DELETE /tracking/news/feeds {...}", one without
// ends at its target, so comparing the whole list checks number, order and payload of the requests
// at once.
QStringList requestLines(LocalServiceFixture& service, const QString& prefix)
{
    QStringList out;
    for (const auto& e : service.journal()) {
        const QString target = QString::fromStdString(e["target"].get<std::string>());
        if (!target.startsWith(prefix))
            continue;
        QString line = QString::fromStdString(e["method"].get<std::string>()) + QLatin1Char(' ') + target;
        // The order of the tests matters: e is const, so the key has to be known to exist before
        // it is read, and get<std::string>() throws on a value that is not a string. A null or
        // empty string body adds nothing to the line, while an empty object would still be
        // printed.
        if (e.contains("body") && !e["body"].is_null() && !(e["body"].is_string() && e["body"].get<std::string>().empty()))
            line += QLatin1Char(' ') + QString::fromUtf8(Json::dump(e["body"]));
        out << line;
    }
    return out;
}
// Counts by method and target prefix, for checks where other traffic or the payload does not
// matter. The prefix is compared as plain text with the query included, so
// "/tracking/twitter?page=1" would also match page=10.
int countOf(LocalServiceFixture& service, const QString& method, const QString& prefix)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (QString::fromStdString(e["method"].get<std::string>()) == method &&
            QString::fromStdString(e["target"].get<std::string>()).startsWith(prefix))
            ++n;
    return n;
}
// Reads the ids through TrackingService::idOf, the same way for items from each answer form, and
// keeps their order, so the comparison in listForms is order-sensitive.
QStringList idsOf(const QList<QVariantMap>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << TrackingService::idOf(i);
    return out;
}
}  // namespace

// One service runs for the whole suite. Before each test, init signs in again, empties the data
// cache and installs a yes-saying asker; a test that counts requests clears the journal itself,
// right before the step it measures.
class PersonalizeServicesTest : public QObject {
    Q_OBJECT
    SignedInService s;
    // Holds what install returned in init. cleanup installs it again after each test, so a test
    // may put in its own asker without restoring anything, even when a failed check makes it
    // return early.
    UserQuestions::Asker _asker;

private slots:
    void initTestCase() { s.startForSuite(); }
    void init()
    {
        s.signInAfresh();
        // Without this a view model could show a copy cached by an earlier test instead of asking
        // the service. It comes after the sign-in, so entries cached during the sign-in go too.
        DataCache::clearAll();
        // Confirmations are answered yes by default; trackerListRemoves installs its own askers to
        // record the question or to answer no.
        _asker = UserQuestions::install([](UserQuestion) -> QCoro::Task<bool> { co_return true; });
    }
    void cleanup() { UserQuestions::install(_asker); }
    void cleanupTestCase() { s.stop(); }

    // The lists in the three forms the service can answer in; a legacy answer comes in one page.
    void listForms_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("hasNext");
        // The test asks for one item per page. The paginated form honours that, giving one of the
        // two news trackers and hasNext true; the wrapped and list forms return both and report no
        // next page.
        QTest::newRow("paginated news") << "paginated"
                                        << "news" << QStringList{"trk-m-news-1"} << true;
        QTest::newRow("wrapped news") << "wrapped"
                                      << "news" << QStringList{"trk-m-news-1", "trk-m-news-2"} << false;
        QTest::newRow("wrapped twitter") << "wrapped"
                                         << "twitter" << QStringList{"trk-m-tw-1", "trk-m-tw-2"} << false;
        // This combination gives an empty list, not an error: the call must not throw. The row
        // after it shows that the same two trackers do come through in the list form.
        QTest::newRow("wrapped facebook reads none") << "wrapped"
                                                     << "facebook" << QStringList{} << false;
        QTest::newRow("list facebook") << "list"
                                       << "facebook" << QStringList{"trk-m-fb-1", "trk-m-fb-2"} << false;
    }
    void listForms()
    {
        QFETCH(QString, shape);
        QFETCH(QString, type);
        // The shape is set by a request of its own, so the journal is cleared afterwards;
        // otherwise the check below would start from more than the list call.
        s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/tracking/shape"),
                           ordered_json{{"shape", Json::sstr(shape)}});
        s.service->clearJournal();
        const auto page = apptest::waitForOrThrow(TrackingService::getTrackedItems(PaginationParams(1, 1), type));
        QTEST(idsOf(page.items), "ids");
        QTEST(page.pagination.hasNext, "hasNext");
        // The optional is dereferenced unchecked, so a row added to the table must use a type that
        // endpointOf knows.
        const QString endpoint = *TrackingService::endpointOf(type);
        // Exactly one GET is expected whatever the form, so a legacy answer must not lead to a
        // request for a second page.
        QCOMPARE(requestLines(*s.service, endpoint), QStringList{"GET " + endpoint + "?page=1&limit=1"});
    }

    // Removal in its three shapes; the id is one path segment; another owner's tracker is not found.
    void removals()
    {
        s.service->clearJournal();
        apptest::waitForOrThrow(TrackingService::deleteTrackedItem(QStringLiteral("trk-m-news-2"), QStringLiteral("news")));
        apptest::waitForOrThrow(TrackingService::deleteTrackedItem(QStringLiteral("trk-m-yt-1"), QStringLiteral("youtube")));
        apptest::waitForOrThrow(TrackingService::deleteTrackedItem(QStringLiteral("trk-m-rd-1"), QStringLiteral("reddit")));
        // Where the id travels depends on the type: news sends it in the body to the collection
        // path, youtube in both path and body, and reddit in the path with no body at all.
        QCOMPARE(
            requestLines(*s.service, QStringLiteral("/tracking/")),
            (QStringList{"DELETE /tracking/news/feeds {\"id\":\"trk-m-news-2\"}",
                         "DELETE /tracking/youtube/trk-m-yt-1 {\"id\":\"trk-m-yt-1\"}", "DELETE /tracking/reddit/trk-m-rd-1"}));
        // Read from the service's own records, so this shows that the removals took effect there
        // and not merely that the requests went out.
        QCOMPARE(s.service->records("tracked_items", "mendara", "usr-mendara-owner").size(), size_t(6));

        s.service->clearJournal();
        try {
            // The id holds a slash and a question mark on purpose. Unescaped, the slash would
            // start another path segment and the question mark a query; escaped, the id stays
            // whole as a%2Fb%3Fc.
            apptest::waitForOrThrow(TrackingService::deleteTrackedItem(QStringLiteral("a/b?c"), QStringLiteral("twitter")));
            QFAIL("an unknown tracker is not removed");
        } catch (const DioException& e) {
            QCOMPARE(e.statusCode(), 404);
        }
        QCOMPARE(requestLines(*s.service, QStringLiteral("/tracking/")), QStringList{"DELETE /tracking/twitter/a%2Fb%3Fc"});
        try {
            // The id belongs to the other brand's owner. The answer is the same 404 as for an id
            // that does not exist, and the record count below confirms that nothing was removed on
            // that side.
            apptest::waitForOrThrow(TrackingService::deleteTrackedItem(QStringLiteral("trk-q-tw-1"), QStringLiteral("twitter")));
            QFAIL("another owner's tracker is not removed");
        } catch (const DioException& e) {
            QCOMPARE(e.statusCode(), 404);
        }
        QCOMPARE(s.service->records("tracked_items", "quorvel", "usr-quorvel-owner").size(), size_t(9));
    }

    // The service checks each type's creation body.
    void creationBodies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An empty description is accepted for news, which matters because the form sends the
        // member even when the user leaves it blank.
        QTest::newRow("news") << "news"
                              << QByteArray("{\"name\":\"Gazette\",\"url\":\"https://g.example/rss\",\"description\":\"\"}")
                              << 201;
        QTest::newRow("news without name") << "news" << QByteArray("{\"url\":\"https://g.example/rss\"}") << 400;
        QTest::newRow("twitter") << "twitter" << QByteArray("{\"username\":\"https://twitter.com/cc\"}") << 201;
        // The body has a link, but under username; for youtube the service wants channelUrl and
        // answers 400.
        QTest::newRow("youtube without channelUrl") << "youtube" << QByteArray("{\"username\":\"https://y.example/@c\"}") << 400;
        QTest::newRow("facebook") << "facebook" << QByteArray("{\"pageUrl\":\"https://facebook.com/p\"}") << 201;
        // The member is present under its right name but is a number, so this row covers the check
        // of the type rather than of presence.
        QTest::newRow("reddit number") << "reddit" << QByteArray("{\"communityUrl\":5}") << 400;
    }
    void creationBodies()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        const QString token = s.ownerToken();
        // Posts straight to the endpoint, past TrackingService and the form, so that bodies the
        // app itself would not build still reach the service. The token and the brand header
        // therefore have to be given by hand.
        const auto reply = s.service->request(MicroserviceHost::api, "POST", *TrackingService::endpointOf(type),
                                              Json::parse(body),
                                              {{"Authorization", "Bearer " + token.toUtf8()}, {"X-Brand", "mendara"}});
        QTEST(reply.status, "status");
    }

    // The hub: profile card, prompts (all six), decisions; a prompt edit shows at once, sends one
    // member even when unchanged and forgets the cached prompts; a refused one goes back with one toast.
    void hubLoadsAndEditsPrompts()
    {
        ProfilePageViewModel hub;
        apptest::waitForOrThrow(hub.fetchData());
        QVERIFY(hub.hasProfile());
        QCOMPARE(hub.name(), QStringLiteral("Avery Lindqvist"));
        QCOMPARE(hub.email(), QStringLiteral("demo@mendara.example"));
        QCOMPARE(hub.prompts().size(), 6);
        QVERIFY(hub.promptsLoaded());
        QCOMPARE(hub.promptText("tweetCreationPrompt"), QStringLiteral("Warm, direct, no more than one hashtag."));
        QCOMPARE(hub.researchShown(true), QString());

        // Drops the requests of the first load, so that only the traffic of the save is compared
        // below.
        s.service->clearJournal();
        const QString same = hub.promptText("tweetCreationPrompt");
        // The task is started here and awaited two lines further down, which leaves room to look
        // at the hub while the save is still under way. The text is the stored one, so this also
        // shows that an unchanged prompt is sent.
        auto save = hub.savePrompt(QStringLiteral("tweetCreationPrompt"), same);
        QCOMPARE(hub.promptText("tweetCreationPrompt"), same);
        QVERIFY(apptest::waitForOrThrow(std::move(save)));
        // The body carries the edited prompt alone, not all six.
        QCOMPARE(requestLines(*s.service, QStringLiteral("/user/prompts")),
                 QStringList{"PUT /user/prompts {\"tweetCreationPrompt\":\"Warm, direct, no more than one hashtag.\"}"});
        // With the entry gone, the next load has to ask the service and cannot bring back the text
        // from before the save.
        QVERIFY(!Preferences::instance().getString(DataCache::dataKey(ProfileService::promptsCacheKey())).has_value());

        s.service->script("api", "PUT", "/user/prompts", 500, ordered_json{{"message", "down"}});
        // Clears the toasts of the successful save, so the check at the end sees only what the
        // refused one raised.
        ToastQueue::instance().clearHistory();
        auto refused = hub.savePrompt(QStringLiteral("memeCreationPrompt"), QStringLiteral("Dry humour"));
        // The event loop has not run since the call, so no answer can have been handled yet: the
        // new text shown here is the optimistic one.
        QCOMPARE(hub.promptText("memeCreationPrompt"), QStringLiteral("Dry humour"));  // at once
        QVERIFY(!apptest::waitForOrThrow(std::move(refused)));
        // The text goes back to what stood before the edit, which for this prompt was empty.
        QCOMPARE(hub.promptText("memeCreationPrompt"), QString());
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Failed to update / Please try again."});
    }

    // Refresh forgets both cache entries (what the service holds now shows, not the cached copy)
    // and asks the competitors block to reload; a first load whose profile fails shows the failure.
    void hubRefreshAndFailure()
    {
        ProfilePageViewModel hub;
        apptest::waitForOrThrow(hub.fetchData());
        QCOMPARE(hub.name(), QStringLiteral("Avery Lindqvist"));
        // Scripted after the first load, which has already filled the cache with the real name.
        // "Renamed" can therefore only appear if the refresh passes over the cached copy; the
        // prompt scripted below does the same for the second entry.
        s.service->script(
            "api", "GET", "/user/profile", 200,
            ordered_json{{"status", "success"}, {"data", {{"name", "Renamed"}, {"email", "demo@mendara.example"}}}});
        s.service->script("api", "GET", "/user/prompts", 200, ordered_json{{"relevancePrompt", "Fresh"}});
        // Attached after the first load, so the one signal counted below comes from the refresh.
        QSignalSpy competitors(&hub, &ProfilePageViewModel::competitorsReloadRequested);
        apptest::waitForOrThrow(hub.refreshData());
        QCOMPARE(competitors.size(), 1);
        QCOMPARE(hub.name(), QStringLiteral("Renamed"));
        QCOMPARE(hub.promptText("relevancePrompt"), QStringLiteral("Fresh"));

        // The first hub has left a profile in the cache. Unless it is cleared, the new hub could
        // show that copy and the scripted failure would not be seen.
        DataCache::clearAll();
        s.service->script("api", "GET", "/user/profile", 500, ordered_json{{"message", "down"}}, 0);
        ProfilePageViewModel failed;
        QVERIFY(!apptest::waitForOrThrow(failed.fetchData()));
        QVERIFY(!failed.hasProfile());
        QCOMPARE(failed.errorMessage(), QStringLiteral("Failed to load profile data"));
    }

    // Prompts that failed to load leave the rows unopened (promptsLoaded false), the rest loads.
    void hubPromptsFailed()
    {
        s.service->script("api", "GET", "/user/prompts", 500, ordered_json{{"message", "down"}}, 0);
        ProfilePageViewModel hub;
        // Still true although the prompts failed: in contrast to a failed profile, which makes
        // fetchData return false, missing prompts do not fail the load.
        QVERIFY(apptest::waitForOrThrow(hub.fetchData()));
        QVERIFY(hub.hasProfile());
        QVERIFY(!hub.promptsLoaded());
        QCOMPARE(hub.relevanceShown(), QString());
    }

    // The form: nothing is sent while a field fails or for a type outside the six; a creation
    // closes the page with true after "Tracker added".
    void trackerForm()
    {
        TrackerFormViewModel form;
        form.setType(QStringLiteral("news"));
        form.setProperty("expanded", false);
        QSignalSpy closed(&form, &TrackerFormViewModel::closePage);
        s.service->clearJournal();
        // Nothing is filled in, and one submit sets both errors, so validation does not stop at
        // the first failing field.
        QVERIFY(!apptest::waitForOrThrow(form.submitTask()));
        QCOMPARE(form.nameError(), QStringLiteral("Name is required"));
        QCOMPARE(form.urlError(), QStringLiteral("RSS Feed URL is required"));
        form.setProperty("name", QStringLiteral(" Gazette "));
        // A path alone is not empty, so the message changes from "required" to "valid URL".
        form.setProperty("url", QStringLiteral("/feed"));
        QVERIFY(!apptest::waitForOrThrow(form.submitTask()));
        QCOMPARE(form.urlError(), QStringLiteral("Please enter a valid URL"));
        // Covers both submits above, since the journal was last cleared before the first of them.
        QCOMPARE(countOf(*s.service, "POST", "/tracking/"), 0);

        form.setProperty("url", QStringLiteral("https://gazette.example"));
        // Blanks only. The name and description are trimmed before sending: " Gazette " goes out
        // as "Gazette", and the description as an empty string that is still part of the body.
        form.setProperty("description", QStringLiteral("  "));
        QVERIFY(apptest::waitForOrThrow(form.submitTask()));
        QCOMPARE(
            requestLines(*s.service, QStringLiteral("/tracking/")),
            QStringList{
                "POST /tracking/news/feeds {\"name\":\"Gazette\",\"url\":\"https://gazette.example\",\"description\":\"\"}"});
        // One signal after three submits: the two that failed validation did not close the page.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(SignedInService::toastTitles(),
                 QStringList{"Tracker added / New content will appear after the next refresh — usually within the hour."});

        // The fields of this form are valid, so the type is the only thing that can stop it. There
        // is no field to attach the error to, and the user gets the general failure toast instead.
        TrackerFormViewModel odd;
        odd.setType(QStringLiteral("rss"));
        odd.setProperty("name", QStringLiteral("x"));
        odd.setProperty("url", QStringLiteral("https://x.example/feed"));
        ToastQueue::instance().clearHistory();
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(odd.submitTask()));
        // Checks the whole journal rather than a prefix, so no request of any kind may have gone
        // out for the unknown type.
        QCOMPARE(s.service->journal().size(), size_t(0));
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Failed to add tracker / Please try again."});
    }

    // A removal names the item in its question and toast, then the list reads page 1 again; a
    // refused one names it in one failure toast and keeps the list.
    void trackerListRemoves()
    {
        TrackerListViewModel list;
        list.setType(QStringLiteral("twitter"));
        QStringList asked;
        // Replaces the asker from init with one that records the question before agreeing. It
        // holds a reference to the local list, so it must not be called once this test has
        // returned; it is replaced further down, and by cleanup if a check fails first.
        UserQuestions::install([&asked](UserQuestion q) -> QCoro::Task<bool> {
            asked << q.title + " | " + q.confirmLabel + " | " + q.body;
            co_return true;
        });
        list.start();
        // start() loads in the background, so the count is polled while the event loop runs. The
        // removals need the loaded items, as the question and toasts use their names.
        QTRY_COMPARE(list.list()->count(), 2);
        s.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(list.removeTask(QStringLiteral("trk-m-tw-2"))));
        QCOMPARE(asked, QStringList{"Remove tracker | Remove | Remove \"wardfourwatch\" from tracking?"});
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Removed \"wardfourwatch\" from tracking"});
        // Polled because the reload may still be on its way when removeTask finishes. The count of
        // one also rules out a second reload.
        QTRY_COMPARE(countOf(*s.service, "GET", "/tracking/twitter?page=1"), 1);
        QTRY_COMPARE(list.list()->count(), 1);

        ToastQueue::instance().clearHistory();
        // The pattern stands for the id segment, so the DELETE of trk-m-tw-1 below gets this
        // answer.
        s.service->script("api", "DELETE", "/tracking/twitter/:id", 500, ordered_json{{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(list.removeTask(QStringLiteral("trk-m-tw-1"))));
        QCOMPARE(SignedInService::toastTitles().size(), 1);
        // Only the title with the item's name is fixed here; trackersRefused checks the text after
        // the slash for a missing right.
        QVERIFY(SignedInService::toastTitles().first().startsWith("Failed to remove \"Corner Cafe\" / "));
        QCOMPARE(list.list()->count(), 1);

        // Now the user says no: removeTask returns false and no DELETE is sent.
        UserQuestions::install([](UserQuestion) -> QCoro::Task<bool> { co_return false; });
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(list.removeTask(QStringLiteral("trk-m-tw-1"))));
        QCOMPARE(countOf(*s.service, "DELETE", "/tracking/"), 0);
    }

    // A member whose session still says it may manage the tracked accounts, the right since taken
    // away: the service refuses the add and the removal, and each failure toast says why instead
    // of asking to try again.
    void trackersRefused()
    {
        // Both objects are kept for their destructors, which run even when a QVERIFY returns
        // early. They run in reverse order, so the session context is cleared last, and later
        // tests do not inherit the member's rights.
        const auto session = qScopeGuard([] { SessionAccess::clearSessionContext(); });
        const auto own = apptest::ownAccountAtEnd();
        // The two lists differ on purpose: the first is what the service grants, the second what
        // the session believes. The extra management right lets the app send the request, so that
        // the refusal comes from the service.
        QVERIFY(apptest::actAsMemberWith(
            *s.service, {QStringLiteral("social_media_view")},
            QStringList{QStringLiteral("social_media_view"), QStringLiteral("social_media_management")}));
        const QString refusal = QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.");
        TrackerFormViewModel form;
        form.setType(QStringLiteral("news"));
        form.setProperty("name", QStringLiteral("Gazette"));
        form.setProperty("url", QStringLiteral("https://gazette.example"));
        ToastQueue::instance().clearHistory();
        QVERIFY(!apptest::waitForOrThrow(form.submitTask()));
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Failed to add tracker / ") + refusal});

        TrackerListViewModel list;
        list.setType(QStringLiteral("twitter"));
        list.start();
        // Reading the list still works, as the viewing right was kept; only the changes are
        // refused.
        QTRY_COMPARE(list.list()->count(), 2);
        ToastQueue::instance().clearHistory();
        QVERIFY(!apptest::waitForOrThrow(list.removeTask(QStringLiteral("trk-m-tw-1"))));
        QCOMPARE(SignedInService::toastTitles(), QStringList{QStringLiteral("Failed to remove \"Corner Cafe\" / ") + refusal});
        // The refused removal leaves both items in place.
        QCOMPARE(list.list()->count(), 2);
    }

    // The tracked page reads the public posts of its address or handle; without one it fails at
    // once, asking nothing.
    void trackedPagePosts()
    {
        TrackedPageDetailViewModel page;
        page.start(QStringLiteral("facebook"),
                   QVariantMap{{"name", "Lindqvist for Council"}, {"pageUrl", "https://facebook.example/lindqvistforcouncil"}});
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.posts().size(), 3);
        QCOMPARE(page.title(), QStringLiteral("Lindqvist for Council"));

        // From here the journal belongs to the page without a handle, which lets the check below
        // demand that it stays empty.
        s.service->clearJournal();
        TrackedPageDetailViewModel handleless;
        // An empty name and no handle: the title falls back to a general one for the platform, and
        // the load ends with an error rather than staying in the loading state.
        handleless.start(QStringLiteral("instagram"), QVariantMap{{"name", ""}});
        QTRY_VERIFY(!handleless.loading());
        QCOMPARE(handleless.errorMessage(), QStringLiteral("Could not load posts"));
        QCOMPARE(handleless.title(), QStringLiteral("Instagram Account"));
        QCOMPARE(s.service->journal().size(), size_t(0));

        TrackedPageDetailViewModel instagram;
        // No name this time, only the handle, which is enough to find the posts.
        instagram.start(QStringLiteral("instagram"), QVariantMap{{"handle", "lindqvist.council"}});
        QTRY_VERIFY(!instagram.loading());
        QCOMPARE(instagram.posts().size(), 5);
    }

    // Figures given: "Public Metrics", nothing fetched; none given with an account: fetched.
    void insights()
    {
        s.service->clearJournal();
        PostInsightsViewModel given;
        // The metrics map and the three counts each contain one zero, and tiles and engagement
        // come out with two entries each. The account id is given too, so it is the presence of
        // figures that prevents the fetch.
        given.start(QVariantMap{{"platform", "TWITTER"},
                                {"platformAccountId", "acc"},
                                {"postId", "p"},
                                {"metrics", QVariantMap{{"retweet_count", 3}, {"reply_count", 0}, {"like_count", 10}}},
                                {"likeCount", 1500},
                                {"commentCount", 2},
                                {"shareCount", 0}});
        QCOMPARE(given.heading(), QStringLiteral("Public Metrics"));
        QCOMPARE(given.tiles().size(), 2);
        QCOMPARE(given.engagement().size(), 2);
        QCOMPARE(s.service->journal().size(), size_t(0));

        // The wildcards make every sm call fail, so the test does not depend on which insights
        // endpoint the view model picks.
        s.service->script("sm", "*", "*", 500, ordered_json{{"message", "down"}}, 0);
        PostInsightsViewModel failed;
        failed.start(QVariantMap{{"platform", "instagram"}, {"platformAccountId", "ig-lindqvist"}, {"postId", "m1"}});
        QTRY_VERIFY(!failed.loading());
        QCOMPARE(failed.errorMessage(), QStringLiteral("Could not load insights"));
        // The heading depends on where the figures were to come from, not on whether they arrived:
        // it is "Performance" even after a failed fetch.
        QCOMPARE(failed.heading(), QStringLiteral("Performance"));
    }

    // The prompt route: a failed load saves nothing; after a load, two quick saves send one PUT.
    void instructionsRoute()
    {
        // This failure answers the first load alone; the loadText() further down already gets the
        // stored text.
        s.service->script("api", "GET", "/user/prompts", 500, ordered_json{{"message", "down"}});
        InstructionsRouteViewModel route;
        route.start(QStringLiteral("linkedinPostCreationPrompt"));
        QTRY_VERIFY(!route.loading());
        QCOMPARE(route.title(), QStringLiteral("LinkedIn Post Creation"));
        QVERIFY(!route.loaded());
        QVERIFY(!route.errorMessage().isEmpty());
        s.service->clearJournal();
        // The editor never saw the stored text, so saving would overwrite it unseen. saveText
        // returns false before sending anything.
        QVERIFY(!apptest::waitForOrThrow(route.saveText(QStringLiteral("over the stored text"))));
        QCOMPARE(countOf(*s.service, "PUT", "/user/prompts"), 0);

        QVERIFY(apptest::waitForOrThrow(route.loadText()));
        QCOMPARE(route.text(), QStringLiteral("Measured and specific; lead with the result."));
        // Both saves are started before either is awaited, so the second finds the first still
        // running and returns false. The result, one PUT, holds only as long as no await comes
        // between these two lines.
        auto first = route.saveText(QStringLiteral("Lead with the numbers."));
        auto second = route.saveText(QStringLiteral("Lead with the numbers."));
        QVERIFY(apptest::waitForOrThrow(std::move(first)));
        QVERIFY(!apptest::waitForOrThrow(std::move(second)));
        QCOMPARE(countOf(*s.service, "PUT", "/user/prompts"), 1);
        QCOMPARE(route.text(), QStringLiteral("Lead with the numbers."));
        // The toasts were not cleared during this test, so a single "Saved" also shows that
        // neither the blocked save nor the second one raised a toast.
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Saved"});
    }

    // The research editor: a failed read saves nothing; two quick saves send one PUT.
    void researchEditor()
    {
        s.service->script("api", "GET", "/user/profile", 500, ordered_json{{"message", "down"}});
        ResearchContextViewModel editor;
        editor.start(QString());
        QTRY_VERIFY(!editor.loading());
        QVERIFY(!editor.errorMessage().isEmpty());
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(editor.saveText(QStringLiteral("x"))));
        QCOMPARE(countOf(*s.service, "PUT", "/user/profile"), 0);

        editor.retry();
        QTRY_VERIFY(editor.loaded());
        // An empty text is a legitimate save here: it clears the research context and goes out as
        // "".
        auto first = editor.saveText(QString());
        // The second save carries a different text and is still dropped, not queued: "y" appears
        // in no request.
        auto second = editor.saveText(QStringLiteral("y"));
        QVERIFY(apptest::waitForOrThrow(std::move(first)));
        QVERIFY(!apptest::waitForOrThrow(std::move(second)));
        // The GET comes from retry(). The refused save before it left no trace, although the
        // journal was cleared before that call.
        QCOMPARE(requestLines(*s.service, QStringLiteral("/user/profile")),
                 (QStringList{"GET /user/profile", "PUT /user/profile {\"researchContext\":\"\"}"}));
    }

    // A text longer than the service takes is refused with its reason, which the toast tells under
    // its title; a failure of the service itself says to try again.
    void editorsSayWhyATextIsRefused_data()
    {
        QTest::addColumn<bool>("research");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("toast");
        // One character over the limit of 100000 that the message names.
        QTest::newRow("research context") << true << 100001
                                          << "Failed to save / Field researchContext is longer than 100000 characters";
        QTest::newRow("prompt") << false << 100001
                                << "Failed to save / Field linkedinPostCreationPrompt is longer than 100000 characters";
        // The negative length marks the row where the service itself fails. The text is then
        // std::max(-1, 1), one character, so its length cannot be the reason for the refusal.
        QTest::newRow("research context, service down") << true << -1 << "Failed to save / Please try again.";
    }
    void editorsSayWhyATextIsRefused()
    {
        QFETCH(bool, research);
        QFETCH(int, length);
        QFETCH(QString, toast);
        const QString path = research ? QStringLiteral("/user/profile") : QStringLiteral("/user/prompts");
        if (length < 0)
            s.service->script("api", "PUT", path, 500, ordered_json{{"message", "down"}});
        const QString text(std::max(length, 1), QLatin1Char('a'));
        ResearchContextViewModel researchEditor;
        InstructionsRouteViewModel promptEditor;
        // The two editors are of different types, so one branch needs the cast to give the
        // conditional a common pointer type; both are then driven through the shared base.
        TextEditorViewModel* editor = research ? static_cast<TextEditorViewModel*>(&researchEditor) : &promptEditor;
        if (research)
            apptest::waitForOrThrow(researchEditor.loadText());
        else
            promptEditor.start(QStringLiteral("linkedinPostCreationPrompt"));
        // The load has to be finished first: an unloaded editor refuses to save without asking the
        // service, and the expected toast would not come from the service's answer.
        QTRY_VERIFY(!editor->loading());
        ToastQueue::instance().clearHistory();
        QVERIFY(!apptest::waitForOrThrow(editor->saveText(text)));
        QCOMPARE(SignedInService::toastTitles(), QStringList{toast});
    }

    // The profile answer carries its members at the top level; a save merges the keys sent; a
    // delegated save needs the research flag.
    void profileEndpoints()
    {
        const QString owner = s.ownerToken();
        const QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "Bearer " + owner.toUtf8()}, {"X-Brand", "mendara"}};
        // Only introduction is sent. The name checked below must survive, which shows that the PUT
        // merges and does not replace the profile.
        auto put = s.service->request(MicroserviceHost::api, "PUT", QStringLiteral("/user/profile"),
                                      ordered_json{{"introduction", "Ward 4 since 2022."}}, headers);
        QCOMPARE(put.status, 200);
        const auto got = s.service->request(MicroserviceHost::api, "GET", QStringLiteral("/user/profile"), nullptr, headers);
        QCOMPARE(got.json["introduction"], ordered_json("Ward 4 since 2022."));
        QCOMPARE(got.json["name"], ordered_json("Avery Lindqvist"));
        // The same profile is repeated under data and user, so readers of either form find their
        // members.
        QCOMPARE(got.json["data"]["email"], ordered_json("demo@mendara.example"));
        QCOMPARE(got.json["user"]["introduction"], ordered_json("Ward 4 since 2022."));
        // A key that may not be changed here is refused with 400 rather than silently skipped.
        QCOMPARE(
            s.service
                ->request(MicroserviceHost::api, "PUT", QStringLiteral("/user/profile"), ordered_json{{"role", "ADMIN"}}, headers)
                .status,
            400);
        // A staff member of the same brand acts for the owner, whose id goes in the
        // X-Quorvel-Effected-Id header. The token is valid, so the refusal is 403 and concerns the
        // missing right.
        const QString staff = s.service->issueToken("usr-mendara-staff", "mendara");
        QCOMPARE(s.service
                     ->request(MicroserviceHost::api, "PUT", QStringLiteral("/user/profile"),
                               ordered_json{{"researchContext", "x"}},
                               {{"Authorization", "Bearer " + staff.toUtf8()},
                                {"X-Brand", "mendara"},
                                {"X-Quorvel-Effected-Id", "usr-mendara-owner"}})
                     .status,
                 403);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class, or the meta-object code would be missing at link time.
APP_TEST_CLASS(PersonalizeServicesTest)
#include "test_personalize_services.moc"
