import QtQuick
import App.Core
import App.Theme

// One line of the debug console: the time, the tag in its column and the message on one line,
// with the part of it the mouse selected marked. Columns are places in the line as copied
// ("09:05:03.042 [WRN] low disk"); the row tells which column is under a point and where a
// column begins, so the console selects by characters.
Item {
    id: consoleRow
    // The console's selection (rows and columns; first row -1: none), face and dim colour.
    property int selectFirst: -1
    property int selectLast: -1
    property int selectFirstColumn: 0
    property int selectLastColumn: 0
    property string mono
    property color dimColor
    required property int index
    required property string time
    required property string tag
    required property string message
    required property color tagColor
    required property color messageColor
    height: 18
    // Where each part of the copied line starts, and its characters' widths (the face is
    // monospaced).
    readonly property int tagStart: time.length + 2
    readonly property int messageStart: tagStart + tag.length + 2
    readonly property int lineLength: messageStart + message.length
    readonly property real timeAdvance: time.length > 0 ? timeText.implicitWidth / time.length : 7
    readonly property real tagAdvance: tag.length > 0 ? tagText.contentWidth / tag.length : 6
    readonly property real tagLeft: tagText.x + (tagText.width - tagText.contentWidth) / 2
    readonly property real messageAdvance: message.length > 0 ? messageText.implicitWidth / message.length : timeAdvance
    // The column of the line under `x` (a gap between parts belongs to the part after it).
    function columnAt(x) {
        if (x < tagText.x)
            return Math.max(0, Math.min(time.length, Math.round((x - timeText.x) / timeAdvance)))
        if (x < messageText.x)
            return tagStart + Math.max(0, Math.min(tag.length, Math.round((x - tagLeft) / tagAdvance)))
        return messageStart + Math.max(0, Math.min(message.length, Math.round((x - messageText.x) / messageAdvance)))
    }
    // Where the character at `column` begins on screen (the message's hidden end: its right edge).
    function xOf(column) {
        if (column <= time.length)
            return timeText.x + column * timeAdvance
        if (column < tagStart)
            return tagText.x
        if (column <= tagStart + tag.length)
            return tagLeft + (column - tagStart) * tagAdvance
        if (column < messageStart)
            return messageText.x
        return Math.min(messageText.x + messageText.width, messageText.x + (column - messageStart) * messageAdvance)
    }
    readonly property bool inSelection: selectFirst >= 0 && index >= selectFirst && index <= selectLast
    readonly property real selectionLeft: inSelection && index === selectFirst ? xOf(selectFirstColumn) : 0
    // A row the selection goes on past is marked to its end, as its line break is selected.
    readonly property real selectionRight: !inSelection ? 0
                                           : index === selectLast ? xOf(selectLastColumn) : width
    Rectangle {
        objectName: "rowSelection"
        x: consoleRow.selectionLeft
        width: Math.max(0, consoleRow.selectionRight - consoleRow.selectionLeft)
        height: parent.height
        visible: consoleRow.inSelection && width > 0
        color: Qt.rgba(0, 0.67, 0, 0.28)
    }
    Text {
        id: timeText
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        text: consoleRow.time
        textFormat: Text.PlainText
        color: consoleRow.dimColor
        font.family: consoleRow.mono
        font.pixelSize: 11
    }
    Text {
        id: tagText
        x: timeText.x + timeText.implicitWidth + 6
        width: 28
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignHCenter
        text: consoleRow.tag
        textFormat: Text.PlainText
        color: consoleRow.tagColor
        font.family: consoleRow.mono
        font.pixelSize: 10
        font.weight: Font.Medium
    }
    Text {
        id: messageText
        x: tagText.x + 28 + 6
        width: parent.width - x - 8
        anchors.verticalCenter: parent.verticalCenter
        text: consoleRow.message
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: consoleRow.messageColor
        font.family: consoleRow.mono
        font.pixelSize: 11
    }
}
