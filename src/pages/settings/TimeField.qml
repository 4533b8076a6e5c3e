import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// A small label over a tappable box with a clock and the time, written the way the locale writes
// a time of day. A tap opens the time picker preset to that time; "Set" hands the picked time to
// `picked`, "Cancel" (or Escape) changes nothing.
Column {
    id: field
    property string label
    property int hour: 0
    property int minute: 0
    property var locale: Qt.locale()
    signal picked(int hour, int minute)
    spacing: 6
    width: 140

    function open() {
        const dialog = pickerDialog.createObject(T.Overlay.overlay ? T.Overlay.overlay : field)
        dialog.closed.connect(function() { dialog.destroy() })
        dialog.open()
        return dialog
    }

    AppText { text: field.label; size: 12; color: AppTheme.txtSecondary }
    AbstractButton {
        id: box
        objectName: "timeField_" + field.label
        width: parent.width
        height: 44
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: field.label + " " + timeText.text
        Keys.onReturnPressed: field.open()
        Keys.onSpacePressed: field.open()
        onClicked: field.open()
        background: Rectangle {
            radius: 8
            color: box.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : AppTheme.bgSecondary
            border.width: 0.6
            border.color: AppTheme.bdrLight
            FocusRing { control: box; ringRadius: 8 }
        }
        contentItem: Row {
            leftPadding: 12
            spacing: 8
            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_clock.svg"; color: AppTheme.txtSecondary }
            AppText {
                id: timeText
                objectName: "timeFieldText"
                anchors.verticalCenter: parent.verticalCenter
                text: UiLogic.timeOfDay(field.hour, field.minute, field.locale.name)
                color: AppTheme.txtPrimary
                size: 15
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Component {
        id: pickerDialog
        AppPopup {
            id: dialog
            objectName: "timePickerDialog"
            modal: true
            anchors.centerIn: parent
            padding: 20
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            // The hour wheel takes the keys at once, so the arrows turn it without a Tab first.
            onOpened: dialog.keysTo(wheels.hourWheel)
            function set() {
                const h = wheels.hour, m = wheels.minute
                dialog.close()
                field.picked(h, m)
            }
            background: Rectangle { radius: 12; color: AppTheme.bgCard; border.width: AppTheme.hairline; border.color: AppTheme.bdrLight }
            contentItem: Column {
                spacing: 12
                // Return on a wheel sets the time, as "Set" does; the buttons take their own.
                Keys.onReturnPressed: dialog.set()
                Keys.onEnterPressed: dialog.set()
                AppText { text: field.label; size: 15; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                TumblerTimePicker {
                    id: wheels
                    objectName: "timePicker"
                    anchors.horizontalCenter: parent.horizontalCenter
                    locale: field.locale
                    hour: field.hour
                    minute: field.minute
                    focus: true
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    TextActionButton { objectName: "timePickerCancel"; text: "Cancel"; onClicked: dialog.close() }
                    PrimaryButton {
                        objectName: "timePickerSet"
                        text: "Set"
                        buttonHeight: 36
                        onClicked: dialog.set()
                    }
                }
            }
        }
    }
}
