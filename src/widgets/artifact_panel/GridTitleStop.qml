import QtQuick

// Where the keys come into a document grid's column titles: one stop before the titles, which Tab
// from before them reaches, and one after them (`last`), which Shift+Tab from after them reaches.
// Neither keeps the keys: each hands them on to the title button of the first (or the last) column
// in sight, so that the walk starts where the user looks whatever order the titles were made in.
Item {
    id: stop
    property GridKeys keys
    property bool last: false
    width: 0
    height: 0
    activeFocusOnTab: true
    objectName: "gridTitleStop"
    // Handed on once the keys have settled here: a change of focus while one is under way is undone
    // by it.
    onActiveFocusChanged: if (stop.activeFocus && stop.keys) Qt.callLater(stop.handOn) // qmllint disable type
    function handOn() {
        if (stop.activeFocus) stop.keys.enterTitles(stop.last)
    }
}
