import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// "Add Special Day": a type, a custom name for "Other", and a day between 1900 and 2100.
ElegantModalSheet {
    id: sheet
    objectName: "specialDaySheet"
    dialogOnDesktop: true
    scrollable: true
    property string type: "Birthday"
    property date day: UiLogic.now()
    signal chosen(string type, string customName, date day)
    // "Other" needs its name; the other kinds are complete as picked.
    function add() { sheet.closeWith({ type: sheet.type, custom: customName.text, day: sheet.day }) }
    onSubmitRequested: add()
    submitReady: sheet.type !== "Other" || customName.text.trim().length > 0

    onClosedWith: function(value) { if (value) chosen(value.type, value.custom, value.day) }
    // The form keeps one sheet for all its days: each opening composes a new one, a birthday on
    // today with no custom name, not the kind, name and day the last opening left.
    onAboutToShow: {
        sheet.type = "Birthday"
        typeBox.currentIndex = 0
        customName.text = ""
        sheet.day = UiLogic.now()
    }

    // The rows stand apart by the theme's spacing, as in the app's other forms.
    Column {
        objectName: "specialDayRows"
        width: parent.width
        spacing: AppScale.spacing16
        AppText { text: "Add Special Day"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
        ElegantComboBox {
            id: typeBox
            objectName: "typeBox"
            width: parent.width
            model: ["Birthday", "Work Anniversary", "Wedding Anniversary", "Other"]
            Accessible.name: "Type"
            onActivated: function(i) { sheet.type = model[i] }
        }
        ElegantTextField { id: customName; objectName: "customName"; visible: sheet.type === "Other"; width: parent.width; label: "Custom Name"; hint: "Enter custom day name" }
        AbstractButton {
            id: dateField
            objectName: "dateField"
            width: parent.width
            height: 46
            activeFocusOnTab: true
            Accessible.name: "Date"
            onClicked: picker.open()
            background: Rectangle { radius: 6; color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.bdrLight; FocusRing { control: dateField; ringRadius: 6 } }
            contentItem: Item {
                AppText { objectName: "dateText"; x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Date  " + Qt.formatDate(sheet.day, "MMMM d, yyyy"); color: AppTheme.txtPrimary }
                SvgIcon { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
            }
        }
        PrimaryButton {
            objectName: "addSpecialDayButton"
            width: parent.width
            text: "Add Special Day"
            onClicked: sheet.add()
        }
    }
    ElegantDatePicker {
        id: picker
        initialDate: sheet.day
        firstDate: new Date(1900, 0, 1)
        lastDate: new Date(2100, 0, 1)
        onAnswered: function(d) { if (d) sheet.day = d }
    }
}
