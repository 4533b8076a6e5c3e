import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import App.Core
import App.Theme

// The feed's day picker: a calendar from 1 January 2020 to today on a card 340 wide, over the
// window blurred (sigma 8) under a 54 % black barrier. "OK" picks the working day (the selected
// one, or today, when no day was tapped); "Cancel" or a tap outside changes nothing.
AppPopup {
    id: dialog
    objectName: "updatesDateDialog"
    property date workingDate: UiLogic.now()
    signal picked(date day)
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: T.Overlay.overlay
    width: 340
    padding: 16
    T.Overlay.modal: Item {
        objectName: "dateDialogBackdrop"
        // The blurred copy of the window's content. The software renderer draws no effects: there
        // no copy is made and the barrier alone dims.
        Loader {
            anchors.fill: parent
            active: GraphicsInfo.api !== GraphicsInfo.Software
            sourceComponent: blurredBehind
        }
        Rectangle {
            objectName: "dateDialogBarrier"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.54)
        }
    }
    Component {
        id: blurredBehind
        Item {
            // The window's content under the overlay: the top item that holds the page. A
            // sibling of the overlay, so the copy never takes in the dialog itself.
            readonly property Item behind: {
                let item = dialog.parent
                const top = item ? item.Window.contentItem : null
                while (item && item.parent && item.parent !== top)
                    item = item.parent
                return item
            }
            ShaderEffectSource {
                id: behindCopy
                sourceItem: parent.behind
                x: sourceItem ? sourceItem.x : 0
                y: sourceItem ? sourceItem.y : 0
                width: sourceItem ? sourceItem.width : 0
                height: sourceItem ? sourceItem.height : 0
                visible: false
            }
            GaussianBlur {
                objectName: "dateDialogBlur"
                anchors.fill: behindCopy
                source: behindCopy
                radius: 24
                samples: 49
                deviation: 8
            }
        }
    }
    onOpened: ModalPresence.enter()
    // OK is the default: a Return that no control took applies the day shown.
    readonly property DefaultButtonKeys _defaultKeys: DefaultButtonKeys { popup: dialog; button: okButton }
    onClosed: ModalPresence.exit()
    background: Rectangle { radius: 16; color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15) }

    // Each opening starts on the day it applies, in the days view: a months or years view left
    // open before a Cancel is not where the next opening begins.
    function openOn(day) {
        workingDate = day
        calendar.selectedDate = day
        calendar.showSelected()
        open()
    }

    contentItem: Column {
        spacing: 12
        ElegantCalendarWidget {
            id: calendar
            objectName: "updatesCalendar"
            width: parent.width
            firstDate: new Date(2020, 0, 1)
            lastDate: UiLogic.now()
            onDaySelected: (day) => dialog.workingDate = day
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            TextActionButton {
                objectName: "dateCancelButton"
                text: "Cancel"
                onClicked: dialog.close()
            }
            TextActionButton {
                id: okButton
                objectName: "dateOkButton"
                text: "OK"
                textColor: AppTheme.accent
                onClicked: {
                    const day = dialog.workingDate
                    dialog.close()
                    dialog.picked(day)
                }
            }
        }
    }
}
