import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The search box above a list: search icon, hint, and a "Clear" button while there is text.
// The owner debounces `textEdited`; `cleared()` comes after the text is already empty.
FocusScope {
    id: field
    property alias text: input.text
    property string hintText: "Search"
    signal textEdited(string text)
    signal cleared()
    implicitWidth: 320
    implicitHeight: 44
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: input.activeFocus ? AppTheme.primaryText : AppTheme.bdrLight
        SvgIcon { id: searchIcon; x: 12; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: "assets/icons/ui_search.svg"; color: AppTheme.txtSecondary }
        TextInput {
            id: input
            objectName: "searchInput"
            x: searchIcon.x + 18 + 10
            width: (clearButton.visible ? clearButton.x - 4 : parent.width - 12) - x
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            clip: true
            font: AppTheme.font("bodyMedium", -1, 15)
            color: AppTheme.txtPrimary
            selectionColor: AppTheme.withAlpha(AppTheme.primary, 0.3)
            onTextEdited: field.textEdited(text)
            Keys.onEscapePressed: (event) => { if (text.length > 0) { clearButton.clicked(); } else event.accepted = false }
        }
        AppText {
            visible: input.text.length === 0
            x: input.x
            width: input.width
            anchors.verticalCenter: parent.verticalCenter
            text: field.hintText
            textStyle: "bodyMedium"
            size: 15
            color: AppTheme.txtTertiary
        }
        AbstractButton {
            id: clearButton
            objectName: "clearButton"
            visible: input.text.length > 0
            width: 32; height: 32
            x: parent.width - 6 - width
            anchors.verticalCenter: parent.verticalCenter
            hoverEnabled: true
            activeFocusOnTab: visible
            Accessible.name: "Clear"
            AppToolTip { visible: clearButton.hovered; text: "Clear" }
            background: Rectangle { radius: 16; color: clearButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: clearButton; ringRadius: 16 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary } }
            onClicked: {
                input.text = ""
                field.cleared()
                input.forceActiveFocus()
            }
        }
    }
}
