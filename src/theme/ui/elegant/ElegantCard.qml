import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The standard card: bgCard, radius 6, the elevation's shadow ("flat", "standard", "lifted"),
// an optional accent border at alpha 0.28, and a tap target with a ripple when onTap is set.
// A tappable card is a Tab stop with the focus ring too, and Return, Enter or Space taps it; a
// card's own handler for one of those keys (or its own ring) takes the place of the card's.
// Its children are laid out in a column inside the padding; an item that covers the whole card
// (a focus ring) takes the card as its parent instead.
Item {
    id: card
    property real padding: 16
    property real horizontalPadding: padding
    property real verticalPadding: padding
    property color accentColor: "transparent"
    property string elevation: "standard"
    property bool tappable: false
    property color color: AppTheme.bgCard
    property real radius: 6
    signal tapped()
    default property alias content: inner.data
    readonly property alias contentItem: inner
    property alias spacing: inner.spacing

    activeFocusOnTab: tappable
    // The keys a card does not handle itself: the ones it names (Keys.onSpacePressed and the
    // like) come before this. A key left over by a control inside the card is not the card's.
    Keys.onPressed: (event) => {
        if (!card.tappable || card.Window.activeFocusItem !== card || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                card.tapped()
        }
    }
    // The ring, made the first time the keys reach the card, unless the card draws one of its own.
    property Item _ring: null
    onActiveFocusChanged: {
        if (!activeFocus || _ring || !tappable)
            return
        for (let i = 0; i < children.length; ++i)
            if (children[i].objectName === "focusRing")
                return
        _ring = ringComponent.createObject(card)
    }
    Component {
        id: ringComponent
        FocusRing { control: card; ringRadius: card.radius }
    }

    implicitWidth: inner.childrenRect.width + 2 * horizontalPadding
    implicitHeight: inner.implicitHeight + 2 * verticalPadding

    ElegantShadow {
        target: surface
        radius: card.radius
        shadows: card.elevation === "lifted" ? [{ color: Qt.rgba(0, 0, 0, 0.09), dx: 0, dy: 3, blur: 14, spread: 0 }]
               : card.elevation === "standard" ? [{ color: Qt.rgba(0, 0, 0, 0.05), dx: 0, dy: 1, blur: 6, spread: 0 }] : []
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: card.radius
        color: card.color
        border.width: card.accentColor.a > 0 ? 1 : 0
        border.color: AppTheme.withAlpha(card.accentColor, 0.28)
    }
    // The hover and press tint, made the first time the pointer comes over a tappable card (a list
    // makes many cards, few of them are ever hovered), then kept. It starts clear, so the first
    // hover fades in as every later one does.
    Loader {
        objectName: "cardTint"
        anchors.fill: parent
        active: card.tappable && (tapArea.containsMouse || tapArea.pressed || item !== null)
        sourceComponent: Rectangle {
            radius: card.radius
            color: "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
            Component.onCompleted: color = Qt.binding(() => tapArea.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08)
                                                       : tapArea.containsMouse ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent")
        }
    }
    MouseArea {
        id: tapArea
        anchors.fill: parent
        enabled: card.tappable
        hoverEnabled: card.tappable
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: card.tapped()
    }
    Column {
        id: inner
        x: card.horizontalPadding
        y: card.verticalPadding
        width: card.width - 2 * card.horizontalPadding
    }
}
