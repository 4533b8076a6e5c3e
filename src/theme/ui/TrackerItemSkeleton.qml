import QtQuick
import App.Core
import App.Theme

// The placeholder row of the tracker list.
Item {
    id: item
    readonly property real windowWidth: Window.window ? Window.window.width : width
    implicitHeight: card.height + 12
    CleanContainer {
        id: card
        x: 16
        y: 6
        width: item.width - 32
        padding: 16
        Item {
            width: parent.width
            height: Math.max(40, column.height)
            ShimmerLoader { width: 40; height: 40; circle: true }
            Column {
                id: column
                x: 56
                width: parent.width - 56
                ShimmerLoader { width: parent.width; height: 16; borderRadius: 4 }
                Item { width: 1; height: 8 }
                ShimmerLoader { width: Math.min(120, parent.width); height: 14; borderRadius: 4 }
                Item { width: 1; height: 8 }
                ShimmerLoader { width: parent.width; height: 12; borderRadius: 4 }
                Item { width: 1; height: 6 }
                ShimmerLoader { width: Math.min(item.windowWidth * 0.6, parent.width); height: 12; borderRadius: 4 }
            }
        }
    }
}
