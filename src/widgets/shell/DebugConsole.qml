import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The terminal-style console docked under the shell's working row: the app's recent console
// lines, live, with a level filter, a text filter, auto-scroll, copy, clear and close. Dragging
// its top edge asks the shell for another height (120 to 600 pixels); the filters last as long
// as the console is open.
Rectangle {
    id: console_
    objectName: "debugConsole"
    signal closeRequested()
    signal heightRequested(real h)
    property bool autoScroll: true
    readonly property alias lines: lineModel
    // The characters the mouse has selected, from the place pressed (row and column) to the
    // place the drag reached (row -1: none). A column is a place in the row's line as copied
    // (time, " [", tag, "] ", message); Ctrl+C copies the selected part of each line.
    property int selectFrom: -1
    property int selectTo: -1
    property int selectFromColumn: 0
    property int selectToColumn: 0
    readonly property bool _forward: selectFrom < selectTo || (selectFrom === selectTo && selectFromColumn <= selectToColumn)
    readonly property int selectFirst: Math.min(selectFrom, selectTo)
    readonly property int selectLast: Math.max(selectFrom, selectTo)
    readonly property int selectFirstColumn: _forward ? selectFromColumn : selectToColumn
    readonly property int selectLastColumn: _forward ? selectToColumn : selectFromColumn
    function clearSelection() { selectFrom = -1; selectTo = -1 }
    function copySelection() {
        return selectFrom < 0 ? "" : lineModel.copyRange(selectFrom, selectFromColumn, selectTo, selectToColumn)
    }
    readonly property color debugGreen: "#00AA00"
    readonly property color brightGreen: "#00FF00"
    readonly property color darkGreen: "#1E6B1E"
    readonly property string mono: AppTheme.monoFontFamily
    color: "black"

    ConsoleLines { id: lineModel }

    // The list jumps to its end once the new rows are laid out (on the next turn of the loop).
    function scrollToBottom() { toEnd.restart() }
    Timer { id: toEnd; interval: 0; onTriggered: rows.positionViewAtEnd() }
    Component.onCompleted: scrollToBottom()
    Connections {
        target: lineModel
        function onRowsInserted() { if (console_.autoScroll) console_.scrollToBottom() }
        function onModelReset() {
            console_.clearSelection()
            if (console_.autoScroll) console_.scrollToBottom()
        }
        // Rows leaving from the front move every index: a selection would point at other lines.
        function onRowsRemoved() { console_.clearSelection() }
    }

    Rectangle { width: parent.width; height: 1; color: console_.debugGreen; z: 2 }

    Column {
        anchors.fill: parent
        anchors.topMargin: 1

        // The drag handle.
        Item {
            id: handle
            objectName: "consoleDragHandle"
            width: parent.width
            height: 6
            Rectangle { anchors.centerIn: parent; width: 40; height: 3; radius: 1.5; color: console_.darkGreen }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.SizeVerCursor
                property real startY: 0
                property real startH: 0
                onPressed: function(m) { startY = mapToItem(null, 0, m.y).y; startH = console_.height }
                onPositionChanged: function(m) {
                    if (!pressed) return
                    const dy = mapToItem(null, 0, m.y).y - startY
                    console_.heightRequested(Math.max(120, Math.min(600, startH - dy)))
                }
            }
        }

        // The toolbar.
        Rectangle {
            width: parent.width
            height: 32
            color: "#0A0A0A"
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#1A2A1A" }
            Row {
                id: toolbar
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Console"
                    color: console_.brightGreen
                    font.family: console_.mono
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Item { width: 6; height: 1 }
                Repeater {
                    id: chips
                    model: [{ label: "ALL", level: -1, tint: "#00AA00", text: "#00FF00" },
                            { label: "INF", level: 1, tint: "#00CC66", text: "#00CC66" },
                            { label: "WRN", level: 2, tint: "#FFB74D", text: "#FFB74D" },
                            { label: "ERR", level: 3, tint: "#EF5350", text: "#EF5350" }]
                    delegate: AbstractButton {
                        id: chip
                        required property var modelData
                        readonly property bool chosen: lineModel.minLevel === modelData.level
                        objectName: "consoleChip_" + modelData.label
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        implicitWidth: chipText.implicitWidth + 12
                        implicitHeight: 20
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: modelData.label
                        Keys.onReturnPressed: clicked()
                        background: Rectangle {
                            radius: 4
                            color: chip.chosen ? AppTheme.withAlpha(chip.modelData.tint, 0.15) : "transparent"
                            border.width: 1
                            border.color: chip.chosen ? AppTheme.withAlpha(chip.modelData.tint, 0.5) : console_.darkGreen
                            FocusRing { control: chip; ringRadius: 4 }
                        }
                        contentItem: Text {
                            id: chipText
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: chip.chosen ? chip.modelData.text : console_.darkGreen
                            font.family: console_.mono
                            font.pixelSize: 10
                            font.weight: Font.Medium
                        }
                        onClicked: lineModel.chooseLevel(modelData.level)
                    }
                }
                TextField {
                    id: filterField
                    objectName: "consoleFilter"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(80, toolbar.width - x - 4 * 24 - 3 * toolbar.spacing - 6)
                    height: 22
                    topPadding: 0
                    bottomPadding: 0
                    leftPadding: 6
                    placeholderText: "Filter..."
                    placeholderTextColor: console_.darkGreen
                    color: console_.brightGreen
                    selectionColor: console_.darkGreen
                    font.family: console_.mono
                    font.pixelSize: 11
                    verticalAlignment: TextInput.AlignVCenter
                    background: Rectangle {
                        color: "black"
                        radius: 3
                        border.width: 1
                        border.color: filterField.activeFocus ? console_.debugGreen : console_.darkGreen
                    }
                    onTextEdited: lineModel.filterText = text
                }
                Repeater {
                    model: [{ name: "autoScroll", svg: "assets/icons/ui_chevron_down.svg", tip: "Auto-scroll" },
                            { name: "copy", svg: "assets/icons/ui_copy.svg", tip: "Copy all" },
                            { name: "clear", svg: "assets/icons/delete.svg", tip: "Clear" },
                            { name: "close", svg: "assets/icons/ui_close.svg", tip: "Close" }]
                    delegate: AbstractButton {
                        id: tool
                        required property var modelData
                        readonly property bool active: modelData.name === "autoScroll" ? console_.autoScroll
                                                       : modelData.name === "copy" ? lineModel.copied : false
                        readonly property string tipText: modelData.name === "copy" && lineModel.copied ? "Copied!" : modelData.tip
                        objectName: "consoleButton_" + modelData.name
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        implicitWidth: 24
                        implicitHeight: 24
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: tipText
                        Keys.onReturnPressed: clicked()
                        background: Rectangle {
                            radius: 4
                            color: tool.hovered ? "#102010" : "transparent"
                            FocusRing { control: tool; ringRadius: 4 }
                        }
                        contentItem: Item {
                            SvgIcon {
                                anchors.centerIn: parent
                                width: 14
                                height: 14
                                source: tool.modelData.name === "copy" && lineModel.copied ? "assets/icons/ui_check.svg" : tool.modelData.svg
                                color: tool.active ? console_.brightGreen : console_.darkGreen
                            }
                        }
                        AppToolTip { text: tool.tipText; visible: tool.hovered || tool.visualFocus }
                        onClicked: {
                            switch (modelData.name) {
                            case "autoScroll": console_.autoScroll = !console_.autoScroll; break
                            case "copy": lineModel.copyAll(); break
                            case "clear": lineModel.clear(); break
                            case "close": console_.closeRequested(); break
                            }
                        }
                    }
                }
            }
        }

        // The rows.
        Item {
            width: parent.width
            height: console_.height - 1 - handle.height - 32
            Text {
                objectName: "consoleEmpty"
                anchors.centerIn: parent
                visible: lineModel.count === 0
                text: "No logs yet"
                color: console_.darkGreen
                font.family: console_.mono
                font.pixelSize: 12
            }
            ListView {
                id: rows
                objectName: "consoleRows"
                anchors.fill: parent
                visible: lineModel.count > 0
                clip: true
                model: lineModel
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                reuseItems: true
                delegate: ConsoleRow {
                    width: rows.width
                    selectFirst: console_.selectFrom >= 0 ? console_.selectFirst : -1
                    selectLast: console_.selectLast
                    selectFirstColumn: console_.selectFirstColumn
                    selectLastColumn: console_.selectLastColumn
                    mono: console_.mono
                    dimColor: console_.darkGreen
                }
            }
            // Text selected by mouse across rows: a press sets the place the selection starts, a
            // drag extends it to the character it reaches, on this row or another; Ctrl+C copies
            // the selected text; the wheel still scrolls.
            MouseArea {
                id: selector
                objectName: "consoleSelector"
                anchors.fill: rows
                anchors.rightMargin: 12  // the scroll bar stays the bar's
                visible: rows.visible
                acceptedButtons: Qt.LeftButton
                preventStealing: true
                cursorShape: Qt.IBeamCursor
                activeFocusOnTab: false
                function rowAt(y) {
                    const clamped = Math.max(0, Math.min(height - 1, y))
                    return rows.indexAt(rows.contentX + 8, rows.contentY + clamped)
                }
                // The column under the pointer in row `row` (0 when the row is not laid out).
                function columnAt(row, x) {
                    const item = rows.itemAtIndex(row) as ConsoleRow
                    return item ? item.columnAt(x) : 0
                }
                onPressed: function(mouse) {
                    selector.forceActiveFocus()
                    const row = rowAt(mouse.y)
                    const column = columnAt(row, mouse.x)
                    console_.selectFrom = row
                    console_.selectTo = row
                    console_.selectFromColumn = column
                    console_.selectToColumn = column
                }
                onPositionChanged: function(mouse) {
                    const row = rowAt(mouse.y)
                    if (pressed && row >= 0 && console_.selectFrom >= 0) {
                        console_.selectTo = row
                        console_.selectToColumn = columnAt(row, mouse.x)
                    }
                }
                onWheel: function(wheel) {
                    const last = Math.max(rows.originY, rows.originY + rows.contentHeight - rows.height)
                    rows.contentY = Math.max(rows.originY, Math.min(last, rows.contentY - wheel.angleDelta.y / 2))
                }
                Keys.onPressed: function(event) {
                    if (event.matches(StandardKey.Copy) && console_.selectFrom >= 0) {
                        console_.copySelection()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Escape && console_.selectFrom >= 0) {
                        console_.clearSelection()
                        event.accepted = true
                    }
                }
            }
        }
    }
}
