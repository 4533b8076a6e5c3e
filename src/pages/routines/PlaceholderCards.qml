import QtQuick
import App.Core
import App.Theme

// The skeleton of a list page while it loads: `count` cards of two grey bars.
Column {
    id: cards
    property int count: 5
    objectName: "placeholderCards"
    topPadding: 16
    spacing: 12
    Repeater {
        model: cards.count
        delegate: ElegantCard {
            x: 16
            width: cards.width - 32
            spacing: 10
            Rectangle { width: parent.width * 0.45; height: 12; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3) }
            Rectangle { width: parent.width * 0.75; height: 10; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.2) }
        }
    }
}
