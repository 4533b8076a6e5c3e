// The "Edit widgets" drawer: which catalogue entries are listed where, the drop slot of a drag,
// and the drawer's adds, removals and reorders against a layout service that a case can make fail
// (the change comes back, the service's message or the drawer's own text is shown, nothing is
// said once the drawer closed).
#include "home_widgets/home_widget_fixture.h"
#include "test_main.h"
#include "view_models/dashboard_config_view_model.h"
#include "widgets/dashboard/widget_catalog_drawer_model.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using homewidgets::wait;

namespace {

// Builds an entry whose title is the shape id in upper case, so "a" is titled "A". Two entries
// made for one shape therefore look alike until a case changes a title.
CatalogEntry entry(const char* shape, const char* module, CatalogGroup group = CatalogGroup::general)
{
    CatalogEntry e;
    e.shapeId = QString::fromUtf8(shape);
    // A null module leaves the field at its default; "nomodule" is built this way to stand for an
    // entry that names no module.
    if (module)
        e.moduleId = QString::fromUtf8(module);
    e.title = e.shapeId.toUpper();
    e.group = group;
    return e;
}
WidgetCustomization shape(const char* id, qint64 order, bool hidden = false)
{
    return WidgetCustomization{QString::fromUtf8(id), WidgetSizeOption::medium, order, hidden};
}
// Keeps the list's order and any duplicates, so comparing its result checks the sequence of rows
// as well as which shapes are present.
QStringList shapesOf(const QList<CatalogEntry>& list)
{
    QStringList out;
    for (const auto& e : list)
        out << e.shapeId;
    return out;
}

// The layout service: answers what it was sent, or fails with the scripted message; a gate can
// hold an answer back until the case lets it go.
class FakeLayoutService : public DashboardConfigService {
public:
    // What getConfig answers. A successful patch replaces it; a failed one leaves it as it was.
    QList<WidgetCustomization> stored;
    // One list per patchConfig call, oldest first. Calls that go on to fail are recorded too, so
    // its size counts attempts rather than successes.
    QList<QList<WidgetCustomization>> sent;
    // Any engaged value makes patchConfig throw with that text as the message; only nullopt lets a
    // save through.
    std::optional<QString> failWith;
    QCoro::Task<DashboardConfig> getConfig() override
    {
        DashboardConfig c;
        c.customizations = stored;
        co_return c;
    }
    QCoro::Task<QList<WidgetCustomization>> patchConfig(QList<WidgetCustomization> customizations) override
    {
        // Recorded before the coroutine suspends, so a request counts as sent while its answer is
        // still pending.
        sent << customizations;
        // Answers on a later turn of the event loop, as the network does.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        // Checked after the wait, so what decides the outcome is the value held when the answer is
        // due. The exception travels in the task and reaches whoever awaits it.
        if (failWith)
            throw DashboardConfigException(*failWith, 500);
        stored = customizations;
        co_return customizations;
    }
};

}  // namespace

// QTest calls init() before every test function and every data row, so a case may change the
// catalogue, the flags or the service freely without affecting the next. Each drawer is a local of
// its case and is gone before init() replaces the view model it points to.
class TestWidgetCatalog : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeLayoutService> service;
    // Owned here; the drawer model is handed only a raw pointer, so this object has to outlive
    // every model that open() returns.
    std::unique_ptr<DashboardConfigViewModel> config;
    QList<CatalogEntry> catalogue;
    bool catalogueFails = false;
    bool orchestratorMissing = false;

    // Returns a drawer whose load has already finished. The catalogue and both failure flags are
    // read by the callbacks below when they are called, so a case has to set them before calling
    // open(). A failing callback shows up as the model's state.
    std::unique_ptr<WidgetCatalogDrawerModel> open()
    {
        auto m = std::make_unique<WidgetCatalogDrawerModel>();
        WidgetCatalogDrawerModel::Dependencies d;
        d.config = config.get();
        // A coroutine, so its exception is stored in the returned task and surfaces when that is
        // awaited, whereas the module callback below throws straight at its caller. The model has
        // to turn both into the "error" state.
        d.catalog = [this]() -> QCoro::Task<QList<CatalogEntry>> {
            if (catalogueFails)
                throw DashboardConfigException(QStringLiteral("Couldn't load widget catalog"), 503);
            co_return catalogue;
        };
        d.registeredModuleIds = [this]() -> QStringList {
            if (orchestratorMissing)
                throw std::runtime_error("no orchestrator");
            // Leaves out "unregistered", which is what keeps entry "x" out of the drawer.
            return {QStringLiteral("m_a"), QStringLiteral("m_b"), QStringLiteral("m_c"), QStringLiteral("m_d")};
        };
        m->setDependencies(std::move(d));
        wait(m->load());
        return m;
    }
    // Reads the layout view model rather than the drawer, so it also shows shapes the drawer
    // doesn't list, such as "orphan".
    QStringList visible() const
    {
        QStringList out;
        for (const auto& c : config->visibleCustomizations())
            out << c.shapeId;
        return out;
    }

private slots:
    void init()
    {
        service = std::make_shared<FakeLayoutService>();
        // Three ordinary shapes, then two special ones: "orphan" is visible but has no catalogue
        // entry, and "gone" has an entry but is hidden.
        service->stored = {shape("a", 0), shape("b", 1), shape("c", 2), shape("orphan", 3), shape("gone", 4, true)};
        config = std::make_unique<DashboardConfigViewModel>();
        // The service has to be in place before load(), which takes the layout from it.
        config->setService(service);
        wait(config->load());
        catalogue = {entry("a", "m_a", CatalogGroup::operating),
                     entry("b", "m_b", CatalogGroup::watching),
                     entry("c", "m_c"),
                     entry("d", "m_d", CatalogGroup::operating),
                     entry("x", "unregistered"),
                     entry("nomodule", nullptr),
                     entry("gone", "m_a", CatalogGroup::watching)};
        catalogueFails = false;
        orchestratorMissing = false;
    }

    void sections_data()
    {
        QTest::addColumn<QStringList>("visibleShapes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("onDashboard");
        QTest::addColumn<QStringList>("operating");
        QTest::addColumn<QStringList>("watching");
        QTest::addColumn<QStringList>("general");
        const QStringList none;
        // Traced: "c" and "a" keep the layout's order rather than the catalogue's, "orphan"
        // matches no entry and drops out, and the remaining "b" and "d" fall into their own
        // groups.
        QTest::newRow("layout order; unknown shapes skipped")
            << QStringList{"c", "orphan", "a"} << none << QStringList{"c", "a"} << QStringList{"d"} << QStringList{"b"} << none;
        // Entries still to be added keep the catalogue's order within a group, hence "a" before
        // "d".
        QTest::newRow("nothing on the dashboard")
            << none << none << none << QStringList{"a", "d"} << QStringList{"b"} << QStringList{"c"};
        QTest::newRow("everything on the dashboard")
            << QStringList{"d", "c", "b", "a"} << none << QStringList{"d", "c", "b", "a"} << none << none << none;
        // A widget the dashboard shows without a layout entry is on the dashboard, after the
        // laid-out ones, and not offered to add.
        QTest::newRow("shown outside the layout") << QStringList{"c"} << QStringList{"c", "b", "orphan", "d"}
                                                  << QStringList{"c", "b", "d"} << QStringList{"a"} << none << none;
    }
    void sections()
    {
        QFETCH(QStringList, visibleShapes);
        QFETCH(QStringList, shown);
        QList<WidgetCustomization> layout;
        // The list position doubles as the order value, so both agree on the sequence.
        for (int i = 0; i < visibleShapes.size(); ++i)
            layout << WidgetCustomization{visibleShapes[i], WidgetSizeOption::medium, i, false};
        const QList<CatalogEntry> entries = {entry("a", "m", CatalogGroup::operating), entry("b", "m", CatalogGroup::watching),
                                             entry("c", "m"), entry("d", "m", CatalogGroup::operating)};
        QFETCH(QStringList, onDashboard);
        QFETCH(QStringList, operating);
        QFETCH(QStringList, watching);
        QFETCH(QStringList, general);
        const auto s = WidgetCatalog::sections(entries, layout, shown);
        QCOMPARE(shapesOf(s.onDashboard), onDashboard);
        QCOMPARE(shapesOf(s.operating), operating);
        QCOMPARE(shapesOf(s.watching), watching);
        QCOMPARE(shapesOf(s.general), general);
    }
    void laterEntryOfAShapeWins()
    {
        auto first = entry("a", "m");
        auto second = entry("a", "m");
        // Without a different title the two entries would be equal, and the case couldn't tell
        // which one survived.
        second.title = QStringLiteral("Second");
        const auto s = WidgetCatalog::sections({first, second}, {shape("a", 0)});
        QCOMPARE(s.onDashboard.size(), 1);
        QCOMPARE(s.onDashboard[0].title, QStringLiteral("Second"));
    }
    void onlyRegisteredModules()
    {
        // The filter looks at the module alone: "gone" stays because it belongs to m_a, although
        // the layout hides it.
        const auto kept = WidgetCatalog::registeredOnly(catalogue, {QStringLiteral("m_a"), QStringLiteral("m_d")});
        QCOMPARE(shapesOf(kept), (QStringList{"a", "d", "gone"}));
    }

    // "to" is a gap between rows, counted before the dragged row is lifted out. Moving 0 to 2 in
    // a, b, c means the gap after "b"; once "a" is lifted, that is index 1, giving b, a, c.
    void moved_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("first dropped below the second") << 0 << 2 << QStringList{"b", "a", "c"};
        QTest::newRow("first to the end") << 0 << 3 << QStringList{"b", "c", "a"};
        QTest::newRow("last to the top") << 2 << 0 << QStringList{"c", "a", "b"};
        QTest::newRow("dropped where it was") << 1 << 1 << QStringList{"a", "b", "c"};
        QTest::newRow("slot past the end is the end") << 0 << 9 << QStringList{"b", "c", "a"};
        // A source index outside the list leaves the order untouched.
        QTest::newRow("no such row") << 5 << 0 << QStringList{"a", "b", "c"};
    }
    void moved()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        QCOMPARE(WidgetCatalog::moved({"a", "b", "c"}, from, to), order);
    }

    void loadStates()
    {
        auto m = open();
        QCOMPARE(m->state(), QStringLiteral("sections"));
        QCOMPARE(shapesOf(m->currentSections().onDashboard), (QStringList{"a", "b", "c"}));
        QCOMPARE(shapesOf(m->currentSections().operating), QStringList{"d"});
        // The hidden shape is addable again; entries of unknown modules or without one never show.
        QCOMPARE(shapesOf(m->currentSections().watching), QStringList{"gone"});
        QVERIFY(m->currentSections().general.isEmpty());

        catalogueFails = true;
        QCOMPARE(open()->state(), QStringLiteral("error"));
        catalogueFails = false;
        orchestratorMissing = true;
        QCOMPARE(open()->state(), QStringLiteral("error"));
        orchestratorMissing = false;
        // Both entries are filtered out by module, so the load succeeds with nothing to list,
        // which is "empty" and not "error".
        catalogue = {entry("x", "unregistered"), entry("nomodule", nullptr)};
        QCOMPARE(open()->state(), QStringLiteral("empty"));
    }

    void addingMovesTheRowUp()
    {
        auto m = open();
        QSignalSpy changed(m.get(), &WidgetCatalogDrawerModel::dashboardChanged);
        wait(m->toggle(QStringLiteral("d"), true));
        QCOMPARE(changed.size(), 1);
        // The added shape goes after the rows already listed.
        QCOMPARE(shapesOf(m->currentSections().onDashboard), (QStringList{"a", "b", "c", "d"}));
        QVERIFY(m->currentSections().operating.isEmpty());
        QCOMPARE(service->sent.size(), 1);
    }

    // A widget the dashboard shows without a layout entry is listed on the dashboard; switching it
    // off gives it an entry and hides it, so it leaves the dashboard like any other.
    void removingAWidgetShownOutsideTheLayoutHidesIt()
    {
        auto m = open();
        m->setShownShapeIds({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        QCOMPARE(shapesOf(m->currentSections().onDashboard), (QStringList{"a", "b", "c", "d"}));
        QVERIFY(m->currentSections().operating.isEmpty());
        QSignalSpy changed(m.get(), &WidgetCatalogDrawerModel::dashboardChanged);
        wait(m->toggle(QStringLiteral("d"), false));
        QCOMPARE(changed.size(), 1);
        // The case plays the dashboard's part here, reporting the shapes still shown once "d" is
        // hidden. Only then can "d" return to its group, since a reported shape counts as on the
        // dashboard.
        m->setShownShapeIds({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QCOMPARE(shapesOf(m->currentSections().onDashboard), (QStringList{"a", "b", "c"}));
        QCOMPARE(shapesOf(m->currentSections().operating), (QStringList{"d"}));
    }

    // Rows with no service message expect the drawer's own text, which differs between a toggle
    // and a reorder.
    void failedSavesComeBackWithTheirMessage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("serviceMessage");
        QTest::addColumn<QString>("shown");
        QTest::newRow("removal, service message") << "remove"
                                                  << "Layout is locked"
                                                  << "Layout is locked";
        QTest::newRow("removal, no message") << "remove"
                                             << ""
                                             << "Couldn't update dashboard";
        QTest::newRow("add, service message") << "add"
                                              << "Too many widgets"
                                              << "Too many widgets";
        QTest::newRow("reorder, service message") << "reorder"
                                                  << "Layout is locked"
                                                  << "Layout is locked";
        QTest::newRow("reorder, no message") << "reorder"
                                             << ""
                                             << "Couldn't reorder widgets";
    }
    void failedSavesComeBackWithTheirMessage()
    {
        QFETCH(QString, action);
        auto m = open();
        // Taken before the failing change, so the last comparison proves that both the rows and
        // their order came back.
        const auto before = shapesOf(m->currentSections().onDashboard);
        QFETCH(QString, serviceMessage);
        QFETCH(QString, shown);
        // Set after open(), though loading would pass either way, since only patchConfig looks at
        // it.
        service->failWith = serviceMessage;
        QSignalSpy snack(m.get(), &WidgetCatalogDrawerModel::snack);
        QSignalSpy changed(m.get(), &WidgetCatalogDrawerModel::dashboardChanged);
        if (action == QLatin1String("remove"))
            wait(m->toggle(QStringLiteral("b"), false));
        else if (action == QLatin1String("add"))
            wait(m->toggle(QStringLiteral("d"), true));
        else
            wait(m->onReorder(0, 2));
        QCOMPARE(snack.size(), 1);
        QCOMPARE(snack[0][0].toString(), shown);
        // A save that failed must not announce a dashboard change.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(shapesOf(m->currentSections().onDashboard), before);
    }

    void reorderSendsListedShapesFirst()
    {
        auto m = open();
        // Among the listed a, b, c this drops "a" into the gap after "b".
        wait(m->onReorder(0, 2));
        // The shape without a catalogue entry and the hidden one follow the listed ones.
        QCOMPARE(visible(), (QStringList{"b", "a", "c", "orphan"}));
        QCOMPARE(service->sent.size(), 1);
        QStringList sentOrder;
        for (const auto& c : service->sent[0])
            sentOrder << c.shapeId;
        // The whole layout is sent, hidden shape included, while visible() above leaves "gone"
        // out.
        QCOMPARE(sentOrder, (QStringList{"b", "a", "c", "orphan", "gone"}));
    }

    void closedDrawerSaysNothing()
    {
        auto m = open();
        service->failWith = QStringLiteral("Layout is locked");
        QSignalSpy snack(m.get(), &WidgetCatalogDrawerModel::snack);
        // The order matters: the save is started and left waiting on the service, the drawer
        // closes, and only then does the failure arrive. Waiting before close() would let the
        // message out while the drawer was still open.
        auto task = m->toggle(QStringLiteral("b"), false);
        m->close();
        // Runs the save to its end, so the count below is read after the failure has been handled
        // and not merely before it arrived.
        wait(std::move(task));
        QCOMPARE(snack.size(), 0);
    }
};

APP_TEST_CLASS(TestWidgetCatalog)
#include "test_widget_catalog.moc"
