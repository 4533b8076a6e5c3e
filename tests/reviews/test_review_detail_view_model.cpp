// The review detail's view model: the texts it shows for a review (tables of wire JSON), and its
// load and the three decisions on a draft against the local service: what is sent (untrimmed
// text, the skip reason, encoded ids), what the field holds after a new draft, a failed read told
// apart from a missing review, each failure's toast with the review and the edit kept, the
// view-only member, and the link that opens only for web addresses.
#include "pages/reviews/review_detail_view_model.h"
#include "pages/reviews/reviews_page_view_model.h"
#include "recording_link_opener.h"
#include "services/external_link_opener.h"
#include "signed_in_service.h"
#include "test_main.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
Review detailReview(const char* wire) { return Review::fromJson(Json::parse(QByteArray(wire))); }

// The journal's requests to the pending-action endpoints and the reviews, as "METHOD target body".
QStringList decisionsSent(LocalServiceFixture& service)
{
    QStringList out;
    // The result keeps the journal's order, so a test that compares the whole list checks which
    // requests went out, how many there were and in what order. Requests to other endpoints are
    // dropped and cannot disturb that comparison.
    for (const auto& e : service.journal()) {
        const QString target = QString::fromStdString(e["target"].get<std::string>());
        // The match is on the start of the target, so a read of the review list counts as well as
        // a read of one review.
        if (!target.startsWith(QStringLiteral("/pending-actions")) && !target.startsWith(QStringLiteral("/reviews")))
            continue;
        QString line = QString::fromStdString(e["method"].get<std::string>()) + QLatin1Char(' ') + target;
        // A request without a body ends at its target, while an empty object still counts as a
        // body: the regenerate call is written with a trailing " {}" and a GET is not.
        if (e.contains("body") && !e["body"].is_null() && e["body"] != "")
            line += QLatin1Char(' ') + QString::fromStdString(e["body"].dump());
        out << line;
    }
    return out;
}
}  // namespace

// One service fixture is shared by all tests: started once, signed in afresh before each test and
// data row, stopped at the end. Several tests approve, skip or regenerate the draft pa-review-1 of
// rev-1, so each depends on init() to find that draft waiting again, whatever ran before it.
class ReviewDetailViewModelTest : public QObject {
    Q_OBJECT
    SignedInService s;

    // A view model loaded with one review of the seed.
    std::unique_ptr<ReviewDetailViewModel> loaded(const QString& provider, const QString& id)
    {
        auto vm = std::make_unique<ReviewDetailViewModel>();
        // The load's own result is not looked at here, because reads() also comes through this
        // helper for reviews that cannot be shown. A caller that needs the review checks found()
        // itself.
        apptest::waitForOrThrow(vm->loadReviewFor(provider, id));
        return vm;
    }

private slots:
    void initTestCase() { s.startForSuite(); }
    void init() { s.signInAfresh(); }
    void cleanupTestCase() { s.stop(); }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("stars");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("author");
        // The provider is matched although it comes in capitals, and the empty subject name makes
        // the title fall back to the provider's. The blanks around " Ana " are trimmed, and with
        // no date the author stands alone after the dash.
        QTest::newRow("play store in capitals, no subject")
            << QByteArray(R"({"provider":"GOOGLE_PLAY_CONSOLE","subjectName":"","rating":3,"authorName":" Ana "})")
            << "Play Store review"
            << "warning"
            << "★★★☆☆"
            << "3/5"
            << "hint"
            << "— Ana";
        // The stars stop at five while the text keeps the number as sent: 7 gives five filled
        // stars and "7/5". A real reply outranks the draft beside it, so nothing is left to decide
        // and next is empty. With no author, the date follows the dash directly.
        QTest::newRow("rating 7, draft beside a reply")
            << QByteArray(R"({"subjectName":"Ward 4","rating":7,"responseText":"Thanks","draft":{"pendingActionId":"pa"},)"
                          R"("vendorCreatedAt":"2026-12-03T12:00:00"})")
            << "Ward 4"
            << "success"
            << "★★★★★"
            << "7/5"
            << ""
            << "— 3 Dec 2026";
        // A rating of 0 shares the tone of rating 1 and fills no star. Author and date are both
        // there, so they are joined with a middle dot.
        QTest::newRow("rating 0, empty reply")
            << QByteArray(
                   R"({"provider":"yelp","rating":0,"responseText":"","authorName":"Jo","vendorCreatedAt":"2026-12-03T12:00:00"})")
            << "Review"
            << "critical"
            << "☆☆☆☆☆"
            << "0/5"
            << ""
            << "— Jo · 3 Dec 2026";
        // A reply of blanks is no reply: the draft waits on the user, as the list says it does.
        QTest::newRow("draft beside a reply of blanks")
            << QByteArray(R"({"provider":"yelp","rating":4,"responseText":"   ","draft":{"draftReplyText":"Thanks!"}})")
            << "Review"
            << "success"
            << "★★★★☆"
            << "4/5"
            << "draft"
            << "";
        // An empty draft object still counts as a draft; it needs no text or id for the page to
        // ask for a decision.
        QTest::newRow("rating 1, draft") << QByteArray(R"({"provider":"google_business_profile","rating":1,"draft":{}})")
                                         << "Google review"
                                         << "critical"
                                         << "★☆☆☆☆"
                                         << "1/5"
                                         << "draft"
                                         << "";
    }
    void texts()
    {
        QFETCH(QByteArray, wire);
        const Review r = Review::fromJson(Json::parse(wire));
        QTEST(ReviewDetailViewModel::titleFor(r), "title");
        QTEST(ReviewDetailViewModel::tone(r.rating), "tone");
        QTEST(ReviewDetailViewModel::authorAndDate(r), "author");
        ReviewDetailViewModel vm;
        // preview() hands the record straight to the view model, so the texts are tested without
        // loading anything from the service.
        vm.preview(r);
        const QVariantMap view = vm.view();
        // The two halves are joined before comparing, so the filled and empty stars together must
        // always make the five of the table: 3 gives three filled and two empty.
        QTEST(view.value("starsFilled").toString() + view.value("starsEmpty").toString(), "stars");
        QTEST(view.value("ratingText").toString(), "rating");
        QTEST(view.value("next").toString(), "next");
        // The list's state and the page agree on whether a draft waits.
        QCOMPARE(r.state() == QLatin1String("drafted"), view.value("next").toString() == QLatin1String("draft"));
    }

    void bodyAndSnapshot()
    {
        ReviewDetailViewModel vm;
        // Title and body are blanks only, so the page has no review text and shows its sentence
        // for a bare rating. The draft carries a text that must not turn up in the snapshot below.
        vm.preview(detailReview(R"({"reviewId":"r1","provider":"app_store_connect","subjectName":"S","rating":4,"title":" ",)"
                                R"("body":"  ","responseText":" Thanks ","draft":{"draftReplyText":"secret draft"}})"));
        QCOMPARE(vm.view().value("body").toString(), QStringLiteral("Star rating only — no review text."));
        QCOMPARE(vm.view().value("responseText").toString(), QStringLiteral("Thanks"));
        const QVariantMap snap = vm.snapshotRecord().toMap();
        // QVariantMap returns its keys sorted, hence the alphabetical list. Comparing all keys,
        // not just looking for a few, is what shows that the draft is left out; a field added to
        // the snapshot has to be added here too. The extra parentheses keep the commas from
        // splitting the macro's arguments.
        QCOMPARE(snap.keys(), (QStringList{"id", "provider", "rating", "responseText", "subjectName"}));
        // The snapshot keeps the reply as it was sent, blanks included, while the view above shows
        // it trimmed.
        QCOMPARE(snap.value("responseText").toString(), QStringLiteral(" Thanks "));
    }

    // A review the service does not have, and one it failed to read, say different things; an id
    // with "/" and blanks reaches the service as one encoded segment.
    void reads_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("failure");  // the status the read is answered with; 0: as seeded
        QTest::addColumn<QString>("unavailable");
        QTest::addColumn<QString>("sent");
        QTest::newRow("missing") << "no-such-review" << 0 << ReviewDetailViewModel::notFoundText
                                 << "GET /reviews/app_store_connect/no-such-review";
        // rev-1 exists in the seed, so the different text can only come from the failed answer,
        // not from a missing review.
        QTest::newRow("failed") << "rev-1" << 500 << ReviewDetailViewModel::loadFailedText
                                << "GET /reviews/app_store_connect/rev-1";
        // An empty "unavailable" means the review is expected to be found. So this row checks both
        // that the id is encoded on the way out and that the service gets back to the right
        // review.
        QTest::newRow("an id of several segments")
            << "rev/with slash 7" << 0 << QString() << "GET /reviews/app_store_connect/rev%2Fwith%20slash%207";
    }
    void reads()
    {
        QFETCH(QString, id);
        QFETCH(int, failure);
        QFETCH(QString, unavailable);
        // The id goes into the scripted path unencoded. That works because the one row with a
        // failure has an id that needs no encoding.
        if (failure)
            s.service->script("api", "GET", QStringLiteral("/reviews/app_store_connect/") + id, failure, {{"message", "down"}});
        s.service->clearJournal();
        auto vm = loaded("app_store_connect", id);
        // One column drives both checks: a found review has no unavailable text, and a review that
        // is not found must have one.
        QCOMPARE(vm->found(), unavailable.isEmpty());
        QCOMPARE(vm->unavailableText(), unavailable);
        if (!vm->found())
            QCOMPARE(vm->pageTitle(), QStringLiteral("Review unavailable"));
        // Exactly one request is expected; a second read would add another part after a "|" and
        // fail the comparison.
        QTEST(decisionsSent(*s.service).join(u'|'), "sent");
    }

    void approveSendsTheEditUntrimmedAndLeaves()
    {
        auto vm = loaded("app_store_connect", "rev-1");
        QVERIFY(vm->found());
        QVERIFY(!vm->draftText().isEmpty());
        QCOMPARE(vm->view().value("next").toString(), QStringLiteral("draft"));
        // The blanks at both ends are there on purpose: they must reach the service, and come back
        // in the stored reply, unchanged.
        vm->setDraftText(QStringLiteral("  Thank you, Tomas!  "));
        // The spy records only what is emitted after it is made, so it has to exist before the
        // decision.
        QSignalSpy closed(vm.get(), &ReviewDetailViewModel::closePage);
        // Cleared after the load, otherwise the load's own GET would stand first in the list
        // compared below.
        s.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(vm->approveDraft()));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(decisionsSent(*s.service),
                 QStringList{"POST /pending-actions/pa-review-1/approve {\"draftText\":\"  Thank you, Tomas!  \"}"});
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Reply posted"});
        // A second view model reads the review again, so the check is on what the service stored
        // and not on what the first one still holds in memory.
        auto after = loaded("app_store_connect", "rev-1");
        QCOMPARE(after->review()->responseText.value_or(QString()), QStringLiteral("  Thank you, Tomas!  "));
        QCOMPARE(after->view().value("next").toString(), QString());
    }

    void regenerateReplacesTheEdit()
    {
        auto vm = loaded("app_store_connect", "rev-1");
        // The old draft is kept so that the new one can be told apart both from it and from the
        // user's own words.
        const QString before = vm->draftText();
        vm->setDraftText(QStringLiteral("my own words"));
        QSignalSpy closed(vm.get(), &ReviewDetailViewModel::closePage);
        s.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(vm->regenerateDraft()));
        // Regenerating takes two requests in this order: the POST makes the new draft, and the GET
        // fetches the review that holds it.
        QCOMPARE(decisionsSent(*s.service),
                 (QStringList{"POST /pending-actions/pa-review-1/regenerate-draft {}", "GET /reviews/app_store_connect/rev-1"}));
        QVERIFY(vm->draftText() != QStringLiteral("my own words"));
        QVERIFY(vm->draftText() != before);
        // The field and the record must agree after the second read, or the user would be editing
        // a text that is not the review's draft.
        QCOMPARE(vm->draftText(), vm->review()->draft->draftReplyText);
        QVERIFY(!vm->busy());
        // Unlike approving and skipping, regenerating leaves the page open, since the new draft
        // still needs a decision.
        QCOMPARE(closed.count(), 0);
    }

    void skipSendsTheReason()
    {
        auto vm = loaded("app_store_connect", "rev-1");
        QSignalSpy closed(vm.get(), &ReviewDetailViewModel::closePage);
        s.service->clearJournal();
        QVERIFY(apptest::waitForOrThrow(vm->skipDraft()));
        QCOMPARE(decisionsSent(*s.service),
                 QStringList{R"(POST /pending-actions/pa-review-1/reject {"rejectionReason":"operator_skip"})"});
        QCOMPARE(closed.count(), 1);
        QCOMPARE(SignedInService::toastTitles(), QStringList{"Skipped"});
        // A fresh load shows that the draft is gone at the service, while the review itself can
        // still be read.
        QVERIFY(!loaded("app_store_connect", "rev-1")->review()->draft);
    }

    void failuresKeepTheReviewAndTheEdit_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::newRow("approve") << "approve"
                                 << "/pending-actions/pa-review-1/approve"
                                 << "Could not post the reply / Please try again.";
        QTest::newRow("regenerate") << "regenerate"
                                    << "/pending-actions/pa-review-1/regenerate-draft"
                                    << "Could not regenerate / Please try again.";
        // Here the POST goes through and only the read after it fails. The result is the same as
        // for a failed POST: one toast, and the user's edit stays in the field.
        QTest::newRow("regenerate, read again fails") << "regenerate"
                                                      << "/reviews/app_store_connect/rev-1"
                                                      << "Could not regenerate / Please try again.";
        QTest::newRow("skip") << "skip"
                              << "/pending-actions/pa-review-1/reject"
                              << "Could not skip / Please try again.";
    }
    void failuresKeepTheReviewAndTheEdit()
    {
        QFETCH(QString, action);
        QFETCH(QString, path);
        auto vm = loaded("app_store_connect", "rev-1");
        vm->setDraftText(QStringLiteral("kept edit"));
        QSignalSpy closed(vm.get(), &ReviewDetailViewModel::closePage);
        // The failures are scripted only after the load, because the row that fails the read uses
        // the same path as the load. Both methods are scripted since a row names only a path: the
        // decisions are POSTs, the read again is a GET.
        s.service->script("api", "POST", path, 500, {{"message", "down"}});
        s.service->script("api", "GET", path, 500, {{"message", "down"}});
        // Starts as true, so that the false checked below has to come from the action itself.
        bool ok = true;
        if (action == "approve")
            ok = apptest::waitForOrThrow(vm->approveDraft());
        else if (action == "regenerate")
            ok = apptest::waitForOrThrow(vm->regenerateDraft());
        else
            ok = apptest::waitForOrThrow(vm->skipDraft());
        QVERIFY(!ok);
        QVERIFY(!vm->busy());
        QVERIFY(vm->found());
        QCOMPARE(vm->draftText(), QStringLiteral("kept edit"));
        QCOMPARE(closed.count(), 0);
        // One failure, one toast: the page's own, not the shared client's as well.
        QTEST(SignedInService::toastTitles().join("|"), "toast");
    }

    void viewOnlyMemberSendsNothing()
    {
        auto vm = std::make_unique<ReviewDetailViewModel>();
        // Every permission is refused, and this is set before the load, which is why the view
        // model is not made by loaded().
        vm->setPermissionForTesting([](const QString&) { return false; });
        apptest::waitForOrThrow(vm->loadReviewFor("app_store_connect", "rev-1"));
        QVERIFY(!vm->mayEdit());
        // The draft is still shown to a member who may not edit. It also proves that the refusals
        // below are not merely due to a missing draft.
        QVERIFY(!vm->draftText().isEmpty());
        s.service->clearJournal();
        QVERIFY(!apptest::waitForOrThrow(vm->approveDraft()));
        QVERIFY(!apptest::waitForOrThrow(vm->skipDraft()));
        QVERIFY(!apptest::waitForOrThrow(vm->regenerateDraft()));
        // Returning false is not enough; the empty journal shows that each decision was stopped
        // before a request was made.
        QVERIFY(decisionsSent(*s.service).isEmpty());
    }

    void openOnlyWebLinks_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("https") << QByteArray("{\"vendorUrl\":\"https://business.google.com/reviews/3\"}")
                               << QStringList{QStringLiteral("https://business.google.com/reviews/3")};
        QTest::newRow("javascript") << QByteArray("{\"vendorUrl\":\"javascript:alert(1)\"}") << QStringList{};
        QTest::newRow("file") << QByteArray("{\"vendorUrl\":\"file:///etc/passwd\"}") << QStringList{};
        // The scheme is a web one, but there is no host to open, so checking the scheme alone
        // would let this one through.
        QTest::newRow("not a url") << QByteArray("{\"vendorUrl\":\"http://\"}") << QStringList{};
    }
    void openOnlyWebLinks()
    {
        QFETCH(QByteArray, wire);
        apptest::RecordingLinkOpener opener;
        ExternalLinkOpener::install(&opener);
        ReviewDetailViewModel vm;
        vm.preview(Review::fromJson(Json::parse(wire)));
        vm.openVendor();
        // The recorder lives on this function's stack, so it is taken out before the comparison.
        // QTEST returns from the function when it fails, and the installed pointer would then
        // outlive the recorder.
        ExternalLinkOpener::install(nullptr);
        QTEST(opener.links, "opened");
    }

    // A decision made on a detail page reads the list again, so the decided review never keeps
    // its old row.
    void listFollowsADecision()
    {
        ReviewsPageViewModel list;
        list.setSubjectSourceForTesting([] { return QString(); });
        list.start();
        // The list loads in the background, so the test polls with the event loop running, for ten
        // seconds at most. Waiting for rows as well as for the end of loading avoids passing
        // before the first load has begun.
        QTRY_VERIFY_WITH_TIMEOUT(!list.loading() && list.list()->rows()->count() > 0, 10000);
        // Rows are keyed by provider and review id, joined with a slash. Checking that the row is
        // there first gives its later absence a meaning.
        QVERIFY(list.list()->rows()->contains(QStringLiteral("app_store_connect/rev-1")));
        auto vm = loaded("app_store_connect", "rev-1");
        QVERIFY(apptest::waitForOrThrow(vm->approveDraft()));
        // The test never tells the list to reload; it has to notice the approval made through the
        // other view model. That happens some time after approveDraft() is done, hence the
        // polling.
        QTRY_VERIFY_WITH_TIMEOUT(!list.list()->rows()->contains(QStringLiteral("app_store_connect/rev-1")), 10000);
    }
};

APP_TEST_CLASS(ReviewDetailViewModelTest)
#include "test_review_detail_view_model.moc"
