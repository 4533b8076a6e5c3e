import QtQuick
import App.Theme

// One tappable choice of the vertical onboarding: an icon bubble in the choice's accent, the title
// over the description and, laid out horizontally, a chevron at the end. Hover warms the border
// and the chevron, a press sinks the card a little; every change eases over 220 ms.
FocusScope {
    id: card
    property string title
    property string description
    property string icon
    // A line icon of the theme drawn in the bubble instead of `icon` (the catalogue's own mark).
    property string iconSource
    property color accentColor: AppTheme.primary
    property string layout: "horizontal"  // or "vertical"
    readonly property bool horizontal: layout !== "vertical"
    readonly property bool hovered: pointer.hovered
    readonly property bool pressed: tapper.pressed
    signal tapped()

    activeFocusOnTab: true
    implicitWidth: horizontal ? 420 : 200
    implicitHeight: (horizontal ? Math.max(bubble.height, texts.implicitHeight) : bubble.height + 14 + texts.implicitHeight) + 40
    scale: pressed ? 0.99 : 1
    Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
    Keys.onReturnPressed: card.tapped()
    Keys.onEnterPressed: card.tapped()
    Keys.onSpacePressed: card.tapped()
    Accessible.role: Accessible.Button
    Accessible.name: title

    ElegantShadow {
        target: frame
        radius: 16
        shadows: AppTheme.isDark ? [] : card.hovered ? [{ color: Qt.rgba(0, 0, 0, 0.07), dx: 0, dy: 8, blur: 24, spread: 0 },
                                 { color: Qt.rgba(0, 0, 0, 0.05), dx: 0, dy: 3, blur: 8, spread: 0 },
                                 { color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 1, blur: 2, spread: 0 }]
                              : [{ color: Qt.rgba(0, 0, 0, 0.04), dx: 0, dy: 4, blur: 14, spread: 0 },
                                 { color: Qt.rgba(0, 0, 0, 0.03), dx: 0, dy: 1, blur: 4, spread: 0 },
                                 { color: Qt.rgba(0, 0, 0, 0.02), dx: 0, dy: 0, blur: 1, spread: 0 }]
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 16
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: AppTheme.isDark ? "#2D2D2D" : "#FCFAF8" }
            GradientStop { position: 1; color: AppTheme.isDark ? "#282828" : "#FAF7F4" }
        }
        border.width: card.hovered ? 1 : AppTheme.hairline
        // The theme's colour helpers are plain calls: reading isDark here is what repaints them on a theme change.
        border.color: card.hovered ? AppTheme.withAlpha(AppTheme.accentAdaptedFor(AppTheme.isDark, card.accentColor), 0.30) : AppTheme.warmBorderSubtleClr
        Behavior on border.width { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: 220; easing.type: Easing.OutCubic } }
        FocusRing { control: card; ringRadius: 16 }
    }

    Rectangle {
        id: glow
        anchors.centerIn: bubble
        width: bubble.width + 12
        height: width
        radius: width / 2
        color: AppTheme.withAlpha(card.accentColor, 0.22)
        opacity: card.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        id: bubble
        x: 20
        y: card.horizontal ? (card.height - height) / 2 : 20
        width: 56
        height: 56
        radius: 28
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: card.accentColor }
            GradientStop { position: 1; color: AppTheme.withAlpha(card.accentColor, card.accentColor.a * 0.55) }
        }
        AppText {
            anchors.centerIn: parent
            visible: card.iconSource === ""
            text: card.icon
            size: 26
            // White on the accent fill: the accent's own text colour would vanish into it.
            color: "white"
        }
        SvgIcon {
            anchors.centerIn: parent
            visible: card.iconSource !== ""
            width: 26; height: 26
            source: card.iconSource
            color: "white"
        }
    }
    Column {
        id: texts
        x: card.horizontal ? bubble.x + bubble.width + 16 : 20
        y: card.horizontal ? (card.height - implicitHeight) / 2 : bubble.y + bubble.height + 14
        width: card.horizontal ? chevron.x - x - 12 : card.width - 40
        spacing: 4
        AppText {
            width: parent.width
            text: card.title
            textStyle: "bodyLarge"
            weight: Font.DemiBold
            color: AppTheme.warmTextNearBlackClr
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }
        AppText {
            width: parent.width
            text: card.description
            textStyle: "bodyMedium"
            color: AppTheme.warmTextBodyClr
            wrapMode: Text.WordWrap
            maximumLineCount: 3
        }
    }
    AppText {
        id: chevron
        visible: card.horizontal
        x: card.width - 20 - width + (card.hovered ? 4 : 0)
        anchors.verticalCenter: parent.verticalCenter
        text: "\u203A"
        size: 26
        color: card.hovered ? AppTheme.accentTextFor(AppTheme.isDark, card.accentColor) : AppTheme.warmTextMutedClr
        Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on color { ColorAnimation { duration: 220; easing.type: Easing.OutCubic } }
    }

    HoverHandler { id: pointer; cursorShape: Qt.PointingHandCursor }
    TapHandler {
        id: tapper
        onTapped: {
            card.forceActiveFocus(Qt.MouseFocusReason)
            card.tapped()
        }
    }
}
