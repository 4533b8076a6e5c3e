import QtQuick
import App.Core
import App.Theme

// One item of the updates feed: platform icon, title, author and date, summary, an optional
// picture and, with a score, the relevance strip below the tappable part. The card is a Tab stop
// of its own: Return, Enter or Space open it as a click on it does.
Item {
    id: row
    property string title
    // The post or article text (named so that it leaves the container's default property alone).
    property string story
    property string platform
    property string date
    property string imageUrl
    property string author
    property real relevanceScore: NaN
    property string relevanceReason
    signal tapped()
    implicitWidth: 360
    implicitHeight: box.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onReturnPressed: row.tapped()
    Keys.onEnterPressed: row.tapped()
    Keys.onSpacePressed: row.tapped()

    CleanContainer {
        id: box
        width: row.width
        borderRadius: 16

        Item {
            id: tapPart
            width: parent.width
            height: tapColumn.implicitHeight + 32
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: mouse.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : mouse.containsMouse ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
            }
            MouseArea { id: mouse; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: row.tapped() }
            Column {
                id: tapColumn
                x: 20
                y: 16
                width: parent.width - 40
                Item {
                    width: parent.width
                    height: Math.max(32, titleColumn.implicitHeight)
                    Rectangle {
                        width: 32; height: 32; radius: 4
                        color: AppTheme.withAlpha(AppTheme.accent, 0.15)
                        SvgIcon { objectName: "platformIcon"; anchors.centerIn: parent; width: 20; height: 20; source: UiLogic.updateIconPath(row.platform); color: AppTheme.accent }
                    }
                    Column {
                        id: titleColumn
                        x: 44
                        width: parent.width - x - 18 - 8
                        AppText {
                            objectName: "updateTitle"
                            width: parent.width
                            text: row.title
                            textStyle: "labelLarge"
                            size: 13
                            weight: 600
                            letterSpacing: 0.5
                            color: AppTheme.txtPrimary
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                        }
                        AppText {
                            objectName: "authorDate"
                            width: parent.width
                            text: UiLogic.authorDateLine(row.author, row.date)
                            textStyle: "bodySmall"
                            size: 11
                            color: AppTheme.txtTertiary
                        }
                    }
                    SvgIcon {
                        x: parent.width - 18
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18
                        source: "assets/icons/ui_chevron_right.svg"
                        color: AppTheme.txtTertiary
                    }
                }
                Item { width: 1; height: 12 }
                AppText {
                    width: parent.width
                    text: row.story
                    textStyle: "bodyMedium"
                    size: 14
                    lineHeightFactor: 1.4
                    color: AppTheme.txtPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                }
                Item { width: 1; height: 12; visible: row.imageUrl.length > 0 }
                Rectangle {
                    visible: row.imageUrl.length > 0
                    width: parent.width
                    height: 100
                    radius: 4
                    color: AppTheme.bgSecondary
                    clip: true
                    Image {
                        id: picture
                        anchors.fill: parent
                        source: UiLogic.isWebUrl(row.imageUrl) ? row.imageUrl : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    SvgIcon {
                        objectName: "imageFallback"
                        visible: picture.status !== Image.Ready
                        anchors.centerIn: parent
                        width: 24; height: 24
                        source: "assets/icons/ui_image.svg"
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
        Rectangle {
            objectName: "relevanceStrip"
            visible: !isNaN(row.relevanceScore)
            width: parent.width
            height: visible ? Math.max(16, relevanceText.implicitHeight) + 16 : 0
            color: AppTheme.bgSecondary
            radius: 16
            Rectangle { width: parent.width; height: 16; color: parent.color }
            SvgIcon { id: trendIcon; x: 16; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_trending.svg"; color: AppTheme.accent }
            AppText {
                id: relevanceText
                objectName: "relevanceText"
                x: trendIcon.x + 16 + 6
                anchors.verticalCenter: parent.verticalCenter
                text: isNaN(row.relevanceScore) ? "" : UiLogic.relevanceText(row.relevanceScore)
                textStyle: "bodySmall"
                size: 12
                weight: 600
                color: AppTheme.accent
            }
            AppText {
                objectName: "relevanceReason"
                visible: row.relevanceReason.length > 0
                x: relevanceText.x + relevanceText.width + 8
                width: parent.width - x - 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.relevanceReason
                textStyle: "bodySmall"
                size: 11
                color: AppTheme.txtSecondary
            }
        }
    }
    FocusRing { control: row; ringRadius: 16 }
}
