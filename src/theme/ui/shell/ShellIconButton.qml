import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A square icon button of the shell's chrome: an SVG (tinted) or a glyph, a hover fill, the
// keyboard focus ring, and a tooltip (to the right in the rail, below elsewhere).
AbstractButton {
    id: button
    property string svgAsset
    property string glyph
    property int iconSize: 16
    property color tint: AppTheme.txtPrimary
    property color hoverFill: AppTheme.bgCard
    property color fill: "transparent"
    property bool filled: false          // `fill` instead of the hover fill
    property bool railTooltip: false
    property string tip
    implicitWidth: 32
    implicitHeight: 32
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: tip
    // Enter acts on a focused button as Space does.
    Keys.onReturnPressed: function(event) { if (enabled) button.clicked(); event.accepted = true }
    Keys.onEnterPressed: function(event) { if (enabled) button.clicked(); event.accepted = true }
    background: Rectangle {
        radius: 6
        color: button.filled ? button.fill : (button.hovered ? button.hoverFill : "transparent")
        FocusRing { control: button; ringRadius: 6 }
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
                width: button.iconSize; height: button.iconSize
                source: button.svgAsset
                color: button.tint
            }
        }
        Component {
            id: glyphFace
            Text {
                textFormat: Text.PlainText
                text: button.glyph
                font.pixelSize: button.iconSize
                color: button.tint
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    // A press answers the tooltip's question: it goes, and comes back only when the pointer or the
    // keyboard comes to the button again (it would stand over what the press opened).
    RightTooltip { id: railTip; visible: button.railTooltip; message: button.tip; focusShows: button.visualFocus }
    onClicked: if (button.railTooltip) railTip.dismiss()
    ToolTipSlot { shown: !button.railTooltip && button.tip !== "" && (button.hovered || button.visualFocus); text: button.tip }
}
