import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A small copy control: copies its text and shows a check mark for 1.5 s after the last copy.
// `code` copies a code block (trailing blanks left out); otherwise the text goes as it is.
AbstractButton {
    id: root
    property string copyText: ""
    property bool code: false
    property int iconSize: 16
    property color surface: "transparent"
    property color iconColor: AppTheme.txtSecondary
    property string idleTip: "Copy message"
    property bool copied: false
    implicitWidth: iconSize + 12
    implicitHeight: iconSize + 12
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: copied ? "Copied" : idleTip
    ToolTipSlot { shown: root.hovered; delay: 400; text: root.copied ? "Copied" : root.idleTip }

    onClicked: {
        if (code)
            ChatTools.copyCode(copyText)
        else
            ChatTools.copyText(copyText)
        copied = true
        reset.restart()
    }
    // Stops with the control: no reset fires after it is gone.
    Timer { id: reset; interval: 1500; onTriggered: root.copied = false }

    background: Rectangle {
        radius: 6
        color: root.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08)
             : root.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : root.surface
        FocusRing { control: root; ringRadius: 6 }
    }
    contentItem: Item {
        SvgIcon {
            anchors.centerIn: parent
            width: root.iconSize; height: root.iconSize
            source: "assets/icons/ui_copy.svg"
            color: root.iconColor
            opacity: root.copied ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InQuad } }
        }
        SvgIcon {
            objectName: "copiedMark"
            anchors.centerIn: parent
            width: root.iconSize; height: root.iconSize
            source: "assets/icons/ui_check.svg"
            color: AppTheme.primaryText
            opacity: root.copied ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        }
    }
}
