import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// One inbox row that takes the keyboard focus: the design system's notification item inside a
// focusable button, so Tab reaches it and Return or Space taps it.
AbstractButton {
    id: row
    property var entry: ({})
    activeFocusOnTab: true
    Accessible.name: entry.title || ""
    implicitHeight: contentItem ? contentItem.implicitHeight : 0
    padding: 0

    contentItem: CleanNotificationListItem {
        title: row.entry.title || ""
        body: row.entry.body || ""
        timestamp: row.entry.timestamp
        isRead: !!row.entry.read
        type: row.entry.type || ""
        onTapped: row.clicked()
    }
    // Above the row, not behind it: an unread row's tint would hide a ring drawn as the background.
    FocusRing { control: row; ringRadius: 4; z: 1 }
}
