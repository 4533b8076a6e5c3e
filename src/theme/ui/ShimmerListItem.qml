import QtQuick
import App.Core
import App.Theme

// The placeholder of a list row with an avatar: a 48 px circle, a title bar and `lineCount`
// lines; bar widths are fractions of the window width, limited by the card.
Item {
    id: item
    property int lineCount: 2
    readonly property real windowWidth: Window.window ? Window.window.width : width
    implicitHeight: card.height + 16
    CleanContainer {
        id: card
        x: 16
        y: 8
        width: item.width - 32
        padding: 16
        Item {
            width: parent.width
            height: Math.max(48, column.height)
            ShimmerLoader { width: 48; height: 48; circle: true }
            Column {
                id: column
                x: 60
                width: parent.width - 60
                spacing: 0
                ShimmerLoader { objectName: "titleBar"; width: Math.min(item.windowWidth * 0.6, column.width); height: 20; borderRadius: 4 }
                Item { width: 1; height: 8 }
                Repeater {
                    model: item.lineCount
                    delegate: Column {
                        required property int index
                        ShimmerLoader {
                            objectName: "line"
                            width: Math.min(item.windowWidth * (index === item.lineCount - 1 ? 0.4 : 0.7), column.width)
                            height: 14
                            borderRadius: 4
                        }
                        Item { width: 1; height: index === item.lineCount - 1 ? 0 : 6 }
                    }
                }
            }
        }
    }
}
