import QtQuick

// A 1 px line in black at 0.04, in both themes.
Item {
    property real padding: 0
    implicitHeight: 1 + 2 * padding
    Rectangle { x: parent.padding; y: parent.padding; width: parent.width - 2 * parent.padding; height: 1; color: Qt.rgba(0, 0, 0, 0.04) }
}
