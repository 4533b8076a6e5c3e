// The reviews list's view model and its row texts: the first request, filters (re-picking a value
// sends nothing), one next page within 200 px of the end and none without a cursor, a failed next
// page asked again, a subject switch mid-load, row texts and tones, the summary, the route.
#include "queued_work.h"
#include "models/json_variant.h"
#include "pages/reviews/review_rows.h"
#include "pages/reviews/reviews_page_view_model.h"
#include "test_main.h"
#include "wait_for.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QtTest/QtTest>

namespace {
// Drives ReviewsPageViewModel without a service and checks the ReviewRows text functions on
// hand-written JSON. A ScriptedList takes the place of the page's list call: it records each query
// and holds the call open until the test fills its answer, so a test decides when, in what order
// and with what outcome requests end. The view-model tests act on the page, wait for the recorded
// call count to grow, release an answer, then wait for the rows or the error to change. The event
// loop has to run between these steps, which the QTRY macros see to.
Review review(const char* json) { return Review::fromJson(Json::parse(QByteArray(json))); }

// A list call answered by hand: each call waits until the test releases it.
struct ScriptedList {
    struct Call {
        ReviewsService::ListQuery query;
        // Two optionals with different meanings: the outer one is empty while the call is pending,
        // the inner one is empty for a failed request. Assigning std::optional<ReviewList>()
        // therefore releases the call as a failure, while assigning a page releases it with rows.
        std::shared_ptr<std::optional<std::optional<ReviewsService::ReviewList>>> answer;
    };
    std::shared_ptr<QList<Call>> calls = std::make_shared<QList<Call>>();
    // How many calls have handed their answer back to the page.
    std::shared_ptr<int> answered = std::make_shared<int>(0);
    // Captures the two shared pointers rather than this. They stay in the closure, not in the
    // coroutine frame, so the function object has to live until each waiting call has resumed; the
    // query is a by-value parameter and is kept in the frame.
    ReviewsPageViewModel::List fn()
    {
        auto c = calls;
        auto a = answered;
        return [c, a](ReviewsService::ListQuery q) -> QCoro::Task<std::optional<ReviewsService::ReviewList>> {
            auto slot = std::make_shared<std::optional<std::optional<ReviewsService::ReviewList>>>();
            c->append({q, slot});
            // Yields to the event loop and looks again about every 5 ms; a blocking wait would
            // stop the test too, which runs on the same thread.
            while (!slot->has_value()) {
                QTimer tick;
                tick.setSingleShot(true);
                tick.start(5);
                co_await tick;
            }
            // Counted just before the result is handed over, so a test that sees the new count
            // still lets queued work run before it checks what the page did with the answer.
            ++*a;
            co_return **slot;
        };
    }
    // Rows have neither draft nor reply, so summaries show a plain count. from keeps ids apart
    // between pages: page(2, std::nullopt, 3) gives r3 and r4 after a first page of r0 to r2.
    static ReviewsService::ReviewList page(int n, std::optional<QString> cursor, int from = 0)
    {
        ReviewsService::ReviewList l;
        for (int i = 0; i < n; ++i) {
            Review r;
            r.reviewId = QStringLiteral("r%1").arg(from + i);
            r.provider = ReviewProvider::appStore;
            r.rating = 4;
            l.items << r;
        }
        l.nextCursor = cursor;
        return l;
    }
    // Joins the parameters in the order listParameters() gives them, without percent-encoding, so
    // the expected strings pin that order too. The index counts calls from 0 in sending order, and
    // that call must already have been made.
    QString target(int i) const
    {
        QStringList out;
        for (const auto& [k, v] : ReviewsService::listParameters(calls->at(i).query))
            out << k + QLatin1Char('=') + v;
        return out.join(QLatin1Char('&'));
    }
};
}  // namespace

// Qt Test runs the private slots as tests and pairs each with its _data slot; startOnTwenty sits
// outside that section so that it is not run by itself. Tests that need a page build their own
// list and view model, so none depends on another.
class ReviewsPageViewModelTest : public QObject {
    Q_OBJECT

private:
    // The page started on the drafted reviews, its first page of 20 (cursor "c20") shown.
    static void startOnTwenty(ScriptedList& list, ReviewsPageViewModel& vm, QString& subject)
    {
        vm.setListForTesting(list.fn());
        vm.setSubjectSourceForTesting([&subject] { return subject; });
        vm.start();
        // A failing QTRY_COMPARE returns from this helper only, so callers check
        // currentTestFailed() before going on; otherwise they would index calls that were never
        // made.
        QTRY_COMPARE(list.calls->size(), 1);
        QCOMPARE(list.target(0), QStringLiteral("state=drafted&limit=20"));
        *list.calls->at(0).answer = ScriptedList::page(20, QStringLiteral("c20"));
        QTRY_COMPARE(vm.list()->count(), 20);
    }

private slots:
    // The title falls back from the trimmed title to the subject, the provider's label and then
    // "Review". Ratings are held to 5 at the top, so 7 shows as 5★, while 0 and -1 count as no
    // rating and show a dash. In tone, 2 is critical, 3 neutral, 4 and the capped 7 success.
    void rowTexts_data()
    {
        // Values for this column are wrapped in QByteArray because Qt Test stores a plain string
        // literal as a QString, which would not match the column's type.
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("chip");
        QTest::newRow("app store, no title")
            << QByteArray(R"({"provider":"app_store_connect","subjectName":"  ","rating":0})") << "App Store"
            << "—"
            << "neutral"
            << "";
        QTest::newRow("unknown provider") << QByteArray(R"({"provider":"yelp","rating":2})") << "Review"
                                          << "2★"
                                          << "critical"
                                          << "";
        QTest::newRow("title trimmed") << QByteArray(R"({"title":" Great ","subjectName":"Ward 4","rating":3})") << "Great"
                                       << "3★"
                                       << "neutral"
                                       << "";
        QTest::newRow("blank title, subject") << QByteArray(R"({"title":" ","subjectName":"Ward 4","rating":7})") << "Ward 4"
                                              << "5★"
                                              << "success"
                                              << "";
        // The chip puts the draft before the reply, unlike snapshotItem() and summary(), which
        // count the same review as replied.
        QTest::newRow("draft beside a reply") << QByteArray(R"({"rating":4,"responseText":"Thanks","draft":{}})") << "Review"
                                              << "4★"
                                              << "success"
                                              << "Reply drafted";
        QTest::newRow("replied") << QByteArray(R"({"rating":-1,"responseText":"Thanks"})") << "Review"
                                 << "—"
                                 << "neutral"
                                 << "Replied";
    }
    void rowTexts()
    {
        QFETCH(QByteArray, wire);
        const QVariantMap row = ReviewRows::row(Review::fromJson(Json::parse(wire)), QDateTime::currentDateTimeUtc());
        QTEST(row.value("title").toString(), "title");
        QTEST(row.value("ratingText").toString(), "tile");
        QTEST(row.value("ratingTone").toString(), "tone");
        QTEST(row.value("chip").toString(), "chip");
    }

    void excerptsSubtitlesRoutes()
    {
        const QString hundred = QString(100, QLatin1Char('a'));
        QCOMPARE(ReviewRows::excerpt(hundred), QString(80, QLatin1Char('a')) + QStringLiteral("…"));
        QCOMPARE(ReviewRows::excerpt(QStringLiteral(" one\n\ntwo\tthree ")), QStringLiteral("one two three"));
        // The 80th character is a space here; it is trimmed before the ellipsis is added, so 79
        // letters remain.
        QCOMPARE(ReviewRows::excerpt(QString(79, QLatin1Char('a')) + QStringLiteral("  b") + QString(10, QLatin1Char('c'))),
                 QString(79, QLatin1Char('a')) + QStringLiteral("…"));
        // Fixed so that the age comes out the same on any day: 12:00 less 09:00 gives 3h.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        QCOMPARE(ReviewRows::subtitle(review(R"({"authorName":" Ana ","vendorCreatedAt":"2026-12-17T09:00:00Z"})"), now),
                 QStringLiteral("Ana · 3h ago"));
        QCOMPARE(ReviewRows::subtitle(review(R"({})"), now), QStringLiteral("Never"));
        // Each part is percent-encoded by itself: the slash within the id becomes %2F and so does
        // not split the route into another segment.
        QCOMPARE(ReviewRows::route(review(R"({"provider":"google business","reviewId":"a/b c"})")),
                 QStringLiteral("/reviews/google%20business/a%2Fb%20c"));
    }

    void summaries()
    {
        QCOMPARE(ReviewRows::summary({}), QStringLiteral("No reviews to show."));
        // The first 3 have only a draft, the other 9 a draft and a reply. As the reply wins, they
        // count as 3 drafted and 9 replied, 12 in all.
        QList<Review> twelve;
        for (int i = 0; i < 12; ++i)
            twelve << review(i < 3 ? R"({"draft":{}})" : R"({"responseText":"ok","draft":{}})");
        QCOMPARE(ReviewRows::summary(twelve), QStringLiteral("12 reviews · 3 drafted, 9 replied"));
        QCOMPARE(ReviewRows::summary({review("{}"), review("{}"), review("{}"), review("{}")}), QStringLiteral("4 reviews"));
    }

    // What the "reviews.list" context tells of each review: blank titles, absent authors and
    // empty subjects left out; a draft beside a published reply counts as replied.
    void snapshotItems_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("item");
        QTest::newRow("everything")
            << R"({"reviewId":"r1","provider":"app_store_connect","rating":"5","title":"Great","authorName":"Ann","subjectName":"Ward 4","draft":{}})"
            << R"({"author":"Ann","id":"r1","provider":"app_store_connect","rating":5,"state":"drafted","subject":"Ward 4","title":"Great"})";
        QTest::newRow("blank title, no author, no subject") << R"({"reviewId":"r2","provider":"x","rating":2,"title":"  "})"
                                                            << R"({"id":"r2","provider":"x","rating":2,"state":"new"})";
        QTest::newRow("draft beside a reply")
            << R"({"reviewId":"r3","provider":"x","rating":4,"responseText":"Thanks","draft":{}})"
            << R"({"id":"r3","provider":"x","rating":4,"state":"replied"})";
        QTest::newRow("blank reply is none") << R"({"reviewId":"r4","provider":"x","responseText":"  "})"
                                             << R"({"id":"r4","provider":"x","rating":0,"state":"new"})";
    }
    void snapshotItems()
    {
        QFETCH(QString, wire);
        QFETCH(QString, item);
        const QVariantMap got = ReviewRows::snapshotItem(review(wire.toUtf8().constData()));
        // Compared as one JSON text, which catches extra keys as well as wrong values. QVariantMap
        // keeps its keys sorted, hence the alphabetical order in the expected items.
        QCOMPARE(QString::fromStdString(Json::fromVariant(got).dump()), item);
    }

    // Each state's name in the picker and what the list says with no review in it; a state
    // outside the four reads as drafted.
    void stateWords_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("drafted") << "drafted"
                                 << "Drafted"
                                 << "No drafts waiting on you"
                                 << "I'll line one up here the moment a review needs your sign-off.";
        QTest::newRow("replied") << "replied"
                                 << "Replied"
                                 << "No replies sent yet"
                                 << "Once you approve a reply, it shows up here.";
        QTest::newRow("new") << "new"
                             << "New"
                             << "No new reviews"
                             << QStringLiteral("Quiet on the review front \u2014 I'll surface the next one as soon as it lands.");
        QTest::newRow("all") << "all"
                             << "All"
                             << "No reviews this week"
                             << "";
        QTest::newRow("other") << "archived"
                               << "Drafted"
                               << "No drafts waiting on you"
                               << "I'll line one up here the moment a review needs your sign-off.";
    }
    void stateWords()
    {
        QFETCH(QString, state);
        ScriptedList list;
        ReviewsPageViewModel vm;
        vm.setListForTesting(list.fn());
        vm.setSubjectSourceForTesting([] { return QString(); });
        vm.setStateFilter(state);
        QTEST(vm.stateLabel(), "label");
        QTEST(vm.emptyTitle(), "title");
        QTEST(vm.emptyText(), "text");
    }

    void snapshotFollowsTheRows()
    {
        ScriptedList list;
        ReviewsPageViewModel vm;
        vm.setListForTesting(list.fn());
        vm.setSubjectSourceForTesting([] { return QString(); });
        QSignalSpy changed(&vm, &ReviewsPageViewModel::summaryChanged);
        vm.start();
        QTRY_COMPARE(list.calls->size(), 1);
        *list.calls->at(0).answer = ScriptedList::page(3, QStringLiteral("c3"));
        QTRY_COMPARE(vm.snapshotItems().size(), 3);
        QVERIFY(changed.count() > 0);
        QCOMPARE(vm.snapshotItems().at(2).toMap().value("id").toString(), QStringLiteral("r2"));
        vm.onScroll(900, 1000);
        QTRY_COMPARE(list.calls->size(), 2);
        *list.calls->at(1).answer = ScriptedList::page(2, std::nullopt, 3);
        QTRY_COMPARE(vm.snapshotItems().size(), 5);
        QCOMPARE(vm.summary(), QStringLiteral("5 reviews"));
    }

    void firstRequestFiltersAndPaging()
    {
        ScriptedList list;
        ReviewsPageViewModel vm;
        QString subject;
        startOnTwenty(list, vm, subject);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(vm.summary(), QStringLiteral("20 reviews"));
        // Far from the end: nothing; within 200 px: one next page, and none more while it runs.
        vm.onScroll(100, 1000);
        QCOMPARE(list.calls->size(), 1);
        // 1000 - 820 is 180 px, inside the limit. The call stays open in its slot, so the scroll
        // to 900 meets a page that is still loading.
        vm.onScroll(820, 1000);
        vm.onScroll(900, 1000);
        QTRY_COMPARE(list.calls->size(), 2);
        QCOMPARE(list.target(1), QStringLiteral("state=drafted&limit=20&cursor=c20"));
        // It fails: the rows stay, and the next scroll asks for the same cursor again.
        *list.calls->at(1).answer = std::optional<ReviewsService::ReviewList>();
        // Waits until the failure has been taken in; a scroll before that would still count as one
        // during the load and send nothing.
        QTRY_VERIFY(!vm.list()->isLoadingMore());
        QCOMPARE(vm.list()->count(), 20);
        vm.onScroll(900, 1000);
        QTRY_COMPARE(list.calls->size(), 3);
        QCOMPARE(list.target(2), QStringLiteral("state=drafted&limit=20&cursor=c20"));
        *list.calls->at(2).answer = ScriptedList::page(5, std::nullopt, 20);
        QTRY_COMPARE(vm.list()->count(), 25);
        // No cursor: no more pages.
        vm.onScroll(1000, 1000);
        // A check that nothing happens cannot poll, as the count already matches. Queued work runs
        // first so that a stray request would have been recorded by then.
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(list.calls->size(), 3);

        // Re-picking the set value sends nothing; another value loads page 1 with every filter.
        vm.setStateFilter(QStringLiteral("drafted"));
        vm.setProviderFilter(QString());
        vm.setRatingFilter(0);
        QCOMPARE(list.calls->size(), 3);
        vm.setRatingFilter(2);
        QTRY_COMPARE(list.calls->size(), 4);
        QCOMPARE(vm.ratingLabel(), QStringLiteral("2-star"));
        vm.setProviderFilter(ReviewProvider::playStore);
        QTRY_COMPARE(list.calls->size(), 5);
        // Picking a provider keeps the rating chosen before, and no cursor is sent because the new
        // filter begins at page 1.
        QCOMPARE(list.target(4), QStringLiteral("state=drafted&limit=20&provider=google_play_console&rating=2"));
        QCOMPARE(vm.providerLabel(), QStringLiteral("Play Store"));
        // The older answer comes last and is dropped.
        *list.calls->at(4).answer = ScriptedList::page(0, std::nullopt);
        QTRY_VERIFY(!vm.loading());
        // A dropped answer changes nothing visible, so the test waits on the fake's own counter.
        // Calls 0, 1, 2 and 4 have been answered here, making 4; releasing call 3 makes it 5.
        const int answeredBefore = *list.answered;
        *list.calls->at(3).answer = ScriptedList::page(3, std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(*list.answered, answeredBefore + 1, 10000);  // the older answer has reached the page
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(vm.list()->count(), 0);
        QVERIFY(vm.empty());
        QCOMPARE(vm.emptyTitle(), QStringLiteral("No drafts waiting on you"));

        // A subject switch while page 1 loads: page 1 again for the new subject only.
        vm.reload();
        QTRY_COMPARE(list.calls->size(), 6);
        subject = QStringLiteral("sub-2");
        vm.subjectChanged();
        QTRY_COMPARE(list.calls->size(), 7);
        QVERIFY(list.target(6).endsWith(QStringLiteral("&subjectId=sub-2")));
        *list.calls->at(6).answer = ScriptedList::page(2, std::nullopt);
        QTRY_COMPARE(vm.list()->count(), 2);
        // The same wait for call 5, sent for the old subject: its 9 rows must not replace the 2
        // now shown.
        const int answeredBeforeStale = *list.answered;
        *list.calls->at(5).answer = ScriptedList::page(9, std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(*list.answered, answeredBeforeStale + 1, 10000);  // the old subject's answer is in
        QVERIFY(apptest::waitForQueuedWork());
        QCOMPARE(vm.list()->count(), 2);
        vm.subjectChanged();  // no change: nothing
        QCOMPARE(list.calls->size(), 7);
    }

    void failedFirstPageShowsTheError()
    {
        ScriptedList list;
        ReviewsPageViewModel vm;
        vm.setListForTesting(list.fn());
        vm.setSubjectSourceForTesting([] { return QString(); });
        vm.start();
        QTRY_COMPARE(list.calls->size(), 1);
        *list.calls->at(0).answer = std::optional<ReviewsService::ReviewList>();
        QTRY_COMPARE(vm.errorMessage(), ReviewsPageViewModel::loadFailedText);
        // A failed load leaves no rows and yet does not count as empty, so an error is not
        // mistaken for a list without reviews.
        QVERIFY(!vm.empty());
    }

    // Another filter or subject clears the rows at once: while its page comes, and when it fails,
    // the list does not show the reviews of the former choice as the new one's.
    void anotherChoiceWhosePageFails_data()
    {
        // Each choice differs from what startOnTwenty() leaves set (drafted, no provider, no
        // rating, no subject), since picking the same value again would send nothing.
        QTest::addColumn<QString>("choice");
        QTest::newRow("state") << "state";
        QTest::newRow("provider") << "provider";
        QTest::newRow("rating") << "rating";
        QTest::newRow("subject") << "subject";
    }
    void anotherChoiceWhosePageFails()
    {
        QFETCH(QString, choice);
        ScriptedList list;
        ReviewsPageViewModel vm;
        QString subject;
        startOnTwenty(list, vm, subject);
        if (QTest::currentTestFailed())
            return;
        if (choice == u"state")
            vm.setStateFilter(QStringLiteral("replied"));
        else if (choice == u"provider")
            vm.setProviderFilter(ReviewProvider::appStore);
        else if (choice == u"rating")
            vm.setRatingFilter(5);
        else {
            subject = QStringLiteral("sub-2");
            vm.subjectChanged();
        }
        QTRY_COMPARE(list.calls->size(), 2);
        // Checked while call 1 is still open, so it was the choice itself that cleared the rows
        // and not the answer.
        QCOMPARE(vm.list()->count(), 0);
        *list.calls->at(1).answer = std::optional<ReviewsService::ReviewList>();
        QTRY_COMPARE(vm.errorMessage(), ReviewsPageViewModel::loadFailedText);
        QCOMPARE(vm.list()->count(), 0);
        QCOMPARE(vm.refreshNotice(), QString());
    }
};

APP_TEST_CLASS(ReviewsPageViewModelTest)
#include "test_reviews_page_view_model.moc"
