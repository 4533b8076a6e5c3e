import QtQuick
import App.Core
import App.Theme

// A hub block's title: a small upper-case label in the secondary text colour.
AppText {
    textStyle: "labelSmall"
    weight: 600
    font.capitalization: Font.AllUppercase
    font.letterSpacing: 0.8
    color: AppTheme.txtSecondary
    textFormat: Text.PlainText
}
