import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// A 280-pixel menu column: the sections of one menu ("setup", "commandCenter" or "settings"),
// filtered by the team's permissions, with the current location's rows selected and count badges.
Rectangle {
    id: column
    objectName: "menuColumn_" + kind
    property string kind: "commandCenter"
    readonly property string location: AppScope.router ? AppScope.router.location : ""
    readonly property var sections: (ShellViewState.revision, ShellViewState.menu(kind, location))
    width: 280
    color: AppTheme.sidebarBackground
    // The rows are made again at every navigation (the selected row moves) and as counts come in;
    // the list keeps its place, so a row clicked far down stays where the user clicked it. Another
    // menu in this column (the shell shows the command center's, setup's and settings' menus in
    // one column) starts at its top, as a column shown anew does: the place kept belongs to the
    // menu it was found in.
    property string _shownKind: ""
    function open(entry) {
        if (entry.action === "uploadLogs")
            DiagnosticsActions.uploadLogs(column)
        else
            AppScope.router.go(entry.route)
    }
    // Up and Down step between the rows as in any menu; the first and last rows keep the keys.
    function step(row, forward) {
        const next = row.nextItemInFocusChain(forward)
        if (!next || next === row || !String(next.objectName).startsWith("menuRow_") || !inList(next))
            return
        // The focus chain comes round from the last row to the first: that is no step.
        const below = next.mapToItem(list.contentItem, 0, 0).y > row.mapToItem(list.contentItem, 0, 0).y
        if (below === forward)
            next.forceActiveFocus(Qt.TabFocusReason)
    }
    function inList(item) {
        for (let p = item; p; p = p.parent) {
            if (p === list.contentItem)
                return true
        }
        return false
    }
    // The rows made again keep the keyboard: a row that held it (a row opened from the keys, the
    // counts coming in while Tab walks the menu) gives it to the row made in its place, so the next
    // Tab goes on from there instead of from the menu's top. In the shell, a row opened from the
    // keys holds them only until the page it opened is shown: then the page takes them.
    function _focusedRow() {
        const win = column.Window.window
        for (let p = win ? win.activeFocusItem : null; p; p = p.parent) {
            if (p === list)
                break
            if (String(p.objectName).startsWith("menuRow_"))
                return p
        }
        return null
    }
    function _rowNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = _rowNamed(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }
    function showSections() {
        const y = list.contentY
        const first = list.count === 0 || _shownKind !== kind
        const held = _focusedRow()
        const heldName = held ? held.objectName : ""
        const byKeys = held ? held.visualFocus : false
        _shownKind = kind
        list.model = column.sections
        if (first) {
            list.positionViewAtBeginning()
        } else {
            list.forceLayout()
            list.contentY = Math.max(list.originY, Math.min(y, list.originY + list.contentHeight - list.height))
        }
        const again = heldName !== "" ? _rowNamed(list.contentItem, heldName) : null
        if (again)
            again.forceActiveFocus(byKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
    onSectionsChanged: showSections()
    Component.onCompleted: {
        ShellViewState.ensureCountsLoaded()
        showSections()
    }

    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }

    ListView {
        id: list
        objectName: "menuList"
        // A menu is a few dozen rows: every section is made, so the list's height is exact and a
        // kept place lands where it was.
        cacheBuffer: 100000
        anchors.fill: parent
        anchors.rightMargin: 1
        clip: true
        header: Item { width: 1; height: 8 }
        footer: Item { width: 1; height: 16 }
        boundsBehavior: Flickable.StopAtBounds
        // The current item is a whole section, never shown as such: the arrows belong to the rows.
        keyNavigationEnabled: false
        ScrollBar.vertical: ScrollBar {}
        delegate: Column {
            id: block
            required property var modelData
            width: list.width
            Text {
                textFormat: Text.PlainText
                x: 20
                topPadding: 8
                bottomPadding: 6
                text: block.modelData.title
                color: AppTheme.txtTertiary
                font.pixelSize: 12
                font.weight: Font.Medium
                font.letterSpacing: 1.0
            }
            Repeater {
                model: block.modelData.items
                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    objectName: "menuRow_" + modelData.label
                    x: 8
                    width: block.width - 16
                    height: 36
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    leftPadding: 12
                    rightPadding: 10
                    Accessible.name: modelData.label
                    // Opened from the keys, the row hands them on to the page it opens (the shell's
                    // navigator reads this once the page is shown).
                    readonly property bool keysFollowToPage: true
                    background: Rectangle {
                        radius: 6
                        color: row.modelData.selected ? AppTheme.withAlpha(AppTheme.accent, 0.10)
                                                      : row.hovered ? AppTheme.bgCard : "transparent"
                        FocusRing { control: row; ringRadius: 6 }
                    }
                    contentItem: Row {
                        spacing: 12
                        SvgIcon {
                            width: 16; height: 16
                            anchors.verticalCenter: parent.verticalCenter
                            source: row.modelData.iconAsset
                            color: row.modelData.selected ? AppTheme.accent : AppTheme.txtSecondary
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            width: row.availableWidth - 28 - (chip.visible ? chip.width + 8 : 0)
                            text: row.modelData.label
                            elide: Text.ElideRight
                            color: row.modelData.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
                            font.pixelSize: 14
                            font.weight: row.modelData.selected ? Font.Medium : Font.Normal
                        }
                        MenuCountChip {
                            id: chip
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.count > 0
                            count: Math.max(0, row.modelData.count)
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    Keys.onUpPressed: column.step(row, false)
                    Keys.onDownPressed: column.step(row, true)
                    onClicked: column.open(modelData)
                }
            }
            Item { width: 1; height: 12 }
        }
    }
}
