// The post list's comments against the local service: expanding loads a post's comments (a late
// answer for a post no longer expanded is dropped), hide and unhide read them again, delete asks
// first and removes the comment (with the replies under it), a reply stands in as "You" until
// the next load, a failed one keeps its text; what the service's journal received for each; the
// insights entry point and where a video opens.
#include "held_last.h"
#include "local_service_fixture.h"
#include "pages/activity/account_detail_view_model.h"
#include "pages/activity/social_post_list_view_model.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth_service.h"
#include "services/dio_client.h"
#include "services/sm_account_service.h"
#include "services/user_feedback.h"
#include "services/user_questions.h"
#include "signed_in_service.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "test_main.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QSignalSpy>

namespace {
// Keeps the titles and drops the body, variant, duration and actions, so a test can compare the
// whole list and catch a missing, doubled or misplaced notice. Navigation is answered with false.
class Toasts final : public UserFeedback {
public:
    QStringList titles;
    void toast(const QString& title, const QString&, ToastVariant, int, QList<ToastAction>) override { titles << title; }
    bool navigate(const QString&) override { return false; }
};

// Ids come out in the model's own order, so one comparison checks order, missing rows and extra
// rows together.
QStringList rowIdsOf(const RecordListModel* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->idAt(i);
    return out;
}

// A QVariant that holds no map converts to an empty one, in which isHidden reads false. A check
// that must tell a missing row from a visible one has to ask contains() as well.
QVariantMap rowOf(const RecordListModel* list, const QString& id) { return list->record(id).toMap(); }
}  // namespace

class PostModerationTest : public QObject {
    Q_OBJECT
    SignedInService fx;
    Toasts toasts;
    // What the user is taken to answer. It is read when the question is put, so a test sets it
    // before calling deleteComment; init() puts it back to yes.
    bool answer = true;
    // Each question as "title|body|confirmLabel", so one string comparison covers all its wording.
    QStringList asked;

    // The list of an account, its posts loaded from the service.
    std::unique_ptr<AccountDetailViewModel> open(const QString& platform, const QString& id)
    {
        auto vm = std::make_unique<AccountDetailViewModel>();
        vm->open(platform, id);
        // The QTRY macros leave by a plain return, which a function returning a pointer can't
        // compile; the lambda gives them a void function to leave. On a timeout the failure is
        // recorded and the view model is still handed back.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!vm->refreshing(), 10000); }();
        return vm;
    }
    // Must be called for a post that is not expanded, since togglePost would fold an expanded one.
    // The id is checked without waiting because the expansion moves at once, while the comments
    // arrive later. A failed check returns from this helper only, not from the test that called
    // it.
    static void expand(SocialPostListViewModel* list, const QString& postId)
    {
        list->togglePost(postId);
        QCOMPARE(list->expandedId(), postId);
        QTRY_VERIFY_WITH_TIMEOUT(!list->loading(), 10000);
    }

private slots:
    void initTestCase()
    {
        fx.startForSuite();
        UserFeedback::install(&toasts);
        // Stands in for the dialog: it notes the wording and finishes without suspending. It
        // captures this test object, so cleanupTestCase has to take it out again.
        UserQuestions::install([this](UserQuestion q) -> QCoro::Task<bool> {
            asked << q.title + "|" + q.body + "|" + q.confirmLabel;
            co_return answer;
        });
    }
    void cleanupTestCase()
    {
        // The installed pointer refers to a member of this object and must not outlive it.
        UserFeedback::install(nullptr);
        UserQuestions::install({});
        fx.stop();
    }
    void init()
    {
        // Tests count requests exactly, so what an earlier test sent must not be in the journal
        // any more.
        QVERIFY(fx.signInAfreshWithEmptyJournal());
        // Cleared after the sign-in, so a notice raised during it doesn't count towards the test.
        toasts.titles.clear();
        asked.clear();
        answer = true;
    }

    void expandAndCollapse()
    {
        auto vm = open("instagram", "ig-lindqvist");
        SocialPostListViewModel* list = vm->posts()->list();
        QCOMPARE(rowIdsOf(list->posts()), (QStringList{"ig-media-1", "ig-media-2", "ig-media-3", "ig-media-4", "ig-media-5"}));
        expand(list, "ig-media-1");
        // Three comments, the hidden one among them: it is listed with its flag rather than left
        // out.
        QCOMPARE(rowIdsOf(list->comments()), (QStringList{"ig-c-1", "ig-c-2", "ig-c-3"}));
        QCOMPARE(rowOf(list->comments(), "ig-c-3").value("isHidden").toBool(), true);
        // Expanding costs exactly one request, which names both the account and the post.
        const auto sent = fx.requestsTo("/instagram/get-comments");
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(Json::string(sent[0]["body"], "igUserId"), QStringLiteral("ig-lindqvist"));
        QCOMPARE(Json::string(sent[0]["body"], "mediaId"), QStringLiteral("ig-media-1"));

        // A second tap collapses and empties; another post moves the expansion.
        list->togglePost("ig-media-1");
        QCOMPARE(list->expandedId(), QString());
        QCOMPARE(list->comments()->count(), 0);
        expand(list, "ig-media-3");
        // Only the new post's comment is there; nothing of ig-media-1 is left in the shared
        // comments model.
        QCOMPARE(rowIdsOf(list->comments()), (QStringList{"ig-c-4"}));

        // New posts: nothing is expanded any more.
        vm->posts()->reload();
        QTRY_VERIFY_WITH_TIMEOUT(!vm->refreshing(), 10000);
        QCOMPARE(list->expandedId(), QString());
        QCOMPARE(list->comments()->count(), 0);
    }

    // A late answer for a post that is no longer expanded never shows.
    void lateCommentsAreDropped_data()
    {
        // The two ways the expansion can leave fb-post-1 while its comments are still under way.
        QTest::addColumn<bool>("collapseFirst");
        QTest::newRow("another post expanded") << false;
        QTest::newRow("collapsed") << true;
    }
    void lateCommentsAreDropped()
    {
        QFETCH(bool, collapseFirst);
        auto vm = open("facebook", "fb-page-lindqvist");
        SocialPostListViewModel* list = vm->posts()->list();
        // With passThrough the service's real answer is used, and held keeps it back until the
        // test lets it go. An invented answer would not show that real comments were dropped.
        fx.service->script(ordered_json{
            {"role", "sm"}, {"method", "GET"}, {"path", "/facebook/get-comments"}, {"passThrough", true}, {"held", true}});
        list->togglePost("fb-post-1");
        // The expansion may move only once the first request has arrived and is held. Otherwise
        // the collapse would have no late answer to face, or the hold could catch the request for
        // fb-post-3 instead.
        QTRY_COMPARE_WITH_TIMEOUT(fx.requestsTo("/facebook/get-comments").size(), qsizetype(1), 5000);
        QTRY_COMPARE(fx.service->heldCount(), 1);
        if (collapseFirst)
            list->togglePost("fb-post-1");
        else
            expand(list, "fb-post-3");
        // The late answer comes after everything else, and it does carry the post's comments.
        QVERIFY(apptest::releaseHeldLast(*fx.service));
        // Asks the service directly, past the list, to prove that fb-post-1 has comments. Without
        // this the empty list below could just mean a post without any.
        QVERIFY(!apptest::waitForOrThrow(SMAccountService::getFacebookComments("fb-page-lindqvist", "fb-post-1")).isEmpty());
        // Gives deliveries still in the event queue their chance to reach the list before it is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(list->expandedId(), collapseFirst ? QString() : QStringLiteral("fb-post-3"));
        // Zero fits both rows: a collapsed list is empty and fb-post-3 has no comments here, so a
        // single row would have to come from the late answer.
        QCOMPARE(list->comments()->count(), 0);
        // The dropped answer must not leave the list looking busy either.
        QVERIFY(!list->loading());
    }

    void hideAndUnhide_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("path");
        QTest::newRow("instagram") << "instagram"
                                   << "ig-lindqvist"
                                   << "ig-media-1"
                                   << "ig-c-2"
                                   << "/instagram/hide-comment";
        // Covers two things at once: a platform written in capitals is still recognised, and a
        // reply can be hidden just like a top-level comment.
        QTest::newRow("facebook reply") << "FACEBOOK"
                                        << "fb-page-lindqvist"
                                        << "fb-post-1"
                                        << "fb-c-1-1"
                                        << "/facebook/hide-comment";
    }
    void hideAndUnhide()
    {
        QFETCH(QString, platform);
        QFETCH(QString, account);
        QFETCH(QString, post);
        QFETCH(QString, comment);
        QFETCH(QString, path);
        auto vm = open(platform, account);
        SocialPostListViewModel* list = vm->posts()->list();
        expand(list, post);
        // The starting state matters: had the comment been hidden already, the check after hiding
        // would prove nothing.
        QCOMPARE(rowOf(list->comments(), comment).value("isHidden").toBool(), false);

        // Drops the load that expand() caused, so the one get-comments request counted further
        // down can only be the reading after the hide.
        fx.service->clearJournal();
        list->setHidden(comment, true);
        // Compares the whole list, so a second notice beside this one fails too.
        QTRY_COMPARE_WITH_TIMEOUT(toasts.titles, QStringList{"Comment hidden"}, 5000);
        // The toast alone is not enough to wait for, as the comments are read again around it.
        // contains() makes sure the row is back before its flag is read.
        QTRY_VERIFY_WITH_TIMEOUT(!list->loading() && list->comments()->contains(comment), 5000);
        // Read again from the platform: the service's journal has the hide, then a load.
        QCOMPARE(rowOf(list->comments(), comment).value("isHidden").toBool(), true);
        QCOMPARE(fx.requestsTo(path).size(), qsizetype(1));
        // Compared as JSON, so the flag has to go out as a boolean and not as the text "true".
        QCOMPARE(fx.requestsTo(path)[0]["body"]["hidden"], ordered_json(true));
        QCOMPARE(Json::string(fx.requestsTo(path)[0]["body"], "commentId"), comment);
        // The row's platform may be in capitals, so it is lowered before the matching path is
        // picked.
        QVERIFY(fx.requestsTo(platform.toLower() == "instagram" ? "/instagram/get-comments" : "/facebook/get-comments").size() ==
                1);

        // From here on only the last title is compared, since the list still holds the one from
        // hiding.
        list->setHidden(comment, false);
        QTRY_COMPARE_WITH_TIMEOUT(toasts.titles.last(), QStringLiteral("Comment visible"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!list->loading() && !rowOf(list->comments(), comment).value("isHidden").toBool(), 5000);

        // A failure: its own notice, the comments as they were.
        fx.service->script("sm", "POST", path, 500, ordered_json{{"message", "nope"}});
        // The script answers this hide with a 500. The flag was false before and must stay false,
        // so the list may not show a comment as hidden that the service refused to hide.
        list->setHidden(comment, true);
        QTRY_COMPARE_WITH_TIMEOUT(toasts.titles.last(), QStringLiteral("Failed to hide comment"), 5000);
        QCOMPARE(rowOf(list->comments(), comment).value("isHidden").toBool(), false);
    }

    void deleteAsksFirst()
    {
        auto vm = open("facebook", "fb-page-lindqvist");
        SocialPostListViewModel* list = vm->posts()->list();
        expand(list, "fb-post-1");
        // Replies two deep: only the direct ones show.
        QCOMPARE(rowIdsOf(list->comments()), (QStringList{"fb-c-1", "fb-c-1-1", "fb-c-1-2", "fb-c-2"}));

        answer = false;
        list->deleteComment("fb-c-1-1");
        // The answer is no, but the question must have been put exactly once and with this
        // wording.
        QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList{"Delete comment?|This cannot be undone.|Delete"}, 5000);
        // A request wrongly sent after the refusal gets the chance to go out before the journal is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(fx.requestsTo("/facebook/delete-comment").size(), qsizetype(0));
        QCOMPARE(list->comments()->count(), 4);

        // A reply leaves from under its parent, without the comments being read again.
        answer = true;
        // Removes the load made by expand(), so the zero get-comments requests checked below speak
        // for the deletion alone.
        fx.service->clearJournal();
        list->deleteComment("fb-c-1-1");
        QTRY_COMPARE_WITH_TIMEOUT(toasts.titles, QStringList{"Comment deleted"}, 5000);
        // The parent and the other reply keep their places; 4 rows become 3.
        QCOMPARE(rowIdsOf(list->comments()), (QStringList{"fb-c-1", "fb-c-1-2", "fb-c-2"}));
        QCOMPARE(fx.requestsTo("/facebook/get-comments").size(), qsizetype(0));
        // A top-level comment takes the replies shown under it along.
        list->deleteComment("fb-c-1");
        // Waits on the rows and not on the toast: "Comment deleted" is already in the list from
        // the reply, so its title couldn't tell the two deletions apart. Two rows go, fb-c-1 and
        // its remaining reply fb-c-1-2.
        QTRY_COMPARE_WITH_TIMEOUT(rowIdsOf(list->comments()), QStringList{"fb-c-2"}, 5000);

        // The next load agrees with what was shown.
        list->togglePost("fb-post-1");
        expand(list, "fb-post-1");
        QCOMPARE(rowIdsOf(list->comments()), QStringList{"fb-c-2"});

        fx.service->script("sm", "POST", "/facebook/delete-comment", 500, ordered_json{{"message", "nope"}});
        // Refused by the service, the comment has to be in the list afterwards.
        list->deleteComment("fb-c-2");
        QTRY_COMPARE_WITH_TIMEOUT(toasts.titles.last(), QStringLiteral("Failed to delete comment"), 5000);
        QCOMPARE(rowIdsOf(list->comments()), QStringList{"fb-c-2"});
    }

    void replyStandsInUntilTheNextLoad()
    {
        auto vm = open("instagram", "ig-lindqvist");
        SocialPostListViewModel* list = vm->posts()->list();
        expand(list, "ig-media-1");
        // Carries the comment's id and whether the reply went; the tile relies on it to keep or
        // clear its text.
        QSignalSpy finished(list, &SocialPostListViewModel::replyFinished);

        // A failure keeps the tile's text: the tile is told, nothing is added.
        fx.service->script("sm", "POST", "/instagram/reply-to-comment", 400, ordered_json{{"message", "Too long"}});
        list->reply("ig-c-1", "  Thanks!  ");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished[0], (QVariantList{"ig-c-1", false}));
        // Checked without a further wait, so the notice has to be out by the time the signal is
        // seen.
        QCOMPARE(toasts.titles.last(), QStringLiteral("Failed to send reply"));
        QCOMPARE(list->comments()->count(), 3);

        // Proved by the counts below: two signals and two requests, one for the refused reply and
        // one for the sent one, leave no room for a third.
        list->reply("ig-c-1", "   ");  // blanks send nothing
        list->reply("ig-c-1", "  Thanks!  ");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 5000);
        QCOMPARE(finished[1], (QVariantList{"ig-c-1", true}));
        QCOMPARE(toasts.titles.last(), QStringLiteral("Reply sent"));
        const auto sent = fx.requestsTo("/instagram/reply-to-comment");
        // The first entry is the refused attempt, the second the one that went, which is why the
        // body is read from index 1. The blanks around the text are gone on the wire.
        QCOMPARE(sent.size(), qsizetype(2));
        QCOMPARE(Json::string(sent[1]["body"], "message"), QStringLiteral("Thanks!"));
        QCOMPARE(Json::string(sent[1]["body"], "commentId"), QStringLiteral("ig-c-1"));

        const QVariantMap local = list->comments()->rows().last().toMap();
        QVERIFY(local.value("id").toString().startsWith("reply_"));
        QCOMPARE(local.value("author").toString(), QStringLiteral("You"));
        QCOMPARE(local.value("timeText").toString(), QStringLiteral("Just now"));
        // Its id is made up locally, so the service would know no comment to hide or delete by it.
        QCOMPARE(local.value("canModerate").toBool(), false);
        // The post's count stays as the posts said.
        QCOMPARE(rowOf(list->posts(), "ig-media-1").value("commentCount").toInt(), 3);
    }

    // A reply box's words stay while its post is folded, or the posts are loaded again: there
    // again when it unfolds, and so is a reply that was still on its way at the fold and that the
    // service then refused (told).
    void replyDraftOutlivesTheFold_data()
    {
        // Whether a reply is under way when the post closes, and whether it closes by loading the
        // posts again instead of by a tap.
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("reload");
        QTest::newRow("typed, folded") << false << false;
        QTest::newRow("sent, refused after the fold") << true << false;
        QTest::newRow("typed, posts loaded again") << false << true;
    }
    void replyDraftOutlivesTheFold()
    {
        QFETCH(bool, sent);
        QFETCH(bool, reload);
        auto vm = open("instagram", "ig-lindqvist");
        SocialPostListViewModel* list = vm->posts()->list();
        expand(list, "ig-media-1");
        // The last argument says whether the reply box was open; it is kept with the words and
        // read back at the end.
        list->keepReplyDraft("ig-c-1", "Thanks so much!", true);
        if (sent) {
            // The refusal is prepared but held, so the post can be folded between sending and
            // answer.
            fx.service->script(ordered_json{{"role", "sm"},
                                            {"method", "POST"},
                                            {"path", "/instagram/reply-to-comment"},
                                            {"status", 400},
                                            {"body", {{"message", "Too long"}}},
                                            {"held", true}});
            list->reply("ig-c-1", "Thanks so much!");
            // Without this wait the fold could come before the request had reached the service.
            QTRY_COMPARE_WITH_TIMEOUT(fx.service->heldCount(), 1, 5000);
        }
        // Only notices raised after this point count; the refusal must be the sole one.
        toasts.titles.clear();
        if (reload) {
            // The spy has to exist before refresh() so that the reset is not missed. It is the
            // sign that the new posts are in, and with them the expansion is gone.
            QSignalSpy loaded(list->posts(), &QAbstractItemModel::modelReset);
            vm->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 5000);
        } else {
            list->togglePost("ig-media-1");
        }
        QCOMPARE(list->expandedId(), QString());
        if (sent) {
            // The return value is the number of answers let go: exactly the one reply.
            QCOMPARE(fx.service->releaseHeld(), 1);
            // The post is folded by now, so the notice must not depend on its comments being on
            // screen.
            QTRY_COMPARE_WITH_TIMEOUT(toasts.titles, QStringList{"Failed to send reply"}, 5000);
        }
        expand(list, "ig-media-1");
        // Drafts are keyed by comment id. Read only after expanding again, when the list offers
        // the post's drafts once more.
        const QVariantMap draft = list->replyDrafts().value("ig-c-1").toMap();
        QCOMPARE(draft.value("text").toString(), QStringLiteral("Thanks so much!"));
        QCOMPARE(draft.value("open").toBool(), true);
    }

    // The words typed under a comment outlive the account's page: left for another account's
    // page (its own words typed there too) and opened again, each page shows its own under their
    // comment, the box open. Sent, they are gone from the next opening, and so is every kept
    // word once the account ends.
    void replyDraftOutlivesTheAccountPage()
    {
        // For a comment without a draft this gives an empty map, so text reads as empty and open
        // as false.
        const auto draftOf = [](SocialPostListViewModel* list, const QString& commentId) {
            return list->replyDrafts().value(commentId).toMap();
        };
        // The drafts sit in the application-wide composer session and would leak into the next
        // test. The guard clears them even when a failed check returns early.
        const auto forgetKept = qScopeGuard([] { AppScope::instance().composer()->forgetDrafts(); });
        {
            // The block destroys the view model at its end, so whatever is found later was kept
            // outside the page.
            auto instagram = open("instagram", "ig-lindqvist");
            expand(instagram->posts()->list(), "ig-media-1");
            instagram->posts()->list()->keepReplyDraft("ig-c-1", "Thanks so much!", true);
        }
        {
            auto facebook = open("facebook", "fb-page-lindqvist");
            SocialPostListViewModel* list = facebook->posts()->list();
            expand(list, "fb-post-1");
            // The Instagram words kept a moment ago must not turn up on another account's page.
            QVERIFY(list->replyDrafts().isEmpty());
            list->keepReplyDraft("fb-c-1", "See you at the hall", false);
        }
        auto instagram = open("instagram", "ig-lindqvist");
        SocialPostListViewModel* list = instagram->posts()->list();
        expand(list, "ig-media-1");
        QCOMPARE(draftOf(list, "ig-c-1").value("text").toString(), QStringLiteral("Thanks so much!"));
        QCOMPARE(draftOf(list, "ig-c-1").value("open").toBool(), true);
        // Just its own draft: the one typed on the Facebook page in between stays out.
        QCOMPARE(list->replyDrafts().size(), 1);
        {
            auto facebook = open("facebook", "fb-page-lindqvist");
            expand(facebook->posts()->list(), "fb-post-1");
            QCOMPARE(draftOf(facebook->posts()->list(), "fb-c-1").value("text").toString(),
                     QStringLiteral("See you at the hall"));
        }

        // The first Instagram page is still open here and sends the reply itself.
        QSignalSpy finished(list, &SocialPostListViewModel::replyFinished);
        list->reply("ig-c-1", "Thanks so much!");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(finished[0], (QVariantList{"ig-c-1", true}));
        {
            // A second view model for the same account reads the kept drafts anew, which shows
            // that the words were removed there and not just from the sending list.
            auto again = open("instagram", "ig-lindqvist");
            expand(again->posts()->list(), "ig-media-1");
            QVERIFY(again->posts()->list()->replyDrafts().isEmpty());
        }

        AppScope::instance().composer()->forgetDrafts();
        auto facebook = open("facebook", "fb-page-lindqvist");
        // The Facebook draft was never sent, so only forgetDrafts() can have removed it.
        expand(facebook->posts()->list(), "fb-post-1");
        QVERIFY(facebook->posts()->list()->replyDrafts().isEmpty());
    }

    // A reply still on its way as the user turns to another team takes its words out of that
    // team's kept drafts once it went: back with the team, the comment shows no box holding the
    // reply already sent.
    void replySentAcrossATeamSwitchLeavesItsTeamsDraft()
    {
        FloatingComposerSession* composer = AppScope::instance().composer();
        const auto forgetKept = qScopeGuard([composer] { composer->forgetDrafts(); });
        const QString ownTeam, otherTeam = QStringLiteral("usr-leader-2");
        // A success that is held back, so the team can change while the reply is still on its way.
        fx.service->script(ordered_json{{"role", "sm"},
                                        {"method", "POST"},
                                        {"path", "/instagram/reply-to-comment"},
                                        {"status", 200},
                                        {"body", {{"success", true}}},
                                        {"held", true}});
        {
            auto vm = open("instagram", "ig-lindqvist");
            SocialPostListViewModel* list = vm->posts()->list();
            expand(list, "ig-media-1");
            list->keepReplyDraft("ig-c-1", "Thanks so much!", true);
            QSignalSpy finished(list, &SocialPostListViewModel::replyFinished);
            list->reply("ig-c-1", "Thanks so much!");
            // The switch has to happen after sending and before the answer; waiting for the held
            // request fixes that order.
            QTRY_COMPARE_WITH_TIMEOUT(fx.service->heldCount(), 1, 5000);
            // Takes the team being left, then the one being entered; the way back below swaps the
            // two.
            composer->switchAccount(ownTeam, otherTeam);
            QCOMPARE(fx.service->releaseHeld(), 1);
            // The view model must stay alive until the answer has been dealt with, so the block
            // closes only after this.
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
            QCOMPARE(finished[0], (QVariantList{"ig-c-1", true}));
        }
        composer->switchAccount(otherTeam, ownTeam);
        auto again = open("instagram", "ig-lindqvist");
        expand(again->posts()->list(), "ig-media-1");
        // Had the sent words been taken out of the current team's drafts instead of the sender's,
        // they would show up again here.
        QCOMPARE(again->posts()->list()->replyDrafts(), QVariantMap());
    }

    // A comment action or the comments' load that fails is told once, by the list's own words:
    // the request shows no toast of the client's beside them.
    void failureToldOnce_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        // The exact toasts expected. The two load rows expect none, because a failed load is told
        // by the list's errorMessage.
        QTest::addColumn<QStringList>("told");
        QTest::newRow("instagram reply") << "instagram"
                                         << "ig-lindqvist"
                                         << "ig-media-1"
                                         << "reply"
                                         << "POST"
                                         << "/instagram/reply-to-comment" << QStringList{"Failed to send reply"};
        QTest::newRow("facebook reply") << "facebook"
                                        << "fb-page-lindqvist"
                                        << "fb-post-1"
                                        << "reply"
                                        << "POST"
                                        << "/facebook/reply-to-comment" << QStringList{"Failed to send reply"};
        QTest::newRow("hide") << "facebook"
                              << "fb-page-lindqvist"
                              << "fb-post-1"
                              << "hide"
                              << "POST"
                              << "/facebook/hide-comment" << QStringList{"Failed to hide comment"};
        QTest::newRow("delete") << "instagram"
                                << "ig-lindqvist"
                                << "ig-media-1"
                                << "delete"
                                << "POST"
                                << "/instagram/delete-comment" << QStringList{"Failed to delete comment"};
        // Loading comments is a POST on Instagram and a GET on Facebook, so the method belongs to
        // the row; the script has to match it.
        QTest::newRow("instagram comments") << "instagram"
                                            << "ig-lindqvist"
                                            << "ig-media-1"
                                            << "load"
                                            << "POST"
                                            << "/instagram/get-comments" << QStringList{};
        QTest::newRow("facebook comments") << "facebook"
                                           << "fb-page-lindqvist"
                                           << "fb-post-1"
                                           << "load"
                                           << "GET"
                                           << "/facebook/get-comments" << QStringList{};
    }
    void failureToldOnce()
    {
        QFETCH(QString, platform);
        QFETCH(QString, account);
        QFETCH(QString, post);
        QFETCH(QString, action);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QStringList, told);
        // A window is up: the client would show its own failure toast.
        QObject window;
        // Any QObject will do as the context. The guard is declared after the window and so runs
        // before it is destroyed, leaving no dangling pointer behind.
        DioClient::appContext = &window;
        const auto unmount = qScopeGuard([] { DioClient::appContext = nullptr; });
        auto vm = open(platform, account);
        SocialPostListViewModel* list = vm->posts()->list();
        // For the load rows the expansion is itself the action under test, so it must wait until
        // the failure is scripted.
        if (action != "load")
            expand(list, post);
        // Empty for the load rows, where nothing has been read yet; the wait at the end then
        // leaves out the row's busy state.
        const QString comment = list->comments()->count() > 0 ? list->comments()->idAt(0) : QString();
        toasts.titles.clear();
        fx.service->script("sm", method, path, 500, ordered_json{{"message", "Server error"}});
        QSignalSpy finished(list, &SocialPostListViewModel::replyFinished);
        if (action == "reply") {
            list->reply(comment, "Thanks!");
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        } else if (action == "hide") {
            list->setHidden(comment, true);
        } else if (action == "delete") {
            // init() set the answer to yes, so the question doesn't stop the request.
            list->deleteComment(comment);
        } else {
            list->togglePost(post);
            QTRY_COMPARE_WITH_TIMEOUT(list->errorMessage(), SocialPostListViewModel::commentsFailedText, 5000);
        }
        // The request being in the journal doesn't mean its failure was handled. The comment no
        // longer being busy does, and only then is the list of toasts final.
        QTRY_VERIFY_WITH_TIMEOUT(fx.requestsTo(path).size() == 1 && (comment.isEmpty() || !list->comments()->isBusy(comment)),
                                 5000);
        // A toast from the client beside the list's own would make this list one longer.
        QCOMPARE(toasts.titles, told);
    }

    void insightsEntryPoint()
    {
        QList<PostInsightsRequest> shown;
        // The handler refers to the local list, so the previous one is kept and put back at the
        // end.
        auto previous = PostInsightsEntry::install([&](const PostInsightsRequest& r) { shown << r; });
        auto vm = open("facebook", "fb-page-lindqvist");
        vm->posts()->list()->showInsights("fb-post-2");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].platform, QStringLiteral("facebook"));
        QCOMPARE(shown[0].accountId.value_or(""), QStringLiteral("fb-page-lindqvist"));
        QCOMPARE(shown[0].postId, QStringLiteral("fb-post-2"));
        // The post's type goes along as the platform wrote it, not reduced to a plain "video".
        QCOMPARE(shown[0].type.value_or(""), QStringLiteral("video_inline"));
        QCOMPARE(shown[0].likeCount, 1234);

        // Without an account only posts carrying their own metrics open insights.
        SocialPostListViewModel tracked;
        tracked.setPlatform("instagram");
        tracked.setJsonPosts(
            {ordered_json::parse(R"({"id":"a","statistics":{"views":3}})"), ordered_json::parse(R"({"id":"b"})")});
        tracked.showInsights("b");
        tracked.showInsights("a");
        // One from the Facebook page and one for "a"; "b" has no metrics and opened nothing.
        QCOMPARE(shown.size(), 2);
        QVERIFY(!shown[1].accountId);
        QCOMPARE(shown[1].metrics->value("views").toInt(), 3);
        // Without an account a post doesn't expand, so the id stays empty.
        tracked.togglePost("a");
        QCOMPARE(tracked.expandedId(), QString());
        PostInsightsEntry::install(previous);
    }

    void videoOpensByWidth_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<qreal>("width");
        // The value openVideo returns; empty means the address was refused.
        QTest::addColumn<QString>("where");
        QTest::newRow("narrow") << "https://h/clip.mp4" << 839.0 << "dialog";
        // 840 is the first width that uses the panel, 839 the last that uses the dialog. The two
        // rows pin the limit from both sides.
        QTest::newRow("expanded") << "https://h/clip.mp4" << 840.0 << "panel";
        // Wide enough for the panel, so only the address can be the reason for the refusal.
        QTest::newRow("file, expanded") << "file:///tmp/clip.mp4" << 1200.0 << "";
        QTest::newRow("custom scheme, narrow") << "vnd.app://clip" << 400.0 << "";
    }
    void videoOpensByWidth()
    {
        QFETCH(QString, url);
        QFETCH(qreal, width);
        ArtifactPanelController* panel = AppScope::instance().artifactPanel();
        // The panel is shared by the whole application; a clip left open by the row before would
        // pass for this one's.
        panel->close();
        SocialPostListViewModel list;
        QTEST(list.openVideo(url, width), "where");
        QFETCH(QString, where);
        // Checked in both directions: for the dialog and the refused addresses the panel must not
        // be showing the clip.
        QCOMPARE(panel->isVisible() && panel->title() == QStringLiteral("clip.mp4"), where == "panel");
        // The panel itself refuses an address that is not a web one.
        panel->close();
        panel->openVideo(QStringLiteral("file:///tmp/clip.mp4"));
        QVERIFY(panel->title() != QStringLiteral("clip.mp4"));
    }
};

APP_TEST_CLASS(PostModerationTest)

#include "test_post_moderation.moc"
