import QtQuick
import App.Core
import App.Theme

// A decision section of a rich tile: the memories captured from chats ("memory") or the trackers
// that went quiet ("tracking"), one row each. A tap opens the row's sheet; a decision there
// removes the row (the dashboard forgets it for the page's life) and resyncs the tile. Without
// rows the section takes no space.
Column {
    id: section
    property string kind: "memory"
    property string tileId
    property var rows: []
    property color accent: AppTheme.accent
    property var vm: null
    width: parent ? parent.width : 0
    visible: rows.length > 0

    AppText {
        x: 16
        topPadding: 8
        bottomPadding: 4
        text: section.kind === "memory" ? "From our chats \u2014 keep these?" : "Tracking Health"
        size: 12; weight: 600; letterSpacing: 0.2; color: AppTheme.txtSecondary
    }
    Repeater {
        model: section.rows
        delegate: PreviewItemRow {
            required property var modelData
            objectName: section.rowName(modelData)
            width: section.width
            row: modelData
            accent: section.accent
            audio: section.vm
            onTapped: section.review(modelData)
            onToggleAudio: if (section.vm) section.vm.toggleAudio({ id: modelData.id, title: modelData.title, audioPlayable: true })
        }
    }

    function review(row) {
        // The tile the row was opened from: the section may show another widget by the time the
        // decision lands (the widgets came again in another order).
        const tileId = section.tileId
        const kind = section.kind
        // Each sheet by its address: its files load when a row is first reviewed, not with every
        // dashboard that shows a tile.
        const memory = kind === "memory"
        const fields = memory ? {
            "model.pendingActionId": row.id,
            "model.title": row.title,
            "model.capturedText": row.capturedText,
            "model.subjectName": row.subjectName
        } : {
            "model.inputStreamId": row.id,
            "model.title": row.title,
            "model.subtitle": row.subtitle,
            "model.severity": row.severity,
            "model.lastError": row.lastError
        }
        const sheet = sheets.open(Qt.resolvedUrl(memory ? "MemoryReviewSheet.qml" : "TrackingHealthSheet.qml"), fields)
        if (sheet)
            sheet.closedWith.connect(function(result) {
                if (!result || !section.vm)
                    return
                // The sheet gave the keys back to the row decided, which now leaves the tile:
                // they go on to the row after it, or the one before when it was the last.
                const at = section.rows.findIndex(r => r.id === row.id)
                const next = at + 1 < section.rows.length ? section.rows[at + 1] : at > 0 ? section.rows[at - 1] : null
                if (next)
                    keys.handOn(section.rowName(next))
                section.vm.reviewDecided(tileId, kind, row.id)
            })
    }
    function rowName(row) { return (section.kind === "memory" ? "memory-review-" : "tracking-health-") + row.id }
    SheetOnDemand { id: sheets; within: section }
    KeysHandOn { id: keys; scope: section }
    // The rows drawn anew after a decision, and the tile's body enabled again once its resync is
    // done: the keys lost with the row decided can go on.
    onRowsChanged: if (keys.waiting) keys.recheck()
    onEnabledChanged: if (keys.waiting) keys.recheck()
}
