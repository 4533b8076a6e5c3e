import QtQuick
import App.Core
import App.Theme

// The frame both strategy draft views share: the card (radius 20, a soft layered shadow, 28 × 24
// padding), the ribbon with the sparkles mark, and "Tweak something" / "Lock it in" at the end.
Item {
    id: frame
    property string ribbonTitle
    property string ribbonCaption
    property bool busy: false
    default property alias content: body.data
    signal lockInPressed()
    signal tweakPressed()
    width: parent ? parent.width : 560
    implicitHeight: surface.height + 12

    ElegantShadow {
        target: surface
        radius: 20
        shadows: [{ color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0x06 / 255), dx: 0, dy: 1, blur: 1, spread: 0 },
                  { color: Qt.rgba(0, 0, 0, 0x08 / 255), dx: 0, dy: 4, blur: 12, spread: 0 },
                  { color: Qt.rgba(0, 0, 0, 0x04 / 255), dx: 0, dy: 8, blur: 24, spread: 0 }]
    }
    Rectangle {
        id: surface
        width: parent.width
        height: column.implicitHeight + 48
        radius: 20
        color: AppTheme.bgCard
        Column {
            id: column
            x: 28
            y: 24
            width: parent.width - 56
            Row {
                spacing: 10
                Rectangle {
                    width: 32
                    height: 32
                    radius: 16
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.16) }
                        GradientStop { position: 1; color: Qt.rgba(0xB8 / 255, 0x5C / 255, 0x2E / 255, 0.10) }
                    }
                    SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_sparkles.svg"; color: "#D97548" }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    AppText { objectName: "ribbonTitle"; text: frame.ribbonTitle; size: 13; weight: 600; color: AppTheme.txtPrimary }
                    AppText { objectName: "ribbonCaption"; text: frame.ribbonCaption; size: 11; color: AppTheme.txtTertiary }
                }
            }
            Item { width: 1; height: 16 }
            Column { id: body; width: parent.width }
            Item {
                width: parent.width
                height: lockIn.height
                Row {
                    anchors.right: parent.right
                    spacing: 12
                    TextActionButton {
                        objectName: "tweakButton"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Tweak something"
                        textStyle: "labelLarge"
                        textWeight: 600
                        textColor: AppTheme.txtSecondary
                        enabled: !frame.busy
                        onClicked: frame.tweakPressed()
                    }
                    PrimaryButton {
                        id: lockIn
                        objectName: "lockInButton"
                        text: "Lock it in"
                        buttonHeight: 48
                        enabled: !frame.busy
                        onClicked: frame.lockInPressed()
                    }
                }
            }
        }
    }
}
