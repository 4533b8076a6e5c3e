import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A bottom sheet for any content: a panel at most 560 px wide, bottom-centred, on a transparent
// barrier with a faint tint. closeWith(value) closes it; `closedWith(value)` comes once it has
// closed (null when closed by Escape or a tap beside the panel; the tap only while nothing
// has been typed into it). Counts in ModalPresence.
// With `dialogOnDesktop`, a window 600 px wide or more shows it as a centred dialog instead:
// dimmed behind, kept 24 px inside the window, all corners rounded, its content scrolled by the
// wheel when it is taller than the room.
// A sheet that offers a list of choices sets `rowKeys`: Up and Down then walk its rows, each with
// its focus ring, as in any menu.
T.Popup {
    id: sheet
    property string title
    property bool rowKeys: false
    property bool scrollable: false
    property bool dialogOnDesktop: false
    readonly property bool asDialog: dialogOnDesktop && parent !== null && parent.width >= 600
    // The bottom sheet's greatest height as a share of the window's (the dialog keeps 24 px clear).
    property real maxHeightFraction: 1
    // Buttons at the end of the title row, beside the title (a filter sheet's "Clear All", "Apply").
    property alias titleActions: titleActionsRow.data
    property var _result: null
    property bool _answered: false
    // True from the first opening on: what a sheet kept by its page shows only once asked for (a
    // list of chips, a member per row) binds to it, so the page never makes it until then, nor
    // makes it again for every load. A sheet that must fill it before it opens sets it itself.
    property bool everOpened: false
    default property alias content: contentColumn.data
    signal closedWith(var value)
    // Enter in one of the dialog's one-line fields asks for its main action (Save, Add) through
    // `submitRequested`, only while `submitReady` says the required fields are filled. Every
    // dialog that asks for text handles this instead of wiring Enter per field; a multi-line
    // field keeps Enter for its line breaks.
    property bool submitReady: true
    signal submitRequested()
    function _submitFromField() {
        if (visible && submitReady)
            submitRequested()
    }
    // The button that answers a sheet of choices (its "Add"): a Return that no control took (one
    // on a ticked row) presses it, as Return presses a dialog's default button. Unset, such a
    // Return asks for `submitRequested` as a field's Enter does.
    property T.AbstractButton defaultButton: null
    function _returnOnPanel() {
        if (!visible)
            return
        if (!defaultButton)
            _submitFromField()
        else if (defaultButton.visible && defaultButton.enabled)
            defaultButton.clicked()
    }
    // Every one-line theme field under `item` hands its Enter to the dialog (once per field), and
    // every field says when it is typed into.
    function _takeEnter(item) { _fields.take(item) }
    readonly property FormFields _fields: FormFields { onEnterPressed: sheet._submitFromField() }
    // Typed into, a press beside it no longer closes it: the text goes only by Escape or a button.
    readonly property bool typedInto: _fields.typedInto

    function closeWith(value) {
        _result = value
        close()
    }
    // The field that takes the keys as the sheet opens (the text it asks for, its search, or the
    // button a sheet without a field is answered by): from the start, so what is typed while a
    // bottom sheet still slides in lands there, not on the panel. (Before the sheet shows, nothing
    // in it counts as visible: the field is taken as given.)
    property Item firstField: null
    function _keysToFirstField(shown) {
        if (firstField && (firstField.visible || !shown) && firstField.enabled)
            firstField.forceActiveFocus(Qt.PopupFocusReason)
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: typedInto ? T.Popup.CloseOnEscape : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(asDialog ? 480 : 560, parent.width - (asDialog ? 48 : 0)) : 560
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? (asDialog ? Math.round((parent.height - height) / 2) : parent.height - height) : 0
    height: parent ? Math.min(panel.implicitHeight, asDialog ? parent.height - 48 : Math.round(parent.height * maxHeightFraction)) : panel.implicitHeight
    padding: 0
    background: null
    T.Overlay.modal: Rectangle { objectName: "sheetBarrier"; color: Qt.rgba(0, 0, 0, sheet.asDialog ? 0.54 : 0.03) }

    onOpened: {
        _takeEnter(panel)
        // The keys still on the panel itself (the field was not shown as the sheet began to open).
        if (panel.activeFocus)
            _keysToFirstField(true)
        // Opened from the keys, the control that took them (its first button) shows its ring, as a
        // dialog's default button does; opened by a click, none shows until Tab.
        keyboardReturn.ringWhereTheKeysAre(panel)
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: sheet.asDialog ? 0 : 220; easing.type: Easing.OutCubic }
    }

    contentItem: Item {
        id: panel
        // A Return that no control under the focus took (the focus on a slider, say) asks for the
        // main action too; fields and buttons take their own, and a multi-line field its line break.
        Keys.onReturnPressed: sheet._returnOnPanel()
        Keys.onEnterPressed: sheet._returnOnPanel()
        implicitHeight: 16 + (titleBlock.visible ? titleBlock.height : 0) + contentHeightNeeded
        readonly property real contentHeightNeeded: contentColumn.implicitHeight + 32
        ElegantShadow { target: panelBg; radius: 16; bottomRadius: sheet.asDialog ? 16 : 0; shadows: AppTheme.isDark ? [] : [{ color: "#0A000000", dx: 0, dy: -4, blur: 16, spread: 0 }] }
        Rectangle {
            id: panelBg
            anchors.fill: parent
            color: AppTheme.bgCard
            radius: 16
            Rectangle { visible: !sheet.asDialog; anchors.bottom: parent.bottom; width: parent.width; height: 16; color: AppTheme.bgCard }
        }
        Rectangle {
            objectName: "dragHandle"
            visible: !sheet.asDialog
            x: (parent.width - width) / 2
            y: 12
            width: 36
            height: 4
            radius: 2
            color: AppTheme.withAlpha(AppTheme.bdrMedium, 0.5)
        }
        Column {
            id: titleBlock
            y: 16
            width: parent.width
            visible: sheet.title.length > 0
            Item {
                width: parent.width
                height: Math.max(titleLabel.implicitHeight, titleActionsRow.height) + 24
                ElegantSectionLabel {
                    id: titleLabel
                    objectName: "sheetTitle"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32 - (titleActionsRow.width > 0 ? titleActionsRow.width + 12 : 0)
                    text: sheet.title
                }
                Row {
                    id: titleActionsRow
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                }
            }
            ElegantDivider { width: parent.width }
        }
        Flickable {
            id: scroller
            objectName: "sheetScroller"
            y: 16 + (titleBlock.visible ? titleBlock.height : 0)
            width: parent.width
            height: parent.height - y
            contentWidth: width
            contentHeight: contentColumn.implicitHeight + 32
            clip: true
            interactive: (sheet.scrollable || sheet.asDialog) && contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: contentColumn
                x: 16
                y: 16
                width: scroller.width - 32
            }
        }
    }
    // Each opening answers once: a sheet kept by its page is opened again and again.
    onAboutToShow: {
        everOpened = true
        _result = null
        _answered = false
        _fields.reset()
        // A sheet its page keeps opens at its top again, not where the last reading left it, and
        // so do the keys: the row the last opening left them on is not where the next Tab starts
        // (Tab then Return would start another action each time).
        scroller.contentY = 0
        keyboardReturn.remember()
        panel.focus = true
        _keysToFirstField(false)
        // Fields take Enter from the start: a user who types while the sheet still slides in
        // (before opened) is not left with an Enter that does nothing. Fields made later (a
        // repeater's rows) are taken when it has opened.
        _takeEnter(panel)
    }
    onClosed: {
        keyboardReturn.handBack()
        if (_answered)
            return
        _answered = true
        closedWith(_result)
    }
    ModalPresenceToken { active: sheet.visible }
    KeyboardReturn { id: keyboardReturn; popup: sheet }
    readonly property RowArrowKeys _rowArrows: RowArrowKeys { area: sheet.rowKeys ? panel.parent : null }
}
