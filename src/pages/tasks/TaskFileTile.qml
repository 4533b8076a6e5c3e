import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Media

// One file of a task: a picture or video thumbnail, or an icon for a voice note (playing or
// not), a spreadsheet or another file; its name below; a remove button while hovered.
Item {
    id: tile
    // {"id", "name", "url", "type", "glyph", "asset"} (TaskDetailViewModel.files)
    property var file: ({})
    property bool playing: false
    signal openRequested()
    signal removeRequested()
    readonly property bool media: file.type === "IMAGE" || file.type === "VIDEO"
    objectName: "fileTile_" + (file.id || "")
    width: 96
    height: 112

    HoverHandler { id: hover }

    MediaTile {
        id: thumb
        objectName: "fileThumb"
        visible: tile.media
        width: 96; height: 86
        size: 96
        // Only a picture or a video has a thumbnail to load; a hidden tile fetches nothing.
        asset: tile.media && tile.file.asset ? tile.file.asset : ({})
        Accessible.name: tile.file.name || ""
        onClicked: tile.openRequested()
    }
    AbstractButton {
        id: iconTile
        objectName: "fileIcon"
        visible: !tile.media
        width: 96; height: 86
        focusPolicy: Qt.StrongFocus
        Accessible.name: (tile.file.glyph === "audio" ? (tile.playing ? "Pause " : "Play ") : "Open ") + (tile.file.name || "")
        onClicked: tile.openRequested()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 6
            color: Qt.rgba(0x6A / 255, 0x3D / 255, 0x94 / 255, 0.10)
            FocusRing { control: iconTile; ringRadius: 6 }
        }
        contentItem: Item {
            SvgIcon {
                objectName: "fileGlyph_" + (tile.file.glyph === "audio" ? (tile.playing ? "pause" : "play") : tile.file.glyph)
                anchors.centerIn: parent
                width: 26; height: 26
                color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94")
                source: tile.file.glyph === "audio" ? (tile.playing ? "assets/icons/ui_stop.svg" : "assets/icons/ui_play.svg")
                        : tile.file.glyph === "sheet" ? "assets/icons/ui_xlsx.svg" : "assets/icons/ui_document.svg"
            }
        }
    }
    AppText {
        y: 90
        width: parent.width
        text: tile.file.name || ""
        textStyle: "labelSmall"
        color: AppTheme.txtSecondary
    }
    AbstractButton {
        id: remove
        objectName: "removeFile"
        visible: hover.hovered || activeFocus
        x: parent.width - width + 6
        y: -6
        width: 22; height: 22
        focusPolicy: Qt.StrongFocus
        Accessible.name: "Remove file"
        onClicked: tile.removeRequested()
        background: Rectangle {
            radius: 11
            color: AppTheme.bgCard
            border.color: AppTheme.bdrLight
            FocusRing { control: remove; ringRadius: 11 }
        }
        contentItem: SvgIcon { anchors.centerIn: parent; width: 10; height: 10; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary }
    }
}
