import QtQuick
import App.Core
import App.Theme

// One numbered instruction: the number in an accent circle, the title, the detail under it.
Item {
    id: step
    property int number: 1
    property string title
    property string detail
    property bool isLast: false
    width: parent ? parent.width : 400
    implicitHeight: Math.max(28, texts.implicitHeight) + (isLast ? 0 : 12)

    Rectangle {
        width: 28
        height: 28
        radius: 14
        color: AppTheme.withAlpha(AppTheme.accent, 0.12)
        AppText { anchors.centerIn: parent; text: step.number; weight: 700; color: AppTheme.accent }
    }
    Column {
        id: texts
        x: 40
        width: step.width - 40
        spacing: 2
        AppText { width: parent.width; text: step.title; weight: 700; wrapMode: Text.WordWrap; color: AppTheme.txtPrimary }
        AppText { width: parent.width; text: step.detail; textStyle: "bodySmall"; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
    }
}
