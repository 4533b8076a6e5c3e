import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A 32 × 32 icon button of a top bar: an SVG icon (or a glyph) in the secondary text colour,
// highlighted on hover, with the keyboard focus ring and the design's tooltip.
AbstractButton {
    id: button
    property string svgAsset
    property string glyph
    property string tip
    property int iconSize: 18
    property color tint: AppTheme.txtSecondary
    property bool active: true

    width: 32
    height: 32
    opacity: active ? 1 : 0.4
    enabled: active
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: tip

    background: Rectangle {
        radius: 8
        color: button.hovered && button.active ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
        FocusRing { control: button; ringRadius: 8 }
    }
    contentItem: Item {
        // Only the face the button shows is made: its icon, or its glyph.
        Loader {
            anchors.centerIn: parent
            sourceComponent: button.svgAsset !== "" ? iconFace : glyphFace
        }
        Component {
            id: iconFace
            SvgIcon {
                width: button.iconSize
                height: button.iconSize
                source: button.svgAsset
                color: button.tint
            }
        }
        Component {
            id: glyphFace
            AppText {
                text: button.glyph
                size: button.iconSize
                lineHeightFactor: 1.0
                color: button.tint
            }
        }
    }
    HoverHandler { cursorShape: button.active ? Qt.PointingHandCursor : Qt.ArrowCursor }
    ToolTipSlot { shown: (button.hovered || button.visualFocus) && button.tip !== ""; text: button.tip }
}
