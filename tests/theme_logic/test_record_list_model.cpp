// The kit's row model and its filtered view: each change tells the views only the rows and
// fields it touched (so a view keeps its other delegates), ids find their rows after every kind of
// change, and the filtered and sorted view follows a row that changes without being rebuilt.
#include "test_main.h"
#include "view_models/record_filter_model.h"
#include "view_models/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {
QVariantMap row(const QString& id, const QString& name, const QString& status = QStringLiteral("OPEN"), int rank = 0)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("status"), status},
            {QStringLiteral("rank"), rank}};
}

QVariantList threeRows() { return {row("a", "Ada", "OPEN", 3), row("b", "Bo", "DONE", 1), row("c", "Cy", "OPEN", 2)}; }

// What the views were told: "reset", "insert first-last", "remove first-last", "change row:roles".
class ViewLog {
public:
    explicit ViewLog(RecordListModel* model) : _model(model)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { lines << QStringLiteral("reset"); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            lines << QStringLiteral("insert %1-%2").arg(first).arg(last);
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            lines << QStringLiteral("remove %1-%2").arg(first).arg(last);
        });
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                             QStringList names;
                             const auto all = _model->roleNames();
                             for (const int role : roles)
                                 names << QString::fromUtf8(all.value(role));
                             names.sort();
                             lines << QStringLiteral("change %1-%2:%3").arg(from.row()).arg(to.row()).arg(names.join(u','));
                         });
    }
    QStringList lines;

private:
    RecordListModel* _model;
};
}  // namespace

class RecordListModelTest : public QObject {
    Q_OBJECT
private slots:
    // Each change on a list of Ada, Bo and Cy, and what the views are told of it.
    void changesTouchOnlyTheirRows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("one field") << "upsert b Bob" << QStringList{"change 1-1:modelData,name"} << QStringList{"a", "b", "c"};
        QTest::newRow("the same row again") << "upsert b Bo" << QStringList{} << QStringList{"a", "b", "c"};
        QTest::newRow("a new row") << "upsert d Di" << QStringList{"insert 3-3"} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("a new row at the start") << "prepend d Di" << QStringList{"insert 0-0"} << QStringList{"d", "a", "b", "c"};
        QTest::newRow("patched") << "patch c DONE" << QStringList{"change 2-2:modelData,status"} << QStringList{"a", "b", "c"};
        QTest::newRow("patch of no row") << "patch z DONE" << QStringList{} << QStringList{"a", "b", "c"};
        QTest::newRow("removed") << "remove b" << QStringList{"remove 1-1"} << QStringList{"a", "c"};
        QTest::newRow("remove of no row") << "remove z" << QStringList{} << QStringList{"a", "b", "c"};
        QTest::newRow("a page appended") << "append d e" << QStringList{"insert 3-4"} << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("an empty page") << "append" << QStringList{} << QStringList{"a", "b", "c"};
        QTest::newRow("busy") << "busy a" << QStringList{"change 0-0:rowBusy"} << QStringList{"a", "b", "c"};
        QTest::newRow("reset") << "reset c a" << QStringList{"reset"} << QStringList{"c", "a"};
        // Synced: `id` is the row as it was, `id=Name` the row with another name.
        QTest::newRow("synced, one row changed")
            << "sync a b=Bob c" << QStringList{"change 1-1:modelData,name"} << QStringList{"a", "b", "c"};
        QTest::newRow("synced, the same rows") << "sync a b c" << QStringList{} << QStringList{"a", "b", "c"};
        QTest::newRow("synced, one row gone") << "sync a c" << QStringList{"remove 1-1"} << QStringList{"a", "c"};
        QTest::newRow("synced, one gone and one changed")
            << "sync a b=Bob" << QStringList{"remove 2-2", "change 1-1:modelData,name"} << QStringList{"a", "b"};
        QTest::newRow("synced, a new row") << "sync a b c d=Di" << QStringList{"reset"} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("synced, a new order") << "sync c b a" << QStringList{"reset"} << QStringList{"c", "b", "a"};
    }
    void changesTouchOnlyTheirRows()
    {
        QFETCH(QString, change);
        RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reset(threeRows());
        ViewLog log(&model);
        const QStringList words = change.split(u' ');
        const QString verb = words.first();
        if (verb == "upsert" || verb == "prepend")
            model.upsert(words[1], row(words[1], words[2], words[1] == "b" ? "DONE" : "OPEN", words[1] == "b" ? 1 : 0),
                         verb == "prepend" ? RecordListModel::Placement::start : RecordListModel::Placement::end);
        else if (verb == "patch")
            model.patch(words[1], {{QStringLiteral("status"), words[2]}});
        else if (verb == "remove")
            model.remove(words[1]);
        else if (verb == "busy")
            model.setBusy(words[1], true);
        else if (verb == "sync") {
            QVariantList rows;
            for (const QString& word : words.mid(1)) {
                const QString id = word.section(u'=', 0, 0);
                if (word.contains(u'='))
                    rows << row(id, word.section(u'=', 1), id == "b" ? "DONE" : "OPEN", id == "b" ? 1 : 0);
                else
                    rows << threeRows().at(id.at(0).unicode() - 'a');
            }
            model.sync(rows);
        } else {
            QVariantList rows;
            for (const QString& id : words.mid(1))
                rows << (verb == "reset" ? threeRows().at(id.at(0).unicode() - 'a') : QVariant(row(id, id.toUpper())));
            if (verb == "append")
                model.appendPage(rows);
            else
                model.reset(rows);
        }
        QTEST(log.lines, "told");
        QStringList ids;
        for (int i = 0; i < model.count(); ++i) {
            ids << model.idAt(i);
            QCOMPARE(model.indexOf(model.idAt(i)), i);  // every id finds its row after the change
        }
        QTEST(ids, "ids");
    }

    // Roles are the fields of the first rows (besides the whole row and its busy flag), or the
    // names given; a field that comes later is still in the whole row; a row that is no map is
    // kept too.
    void rolesAndValues()
    {
        RecordListModel model;
        model.reset({QVariantMap{{"id", "a"}, {"name", "Ada"}, {"index", 4}}});
        QCOMPARE(model.roleOf("name") >= RecordListModel::FirstFieldRole, true);
        QCOMPARE(model.roleOf("index"), -1);  // QML gives delegates their own index
        model.appendPage({QVariantMap{{"id", "b"}, {"name", "Bo"}, {"note", "late"}}});
        QCOMPARE(model.roleOf("note"), -1);
        QCOMPARE(model.data(model.index(1), RecordListModel::ModelDataRole).toMap().value("note"), QVariant("late"));
        QCOMPARE(model.data(model.index(1), model.roleOf("name")), QVariant("Bo"));
        // A reset may bring new fields: views read the roles again after it.
        model.reset({QVariantMap{{"id", "c"}, {"note", "now a role"}}});
        QVERIFY(model.roleOf("note") > 0);
        QCOMPARE(model.data(model.index(0), model.roleOf("name")), QVariant());

        RecordListModel fixed(QStringLiteral("userId"), {"name"});
        fixed.reset({QVariantMap{{"userId", "u1"}, {"name", "Ada"}, {"role", "ADMIN"}}, QVariant(7)});
        QCOMPARE(fixed.roleOf("role"), -1);
        QCOMPARE(fixed.indexOf("u1"), 0);
        QCOMPARE(fixed.get(1), QVariant(7));
        QCOMPARE(fixed.idAt(1), QString());
        QCOMPARE(fixed.get(2), QVariant());
    }

    // A busy flag belongs to the action that set it: it stays through a reset that brings the
    // row back, and only its own row reads busy.
    void busyFlags()
    {
        RecordListModel model;
        model.reset(threeRows());
        model.setBusy("b", true);
        model.reset(threeRows());
        QVERIFY(model.isBusy("b"));
        QCOMPARE(model.data(model.index(1), RecordListModel::RowBusyRole), QVariant(true));
        QCOMPARE(model.data(model.index(0), RecordListModel::RowBusyRole), QVariant(false));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setBusy("b", true);
        QCOMPARE(changed.count(), 0);
        model.setBusy("b", false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!model.isBusy("b"));
    }

    // The filtered and sorted view: a row that changes leaves or joins it and moves to its place,
    // one row at a time; the source's order is kept among equals.
    void filteredView()
    {
        RecordListModel model;
        RecordFilterModel open(&model, nullptr);
        QAbstractItemModelTester tester(&open, QAbstractItemModelTester::FailureReportingMode::QtTest);
        open.setFilterField("status");
        open.setFilterValues({"OPEN"});
        model.reset(threeRows());
        QCOMPARE(open.ids(), (QStringList{"a", "c"}));
        open.setSortField("rank");
        QCOMPARE(open.ids(), (QStringList{"c", "a"}));
        QSignalSpy reset(&open, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&open, &QAbstractItemModel::rowsRemoved);
        model.patch("a", {{"status", "DONE"}});
        QCOMPARE(open.ids(), (QStringList{"c"}));
        QCOMPARE(removed.count(), 1);
        model.patch("b", {{"status", "OPEN"}});
        QCOMPARE(open.ids(), (QStringList{"b", "c"}));
        model.patch("b", {{"rank", 9}});
        QCOMPARE(open.ids(), (QStringList{"c", "b"}));
        QCOMPARE(reset.count(), 0);
        QCOMPARE(open.indexOf("b"), 1);
        QCOMPARE(open.indexOf("a"), -1);
        QCOMPARE(open.get(0).toMap().value("name"), QVariant("Cy"));
        open.setDescending(true);
        QCOMPARE(open.ids(), (QStringList{"b", "c"}));
        // Among equal ranks the source's order, in either direction.
        model.reset({row("x", "X", "OPEN", 1), row("y", "Y", "OPEN", 1), row("z", "Z", "OPEN", 0)});
        QCOMPARE(open.ids(), (QStringList{"x", "y", "z"}));
        open.setDescending(false);
        QCOMPARE(open.ids(), (QStringList{"z", "x", "y"}));
        // A predicate of the page's own, applied again when its inputs change.
        QString wanted = "Y";
        open.setRowFilter([&wanted](const QVariantMap& r) { return r.value("name") == wanted; });
        QCOMPARE(open.ids(), (QStringList{"y"}));
        wanted = "Z";
        open.refilter();
        QCOMPARE(open.ids(), (QStringList{"z"}));
        QCOMPARE(open.count(), 1);
    }

    // A limit on the source's first rows: raising or lowering it inserts or removes the rows that
    // cross it, never a reset, so the delegates made already stay; rows the source adds past the
    // limit stay out until it reaches them.
    void limitedView_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("raised") << 1 << 2 << QStringList{"a", "b"} << QStringList{"insert 1-1"};
        QTest::newRow("raised past the end") << 2 << 9 << QStringList{"a", "b", "c"} << QStringList{"insert 2-2"};
        QTest::newRow("lifted") << 1 << -1 << QStringList{"a", "b", "c"} << QStringList{"insert 1-2"};
        QTest::newRow("lowered") << 3 << 1 << QStringList{"a"} << QStringList{"remove 1-2"};
        QTest::newRow("to nothing") << -1 << 0 << QStringList{} << QStringList{"remove 0-2"};
    }
    void limitedView()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, told);
        RecordListModel model;
        RecordFilterModel view(&model, nullptr);
        QAbstractItemModelTester tester(&view, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setLimit(from);
        model.reset(threeRows());
        QStringList lines;
        QObject::connect(&view, &QAbstractItemModel::modelReset, [&] { lines << QStringLiteral("reset"); });
        QObject::connect(&view, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            lines << QStringLiteral("insert %1-%2").arg(first).arg(last);
        });
        QObject::connect(&view, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
            lines << QStringLiteral("remove %1-%2").arg(first).arg(last);
        });
        view.setLimit(to);
        QCOMPARE(view.ids(), ids);
        QCOMPARE(lines, told);
        QCOMPARE(view.limit(), to);
        // A row the source adds at its end shows only within the limit.
        model.upsert("d", row("d", "Di"));
        QCOMPARE(view.ids().contains("d"), to < 0 || to > 3);
    }
};

APP_TEST_CLASS(RecordListModelTest)
#include "test_record_list_model.moc"
