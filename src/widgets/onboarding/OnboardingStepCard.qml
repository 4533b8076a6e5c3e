import QtQuick
import App.Theme
import App.Views.Settings

// One step of the step-based onboarding: its glyph, title and description, then what fits its
// state: the notice that it starts by itself, its input, the running panel or its outcome, with
// its substeps under the panels. Holds no state of its own: `step` is the provider's card map
// (OnboardingProvider::stepCard) and every press goes back to the page.
CleanContainer {
    id: card
    objectName: "stepCard_" + (step.id || "")
    property var step: ({})
    property bool isSubmitting: false
    property bool canSubmit: true
    property string initialValue
    // Extra content under the input (the introduction's platforms).
    property Component platformSelection
    readonly property bool hasRetry: step.state === "FAILED"
    signal submitInput(string text)
    signal skip()
    signal retry()
    padding: 20
    readonly property color accent: "#3D4A94"
    readonly property color glyphTone: step.state === "COMPLETED" || step.state === "SKIPPED" ? AppTheme.successClr
                                       : step.state === "FAILED" ? "#E53E3E"
                                       : (AppTheme.isDark ? Qt.lighter(accent, 1.6) : accent)

    Item {
        width: parent.width
        height: Math.max(48, titleText.implicitHeight, headerSkip.visible ? headerSkip.implicitHeight : 0)
        Rectangle {
            id: glyphBox
            objectName: "stepGlyphBox"
            width: 48; height: 48; radius: 8
            color: card.step.state === "COMPLETED" || card.step.state === "SKIPPED" ? "#0A2D8B3D"
                   : card.step.state === "FAILED" ? "#0AE53E3E" : Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.1)
            SvgIcon {
                objectName: "stepGlyph"
                anchors.centerIn: parent
                width: 24; height: 24
                source: card.step.glyph || ""
                color: card.glyphTone
            }
        }
        AppText {
            id: titleText
            objectName: "stepTitle"
            anchors.left: glyphBox.right
            anchors.leftMargin: 12
            anchors.right: headerSkip.visible ? headerSkip.left : parent.right
            anchors.verticalCenter: glyphBox.verticalCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: card.step.title || ""
            size: 18
            weight: 600
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            id: headerSkip
            objectName: "stepHeaderSkip"
            visible: card.step.headerSkip === true
            anchors.right: parent.right
            anchors.verticalCenter: glyphBox.verticalCenter
            leftPadding: 12; rightPadding: 12; topPadding: 8; bottomPadding: 8
            text: "Skip \u203A"
            textColor: AppTheme.txtSecondary
            enabled: !card.isSubmitting
            onClicked: card.skip()
        }
    }
    Item { visible: (card.step.description || "").length > 0; width: 1; height: 12 }
    AppText {
        objectName: "stepDescription"
        visible: (card.step.description || "").length > 0
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: card.step.description || ""
        size: 16
        color: AppTheme.txtSecondary
    }
    Item { width: 1; height: 20 }

    // The notice of an automated step that has not started.
    Rectangle {
        objectName: "stepPending"
        visible: card.step.content === "pending"
        width: parent.width
        height: pendingText.implicitHeight + 32
        radius: 8
        color: "#0A4A7FBF"
        border.width: AppTheme.hairline
        border.color: "#1F4A7FBF"
        SvgIcon { id: infoGlyph; x: 16; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; source: "assets/icons/ui_info.svg"; color: AppTheme.infoClr }
        AppText {
            id: pendingText
            anchors.left: infoGlyph.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            text: "This step will start automatically"
            color: AppTheme.infoClr
        }
    }

    // The input, keyed by the step and its initial text: a new pre-fill makes a fresh field.
    Loader {
        id: inputLoader
        objectName: "stepInputLoader"
        width: parent.width
        readonly property string inputKey: "input-" + (card.step.id || "") + "-" + card.initialValue
        active: card.step.content === "input"
        visible: active
        onInputKeyChanged: if (active) { active = false; active = Qt.binding(() => card.step.content === "input") }
        sourceComponent: OnboardingInputField {
            objectName: inputLoader.inputKey
            label: card.step.inputLabel || ""
            hint: card.step.inputHint || ""
            helperText: card.step.inputHelper || ""
            maxLines: 5
            isLoading: card.isSubmitting
            submitLabel: "Continue"
            initialValue: card.initialValue
            canSubmit: card.canSubmit
            footer: card.platformSelection
            onSubmit: (text) => card.submitInput(text)
        }
    }

    OnboardingStepStatus {
        visible: ["processing", "completed", "failed", "skipped"].indexOf(card.step.content) >= 0
        width: parent.width
        type: visible ? card.step.content : "processing"
        message: card.step.panelText || ""
        canRetry: card.hasRetry
        canSkip: card.step.content === "failed" && card.step.failedSkip === true
        busy: card.isSubmitting
        onRetry: card.retry()
        onSkip: card.skip()
    }

    // The substeps, under the panels only.
    Item { visible: substepList.visible; width: 1; height: 16 }
    Rectangle {
        id: substepList
        objectName: "substepList"
        visible: (card.step.substeps || []).length > 0
        width: parent.width
        height: substepColumn.implicitHeight + 16
        radius: 6
        color: AppTheme.bgSecondary
        Column {
            id: substepColumn
            x: 12; y: 8
            width: parent.width - 24
            spacing: 6
            Repeater {
                model: card.step.substeps || []
                Row {
                    id: subRow
                    required property var modelData
                    objectName: "substep_" + modelData.id
                    width: substepColumn.width
                    spacing: 8
                    readonly property color tint: modelData.state === "IN_PROGRESS" ? (AppTheme.isDark ? Qt.lighter(card.accent, 1.6) : card.accent)
                                                  : modelData.state === "COMPLETED" ? AppTheme.successClr
                                                  : modelData.state === "FAILED" ? "#E53E3E"
                                                  : modelData.state === "SKIPPED" ? "#CA5D00" : AppTheme.txtTertiary
                    Item {
                        width: 14; height: 18
                        Rectangle {
                            visible: subRow.modelData.state === "PENDING"
                            x: 3; y: 7
                            width: 8; height: 8; radius: 4
                            color: Qt.rgba(subRow.tint.r, subRow.tint.g, subRow.tint.b, 0.4)
                        }
                        SpinnerIndicator {
                            visible: subRow.modelData.state === "IN_PROGRESS"
                            x: 1; y: 4
                            width: 12; height: 12
                            strokeWidth: 1.6
                            color: subRow.tint
                        }
                        SvgIcon {
                            visible: ["COMPLETED", "FAILED", "SKIPPED"].indexOf(subRow.modelData.state) >= 0
                            y: 4
                            width: 14; height: 14
                            source: subRow.modelData.state === "COMPLETED" ? "assets/icons/ui_check.svg"
                                    : subRow.modelData.state === "FAILED" ? "assets/icons/ui_alert.svg" : "assets/icons/ui_chevron_right.svg"
                            color: subRow.tint
                        }
                    }
                    Column {
                        width: parent.width - 22
                        spacing: 2
                        AppText {
                            objectName: "substepTitle"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: subRow.modelData.title
                            size: 14
                            weight: 500
                            color: AppTheme.txtPrimary
                        }
                        AppText {
                            visible: subRow.modelData.error.length > 0
                            width: parent.width
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            objectName: "substepError"
                            text: subRow.modelData.error
                            size: 12
                            color: AppTheme.markedErrorText
                        }
                    }
                }
            }
        }
    }
}
