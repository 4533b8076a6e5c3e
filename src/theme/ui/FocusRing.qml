import QtQuick
import App.Core
import App.Theme

// The keyboard focus mark drawn around a focused control. The full accent (a darker shade of it
// on the light theme) keeps the ring clearly visible against both themes' backgrounds, and a gap
// of two pixels keeps it apart from a control filled with the accent, whose edge it would
// otherwise read as.
Rectangle {
    objectName: "focusRing"
    // A control shows the ring on visualFocus (keyboard focus, not a click); any other item on
    // active focus, which such items only take from the keyboard.
    property var control
    property real ringRadius: 8
    anchors.fill: parent
    anchors.margins: -4
    radius: ringRadius + 4
    color: "transparent"
    border.width: 2
    border.color: AppTheme.isDark ? AppTheme.accent : Qt.darker(AppTheme.accent, 1.25)
    visible: !!control && (control.visualFocus !== undefined ? control.visualFocus : control.activeFocus)
}
