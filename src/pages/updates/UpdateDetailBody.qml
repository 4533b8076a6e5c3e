import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat

// The body of one update: its header card (platform, date, title, source), its picture, its
// text with the relevance lines, the link card (web addresses only) and the engagement chips.
Flickable {
    id: flick
    objectName: "updateDetailBody"
    required property var vm
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: Math.max(24, (flick.width - 800) / 2)
        y: 20
        width: flick.width - 2 * x
        spacing: 16

        Rectangle {
            objectName: "updateHeaderCard"
            width: parent.width
            height: header.implicitHeight + 32
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15)
            Column {
                id: header
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                Row {
                    spacing: 10
                    Rectangle {
                        width: 36
                        height: 36
                        radius: 8
                        color: AppTheme.withAlpha(AppTheme.accent, 0.15)
                        SvgIcon { objectName: "platformIcon"; anchors.centerIn: parent; width: 20; height: 20; source: flick.vm.platformIcon; color: AppTheme.accent }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { objectName: "platformName"; text: flick.vm.platformName; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                        AppText { objectName: "updateDate"; text: flick.vm.dateText; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                    }
                }
                AppText {
                    objectName: "updateTitle"
                    width: parent.width
                    text: flick.vm.headline
                    textStyle: "titleMedium"
                    weight: Font.Bold
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                    color: AppTheme.txtPrimary
                }
                Row {
                    objectName: "sourceRow"
                    visible: flick.vm.source !== ""
                    spacing: 6
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/article.svg"; color: AppTheme.txtSecondary }
                    AppText { objectName: "sourceText"; text: flick.vm.source; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                }
            }
        }

        Image {
            id: picture
            objectName: "updateImage"
            visible: flick.vm.imageUrl !== "" && status !== Image.Error
            width: parent.width
            height: visible ? Math.min(240, implicitHeight > 0 ? implicitHeight : 240) : 0
            fillMode: Image.PreserveAspectCrop
            clip: true
            asynchronous: true
            source: flick.vm.imageUrl
        }

        MarkdownText {
            objectName: "updateMarkdown"
            width: parent.width
            text: flick.vm.markdown
        }

        AbstractButton {
            id: linkCard
            objectName: "linkCard"
            visible: flick.vm.canOpen
            width: parent.width
            height: visible ? 52 : 0
            activeFocusOnTab: true
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Link
            Accessible.name: flick.vm.url
            Keys.onReturnPressed: clicked()
            onClicked: flick.vm.openSource()
            background: Rectangle {
                radius: 12
                color: AppTheme.bgCard
                border.width: 1
                border.color: linkCard.hovered ? AppTheme.withAlpha(AppTheme.accent, 0.5) : AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15)
                FocusRing { control: linkCard; ringRadius: 12 }
            }
            contentItem: Item {
                SvgIcon { id: linkIcon; x: 14; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/link.svg"; color: AppTheme.accent }
                AppText {
                    objectName: "linkText"
                    x: linkIcon.x + 26
                    width: parent.width - x - 40
                    anchors.verticalCenter: parent.verticalCenter
                    text: flick.vm.url
                    textStyle: "bodySmall"
                    color: AppTheme.accent
                    elide: Text.ElideRight
                }
                SvgIcon { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/external.svg"; color: AppTheme.txtSecondary }
            }
        }

        Rectangle {
            objectName: "engagementCard"
            visible: flick.vm.engagementChips.length > 0
            width: parent.width
            height: visible ? engagement.implicitHeight + 32 : 0
            radius: 12
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.15)
            Column {
                id: engagement
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                AppText { text: "Engagement"; textStyle: "titleSmall"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: flick.vm.engagementChips
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            objectName: "engagementChip_" + index
                            height: 28
                            width: chipText.implicitWidth + 20
                            radius: 14
                            color: AppTheme.withAlpha(AppTheme.accent, 0.12)
                            AppText { id: chipText; anchors.centerIn: parent; text: parent.modelData; textStyle: "labelMedium"; color: AppTheme.txtPrimary }
                        }
                    }
                }
            }
        }
    }
}
