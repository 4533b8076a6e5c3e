import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The starter prompts of an empty chat: the first three presets as full-width cards; a tap hands
// the preset's prompt (not its title) to `selected`.
Column {
    id: grid
    property var presets: []
    signal selected(string prompt)
    objectName: "chatPresetGrid"
    spacing: 8
    visible: presets.length > 0
    Repeater {
        model: grid.presets.slice(0, 3)
        delegate: AbstractButton {
            id: card
            required property var modelData
            objectName: "presetCard"
            width: grid.width
            height: 52
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.name: modelData.title
            onClicked: grid.selected(modelData.prompt)
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle {
                radius: 16
                color: card.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : AppTheme.bgCard
                border.width: AppTheme.hairline
                border.color: AppTheme.bdrLight
                FocusRing { control: card; ringRadius: 16 }
            }
            contentItem: AppText {
                horizontalAlignment: Text.AlignHCenter
                text: card.modelData.title
                size: 15
                weight: Font.Medium
                color: AppTheme.txtPrimary
            }
        }
    }
}
