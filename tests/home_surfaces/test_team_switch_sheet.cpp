// The team sheet's current team: its avatar is drawn on the brand colours, so its white letter
// shows; another team's avatar stays on the quiet fill.
#include "state/app_scope.h"
#include "test_main.h"
#include "theme/app_theme.h"
#include "view_models/team_context_view_model.h"
#include "visual_tree.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The views' QML plugins are imported once for this executable, by the dashboard page test.

namespace teamswitchsheet {
const char* const sheetQml = "import QtQuick\n"
                             "import QtQuick.Controls\n"
                             "import App.Views.Team\n"
                             "Item {\n"
                             "  property alias sheet: s\n"
                             "  anchors.fill: parent\n"
                             "  TeamSwitchModal { id: s; parent: Overlay.overlay }\n"
                             "}\n";

}  // namespace teamswitchsheet

class TeamSwitchSheetTest : public QObject {
    Q_OBJECT
private slots:
    void currentTeamAvatarIsOnTheBrandColours()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(teamswitchsheet::sheetQml, QUrl(QStringLiteral("qrc:/team_switch_sheet_test.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(420, 1000);
        std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY(root);
        root->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QObject* sheet = root->property("sheet").value<QObject*>();
        QVERIFY(sheet);
        // The card whose leader is the team context's current one is the current team.
        const QString current = AppScope::instance().teamContext()->currentLeaderIdText();
        const QVariantMap ana{{"leaderId", current},  {"initial", "A"},
                              {"leaderName", "Ana"},  {"leaderEmail", "ana@example.org"},
                              {"roleLabel", "Admin"}, {"permissionCount", 40}};
        const QVariantMap ben{{"leaderId", "other"},   {"initial", "B"},
                              {"leaderName", "Ben"},   {"leaderEmail", "ben@example.org"},
                              {"roleLabel", "Member"}, {"permissionCount", 32}};
        QMetaObject::invokeMethod(sheet, "open");
        // The first card's avatar, drawn: left of its letter, half way down.
        auto avatarColour = [&](const QVariantMap& team) {
            sheet->setProperty("memberships", QVariantList{team});
            QList<QQuickItem*> avatars;
            [&] {
                QTRY_COMPARE((avatars = apptest::visibleItemsNamed(window.contentItem(), QStringLiteral("teamAvatar"))).size(),
                             1);
            }();
            // The sheet's entry transition over (a popup is "opened" once it ends), then a frame drawn.
            [&] { QTRY_VERIFY_WITH_TIMEOUT(sheet->property("opened").toBool(), 10000); }();
            [&] { QVERIFY(apptest::waitForFrame(&window)); }();
            const QImage image = window.grabWindow();
            const QPointF p = avatars.constFirst()->mapToScene(QPointF(6, avatars.constFirst()->height() / 2));
            return image.pixelColor(int(p.x() * image.devicePixelRatio()), int(p.y() * image.devicePixelRatio()));
        };
        const QColor brand = avatarColour(ana);
        QVERIFY2(qAbs(brand.red() - AppTheme::primary().red()) < 40 && qAbs(brand.blue() - AppTheme::primary().blue()) < 40,
                 qPrintable(brand.name()));
        const QColor quiet = avatarColour(ben);
        QVERIFY2(quiet.lightness() > 150, qPrintable(quiet.name()));
    }
};

APP_TEST_CLASS(TeamSwitchSheetTest)
#include "test_team_switch_sheet.moc"
