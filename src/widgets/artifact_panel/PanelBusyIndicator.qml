import QtQuick
import App.Theme

// The footprint of a PanelIconButton with a spinner in it, shown while that button's action runs
// so that the row of buttons does not shift.
Item {
    objectName: "panelBusyIndicator"
    implicitWidth: 32
    implicitHeight: 32
    PanelBusySpinner { anchors.centerIn: parent; size: 17; color: AppTheme.txtSecondary }
}
