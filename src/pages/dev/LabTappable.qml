import QtQuick
import App.Core
import App.Theme

// A look-only control of the lab: a click (hand cursor), Space or Return raises `tapped`; it takes
// the keyboard focus in tab order and then shows the focus ring.
Item {
    id: tappable
    property real ringRadius: 8
    property bool hovered: hover.hovered
    signal tapped()
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Keys.onSpacePressed: tappable.tapped()
    Keys.onReturnPressed: tappable.tapped()
    Keys.onEnterPressed: tappable.tapped()
    TapHandler { onTapped: tappable.tapped() }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    FocusRing { control: tappable; ringRadius: tappable.ringRadius; z: 10 }
}
