import QtQuick
import App.Core
import App.Theme

// The step counter that opens a lab step card ("Step 1 of 9"), shown as given.
AppText {
    size: 11
    weight: Font.Bold
    letterSpacing: 1.4
    lineHeightFactor: 1.3
    color: "#B85C2E"
    wrapMode: Text.WordWrap
    elide: Text.ElideNone
}
