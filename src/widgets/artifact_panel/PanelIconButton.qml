import QtQuick
import QtQuick.Controls
import App.Theme

// The panel chrome's square icon button: 32 px with its icon at 20 px, a faint hover fill while
// it can be used, the tooltip after 400 ms (also on a disabled button), the focus ring.
AbstractButton {
    id: button
    property string tip
    property string svgAsset
    property string glyph
    property color iconColor: AppTheme.txtSecondary
    property bool hoveredWhileEnabled: false
    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: tip
    onHoveredChanged: hoveredWhileEnabled = hovered && enabled
    onEnabledChanged: if (!enabled && !hovered) hoveredWhileEnabled = false
    readonly property color shownColor: enabled ? iconColor : AppTheme.txtTertiary
    background: Rectangle {
        radius: 6
        color: button.hoveredWhileEnabled ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
        Behavior on color { ColorAnimation { duration: 80 } }
        FocusRing { control: button; ringRadius: 6 }
    }
    contentItem: Item {
        SvgIcon {
            visible: button.svgAsset !== ""
            anchors.centerIn: parent
            width: 20; height: 20
            source: button.svgAsset
            color: button.shownColor
        }
        Text {
            textFormat: Text.PlainText
            visible: button.svgAsset === ""
            anchors.centerIn: parent
            text: button.glyph
            font.pixelSize: 17
            color: button.shownColor
        }
    }
    // A disabled button still explains itself on hover.
    HoverHandler { id: hover; cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    AppToolTip { objectName: "panelIconButtonTip"; delay: 400; visible: button.tip !== "" && (hover.hovered || button.visualFocus); text: button.tip }
}
