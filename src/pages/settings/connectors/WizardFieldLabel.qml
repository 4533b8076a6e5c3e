import QtQuick
import App.Core
import App.Theme

// The bold label above a field.
AppText {
    width: parent ? parent.width : 300
    weight: 700
    wrapMode: Text.WordWrap
    color: AppTheme.txtPrimary
    topPadding: 6
}
