import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "/landing/stub": the placeholder landing after the vertical onboarding: what was picked, and a
// way to start over.
Item {
    id: page
    objectName: "stubLandingPage"
    property var route
    readonly property alias viewModel: landing

    StubLandingViewModel { id: landing }

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    PageTopBar {
        id: bar
        width: parent.width
        showBack: false
        fallbackRoute: "/dashboard"
    }
    Flickable {
        id: flick
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: Math.max(height, column.height + 80)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            width: Math.min(560, flick.width - 48)
            x: (flick.width - width) / 2
            y: Math.max(40, (flick.height - height) / 2)
            spacing: 16
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Your dashboard is being built"
                textStyle: "headlineSmall"
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Iteration 1 placeholder. The real landing arrives later."
                color: AppTheme.txtSecondary
            }
            Rectangle {
                objectName: "selectionsCard"
                width: parent.width
                height: picks.implicitHeight + 40
                radius: 16
                color: AppTheme.bgCard
                border.width: AppTheme.hairline
                border.color: AppTheme.bdrLight
                Column {
                    id: picks
                    x: 20; y: 20
                    width: parent.width - 40
                    spacing: 10
                    AppText { text: "WHAT YOU PICKED"; textStyle: "labelSmall"; letterSpacing: 1.0; color: AppTheme.txtTertiary }
                    AppText {
                        objectName: "noSelections"
                        visible: landing.rows.length === 0
                        text: "No selections recorded."
                        color: AppTheme.txtSecondary
                    }
                    Repeater {
                        model: landing.rows
                        delegate: Row {
                            required property var modelData
                            required property int index
                            objectName: "selectionRow" + index
                            width: picks.width
                            AppText { width: 100; text: modelData.label; color: AppTheme.txtTertiary; textFormat: Text.PlainText }
                            AppText { width: parent.width - 100; text: modelData.value; wrapMode: Text.Wrap; textFormat: Text.PlainText }
                        }
                    }
                }
            }
            CleanButton {
                objectName: "resetButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: "outline"
                text: "Reset and start over"
                onClicked: landing.reset()
            }
        }
    }
}
