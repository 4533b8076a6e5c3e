import QtQuick
import App.Core
import App.Theme

// The 16-px edit mark of a prefilled field or note: it takes a tap and does nothing.
LabTappable {
    objectName: "editMark"
    implicitWidth: 16
    implicitHeight: 16
    ringRadius: 4
    SvgIcon {
        anchors.fill: parent
        source: "assets/icons/ui_edit.svg"
        color: AppTheme.txtTertiary
    }
}
