import QtQuick
import App.Core
import App.Theme

// A section heading inside a lab step ("Where you show up", "What I'm reading").
AppText {
    size: 12
    weight: Font.Bold
    letterSpacing: 0.8
    lineHeightFactor: 1.3
    color: "#B85C2E"
    wrapMode: Text.WordWrap
    elide: Text.ElideNone
}
