import QtQuick
import QtQuick.Templates as T

// A sheet made from its file each time it is opened and destroyed once it has closed. Naming the
// sheet's type where it opens would load its files, and everything they draw, with the view that
// opens it; made from its address, it loads when a user first asks for it.
// `source` is an address resolved in the caller's file (Qt.resolvedUrl): a relative one would be
// read against this file's folder.
QtObject {
    id: slot
    // The item the sheet is made in (its parent, unless the sheet sets its own); the caller's.
    property Item within: null
    // The sheet last opened, until it has gone: null before the first opening and once the sheet
    // is destroyed after closing. What it emits as it closes (a result, "saved") still reaches
    // handlers that target it.
    property T.Popup sheet: null

    // Makes the sheet with its first `properties` (a dotted name sets a property of one of its
    // objects, e.g. "model.title") and opens it. Returns the sheet, or null when it could not be made.
    function open(source: url, properties: var): T.Popup {
        const made = Qt.createComponent(source).createObject(slot.within, properties ?? {}) as T.Popup
        if (!made)
            return null
        slot.sheet = made
        made.closed.connect(made.destroy)
        made.open()
        return made
    }
}
