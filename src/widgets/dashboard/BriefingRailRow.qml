import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// One row of a briefing rail: the module colour strip and icon, the count, the caption and its
// context; a tap opens the widget in place.
AbstractButton {
    id: row
    property var entry: ({})
    property bool open: false
    signal toggled()
    readonly property real a: entry.isHero ? 0.55 : 1
    // The module's colour for the stripe and the icon, lightened or darkened where it would not
    // stand out from the card (the palette's near-black in the dark theme).
    readonly property color colour: AppTheme.legibleOn(entry.color !== undefined && entry.color !== null ? entry.color : AppTheme.accent,
                                                       AppTheme.bgCard, 3)
    height: 48
    focusPolicy: Qt.StrongFocus
    Accessible.name: entry.label || ""
    onClicked: toggled()
    Keys.onReturnPressed: toggled()
    background: Item {
        ElegantShadow { target: bg; radius: 6; shadows: [{ color: Qt.rgba(0, 0, 0, 0.05), dx: 0, dy: 1, blur: 6, spread: 0 }] }
        Rectangle { id: bg; anchors.fill: parent; radius: 6; color: AppTheme.bgCard; clip: true
            Rectangle { width: 4; height: parent.height; color: AppTheme.withAlpha(row.colour, row.a) }
        }
        FocusRing { control: row; ringRadius: 6 }
    }
    contentItem: Item {
        Row {
            x: 16
            width: parent.width - 16 - 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
            Item {
                width: 18; height: 18
                anchors.verticalCenter: parent.verticalCenter
                SvgIcon { anchors.fill: parent; visible: (row.entry.iconAsset || "") !== ""; source: row.entry.iconAsset || ""; color: AppTheme.withAlpha(row.colour, row.a) }
                Text {
                    anchors.centerIn: parent
                    visible: (row.entry.iconAsset || "") === ""
                    textFormat: Text.PlainText
                    text: IconGlyphs.glyph(row.entry.icon || 0)
                    font.family: IconGlyphs.family
                    font.pixelSize: 18
                    color: AppTheme.withAlpha(row.colour, row.a)
                }
            }
            Item { width: 12; height: 1 }
            AppText {
                id: count
                visible: (row.entry.count || 0) > 0
                anchors.verticalCenter: parent.verticalCenter
                text: String(row.entry.count || 0)
                size: 16; weight: 600; color: AppTheme.withAlpha(AppTheme.txtPrimary, row.a)
                rightPadding: 8
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 18 - 12 - (count.visible ? count.width : 0) - 12 - 18
                clip: true
                AppText { id: label; text: row.entry.label || ""; size: 16; letterSpacing: 0.2; color: AppTheme.withAlpha(AppTheme.txtPrimary, row.a); width: Math.min(implicitWidth, parent.width) }
                AppText {
                    visible: (row.entry.subtitle || "") !== "" && label.width < parent.width
                    width: Math.max(0, parent.width - label.width)
                    text: "  \u00B7  " + (row.entry.subtitle || "")
                    size: 16; letterSpacing: 0.2; color: AppTheme.withAlpha(AppTheme.txtSecondary, row.a)
                }
            }
            Item { width: 12; height: 1 }
            TileGlyph {
                anchors.verticalCenter: parent.verticalCenter
                code: 0xF0142; size: 18
                color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.7 * row.a)
                rotation: row.open ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: 180 } }
            }
        }
    }
}
