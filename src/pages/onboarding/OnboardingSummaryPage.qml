import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Settings

// "/onboarding/summary": how the onboarding ended (the success rate, the steps done of all, the
// time it took), each step's final state, the owner's supporter card with its QR code and link,
// and "Continue to Dashboard".
Rectangle {
    id: page
    objectName: "onboardingSummaryPage"
    property var route
    readonly property alias viewModel: summary
    color: AppTheme.bg

    OnboardingSummaryViewModel { id: summary }
    Component.onCompleted: summary.start()

    // The bar holds the window's own controls; the page has no title or back.
    PageTopBar {
        id: bar
        width: parent.width
        showBack: false
        fallbackRoute: "/dashboard"
    }
    PageStates {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        viewModel: summary
        skeleton: Component { OnboardingStepListSkeleton { rows: 5 } }
        content: contentView
        errorState: errorView
        onRetry: summary.retry()
    }

    Component {
        id: errorView
        Item {
            objectName: "summaryError"
            Column {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 48)
                spacing: 16
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64; radius: 32
                    color: "#1AE53E3E"
                    SvgIcon { anchors.centerIn: parent; width: 32; height: 32; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Could not load summary"; size: 20; weight: 600; color: AppTheme.txtPrimary }
                AppText {
                    objectName: "summaryErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: summary.errorMessage.length > 0 ? summary.errorMessage : "An unexpected error occurred"
                    color: AppTheme.txtSecondary
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    CleanButton { objectName: "summaryRetry"; variant: "secondary"; text: "Retry"; onClicked: summary.retry() }
                    PrimaryButton { objectName: "continueAnyway"; text: "Continue Anyway"; onClicked: summary.continueHome() }
                }
            }
        }
    }

    Component {
        id: contentView
        Flickable {
            id: flick
            objectName: "summaryContent"
            contentWidth: width
            contentHeight: column.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            FocusFollower { flickable: flick }
            Column {
                id: column
                width: Math.min(640, flick.width - 40)
                x: (flick.width - width) / 2
                y: 20
                spacing: 0

                // The success card.
                Rectangle {
                    objectName: "successCard"
                    width: parent.width
                    height: successColumn.implicitHeight + 48
                    radius: 16
                    color: AppTheme.isDark ? "#1A2E1A" : "#F2FAF2"
                    border.width: AppTheme.hairline
                    border.color: "#1F2D8B3D"
                    Column {
                        id: successColumn
                        x: 24; y: 24
                        width: parent.width - 48
                        spacing: 12
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 72; height: 72; radius: 36
                            color: "#1A0F7B0F"
                            SvgIcon { anchors.centerIn: parent; width: 36; height: 36; source: "assets/icons/ui_seal_check.svg"; color: AppTheme.successClr }
                        }
                        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "You're all set!"; size: 22; weight: 600; color: AppTheme.successClr }
                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Your account has been configured and is ready to use."
                            color: AppTheme.txtSecondary
                        }
                        Flow {
                            objectName: "statBadges"
                            visible: summary.hasSummary
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, badgeRow.implicitWidth)
                            spacing: 8
                            Row {
                                id: badgeRow
                                spacing: 8
                                Repeater {
                                    model: [{ label: summary.successRateLabel, tone: summary.successTone },
                                            { label: summary.stepsLabel, tone: "neutral" }].concat(
                                               summary.durationLabel.length > 0 ? [{ label: summary.durationLabel, tone: "neutral" }] : [])
                                    Rectangle {
                                        required property var modelData
                                        objectName: "statBadge_" + modelData.tone
                                        property string label: modelData.label
                                        readonly property color toneColor: modelData.tone === "success" ? "#0F7B0F"
                                                                           : modelData.tone === "warning" ? "#CA5D00"
                                                                           : modelData.tone === "error" ? "#E53E3E" : AppTheme.txtTertiary
                                        width: badgeText.implicitWidth + 24
                                        height: badgeText.implicitHeight + 12
                                        radius: 8
                                        color: modelData.tone === "neutral" ? AppTheme.bgCard
                                               : Qt.rgba(toneColor.r, toneColor.g, toneColor.b, modelData.tone === "warning" ? 0.14 : 0.12)
                                        AppText {
                                            id: badgeText
                                            anchors.centerIn: parent
                                            text: parent.label
                                            textStyle: "labelSmall"
                                            weight: 600
                                            color: parent.modelData.tone === "error" && AppTheme.isDark ? AppTheme.errorText : parent.toneColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // The steps.
                Item { visible: summary.steps.length > 0; width: 1; height: 24 }
                AppText {
                    visible: summary.steps.length > 0
                    text: "SETUP SUMMARY"
                    textStyle: "labelSmall"
                    weight: 600
                    font.letterSpacing: 1.2
                    color: AppTheme.txtTertiary
                }
                Item { visible: summary.steps.length > 0; width: 1; height: 12 }
                Column {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: summary.steps
                        CleanContainer {
                            id: stepItem
                            required property var modelData
                            objectName: "summaryStep_" + modelData.id
                            width: parent.width
                            padding: 16
                            readonly property color tone: modelData.state === "COMPLETED" ? AppTheme.successClr
                                                          : modelData.state === "FAILED" ? "#E53E3E" : AppTheme.txtTertiary
                            Item {
                                width: parent.width
                                height: Math.max(24, lines.implicitHeight, stateLabel.height)
                                SvgIcon {
                                    id: stateIcon
                                    width: 24; height: 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: stepItem.modelData.state === "COMPLETED" ? "assets/icons/ui_seal_check.svg"
                                            : stepItem.modelData.state === "FAILED" ? "assets/icons/ui_alert.svg"
                                            : stepItem.modelData.state === "SKIPPED" ? "assets/icons/ui_chevron_right.svg" : "assets/icons/ui_clock.svg"
                                    color: stepItem.tone
                                }
                                Column {
                                    id: lines
                                    anchors.left: stateIcon.right
                                    anchors.leftMargin: 12
                                    anchors.right: stateLabel.left
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    AppText { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: stepItem.modelData.title; weight: 500; color: AppTheme.txtPrimary }
                                    AppText {
                                        visible: stepItem.modelData.message.length > 0
                                        width: parent.width
                                        wrapMode: Text.Wrap
                                        textFormat: Text.PlainText
                                        text: stepItem.modelData.message
                                        textStyle: "bodySmall"
                                        color: AppTheme.txtTertiary
                                    }
                                }
                                Rectangle {
                                    id: stateLabel
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: labelText.implicitWidth + 16
                                    height: labelText.implicitHeight + 8
                                    radius: 4
                                    color: stepItem.modelData.state === "COMPLETED" || stepItem.modelData.state === "FAILED"
                                           ? Qt.rgba(stepItem.tone.r, stepItem.tone.g, stepItem.tone.b, 0.1) : AppTheme.bgSecondary
                                    AppText {
                                        id: labelText
                                        objectName: "summaryStepLabel"
                                        anchors.centerIn: parent
                                        text: stepItem.modelData.label
                                        textStyle: "labelSmall"
                                        weight: 500
                                        color: stepItem.modelData.state === "FAILED" && AppTheme.isDark ? AppTheme.errorText : stepItem.tone
                                    }
                                }
                            }
                        }
                    }
                }

                // The supporter card.
                Item { visible: summary.hasSupporterCard; width: 1; height: 24 }
                AppText {
                    visible: summary.hasSupporterCard
                    text: "YOUR SUPPORTER CARD"
                    textStyle: "labelSmall"
                    weight: 600
                    font.letterSpacing: 1.2
                    color: AppTheme.txtTertiary
                }
                Item { visible: summary.hasSupporterCard; width: 1; height: 12 }
                CleanContainer {
                    objectName: "supporterCard"
                    visible: summary.hasSupporterCard
                    width: parent.width
                    padding: 24
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Share this QR code to grow your supporter base"
                        color: AppTheme.txtSecondary
                    }
                    Item { width: 1; height: 12 }
                    Rectangle {
                        objectName: "qrBox"
                        visible: summary.hasQr
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 224; height: 224
                        radius: 8
                        color: "white"
                        border.width: AppTheme.hairline
                        border.color: "#1A000000"
                        Image {
                            objectName: "qrImage"
                            visible: summary.qrImage.length > 0
                            anchors.fill: parent
                            anchors.margins: 12
                            fillMode: Image.PreserveAspectFit
                            smooth: false
                            source: summary.qrImage
                        }
                        Item {
                            objectName: "qrPlaceholder"
                            visible: summary.qrImage.length === 0
                            anchors.centerIn: parent
                            width: 200; height: 200
                            SvgIcon { anchors.centerIn: parent; width: 64; height: 64; source: "assets/icons/ui_image.svg"; color: "#9AA0A6" }
                        }
                    }
                    Item { visible: summary.hasQr; width: 1; height: 12 }
                    Rectangle {
                        width: parent.width
                        height: linkRow.implicitHeight + 16
                        radius: 8
                        color: AppTheme.bgSecondary
                        Item {
                            id: linkRow
                            x: 12
                            width: parent.width - 24
                            implicitHeight: Math.max(linkText.implicitHeight, copyButton.height)
                            anchors.verticalCenter: parent.verticalCenter
                            AppText {
                                id: linkText
                                objectName: "supportLink"
                                anchors.left: parent.left
                                anchors.right: copyButton.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                textFormat: Text.PlainText
                                text: summary.supportLink
                                textStyle: "bodySmall"
                                color: AppTheme.txtPrimary
                            }
                            ShellIconButton {
                                id: copyButton
                                objectName: "copyLink"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                iconSize: 18
                                svgAsset: "assets/icons/ui_copy.svg"
                                tint: AppTheme.isDark ? Qt.lighter("#3D4A94", 1.6) : "#3D4A94"
                                tip: "Copy link"
                                onClicked: summary.copyLink()
                            }
                        }
                    }
                }

                Item { width: 1; height: 32 }
                PrimaryButton {
                    objectName: "continueToDashboard"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Continue to Dashboard \u2192"
                    onClicked: summary.continueHome()
                }
            }
        }
    }
}
