import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The frame of the setup pages that list configurable things: title, intro card, placeholders
// while loading, an error card, or the centred list of `model` rows built by `delegate`.
// Pulling the list down past its top runs `refreshRequested`.
Item {
    id: page
    property string title
    property string introId
    property string introEyebrow
    property string introTitle
    property string introBody
    property string introExample
    property bool isLoading: false
    property string error
    property int skeletonCount: 3
    property var model
    property Component delegate
    signal refreshRequested()

    Column {
        anchors.fill: parent
        AppText {
            // Only when the page names itself here: the top bar shows the page's title already.
            visible: page.title.length > 0
            width: parent.width
            leftPadding: 16
            height: 52
            text: page.title
            textStyle: "headlineMedium"
            color: AppTheme.txtPrimary
        }
        PageIntroCard {
            width: parent.width
            cardId: page.introId
            eyebrow: page.introEyebrow
            title: page.introTitle
            body: page.introBody
            example: page.introExample
        }
        Item {
            width: parent.width
            height: page.height - y
            CenteredListView {
                id: skeletons
                objectName: "setupSkeletons"
                anchors.fill: parent
                visible: page.isLoading
                model: page.isLoading ? page.skeletonCount : 0
                interactive: false
                delegate: Item {
                    required property int index
                    x: skeletons.rowX
                    width: skeletons.rowWidth
                    height: placeholder.height + 12
                    ElegantCard {
                        id: placeholder
                        width: parent.width
                        padding: 16
                        Rectangle { width: Math.min(index === 0 ? 200 : 150, parent.width); height: 16; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.25) }
                        Item { width: 1; height: 12 }
                        Rectangle { width: parent.width; height: 12; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15) }
                    }
                }
            }
            Flickable {
                id: errorFlick
                anchors.fill: parent
                visible: !page.isLoading && page.error.length > 0
                contentHeight: errorCard.height + 32
                boundsBehavior: Flickable.DragOverBounds
                PullToRefresh { target: errorFlick; onRefresh: page.refreshRequested() }
                ElegantCard {
                    id: errorCard
                    objectName: "setupError"
                    x: 16; y: 16
                    width: parent.width - 32
                    padding: 16
                    accentColor: AppTheme.accent
                    Item {
                        width: parent.width
                        height: Math.max(18, errorText.implicitHeight)
                        SvgIcon { width: 18; height: 18; source: "assets/icons/ui_warning.svg"; color: AppTheme.accent }
                        AppText { id: errorText; x: 26; width: parent.width - 26; text: page.error; textStyle: "bodyMedium"; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; maximumLineCount: 6 }
                    }
                }
            }
            CenteredListView {
                id: setupList
                objectName: "setupList"
                anchors.fill: parent
                visible: !page.isLoading && page.error.length === 0
                model: page.model
                delegate: page.delegate
                PullToRefresh { target: setupList; onRefresh: page.refreshRequested() }
            }
        }
    }
}
