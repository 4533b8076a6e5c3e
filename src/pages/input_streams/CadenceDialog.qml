import QtQuick
import App.Core
import App.Theme

// "How often should I check this?": the five cadences, the stream's current one marked. A choice
// closes the dialog with its minutes; a tap outside or Escape gives nothing.
ElegantDialogFrame {
    id: dialog
    objectName: "cadenceDialog"
    property var choices: []
    signal chosen(int minutes)
    maxWidth: 360
    onAnswered: result => { if (result !== null && result !== undefined) dialog.chosen(result) }

    AppText { width: parent.width; text: "How often should I check this?"; textStyle: "headlineSmall"; color: AppTheme.txtPrimary }
    Item { width: 1; height: 8 }
    Repeater {
        model: dialog.choices
        delegate: TextActionButton {
            required property var modelData
            required property int index
            objectName: "cadence_" + modelData.minutes
            width: parent ? parent.width : 0
            height: 40
            iconSource: modelData.current ? "assets/icons/ui_radio_on.svg" : "assets/icons/ui_radio_off.svg"
            text: modelData.label
            textColor: modelData.current ? AppTheme.accent : AppTheme.txtPrimary
            textWeight: modelData.current ? 700 : 400
            onClicked: dialog.closeWith(modelData.minutes)
        }
    }
}
