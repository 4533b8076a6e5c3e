import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// An optional section: its title and switch, the one-line description while it is off, and its
// content while it is on.
Column {
    id: section
    property string title
    property string description
    property bool checked: false
    default property alias content: body.data
    signal toggled(bool on)
    spacing: 10
    Item {
        width: parent.width
        height: Math.max(titles.implicitHeight, toggle.implicitHeight)
        Column {
            id: titles
            anchors.left: parent.left
            anchors.right: toggle.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            ElegantSectionLabel { text: section.title }
            AppText {
                visible: !section.checked
                width: parent.width
                text: section.description
                textStyle: "labelSmall"
                elide: Text.ElideRight
                color: AppTheme.txtTertiary
            }
        }
        ElegantSwitch {
            id: toggle
            objectName: section.objectName + "Switch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: section.checked
            Accessible.name: section.title
            onToggled: section.toggled(checked)
        }
    }
    Column {
        id: body
        visible: section.checked
        width: parent.width
        spacing: 10
    }
}
