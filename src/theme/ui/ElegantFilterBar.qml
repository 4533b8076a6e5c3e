import QtQuick
import App.Core
import App.Theme

// A bordered bar around a row of filter controls.
Rectangle {
    id: bar
    default property alias content: inner.data
    implicitWidth: inner.implicitWidth + 24
    implicitHeight: inner.implicitHeight + 24
    radius: 8
    color: AppTheme.bgSecondary
    border.width: AppTheme.hairline
    border.color: AppTheme.bdrHairline
    Row {
        id: inner
        x: 12
        y: 12
        width: bar.width - 24
        spacing: 8
    }
}
