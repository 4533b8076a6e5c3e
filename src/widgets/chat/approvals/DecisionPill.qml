import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A decision pill of the batch card, in one of three tones: "primary" (filled accent when
// selected), "muted" (a grey tint) and "outline" (an accent tint and border).
AbstractButton {
    id: pill
    property string tone: "primary"
    property bool selected: false
    readonly property color accent: AppTheme.accent
    readonly property color darkAccent: "#BF5A28"
    implicitHeight: 32
    implicitWidth: label.implicitWidth + 28
    hoverEnabled: true
    activeFocusOnTab: true
    focusPolicy: Qt.TabFocus
    // A press takes the keys from another button, never from a text field.
    PressTakesKeys { button: pill }
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onSpacePressed: clicked()
    contentItem: AppText {
        id: label
        horizontalAlignment: Text.AlignHCenter
        text: pill.text
        textStyle: "labelMedium"
        weight: 600
        color: pill.tone === "primary" ? (pill.selected ? "white" : pill.darkAccent)
             : pill.tone === "muted" ? AppTheme.txtSecondary : pill.darkAccent
    }
    background: Rectangle {
        radius: height / 2
        color: pill.tone === "primary" ? (pill.selected ? pill.accent : "transparent")
             : pill.tone === "muted" ? (pill.selected ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.15) : "transparent")
             : (pill.selected ? AppTheme.withAlpha(pill.accent, 0.10) : "transparent")
        border.width: 1
        border.color: pill.tone === "primary" ? (pill.selected ? pill.accent : AppTheme.withAlpha(pill.accent, 0.30))
                    : pill.tone === "muted" ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.25)
                    : AppTheme.withAlpha(pill.accent, pill.selected ? 0.50 : 0.20)
        FocusRing { control: pill; ringRadius: height / 2 }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
