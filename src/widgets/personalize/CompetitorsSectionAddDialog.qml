import QtQuick
import App.Core
import App.Theme

// The profile section's "Add Competitor": one platform, one handle (sent as typed, trimmed) and
// an optional label. "Cancel" and a tap outside close it; a failed add keeps it open.
ElegantDialogFrame {
    id: dialog
    objectName: "sectionAddDialog"
    property CompetitorsSectionModel section
    property string platform: "TWITTER"
    maxWidth: 400
    // The handle is required; the label is not.
    onSubmitRequested: dialog.section.add(dialog.platform, handleField.text, labelField.text)
    submitReady: dialog.section !== null && !dialog.section.busy && handleField.text.trim().length > 0
    // While the add is out it stays open (no Escape, tap beside it or Cancel): a refused add keeps
    // the handle and label typed, to be sent again.
    barrierDismissible: !dialog.section || !dialog.section.busy

    Connections {
        target: dialog.section
        function onAddSucceeded() { dialog.closeWith(true) }
    }

    AppText { width: parent.width; text: "Add Competitor"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
    AppText { width: parent.width; text: "Track a competitor on social media"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
    Item { width: 1; height: 12 }
    AppText { text: "Platform"; textStyle: "labelMedium"; color: AppTheme.txtSecondary }
    Flow {
        objectName: "sectionPlatforms"
        width: parent.width
        spacing: 6
        Repeater {
            model: dialog.section ? dialog.section.platforms : []
            delegate: TextActionButton {
                required property var modelData
                objectName: "platform_" + modelData.value
                text: modelData.text
                textColor: dialog.platform === modelData.value ? "white" : AppTheme.txtPrimary
                background: Rectangle {
                    radius: 14
                    color: dialog.platform === modelData.value ? AppTheme.accent : AppTheme.bgCard
                    border.width: 1
                    border.color: dialog.platform === modelData.value ? AppTheme.accent : AppTheme.bdrLight
                }
                Accessible.name: modelData.text
                onClicked: dialog.platform = modelData.value
            }
        }
    }
    Item { width: 1; height: 8 }
    AppText { text: "Handle"; textStyle: "labelMedium"; color: AppTheme.txtSecondary }
    ElegantTextField { id: handleField; objectName: "sectionHandle"; width: parent.width; hint: "e.g. @username" }
    Item { width: 1; height: 8 }
    AppText { text: "Label (optional)"; textStyle: "labelMedium"; color: AppTheme.txtSecondary }
    ElegantTextField { id: labelField; objectName: "sectionLabel"; width: parent.width; hint: "e.g. Main rival" }
    Item { width: 1; height: 12 }
    DialogButtonRow {
        width: parent.width
        spacing: 8
        TextActionButton { objectName: "sectionAddCancel"; text: "Cancel"; enabled: !dialog.section || !dialog.section.busy; anchors.verticalCenter: parent.verticalCenter; onClicked: dialog.closeWith(false) }
        CleanButton {
            objectName: "sectionAddSubmit"
            text: "Add"
            enabled: dialog.section && !dialog.section.busy
            isLoading: dialog.section ? dialog.section.busy : false
            onClicked: dialog.section.add(dialog.platform, handleField.text, labelField.text)
        }
    }
}
