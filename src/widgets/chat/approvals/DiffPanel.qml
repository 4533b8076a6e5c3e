import QtQuick
import App.Core
import App.Theme

// A text in a box tinted with its tone's colour at 6 %, or "—" when empty.
Rectangle {
    id: panel
    property string text
    property string tone: "neutral"
    implicitHeight: body.implicitHeight + 24
    radius: 6
    color: AppTheme.withAlpha(AppTheme.toneColor(tone), 0.06)
    AppText {
        id: body
        x: 12
        y: 12
        width: panel.width - 24
        text: panel.text.length > 0 ? panel.text : "—"
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
    }
}
