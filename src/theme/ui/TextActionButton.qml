import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A quiet text action: transparent at rest, `hoverColor` while hovered, `pressedColor` while
// pressed, radius 4. The label uses `textColor` in `textStyle` at `textWeight`; `iconSource`, when
// set, is a line icon before it in the same colour.
AbstractButton {
    id: button
    // The design's indigo at 10 % and its violet at 15 %, as literals (#AARRGGBB) that no button
    // has to work out.
    property color hoverColor: "#1a3d4a94"
    property color pressedColor: "#266a3d94"
    property color textColor: AppTheme.txtSecondary
    property string textStyle: "labelMedium"
    property int textWeight: 600
    property real radius: 4
    property string iconSource

    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: enabled
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Disabled while what it started is under way, it gets the keys back with its ring.
    FocusRingKeeper {}
    // A press takes the keys from another button, never from a text field.
    PressTakesKeys {}

    background: Rectangle {
        radius: button.radius
        color: !button.enabled ? "transparent" : button.pressed ? button.pressedColor : button.hovered ? button.hoverColor : "transparent"
    }
    // The words are the content; an icon, when set, sits before them, the two centred together.
    // Lists show many of these buttons, so the icon and the focus ring are made only when wanted,
    // and the words are the theme's text in `textStyle` at `textWeight` with the font and line
    // height given whole by the theme, cheaper to make than a text binding each part of its font.
    contentItem: Text {
        id: label
        objectName: "buttonLabel"
        readonly property real iconRoom: button.iconSource.length > 0 ? 22 : 0
        leftPadding: iconRoom
        text: button.text
        textFormat: Text.PlainText
        font: AppTheme.font(button.textStyle, button.textWeight)
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(font.pixelSize * AppTheme.lineHeight(button.textStyle))
        color: button.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    property Item _icon: null
    property Item _ring: null
    function _makeIcon() {
        if (iconSource.length > 0 && !_icon && label && contentItem === label)
            _icon = iconComponent.createObject(label)
    }
    onIconSourceChanged: _makeIcon()
    Component.onCompleted: _makeIcon()
    // The ring follows the background's corners, which a caller's own background may round more.
    onVisualFocusChanged: if (visualFocus && !_ring && background)
        _ring = ringComponent.createObject(background, { control: button, ringRadius: Qt.binding(() => background.radius !== undefined ? background.radius : button.radius) })
    Component {
        id: iconComponent
        SvgIcon {
            objectName: "buttonIcon"
            visible: button.iconSource.length > 0
            // Beside the words as they are centred in the room the icon leaves.
            x: Math.round((label.width - label.iconRoom - label.contentWidth) / 2)
            y: Math.round((label.height - height) / 2)
            width: 16
            height: 16
            source: button.iconSource
            color: button.textColor
        }
    }
    Component { id: ringComponent; FocusRing {} }
    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
