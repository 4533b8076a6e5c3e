import QtQuick
import App.Core
import App.Theme

// One remembered item: its title on one line and, when it has text, that text as one paragraph in
// at most two lines.
ElegantCard {
    id: row
    property var note: ({})
    objectName: "memoryRow_" + (note.id || "")
    tappable: true
    Accessible.role: Accessible.Button
    Accessible.name: note.title || ""
    activeFocusOnTab: true
    Keys.onReturnPressed: row.tapped()
    Keys.onSpacePressed: row.tapped()
    // Over the card, not in its column of content (see ElegantCard).
    FocusRing { parent: row; control: row }
    Column {
        width: parent.width
        spacing: 4
        AppText { objectName: "rowTitle"; width: parent.width; text: row.note.title || ""; weight: 600; maximumLineCount: 1; elide: Text.ElideRight; color: AppTheme.txtPrimary }
        AppText {
            objectName: "rowPreview"
            visible: (row.note.preview || "").length > 0
            width: parent.width
            text: row.note.preview || ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
        }
    }
}
