import QtQuick
import App.Core
import App.Theme
import App.Views.Common

// A small text link (size 14, weight 500, secondary text colour unless a page sets another);
// without action while inactive. Reachable with Tab and activated with Space, Enter or Return.
AppText {
    id: link
    property bool active: true
    signal clicked()
    size: 14
    weight: 500
    letterSpacing: 0
    lineHeightFactor: 1.4
    color: AppTheme.txtSecondary
    opacity: active ? 1 : 0.5
    elide: Text.ElideNone
    Accessible.role: Accessible.Link
    Accessible.name: text
    activeFocusOnTab: active
    Keys.onSpacePressed: if (link.active) link.clicked()
    Keys.onReturnPressed: if (link.active) link.clicked()
    Keys.onEnterPressed: if (link.active) link.clicked()
    FocusRing { control: link; ringRadius: 4 }
    MouseArea {
        anchors.fill: parent
        cursorShape: link.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (link.active) link.clicked()
    }
}
