import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One file slot of a brand kit's form: its label, a clear mark while it holds a file (editable
// forms only), and one status line: a thin bar while it uploads, "Uploaded" once it holds a file,
// else what to pick. A tap picks a file only while the slot is empty and idle.
AbstractButton {
    id: zone
    property string label
    property string hint
    property string iconAsset: "assets/icons/ui_image.svg"
    property bool editable: false
    property bool uploading: false
    property bool hasFile: false
    signal cleared()

    readonly property bool tappable: editable && !hasFile && !uploading
    enabled: true
    // Also its Tab stop. The zone that picked keeps it until the keys leave: the toolkit refuses to
    // take the stop from the item that has the keys, and the zone then stayed one once it held a file.
    focusPolicy: tappable || activeFocus ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: tappable
    Accessible.name: label
    implicitHeight: box.implicitHeight

    background: Rectangle {
        radius: 8
        color: zone.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        FocusRing { control: zone; ringRadius: 8 }
    }
    contentItem: Item {
        implicitHeight: box.implicitHeight
        Column {
            id: box
            width: parent.width
            padding: 12
            spacing: 6
            Item {
                width: box.width - 24
                height: 20
                SvgIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; source: zone.iconAsset; color: AppTheme.txtSecondary }
                AppText {
                    x: 24
                    width: parent.width - 48
                    anchors.verticalCenter: parent.verticalCenter
                    text: zone.label
                    textStyle: "labelLarge"
                    weight: 600
                    color: AppTheme.txtPrimary
                    elide: Text.ElideRight
                }
                ShellIconButton {
                    objectName: zone.objectName + "Clear"
                    visible: zone.editable && zone.hasFile
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 12
                    svgAsset: "assets/icons/ui_close.svg"
                    tip: "Clear " + zone.label
                    onClicked: zone.cleared()
                }
            }
            Rectangle {
                objectName: zone.objectName + "Progress"
                visible: zone.uploading
                width: box.width - 24
                height: 3
                radius: 1.5
                color: AppTheme.withAlpha(AppTheme.accent, 0.2)
                Rectangle {
                    id: sweep
                    width: parent.width / 3
                    height: parent.height
                    radius: parent.radius
                    color: AppTheme.accent
                    NumberAnimation on x { running: zone.uploading; loops: Animation.Infinite; from: 0; to: sweep.parent.width - sweep.width; duration: 900 }
                }
            }
            AppText {
                objectName: zone.objectName + "Status"
                visible: !zone.uploading
                width: box.width - 24
                text: zone.hasFile ? "Uploaded" : (zone.editable ? "Tap to upload  |  " + zone.hint : zone.hint)
                textStyle: "bodySmall"
                color: zone.hasFile ? AppTheme.toneColor("success") : AppTheme.txtTertiary
                elide: Text.ElideRight
            }
        }
    }
}
