import QtQuick

// Keeps the control that holds the keyboard focus in view: when the focus moves (Tab, Shift+Tab)
// onto a control inside `flickable`'s content that lies outside the visible part, the flickable
// scrolls just far enough to show it, with a small margin.
Item {
    id: follower
    required property Flickable flickable
    property real margin: 24
    visible: false

    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() { follower.reveal(follower.Window.activeFocusItem) }
    }
    function reveal(item) {
        const f = flickable
        if (!item || !f)
            return
        let p = item
        while (p && p !== f.contentItem)
            p = p.parent
        if (!p)
            return
        const top = item.mapToItem(f.contentItem, 0, 0).y
        const bottom = top + item.height
        const last = Math.max(0, f.contentHeight - f.height)
        if (top - margin < f.contentY)
            f.contentY = Math.max(0, Math.min(last, top - margin))
        else if (bottom + margin > f.contentY + f.height)
            f.contentY = Math.max(0, Math.min(last, bottom + margin - f.height))
    }
}
