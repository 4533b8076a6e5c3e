import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// "Pick a due date": a calendar dialog at most 380 px wide on a barrier of black at 0.35.
// answered(day) gives the chosen day at local midnight after "Done", and null after "Cancel",
// "Clear due date" (which first emits `cleared`) or a tap on the barrier. Counts in ModalPresence.
// When it closes the keyboard goes back to what held it when it opened.
T.Popup {
    id: picker
    property date initialDate: UiLogic.now()
    property date firstDate: new Date(1900, 0, 1)
    property date lastDate: new Date(2999, 11, 31)
    property bool offerClear: false
    // The help text over the calendar.
    property string heading: "Pick a due date"
    property date selectedDate: initialDate
    property var _result: null
    property bool _answered: false
    signal answered(var day)
    signal cleared()

    // The calendar is made the first time the picker opens: a page holds its picker from the
    // start, and most never open it.
    property bool _calendarMade: false
    // Each opening starts on the day given: its month, the days view and the keys on it, not
    // where the last opening was browsed to and left.
    onAboutToShow: {
        _calendarMade = true
        selectedDate = initialDate
        if (calendarLoader.item)
            (calendarLoader.item as ElegantCalendarWidget).showSelected()
        // The keys start from the top as at the first opening, not on the control the last one
        // left them on (where they showed no ring and the arrows seemed dead).
        contentItem.focus = true
        _answered = false
        _result = null
    }
    // Opened from the keys, they go on to the day, with its ring, so that the arrows and Return
    // work at once; opened by a click, they start from the top as before.
    onOpened: {
        if (_keysBack.openedByKeys && calendarLoader.item)
            (calendarLoader.item as ElegantCalendarWidget).keysToDays(Qt.TabFocusReason)
    }
    // Done is the default: a Return that no control took (the day grid picks the day the keys
    // stand on) applies the day shown.
    readonly property DefaultButtonKeys _defaultKeys: DefaultButtonKeys { popup: picker; button: doneButton }
    function closeWith(value) { _result = value; close() }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(380, parent.width - 48) : 380
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.max(12, Math.round((parent.height - height) / 2)) : 0
    padding: 0
    // A template popup has no implicit size of its own: without this it is zero high, its surface
    // is not drawn and its buttons hang below the window.
    implicitHeight: implicitContentHeight
    background: null
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }

    contentItem: Item {
        implicitHeight: column.implicitHeight
        ElegantShadow { target: surface; radius: 12; shadows: AppTheme.shadowThemedMd }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 12
            color: AppTheme.bgCard
            border.width: AppTheme.hairline
            border.color: AppTheme.bdrHairline
        }
        Column {
            id: column
            width: parent.width
            Item {
                width: parent.width
                height: header.implicitHeight + 24
                AppText {
                    id: header
                    objectName: "pickerTitle"
                    x: 16; y: 12
                    width: parent.width - 32
                    text: picker.heading
                    textStyle: "labelMedium"
                    weight: 600
                    color: AppTheme.txtPrimary
                }
            }
            Rectangle { width: parent.width; height: 0.5; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.1) }
            Item { width: 1; height: 12 }
            Loader {
                id: calendarLoader
                width: parent.width
                active: picker._calendarMade
                sourceComponent: ElegantCalendarWidget {
                    objectName: "calendar"
                    selectedDate: picker.selectedDate
                    firstDate: picker.firstDate
                    lastDate: picker.lastDate
                    onDaySelected: (day) => picker.selectedDate = day
                }
            }
            Item { width: 1; height: 12 }
            Rectangle { width: parent.width; height: 0.5; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.1) }
            Item {
                width: parent.width
                height: doneButton.implicitHeight + 16
                TextActionButton {
                    objectName: "clearButton"
                    visible: picker.offerClear
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Clear due date"
                    textColor: AppTheme.txtSecondary
                    textWeight: 400
                    onClicked: { picker.cleared(); picker.closeWith(null) }
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    TextActionButton {
                        objectName: "cancelButton"
                        text: "Cancel"
                        textColor: AppTheme.txtSecondary
                        textWeight: 400
                        onClicked: picker.closeWith(null)
                    }
                    TextActionButton {
                        id: doneButton
                        objectName: "doneButton"
                        text: "Done"
                        textColor: AppTheme.accent
                        textWeight: 600
                        onClicked: picker.closeWith(UiLogic.startOfDay(picker.selectedDate))
                    }
                }
            }
        }
    }
    onClosed: {
        // The keys go back first: an answer may take the picker away, or the button with it.
        _keysBack.handBack()
        if (_answered)
            return
        _answered = true
        answered(_result)
    }
    ModalPresenceToken { active: picker.visible }
    // Held by a property, not in the content, which its own contentItem replaces.
    readonly property KeyboardReturn _keysBack: KeyboardReturn { popup: picker }
}
