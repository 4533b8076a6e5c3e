import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The one row shape of the transcript's link cards: a leading icon tile (or a picture), a bold
// name on one line, a small line under it and a trailing affordance; the whole card is one tap
// target that takes keyboard focus. A skeleton row shows two placeholder bars and takes no tap.
AbstractButton {
    id: row
    property string iconSource: ""
    property color iconColor: AppTheme.txtSecondary
    property string title: ""
    property string subtitle: ""
    property string affordance: "chevron"  // "chevron" or "external"
    property bool skeleton: false
    property string thumbnail: ""  // a picture instead of the icon tile

    implicitWidth: 420
    implicitHeight: 60
    width: Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    enabled: !skeleton
    focusPolicy: skeleton ? Qt.NoFocus : Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: title
    hoverEnabled: true

    HoverHandler { cursorShape: row.skeleton ? Qt.ArrowCursor : Qt.PointingHandCursor }

    background: Item {
        ElegantShadow {
            target: surface
            radius: 10
            shadows: [{ color: Qt.rgba(0, 0, 0, 0.05), dx: 0, dy: 1, blur: 6, spread: 0 }]
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 10
            color: row.down ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08) : row.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : AppTheme.bgCard
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrLight
        }
        FocusRing { control: row; ringRadius: 10 }
    }

    contentItem: Item {
        Rectangle {
            id: tile
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            radius: 8
            color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.08)
            clip: true
            SvgIcon {
                anchors.centerIn: parent
                width: 20; height: 20
                visible: row.thumbnail.length === 0 || picture.status === Image.Error
                source: row.thumbnail.length > 0 ? "assets/icons/ui_image.svg" : row.iconSource
                color: row.skeleton ? AppTheme.txtTertiary : row.iconColor
                opacity: row.thumbnail.length > 0 && picture.status === Image.Error ? 0.5 : 1
            }
            Image {
                id: picture
                anchors.fill: parent
                visible: row.thumbnail.length > 0 && status === Image.Ready
                source: row.thumbnail.length > 0 ? ChatTools.imageSource(row.thumbnail) : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 80
                sourceSize.height: 80
            }
            SpinnerIndicator {
                anchors.centerIn: parent
                width: 18; height: 18
                visible: row.thumbnail.length > 0 && picture.status === Image.Loading
            }
        }
        Column {
            anchors { left: tile.right; leftMargin: 12; right: trail.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: row.skeleton ? 8 : 2
            visible: !row.skeleton
            AppText {
                width: parent.width
                text: row.title
                size: 14
                weight: Font.DemiBold
                color: AppTheme.txtPrimary
            }
            AppText {
                width: parent.width
                visible: row.subtitle.length > 0
                text: row.subtitle
                size: 12
                color: AppTheme.txtSecondary
            }
        }
        Column {
            anchors { left: tile.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8
            visible: row.skeleton
            Rectangle { width: 160; height: 10; radius: 5; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.14) }
            Rectangle { width: 96; height: 8; radius: 4; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.09) }
        }
        SvgIcon {
            id: trail
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 16; height: 16
            source: row.affordance === "external" ? "assets/icons/ui_external.svg" : "assets/icons/ui_chevron_right.svg"
            color: AppTheme.txtTertiary
        }
    }
}
