import QtQuick
import App.Theme

// The count of a text area with a limit ("1200/2000"), in the look of a form field's counter,
// shown only while the area has a limit. In the error colour while the text is past it (a text
// longer than the limit that came later), so the user sees what to shorten before sending.
AppText {
    id: counter
    property AppTextArea area: null
    readonly property bool limited: area !== null && area.maxLength > 0
    visible: limited
    horizontalAlignment: Text.AlignRight
    text: limited ? area.length + "/" + area.maxLength : ""
    textStyle: "labelSmall"
    color: limited && area.length > area.maxLength ? AppTheme.error : AppTheme.txtTertiary
}
