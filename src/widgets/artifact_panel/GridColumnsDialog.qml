import QtQuick
import App.Core
import App.Theme

// "Set columns" of a document grid: every column of the document by its title, hidden ones
// unticked; Apply shows the ticked ones (one at least). The theme's dialog, square like the grid;
// closed, the keys go back to what opened it.
ElegantDialogFrame {
    id: dialog
    objectName: "gridColumnsDialog"
    // The grid's model (sourceColumnCount, isSourceColumnShown, sourceHeaderText, setShownColumns).
    property var model
    property real fitWidth: 340
    property real fitHeight: 480
    property var shown: []
    readonly property string title: "Set columns"
    function applyShown() {
        const columns = []
        for (let c = 0; c < dialog.shown.length; ++c) if (dialog.shown[c]) columns.push(c)
        if (columns.length > 0) dialog.model.setShownColumns(columns)
        dialog.closeWith(true)
    }
    maxWidth: Math.min(340, dialog.fitWidth)
    cardRadius: 0
    onAboutToShow: {
        const list = []
        for (let c = 0; c < dialog.model.sourceColumnCount; ++c) list.push(dialog.model.isSourceColumnShown(c))
        dialog.shown = list
    }
    onSubmitRequested: dialog.applyShown()

    AppText { objectName: "gridColumnsTitle"; width: parent.width; text: dialog.title; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
    Item { width: 1; height: 12 }
    AppText { text: "Column title"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
    Item { width: 1; height: 4 }
    ListView {
        objectName: "gridColumnsList"
        width: parent.width
        // The dialog as tall as the grid gives it room for, up to 480.
        height: Math.max(80, Math.min(480, dialog.fitHeight) - 150)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: dialog.shown.length
        delegate: ElegantCheckBox {
            objectName: "gridColumnsEntry"
            required property int index
            text: dialog.model.sourceHeaderText(index)
            checked: dialog.shown[index]
            onToggled: { const list = dialog.shown.slice(); list[index] = checked; dialog.shown = list }
        }
    }
    Item { width: 1; height: 14 }
    DialogButtonRow {
        objectName: "gridColumnsButtons"
        width: parent.width
        spacing: 8
        TextActionButton { objectName: "gridColumnsCancel"; text: "Cancel"; onClicked: dialog.closeWith(false) }
        TextActionButton { objectName: "gridColumnsApply"; text: "Apply"; textColor: AppTheme.accent; onClicked: dialog.applyShown() }
    }
}
