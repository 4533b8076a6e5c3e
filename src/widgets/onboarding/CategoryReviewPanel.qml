import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// The owner confirms or corrects each goal's inferred category, one goal at a time; `completed`
// once the last one is resolved (or at once with none, from its Continue).
Column {
    id: panel
    objectName: "categoryReviewPanel"
    property var reviews: []
    signal completed()
    width: parent ? parent.width : 480
    spacing: 12
    CategoryReviewPanelModel { id: panelModel; reviews: panel.reviews; onFinished: panel.completed() }
    TextActionButton {
        objectName: "categoryReviewContinue"
        visible: panel.reviews.length === 0
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Continue"
        onClicked: panelModel.finish()
    }
    StrategistRenderer {
        visible: panel.reviews.length > 0
        width: parent.width
        display: panelModel.display
        onContinued: (index, text) => panelModel.resolve(index)
        onUsedDefault: (index) => panelModel.resolve(index)
    }
    Rectangle {
        visible: panelModel.errorText.length > 0
        width: parent.width
        height: errorText.implicitHeight + 24
        radius: 10
        color: AppTheme.withAlpha(AppTheme.error, 0.08)
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.error, 0.3)
        AppText { id: errorText; objectName: "categoryReviewError"; x: 12; y: 12; width: parent.width - 24; wrapMode: Text.Wrap
            text: panelModel.errorText; color: AppTheme.txtPrimary }
    }
}
