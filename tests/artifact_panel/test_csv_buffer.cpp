// The CSV buffer: reading (lenient quoting, ragged rows, line ends, encodings), editing by row id
// and column, and writing back without losing bytes or fields.
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/artifacts.h"
#include "services/artifact_panel/csv_codec.h"
#include "test_main.h"
#include "wait_for.h"

#include <QFile>
#include <QSignalSpy>

namespace {
// Rows as "a/b/c" joined by " | ", the header first, every row read as wide as the header.
QString table(const CsvBuffer& b)
{
    // Cells are joined without escaping, so a cell that itself holds "/" or " | " would look like
    // two cells or two rows in the result.
    QStringList out{b.headers().join(QLatin1Char('/'))};
    for (int r = 0; r < b.rowCount(); ++r) {
        QStringList cells;
        // Running to columnCount() and asking cell() for each column makes short rows show their
        // padding: a row "1" under the header "a,b,c" prints as "1//".
        for (int c = 0; c < b.columnCount(); ++c)
            cells << b.cell(r, c);
        out << cells.join(QLatin1Char('/'));
    }
    return out.join(QStringLiteral(" | "));
}
std::unique_ptr<CsvBuffer> csv(const char* text) { return CsvBuffer::fromBytes(QByteArray(text)); }

// "rename 1 B", "insert 1 n v1 v2", "delete 0" or "reorder 2 0 1".
void applyColumnOp(CsvBuffer& b, const QString& op)
{
    // The split is on single spaces, so names and values in an op cannot hold a space. For insert,
    // the words from the fourth on are the values, one for each row from the top; with none given
    // the buffer gets nullopt instead of an empty list.
    const QStringList w = op.split(QLatin1Char(' '));
    if (w[0] == QLatin1String("rename"))
        b.renameColumn(w[1].toInt(), w[2]);
    else if (w[0] == QLatin1String("insert"))
        b.insertColumn(w[1].toInt(), w[2], w.size() > 3 ? std::optional<QStringList>(w.mid(3)) : std::nullopt);
    else if (w[0] == QLatin1String("delete"))
        b.deleteColumn(w[1].toInt());
    else {
        // Any other first word lands here as a reorder. Entry i of the order is the old index of
        // the column that moves to place i, so "2 0 1" turns a/b/c into c/a/b.
        QList<int> order;
        for (const auto& x : w.mid(1))
            order << x.toInt();
        b.reorderColumns(order);
    }
}

// The resident memory of the process in bytes, where the system tells it (Linux); -1 elsewhere.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field of statm is the resident set counted in pages, taken here as 4096 bytes
    // each. The size check covers an empty or cut-off read, which gives -1 like a failed open.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}
}  // namespace

// Tests CsvBuffer from raw bytes to written bytes. Qt Test runs a slot once for each row that the
// slot of the same name plus "_data" adds, and the column names there must match the QFETCH names.
// Most checks go through table(), which shows a buffer as it reads when padded, so what a row
// really stores has to be checked through rows().
class CsvBufferTest : public QObject {
    Q_OBJECT

private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("table");
        // Empty input still gives one column with a made-up name and no rows, so a buffer has a
        // column to edit from the start.
        QTest::newRow("no bytes") << QByteArray() << "column_1";
        QTest::newRow("header only") << QByteArray("a,b\n") << "a/b";
        QTest::newRow("short row padded") << QByteArray("a,b,c\n1\n") << "a/b/c | 1//";
        // Fields beyond the header are kept under unnamed columns, every row padded to them.
        QTest::newRow("long row kept") << QByteArray("a,b\n1,2,3\n4,5\n") << "a/b/ | 1/2/3 | 4/5/";
        QTest::newRow("CR only") << QByteArray("a,b\r1,2\r") << "a/b | 1/2";
        QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n3,4") << "a/b | 1/2 | 3/4";
        QTest::newRow("quoted comma and quote") << QByteArray("a,b\n\"x,y\",\"say \"\"hi\"\"\"\n") << "a/b | x,y/say \"hi\"";
        QTest::newRow("newline inside quotes") << QByteArray("a,b\n\"line1\nline2\",z\n") << "a/b | line1\nline2/z";
        // A quote opens a quoted field only as the field's first character. Here it follows the 5,
        // so it is plain text and the comma after "pipe" still separates.
        QTest::newRow("stray quote is text") << QByteArray("a,b\n5\" pipe,ok\n") << "a/b | 5\" pipe/ok";
        // Text behind a closing quote is added to the same field: "x" followed by y reads as xy.
        QTest::newRow("text after closing quote") << QByteArray("a\n\"x\"y\n") << "a | xy";
        // With no closing quote, the comma and both line ends belong to the field, the last one
        // included. The row therefore has one cell, and column b is filled in as empty.
        QTest::newRow("unclosed quote runs to the end") << QByteArray("a,b\n\"open,1\n2\n") << "a/b | open,1\n2\n/";
        // An empty line between records counts as a row of empty cells, whereas the line end after
        // the last record adds no row.
        QTest::newRow("blank line is a row") << QByteArray("a,b\n\n1,2\n") << "a/b | / | 1/2";
        QTest::newRow("empty quoted last field") << QByteArray("a,b\n1,\"\"") << "a/b | 1/";
        QTest::newRow("UTF-8 byte order mark dropped") << QByteArray("\xEF\xBB\xBFname,n\nx,1\n") << "name/n | x/1";
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, table);
        const auto b = CsvBuffer::fromBytes(bytes);
        // The QFETCH above declares a local variable named table that hides the helper function,
        // hence the leading "::".
        QCOMPARE(::table(*b), table);
        QVERIFY(!b->isDirty());
        for (int i = 0; i < b->rowCount(); ++i) {
            // Ids are given out from 0 in file order, so id and index agree until rows are
            // inserted, deleted or moved.
            QCOMPARE(b->rows()[i].id, i);
            // A row may store fewer cells than there are columns, because cell() supplies the
            // missing ones, but it must not store more.
            QVERIFY(b->rows()[i].cells.size() <= b->columnCount());
        }
    }

    // A file of ragged rows: one row of 100,000 fields among 150,000 short ones, 400 KB in all.
    // The header stops at the column cap, the short rows are not padded out in memory (padded to
    // the cap they would take some 3.7 GB), and the file, not read whole, cannot be saved.
    void raggedRowsStayBounded()
    {
        // Sizes: 4 bytes of header, 99,999 commas plus a line end (100,000 empty fields), and
        // 150,000 rows of 2 bytes, 400,004 bytes in total.
        QByteArray bytes("a,b\n");
        bytes += QByteArray(99'999, ',') + '\n';
        for (int i = 0; i < 150'000; ++i)
            bytes += "x\n";
        QVERIFY(bytes.size() > 400'000);
        // Measured after the input is built, so that the difference shows the cost of parsing and
        // not of the test's own bytes.
        const qint64 residentBefore = residentBytes();
        const auto b = CsvBuffer::fromBytes(bytes);
        const qint64 residentAfter = residentBytes();
        QCOMPARE(b->columnCount(), CsvBuffer::maxColumns);
        // The cap cuts fields, not rows: the wide row is still there as row 0, followed by the
        // 150,000 short ones.
        QCOMPARE(b->rowCount(), 150'001);
        QCOMPARE(b->headers().mid(0, 3), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
        QCOMPARE(b->cell(150'000, 0), QStringLiteral("x"));
        QCOMPARE(b->cell(150'000, CsvBuffer::maxColumns - 1), QString());
        // Reading a column gives one entry for each row, including the rows that do not store that
        // column.
        QCOMPARE(b->columnCells(CsvBuffer::maxColumns - 1).size(), 150'001);
        // Skipped where the memory size is unknown (-1). The bound of 64 MiB comes to about 447
        // bytes for each of the 150,001 rows, far less than 1024 stored cells would need.
        if (residentBefore >= 0)
            QVERIFY2(residentAfter - residentBefore < 64ll * 1024 * 1024,
                     qPrintable(QStringLiteral("grew by %1 bytes").arg(residentAfter - residentBefore)));
        // serializeProblem() holds a text when the buffer cannot be written and nothing when it
        // can. QVERIFY leaves the test on failure, so the next line does not dereference an empty
        // optional.
        QVERIFY(b->serializeProblem());
        QVERIFY(b->serializeProblem()->contains(QStringLiteral("more than 1024 fields")));
        // A file at the cap opens whole and saves.
        const auto atCap = CsvBuffer::fromBytes(QByteArray(CsvBuffer::maxColumns - 1, ',') + "\n1\n");
        // One comma fewer than the cap makes exactly maxColumns fields, the widest header that is
        // still read completely.
        QCOMPARE(atCap->columnCount(), CsvBuffer::maxColumns);
        QVERIFY(!atCap->serializeProblem());
    }

    // Parsed then written with no edit: CR LF between records, none at the end, fields quoted
    // only where needed; a byte order mark and a non-UTF-8 file's bytes survive.
    void writing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("LF becomes CR LF") << QByteArray("a,b\n1,2\n") << QByteArray("a,b\r\n1,2");
        QTest::newRow("already canonical") << QByteArray("a,b\r\n1,2") << QByteArray("a,b\r\n1,2");
        QTest::newRow("quotes only where needed") << QByteArray("a,b\n\"plain\",\"x,y\"\n") << QByteArray("a,b\r\nplain,\"x,y\"");
        QTest::newRow("quote doubled") << QByteArray("a\n\"say \"\"hi\"\"\"\n") << QByteArray("a\r\n\"say \"\"hi\"\"\"");
        QTest::newRow("newline in field quoted") << QByteArray("a,b\n\"l1\nl2\",z\n") << QByteArray("a,b\r\n\"l1\nl2\",z");
        // The literal is split after \xBF because "a" is a hex digit: joined, the compiler would
        // read \xBFa as a single escape.
        QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF"
                                                            "a,b\n1,2\n")
                                              << QByteArray("\xEF\xBB\xBF"
                                                            "a,b\r\n1,2");
        // \xe9 before a comma and \xfc before "r" do not form UTF-8 sequences, so the file is
        // handled as Latin-1 and each of these characters goes back to its single byte.
        QTest::newRow("latin-1 bytes kept") << QByteArray("name,city\nJos\xe9,Z\xfcrich\n")
                                            << QByteArray("name,city\r\nJos\xe9,Z\xfcrich");
        // The first field cannot be UTF-8 while the second one could be. Both must come back byte
        // for byte, so the valid-looking pair must not be rewritten either.
        QTest::newRow("stray invalid byte kept")
            << QByteArray("a,b\n\xff\xfe,\xc3\xa9\n") << QByteArray("a,b\r\n\xff\xfe,\xc3\xa9");
        // The third field widens the whole table, so the header gains an unnamed column and is
        // written with a trailing comma.
        QTest::newRow("extra fields kept") << QByteArray("a,b\n1,2,3\n") << QByteArray("a,b,\r\n1,2,3");
        QTest::newRow("short rows written as wide as the header")
            << QByteArray("a,b,c\n1\n\n4,5\n") << QByteArray("a,b,c\r\n1,,\r\n,,\r\n4,5,");
        QTest::newRow("no bytes") << QByteArray() << QByteArray("column_1");
    }
    void writing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, written);
        const auto b = CsvBuffer::fromBytes(bytes);
        QCOMPARE(b->serialize(), written);
        QVERIFY(!b->serialize().contains("\xEF\xBF\xBD"));  // never a replacement character
        // What is written reads back as the same table.
        QCOMPARE(table(*CsvBuffer::fromBytes(b->serialize())), table(*b));
    }

    void editedLatin1FileKeepsItsEncoding()
    {
        auto b = CsvBuffer::fromBytes(QByteArray("name\nJos\xe9\n"));
        QCOMPARE(b->encoding(), CsvBuffer::Encoding::latin1);
        // The buffer holds decoded text, so the byte E9 compares equal to the same letter decoded
        // from UTF-8. Only on writing does it become one byte again.
        QCOMPARE(b->cell(0, 0), QString::fromUtf8("Jos\xc3\xa9"));
        b->setCellById(0, 0, QString::fromUtf8("Ren\xc3\xa9"));
        QCOMPARE(b->serialize(), QByteArray("name\r\nRen\xe9"));
        QVERIFY(!b->serializeProblem());
        // A character the file's encoding cannot hold is refused rather than mangled.
        b->setCellById(0, 0,
                       QString::fromUtf8("\xe2\x82\xac"
                                         "5"));
        // The edit itself is taken into the buffer; the refusal shows up when writing is
        // considered. The euro sign, U+20AC, lies beyond U+00FF, the last character Latin-1 can
        // hold, and the message must name it.
        QVERIFY(b->serializeProblem());
        QVERIFY(b->serializeProblem()->contains(QString::fromUtf8("\xe2\x82\xac")));
        // A UTF-8 file takes any character.
        auto u = csv("name\nx\n");
        u->setCellById(0, 0, QString::fromUtf8("\xe2\x82\xac"));
        QVERIFY(!u->serializeProblem());
        QCOMPARE(u->serialize(), QByteArray("name\r\n\xe2\x82\xac"));
    }

    void cellEdits()
    {
        auto b = csv("a,b\n1,2\n3,4\n");
        QSignalSpy spy(b.get(), &Artifact::changed);
        // Writing the text a cell already has is not an edit: it neither marks the buffer dirty
        // nor sends changed().
        b->setCellById(0, 1, QStringLiteral("2"));  // same text
        QVERIFY(!b->isDirty());
        b->setCellById(0, 2, QStringLiteral("x"));  // column == columnCount
        b->setCellById(9, 0, QStringLiteral("x"));  // unknown row id
        b->setCellById(0, -1, QStringLiteral("x"));
        QVERIFY(!b->isDirty());
        QCOMPARE(spy.count(), 0);
        b->setCellById(1, 0, QStringLiteral("30"));
        QVERIFY(b->isDirty());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(table(*b), QStringLiteral("a/b | 1/2 | 30/4"));
        // markClean() takes the given bytes as the new original without comparing them to the
        // cells; "saved" is not what this table would write. It also notifies, which makes the
        // count 2.
        b->markClean(QByteArray("saved"));
        QVERIFY(!b->isDirty());
        QCOMPARE(b->originalBytes(), QByteArray("saved"));
        QCOMPARE(spy.count(), 2);
    }

    void columns_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("rename") << "rename 1 B"
                                << "a/B/c | 1/2/3 | 4/5/6" << true;
        QTest::newRow("rename same") << "rename 1 b"
                                     << "a/b/c | 1/2/3 | 4/5/6" << false;
        // Columns run from 0 to 2 here. Rename, delete and reorder ignore an index outside that
        // range and leave the buffer clean, whereas insert clamps it to the nearest end.
        QTest::newRow("rename outside") << "rename 3 x"
                                        << "a/b/c | 1/2/3 | 4/5/6" << false;
        // One value for two rows: the first row gets v1, and the second has no value left and gets
        // an empty cell.
        QTest::newRow("insert with values") << "insert 1 n v1"
                                            << "a/n/b/c | 1/v1/2/3 | 4//5/6" << true;
        QTest::newRow("insert clamped to the end") << "insert 9 z"
                                                   << "a/b/c/z | 1/2/3/ | 4/5/6/" << true;
        QTest::newRow("insert clamped to the start") << "insert -4 z"
                                                     << "z/a/b/c | /1/2/3 | /4/5/6" << true;
        QTest::newRow("delete") << "delete 0"
                                << "b/c | 2/3 | 5/6" << true;
        QTest::newRow("delete outside") << "delete 3"
                                        << "a/b/c | 1/2/3 | 4/5/6" << false;
        QTest::newRow("reorder") << "reorder 2 0 1"
                                 << "c/a/b | 3/1/2 | 6/4/5" << true;
        // A valid order is applied without comparing it to the present one, so even 0 1 2 marks
        // the buffer dirty.
        QTest::newRow("reorder identity still dirties") << "reorder 0 1 2"
                                                        << "a/b/c | 1/2/3 | 4/5/6" << true;
        // An order must name each column exactly once. This row and the next two break that by a
        // repeat, a missing column and an unknown index, and nothing is moved.
        QTest::newRow("reorder repeated") << "reorder 0 0 1"
                                          << "a/b/c | 1/2/3 | 4/5/6" << false;
        QTest::newRow("reorder short") << "reorder 1 0"
                                       << "a/b/c | 1/2/3 | 4/5/6" << false;
        QTest::newRow("reorder out of range") << "reorder 0 1 3"
                                              << "a/b/c | 1/2/3 | 4/5/6" << false;
    }
    void columns()
    {
        QFETCH(QString, op);
        QFETCH(QString, table);
        QFETCH(bool, dirty);
        auto b = csv("a,b,c\n1,2,3\n4,5,6\n");
        applyColumnOp(*b, op);
        QCOMPARE(::table(*b), table);
        QCOMPARE(b->isDirty(), dirty);
    }

    // A row shorter than the header takes column edits as if it were padded: a value inserted
    // past its end lands in its own column.
    void columnsOnShortRows_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("table");
        // The rows store 1, 2 and 3 cells. For v1 to land in column 2, the first row must first
        // grow from "1" to "1/"; simply appending would put v1 under b.
        QTest::newRow("insert past the end with values") << "insert 2 n v1 v2 v3"
                                                         << "a/b/n/c | 1//v1/ | 7/8/v2/ | 4/5/v3/6";
        QTest::newRow("insert past the end empty") << "insert 3 n"
                                                   << "a/b/c/n | 1/// | 7/8// | 4/5/6/";
        // The first two rows store nothing at index 2, so they must come through unchanged while
        // the third loses its 6.
        QTest::newRow("delete past the end") << "delete 2"
                                             << "a/b | 1/ | 7/8 | 4/5";
        // The missing cells move like real ones: "1" counts as 1, empty, empty and becomes empty,
        // empty, 1.
        QTest::newRow("reorder") << "reorder 2 1 0"
                                 << "c/b/a | //1 | /8/7 | 6/5/4";
    }
    void columnsOnShortRows()
    {
        QFETCH(QString, op);
        QFETCH(QString, table);
        auto b = csv("a,b,c\n1\n7,8\n4,5,6\n");
        applyColumnOp(*b, op);
        QCOMPARE(::table(*b), table);
        // Writing and reading back shows that the edited rows also line up in the file, not just
        // through cell().
        QCOMPARE(::table(*CsvBuffer::fromBytes(b->serialize())), table);
    }

    // An exported copy writes cells a spreadsheet would run as formulas behind an apostrophe;
    // the file's own bytes (saving in place) keep them as they are.
    void exportGuardsFormulas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("exported");
        // Header cells are guarded like the others, and so is a plain negative number: -5 is
        // exported as '-5.
        QTest::newRow("each leading character")
            << QByteArray("=a,+b,-c,@d\n=1+2,-5,+x,@SUM(A1)\n") << QByteArray("'=a,'+b,'-c,'@d\r\n'=1+2,'-5,'+x,'@SUM(A1)");
        QTest::newRow("only at the start") << QByteArray("a,b\nx=1,a-b\n") << QByteArray("a,b\r\nx=1,a-b");
        // The guard goes on before the quoting, so the apostrophe stands inside the quotes as part
        // of the field.
        QTest::newRow("quoted after the guard")
            << QByteArray("a\n\"=HYPERLINK(\"\"http://x\"\",1)\"\n") << QByteArray("a\r\n\"'=HYPERLINK(\"\"http://x\"\",1)\"");
        QTest::newRow("short row padded, empty cells left") << QByteArray("a,b\n=1\n") << QByteArray("a,b\r\n'=1,");
    }
    void exportGuardsFormulas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, exported);
        const auto b = CsvBuffer::fromBytes(bytes);
        QCOMPARE(b->exportBytes(), exported);
        // No input above holds an apostrophe, so one found here could only have come from the
        // export guard leaking into the file's own form.
        QVERIFY(!b->serialize().contains('\''));
    }

    // Each written form (the file, the spreadsheet copy, the Markdown table) as the panel has
    // always written it; the worker writes the same bytes from a snapshot; its size is known
    // exactly before it is built, so a limit of that size writes it and one byte less refuses it.
    void writtenForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("spreadsheet");
        QTest::addColumn<QByteArray>("markdown");
        QTest::newRow("short and empty rows padded to the header")
            << QByteArray("a,b,c\n1\n\n4,5\n") << QByteArray("a,b,c\r\n1,,\r\n,,\r\n4,5,")
            << QByteArray("a,b,c\r\n1,,\r\n,,\r\n4,5,")
            << QByteArray("| a | b | c |\n| --- | --- | --- |\n| 1 |  |  |\n|  |  |  |\n| 4 | 5 |  |\n");
        QTest::newRow("one wide line above short rows")
            << QByteArray("h\n1,2,3,4\nx\n") << QByteArray("h,,,\r\n1,2,3,4\r\nx,,,") << QByteArray("h,,,\r\n1,2,3,4\r\nx,,,")
            << QByteArray("| h |  |  |  |\n| --- | --- | --- | --- |\n| 1 | 2 | 3 | 4 |\n| x |  |  |  |\n");
        // The quote in -"q" is not at the start of its field, so it is text and has to be doubled
        // when written. The Markdown form turns the line break into a space and adds no apostrophe
        // before formulas.
        QTest::newRow("formulas, quotes and line breaks")
            << QByteArray("n,v\n=1+2,\"a,b\"\n-\"q\",\"l1\nl2\"\n")
            << QByteArray("n,v\r\n=1+2,\"a,b\"\r\n\"-\"\"q\"\"\",\"l1\nl2\"")
            << QByteArray("n,v\r\n'=1+2,\"a,b\"\r\n\"'-\"\"q\"\"\",\"l1\nl2\"")
            << QByteArray("| n | v |\n| --- | --- |\n| =1+2 | a,b |\n| -\"q\" | l1 l2 |\n");
        // The byte order mark is kept in both CSV forms but left out of the Markdown, where the
        // "|" in a cell is escaped instead.
        QTest::newRow("multi-byte text behind a byte order mark")
            << QByteArray("\xEF\xBB\xBFna\xC3\xAFve,\xF0\x9F\x98\x80\n\xE2\x82\xAC,|\n")
            << QByteArray("\xEF\xBB\xBFna\xC3\xAFve,\xF0\x9F\x98\x80\r\n\xE2\x82\xAC,|")
            << QByteArray("\xEF\xBB\xBFna\xC3\xAFve,\xF0\x9F\x98\x80\r\n\xE2\x82\xAC,|")
            << QByteArray("| na\xC3\xAFve | \xF0\x9F\x98\x80 |\n| --- | --- |\n| \xE2\x82\xAC | \\| |\n");
        // Both CSV forms keep the file's encoding (one byte, E9), while the Markdown is UTF-8 (two
        // bytes, C3 A9). The sizes worked out beforehand must follow that difference.
        QTest::newRow("latin-1 file, short row")
            << QByteArray("name,city\nJos\xe9\n") << QByteArray("name,city\r\nJos\xe9,") << QByteArray("name,city\r\nJos\xe9,")
            << QByteArray("| name | city |\n| --- | --- |\n| Jos\xC3\xA9 |  |\n");
        QTest::newRow("no bytes") << QByteArray() << QByteArray("column_1") << QByteArray("column_1")
                                  << QByteArray("| column_1 |\n| --- |\n");
    }
    void writtenForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, spreadsheet);
        QFETCH(QByteArray, markdown);
        const auto b = CsvBuffer::fromBytes(bytes);
        QCOMPARE(b->serialize(), file);
        QCOMPARE(b->exportBytes(), spreadsheet);
        QCOMPARE(b->toMarkdownTable().toUtf8(), markdown);
        using O = CsvBuffer::Output;
        // The first pair is spelled out because the type of the whole list is deduced from it; the
        // braced entries after it have no type of their own.
        for (const auto& [output, expected] :
             {std::pair{O::file, file}, {O::spreadsheet, spreadsheet}, {O::markdownTable, markdown}}) {
            // The three forms share the same check lines, so the number of the form is passed as
            // the message that tells which one failed.
            const QByteArray form = QByteArray::number(int(output));
            QVERIFY2(CsvBuffer::writtenSize(b->snapshot(), output) == expected.size(), form.constData());
            QVERIFY2(apptest::waitForOrThrow(ArtifactIO::writeCsv(b->snapshot(), output)) == expected, form.constData());
            // The limit is inclusive: a form of exactly that many bytes is written. For the empty
            // input, "column_1" passes with a limit of 8 and throws with 7.
            QVERIFY2(apptest::waitForOrThrow(ArtifactIO::writeCsv(b->snapshot(), output, expected.size())) == expected,
                     form.constData());
            QVERIFY_THROWS_EXCEPTION(ArtifactError,
                                     apptest::waitForOrThrow(ArtifactIO::writeCsv(b->snapshot(), output, expected.size() - 1)));
        }
    }

    // A snapshot keeps what the buffer held when it was taken, whatever is edited after, and
    // tells whether the buffer still holds the same cells.
    void snapshotStaysAsTaken()
    {
        auto b = csv("a,b\n1,2\n3\n");
        const CsvBuffer::Snapshot before = b->snapshot();
        QVERIFY(before.sameCells(*b));
        // The second row stores just "3", so this edit also makes it longer. The snapshot must
        // still write it as "3," afterwards.
        b->setCellById(b->rows()[1].id, 1, QStringLiteral("x"));
        QVERIFY(!before.sameCells(*b));
        QCOMPARE(CsvBuffer::write(before, CsvBuffer::Output::file), QByteArray("a,b\r\n1,2\r\n3,"));
        QCOMPARE(b->serialize(), QByteArray("a,b\r\n1,2\r\n3,x"));
        // A fresh snapshot is needed, since the earlier one already differs from the buffer. It
        // shows that a changed header name alone makes sameCells() false.
        const CsvBuffer::Snapshot renamed = b->snapshot();
        b->renameColumn(0, QStringLiteral("A"));
        QVERIFY(!renamed.sameCells(*b));
    }

    void lastColumnCannotBeDeleted()
    {
        auto b = csv("only\n1\n");
        // Deleting the sole column is ignored, so the buffer keeps at least one column and stays
        // clean.
        b->deleteColumn(0);
        QCOMPARE(table(*b), QStringLiteral("only | 1"));
        QVERIFY(!b->isDirty());
    }

    void rows()
    {
        auto b = csv("a,b\n1,2\n3,4\n");
        // Position 99 is clamped to the end, and the third value is dropped because the table has
        // two columns. Ids 0 and 1 are taken by the file's rows, so the new row gets 2.
        const CsvRow appended = b->insertRow(99, QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        QCOMPARE(appended.id, 2);
        QCOMPARE(table(*b), QStringLiteral("a/b | 1/2 | 3/4 | x/y"));
        // A negative position is clamped to the start. This row takes id 3, and without values its
        // cells are empty.
        const CsvRow first = b->insertRow(-1);
        QCOMPARE(b->indexOfRowId(first.id), 0);
        QCOMPARE(b->indexOfRowId(appended.id), 3);
        b->deleteRowById(first.id);
        QCOMPARE(b->indexOfRowId(first.id), -1);
        // The copy of the last row goes to the end with an id never used before.
        const auto copy = b->duplicateRow(appended.id);
        QVERIFY(copy);
        // Id 3 belonged to the row just deleted and is not given out again, so an old id cannot
        // come to mean another row.
        QCOMPARE(copy->id, 4);
        QCOMPARE(b->indexOfRowId(copy->id), b->rowCount() - 1);
        QVERIFY(!b->duplicateRow(77));
        QCOMPARE(table(*b), QStringLiteral("a/b | 1/2 | 3/4 | x/y | x/y"));

        const QString before = table(*b);
        // The buffer now holds the ids 0, 1, 2 and 4. A new order must list exactly these, each
        // once, or it is ignored as a whole.
        b->reorderRowsByIds({4, 2, 1});     // one id missing
        b->reorderRowsByIds({4, 2, 1, 9});  // an id not present
        b->reorderRowsByIds({4, 4, 1, 0});  // an id twice
        QCOMPARE(table(*b), before);
        b->reorderRowsByIds({4, 2, 1, 0});
        QCOMPARE(table(*b), QStringLiteral("a/b | x/y | x/y | 3/4 | 1/2"));
        QCOMPARE(b->indexOfRowId(0), 3);
        QCOMPARE(b->columnCells(0), (QStringList{"x", "x", "3", "1"}));
        // A column outside the table gives an empty list, not a list of empty cells, so callers
        // can tell it from a blank column.
        QVERIFY(b->columnCells(2).isEmpty());
    }

    void markdownTable()
    {
        auto b = csv("a|b,c\n\"x\ny\",z\r\n");
        QCOMPARE(b->toMarkdownTable(), QStringLiteral("| a\\|b | c |\n| --- | --- |\n| x y | z |\n"));
        QCOMPARE(csv("h\n")->toMarkdownTable(), QStringLiteral("| h |\n| --- |\n"));
    }

    void codecRoundTrip()
    {
        // The records have 3, 3 and 1 fields: the codec works on plain records and does not pad
        // them as the buffer does.
        const QList<QStringList> records{{"a", "b,c", "d\"e"}, {"", "line\r\nbreak", " lead"}, {""}};
        const QString text = Csv::write(records, QStringLiteral("\n"), true);
        // The last record is a single empty field, so it is written as just a line end. Without
        // that final line end it would vanish when parsed. A leading space needs no quotes, and
        // the CR LF inside a field is kept as it is.
        QCOMPARE(text, QStringLiteral("a,\"b,c\",\"d\"\"e\"\n,\"line\r\nbreak\", lead\n\n"));
        QCOMPARE(Csv::parse(text), records);
    }
};

// Here dirty means that the text differs from the saved text, so undoing an edit by hand makes the
// buffer clean again. CsvBuffer differs: its identity reorder counts as an edit.
class MarkdownBufferTest : public QObject {
    Q_OBJECT

private slots:
    void dirtyFollowsTheSavedText()
    {
        auto b = MarkdownBuffer::fromBytes(QByteArray("# Title"));
        QSignalSpy spy(b.get(), &Artifact::changed);
        b->setText(QStringLiteral("# Title"));  // no change: nothing
        QCOMPARE(spy.count(), 0);
        b->setText(QStringLiteral("# Title!"));
        QVERIFY(b->isDirty());
        b->setText(QStringLiteral("# Title!!"));
        QVERIFY(b->isDirty());
        b->setText(QStringLiteral("# Title"));
        QVERIFY(!b->isDirty());
        QCOMPARE(spy.count(), 3);  // each change of the text notifies once
        QCOMPARE(b->serialize(), QByteArray("# Title"));

        b->setText(QStringLiteral("new"));
        // Saving moves the point of comparison to the new text and also replaces the original
        // bytes.
        b->acceptSaved(QStringLiteral("new"), QByteArray("new"));
        QVERIFY(!b->isDirty());
        QCOMPARE(b->originalBytes(), QByteArray("new"));
        // This text was clean before the save; that it is dirty now proves the comparison is with
        // the last saved text, not the one first opened.
        b->setText(QStringLiteral("# Title"));
        QVERIFY(b->isDirty());
    }
};

// Both test classes carry Q_OBJECT inside a .cpp file, so the generated .moc file has to be
// included below, after their definitions.
APP_TEST_CLASS(CsvBufferTest)
APP_TEST_CLASS(MarkdownBufferTest)
#include "test_csv_buffer.moc"
