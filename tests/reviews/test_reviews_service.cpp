// The reviews service against the local service: what it sends (query keys, encoded ids), paging
// by cursor to the end, a failure told apart from an empty page or a missing review; and the
// service's own checks: another account's review not found, the team flags for reading and for
// deciding a draft, approving (blank text refused, decided once), regenerating and skipping.
#include "services/reviews_service.h"
#include "api_as.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QtTest/QtTest>

namespace {
// Runs the ReviewsService client and raw requests against one local service shared by the whole
// suite, with a new sign-in before each test. Client calls show how answers are read: pages,
// cursors, and a failure as against nothing found. Raw requests, sent as the owner, a team member
// or another account, show the status codes behind them. What the client really sent is read back
// from the service's journal, cut down to the review paths in the order they came, and failures
// are forced by scripting an answer for a route.
QStringList reviewTargets(LocalServiceFixture& service)
{
    QStringList out;
    for (const auto& e : service.journal()) {
        const QString path = QString::fromStdString(e["path"].get<std::string>());
        if (path.startsWith(QStringLiteral("/reviews")))
            out << QString::fromStdString(e["target"].get<std::string>());
    }
    return out;
}
}  // namespace

class ReviewsServiceTest : public QObject {
    Q_OBJECT
    SignedInService s;

private slots:
    void initTestCase() { s.startForSuite(); }
    // teamFlags and decisionsOnADraft both approve pa-review-1, and a decided action answers 409,
    // so each needs that draft undecided when it begins. listPagesToTheEnd also counts on its own
    // request being the first review request in the journal.
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void listPagesToTheEnd()
    {
        // Only the state is given; the limit=20 in the targets below is added on the client's
        // side.
        ReviewsService::ListQuery q{QStringLiteral("all")};
        auto first = apptest::waitForOrThrow(ReviewsService::listReviews(q));
        QVERIFY(first);
        QCOMPARE(first->items.size(), 20);
        QCOMPARE(first->totalApprox, 45);
        QVERIFY(first->nextCursor);
        // Holds ids only once, so a review returned by two pages would leave fewer than the 45
        // that totalApprox announces.
        QSet<QString> seen;
        for (const auto& r : first->items)
            seen.insert(r.reviewId);
        int pages = 1;
        auto cursor = first->nextCursor;
        while (cursor) {
            // Only the cursor changes from page to page, so the other filters stay those of the
            // list it was given for. The loop ends on the page without a cursor: 20, 20 and 5
            // reviews make 3 pages, the last one asked for with c40.
            q.cursor = cursor;
            const auto next = apptest::waitForOrThrow(ReviewsService::listReviews(q));
            QVERIFY(next);
            for (const auto& r : next->items)
                seen.insert(r.reviewId);
            cursor = next->nextCursor;
            ++pages;
        }
        QCOMPARE(pages, 3);
        QCOMPARE(seen.size(), 45);  // no review twice, none of another account's
        QCOMPARE(reviewTargets(*s.service).first(), QStringLiteral("/reviews?state=all&limit=20"));
        QCOMPARE(reviewTargets(*s.service).last(), QStringLiteral("/reviews?state=all&limit=20&cursor=c40"));
    }

    void filtersAsTheClientReadsThem_data()
    {
        // An empty provider or a rating of 0 in a row means that the check for that filter is
        // skipped; a rating of 0 is not put into the query either.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("rating");
        QTest::newRow("drafted") << "drafted"
                                 << "" << 0;
        QTest::newRow("replied") << "replied"
                                 << "" << 0;
        QTest::newRow("new") << "new"
                             << "" << 0;
        QTest::newRow("app store, all") << "all"
                                        << "app_store_connect" << 0;
        QTest::newRow("5 stars") << "all"
                                 << "" << 5;
    }
    void filtersAsTheClientReadsThem()
    {
        QFETCH(QString, state);
        QFETCH(QString, provider);
        QFETCH(int, rating);
        ReviewsService::ListQuery q{state, provider};
        if (rating)
            q.rating = rating;
        std::optional<QString> cursor;
        int count = 0;
        do {
            q.cursor = cursor;
            const auto page = apptest::waitForOrThrow(ReviewsService::listReviews(q));
            QVERIFY(page);
            for (const auto& r : page->items) {
                // Compares with the state the client works out for itself, so the test fails if
                // the service files a review under another state than the client would show. "all"
                // is a filter value and not the state of a review, so nothing is compared for it.
                if (state != QLatin1String("all"))
                    QCOMPARE(r.state(), state);
                if (!provider.isEmpty())
                    QCOMPARE(r.provider, provider);
                if (rating)
                    QCOMPARE(r.rating, rating);
                ++count;
            }
            cursor = page->nextCursor;
        } while (cursor);
        // Without this a filter that matched nothing would pass, as the checks in the loop would
        // never run.
        QVERIFY(count > 0);
    }

    // A subject's filter keeps every review the client reads as that subject's, whichever
    // spelling of the key the review came with.
    void subjectFilterKeepsEveryReviewOfTheSubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::newRow("Ward 4") << "sub-owner-ward4";
        QTest::newRow("the council") << "sub-owner-council";
    }
    void subjectFilterKeepsEveryReviewOfTheSubject()
    {
        QFETCH(QString, subject);
        // Every review listed, as "<subject> <review>".
        const auto listed = [](ReviewsService::ListQuery q) {
            QStringList out;
            do {
                const auto page = apptest::waitForOrThrow(ReviewsService::listReviews(q));
                // A failed page yields one line that starts with no subject. In the full list it
                // leaves nothing after the filter, and in the filtered list it differs from
                // everyOfIt, so the test fails both ways.
                if (!page)
                    return QStringList{QStringLiteral("failed")};
                for (const auto& r : page->items)
                    out << r.subjectId + QLatin1Char(' ') + r.reviewId;
                q.cursor = page->nextCursor;
            } while (q.cursor);
            // Sorted because the comparison is about which reviews are kept, not the order in
            // which the pages bring them.
            out.sort();
            return out;
        };
        // The unfiltered list is the yardstick, picked by the subject id the client read. The
        // space after the subject ends the match there, so a longer id that begins the same way is
        // not taken in.
        const QStringList everyOfIt = listed({QStringLiteral("all")}).filter(QRegularExpression(u'^' + subject + u' '));
        QVERIFY(everyOfIt.size() > 1);
        ReviewsService::ListQuery filtered{QStringLiteral("all")};
        filtered.subjectId = subject;
        QCOMPARE(listed(filtered), everyOfIt);
    }

    // A failed request gives an empty optional, while a successful one without reviews gives a
    // page whose items are empty. Both answers are scripted on the same route, so only status and
    // body differ.
    void listFailureIsNotAnEmptyPage()
    {
        s.service->script("api", "GET", "/reviews", 500, {{"message", "down"}});
        QVERIFY(!apptest::waitForOrThrow(ReviewsService::listReviews({QStringLiteral("drafted")})));
        s.service->script("api", "GET", "/reviews", 200, {{"items", ordered_json::array()}});
        const auto empty = apptest::waitForOrThrow(ReviewsService::listReviews({QStringLiteral("drafted")}));
        QVERIFY(empty);
        QVERIFY(empty->items.isEmpty());
    }

    // getReview() has three outcomes: found (review set), not found (no review, failed false) and
    // failed (no review, failed true). A caller has to look at failed before it takes an absent
    // review as missing.
    void singleReviewEncodedAndOwnerScoped()
    {
        const auto slash = apptest::waitForOrThrow(
            ReviewsService::getReview(QStringLiteral("app_store_connect"), QStringLiteral("rev/with slash 7")));
        QVERIFY(!slash.failed);
        QVERIFY(slash.review);
        QCOMPARE(slash.review->reviewId, QStringLiteral("rev/with slash 7"));
        // Unencoded, the slash in the id would make a further path segment, and the request would
        // no longer fit /reviews/:provider/:reviewId.
        QCOMPARE(reviewTargets(*s.service).last(), QStringLiteral("/reviews/app_store_connect/rev%2Fwith%20slash%207"));
        // Snake-case records are found too; another account's record under the owner's id is not
        // what the owner gets.
        const auto snake = apptest::waitForOrThrow(
            ReviewsService::getReview(QStringLiteral("app_store_connect"), QStringLiteral("rev-1")));
        QVERIFY(snake.review);
        QCOMPARE(snake.review->subjectName, QStringLiteral("Lindqvist for Council"));
        // Another account's only review: not found, which is no failure.
        const auto other = apptest::apiAs(*s.service, QStringLiteral("usr-mendara-leader2"), "GET",
                                          "/reviews/google_business_profile/rev-1");
        // Shows that the record exists, so the owner's 404 on the same path comes from ownership
        // and not from a missing review.
        QCOMPARE(other.status, 200);
        QCOMPARE(apptest::apiAsOwner(*s.service, "GET", "/reviews/google_business_profile/rev-1").status, 404);
        const auto missing = apptest::waitForOrThrow(
            ReviewsService::getReview(QStringLiteral("google_business_profile"), QStringLiteral("rev-1")));
        QVERIFY(!missing.review);
        QVERIFY(!missing.failed);
        // Scripted for the route pattern, not for one path. The same review was found above, so
        // this failure comes from the 503 alone.
        s.service->script("api", "GET", "/reviews/:provider/:reviewId", 503, {{"message", "busy"}});
        const auto failed = apptest::waitForOrThrow(
            ReviewsService::getReview(QStringLiteral("app_store_connect"), QStringLiteral("rev-1")));
        QVERIFY(!failed.review);
        QVERIFY(failed.failed);
    }

    void serviceChecks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::newRow("no state") << "/reviews?limit=20" << 400;
        QTest::newRow("unknown state") << "/reviews?state=open" << 400;
        QTest::newRow("rating 6") << "/reviews?state=all&rating=6" << 400;
        QTest::newRow("rating word") << "/reviews?state=all&rating=x" << 400;
        QTest::newRow("foreign cursor") << "/reviews?state=all&cursor=abc" << 400;
        // A well-formed cursor beyond the last review is accepted, whereas abc above is refused.
        QTest::newRow("cursor past the end") << "/reviews?state=all&cursor=c900" << 200;
    }
    void serviceChecks()
    {
        QFETCH(QString, target);
        QTEST(apptest::apiAsOwner(*s.service, "GET", target).status, "status");
        // Sent without a sign-in, each target gets 401, even those that earn the owner a 400: the
        // sign-in is checked before the query.
        QCOMPARE(s.service->request(MicroserviceHost::api, "GET", target, nullptr, {{"X-Brand", "mendara"}}).status, 401);
    }

    void teamFlags()
    {
        const QString staff = QStringLiteral("usr-mendara-staff");   // reviews_view and reviews_manage
        const QString viewer = QStringLiteral("usr-mendara-multi");  // neither
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, staff, "GET", "/reviews?state=all").status, 200);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, viewer, "GET", "/reviews?state=all").status, 403);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, viewer, "GET", "/reviews/app_store_connect/rev-1").status, 403);
        // The refused calls go first, while the draft is still open, so each 403 is met on an
        // action that could have been decided.
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, viewer, "POST", "/pending-actions/pa-review-1/approve",
                                                {{"draftText", "Thanks"}})
                     .status,
                 403);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, viewer, "POST", "/pending-actions/pa-review-1/regenerate-draft",
                                                ordered_json::object())
                     .status,
                 403);
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, viewer, "POST", "/pending-actions/pa-review-1/reject",
                                                {{"rejectionReason", "operator_skip"}})
                     .status,
                 403);
        // The 200 also shows that the viewer's three refused calls left the draft undecided, since
        // approving a decided one gives 409.
        QCOMPARE(apptest::apiAsOwnersTeamMember(*s.service, staff, "POST", "/pending-actions/pa-review-1/approve",
                                                {{"draftText", "Thanks"}})
                     .status,
                 200);
    }

    // The order matters: regenerating needs an open draft and approving closes it, so both 409
    // checks come after the approval.
    void decisionsOnADraft()
    {
        const QString path = QStringLiteral("/reviews/app_store_connect/rev-1");
        const std::string before =
            apptest::apiAsOwner(*s.service, "GET", path).json["draft"]["draftReplyText"].get<std::string>();
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/pending-actions/pa-review-1/regenerate-draft", ordered_json::object())
                     .status,
                 200);
        const auto regenerated = apptest::apiAsOwner(*s.service, "GET", path);
        QVERIFY(regenerated.json["draft"]["draftReplyText"].get<std::string>() != before);
        // Blank text is refused without using up the decision: the approval right after it still
        // gets 200.
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/pending-actions/pa-review-1/approve", {{"draftText", "   "}}).status,
                 400);
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/pending-actions/pa-review-1/approve", {{"draftText", " Thank you! "}})
                     .status,
                 200);
        const auto replied = Review::fromJson(apptest::apiAsOwner(*s.service, "GET", path).json);
        // The spaces around the text are kept: blank text is refused, but nothing is trimmed on
        // the way to the published reply.
        QCOMPARE(replied.responseText.value_or(QString()), QStringLiteral(" Thank you! "));
        QVERIFY(!replied.draft);
        QCOMPARE(replied.state(), QStringLiteral("replied"));
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/pending-actions/pa-review-1/approve", {{"draftText", "Again"}}).status,
                 409);
        QCOMPARE(apptest::apiAsOwner(*s.service, "POST", "/pending-actions/pa-review-1/regenerate-draft", ordered_json::object())
                     .status,
                 409);
        // Skipping drops the draft: the review is new again.
        QCOMPARE(
            apptest::apiAsOwner(*s.service, "POST", "/pending-actions/pa-review-3/reject", {{"rejectionReason", "operator_skip"}})
                .status,
            200);
        // pa-review-1 is decided by now, so skipping is tried on another draft. With neither draft
        // nor reply left, the client reads the review as new.
        const auto skipped = Review::fromJson(
            apptest::apiAsOwner(*s.service, "GET", "/reviews/google_business_profile/rev-3").json);
        QVERIFY(!skipped.draft);
        QCOMPARE(skipped.state(), QStringLiteral("new"));
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output is included below it; without that
// include its meta-object code would be missing at link time.
APP_TEST_CLASS(ReviewsServiceTest)
#include "test_reviews_service.moc"
