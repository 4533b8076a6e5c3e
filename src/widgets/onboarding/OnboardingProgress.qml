import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// The step-based onboarding's header: "Setup Progress" with its percentage, the bar, and one chip
// per step (the current one outlined, done ones green, failed ones red, a running one spinning).
Column {
    id: header
    objectName: "onboardingProgress"
    // One map per step: {title, number, isCurrent, isCompleted, isSkipped, isFailed, isInProgress}.
    property var chips: []
    property real progress: 0
    property string progressLabel: "0%"
    readonly property color accent: "#3D4A94"
    spacing: 0

    Item {
        width: parent.width
        height: Math.max(titleText.implicitHeight, percent.implicitHeight)
        AppText { id: titleText; text: "Setup Progress"; size: 14; weight: 500; color: AppTheme.txtPrimary }
        AppText {
            id: percent
            objectName: "progressPercent"
            anchors.right: parent.right
            text: header.progressLabel
            size: 14
            weight: 600
            color: AppTheme.isDark ? Qt.lighter(header.accent, 1.6) : header.accent
        }
    }
    Item { width: 1; height: 8 }
    Rectangle {
        id: track
        objectName: "progressTrack"
        width: parent.width
        height: 6
        radius: 4
        color: AppTheme.isDark ? Qt.rgba(1, 1, 1, 0.12) : "#E8E5E0"
        clip: true
        Rectangle {
            objectName: "progressFill"
            height: parent.height
            radius: 4
            width: Math.max(0, Math.min(1, header.progress)) * parent.width
            Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: header.accent }
                GradientStop { position: 1; color: "#6A3D94" }
            }
        }
    }
    Item { width: 1; height: 16 }
    Flickable {
        objectName: "chipStrip"
        width: parent.width
        height: 36
        contentWidth: chipRow.implicitWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded; height: 4 }
        Row {
            id: chipRow
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: header.chips
                Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "stepChip_" + modelData.number
                    readonly property color tone: modelData.isCurrent ? header.accent
                                                  : modelData.isCompleted ? AppTheme.successClr
                                                  : modelData.isFailed ? "#E53E3E" : AppTheme.txtSecondary
                    readonly property color indicatorTone: modelData.isCurrent || modelData.isCompleted || modelData.isFailed
                                                           ? tone : AppTheme.txtTertiary
                    readonly property color readableTone: AppTheme.isDark && modelData.isCurrent ? Qt.lighter(header.accent, 1.6) : tone
                    height: 32
                    width: chipContent.implicitWidth + 24
                    radius: 8
                    color: modelData.isCurrent ? Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, AppTheme.isDark ? 0.25 : 0.08)
                           : modelData.isCompleted ? "#0A2D8B3D"
                           : modelData.isFailed ? "#0AE53E3E" : AppTheme.bgSecondary
                    border.width: modelData.isCurrent ? 1.5 : AppTheme.hairline
                    border.color: modelData.isCurrent ? Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.25)
                                  : modelData.isCompleted ? "#1F2D8B3D"
                                  : modelData.isFailed ? "#1FE53E3E" : (AppTheme.isDark ? "#1AFFFFFF" : "#0A000000")
                    Behavior on color { ColorAnimation { duration: 150 } }
                    Row {
                        id: chipContent
                        anchors.centerIn: parent
                        spacing: 6
                        Item {
                            width: 14; height: 14
                            anchors.verticalCenter: parent.verticalCenter
                            SpinnerIndicator {
                                objectName: "chipSpinner"
                                visible: chip.modelData.isInProgress
                                anchors.fill: parent
                                strokeWidth: 2
                                color: chip.indicatorTone
                            }
                            SvgIcon {
                                visible: !chip.modelData.isInProgress && (chip.modelData.isCompleted || chip.modelData.isSkipped || chip.modelData.isFailed)
                                anchors.fill: parent
                                source: chip.modelData.isCompleted ? "assets/icons/ui_check.svg"
                                        : chip.modelData.isSkipped ? "assets/icons/ui_chevron_right.svg" : "assets/icons/ui_alert.svg"
                                color: chip.modelData.isCompleted ? AppTheme.successClr
                                       : chip.modelData.isSkipped ? AppTheme.txtTertiary : "#E53E3E"
                            }
                            Rectangle {
                                objectName: "chipNumber"
                                visible: !chip.modelData.isInProgress && !chip.modelData.isCompleted && !chip.modelData.isSkipped && !chip.modelData.isFailed
                                anchors.fill: parent
                                radius: 7
                                color: chip.modelData.isCurrent ? chip.indicatorTone : "transparent"
                                border.width: chip.modelData.isCurrent ? 0 : 1.5
                                border.color: chip.indicatorTone
                                AppText {
                                    anchors.centerIn: parent
                                    text: chip.modelData.number
                                    size: 8
                                    weight: 600
                                    color: chip.modelData.isCurrent ? "white" : chip.indicatorTone
                                }
                            }
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.title
                            textFormat: Text.PlainText
                            size: 12
                            weight: chip.modelData.isCurrent || chip.modelData.isCompleted ? 500 : 400
                            color: chip.readableTone
                        }
                    }
                }
            }
        }
    }
}
