import QtQuick
import QtQuick.Controls.Basic
import App.Theme

// The toolkit's popup as the pages draw theirs (a menu under its button, a picker, a viewer over
// the window), with the keyboard looked after: it takes the keys when it opens, so that Escape
// closes it, and gives them back when it closes (Escape, its close button, its action) to what
// held them before, most often the button that opened it, with the focus ring when the keys had
// put it there. The toolkit alone leaves the keys on the window, and the next Tab would start
// again from the top. Its own closed handler runs before the one a page adds, so the keys are back
// before a page's answer can take the popup or its button away.
// A popup that offers a list of choices (a menu of rows) sets `rowKeys`: Up and Down then walk its
// rows, each with its focus ring, as in any menu.
Popup {
    id: popup
    focus: true
    property bool rowKeys: false
    onClosed: _keysBack.handBack()
    // A list of choices opens with the keys on itself, Down taking them to its first row.
    onOpened: if (rowKeys) _rowArrows.begin()
    // Opened from the keys, `item` takes them with its ring, so that the user sees where they are;
    // opened by a click, it takes them without, as everywhere else.
    function keysTo(item) {
        if (item)
            item.forceActiveFocus(_keysBack.openedByKeys ? Qt.TabFocusReason : Qt.PopupFocusReason)
    }
    // Held by a property, not in the content: a page that sets its own contentItem keeps it.
    readonly property KeyboardReturn _keysBack: KeyboardReturn { popup: popup }
    // On the popup's own item, which the content is placed in, whatever content a page sets.
    readonly property RowArrowKeys _rowArrows: RowArrowKeys { area: popup.rowKeys && popup.contentItem ? popup.contentItem.parent : null }
}
