import QtQuick
import App.Core
import App.Theme

// A section heading: 12 px, weight 600, letter spacing 0.6, line height 1.3.
AppText {
    textStyle: "section"
    color: AppTheme.txtPrimary
}
