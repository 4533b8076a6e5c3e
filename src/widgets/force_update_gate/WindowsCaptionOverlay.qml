import QtQuick
import QtQuick.Window
import App.Core
import App.Theme
import App.Views

// Shows its content with the window's own caption buttons (minimise, maximise or restore, close)
// over its top-right corner: 3 × 46 pixels, the reserve the top bars keep free.
Item {
    id: overlay
    default property alias content: holder.data
    Item { id: holder; anchors.fill: parent }
    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        z: 1000
        Repeater {
            model: [
                { glyph: "\u2013", role: "min" },
                { glyph: overlay.Window.window && overlay.Window.window.visibility === Window.Maximized ? "\u2750" : "\u2610", role: "max" },
                { glyph: "\u2715", role: "close" }
            ]
            delegate: Rectangle {
                width: 46
                height: 32
                color: area.containsMouse ? (modelData.role === "close" ? "#E81123" : ShellTheme.hover) : "transparent"
                Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: modelData.glyph; font.pixelSize: 12; color: area.containsMouse && modelData.role === "close" ? "white" : ShellTheme.txtSecondary }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        const w = overlay.Window.window
                        if (!w) return
                        if (modelData.role === "min") w.showMinimized()
                        else if (modelData.role === "max") w.visibility = w.visibility === Window.Maximized ? Window.Windowed : Window.Maximized
                        else w.close()
                    }
                }
            }
        }
    }
}
