import QtQuick
import App.Core
import App.Theme

// The document panel inside the shell's slot: the open document's title and a close button over
// the document area that the panel's viewers fill.
Rectangle {
    id: view
    objectName: "artifactPanelView"
    readonly property var panel: AppScope.artifactPanel
    color: AppTheme.bgCard
    Rectangle { width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }
    Rectangle {
        id: header
        width: parent.width; height: 52
        color: "transparent"
        Text { x: 16; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 64; elide: Text.ElideRight
               text: view.panel ? view.panel.title : ""; textFormat: Text.PlainText
               color: AppTheme.txtPrimary; font.pixelSize: 15; font.weight: Font.DemiBold }
        ShellIconButton { anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                          glyph: "\u2715"; iconSize: 13; tint: AppTheme.txtSecondary; tip: "Close"
                          onClicked: view.panel.close() }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.sidebarBorderColor }
    }
}
