// The social post list: (1) a tap on a post with 300 comments and replies to the first frame that
// shows its comment tiles (the comments fetched from the local service, flattened, and drawn), against
// the same request sent bare through the client and 300 plain text rows drawn; (2) 25 posts of seven
// pictures each handed to the list, to the first frame that shows their cards, against 25 plain
// rectangles with four tiles each. Alternating page and reference; prints figures and the ratios
// last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "local_service_fixture.h"
#include "models/sm_account/sm_account.h"
#include "pages/activity/social_post_list_view_model.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "services/sm_account_service.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::findItem;
using bench::median;
using bench::spinUntil;

// The alias lets C++ reach the view model through the window's "model" property. The accountId has
// to equal the platformUserId and accountId that main() stores, because the comments are looked up
// by account and post.
const char* kListScene = R"(
import QtQuick
import App.Views.Activity
Window {
    width: 1100; height: 900; visible: true
    property alias model: vm
    SocialPostListViewModel { id: vm; platform: "facebook"; accountId: "fb-bench" }
    Flickable {
        anchors.fill: parent; contentHeight: list.height
        SocialPostList { id: list; x: 150; width: 800; viewModel: vm; makePlayer: false }
    }
})";

// The two repeaters are driven separately, so one window serves both references: a measurement
// empties one property and fills the other. A Repeater creates every delegate at once, even those
// below the visible area, so all rows or cards are paid for. Four tiles of 198 with three gaps of
// 2 take 798 of the 800 width.
const char* kBareScene = R"(
import QtQuick
Window {
    width: 1100; height: 900; visible: true
    property var rows: []
    property int cards: 0
    Flickable {
        anchors.fill: parent; contentHeight: column.height
        Column {
            id: column; x: 150; width: 800; spacing: 8
            Repeater {
                model: rows
                delegate: Text { required property var modelData; width: 800; text: modelData; textFormat: Text.PlainText; wrapMode: Text.Wrap }
            }
            Repeater {
                model: cards
                delegate: Rectangle {
                    width: 800; height: 320; color: "#f4efe9"
                    Row { y: 40; spacing: 2; Repeater { model: 4; delegate: Rectangle { width: 198; height: 220; color: "#2a2a2a" } } }
                }
            }
        }
    }
})";

// Builds one stored content record with a single post. Half of the requested number are top-level
// comments and each carries one reply, so 300 gives 150 comments and 150 replies, which flatten to
// 300 rows.
ordered_json benchContent(int comments)
{
    ordered_json big = {
        {"id", "fb-bench-big"}, {"message", "A post with many comments"}, {"created_time", "2026-12-01T10:00:00+0000"}};
    ordered_json list = ordered_json::array();
    for (int i = 0; i < comments / 2; ++i)
        list.push_back({{"id", "c-" + std::to_string(i)},
                        {"message", "Comment number " + std::to_string(i) + " on the allotments and the bus timetable."},
                        {"from", {{"name", "Resident " + std::to_string(i)}}},
                        {"created_time", "2026-12-01T11:00:00+0000"},
                        {"like_count", i % 7},
                        {"comments",
                         {{"data", ordered_json::array({{{"id", "r-" + std::to_string(i)},
                                                         {"message", "A reply to comment " + std::to_string(i)},
                                                         {"from", {{"name", "Neighbour"}}}}})}}}});
    big["comments"] = list;
    big["comments_count"] = comments;
    // The explicit array() keeps "posts" a list even though it holds one post; plain braces around
    // a single JSON value can be read as a copy of that value.
    return {{"id", "smc-bench"}, {"platform", "facebook"}, {"accountId", "fb-bench"}, {"posts", ordered_json::array({big})}};
}

// The picture addresses point at port 1 of this machine, where normally nothing listens, so the
// figure is about building and drawing the cards, not about downloading or decoding images.
QList<FacebookPost> picturePosts(int count)
{
    QList<FacebookPost> posts;
    for (int i = 0; i < count; ++i) {
        FacebookPost p;
        p.id = QStringLiteral("fb-pics-%1").arg(i);
        p.message = QStringLiteral("Seven pictures from the litter pick, part %1.").arg(i);
        for (int k = 1; k <= 7; ++k)
            p.imageUrls << QStringLiteral("http://127.0.0.1:1/pic-%1-%2.jpg").arg(i).arg(k);
        p.likeCount = 1234 + i;
        p.shareCount = i;
        posts << p;
    }
    return posts;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 6, 300);
    if (!setup.started())
        return 1;
    // At least 2, because benchContent() halves the number: 1 would give no comments at all, and
    // tap() waits for a count above zero.
    const int comments = std::max(2, setup.count);
    const QString user = QStringLiteral("usr-bench-social");
    // Both records go in under the same brand and the user who signs in below, and before anything
    // asks for them.
    setup.service.insertRecord(
        QStringLiteral("social_accounts"),
        {{"id", "sma-bench"}, {"platform", "FACEBOOK"}, {"category", "SOCIAL"}, {"platformUserId", "fb-bench"}},
        QStringLiteral("mendara"), user);
    setup.service.insertRecord(QStringLiteral("sm_content"), benchContent(comments), QStringLiteral("mendara"), user);
    setup.signIn(user);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    auto window = createWindow(engine, kListScene);
    // The scene owns the view model, so this pointer is good only while `window` lives. Both
    // windows stay open for all rounds, which keeps their creation out of the figures.
    auto* vm = window->property("model").value<SocialPostListViewModel*>();
    auto bare = createWindow(engine, kBareScene);
    waitFrame(window.get());
    waitFrame(bare.get());

    // Fetched once and outside any timing, so a tap is charged for its comments but not for
    // loading the post.
    const QList<FacebookPost> bigPost = QCoro::waitFor(SMAccountService::getFacebookPosts(QStringLiteral("fb-bench")));
    const QList<FacebookPost> pictures = picturePosts(25);

    // (1) A tap on the post to its painted comments.
    std::vector<double> tap_ms, bareTap_ms;
    // Each round's showList() leaves the picture posts in the list, so the big post is put back
    // and given a frame before the clock starts.
    auto tap = [&] {
        vm->setFacebookPosts(bigPost);
        waitFrame(window.get());
        QElapsedTimer t;
        t.start();
        vm->togglePost(QStringLiteral("fb-bench-big"));
        // Not loading could also be true before a request has begun, so the wait asks for comments
        // as well. Having them in the model is not yet having them on screen, hence the further
        // wait for the first tile, which is where the clock stops.
        spinUntil([&] { return !vm->loading() && vm->comments()->count() > 0; });
        bench::frameUntilVisible(window.get(), QStringLiteral("commentTile_0"));
        tap_ms.push_back(bench::elapsedMs(t));
    };
    // Uses the same service call as a reference, without the page's view model and tiles. Both
    // properties are emptied first so that only the text rows are built within the timing.
    auto bareTap = [&] {
        bare->setProperty("cards", 0);
        bare->setProperty("rows", QVariantList());
        waitFrame(bare.get());
        QElapsedTimer t;
        t.start();
        const auto list = QCoro::waitFor(
            SMAccountService::getFacebookComments(QStringLiteral("fb-bench"), QStringLiteral("fb-bench-big")));
        QVariantList rows;
        // A comment is followed by its replies. One without a message still adds an empty row, so
        // the row count does not depend on the texts.
        for (const auto& c : list) {
            rows << c.message.value_or(QString());
            for (const auto& r : c.replies)
                rows << r.message.value_or(QString());
        }
        // Assigned once as a whole list, since each change of `rows` makes the Repeater rebuild
        // its delegates.
        bare->setProperty("rows", rows);
        waitFrame(bare.get());
        bareTap_ms.push_back(bench::elapsedMs(t));
    };
    // (2) 25 posts of seven pictures to the first frame that shows their cards.
    std::vector<double> list_ms, bareList_ms;
    // The list is emptied and that state drawn first, so the cards of the previous round are gone
    // before the timing begins.
    auto showList = [&] {
        vm->setFacebookPosts({});
        waitFrame(window.get());
        QElapsedTimer t;
        t.start();
        vm->setFacebookPosts(pictures);
        bench::frameUntilVisible(window.get(), QStringLiteral("postCard_0"));
        list_ms.push_back(bench::elapsedMs(t));
    };
    // Going through 0 matters: setting `cards` to 25 when it is already 25 signals no change, and
    // nothing would be rebuilt. The 25 matches the number of picture posts above.
    auto bareList = [&] {
        bare->setProperty("rows", QVariantList());
        bare->setProperty("cards", 0);
        waitFrame(bare.get());
        QElapsedTimer t;
        t.start();
        bare->setProperty("cards", 25);
        waitFrame(bare.get());
        bareList_ms.push_back(bench::elapsedMs(t));
    };
    // Odd rounds run the reference first, so warming up or drifting load does not favour one side:
    // rounds 0 to 5 give three of each order.
    for (int r = 0; r < setup.runs; ++r) {
        if (r % 2) {
            bareTap();
            tap();
            bareList();
            showList();
        } else {
            tap();
            bareTap();
            showList();
            bareList();
        }
    }
    // Medians keep one slow round from moving the result; the longest time printed beside them
    // still shows it.
    const double tapMedian = median(tap_ms), bareTapMedian = median(bareTap_ms);
    const double listMedian = median(list_ms), bareListMedian = median(bareList_ms);
    std::printf("social_posts_bench: a tap on a post with %d comments and replies to its painted comments: %.1f ms "
                "(longest %.1f ms); bare request and %d text rows %.1f ms (medians of %d)\n",
                comments, tapMedian, *std::max_element(tap_ms.begin(), tap_ms.end()), comments, bareTapMedian, setup.runs);
    std::printf("social_posts_bench: 25 posts of seven pictures to the first painted list: %.1f ms (longest %.1f ms); "
                "bare cards %.1f ms (medians of %d)\n",
                listMedian, *std::max_element(list_ms.begin(), list_ms.end()), bareListMedian, setup.runs);
    // These compare the medians of all rounds, not the rounds pair by pair.
    std::printf("social_posts_bench ratio to the bare comments: %.2fx; to the bare cards: %.2fx\n",
                bench::ratio(tapMedian, bareTapMedian), bench::ratio(listMedian, bareListMedian));
    return 0;
}
