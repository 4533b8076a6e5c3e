import QtQuick
import QtQuick.Controls.Basic

// The scrolling box of a wrapping text area. The stock box keeps both its scroll bars on the
// text at all times, see-through but taking presses: a strip along its foot and its side where a
// press lands on a bar and never reaches the text, which in a one-line field is a third of it.
// The text wraps, so the box never scrolls sideways; the bar along its side is there only once
// the text is taller than the box.
ScrollView {
    id: view
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
    ScrollBar.vertical.policy: view.contentHeight > view.availableHeight + 0.5 ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
}
