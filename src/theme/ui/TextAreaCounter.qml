import QtQuick
import App.Theme

// The count of a text area with a limit ("1200/2000"), in the look of a form field's counter,
// shown only while the area has a limit. In the error colour while the text is past it (a text
// longer than the limit that came later), so the user sees what to shorten before sending.
AppText {
    id: counter
    property AppTextArea area: null
    readonly property bool limited: area !== null && area.maxLength > 0
    // In characters as the area counts them (an emoji is one), not the editor's positions.
    readonly property int used: limited ? UiLogic.characterCount(area.text) : 0
    visible: limited
    horizontalAlignment: Text.AlignRight
    text: limited ? used + "/" + area.maxLength : ""
    textStyle: "labelSmall"
    color: limited && used > area.maxLength ? AppTheme.errorText : AppTheme.txtTertiary
}
