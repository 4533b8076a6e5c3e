import QtQuick
import App.Core
import App.Theme

// 32 px, a hairline, 32 px.
Item {
    width: parent ? parent.width : 0
    height: 65
    Rectangle { y: 32; width: parent.width; height: 1; color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.10) }
}
