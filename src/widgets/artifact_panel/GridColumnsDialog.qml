import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// "Set columns" of a document grid: every column of the document by its title, hidden ones
// unticked; Apply shows the ticked ones (one at least).
Dialog {
    id: dialog
    objectName: "gridColumnsDialog"
    // Closed, the keys go back to the grid that held them.
    onClosed: _keysBack.handBack()
    readonly property KeyboardReturn _keysBack: KeyboardReturn { popup: dialog }
    // The grid's model (sourceColumnCount, isSourceColumnShown, sourceHeaderText, setShownColumns).
    property var model
    property real fitWidth: 340
    property real fitHeight: 480
    property var shown: []
    function applyShown() {
        const columns = []
        for (let c = 0; c < dialog.shown.length; ++c) if (dialog.shown[c]) columns.push(c)
        if (columns.length > 0) dialog.model.setShownColumns(columns)
        dialog.close()
    }
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(340, dialog.fitWidth)
    height: Math.min(480, dialog.fitHeight)
    modal: true
    title: "Set columns"
    onAboutToShow: {
        const list = []
        for (let c = 0; c < dialog.model.sourceColumnCount; ++c) list.push(dialog.model.isSourceColumnShown(c))
        dialog.shown = list
    }
    background: Rectangle { color: AppTheme.bgCard; radius: 0; border.width: 1; border.color: AppTheme.documentGridLine }
    header: AppText { leftPadding: 20; topPadding: 18; text: dialog.title; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
    contentItem: Column {
        spacing: 4
        AppText { text: "Column title"; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
        ListView {
            objectName: "gridColumnsList"
            width: parent.width
            height: dialog.availableHeight - 24
            clip: true
            model: dialog.shown.length
            delegate: ElegantCheckBox {
                objectName: "gridColumnsEntry"
                required property int index
                text: dialog.model.sourceHeaderText(index)
                checked: dialog.shown[index]
                onToggled: { const list = dialog.shown.slice(); list[index] = checked; dialog.shown = list }
            }
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        rightPadding: 16; bottomPadding: 14; spacing: 8
        TextActionButton { objectName: "gridColumnsApply"; text: "Apply"; textColor: AppTheme.accent; onClicked: dialog.applyShown() }
        TextActionButton { text: "Cancel"; onClicked: dialog.close() }
    }
}
