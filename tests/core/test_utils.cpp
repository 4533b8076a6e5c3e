/*
 * Pins down the results of small helpers (layout breakpoints, number, age and currency texts,
 * tracking surfaces) and the guards that act on a page only while it exists. Most checks are
 * tables: Qt Test calls each function ending in _data first, then runs its namesake once per row,
 * so a new case is usually a new row. Ages are measured from a fixed instant passed in by the
 * test, while the QML check uses the running clock. The context checks work on shared state, the
 * router and the toast queue, so their steps build on one another and must keep their order.
 */
#include "core/app_router.h"
#include "config/vendor_tracking_surfaces.h"
#include "test_main.h"
#include "theme/elegant_toast.h"
#include "core/context_utils.h"
#include "utils/created_ago.h"
#include "utils/currency_symbols.h"
#include "utils/format_utils.h"
#include "utils/label_counts.h"
#include "utils/responsive_utils.h"
#include "wait_for.h"

#include <QCoro/QCoroTask>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

// The App.Core types, registered as the app's static plugin would.
extern void qml_register_types_App_Core();

class ResponsiveUtilsTest : public QObject {
    Q_OBJECT
private slots:
    // The rows stand on both sides of each limit, which shows that a limit belongs to the wider
    // class: 599.9 is compact and 600 medium, 839.9 is medium and 840 expanded.
    void breakpoints_data()
    {
        // QFETCH must name the same type as the column, and so must the streamed values. That is
        // why the rows say 600.0 rather than 600, and why the enum travels as an int on both
        // sides.
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("breakpoint");
        QTest::newRow("599.9") << 599.9 << int(LayoutBreakpoint::compact);
        QTest::newRow("600") << 600.0 << int(LayoutBreakpoint::medium);
        QTest::newRow("839.9") << 839.9 << int(LayoutBreakpoint::medium);
        QTest::newRow("840") << 840.0 << int(LayoutBreakpoint::expanded);
        QTest::newRow("0") << 0.0 << int(LayoutBreakpoint::compact);
    }
    void breakpoints()
    {
        QFETCH(double, width);
        QFETCH(int, breakpoint);
        QCOMPARE(int(ResponsiveUtils::getBreakpoint(width)), breakpoint);
        // The expected side comes from the same column, so each row also tests the shortcut: 840
        // must give true, 839.9 false.
        QCOMPARE(ResponsiveUtils::isExpanded(width), breakpoint == int(LayoutBreakpoint::expanded));
    }

    void contextReadsItsWindow()
    {
        QQuickWindow window;
        // The window is never shown; its size alone is enough for the helpers, which find it
        // through the item. 900 lies above the 840 limit, hence expanded.
        window.resize(900, 600);
        QQuickItem* item = window.contentItem();
        QCOMPARE(ResponsiveUtils::windowWidth(item), 900.0);
        QVERIFY(ResponsiveUtils::isWindowExpanded(item));
        QVERIFY(ResponsiveUtils::isExpanded(item));
        // The item stays the same while its window shrinks, so this fails if a width were
        // remembered from the first call. 700 falls between 600 and 840.
        window.resize(700, 600);
        QCOMPARE(ResponsiveUtils::getBreakpoint(item), LayoutBreakpoint::medium);
        QVERIFY(!ResponsiveUtils::isWindowExpanded(item));
        // The cast gives the null pointer the item type, so that the item overload is meant. No
        // item counts as width 0, which the table above places in compact.
        QCOMPARE(ResponsiveUtils::windowWidth(static_cast<QQuickItem*>(nullptr)), 0.0);
    }

    void reachableFromQml()
    {
        // A function-local static is initialised once per process, so the registration runs on the
        // first call and not again. The comma operator discards the call's void result and leaves
        // true for the flag, which has no other use.
        static const bool registered = (qml_register_types_App_Core(), true);
        Q_UNUSED(registered);
        QQmlEngine engine;
        // Through the modules' qmldir files: these helpers live in App.Base, which App.Core imports.
        engine.addImportPath(QStringLiteral("qrc:/"));
        // The engine must outlive the component and the object made from it. Declaring them in
        // this order gives that, since locals are destroyed in reverse.
        QQmlComponent component(&engine);
        // The properties call the helpers by their QML names, so a helper that is no longer
        // exposed shows up here even if the C++ checks pass. The recent date lies 120000 ms back,
        // two minutes, and still reads "2m ago" if up to 59 seconds pass before it is formatted.
        component.setData(R"(
            import QtQml
            import App.Core
            import App.Theme
            QtObject {
                property bool wide: ResponsiveUtils.getBreakpoint(840) === ResponsiveUtils.expanded
                property bool medium: ResponsiveUtils.isMedium(600)
                property string name: ResponsiveUtils.breakpointName(599.9)
                property string count: FormatUtils.formatCount(1500)
                property string never: FormatUtils.formatRelativeTime(null)
                property string recent: FormatUtils.formatRelativeTime(new Date(UiLogic.nowMs() - 120000))
                property real icon: AppScale.iconMd
            })",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        // create() returns null when the QML doesn't compile or an import isn't found. QVERIFY2
        // then leaves the function with the component's error text, before the null object is
        // read.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("wide").toBool(), true);
        QCOMPARE(object->property("medium").toBool(), true);
        QCOMPARE(object->property("name").toString(), QStringLiteral("compact"));
        QCOMPARE(object->property("count").toString(), QStringLiteral("1.5K"));
        QCOMPARE(object->property("never").toString(), QStringLiteral("Never"));
        QCOMPARE(object->property("recent").toString(), QStringLiteral("2m ago"));
        QCOMPARE(object->property("icon").toDouble(), 24.0);
    }
};

class FormatUtilsTest : public QObject {
    Q_OBJECT
private slots:
    // Shortening starts at exactly 1000 and 1000000 and keeps one decimal, even a zero: 1000
    // becomes "1.0K". A negative number is below the first threshold, so -5000 stays written out.
    void counts_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0K";
        QTest::newRow("1500") << qint64(1500) << "1.5K";
        QTest::newRow("1000000") << qint64(1000000) << "1.0M";
        QTest::newRow("2500000") << qint64(2500000) << "2.5M";
        QTest::newRow("0") << qint64(0) << "0";
        QTest::newRow("negative") << qint64(-5000) << "-5000";
    }
    void counts()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(formatCount(n), text);
    }

    // Units are cut off, not rounded: 3 h 59 min is "3h". A month counts as 30 days and a year as
    // 365, so 364 days give 364 / 30 = 12 months, and one day later the text turns to "1y". 800 /
    // 365 gives 2.
    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // Being qint64, this makes products such as 29 * day qint64 too, as the column requires.
        const qint64 day = 86400;
        QTest::newRow("59 s") << qint64(59) << "59s ago";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("3 h 59 min") << qint64(3 * 3600 + 59 * 60) << "3h ago";
        QTest::newRow("29 d") << 29 * day << "29d ago";
        QTest::newRow("30 d") << 30 * day << "1mo ago";
        QTest::newRow("364 d") << 364 * day << "12mo ago";
        QTest::newRow("365 d") << 365 * day << "1y ago";
        QTest::newRow("800 d") << 800 * day << "2y ago";
    }
    void relativeTimes()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed UTC instant keeps the result independent of the machine's clock and time zone.
        const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
        QCOMPARE(formatRelativeTime(now.addSecs(-secondsAgo), now), text);
        // An absent time reads "Never" with or without an explicit now. These two lines don't
        // depend on the row.
        QCOMPARE(formatRelativeTime(std::nullopt, now), QStringLiteral("Never"));
        QCOMPARE(formatRelativeTime(std::nullopt), QStringLiteral("Never"));
    }

    // The short ages the lists of notes, documents, strategies, inbox rows and broadcasts share,
    // each list switching to a date past an age of its own.
    void shortAges_data()
    {
        // Unlike the relative times above, anything under a minute is "Just now", a future time
        // included, and days don't turn into months: 40 days stay "40d ago".
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("in the future") << qint64(-90) << "Just now";
        QTest::newRow("0 s") << qint64(0) << "Just now";
        QTest::newRow("59 s") << qint64(59) << "Just now";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("59 min 59 s") << qint64(3599) << "59m ago";
        QTest::newRow("1 h") << qint64(3600) << "1h ago";
        QTest::newRow("23 h 59 min") << qint64(86399) << "23h ago";
        QTest::newRow("1 d") << qint64(86400) << "1d ago";
        QTest::newRow("40 d") << qint64(40 * 86400) << "40d ago";
    }
    void shortAges()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
        // One helper takes elapsed seconds, the other two instants; both must agree on each row,
        // so a changed threshold has to reach both.
        QCOMPARE(agoText(secondsAgo), text);
        QCOMPARE(createdAgo(now.addSecs(-secondsAgo), now), text);
        // An invalid date has no age to compute and reads as brand new, where the relative times
        // say "Never".
        QCOMPARE(createdAgo(QDateTime(), now), QStringLiteral("Just now"));
    }

    // The label summaries of the goals and strategies lists.
    void labelCounts_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("one") << QStringList{"Active"} << "1 Active";
        // Paused is met first and occurs three times, Active twice, Off pace once; each label
        // appears in the result once, behind its count.
        QTest::newRow("in the order first seen")
            << QStringList{"Paused", "Active", "Paused", "Off pace", "Active", "Paused"} << "3 Paused, 2 Active, 1 Off pace";
        QTest::newRow("case counts") << QStringList{"Active", "active"} << "1 Active, 1 active";
    }
    void labelCounts()
    {
        QFETCH(QStringList, labels);
        // The leading :: is needed because this test method has the same name and would hide the
        // free function. QTEST fetches the "text" column itself, so there is no QFETCH for it.
        QTEST(::labelCounts(labels), "text");
    }

    // The code's case doesn't matter, as "usd" and "JPY" show. A code without a symbol comes back
    // in upper case: "xyz" gives "XYZ". Two codes may share a symbol, so a symbol can't be turned
    // back into its code.
    void currencySymbols_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("usd") << "usd"
                             << "$";
        QTest::newRow("xyz") << "xyz"
                             << "XYZ";
        QTest::newRow("cny") << "cny"
                             << "¥";
        QTest::newRow("jpy") << "JPY"
                             << "¥";
        QTest::newRow("chf") << "chf"
                             << "CHF";
        QTest::newRow("aed") << "AED"
                             << "د.إ";
        QTest::newRow("sar") << "SAR"
                             << "﷼";
    }
    void currencySymbols()
    {
        QFETCH(QString, code);
        QFETCH(QString, symbol);
        QCOMPARE(currencySymbol(code), symbol);
    }
};

class TrackingSurfacesTest : public QObject {
    Q_OBJECT
private slots:
    void catalogueShape()
    {
        // An exact count, so adding or removing a product means changing this number as well.
        QCOMPARE(trackingSurfaceCatalogue().size(), 18);
        for (const auto& [product, surfaces] : trackingSurfaceCatalogue())
            QVERIFY2(!surfaces.isEmpty(), qPrintable(product));
    }

    // A known product decides alone. An empty, absent or unknown product falls back to the
    // provider's list, and if the provider is unknown too, the result is an empty list and not an
    // error.
    void lookup_data()
    {
        QTest::addColumn<QString>("product");  // "-" stands for absent
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("zoho books") << "zoho_books"
                                    << "zoho" << QStringList{"invoices", "bills", "expenses", "banking"};
        QTest::newRow("empty product") << ""
                                       << "twitter" << QStringList{"mentions", "dms", "new_followers"};
        QTest::newRow("absent product") << "-"
                                        << "twitter" << QStringList{"mentions", "dms", "new_followers"};
        QTest::newRow("unknown product") << "acme_crm"
                                         << "linkedin" << QStringList{"mentions", "dms", "connection_requests"};
        QTest::newRow("nothing known") << "acme_crm"
                                       << "acme" << QStringList{};
    }
    void lookup()
    {
        QFETCH(QString, product);
        QFETCH(QString, provider);
        QFETCH(QStringList, keys);
        // A table column of QString can't hold "no value", so the dash is turned into an empty
        // optional here. The explicit optional on the other branch gives both branches a common
        // type.
        const auto surfaces = trackingSurfacesFor(product == QLatin1String("-") ? std::nullopt : std::optional<QString>(product),
                                                  provider);
        // Keys are gathered in the order returned and compared as a list, so reordering surfaces
        // fails the test too.
        QStringList got;
        for (const auto& s : surfaces)
            got << s.key;
        QCOMPARE(got, keys);
    }

    void sharedListsAndDefaults()
    {
        // The matching products of two vendors must offer equal lists, compared as whole entries
        // and not just by key.
        QCOMPARE(trackingSurfacesFor(QStringLiteral("google_workspace_calendar"), {}),
                 trackingSurfacesFor(QStringLiteral("microsoft_calendar"), {}));
        QCOMPARE(trackingSurfacesFor(QStringLiteral("google_workspace_contacts"), {}),
                 trackingSurfacesFor(QStringLiteral("microsoft_contacts"), {}));
        const auto razorpay = trackingSurfacesFor(QStringLiteral("razorpay"), {});
        // The size is checked first because at() must not be called past the end; the indexes 2
        // and 3 below rely on four entries in this order.
        QCOMPARE(razorpay.size(), 4);
        QVERIFY(razorpay.at(2).defaultOn);  // disputes are on by default
        QVERIFY(!razorpay.at(3).defaultOn);
        QCOMPARE(razorpay.at(3).description, QStringLiteral("Daily payouts to your bank."));
    }
};

class ContextUtilsTest : public QObject {
    Q_OBJECT
private slots:
    void actsOnlyWhileMounted()
    {
        // The router has no parent, so the pointer owns it. safeNavigate is given just a context
        // and a path and finds the router by itself, so one has to exist before the first call.
        std::unique_ptr<AppRouter> router(AppRouter::createRouter(nullptr));
        auto page = std::make_unique<QObject>();
        // The context follows the page's lifetime without owning it: destroying the page later is
        // all that unmounts it.
        ContextUtils::Context context(page.get());

        apptest::waitForOrThrow(ContextUtils::safeNavigate(context, QStringLiteral("/contact")));
        QCOMPARE(router->location(), QStringLiteral("/contact"));

        // The queue is shared by the whole process, so toasts left by earlier tests would upset
        // the count of 1 below.
        ToastQueue::instance().clearHistory();
        ContextUtils::safeShowSnackBar(context, QStringLiteral("Could not load"));
        QCOMPARE(ToastQueue::instance().history().size(), 1);
        const ToastItem toast = ToastQueue::instance().history().last();
        QCOMPARE(toast.title, QStringLiteral("Could not load"));
        QCOMPARE(toast.variant, ToastVariant::error);
        QCOMPARE(toast.durationMs, 4000);
        QVERIFY(toast.actions.isEmpty());

        int executed = 0;
        // The callback counts only when it receives the very page the context was made from.
        ContextUtils::safeExecute(context, [&](QObject* c) { executed += c == page.get() ? 1 : 0; });
        QCOMPARE(executed, 1);

        // The page closes (say, during an await): nothing happens any more.
        page.reset();
        QVERIFY(!ContextUtils::isMounted(context));
        // The skipped navigation still returns a task that completes normally, so callers can
        // await it without asking whether the page is there. The location stays where the first
        // navigation left it.
        apptest::waitForOrThrow(ContextUtils::safeNavigate(context, QStringLiteral("/onboarding/welcome")));
        QCOMPARE(router->location(), QStringLiteral("/contact"));
        ContextUtils::safeShowSnackBar(context, QStringLiteral("late"));
        QCOMPARE(ToastQueue::instance().history().size(), 1);
        ContextUtils::safeExecute(context, [&](QObject*) { ++executed; });
        QCOMPARE(executed, 1);
    }

    void safeAsyncOperationSwallowsTheError()
    {
        auto page = std::make_unique<QObject>();
        ContextUtils::Context context(page.get());
        std::function<QCoro::Task<int>()> ok = []() -> QCoro::Task<int> { co_return 7; };
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is therefore kept in the task and raised when it is awaited; without that line
        // it would leave the call itself.
        std::function<QCoro::Task<int>()> failing = []() -> QCoro::Task<int> {
            throw std::runtime_error("boom");
            co_return 0;
        };
        QString reported;
        auto onError = [&](const std::exception& e) { reported = QString::fromUtf8(e.what()); };

        // Success wraps the value in an optional; failure gives an empty one and hands the
        // exception to onError, so a caller sees no throw in either case.
        QCOMPARE(apptest::waitForOrThrow(ContextUtils::safeAsyncOperation<int>(context, ok, onError)), std::optional<int>(7));
        QCOMPARE(apptest::waitForOrThrow(ContextUtils::safeAsyncOperation<int>(context, failing, onError)), std::nullopt);
        QCOMPARE(reported, QStringLiteral("boom"));

        // Clearing the earlier "boom" matters: otherwise the last check couldn't tell a new report
        // from the old one.
        reported.clear();
        page.reset();
        QCOMPARE(apptest::waitForOrThrow(ContextUtils::safeAsyncOperation<int>(context, failing, onError)), std::nullopt);
        QVERIFY(reported.isEmpty());  // unmounted: no report, still no exception
    }
};

// Classes with Q_OBJECT in a .cpp file need the generated .moc included after their definitions,
// so that include stays at the end.
APP_TEST_CLASS(ResponsiveUtilsTest)
APP_TEST_CLASS(FormatUtilsTest)
APP_TEST_CLASS(TrackingSurfacesTest)
APP_TEST_CLASS(ContextUtilsTest)
#include "test_utils.moc"
