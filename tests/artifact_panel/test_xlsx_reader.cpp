// The spreadsheet reader on workbooks made by fixtures/make_xlsx_fixtures.py: sheets in order,
// shared and inline strings, booleans, cached formula values, rows and cells placed without "r",
// prefixed names, phonetic runs left out, numbers in date and time styles (in both date systems), and the caps that refuse bombs and far-away cells.
#include "build_paths.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifacts.h"
#include "services/artifact_panel/xlsx_reader.h"
#include "test_main.h"
#include "view_models/artifact_panel/document_view_models.h"

namespace {
QByteArray fixture(const char* name)
{
    QFile f(QString::fromUtf8(build_paths::xlsxFixtureDir) + QLatin1Char('/') + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString grid(const Xlsx::Rows& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.join(QLatin1Char('/'));
    return out.join(QStringLiteral(" | "));
}
QString sheets(const Xlsx::Sheets& s)
{
    QStringList out;
    for (const auto& [name, rows] : s)
        out << name + QStringLiteral(": ") + grid(rows);
    return out.join(QStringLiteral(" || "));
}
}  // namespace

class XlsxReaderTest : public QObject {
    Q_OBJECT

private slots:
    void workbooks_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("sheets");
        QTest::newRow("several sheets")
            << QByteArray("several_sheets.xlsx")
            << "Revenue: Quarter/Signed/Note/ | Q1/46023/Rich text/ | /// | TRUE/FALSE//QuarterSigned || "
               "Team: //// | //starts at C2//";
        QTest::newRow("rows and cells without r")
            << QByteArray("no_r.xlsx") << "Plain: a/b/// | 1///4/5 | //// | //// | x//// | /y///";
        QTest::newRow("prefixed names") << QByteArray("prefixed.xlsx") << "Prefixed: hello/2";
        QTest::newRow("phonetic runs left out") << QByteArray("phonetic.xlsx") << QString::fromUtf8("Names: \u6771\u4eac");
        QTest::newRow("no shared strings") << QByteArray("no_shared_strings.xlsx") << "S: ";
        QTest::newRow("duplicate names") << QByteArray("duplicate_names.xlsx") << "Same: second || Other: other";
        // Built-in and custom date and time styles; a quoted letter or a colour is no date; a
        // text cell, an unstyled number and a style the workbook does not list stay as they are;
        // the 1900 system's serials before and after its 29 February.
        QTest::newRow("dates and times") << QByteArray("dates.xlsx")
                                         << "Dates: 2024-01-01/12:00/2024-01-01 18:00/2026-01-01 09:30/45292/2024-02-01 | "
                                            "45292/45292/not a date/1900-01-01/1900-03-01/45292";
        // A workbook of the 1904 date system counts its serials from 1 January 1904, with its
        // real 29 February; an unstyled number stays a number.
        QTest::newRow("1904 date system") << QByteArray("dates_1904.xlsx")
                                          << "Dates: 2024-01-01/2024-01-01 18:00/1904-01-01/1904-02-29/1904-03-01/43830";
    }
    void workbooks()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, sheets);
        const QByteArray bytes = fixture(name.constData());
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(::sheets(Xlsx::read(bytes)), sheets);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("far cell") << fixture("far_cell.xlsx")
                                  << "This sheet is too large to show: it spans 1048576 rows by 16384 columns.";
        // 3,000 rows by 1,000 columns each, the cap holding across the workbook.
        QTest::newRow("sheets over the cap together")
            << fixture("sheets_over_the_cap_together.xlsx")
            << "This workbook is too large to show: its sheets span more than 5000000 cells together.";
        QTest::newRow("inflates past the cap")
            << fixture("inflates.xlsx") << "This spreadsheet is too large to open (more than 4 MB of data).";
        QTest::newRow("not a zip") << QByteArray("PK\x03\x04 definitely not a zip") << "This spreadsheet could not be opened: ";
        QTest::newRow("truncated") << fixture("several_sheets.xlsx").left(600) << "This spreadsheet could not be opened: ";
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Xlsx::Limits limits;
        limits.maxPartBytes = 4 * 1024 * 1024;
        try {
            Xlsx::read(bytes, limits);
            QFAIL("the workbook was read");
        } catch (const ArtifactError& e) {
            QVERIFY2(e.message.startsWith(message), qPrintable(e.message));
        }
    }

    // The viewer's own order: a title sorts the shown rows (numbers by value before text, empty
    // cells last either way, ties in their order), a dragged column moves with its title; the
    // workbook, and so its export, keeps its order.
    void viewerOrder()
    {
        auto buffer = XlsxBuffer::fromBytes(fixture("no_r.xlsx"));
        QVERIFY(buffer);
        const auto before = *buffer->rowsFor(QStringLiteral("Plain"));
        XlsxSheetModel model;
        model.setBufferObject(buffer.get());
        auto shown = [&] {
            QStringList out;
            for (int r = 0; r < model.rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < model.columnCount(); ++c)
                    row << model.data(model.index(r, c)).toString();
                out << row.join(QLatin1Char('/'));
            }
            return out.join(QStringLiteral(" | "));
        };
        QCOMPARE(shown(), QStringLiteral("1///4/5 | //// | //// | x//// | /y///"));
        model.sortBy(0, true);
        QCOMPARE(shown(), QStringLiteral("1///4/5 | x//// | //// | //// | /y///"));
        model.sortBy(0, false);
        QCOMPARE(shown(), QStringLiteral("x//// | 1///4/5 | //// | //// | /y///"));
        QCOMPARE(model.sortColumn(), 0);
        QVERIFY(!model.sortAscending());
        model.moveColumn(1, 0);
        QCOMPARE(model.headerText(0), QStringLiteral("b"));
        QCOMPARE(model.headerText(1), QStringLiteral("a"));
        QCOMPARE(model.sortColumn(), 1);
        QCOMPARE(shown(), QStringLiteral("/x/// | /1//4/5 | //// | //// | y////"));
        QCOMPARE(*buffer->rowsFor(QStringLiteral("Plain")), before);
        // Another sheet (here the same one again) starts in the workbook's order.
        model.setBufferObject(nullptr);
        model.setBufferObject(buffer.get());
        QCOMPARE(model.sortColumn(), -1);
        QCOMPARE(shown(), QStringLiteral("1///4/5 | //// | //// | x//// | /y///"));
    }

    // The viewer's own column menu, in the shown order only: frozen blocks at each side, hidden
    // columns and the column list; a sort follows its column; the workbook keeps its order.
    void viewerColumns_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("to the start") << "start b"
                                      << "b/a/Column 3/Column 4/Column 5" << 1 << 0;
        QTest::newRow("to the end") << "end a"
                                    << "b/Column 3/Column 4/Column 5/a" << 0 << 1;
        QTest::newRow("unfrozen") << "end a, none a"
                                  << "a/b/Column 3/Column 4/Column 5" << 0 << 0;
        QTest::newRow("hidden") << "hide b"
                                << "a/Column 3/Column 4/Column 5" << 0 << 0;
        QTest::newRow("shown again") << "hide b, hide a, show"
                                     << "a/b/Column 3/Column 4/Column 5" << 0 << 0;
        QTest::newRow("moved, then frozen") << "move Column 4 0, start b"
                                            << "b/Column 4/a/Column 3/Column 5" << 1 << 0;
    }
    void viewerColumns()
    {
        QFETCH(QString, steps);
        QFETCH(QString, titles);
        QFETCH(int, start);
        QFETCH(int, end);
        auto buffer = XlsxBuffer::fromBytes(fixture("no_r.xlsx"));
        QVERIFY(buffer);
        const auto before = *buffer->rowsFor(QStringLiteral("Plain"));
        XlsxSheetModel model;
        model.setBufferObject(buffer.get());
        const auto at = [&](const QString& title) {
            for (int c = 0; c < model.columnCount(); ++c)
                if (model.headerText(c) == title)
                    return c;
            return -1;
        };
        model.sortBy(at(QStringLiteral("a")), false);
        for (const QString& step : steps.split(QStringLiteral(", "))) {
            QStringList w = step.split(QLatin1Char(' '));
            const QString verb = w.takeFirst();
            if (verb == QLatin1String("show")) {
                QList<int> all;
                for (int c = 0; c < model.sourceColumnCount(); ++c)
                    all << c;
                model.setShownColumns(all);
            } else if (verb == QLatin1String("move")) {
                const int to = w.takeLast().toInt();
                model.moveColumn(at(w.join(QLatin1Char(' '))), to);
            } else if (verb == QLatin1String("hide")) {
                model.hideColumn(at(w.join(QLatin1Char(' '))));
            } else {
                model.freezeColumn(at(w.join(QLatin1Char(' '))), verb == QLatin1String("none") ? QString() : verb);
            }
        }
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown << model.headerText(c);
        QCOMPARE(shown.join(QLatin1Char('/')), titles);
        QCOMPARE(model.frozenColumns(), start);
        QCOMPARE(model.frozenEndColumns(), end);
        QCOMPARE(model.sortColumn(), at(QStringLiteral("a")));
        const int a = at(QStringLiteral("a"));
        if (a >= 0)
            QCOMPARE(model.data(model.index(0, a)).toString(), QStringLiteral("x"));
        QCOMPARE(model.longestText(at(QStringLiteral("Column 5"))), QStringLiteral("5"));
        QCOMPARE(model.sourceColumnCount(), 5);
        QCOMPARE(*buffer->rowsFor(QStringLiteral("Plain")), before);
    }

    // Ctrl+C of the viewer: the block between two corners (either order, kept inside the sheet)
    // in the shown order of rows and columns, tabs between columns and line breaks between rows.
    void viewerCopy_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("corners");
        QTest::addColumn<QString>("text");
        QTest::newRow("one cell") << "" << QList<int>{0, 0, 0, 0} << "1";
        QTest::newRow("a block") << "" << QList<int>{0, 3, 3, 4} << "4\t5\n\t\n\t\n\t";
        QTest::newRow("corners the other way") << "" << QList<int>{4, 1, 3, 0} << "x\t\n\ty";
        QTest::newRow("past the sheet") << "" << QList<int>{3, 3, 40, 40} << "\t\n\t";
        QTest::newRow("sorted") << "sort" << QList<int>{0, 0, 1, 1} << "x\t\n1\t";
        QTest::newRow("moved") << "move" << QList<int>{0, 0, 0, 1} << "\t1";
        QTest::newRow("hidden") << "hide" << QList<int>{0, 0, 0, 1} << "1\t";
    }
    void viewerCopy()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, corners);
        QFETCH(QString, text);
        auto buffer = XlsxBuffer::fromBytes(fixture("no_r.xlsx"));
        QVERIFY(buffer);
        XlsxSheetModel model;
        model.setBufferObject(buffer.get());
        if (steps == QLatin1String("sort"))
            model.sortBy(0, false);
        else if (steps == QLatin1String("move"))
            model.moveColumn(1, 0);
        else if (steps == QLatin1String("hide"))
            model.hideColumn(1);
        QCOMPARE(model.copyText(corners[0], corners[1], corners[2], corners[3]), text);
    }

    void columnReferences_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("index");
        QTest::newRow("A") << "A1" << 0;
        QTest::newRow("Z") << "Z9" << 25;
        QTest::newRow("AA") << "AA1" << 26;
        QTest::newRow("lower ab") << "ab3" << 27;
        QTest::newRow("no letter") << "12" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void columnReferences()
    {
        QFETCH(QString, reference);
        QFETCH(int, index);
        QCOMPARE(Xlsx::columnRefToIndex(reference), index);
    }

    void buffer()
    {
        const auto b = XlsxBuffer::fromBytes(fixture("several_sheets.xlsx"));
        QCOMPARE(b->sheetNames(), (QStringList{"Revenue", "Team"}));
        QCOMPARE(b->activeSheetName().value_or(QString()), QStringLiteral("Revenue"));
        QCOMPARE(b->headersFor(QStringLiteral("Revenue")), (QStringList{"Quarter", "Signed", "Note", ""}));
        QCOMPARE(b->bodyFor(QStringLiteral("Revenue")).size(), 3);
        QVERIFY(b->bodyFor(QStringLiteral("Missing")).isEmpty());
        QCOMPARE(b->exportSheetAsCsv(QStringLiteral("Revenue")).left(40),
                 QByteArray("Quarter,Signed,Note,\r\nQ1,46023,Rich text"));
        QVERIFY(b->exportSheetAsCsv(QStringLiteral("Revenue")).endsWith("\r\n"));
        QVERIFY(!b->isDirty());
        QCOMPARE(b->serialize(), b->originalBytes());
    }
};

APP_TEST_CLASS(XlsxReaderTest)
#include "test_xlsx_reader.moc"
