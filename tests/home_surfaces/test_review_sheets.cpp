// The decision sheets of a rich tile. "Keep this?": its caption, what a save sends (as captured,
// edited, or refused when the edit was emptied), and what a failed or abandoned decision leaves.
// "Tracker check-in": the wording and button order by severity, which buttons call the service,
// and the errors. Then the same calls through the local service, which decides a capture once,
// pauses and reports only the account's own trackers, and drops what was decided from the
// widget's next data.
#include "act_for_team.h"
#include "held_answer.h"
#include "home_widgets/home_widget_fixture.h"
#include "services/pending_action_api.h"
#include "services/widget_permission_filter.h"
#include "test_main.h"
#include "theme/dialog_service.h"
#include "theme/elegant_toast.h"
#include "visual_tree.h"
#include "widgets/home_v2/memory_review_sheet_model.h"
#include "widgets/home_v2/tracking_health_sheet_model.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using homewidgets::wait;
using nlohmann::ordered_json;

namespace {
struct Calls {
    QStringList log;  // "approve:<id>:<edit or ->", "reject:<id>", "pause:<id>", "report:<id>"
    bool fail = false;
    MemoryReviewSheetModel::Approve approve()
    {
        return [this](QString id, std::optional<QString> edit) -> QCoro::Task<void> {
            log << QStringLiteral("approve:") + id + u':' + edit.value_or(QStringLiteral("-"));
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));  // the answer comes later, as the network's does
            if (fail)
                throw DioException(DioExceptionType::badResponse, QStringLiteral("Request failed (500)"));
            co_return;
        };
    }
    std::function<QCoro::Task<void>(QString)> simple(const char* name)
    {
        const QString prefix = QString::fromUtf8(name) + u':';
        return [this, prefix](QString id) -> QCoro::Task<void> {
            log << prefix + id;
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (fail)
                throw DioException(DioExceptionType::connectionError, QStringLiteral("No connection"));
            co_return;
        };
    }
};
QString bearer(homewidgets::SignedInService& s, const char* user, const char* brand = "mendara")
{
    return s.service->issueToken(QString::fromUtf8(user), QString::fromUtf8(brand));
}
}  // namespace

class TestReviewSheets : public QObject {
    Q_OBJECT
    homewidgets::SignedInService s;

    // The seed's staff member acting for the owner, and the end of it: the session context and
    // the service go with the returned guard.
    [[nodiscard]] auto staffSessionEnds()
    {
        return qScopeGuard([this] {
            SessionAccess::clearSessionContext();
            s.stop();
        });
    }
    bool actAsStaff()
    {
        return apptest::actForTeam(*s.service, QStringLiteral("usr-mendara-staff"), QStringLiteral("usr-mendara-owner"));
    }

    // A window of its size, shown, holding `items` (of the theme and the home's modules, the sheet
    // among them with the id "s"), and the sheet in it.
    struct SheetWindow {
        QQmlEngine engine;
        std::unique_ptr<QObject> root;
        QQuickWindow* window = nullptr;
        QObject* sheet = nullptr;
    };
    static void showSheet(SheetWindow& shown, const QString& items, QSize size)
    {
        shown.engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&shown.engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport App.Theme\nimport App.Views.Dashboard\n"
                                         "Window { width: %1; height: %2; visible: true; property var sheet: s\n    %3 }")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(items)
                              .toUtf8(),
                          QUrl());
        shown.root.reset(component.create());
        QVERIFY2(shown.root, qPrintable(component.errorString()));
        shown.window = qobject_cast<QQuickWindow*>(shown.root.get());
        QVERIFY(shown.window && QTest::qWaitForWindowExposed(shown.window));
        shown.sheet = shown.root->property("sheet").value<QObject*>();
        QVERIFY(shown.sheet);
    }

private slots:
    void caption_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("caption");
        QTest::newRow("a subject") << "Ward 4"
                                   << "Ward 4 \u00B7 From our chats";
        QTest::newRow("shown untrimmed") << " Ward 4"
                                         << " Ward 4 \u00B7 From our chats";
        QTest::newRow("blank") << "   "
                               << "From our chats";
        QTest::newRow("none") << ""
                              << "From our chats";
    }
    void caption()
    {
        QFETCH(QString, subject);
        QTEST(MemoryReview::caption(subject), "caption");
    }

    void save_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("sent");  // the approval made, or "" for none
        QTest::addColumn<bool>("refused");
        QTest::newRow("not editing: as captured") << false << "whatever the editor holds"
                                                  << "approve:pa-1:-" << false;
        QTest::newRow("edit equal once trimmed") << true << "  Surgeries on Thursdays "
                                                 << "approve:pa-1:-" << false;
        QTest::newRow("an edit") << true << " Surgeries on Wednesdays\n"
                                 << "approve:pa-1:Surgeries on Wednesdays" << false;
        QTest::newRow("emptied: refused") << true << ""
                                          << "" << true;
        QTest::newRow("only blanks: refused") << true << "  \n "
                                              << "" << true;
    }
    void save()
    {
        QFETCH(bool, editing);
        QFETCH(QString, editor);
        QFETCH(QString, sent);
        QFETCH(bool, refused);
        Calls calls;
        MemoryReviewSheetModel m;
        m.setCalls(calls.approve(), calls.simple("reject"));
        m.setProperty("pendingActionId", QStringLiteral("pa-1"));
        m.setProperty("capturedText", QStringLiteral("Surgeries on Thursdays"));
        if (editing)
            m.toggleEditing();
        QSignalSpy decided(&m, &MemoryReviewSheetModel::decided);
        wait(m.onSave(editor));
        QCOMPARE(calls.log, sent.isEmpty() ? QStringList() : QStringList{sent});
        QCOMPARE(decided.size(), refused ? 0 : 1);
        QCOMPARE(!m.errorText().isEmpty(), refused);
        QVERIFY(!m.busy());
    }

    void failuresAndDismissal()
    {
        Calls calls;
        calls.fail = true;
        MemoryReviewSheetModel m;
        m.setCalls(calls.approve(), calls.simple("reject"));
        m.setProperty("pendingActionId", QStringLiteral("pa-1"));
        QSignalSpy decided(&m, &MemoryReviewSheetModel::decided);
        wait(m.onSave(QString()));
        QCOMPARE(m.errorText(), QStringLiteral("Could not save \u2014 try again?"));
        wait(m.onDiscard());
        QCOMPARE(m.errorText(), QStringLiteral("Could not discard \u2014 try again?"));
        QCOMPARE(decided.size(), 0);
        QVERIFY(!m.busy());

        // A sheet closed while its call is out hears nothing of it.
        calls.fail = false;
        auto task = m.onDiscard();
        m.dismiss();
        wait(std::move(task));
        QCOMPARE(decided.size(), 0);
        // and takes no further decision
        wait(m.onSave(QString()));
        QCOMPARE(calls.log.size(), 3);
    }

    // An edit the service refuses as it stands says why under the buttons instead of "try
    // again" (which would be refused again); the service counts a memory's characters, not its
    // bytes (a Cyrillic letter is two).
    void longEditThroughTheLocalService_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<QString>("error");  // "" when kept
        QTest::newRow("6,150 Cyrillic characters (11,138 bytes): kept") << 6150 << QString();
        QTest::newRow("10,001 characters: too long") << 10001 << QStringLiteral("A memory can be up to 10,000 characters");
    }
    void longEditThroughTheLocalService()
    {
        QFETCH(int, characters);
        QFETCH(QString, error);
        const auto stop = qScopeGuard([this] { s.stop(); });
        QVERIFY(s.start());
        s.reset();
        const QString edit = QStringLiteral("Хирургия по четвергам, в библиотеке. ").repeated(300).left(characters);
        MemoryReviewSheetModel m;
        m.setProperty("pendingActionId", QStringLiteral("pa-mendara-memory-1"));
        m.setProperty("capturedText", QStringLiteral("Surgeries on Thursdays"));
        m.toggleEditing();
        QSignalSpy decided(&m, &MemoryReviewSheetModel::decided);
        wait(m.onSave(edit));
        QCOMPARE(m.errorText(), error);
        QCOMPARE(decided.size(), error.isEmpty() ? 1 : 0);
        const auto sent = s.requests(QStringLiteral("/pending-actions/pa-mendara-memory-1/approve"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(Json::qstr(sent[0]["body"]["editedPayload"]["captures"][0]["content"]), edit);
    }

    void approveBody_data()
    {
        QTest::addColumn<QString>("edit");  // "-" for none
        QTest::addColumn<QString>("body");
        QTest::newRow("none") << "-"
                              << "{}";
        QTest::newRow("blank") << "   "
                               << "{}";
        QTest::newRow("trimmed") << " New text "
                                 << R"({"editedPayload":{"captures":[{"content":"New text"}]}})";
    }
    void approveBody()
    {
        QFETCH(QString, edit);
        const auto e = edit == QStringLiteral("-") ? std::nullopt : std::optional<QString>(edit);
        QTEST(QString::fromStdString(MemoryReviewApi::approveBody(e).dump()), "body");
    }

    void trackerSheet_data()
    {
        QTest::addColumn<QString>("severity");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("call");  // "" when nothing is sent
        QTest::addColumn<QString>("decision");
        const QString quiet = QStringLiteral("This tracker has gone quiet.");
        const QString broken = QStringLiteral("This one looks broken.");
        QTest::newRow("quiet: yes, expected") << "quiet" << 0 << quiet << "Yes, expected"
                                              << ""
                                              << "acknowledged";
        QTest::newRow("quiet: report") << "quiet" << 1 << quiet << "Looks broken \u2014 fix it"
                                       << "report:ins-1"
                                       << "reportedBroken";
        QTest::newRow("quiet: pause") << "quiet" << 2 << quiet << "Pause this tracker"
                                      << "pause:ins-1"
                                      << "paused";
        QTest::newRow("broken: report") << "broken" << 0 << broken << "Looks broken \u2014 fix it"
                                        << "report:ins-1"
                                        << "reportedBroken";
        QTest::newRow("broken: pause") << "broken" << 1 << broken << "Pause this tracker"
                                       << "pause:ins-1"
                                       << "paused";
        QTest::newRow("broken: dismiss") << "broken" << 2 << broken << "Dismiss for now"
                                         << ""
                                         << "acknowledged";
        QTest::newRow("other case is quiet") << "Broken" << 0 << quiet << "Yes, expected"
                                             << ""
                                             << "acknowledged";
    }
    void trackerSheet()
    {
        QFETCH(QString, severity);
        QFETCH(int, button);
        QFETCH(QString, call);
        Calls calls;
        TrackingHealthSheetModel m;
        m.setCalls(calls.simple("pause"), calls.simple("report"));
        m.setProperty("inputStreamId", QStringLiteral("ins-1"));
        m.setProperty("severity", severity);
        QTEST(m.heading(), "heading");
        const QString labels[] = {m.primaryLabel(), m.firstLabel(), m.secondLabel()};
        QTEST(labels[button], "label");
        QSignalSpy decided(&m, &TrackingHealthSheetModel::decided);
        m.press(button);
        QTRY_COMPARE(decided.size(), 1);
        QTEST(decided.first().first().toString(), "decision");
        QCOMPARE(calls.log, call.isEmpty() ? QStringList() : QStringList{call});
    }

    void trackerErrors()
    {
        Calls calls;
        calls.fail = true;
        TrackingHealthSheetModel m;
        m.setCalls(calls.simple("pause"), calls.simple("report"));
        m.setProperty("lastError", QStringLiteral("   "));
        QVERIFY(!m.showsLastError());
        m.setProperty("lastError", QStringLiteral("HTTP 403"));
        QVERIFY(m.showsLastError());
        QSignalSpy decided(&m, &TrackingHealthSheetModel::decided);
        wait(m.run(TrackingHealth::Action::pause));
        QCOMPARE(m.errorText(), QStringLiteral("I couldn't pause this tracker \u2014 try again?"));
        wait(m.run(TrackingHealth::Action::reportBroken));
        QCOMPARE(m.errorText(), QStringLiteral("I couldn't send the report \u2014 try again?"));
        QCOMPARE(decided.size(), 0);
        QVERIFY(!m.busy());
    }

    // A sheet whose decision is on its way stays open: Escape and a tap beside it leave it be,
    // and it closes with the decision once the service took it. Closed before, the row stayed
    // undecided on the tile and a second decision of it was refused as already taken.
    void aSheetStaysWhileItsDecisionIsOut_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("decision");
        QTest::addColumn<bool>("edited");  // the memory edited first: Escape would ask about the edit
        QTest::newRow("Keep this?") << "MemoryReviewSheet"
                                    << "memorySave"
                                    << "approved" << false;
        QTest::newRow("Keep this?, edited") << "MemoryReviewSheet"
                                            << "memorySave"
                                            << "approved" << true;
        QTest::newRow("Tracker check-in") << "TrackingHealthSheet"
                                          << "trackerFirst"
                                          << "reportedBroken" << false;
    }
    void aSheetStaysWhileItsDecisionIsOut()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, button);
        QFETCH(QString, decision);
        QFETCH(bool, edited);
        DialogService::instance().attachHost();
        const auto detach = qScopeGuard([] { DialogService::instance().detachHost(); });
        SheetWindow shown;
        showSheet(shown, sheet + QStringLiteral(" { id: s }"), QSize(900, 700));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow* window = shown.window;
        QObject* popup = shown.sheet;
        apptest::HeldAnswer held;
        const auto call = [&held](QString) -> QCoro::Task<void> { co_await held; };
        QObject* model = popup->property("model").value<QObject*>();
        if (auto* memory = qobject_cast<MemoryReviewSheetModel*>(model)) {
            memory->setProperty("pendingActionId", QStringLiteral("pa-1"));
            memory->setProperty("capturedText", QStringLiteral("Thursdays at the library"));
            memory->setCalls([&held](QString, std::optional<QString>) -> QCoro::Task<void> { co_await held; }, call);
        } else {
            auto* tracker = qobject_cast<TrackingHealthSheetModel*>(model);
            QVERIFY(tracker);
            tracker->setProperty("inputStreamId", QStringLiteral("ins-1"));
            tracker->setCalls(call, call);
        }
        QSignalSpy closed(popup, SIGNAL(closedWith(QVariant)));
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        const auto click = [window, popup](const char* name) {
            auto* item = popup->findChild<QQuickItem*>(QString::fromUtf8(name));
            QVERIFY2(item, name);
            QTRY_VERIFY(item->isVisible() && item->width() > 0 && item->property("enabled").toBool());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        if (edited) {
            click("memoryEdit");
            click("memoryEditor");
            QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
            for (char c : std::string(", 6pm"))
                QTest::keyClick(window, c);
        }
        click(button.toUtf8().constData());
        QTRY_COMPARE(held.asked(), 1);

        QTest::keyClick(window, Qt::Key_Escape);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(popup->property("visible").toBool());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(held.asked(), 1);
        QVERIFY(DialogService::instance().openRequests().isEmpty());  // nor asks about the edit

        held.release();
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toString(), decision);
    }

    // A sheet a tile makes from its file on a tap opens with what the tap handed it, goes once it
    // has closed, and opens again on the next tap: a memory's and a tracker's row, and "Tune this
    // widget". The first time a user clicks, types into the sheet's field (past its limit, which
    // takes no more) and leaves it with Escape; the second time the sheet is reached by Tab alone
    // and opened with Enter or Space, and it shows what the tile handed it, not the text typed and
    // left (each opening is a new sheet: no draft is kept). A sheet answered by its buttons alone
    // starts the keys on its first one: opened by the click without the ring, by the keys with it,
    // and Tab goes on from there. Once it has closed, the keys and their ring are back on the
    // control that opened it.
    void sheetsOpenAgainOnceClosed_data()
    {
        QTest::addColumn<QString>("item");     // what the window holds, with the id "host"
        QTest::addColumn<QString>("tap");      // the control a user taps
        QTest::addColumn<QString>("sheet");    // the sheet's object name
        QTest::addColumn<QString>("shows");    // a text the tap handed the sheet
        QTest::addColumn<QString>("before");   // what is pressed before the field shows ("" for nothing)
        QTest::addColumn<QString>("field");    // the text field typed into ("" when the sheet has none)
        QTest::addColumn<QString>("leave");    // what is pressed after typing, before Escape ("" for nothing)
        QTest::addColumn<QString>("initial");  // what the field holds when the sheet opens
        QTest::addColumn<int>("limit");        // characters the field takes at most
        QTest::addColumn<int>("openKey");      // the key that opens the sheet from the keyboard
        QTest::addColumn<QString>("first");    // the control the keys start on ("" for none)
        QTest::addColumn<QString>("next");     // where Tab takes them from there
        QTest::newRow("a memory") << R"(ReviewSection {
        id: host; width: 900; kind: "memory"; tileId: "inbox_queue"
        rows: [{ id: "pa-1", title: "Office hours", capturedText: "Thursdays at the library", subjectName: "" }]
    })"
                                  << "memory-review-pa-1"
                                  << "memoryReviewSheet"
                                  << "Office hours"
                                  // Escape with an edit typed asks about it; "Cancel" puts the edit away first.
                                  << "memoryEdit"
                                  << "memoryEditor"
                                  << "memoryEdit"
                                  << "Thursdays at the library" << 10000 << int(Qt::Key_Return) << "memorySave"
                                  << "memoryDiscard";
        QTest::newRow("a tracker") << R"(ReviewSection {
        id: host; width: 900; kind: "tracking"; tileId: "inbox_queue"
        rows: [{ id: "ins-1", title: "Ward 4 newsletter", subtitle: "Quiet for 3 days", severity: "quiet", lastError: "" }]
    })"
                                   << "tracking-health-ins-1"
                                   << "trackingHealthSheet"
                                   << "Ward 4 newsletter"
                                   << ""
                                   << ""
                                   << ""
                                   << "" << 0 << int(Qt::Key_Space) << "trackerPrimary"
                                   << "trackerFirst";
        const QString tile = QStringLiteral(R"(WidgetTile {
        id: host; width: 400
        tile: ({ id: "reviews_queue", title: "Reviews", canTune: true,
                 settings: { widgetInstanceId: "wi-1", subject: { id: "sub-1", name: "Ward 4" }%1 } })
    })");
        QTest::newRow("a tile's settings, what it watches for") << tile.arg(QString()) << "tileSettings"
                                                                << "widgetSettingsSheet"
                                                                << "Ward 4"
                                                                << ""
                                                                << "focusArea/editor"
                                                                << ""
                                                                << "" << 500 << int(Qt::Key_Return) << ""
                                                                << "";
        QTest::newRow("a tile's settings, how to help")
            << tile.arg(QStringLiteral(R"(, actionPolicy: "Draft a reply for me")")) << "tileSettings"
            << "widgetSettingsSheet"
            << "Ward 4"
            << ""
            << "policyArea/editor"
            << "settingsCancel"
            << "Draft a reply for me" << 500 << int(Qt::Key_Space) << ""
            << "";
    }
    void sheetsOpenAgainOnceClosed()
    {
        QFETCH(QString, item);
        QFETCH(QString, tap);
        QFETCH(QString, sheet);
        QFETCH(QString, shows);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, leave);
        QFETCH(QString, initial);
        QFETCH(int, limit);
        QFETCH(int, openKey);
        QFETCH(QString, first);
        QFETCH(QString, next);
        DialogService::instance().attachHost();
        const auto detach = qScopeGuard([] { DialogService::instance().detachHost(); });
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(
            // A control beside the host, as a page has: Tab has somewhere to go and come back from.
            QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport App.Theme\nimport App.Views.Dashboard\n"
                           "Window {\n    width: 900; height: 700; visible: true\n    property alias host: host\n    %1\n"
                           "    TextActionButton { y: 650; text: \"Elsewhere\" }\n}")
                .arg(item)
                .toUtf8(),
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* host = root->property("host").value<QQuickItem*>();
        QVERIFY(host);
        // The sheet made in the host that is open now, if any.
        const auto openSheet = [&]() -> QObject* {
            for (QObject* made : host->findChildren<QObject*>(sheet))
                if (made->property("opened").toBool())
                    return made;
            return nullptr;
        };
        const auto showsText = [&](QObject* popup) {
            for (QQuickItem* shown : popup->findChildren<QQuickItem*>())
                if (shown->isVisible() && shown->property("text").toString() == shows)
                    return true;
            return false;
        };
        // An item of the open sheet by its path of object names ("focusArea/editor").
        const auto inSheet = [](QObject* popup, const QString& path) {
            QObject* at = popup;
            for (const QString& name : path.split(u'/'))
                at = at ? at->findChild<QObject*>(name) : nullptr;
            return qobject_cast<QQuickItem*>(at);
        };
        const auto click = [window](QQuickItem* target) {
            QTRY_VERIFY(target->isVisible() && target->width() > 0 && target->isEnabled());
            QVERIFY(apptest::waitForFrame(window));
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                              target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        };
        // Whether the keys are on the control or on the part of it that takes them, with the ring.
        const auto keysOn = [window](QQuickItem* control) {
            QQuickItem* held = window->activeFocusItem();
            return held && (held == control || control->isAncestorOf(held)) && held->property("visualFocus").toBool();
        };
        QString typed = QStringLiteral(" and what the press says");
        if (limit > 0 && limit <= 500)
            typed = typed.leftJustified(limit - int(initial.size()) + 5, u'x');
        for (int opening = 1; opening <= 2; ++opening) {
            const QString when = QStringLiteral("opening %1").arg(opening);
            QQuickItem* control = nullptr;
            QTRY_VERIFY((control = apptest::findVisibleItem(window, tap)) && control->width() > 0 && control->isEnabled());
            if (opening == 1) {
                click(control);
            } else {
                // The keyboard alone: Tab to the control, then the key a user would press.
                for (int tabs = 0; tabs < 12 && !keysOn(control); ++tabs)
                    QTest::keyClick(window, Qt::Key_Tab);
                QVERIFY2(keysOn(control), "Tab reaches the control that opens the sheet");
                QTest::keyClick(window, Qt::Key(openKey));
            }
            QPointer<QObject> popup;
            QTRY_VERIFY2((popup = openSheet()), qPrintable(when));
            QVERIFY(showsText(popup));
            if (!first.isEmpty()) {
                QQuickItem* start = inSheet(popup, first);
                QVERIFY(start);
                QTRY_VERIFY2(window->activeFocusItem() == start, qPrintable(when));
                // The ring only when the keys opened it.
                QCOMPARE(start->property("visualFocus").toBool(), opening == 2);
                QTest::keyClick(window, Qt::Key_Tab);
                QTRY_VERIFY2(keysOn(inSheet(popup, next)), qPrintable(when));
            }
            if (!field.isEmpty()) {
                if (!before.isEmpty() && opening == 1)
                    click(inSheet(popup, before));
                if (QTest::currentTestFailed())
                    return;
                QQuickItem* edit = nullptr;
                if (opening == 2 && !before.isEmpty()) {
                    // Not editing: the field is not shown, and the text shown is the captured one.
                    QVERIFY(!(edit = inSheet(popup, field)) || !edit->isVisible());
                } else {
                    QTRY_VERIFY((edit = inSheet(popup, field)) && edit->isVisible());
                    QCOMPARE(edit->property("text").toString(), initial);
                }
                if (opening == 1) {
                    click(edit);
                    if (QTest::currentTestFailed())
                        return;
                    QTRY_VERIFY(edit->hasActiveFocus());
                    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
                    for (QChar c : typed)
                        QTest::keyClick(window, c.toLatin1());
                    // Typed past its limit, the field took what fits.
                    const QString kept = (initial + typed).left(limit);
                    QCOMPARE(edit->property("text").toString(), kept);
                    // What ran past the field's lines scrolled inside it: the caret's line is in
                    // sight, in the field, or in the view the field scrolls in.
                    QVERIFY(apptest::waitForFrame(window));
                    QQuickItem* view = edit;
                    if (QQuickItem* content = edit->parentItem();
                        content && content->parentItem() && content->parentItem()->inherits("QQuickFlickable"))
                        view = content->parentItem();
                    const qreal caretY = edit->mapRectToScene(edit->property("cursorRectangle").toRectF()).center().y();
                    const QRectF seen = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
                    QVERIFY2(caretY >= seen.top() && caretY <= seen.bottom(),
                             qPrintable(QStringLiteral("the caret's line at y %1 lies outside %2..%3")
                                            .arg(caretY)
                                            .arg(seen.top())
                                            .arg(seen.bottom())));
                    if (!leave.isEmpty())
                        click(inSheet(popup, leave));
                    if (QTest::currentTestFailed())
                        return;
                }
            }
            // Cancel closed the settings sheet already; any other sheet goes with Escape.
            if (opening == 2 || leave != QLatin1String("settingsCancel"))
                QTest::keyClick(window, Qt::Key_Escape);
            // Closed, and gone with it; nothing asked about what was typed.
            QTRY_VERIFY2(!popup, qPrintable(when));
            QVERIFY(DialogService::instance().openRequests().isEmpty());
            // The keys are back on the control that opened it (the click gave them too).
            if (opening == 2)
                QTRY_VERIFY2(keysOn(control), qPrintable(when));
        }
    }

    // A decision is told to the home for the tile whose row was opened, even when the section
    // shows another widget by the time it lands (the widgets came again in another order): the
    // decided row leaves its own tile, not a row of the same id in the other one.
    void aDecisionLandsOnTheTileItWasOpenedFrom()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(import QtQuick
import QtQuick.Window
import App.Views.Dashboard
Window {
    width: 900; height: 700; visible: true
    property var decided: []
    property alias section: s
    ReviewSection {
        id: s
        width: 900
        kind: "memory"
        tileId: "inbox_queue"
        rows: [{ id: "pa-1", title: "Office hours", capturedText: "Thursdays at the library", subjectName: "" }]
        vm: QtObject {
            function reviewDecided(widgetId, section, rowId) { decided = decided.concat([widgetId + ":" + section + ":" + rowId]) }
            function toggleAudio(item) {}
        }
    }
})",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        const auto click = [window](QQuickItem* item) {
            QTRY_VERIFY(item->isVisible() && item->width() > 0 && item->property("enabled").toBool());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = apptest::findVisibleItem(window, QStringLiteral("memory-review-pa-1"))));
        click(row);
        QObject* section = root->property("section").value<QObject*>();
        QObject* sheet = nullptr;
        QTRY_VERIFY((sheet = section->findChild<QObject*>(QStringLiteral("memoryReviewSheet"))));
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* model = sheet->property("model").value<MemoryReviewSheetModel*>();
        QVERIFY(model);
        apptest::HeldAnswer held;
        model->setCalls([&held](QString, std::optional<QString>) -> QCoro::Task<void> { co_await held; },
                        [&held](QString) -> QCoro::Task<void> { co_await held; });
        auto* save = sheet->findChild<QQuickItem*>(QStringLiteral("memorySave"));
        QVERIFY(save);
        click(save);
        QTRY_COMPARE(held.asked(), 1);

        section->setProperty("tileId", QStringLiteral("news_watch"));
        held.release();
        QTRY_COMPARE(root->property("decided").toStringList(), QStringList{QStringLiteral("inbox_queue:memory:pa-1")});
    }

    // A pause or a report that fails is told under the sheet's text and by the client's own toast
    // as well; that toast stands clear of the sheet's buttons, so the one that tries again can be
    // pressed at once, with the toast still showing, in a narrow window and a wide one.
    void trackerSheetButtonsStandClearOfToasts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("button");
        QTest::newRow("800 x 700, pause") << 800 << 700 << "trackerFirst";
        QTest::newRow("420 x 700, report") << 420 << 700 << "trackerPrimary";
        QTest::newRow("1280 x 800, pause") << 1280 << 800 << "trackerFirst";
    }
    void trackerSheetButtonsStandClearOfToasts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, button);
        ToastQueue::instance().clear();
        const auto cleared = qScopeGuard([] { ToastQueue::instance().clear(); });
        SheetWindow shown;
        showSheet(shown, QStringLiteral("TrackingHealthSheet { id: s }\n    ToastHost {}"), QSize(width, height));
        if (QTest::currentTestFailed())
            return;
        QQuickWindow* window = shown.window;
        QObject* popup = shown.sheet;
        auto* tracker = popup->property("model").value<TrackingHealthSheetModel*>();
        QVERIFY(tracker);
        tracker->setProperty("inputStreamId", QStringLiteral("ins-1"));
        tracker->setProperty("severity", QStringLiteral("broken"));
        const auto down = [](QString) -> QCoro::Task<void> {
            throw std::runtime_error("Connection refused");
            co_return;
        };
        tracker->setCalls(down, down);
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        auto* pressed = popup->findChild<QQuickItem*>(button);
        QVERIFY(pressed);
        QTRY_VERIFY(pressed->isVisible() && pressed->width() > 0 && pressed->isEnabled());
        QVERIFY(apptest::waitForFrame(window));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          pressed->mapToScene(QPointF(pressed->width() / 2, pressed->height() / 2)).toPoint());
        QTRY_VERIFY(apptest::findVisibleItem(window, QStringLiteral("trackerError")));
        // What the client says of a request that met no service.
        ToastQueue::instance().show(QStringLiteral("Unable to reach the server. Please try again later."), {},
                                    ToastVariant::error);
        // Looked up at each look: the card goes once its time is up.
        const auto clearOf = [&](const char* name) {
            QQuickItem* toast = apptest::findVisibleItem(window, QStringLiteral("toast"));
            auto* item = popup->findChild<QQuickItem*>(QString::fromUtf8(name));
            return toast && item && toast->property("progress").toDouble() == 1.0 &&
                   !toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height()))
                        .intersects(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        };
        // Once the card has come in and the column has taken its place.
        QTRY_VERIFY2(clearOf("trackerPrimary") && clearOf("trackerFirst") && clearOf("trackerSecond"),
                     "the toast clear of the sheet's buttons");
        QVERIFY(pressed->isEnabled());
    }

    // Acting for the owner as the seed's staff member, who may not manage the account's social
    // accounts (the service refuses a pause or a report): the sheet's pause and report buttons are
    // off, in either wording, and the expected silence or the dismissal stays, with the keys
    // starting on it.
    void trackerSheetForAMember_data()
    {
        QTest::addColumn<QString>("severity");
        QTest::addColumn<QList<bool>>("enabled");  // the primary, the first and the second button
        QTest::newRow("quiet: only \"Yes, expected\"") << "quiet" << QList<bool>{true, false, false};
        QTest::newRow("broken: only the dismissal") << "broken" << QList<bool>{false, false, true};
    }
    void trackerSheetForAMember()
    {
        QFETCH(QString, severity);
        QFETCH(QList<bool>, enabled);
        const auto stop = staffSessionEnds();
        QVERIFY(s.start());
        s.reset();
        const auto own = apptest::ownAccountAtEnd();
        QVERIFY(actAsStaff());
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/App/Views/Dashboard/widgets/home_v2/TrackingHealthSheet.qml")));
        std::unique_ptr<QObject> sheet(component.create());
        QVERIFY2(sheet, qPrintable(component.errorString()));
        auto* m = sheet->property("model").value<TrackingHealthSheetModel*>();
        QVERIFY(m);
        m->setProperty("inputStreamId", QStringLiteral("ins-mendara-3"));
        m->setProperty("severity", severity);
        const char* buttons[] = {"trackerPrimary", "trackerFirst", "trackerSecond"};
        const auto keysStartOn = sheet->property("firstField").value<QObject*>();
        QVERIFY(keysStartOn);
        QCOMPARE(keysStartOn->objectName(), QString::fromUtf8(buttons[enabled.indexOf(true)]));
        for (int i = 0; i < 3; ++i) {
            auto* button = sheet->findChild<QObject*>(QString::fromUtf8(buttons[i]));
            QVERIFY2(button, buttons[i]);
            QCOMPARE(button->property("enabled").toBool(), enabled[i]);
            if (!enabled[i]) {
                // A press that starts a call is busy at once: this one started none.
                m->press(i);
                QVERIFY(!m->busy());
            }
        }
    }

    // A member whose session still says it may manage the social accounts, the right since taken
    // away: the service refuses the pause and the report, and the sheet says so in the refusal's
    // words instead of asking to try again.
    void trackerRefused()
    {
        const auto stop = staffSessionEnds();
        QVERIFY(s.start());
        s.reset();
        const auto own = apptest::ownAccountAtEnd();
        QVERIFY(actAsStaff());
        apptest::actAsMemberHolding({QStringLiteral("social_media_accounts_management")});
        TrackingHealthSheetModel m;
        m.setProperty("inputStreamId", QStringLiteral("ins-mendara-3"));
        QSignalSpy decided(&m, &TrackingHealthSheetModel::decided);
        const QString refusal = QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.");
        wait(m.run(TrackingHealth::Action::pause));
        QCOMPARE(m.errorText(), refusal);
        wait(m.run(TrackingHealth::Action::reportBroken));
        QCOMPARE(m.errorText(), refusal);
        QCOMPARE(decided.size(), 0);
        QCOMPARE(s.requests(QStringLiteral("/bios/input-streams/ins-mendara-3")).size(), 1);
    }

    void throughTheLocalService()
    {
        QVERIFY(s.start());
        s.reset();
        // A capture kept with an edit, one discarded; each decided once.
        wait(MemoryReviewApi::approve(QStringLiteral("pa-mendara-memory-1"), QStringLiteral(" Thursdays, at the library ")));
        const auto approved = s.requests(QStringLiteral("/pending-actions/pa-mendara-memory-1/approve"));
        QCOMPARE(approved.size(), 1);
        const auto stored = s.service->records(QStringLiteral("pending_actions"), QStringLiteral("mendara"));
        bool found = false;
        for (const auto& r : stored)
            if (r["id"] == "pa-mendara-memory-1") {
                found = true;
                QCOMPARE(r["status"].get<std::string>(), std::string("APPROVED"));
                QCOMPARE(r["editedPayload"].dump(), std::string(R"({"captures":[{"content":"Thursdays, at the library"}]})"));
            }
        QVERIFY(found);
        wait(MemoryReviewApi::reject(QStringLiteral("pa-mendara-memory-2")));
        QVERIFY_THROWS_EXCEPTION(DioException, wait(MemoryReviewApi::reject(QStringLiteral("pa-mendara-memory-2"))));
        QVERIFY_THROWS_EXCEPTION(DioException,
                                 wait(MemoryReviewApi::approve(QStringLiteral("pa-quorvel-memory-1"), std::nullopt)));

        // An emptied edit sent by hand is refused by the service too.
        s.reset();
        auto reply = s.service->request(
            MicroserviceHost::api, "POST", QStringLiteral("/pending-actions/pa-mendara-memory-1/approve"),
            ordered_json{{"editedPayload", {{"captures", {{{"content", "  "}}}}}}},
            {{"Authorization", "Bearer " + bearer(s, "usr-mendara-owner").toUtf8()}, {"X-Brand", "mendara"}});
        QCOMPARE(reply.status, 400);
        QCOMPARE(QString::fromStdString(reply.json.value("message", std::string())),
                 QStringLiteral("Each capture needs a short, non-empty \"content\""));

        // Trackers: paused and reported, only the account's own.
        wait(TrackingHealthApi::pause(QStringLiteral("ins-mendara-3")));
        wait(TrackingHealthApi::reportBroken(QStringLiteral("ins-mendara-4")));
        QVERIFY_THROWS_EXCEPTION(DioException, wait(TrackingHealthApi::pause(QStringLiteral("ins-quorvel-3"))));
        const auto pauses = s.requests(QStringLiteral("/bios/input-streams/ins-mendara-3"));
        QCOMPARE(pauses.size(), 1);
        QCOMPARE(Json::qstr(pauses[0]["method"]), QStringLiteral("PATCH"));

        // What was decided is gone from the widget's next data; the rest stays.
        wait(MemoryReviewApi::reject(QStringLiteral("pa-mendara-memory-2")));
        const auto stream = s.service->request(
            MicroserviceHost::api, "GET", QStringLiteral("/dashboard/stream"), nullptr,
            {{"Authorization", "Bearer " + bearer(s, "usr-mendara-owner").toUtf8()}, {"X-Brand", "mendara"}});
        QVERIFY(stream.body.contains("pa-mendara-memory-1"));
        QVERIFY(!stream.body.contains("pa-mendara-memory-2"));
        QVERIFY(!stream.body.contains("ins-mendara-3"));
        QVERIFY(!stream.body.contains("ins-mendara-4"));
        s.stop();
    }
};

APP_TEST_CLASS(TestReviewSheets)
#include "test_review_sheets.moc"
