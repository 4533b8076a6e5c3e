import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A task's status as a small coloured label, with an optional chevron; tappable when `tappable`.
// Lists and boards show many: the words are the content itself, the chevron sits on the
// background beside them, and the focus ring is made the first time the keyboard reaches it.
AbstractButton {
    id: pill
    property string status: "PENDING"
    // The words shown; the status's own label unless a caller has them already.
    property string label: TaskVisuals.statusLabel(status)
    property bool chevron: false
    property bool tappable: false
    // The words in the status's colour (a stuck task's in the theme's red for words on the dark
    // theme); the fill and the border a tint of its plain colour, which those words read on.
    readonly property color tone: TaskVisuals.statusColor(status, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.markedErrorText)
    readonly property color tint: TaskVisuals.statusColor(status, AppTheme.txtSecondary, AppTheme.txtTertiary, "#E53E3E")
    implicitWidth: words.implicitWidth + (chevron ? 13 : 0) + 14
    implicitHeight: 22
    leftPadding: 7
    rightPadding: chevron ? 20 : 7
    // The words' line, at its own height, where a centred row of them stood: on a whole pixel,
    // the odd one below.
    topPadding: Math.floor((height - words.implicitHeight) / 2)
    bottomPadding: height - topPadding - words.implicitHeight
    enabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    Accessible.name: "Status: " + pill.label
    HoverHandler { cursorShape: pill.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor }
    background: Rectangle {
        radius: 6
        color: AppTheme.withAlpha(pill.tint, 0.10)
        border.width: 1
        border.color: AppTheme.withAlpha(pill.tint, 0.22)
        SvgIcon { visible: pill.chevron; x: pill.leftPadding + words.width + 3; y: 6; width: 10; height: 10; source: "assets/icons/ui_chevron_down.svg"; color: AppTheme.withAlpha(pill.tone, 0.7) }
    }
    contentItem: AppText { id: words; objectName: "statusPillLabel"; text: pill.label; textStyle: "labelSmall"; weight: 500; color: pill.tone }

    property Item ring: null
    onVisualFocusChanged: if (visualFocus && !ring) ring = ringComponent.createObject(background, { control: pill, ringRadius: 6 })
    Component { id: ringComponent; FocusRing {} }
}
