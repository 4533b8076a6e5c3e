// The connection settings pages against the local service's seed, in two figures:
//   1. "/settings/accounts": from the moment both connection lists have answered (the later of
//      the two replies) to the first painted frame with every connector card drawn, the page opened
//      afresh each round;
//   2. "How I keep an eye on this": the watch mode switched (right away / in batches) to the first
//      frame that shows the other mode marked.
// Against a bare reference in the same run, alternating: a Repeater of as many rows of two texts
// handed to it at once, and a plain property flip to its frame. Every wait is bounded: a page that
// never shows its cards or its form ends the round as a lost measurement, never a hang.
// Prints the figures and the ratios last; never fails on them.
#include "bench_scene.h"
#include "bench_service.h"
#include "bench_views.h"
#include "data/connector_catalog.h"
#include "local_service_fixture.h"
#include "scene_window.h"
#include "services/dio_client.h"
#include "test_env.h"
#include "utils/app_clock.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQuickItem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::elapsedMs;
using bench::findItem;
using bench::median;

const std::string kAccountsScene = bench::pageScene("App.Views.Settings", "AccountsConnectionsPage");

const char* kSettingsScene = R"(
import QtQuick
import App.Views.Settings
Window {
    width: 1440; height: 900; visible: true
    property alias page: settings
    ConnectionSettingsPage {
        id: settings; anchors.fill: parent
        route: ({ inputs: { title: "Meta Ads", connectionId: "conn-m-mads-1" } })
    }
})";

const char* kBareScene = R"(
import QtQuick
Window {
    width: 1440; height: 900; visible: true
    property var rows: []
    property bool flipped: false
    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        Column {
            id: column
            width: parent.width
            Repeater {
                model: rows
                delegate: Rectangle {
                    required property var modelData
                    width: 640; height: 84; color: "#f4efe9"
                    Text { x: 16; y: 16; text: modelData.title; font.pixelSize: 14; textFormat: Text.PlainText }
                    Text { x: 16; y: 44; text: modelData.subtitle; font.pixelSize: 12; textFormat: Text.PlainText }
                }
            }
        }
    }
    Rectangle {
        objectName: "flipMark"
        x: 700; y: 16; width: 200; height: 56; radius: 12
        color: flipped ? "#dbe8ff" : "transparent"
        border.width: 1; border.color: flipped ? "#3b6fd8" : "#cccccc"
        Text { anchors.centerIn: parent; text: flipped ? "In batches" : "Right away" }
    }
})";

// The connector cards under `root` that are there and visible.
int visibleCards(QQuickItem* root)
{
    int n = 0;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        if (item->objectName().startsWith(QLatin1String("connector_")) && item->width() > 0 && item->height() > 0)
            ++n;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            walk(child);
    };
    walk(root);
    return n;
}

// Figure 1: the page opened afresh; from the later of its two list answers to the frame with
// `cards` connector cards. -1 when the answers or the cards never came.
double accountsToCards(QQmlEngine& engine, int cards)
{
    QElapsedTimer t;
    t.start();
    qint64 providersAt = -1, productsAt = -1;
    const auto answers = QObject::connect(&DioClient::instance().network(), &QNetworkAccessManager::finished,
                                          &DioClient::instance().network(), [&](QNetworkReply* reply) {
                                              const QString path = reply->url().path();
                                              if (path.endsWith(QLatin1String("/oauth/connections")))
                                                  providersAt = t.nsecsElapsed();
                                              else if (path.endsWith(QLatin1String("/oauth/product-connections")))
                                                  productsAt = t.nsecsElapsed();
                                          });
    auto window = createWindow(engine, kAccountsScene);
    const bool answered = bench::spinUntil([&] { return providersAt >= 0 && productsAt >= 0; }, 10000);
    QObject::disconnect(answers);
    if (!answered)
        return -1;
    const qint64 bothAt = std::max(providersAt, productsAt);
    if (!bench::frameUntil(
            window.get(), [&] { return visibleCards(window->contentItem()) >= cards; }, 60))
        return -1;
    return double(t.nsecsElapsed() - bothAt) / 1e6;
}

// The bare reference of figure 1: as many rows of two texts handed at once, timed to their frame.
double bareCards(QQuickWindow* bare, const QVariantList& rows)
{
    bare->setProperty("rows", QVariantList());
    waitFrame(bare);
    return bench::timeBareRows(bare, [&] { return rows; });
}

// Figure 2: the watch mode switched to the other one, to the frame that shows it marked.
double modeSwitch(QQuickWindow* window, QObject* settings)
{
    const bool toRealtime = settings->property("webhookMode").toString() != QLatin1String("REALTIME");
    QQuickItem* option = findItem(window->contentItem(),
                                  toRealtime ? QStringLiteral("modeRealtime") : QStringLiteral("modeAggregated"));
    if (!option)
        return -1;
    QElapsedTimer t;
    t.start();
    QMetaObject::invokeMethod(settings, "setWebhookMode",
                              Q_ARG(QString, toRealtime ? QStringLiteral("REALTIME") : QStringLiteral("AGGREGATED")));
    if (!bench::frameUntil(
            window, [&] { return option->property("marked").toBool(); }, 10))
        return -1;
    return elapsedMs(t);
}

// The bare reference of figure 2: a plain property flip to its frame.
double bareFlip(QQuickWindow* bare)
{
    QElapsedTimer t;
    t.start();
    bare->setProperty("flipped", !bare->property("flipped").toBool());
    waitFrame(bare);
    return elapsedMs(t);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::ServiceBench setup(argc, argv, 10);
    if (!setup.started())
        return 1;
    const QString token = setup.signIn(QStringLiteral("usr-mendara-owner"));

    // Every connector of the catalogue is a card in the function view with no filter.
    const QList<ConnectorItem> catalogue = ConnectorCatalog::all();
    const int cards = int(catalogue.size());
    QVariantList rows;
    for (const ConnectorItem& item : catalogue)
        rows << QVariantMap{{"title", item.title}, {"subtitle", item.subtitle}};

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // A first opening outside the figures: the engine compiles the page's components once.
    if (accountsToCards(engine, cards) < 0) {
        std::fprintf(stderr, "the accounts page never drew its %d connector cards\n", cards);
        return 1;
    }
    auto settingsWindow = createWindow(engine, kSettingsScene);
    QObject* settingsPage = settingsWindow->property("page").value<QObject*>();
    QObject* settings = settingsPage ? settingsPage->property("viewModel").value<QObject*>() : nullptr;
    if (!settings || !bench::spinUntil([&] { return settings->property("hasForm").toBool(); }, 10000) ||
        !bench::frameUntilVisible(settingsWindow.get(), QStringLiteral("modeRealtime"), 60)) {
        std::fprintf(stderr, "the connection settings page never showed its delivery modes\n");
        return 1;
    }
    auto bare = createWindow(engine, kBareScene);
    waitFrame(bare.get());

    std::vector<double> cards_ms, bareCards_ms, switch_ms, bareFlip_ms;
    bench::Samples keep;
    for (int r = 0; r < setup.runs; ++r) {
        const bool bareFirst = r % 2 == 1;
        if (bareFirst) {
            keep(bareCards_ms, bareCards(bare.get(), rows));
            keep(bareFlip_ms, bareFlip(bare.get()));
        }
        keep(cards_ms, accountsToCards(engine, cards));
        keep(switch_ms, modeSwitch(settingsWindow.get(), settings));
        if (!bareFirst) {
            keep(bareCards_ms, bareCards(bare.get(), rows));
            keep(bareFlip_ms, bareFlip(bare.get()));
        }
    }
    const double cardsMedian = median(cards_ms), bareCardsMedian = median(bareCards_ms);
    const double switchMedian = median(switch_ms), bareFlipMedian = median(bareFlip_ms);
    std::printf("connectors_bench: %d connector cards, %d rounds (medians), %d measurements lost to a bounded wait\n", cards,
                setup.runs, keep.lost);
    std::printf("  both lists answered to the painted %d cards: %.1f ms; bare Repeater of %d rows of two texts %.1f ms\n", cards,
                cardsMedian, cards, bareCardsMedian);
    std::printf("  a mode switch to its repainted frame: %.1f ms; bare property flip %.1f ms\n", switchMedian, bareFlipMedian);
    std::printf("connectors_bench ratio to the bare reference: cards %.2fx, mode switch %.2fx\n",
                bench::ratio(cardsMedian, bareCardsMedian), bench::ratio(switchMedian, bareFlipMedian));
    return 0;
}
