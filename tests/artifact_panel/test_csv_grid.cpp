// The CSV grid's model over its buffer: edits written through and Escape restoring, row and
// column actions, TSV copy and paste, and the view's sort, filter and hidden columns leaving
// the document's order alone.
#include "test_main.h"
#include "view_models/artifact_panel/csv_grid_model.h"

#include <QSignalSpy>
#include <functional>

namespace {
// Flattens what the grid shows into one text: headers first, then each shown row, cells joined by
// "/" and rows by " | ". It reads by view position, so sorting, filtering, hiding and freezing all
// change the result. Test cells must not contain "/" themselves, or a cell border could no longer
// be told from text.
QString view(const CsvGridModel& m)
{
    QStringList h, out;
    for (int c = 0; c < m.columnCount(); ++c)
        h << m.headerText(c);
    out << h.join(QLatin1Char('/'));
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.cellText(r, c);
        out << cells.join(QLatin1Char('/'));
    }
    return out.join(QStringLiteral(" | "));
}
// Reads the buffer, not the model, so comparing it with view() tells a change of the document from
// a change of the view. The fixture goes in with bare line feeds; the expected texts rely on CRLF
// coming out and on no line break after the last row.
QString document(const CsvBuffer& b)
{
    return QString::fromUtf8(b.serialize()).replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
}
}  // namespace

class CsvGridTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CsvBuffer> buffer;
    // Declared after the buffer so that it is destroyed before it: the model gets the buffer as a
    // raw pointer, and members are destroyed in reverse order.
    std::unique_ptr<CsvGridModel> model;

private slots:
    // Qt Test runs init before every test function and every data row, so each row starts from the
    // unedited three-row table with no sort, filter or copied column.
    void init()
    {
        // The last column tells number order from text order: as numbers it sorts 9, 10, 100, as
        // text 10, 100, 9.
        buffer = CsvBuffer::fromBytes("name,city,n\nAna,Oslo,10\nBen,Rome,9\nCy,Lima,100\n");
        model = std::make_unique<CsvGridModel>();
        model->setBuffer(buffer.get());
    }

    // Letters count in base 26 without a zero digit: 26 one-letter names fill indexes 0 to 25, the
    // 26 * 26 = 676 two-letter names fill 26 to 701, and index 702 starts the three-letter ones.
    // The rows sit on both sides of each of these borders.
    void letters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");
        QTest::newRow("first") << 0 << "A";
        QTest::newRow("26th") << 25 << "Z";
        QTest::newRow("27th") << 26 << "AA";
        QTest::newRow("28th") << 27 << "AB";
        QTest::newRow("702nd") << 701 << "ZZ";
        QTest::newRow("703rd") << 702 << "AAA";
    }
    void letters()
    {
        QFETCH(int, index);
        QFETCH(QString, letter);
        QCOMPARE(CsvGridModel::columnLetter(index), letter);
    }

    // Typing writes through at once; Escape puts back the text the cell had before.
    void escapeRestores()
    {
        // Row and column are view positions; with nothing sorted or hidden they match the
        // buffer's, so this opens the cell holding "Rome".
        model->beginEdit(1, 1);
        model->editText(QStringLiteral("R"));
        QVERIFY(buffer->isDirty());
        // Each editText passes the whole text, not an addition to it: after "R" the cell reads
        // "Reykjavik". Cancelling must then go back past both edits to the text held at beginEdit,
        // not to "R".
        model->editText(QStringLiteral("Reykjavik"));
        QCOMPARE(buffer->cell(1, 1), QStringLiteral("Reykjavik"));
        model->cancelEdit();
        QCOMPARE(buffer->cell(1, 1), QStringLiteral("Rome"));
        // -1 stands for no open edit.
        QCOMPARE(model->editRow(), -1);
        model->beginEdit(0, 0);
        model->editText(QStringLiteral("Anna"));
        model->commitEdit();
        model->cancelEdit();  // nothing to cancel after the commit
        QCOMPARE(buffer->cell(0, 0), QStringLiteral("Anna"));
        // The number in a reference counts data rows from 1, leaving out the header, so row 2,
        // column 1 is B3. Row 3 is past the last of the three rows and gives an empty text.
        QCOMPARE(model->cellRef(2, 1), QStringLiteral("B3"));
        QCOMPARE(model->cellRef(3, 0), QString());
    }

    // A change of the view's shape ends the open edit (its cell may have moved or gone) and tells
    // the page; clearing a sort or a filter, or showing every column, keeps it.
    void reshapingEndsTheEdit_data()
    {
        QTest::addColumn<bool>("ends");
        // The tags double as keys into the table of changes in the test itself, so both spellings
        // must match; a tag without an entry yields an empty function and fails there.
        for (const char* change :
             {"sort", "filter", "hide a column", "show only some", "freeze", "delete a column", "move a column"})
            QTest::newRow(change) << true;
        for (const char* change : {"clear the sort", "clear the filter", "show all columns"})
            QTest::newRow(change) << false;
    }
    void reshapingEndsTheEdit()
    {
        QFETCH(bool, ends);
        // Several changes leave the edited cell where it was, so that the edit must end for the
        // change of shape alone. Sorting names downwards gives Cy, Ben, Ana, and the filter "o"
        // keeps Oslo and Rome: Ben stays in row 1 both times. Hiding or deleting column 2 does not
        // touch column 1 either.
        const QHash<QString, std::function<void(CsvGridModel&)>> changes{
            {"sort", [](CsvGridModel& m) { m.sortBy(0, false); }},
            {"filter", [](CsvGridModel& m) { m.setFilter(1, QStringLiteral("o")); }},
            {"hide a column", [](CsvGridModel& m) { m.hideColumn(2); }},
            {"show only some",
             [](CsvGridModel& m) {
                 m.setShownColumns(QList<int>{0, 1});
             }},
            {"freeze", [](CsvGridModel& m) { m.freezeColumn(1, QStringLiteral("start")); }},
            {"delete a column", [](CsvGridModel& m) { m.deleteColumn(2); }},
            {"move a column", [](CsvGridModel& m) { m.moveColumn(0, 1); }},
            {"clear the sort", [](CsvGridModel& m) { m.clearSort(); }},
            {"clear the filter", [](CsvGridModel& m) { m.clearFilter(); }},
            {"show all columns", [](CsvGridModel& m) { m.showAllColumns(); }},
        };
        const auto change = changes.value(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(change);
        model->beginEdit(1, 1);
        QCOMPARE(model->editRow(), 1);
        // Both spies start after beginEdit, so signals from opening the edit are not counted as
        // the change's own.
        QSignalSpy editing(model.get(), &CsvGridModel::editingChanged);
        QSignalSpy viewed(model.get(), &CsvGridModel::viewChanged);
        change(*model);
        QCOMPARE(model->editRow(), ends ? -1 : 1);
        // Checks both directions: an edit that ends must be announced, and one that stays open
        // must send no editingChanged at all.
        QCOMPARE(editing.count() > 0, ends);
        // Expected of the clearing actions too, although no sort, filter or hidden column was set
        // here for them to remove.
        QVERIFY(viewed.count() > 0);
    }

    // The sort and the filter name columns by their places: once a column went or moved they go,
    // and the rows show in the document's order again, all of them.
    void columnChangeDropsSortAndFilter_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("shown");
        QTest::newRow("delete") << true << "city,n | Oslo,10 | Rome,9 | Lima,100";
        QTest::newRow("move") << false << "city,name,n | Oslo,Ana,10 | Rome,Ben,9 | Lima,Cy,100";
    }
    void columnChangeDropsSortAndFilter()
    {
        QFETCH(bool, deleting);
        QFETCH(QString, shown);
        // City downwards gives Rome, Oslo, Lima; the filter for "0" in n then drops Rome with its
        // 9, leaving Ana before Cy.
        model->sortBy(1, false);
        model->setFilter(2, QStringLiteral("0"));
        QCOMPARE(view(*model), QStringLiteral("name/city/n | Ana/Oslo/10 | Cy/Lima/100"));
        // Either action changes what the stored places mean. After the deletion column 1 is n and
        // column 2 no longer exists; after the move column 1 is name. A sort or filter kept by
        // place would act on the wrong column.
        if (deleting)
            model->deleteColumn(0);
        else
            model->moveColumn(0, 1);
        QCOMPARE(view(*model).replace(QLatin1Char('/'), QLatin1Char(',')), shown);
    }

    void rowsAndColumns_data()
    {
        // An operation is a name and its arguments separated by single spaces, taken apart in the
        // test below.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("result");
        QTest::newRow("insert row below") << "insertRowBelow 0"
                                          << "name,city,n | Ana,Oslo,10 | ,, | Ben,Rome,9 | Cy,Lima,100";
        QTest::newRow("duplicate row") << "duplicateRow 2"
                                       << "name,city,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100 | Cy,Lima,100";
        // The range may be given from either end: 2 to 1 deletes rows 1 and 2, leaving Ana.
        QTest::newRow("delete range backwards") << "deleteRows 2 1"
                                                << "name,city,n | Ana,Oslo,10";
        // The new column gets a generated title and an empty cell in every row, hence the comma
        // that ends each data row.
        QTest::newRow("insert column right") << "insertColumn 2"
                                             << "name,city,n,column_4 | Ana,Oslo,10, | Ben,Rome,9, | Cy,Lima,100,";
        QTest::newRow("delete column") << "deleteColumn 1"
                                       << "name,n | Ana,10 | Ben,9 | Cy,100";
        // A move past either edge does nothing: the first column has no place to its left, and the
        // last, in the next row, none to its right.
        QTest::newRow("move first column left") << "moveColumn 0 -1"
                                                << "name,city,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100";
        QTest::newRow("move last column right") << "moveColumn 2 1"
                                                << "name,city,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100";
        QTest::newRow("move column right") << "moveColumn 0 1"
                                           << "city,name,n | Oslo,Ana,10 | Rome,Ben,9 | Lima,Cy,100";
        // The extra spaces belong to the title as typed, and the model is expected to trim them.
        QTest::newRow("rename trimmed") << "rename 1   Town  "
                                        << "name,Town,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100";
        // The space after the 1 leaves an empty title, which is refused, so the column stays
        // "city".
        QTest::newRow("rename to blank") << "rename 1 "
                                         << "name,city,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100";
        // The pasted column takes the copied cells, but its title gets " (copy)" added, so the two
        // columns can be told apart.
        QTest::newRow("copy and paste column after")
            << "pasteColumn 0"
            << "name,name (copy),city,n | Ana,Ana,Oslo,10 | Ben,Ben,Rome,9 | Cy,Cy,Lima,100";
        QTest::newRow("copy and paste row above") << "pasteRow 0"
                                                  << "name,city,n | Cy,Lima,100 | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100";
    }
    void rowsAndColumns()
    {
        QFETCH(QString, op);
        QFETCH(QString, result);
        const QStringList w = op.split(QLatin1Char(' '));
        // For the rename and the row and column operations alike, the first argument is a place
        // counted from 0; value() reads it without an assertion should it be absent.
        const int a = w.value(1).toInt();
        if (w[0] == QLatin1String("insertRowBelow"))
            model->insertRow(a, true);
        else if (w[0] == QLatin1String("duplicateRow"))
            model->duplicateRow(a);
        else if (w[0] == QLatin1String("deleteRows"))
            model->deleteRows(a, w[2].toInt());
        else if (w[0] == QLatin1String("insertColumn"))
            model->insertColumn(a, true);
        else if (w[0] == QLatin1String("deleteColumn"))
            model->deleteColumn(a);
        else if (w[0] == QLatin1String("moveColumn"))
            model->moveColumn(a, w[2].toInt());
        else if (w[0] == QLatin1String("rename"))
            model->renameColumn(a, op.section(QLatin1Char(' '), 2));
        else if (w[0] == QLatin1String("pasteColumn")) {
            // Pasting before any copy must change nothing; were that first paste to insert a
            // column, the final comparison would find one too many.
            QVERIFY(!model->hasCopiedColumn());
            model->pasteColumn(a, true);  // nothing copied yet: nothing
            model->copyColumn(a);
            model->pasteColumn(a, true);
        } else if (w[0] == QLatin1String("pasteRow")) {
            // Same check for rows: this paste comes before the copy and must insert nothing, so
            // the result holds only one additional Cy row, above Ana.
            model->pasteRow(a, false);
            model->copyRow(2);
            model->pasteRow(a, false);
        }
        // Compared in the buffer's own serialized form, so an action that altered only the view
        // would fail here.
        QCOMPARE(document(*buffer), result);
    }

    void onlyColumnStays()
    {
        // The buffer is declared before the model so that it outlives it, as with the two members.
        auto one = CsvBuffer::fromBytes("a\n1\n");
        CsvGridModel m;
        m.setBuffer(one.get());
        m.deleteColumn(0);
        QCOMPARE(view(m), QStringLiteral("a | 1"));
        // A refused deletion must not mark the document as changed either.
        QVERIFY(!one->isDirty());
    }

    void copyAndPasteTsv()
    {
        // The first argument is a row's id, not its place in the view; the view compared below
        // shows that id 0 is Ana's row. The tab put into the cell forces copying to quote it.
        buffer->setCellById(0, 2, QStringLiteral("a\tb"));
        // The two corners, row 1, column 2 and row 0, column 1, come bottom right first; the copy
        // still runs from the top left. The cell holding a tab is quoted, since a bare tab would
        // read as a cell border.
        QCOMPARE(model->copyText(1, 2, 0, 1), QStringLiteral("Oslo\t\"a\tb\"\nRome\t9"));
        // A block from a spreadsheet: trailing line break, a quoted line break, cut at the edge.
        QCOMPARE(model->pasteText(1, 1, QStringLiteral("X\t\"two\nlines\"\textra\nY\tZ\r\nW\tV\nbeyond\n")), 4);
        // The block starts at row 1, column 1. "extra" would need a fourth column, and the rows
        // from "W" on would need a fourth data row, so they are dropped and the grid does not
        // grow. The 4 returned counts the cells written: X, the two-line text, Y and Z.
        QCOMPARE(view(*model), QStringLiteral("name/city/n | Ana/Oslo/a\tb | Ben/X/two\nlines | Cy/Y/Z"));
        // Empty cells at the start or end of a line are kept, while the final line break does not
        // add an empty row.
        QCOMPARE(CsvGridModel::parseTsv(QStringLiteral("a\t\n\tb\n")), (QList<QStringList>{{"a", ""}, {"", "b"}}));
    }

    // Sorting and filtering change what the view shows, not the document's order.
    void sortAndFilter()
    {
        // Ordered as text, 10 and 100 would come before 9; Ben in front shows that the cells are
        // compared as numbers.
        model->sortBy(2, true);
        QCOMPARE(view(*model), QStringLiteral("name/city/n | Ben/Rome/9 | Ana/Oslo/10 | Cy/Lima/100"));
        // A second sort replaces the first instead of refining it.
        model->sortBy(0, false);
        QCOMPARE(view(*model), QStringLiteral("name/city/n | Cy/Lima/100 | Ben/Rome/9 | Ana/Oslo/10"));
        QCOMPARE(document(*buffer), QStringLiteral("name,city,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100"));
        // Sorting alone must not mark the document as changed, or a mere look at the data would
        // count as an edit.
        QVERIFY(!buffer->isDirty());
        // A row inserted below the first shown row sits below it in the view too.
        model->insertRow(0, true);
        QCOMPARE(model->cellText(1, 0), QString());
        // The first shown row is Cy, which is the document's last, so the new row goes to the
        // document's end although it was inserted near the top of the view.
        QCOMPARE(document(*buffer), QStringLiteral("name,city,n | Ana,Oslo,10 | Ben,Rome,9 | Cy,Lima,100 | ,,"));
        model->clearSort();
        // Keeps Oslo and Rome, ignoring case; Lima and the blank row drop out.
        model->setFilter(1, QStringLiteral("o"));
        QCOMPARE(view(*model), QStringLiteral("name/city/n | Ana/Oslo/10 | Ben/Rome/9"));
        // Deleting reaches only the rows shown.
        model->deleteRows(0, 5);
        // The range 0 to 5 reached past the two rows shown and was cut to them: Ana and Ben went,
        // while Cy and the blank row, which the filter kept out of view, stayed.
        QCOMPARE(document(*buffer), QStringLiteral("name,city,n | Cy,Lima,100 | ,,"));
        model->clearFilter();
        QCOMPARE(model->rowCount(), 2);
    }

    // Each filter kind on one column and on all columns (the fixture: Ana/Oslo/10, Ben/Rome/9,
    // Cy/Lima/100): numbers order as numbers, words as words, never a word against a number.
    void filterKinds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("names");
        QTest::newRow("contains, no case") << 1 << "contains"
                                           << "O"
                                           << "Ana Ben";
        QTest::newRow("equals") << 0 << "equals"
                                << "ben"
                                << "Ben";
        QTest::newRow("starts with") << 1 << "startsWith"
                                     << "ro"
                                     << "Ben";
        QTest::newRow("ends with") << 1 << "endsWith"
                                   << "A"
                                   << "Cy";
        // As text neither "10" nor "100" is greater than "9", so this row passes only with a
        // comparison of numbers.
        QTest::newRow("greater than, as numbers") << 2 << "greaterThan"
                                                  << "9"
                                                  << "Ana Cy";
        // Ana's 10 equals the bound and must be included; "less or equal" below checks the same at
        // the other side.
        QTest::newRow("greater or equal") << 2 << "greaterOrEqual"
                                          << "10"
                                          << "Ana Cy";
        QTest::newRow("less than, as numbers") << 2 << "lessThan"
                                               << "10"
                                               << "Ben";
        QTest::newRow("less or equal") << 2 << "lessOrEqual"
                                       << "10"
                                       << "Ana Ben";
        // Ignoring case, only Lima comes before "n"; Oslo and Rome come after it.
        QTest::newRow("less than, as words") << 1 << "lessThan"
                                             << "n"
                                             << "Cy";
        QTest::newRow("a word against numbers") << 2 << "greaterThan"
                                                << "x"
                                                << "";
        // Column -1 searches every column, and one matching cell is enough to show the row.
        QTest::newRow("all columns") << -1 << "equals"
                                     << "rome"
                                     << "Ben";
        // Names and cities must be left out of a comparison with a number. Compared as text,
        // letters come after digits, and every row would pass instead of Cy's 100 alone.
        QTest::newRow("all columns, numbers") << -1 << "greaterThan"
                                              << "50"
                                              << "Cy";
    }
    void filterKinds()
    {
        QFETCH(int, column);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, names);
        // No sort is set, so the names collected below come in the document's order.
        model->setFilterOfKind(column, kind, value);
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->cellText(r, 0);
        QCOMPARE(shown.join(QLatin1Char(' ')), names);
        QVERIFY(model->isFiltered());
        model->clearFilter();
        // All three rows come back, also after a filter that showed none.
        QCOMPARE(model->rowCount(), 3);
    }

    // Freezing, by the columns' titles: the columns frozen to the start come first and those
    // frozen to the end last, each block in the document's order; hiding a frozen column takes it
    // out of its block, and a column action (here a deletion) unfreezes every column.
    void frozenColumns_data()
    {
        // Steps are separated by a comma and a space, each being an action and a column title, so
        // titles here must not contain spaces.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("titles");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("to the start") << "start city"
                                      << "city/name/n" << 1 << 0;
        QTest::newRow("to the end") << "end name"
                                    << "city/n/name" << 0 << 1;
        QTest::newRow("one each side") << "start n, end name"
                                       << "n/city/name" << 1 << 1;
        // n is frozen first, yet city leads the block, because the block follows the document's
        // order and not the order of freezing.
        QTest::newRow("a block keeps the order") << "start n, start city"
                                                 << "city/n/name" << 2 << 0;
        // A column belongs to one block at most: freezing it to the end takes it out of the start,
        // whose count falls back to 0.
        QTest::newRow("to the other side") << "start city, end city"
                                           << "name/n/city" << 0 << 1;
        QTest::newRow("unfrozen") << "start city, none city"
                                  << "name/city/n" << 0 << 0;
        QTest::newRow("hidden") << "start n, hide n"
                                << "name/city" << 0 << 0;
        QTest::newRow("a column deleted") << "end name, delete city"
                                          << "name/n" << 0 << 0;
    }
    void frozenColumns()
    {
        QFETCH(QString, steps);
        QFETCH(QString, titles);
        QFETCH(int, start);
        QFETCH(int, end);
        // Looks a title up anew for each step, because freezing shifts view positions: after
        // "start n" the view is n/name/city, and city has gone from place 1 to place 2.
        const auto at = [&](const QString& title) {
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->headerText(c) == title)
                    return c;
            return -1;
        };
        for (const QString& step : steps.split(QStringLiteral(", "))) {
            // The step's first word also serves as the side passed to freezeColumn; "none" becomes
            // an empty text, which unfreezes the column.
            const QStringList w = step.split(QLatin1Char(' '));
            if (w[0] == QLatin1String("hide"))
                model->hideColumn(at(w[1]));
            else if (w[0] == QLatin1String("delete"))
                model->deleteColumn(at(w[1]));
            else
                model->freezeColumn(at(w[1]), w[0] == QLatin1String("none") ? QString() : w[0]);
        }
        QStringList shown;
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->headerText(c);
        QCOMPARE(shown.join(QLatin1Char('/')), titles);
        QCOMPARE(model->frozenColumns(), start);
        QCOMPARE(model->frozenEndColumns(), end);
        // The cells follow their titles, and the document keeps its order.
        const int city = at(QStringLiteral("city"));
        // The lookup gives -1 where a step deleted city, and there is then no cell to check.
        if (city >= 0)
            QCOMPARE(model->cellText(0, city), QStringLiteral("Oslo"));
        // Of all the actions used here, only deleting may alter the document's headers; freezing
        // and hiding must not.
        if (!steps.contains(QLatin1String("delete")))
            QCOMPARE(buffer->headers(), QStringList({"name", "city", "n"}));
    }

    // "Auto fit" measures a column's longest cell, drawn on one line.
    void longestText()
    {
        // The quotes keep the line break inside one cell; unquoted it would start a new row of the
        // paste.
        model->pasteText(1, 1, QStringLiteral("\"Two\nlines\""));
        // The break counts as a space, which makes nine characters, longer than Oslo or Lima.
        QCOMPARE(model->longestText(1), QStringLiteral("Two lines"));
        QCOMPARE(model->longestText(2), QStringLiteral("100"));
    }

    // Every column action starts the view afresh (its settings name columns by their place):
    // no sort, filter, hidden or frozen column is left, and the document keeps its rows.
    void columnActionsReset_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("insert") << "insert";
        QTest::newRow("paste") << "paste";
        QTest::newRow("move") << "move";
        QTest::newRow("delete") << "delete";
    }
    void columnActionsReset()
    {
        QFETCH(QString, action);
        // Copied while name is still visible at place 0, and needed for the paste case: with
        // nothing copied, a paste does nothing and would reset nothing.
        model->copyColumn(0);
        model->sortBy(2, false);
        model->setFilter(1, QStringLiteral("o"));
        model->freezeColumn(2, QStringLiteral("end"));
        // Hidden last, so the places in the three calls before it still match the document's. From
        // here on view column 0 is city, and that is the column the actions below address.
        model->hideColumn(0);
        // Confirms the setup took hold: "o" keeps Oslo and Rome, so the three rows found
        // afterwards prove the filter was dropped.
        QCOMPARE(model->rowCount(), 2);
        if (action == QLatin1String("insert"))
            model->insertColumn(0, false);
        else if (action == QLatin1String("paste"))
            model->pasteColumn(0, false);
        else if (action == QLatin1String("move"))
            model->moveColumn(0, 1);
        else
            model->deleteColumn(0);
        QCOMPARE(model->sortColumn(), -1);
        QVERIFY(!model->isFiltered());
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->frozenColumns() + model->frozenEndColumns(), 0);
        QCOMPARE(model->columnCount(), buffer->columnCount());
        // Compares row ids instead of texts, since the actions put different columns in first
        // place; equal ids in equal order also show that no sort is left.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(model->data(model->index(r, 0), CsvGridModel::rowIdRole).toInt(), buffer->rows()[r].id);
    }

    void hiddenColumns()
    {
        model->hideColumn(0);
        QCOMPARE(view(*model), QStringLiteral("city/n | Oslo/10 | Rome/9 | Lima/100"));
        // Letters follow the document's columns: city is first in view but keeps the letter B.
        QCOMPARE(model->letterOf(0), QStringLiteral("B"));
        model->beginEdit(0, 0);
        model->editText(QStringLiteral("Bergen"));
        model->commitEdit();
        // The edit at view column 0 must land in the buffer's column 1, so the model has to map
        // places when it writes.
        QCOMPARE(buffer->cell(0, 1), QStringLiteral("Bergen"));
        // City is at place 0 after the first hide; once it goes, n is the only column left and the
        // next call must be refused.
        model->hideColumn(0);
        model->hideColumn(0);  // the last visible column stays
        QCOMPARE(model->columnCount(), 1);
        // These are places in the document, unlike hideColumn's view places: only n is visible
        // now, yet 0 and 2 bring up name and n.
        model->setShownColumns({0, 2});
        QCOMPARE(view(*model), QStringLiteral("name/n | Ana/10 | Ben/9 | Cy/100"));
        model->showAllColumns();
        QCOMPARE(model->columnCount(), 3);
        // A count above the number of columns is cut down to all three.
        model->setFrozenColumns(9);
        QCOMPARE(model->frozenColumns(), 3);
        QCOMPARE(model->widestTextLength(2), 3);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// after it.
APP_TEST_CLASS(CsvGridTest)
#include "test_csv_grid.moc"
