import QtQuick
import QtQuick.Controls
import App.Theme

// The page's floating action (AppScaffold.floatingActionButton): a 56 px round button in the
// brand's primary colour with a white line icon, a hover shade, the focus ring and its tooltip.
AbstractButton {
    id: button
    property string svgAsset: "assets/icons/ui_plus.svg"
    property string tip

    width: 56
    height: 56
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: tip

    background: Rectangle {
        radius: width / 2
        color: button.down ? Qt.darker(AppTheme.primary, 1.15) : button.hovered ? Qt.lighter(AppTheme.primary, 1.08) : AppTheme.primary
        FocusRing { control: button; ringRadius: 28 }
    }
    contentItem: Item {
        SvgIcon {
            objectName: "fabIcon"
            anchors.centerIn: parent
            width: 24
            height: 24
            source: button.svgAsset
            color: "white"
        }
    }
    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    ToolTipSlot { shown: (button.hovered || button.visualFocus) && button.tip !== ""; text: button.tip }
}
