import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One tappable card of the settings pages: an icon in a small box, a title with a subtitle under
// it, and at the end a chevron, or what the page puts in `trailing` (a selection mark, a copy
// icon, a spinner). One step smaller when `compact`.
AbstractButton {
    id: card
    property string glyph
    property string title
    property string subtitle
    property bool compact: false
    property bool subtitleTabular: false
    property Component trailing: chevron
    width: parent ? parent.width : 320
    implicitHeight: Math.max(row.implicitHeight + 28, compact ? 60 : 68)
    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    Keys.onSpacePressed: if (enabled) clicked()

    background: Item {
        ElegantCard {
            anchors.fill: parent
            elevation: "flat"
            accentColor: AppTheme.bdrNeutral
            color: card.hovered && card.enabled ? Qt.tint(AppTheme.bgCard, AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04)) : AppTheme.bgCard
        }
        FocusRing { control: card; ringRadius: 6 }
    }
    contentItem: Item {
        Row {
            id: row
            x: 14
            width: parent.width - 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Rectangle {
                width: card.compact ? 32 : 38
                height: width
                radius: 8
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.withAlpha(AppTheme.accent, 0.12)
                SvgIcon {
                    objectName: "navCardIcon"
                    anchors.centerIn: parent
                    width: card.compact ? 16 : 20
                    height: width
                    source: card.glyph
                    // The accent is one constant; reading isDark here is what repaints the tint when the theme changes.
                    color: AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent)
                }
            }
            Column {
                width: row.width - (card.compact ? 32 : 38) - trailer.width - 28
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AppText {
                    objectName: "navCardTitle"
                    width: parent.width
                    text: card.title
                    size: card.compact ? 14 : 15
                    weight: Font.DemiBold
                    color: AppTheme.txtPrimary
                }
                // In a narrow content column (a 900 px window beside the settings menu) a
                // subtitle takes a second line rather than lose its end.
                AppText {
                    objectName: "navCardSubtitle"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    visible: card.subtitle !== ""
                    text: card.subtitle
                    size: card.compact ? 12 : 13
                    color: AppTheme.txtSecondary
                }
            }
            Loader {
                id: trailer
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: card.trailing
            }
        }
    }
    HoverHandler { cursorShape: card.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

    Component {
        id: chevron
        SvgIcon { width: 18; height: 18; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
    }
}
