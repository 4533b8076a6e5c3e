/*
 * Checks the interface rules of UiRules by comparing what they return with literal expectations:
 * page lists, sort steps, ages, icon names, clock text, widths, popup positions, edit differences
 * and web addresses. Table-driven cases come in pairs, where a slot ending in _data fills named
 * columns and the slot of the plain name runs once per row and fetches them. The UiLogic singleton
 * is called for a few of the same rules, and WebGraphics for whether the web engine may start.
 * Clock values, window sizes and root status are handed in as arguments, so the cases need neither
 * waiting nor a real window.
 */
#include "test_main.h"
#include "theme/logic/ui_logic.h"
#include "utils/app_clock.h"

// Qt Test runs private slots as tests and finds a table by name, so a test and its _data slot must
// be renamed together; otherwise QFETCH has no row to read.
class TestUiRules : public QObject {
    Q_OBJECT
private slots:
    // A 0 in the expected list marks a gap between page numbers. The window is the current page
    // with two on each side, plus the first and last page: page 10 of 20 gives 8 to 12 between two
    // gaps.
    void windowedPages_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("one page") << 1 << 1 << QList<int>{1};
        // Seven pages are listed whole. The window rule alone would give 1 to 5, a gap and 7 for
        // page 3.
        QTest::newRow("seven pages") << 3 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("eight, first") << 1 << 8 << QList<int>{1, 2, 3, 0, 8};
        QTest::newRow("twenty, middle") << 10 << 20 << QList<int>{1, 0, 8, 9, 10, 11, 12, 0, 20};
        QTest::newRow("twenty, first") << 1 << 20 << QList<int>{1, 2, 3, 0, 20};
        // The window here is 2 to 6, and 2 follows 1 directly, so there is no gap on the left.
        QTest::newRow("twenty, fourth") << 4 << 20 << QList<int>{1, 2, 3, 4, 5, 6, 0, 20};
        QTest::newRow("twenty, last") << 20 << 20 << QList<int>{1, 0, 18, 19, 20};
    }
    void windowedPages()
    {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QList<int>, expected);
        QCOMPARE(UiRules::windowedPages(current, total), expected);
    }

    // Repeated calls for one column go from unsorted to descending, to ascending and back to
    // unsorted; each result is fed into the next call.
    void sortCycle()
    {
        auto s = UiRules::nextSort(std::nullopt, 1);
        // The parentheses around the expected value are needed: the preprocessor does not group by
        // braces, so the comma inside would split the macro's arguments.
        QCOMPARE(s, (std::optional<ElegantTableSort>{{1, ElegantSortDirection::descending}}));
        s = UiRules::nextSort(s, 1);
        QCOMPARE(s, (std::optional<ElegantTableSort>{{1, ElegantSortDirection::ascending}}));
        s = UiRules::nextSort(s, 1);
        QVERIFY(!s);
        // Another column starts at descending.
        const auto other = UiRules::nextSort(ElegantTableSort{2, ElegantSortDirection::ascending}, 0);
        QCOMPARE(other, (std::optional<ElegantTableSort>{{0, ElegantSortDirection::descending}}));
    }

    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        // The casts make the values match the qint64 column, since Qt Test checks each value's
        // type against its column. 59 is the last second before minutes are counted.
        QTest::newRow("59 s") << qint64(59) << "Just now";
        // A negative age puts the timestamp an hour after now, as a clock running ahead would; it
        // must not give a negative count.
        QTest::newRow("future") << qint64(-3600) << "Just now";
        // Ages are cut down to whole units: 310 s is 5 minutes, and 3660 s below is 1 hour.
        QTest::newRow("5 min") << qint64(5 * 60 + 10) << "5m ago";
        QTest::newRow("61 min") << qint64(61 * 60) << "1h ago";
        QTest::newRow("6d23h") << qint64(6 * 86400 + 23 * 3600) << "6d ago";
    }
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        const QDateTime now = AppClock::now();
        // One reading of the clock serves both arguments, so the age is exact however slowly the
        // test runs.
        QCOMPARE(UiRules::relativeTime(now.addSecs(-secondsAgo), now), expected);
    }
    void relativeTimeOlderThanAWeekShowsTheDay()
    {
        const QDateTime ts(QDate(2026, 3, 7), QTime(10, 0), Qt::UTC);
        // Exactly seven days already shows the date; 6 days 23 hours in the table above still
        // counts days.
        QCOMPARE(UiRules::relativeTime(ts, ts.addDays(7)), QStringLiteral("07 Mar"));
        // At 23:30 in an offset of five hours, converting to a zone further east would give 4
        // February. The expected day is the one in the timestamp's own offset.
        const QDateTime feb(QDate(2026, 2, 3), QTime(23, 30), QTimeZone(3600 * 5));
        QCOMPARE(UiRules::relativeTime(feb, feb.addDays(30)), QStringLiteral("03 Feb"));
    }

    void documentAge()
    {
        const QDateTime now = AppClock::now();
        QCOMPARE(UiRules::formattedCreatedAt(now.addSecs(-30), now), QStringLiteral("Just now"));
        QCOMPARE(UiRules::formattedCreatedAt(now.addSecs(-12 * 60), now), QStringLiteral("12m ago"));
        // 7205 s is cut down to 2 hours.
        QCOMPARE(UiRules::formattedCreatedAt(now.addSecs(-2 * 3600 - 5), now), QStringLiteral("2h ago"));
        // Three days of elapsed time (a calendar move of three days is an hour short across a clock change).
        QCOMPARE(UiRules::formattedCreatedAt(now.addSecs(-3 * 86400), now), QStringLiteral("3d ago"));
    }

    void notificationIcons()
    {
        QCOMPARE(UiRules::notificationIcon("pending_approval"), QStringLiteral("approval"));
        QCOMPARE(UiRules::notificationIcon("NEW_REEL"), QStringLiteral("camera"));
        // An empty kind and an unknown one both fall back to the bell.
        QCOMPARE(UiRules::notificationIcon(""), QStringLiteral("bell"));
        QCOMPARE(UiRules::notificationIcon("something_else"), QStringLiteral("bell"));
        // The rule returns a bare name, and the prefix and extension are added around it. This
        // fails if that name has no matching file in the Qt resources.
        QVERIFY(QFile::exists(":/assets/icons/ui_" + UiRules::notificationIcon("STATS") + ".svg"));
    }

    void updateRow()
    {
        QCOMPARE(UiRules::updateIconPath("News"), QStringLiteral("assets/icons/newspaper.svg"));
        QCOMPARE(UiRules::updateIconPath("vimeo"), QStringLiteral("assets/icons/website.svg"));
        // Without an author the separator goes too, leaving just the date.
        QCOMPARE(UiRules::authorDateLine("", "Mar 3"), QStringLiteral("Mar 3"));
        QCOMPARE(UiRules::authorDateLine("BBC", "Mar 3"), QStringLiteral("BBC | Mar 3"));
        QCOMPARE(UiLogic::instance().relevanceText(8), QStringLiteral("Relevance: 8.0/10"));
    }

    // A time of day to the minute in the locale's short form: no seconds where that form has
    // them, and the locale's own clock and separators kept.
    void timesOfDay_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("text");
        QTest::newRow("C, whose short form has seconds") << "C" << 9 << 0 << "09:00";
        QTest::newRow("C, afternoon") << "C" << 17 << 5 << "17:05";
        QTest::newRow("German") << "de_DE" << 22 << 0 << "22:00";
        QTest::newRow("Finnish, dots") << "fi_FI" << 9 << 30 << "9.30";
    }
    void timesOfDay()
    {
        QFETCH(QString, locale);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, text);
        QCOMPARE(UiRules::timeOfDay(hour, minute, QLocale(locale)), text);
        // The singleton takes the locale by name instead of as a QLocale, and must give the same
        // text.
        QCOMPARE(UiLogic::instance().timeOfDay(hour, minute, locale), text);
    }
    void timeOfDayKeepsTheTwelveHourClock()
    {
        const QString text = UiRules::timeOfDay(21, 15, QLocale(QStringLiteral("en_US")));
        // Only the two ends are compared, because the kind of space before PM depends on Qt's
        // locale data.
        QVERIFY2(text.startsWith(QStringLiteral("9:15")) && text.endsWith(QStringLiteral("PM")), qPrintable(text));
    }

    // Wide pages keep 96 of side room each side up to the 1280 maximum; a narrower page (a list
    // beside the rail and a menu column) gives up its side room before the content shrinks below
    // a readable width, and a page narrower than that takes the page's whole width.
    void centredWidths_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<qreal>("maxContent");
        QTest::addColumn<qreal>("sideInset");
        QTest::addColumn<qreal>("width");
        // The inset comes off both sides: 1000 − 2 × 96 = 808. At 1600 the same sum gives 1408,
        // which the maximum cuts to 1280.
        QTest::newRow("1000 wide") << 1000.0 << 1280.0 << 96.0 << 808.0;
        QTest::newRow("1600 wide") << 1600.0 << 1280.0 << 96.0 << 1280.0;
        QTest::newRow("1500 wide") << 1500.0 << 1280.0 << 96.0 << 1280.0;
        QTest::newRow("792: side room just whole") << 792.0 << 1280.0 << 96.0 << 600.0;
        // 700 − 192 = 508 would fall below 600, so the content keeps 600 and 50 remains on each
        // side.
        QTest::newRow("700: side room yields") << 700.0 << 1280.0 << 96.0 << 600.0;
        QTest::newRow("516 beside the menu column") << 516.0 << 1280.0 << 96.0 << 516.0;
        QTest::newRow("150") << 150.0 << 1280.0 << 96.0 << 150.0;
        // The maximum of 480 is below 600, so it becomes the width to protect: 548 − 192 = 356 is
        // raised to 480, not to 600.
        QTest::newRow("narrow maximum kept, room yields") << 548.0 << 480.0 << 96.0 << 480.0;
        QTest::newRow("narrow maximum, whole room") << 900.0 << 480.0 << 96.0 << 480.0;
        QTest::newRow("no side room") << 1000.0 << 1280.0 << 0.0 << 1000.0;
    }
    void centredWidths()
    {
        QFETCH(qreal, available);
        QFETCH(qreal, maxContent);
        QFETCH(qreal, sideInset);
        QFETCH(qreal, width);
        QCOMPARE(UiRules::centeredWidth(available, maxContent, sideInset), width);
    }

    void elegantPopupPlacement_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("items");
        QTest::addColumn<qreal>("left");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<bool>("above");
        const QSizeF window(1000, 800);
        // The menu is 240 wide and keeps 8 from the window's edge: 752 + 240 + 8 = 1000 just fits.
        // Its top is 4 under the anchor: 100 + 30 + 4 = 134.
        QTest::newRow("start fits") << QRectF(752, 100, 40, 30) << "start" << 3 << 752.0 << 134.0 << false;
        // 800 + 240 passes the right edge, so the menu's right side lines up with the anchor's:
        // 900 − 240 = 660.
        QTest::newRow("start flips to end") << QRectF(800, 100, 100, 30) << "start" << 3 << 660.0 << 134.0 << false;
        // Centred, the left would be 20 − 120 = −100; the anchor's own left is 0, and the result
        // is held at the margin of 8.
        QTest::newRow("center tries start") << QRectF(0, 100, 40, 30) << "center" << 3 << 8.0 << 134.0 << false;
        // 5 items: 256 estimated. Space below 800 − 700 = 100 < 264 and < space above 680: above.
        QTest::newRow("opens above") << QRectF(100, 680, 40, 20) << "start" << 5 << 100.0 << 420.0 << true;
        // Space above equals space below: below.
        QTest::newRow("equal space below") << QRectF(100, 390, 40, 20) << "start" << 20 << 100.0 << 414.0 << false;
        // There is 60 above and only 20 below, so it opens above; 60 − 4 − 256 = −200 is then
        // raised to 8.
        QTest::newRow("above clamps to 8") << QRectF(100, 60, 40, 720) << "start" << 5 << 8.0 + 92.0 << 8.0 << true;
    }
    void elegantPopupPlacement()
    {
        QFETCH(QRectF, anchor);
        QFETCH(QString, align);
        QFETCH(int, items);
        QFETCH(qreal, left);
        QFETCH(qreal, top);
        QFETCH(bool, above);
        // Text other than "end" or "center" reads as start, so a misspelt row would silently test
        // start.
        const PopupAlign a = align == "end" ? PopupAlign::end : align == "center" ? PopupAlign::center : PopupAlign::start;
        const PopupPosition p = UiRules::elegantPopupPosition(anchor, QSizeF(1000, 800), 240, a, items);
        QCOMPARE(p.left, left);
        QCOMPARE(p.top, top);
        QCOMPARE(p.above, above);
    }
    // Placed by the height the menu draws: opening above, its bottom edge 4 px over the anchor
    // (7 rows of 36 and 12 of padding: 264; the 48 px guess, 352, left it 88 px higher); opening
    // below, kept inside the window when it would pass the bottom.
    void measuredPopupPlacement_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<bool>("above");
        QTest::newRow("above, beside the anchor") << QRectF(100, 700, 28, 28) << 264.0 << 700.0 - 4 - 264 << true;
        QTest::newRow("below, beside the anchor") << QRectF(100, 100, 28, 28) << 264.0 << 132.0 << false;
        // Both sides have 380, and a tie opens below. 424 + 420 would pass the bottom, so the top
        // moves up to 372, over the anchor.
        QTest::newRow("below, as much room as above") << QRectF(100, 380, 28, 40) << 420.0 << 800.0 - 8 - 420 << false;
        // 800 − 8 − 900 is negative, so the top margin wins and the menu's end runs past the
        // bottom.
        QTest::newRow("taller than the window") << QRectF(100, 380, 28, 40) << 900.0 << 8.0 << false;
    }
    void measuredPopupPlacement()
    {
        QFETCH(QRectF, anchor);
        QFETCH(qreal, height);
        QFETCH(qreal, top);
        QFETCH(bool, above);
        const PopupPosition p = UiRules::elegantPopupPosition(anchor, QSizeF(1000, 800), 240, PopupAlign::start, 7, height);
        QCOMPARE(p.top, top);
        QCOMPARE(p.above, above);
    }
    void narrowWindowStillPlacesTheMenu()
    {
        const PopupPosition p = UiRules::elegantPopupPosition(QRectF(10, 10, 20, 20), QSizeF(200, 400), 240, PopupAlign::start,
                                                              2);
        // A 240 menu cannot fit in a 200 window whichever way it is aligned; its left edge stays
        // at the margin so the start of each row shows.
        QCOMPARE(p.left, 8.0);
    }

    void customPopupPlacement()
    {
        // With no size given the width counts as 180: 1000 − 180 − 8 = 812.
        QCOMPARE(UiRules::customPopupPosition({950, 100}, {1000, 800}, 3), QPointF(812, 100));
        QCOMPARE(UiRules::customPopupPosition({100, 10}, {1000, 800}, 3), QPointF(100, 10));
        // 4 items: 172 estimated; y moves up so that it plus 8 fits.
        QCOMPARE(UiRules::customPopupPosition({100, 790}, {1000, 800}, 4), QPointF(100, 800 - 172 - 8));
        QCOMPARE(UiRules::customPopupPosition({2, 2}, {1000, 800}, 1), QPointF(8, 8));
        // By the size it draws: a 260 px wide menu at x = 900 moves to 1000 − 260 − 8.
        QCOMPARE(UiRules::customPopupPosition({900, 100}, {1000, 800}, 3, {260, 132}), QPointF(732, 100));
    }

    // What a refused edit changed, so the field can put back just that: a letter among equal
    // ones, a paste over a selection, a deletion, and texts with nothing or everything in common.
    void changedSpan_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Start and end are positions in the edited text, end exclusive; restore is the piece of
        // the earlier text that belongs there.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("restore");
        QTest::newRow("typed in the middle") << "120"
                                             << "1a20" << 1 << 2 << "";
        // The shared beginning is matched first and takes "11", so the third 1 counts as the typed
        // one.
        QTest::newRow("typed among equal letters") << "1100"
                                                   << "11100" << 2 << 3 << "";
        QTest::newRow("typed at the end") << "12"
                                          << "12x" << 2 << 3 << "";
        QTest::newRow("pasted over a selection") << "12345"
                                                 << "1ab45" << 1 << 3 << "23";
        QTest::newRow("typed over everything") << "120"
                                               << "a" << 0 << 1 << "120";
        // Start equals end when text was only removed: nothing is cut out and "23" is inserted at
        // 1.
        QTest::newRow("deleted") << "1234"
                                 << "14" << 1 << 1 << "23";
        // The shared beginning uses up both characters, and the shared ending must not count them
        // again, or end would fall before start.
        QTest::newRow("unchanged") << "77"
                                   << "77" << 2 << 2 << "";
        QTest::newRow("from empty") << ""
                                    << "x" << 0 << 1 << "";
    }
    void changedSpan()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, restore);
        const auto span = UiRules::changedSpan(before, after);
        QCOMPARE(span.start, start);
        QCOMPARE(span.end, end);
        QCOMPARE(span.restore, restore);
        // Applying the span must give back the earlier text exactly, whichever of several equal
        // letters was picked.
        QString undone = after;
        undone.replace(span.start, span.end - span.start, span.restore);
        QCOMPARE(undone, before);
    }

    void onlyWebAddresses()
    {
        QVERIFY(UiRules::isWebUrl("https://cam.example.com/live.jpg"));
        QVERIFY(UiRules::isWebUrl("http://10.0.0.5:8080/snapshot"));
        QVERIFY(!UiRules::isWebUrl("file:///etc/passwd"));
        QVERIFY(!UiRules::isWebUrl("javascript:alert(1)"));
        QVERIFY(!UiRules::isWebUrl("rtsp://cam/stream"));
        QVERIFY(!UiRules::isWebUrl(""));
        QVERIFY(!UiLogic::instance().openExternal("file:///tmp/x"));
        // An address that is not http or https gives an empty string instead of a reload address.
        QCOMPARE(UiLogic::instance().reloadUrl("file:///tmp/x.jpg", 2), QString());
        // The address already has a query, so the counter is joined with & and the existing
        // parameter stays.
        QCOMPARE(UiLogic::instance().reloadUrl("https://c.example/s.jpg?a=1", 3),
                 QStringLiteral("https://c.example/s.jpg?a=1&_reload=3"));
    }

    // The web engine refuses to start as root with its sandbox on, and ends the process: a
    // camera is not given a web view then (it shows its failed state).
    void webEngineStartsOnlyWhereItCan_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("starts");
        QTest::newRow("a user") << false << ""
                                << "" << QStringList() << true;
        QTest::newRow("root, sandbox on") << true << ""
                                          << "--disable-gpu" << QStringList{"app"} << false;
        QTest::newRow("root, variable not 1") << true << "0"
                                              << "" << QStringList() << false;
        QTest::newRow("root, sandbox off by variable") << true << "1"
                                                       << "" << QStringList() << true;
        QTest::newRow("root, --no-sandbox flag") << true << ""
                                                 << "--disable-gpu --no-sandbox" << QStringList() << true;
        // The flag must match as a whole word; a plain substring search would accept this row.
        QTest::newRow("root, a flag that only starts so") << true << ""
                                                          << "--no-sandboxes" << QStringList() << false;
        QTest::newRow("root, --no-sandbox argument") << true << ""
                                                     << "" << QStringList{"app", "--no-sandbox"} << true;
    }
    void webEngineStartsOnlyWhereItCan()
    {
        QFETCH(bool, root);
        QFETCH(QString, variable);
        QFETCH(QString, flags);
        QFETCH(QStringList, arguments);
        // QTEST compares with the "starts" column directly, which is why that column has no QFETCH
        // above.
        QTEST(WebGraphics::engineCanStart(root, variable, flags, arguments), "starts");
    }
};

// The .moc include below has to follow the class: Q_OBJECT in a .cpp file needs moc's code in the
// same file, or linking fails.
APP_TEST_CLASS(TestUiRules)
#include "test_ui_rules.moc"
