import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One review in the list: the star tile, title, excerpt and subtitle, the provider's glyph and
// the reply chip. The whole row opens the review.
AbstractButton {
    id: row
    property var entry: ({})
    activeFocusOnTab: true
    Accessible.name: entry.title || ""
    implicitHeight: card.implicitHeight

    background: FocusRing { control: row; ringRadius: 12 }
    contentItem: ElegantCard {
        id: card
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                objectName: "starTile"
                width: 36
                height: 36
                radius: 8
                color: AppTheme.withAlpha(AppTheme.toneColor(row.entry.ratingTone || "neutral"), 0.12)
                AppText {
                    anchors.centerIn: parent
                    text: row.entry.ratingText || ""
                    textFormat: Text.PlainText
                    color: AppTheme.toneColor(row.entry.ratingTone || "neutral")
                    weight: 700
                }
            }
            Column {
                width: parent.width - 36 - side.width - 24
                spacing: 2
                AppText {
                    width: parent.width
                    text: row.entry.title || ""
                    textFormat: Text.PlainText
                    weight: 600
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    width: parent.width
                    text: row.entry.excerpt || ""
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    width: parent.width
                    visible: text.length > 0
                    text: row.entry.subtitle || ""
                    textFormat: Text.PlainText
                    size: 12
                    color: AppTheme.txtTertiary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            Column {
                id: side
                spacing: 6
                // The provider's mark: Google's own, else the review star, as line icons.
                SvgIcon {
                    objectName: "providerMark"
                    anchors.right: parent.right
                    width: 16; height: 16
                    source: row.entry.googleMark ? "assets/icons/google.svg" : "assets/icons/star.svg"
                    color: AppTheme.txtSecondary
                }
                ElegantToneChip {
                    visible: (row.entry.chip || "").length > 0
                    label: row.entry.chip || ""
                    tone: row.entry.chipTone || "neutral"
                }
            }
        }
    }
}
