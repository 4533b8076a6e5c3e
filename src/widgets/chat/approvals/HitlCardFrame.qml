import QtQuick
import App.Core
import App.Theme

// The frame of every approval card: the spaced header, the body, a hairline and the answer row.
// `actionable` false (a settled or unreadable request) leaves the answer row out; `canApprove`
// false offers only Decline; while `busy` the buttons do nothing and Approve spins.
Item {
    id: frame
    property string header: "APPROVAL NEEDED"
    property bool busy: false
    property bool canApprove: true
    property bool actionable: true
    property bool showActions: true
    property string approveLabel: "Approve"
    property string declineLabel: "Decline"
    property real padding: 16
    default property alias body: bodyColumn.data
    signal approveRequested()
    signal declineRequested()
    implicitWidth: 460
    implicitHeight: column.implicitHeight + 2 * padding

    ElegantShadow {
        target: surface
        shadows: AppTheme.isDark ? [] : [{ color: AppTheme.withAlpha(AppTheme.accent, 0.10), dx: 0, dy: 2, blur: 18, spread: 0 }, { color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 1, blur: 6, spread: 0 }]
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 12
        color: AppTheme.hitlCardBg
        border.width: 1
        border.color: AppTheme.hitlBorderColor
    }
    Column {
        id: column
        x: frame.padding
        y: frame.padding
        width: frame.width - 2 * frame.padding
        AppText {
            objectName: "hitlHeader"
            width: parent.width
            text: frame.header
            textStyle: "labelSmall"
            weight: 600
            letterSpacing: 1.2
            color: AppTheme.hitlHeaderColor
        }
        Item { width: 1; height: 12 }
        Column { id: bodyColumn; width: parent.width; spacing: 12 }
        Item { width: 1; height: 14; visible: actionRow.visible }
        Rectangle { width: parent.width; height: 1; color: AppTheme.hitlSeparatorColor; visible: actionRow.visible }
        Item { width: 1; height: 12; visible: actionRow.visible }
        Row {
            id: actionRow
            objectName: "actionRow"
            visible: frame.actionable && frame.showActions
            width: parent.width
            spacing: 12
            ApprovalPillButton {
                objectName: "approveButton"
                visible: frame.canApprove
                width: frame.canApprove ? (parent.width - 12) / 2 : 0
                text: frame.approveLabel
                primary: true
                busy: frame.busy
                onClicked: if (!frame.busy) frame.approveRequested()
            }
            ApprovalPillButton {
                objectName: "declineButton"
                width: frame.canApprove ? (parent.width - 12) / 2 : parent.width
                text: frame.declineLabel
                primary: false
                onClicked: if (!frame.busy) frame.declineRequested()
            }
        }
    }
}
