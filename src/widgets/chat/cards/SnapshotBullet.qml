import QtQuick
import App.Core
import App.Theme

// One bulleted line of a snapshot module.
Item {
    id: bullet
    property string text: ""
    implicitHeight: label.implicitHeight + 4
    Rectangle {
        x: 0; y: 9
        width: 3; height: 3; radius: 1.5
        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.6)
    }
    AppText {
        id: label
        x: 11; y: 2
        width: bullet.width - 11
        text: bullet.text
        size: 12.5
        lineHeightFactor: 1.35
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.85)
    }
}
