import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One of a document grid's tables side by side over the same rows: the scrolling columns, or
// the block frozen at the start or the end. It draws the titles and cells of the columns of its
// region only (the others take no width in it); a frozen block follows the scrolling table's
// rows, row heights and vertical scroll, and scrolls it in turn when flicked.
Item {
    id: pane
    property alias table: body
    property alias titles: header
    property var model
    property GridColumnLayout layout
    // "start", "middle" or "end".
    property string region: "middle"
    // The scrolling table a frozen block follows.
    property TableView follows: null
    property Component cellDelegate
    property Component titleDelegate
    property real titleHeight: 36
    property real rowHeight: 32
    property string tableName
    property string titlesName

    clip: true

    HorizontalHeaderView {
        id: header
        objectName: pane.titlesName
        width: parent.width
        height: pane.titleHeight
        clip: true
        interactive: false
        syncView: body
        // A title scrolled out of sight is let go of, not kept aside for another column: kept, its
        // menu button stayed in the Tab chain, and the keys could land on it where no one sees it.
        reuseItems: false
        delegate: pane.titleDelegate
    }
    TableView {
        id: body
        objectName: pane.tableName
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: pane.model
        syncView: pane.follows
        syncDirection: Qt.Vertical
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: pane.follows ? Flickable.VerticalFlick : Flickable.AutoFlickDirection
        columnWidthProvider: function(column) { return pane.layout.widthIn(pane.region, column) }
        rowHeightProvider: function() { return pane.rowHeight }
        ScrollBar.vertical: ScrollBar { visible: !pane.follows }
        ScrollBar.horizontal: ScrollBar { visible: !pane.follows }
        delegate: pane.cellDelegate
    }
    Connections {
        target: pane.layout
        function onChanged() { body.forceLayout() }
    }
    // The frozen block's inner edge.
    Rectangle {
        visible: pane.region !== "middle"
        x: pane.region === "start" ? parent.width - 1 : 0
        width: 1
        height: parent.height
        color: AppTheme.sidebarBorderColor
    }
}
