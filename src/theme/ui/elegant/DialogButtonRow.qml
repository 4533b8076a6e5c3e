import QtQuick

// The right-aligned button row at the foot of a dialog; buttons never push past its width.
Item {
    id: rowBox
    default property alias buttons: row.data
    property real spacing: 12
    implicitHeight: row.implicitHeight
    height: row.implicitHeight
    Row {
        id: row
        spacing: rowBox.spacing
        x: Math.max(0, rowBox.width - width)
        layoutDirection: Qt.LeftToRight
    }
}
