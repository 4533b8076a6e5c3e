import QtQuick
import App.Core
import App.Theme

// A small tag: the text in 10 px semi-bold in its colour on that colour at 10 %.
Rectangle {
    id: tag
    property string text
    property color tagColor: AppTheme.txtSecondary
    width: label.implicitWidth + 12
    height: 18
    radius: 4
    color: AppTheme.withAlpha(tagColor, 0.10)
    AppText { id: label; anchors.centerIn: parent; text: tag.text; size: 10; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, tag.tagColor) }
}
