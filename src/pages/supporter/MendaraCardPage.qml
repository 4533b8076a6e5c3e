import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// "/mendara-card": the leader's supporter card: its QR code and link, copied or downloaded, and a
// new card on request (after the question: the old link stops working) for whoever may manage the
// supporters.
PageScaffold {
    id: page
    objectName: "mendaraCardPage"
    property var route: ({})
    property alias viewModel: card
    title: card.cardName
    showBack: true
    actions: card.hasCard && card.canManage ? [regenerateAction] : []

    MendaraCardPageViewModel { id: card }
    Component.onCompleted: card.load()

    Component {
        id: regenerateAction
        ShellIconButton {
            objectName: "regenerateCard"
            iconSize: 20
            svgAsset: "assets/icons/ui_refresh.svg"
            tint: AppTheme.txtSecondary
            tip: "Regenerate Card"
            onClicked: card.regenerate()
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            x: Math.max(24, (scroller.width - width) / 2)
            y: 24
            width: Math.min(scroller.width - 48, 720)
            spacing: 16
            PageIntroCard {
                width: parent.width
                cardId: "mendara-card"
                title: "Your " + card.cardName
                body: "A QR code that opens a public page of you — share at events to grow your supporter base."
                example: "printed on the back of your business card, or shown at the door of your next public event."
            }
            PageStates {
                width: parent.width
                height: Math.max(420, implicitHeightOf) + noticeRoom
                readonly property real implicitHeightOf: card.hasCard ? 640 : 360
                viewModel: card
                skeleton: Component { ShimmerLoader { objectName: "cardSkeleton"; width: parent ? parent.width : 0; height: 360; borderRadius: 16 } }
                content: cardView
                emptyState: noCard
                onRetry: card.load()
            }
        }
    }

    Component {
        id: noCard
        Column {
            objectName: "noCard"
            spacing: 12
            topPadding: 40
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72; height: 72; radius: 36
                color: AppTheme.withAlpha(AppTheme.accent, 0.12)
                SvgIcon { anchors.centerIn: parent; width: 32; height: 32; source: "assets/icons/qr_code.svg"; color: AppTheme.accent }
            }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "No " + card.cardName; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
            AppText {
                objectName: "noCardText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.canManage ? "Generate your unique QR card to recruit supporters" : "Someone who may manage the supporters can generate it."
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "generateCard"
                visible: card.canManage
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                text: card.generating ? "Generating..." : "Generate Card"
                enabled: !card.generating
                onClicked: card.generate()
            }
        }
    }

    Component {
        id: cardView
        Column {
            objectName: "cardView"
            spacing: 20
            ElegantCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 12
                    Column {
                        objectName: "leaderBlock"
                        visible: card.hasLeader
                        width: parent.width
                        spacing: 6
                        Rectangle {
                            visible: card.leaderAvatar !== ""
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 64; height: 64; radius: 32; clip: true
                            color: AppTheme.bgSecondary
                            Image { anchors.fill: parent; source: card.leaderAvatar; fillMode: Image.PreserveAspectCrop }
                        }
                        AppText { objectName: "leaderName"; anchors.horizontalCenter: parent.horizontalCenter; text: card.leaderName; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                        AppText {
                            objectName: "leaderIntroduction"
                            visible: card.leaderIntroduction !== ""
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: card.leaderIntroduction
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppTheme.txtSecondary
                        }
                    }
                    QrImageBox {
                        objectName: "cardQr"
                        anchors.horizontalCenter: parent.horizontalCenter
                        qrCode: card.qrCode
                        fallbackUrl: card.qrCodeDataUrl
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40
                QuickAction { objectName: "copyLink"; label: "Copy Link"; iconName: "ui_copy"; onClicked: card.copyLink() }
                QuickAction { objectName: "download"; label: "Download"; iconName: "export"; onClicked: card.download() }
            }
            Column {
                width: parent.width
                spacing: 8
                AppText { text: "Share this link to recruit supporters"; textStyle: "labelMedium"; color: AppTheme.txtSecondary }
                Rectangle {
                    width: parent.width
                    height: 44
                    radius: 8
                    color: AppTheme.bgSecondary
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    AppText {
                        objectName: "supportLink"
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        width: parent.width - 24
                        text: card.supportLink
                        font.family: "JetBrains Mono"
                        elide: Text.ElideRight
                        color: AppTheme.txtPrimary
                    }
                }
            }
        }
    }

    component QuickAction: AbstractButton {
        id: action
        property string label
        property string iconName
        activeFocusOnTab: true
        implicitWidth: 88
        implicitHeight: 84
        Accessible.name: label
        contentItem: Column {
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 52; height: 52; radius: 26
                color: action.hovered ? AppTheme.withAlpha(AppTheme.accent, 0.18) : AppTheme.withAlpha(AppTheme.accent, 0.1)
                SvgIcon { anchors.centerIn: parent; width: 22; height: 22; source: "assets/icons/" + action.iconName + ".svg"; color: AppTheme.accent }
            }
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: action.label; textStyle: "labelMedium"; color: AppTheme.txtPrimary }
        }
        background: Item { FocusRing { control: action; ringRadius: 12 } }
    }
}
