import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A 32 px icon button of the conversation column, with a tooltip and a focus ring.
AbstractButton {
    id: root
    property string iconSource: ""
    property string tip: ""
    property color iconColor: AppTheme.txtTertiary
    property int iconSize: 16
    property color fill: "transparent"
    implicitWidth: 32
    implicitHeight: 32
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: tip
    ToolTipSlot { shown: root.hovered && root.tip.length > 0; delay: 400; text: root.tip }
    background: Rectangle {
        radius: 8
        color: root.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : root.fill
        FocusRing { control: root; ringRadius: 8 }
    }
    contentItem: Item {
        SvgIcon { anchors.centerIn: parent; width: root.iconSize; height: root.iconSize; source: root.iconSource; color: root.iconColor }
    }
}
