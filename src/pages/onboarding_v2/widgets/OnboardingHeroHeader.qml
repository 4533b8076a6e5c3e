import QtQuick
import App.Core
import App.Theme

// The heading of a walker step page and its line, aligned to the start.
Column {
    id: hero
    property string title
    property string subtitle
    objectName: "heroHeader"
    spacing: 8
    AppText {
        objectName: "heroTitle"
        width: hero.width
        text: hero.title
        textStyle: "headlineSmall"
        wrapMode: Text.WordWrap
        color: AppTheme.txtPrimary
    }
    AppText {
        objectName: "heroSubtitle"
        width: hero.width
        text: hero.subtitle
        textStyle: "bodyMedium"
        wrapMode: Text.WordWrap
        color: AppTheme.txtSecondary
    }
}
