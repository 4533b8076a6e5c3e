import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.MessagingTemplates

// "/configurations/whatsapp-templates": the workspace's WhatsApp templates with their review
// status, "Check status" to sync it with WhatsApp, "New template", and each row's edit and remove
// (those three only for a member who may manage the templates).
AppScaffold {
    id: page
    objectName: "whatsAppTemplatesPage"
    property var route: ({})
    property alias viewModel: vm
    title: "WhatsApp Templates"
    showBack: true
    fullWidth: true

    WhatsAppTemplatesViewModel {
        id: vm
        onOpenForm: function(extra) {
            if (AppScope.router)
                AppScope.router.push("/configurations/whatsapp-templates/edit", extra)
        }
    }
    Component.onCompleted: vm.start()
    StackView.onActivated: vm.shownAgain()

    CenteredOnDesktop {
        anchors.fill: parent
        maxContentWidth: 1280
        sideInset: 96
        Item {
            anchors.fill: parent
            Row {
                id: actionRow
                x: 16
                y: 16
                width: parent.width - 32
                height: 44
                spacing: 12
                PrimaryButton {
                    objectName: "newTemplateButton"
                    visible: vm.canManage
                    text: "New template"
                    onClicked: vm.openCreate()
                }
                Item {
                    objectName: "checkStatus"
                    width: vm.syncing ? 44 : checkButton.implicitWidth
                    height: 44
                    SpinnerIndicator {
                        objectName: "syncSpinner"
                        visible: vm.syncing
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                    }
                    TextActionButton {
                        id: checkButton
                        objectName: "checkStatusButton"
                        visible: !vm.syncing
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Check status"
                        iconSource: "assets/icons/ui_refresh.svg"
                        textColor: AppTheme.accent
                        onClicked: vm.sync()
                    }
                }
                AppText {
                    objectName: "syncMessage"
                    visible: vm.syncMessage !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, actionRow.width - x)
                    text: vm.syncMessage
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.txtSecondary
                }
            }
            PageStates {
                id: listStates
                anchors.top: actionRow.bottom
                anchors.topMargin: 16
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                viewModel: vm
                // A reload keeps the rows on screen until the new list is in.
                skeleton: vm.templates.count > 0 ? listView : placeholders
                content: listView
                emptyState: emptyCard
                retryText: "Retry"
                onRetry: vm.reload()
            }
        }
    }

    Component {
        id: placeholders
        Column {
            objectName: "templatePlaceholders"
            spacing: 8
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    x: 16
                    width: listStates.width - 32
                    height: 64
                    radius: 6
                    color: index % 2 === 1 ? Qt.tint(AppTheme.bgCard, AppTheme.subtleOverlayFor(AppTheme.isDark, 0.025)) : AppTheme.bgCard
                    Column {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ShimmerLoader { width: 180; height: 12; borderRadius: 4 }
                        ShimmerLoader { width: 110; height: 10; borderRadius: 4 }
                    }
                    ShimmerLoader { anchors.right: parent.right; anchors.rightMargin: 50; anchors.verticalCenter: parent.verticalCenter; width: 90; height: 22; borderRadius: 11 }
                }
            }
        }
    }
    Component {
        id: listView
        ListView {
            objectName: "templateList"
            clip: true
            spacing: 8
            topMargin: 0
            bottomMargin: 24
            model: vm.templates
            ScrollBar.vertical: ScrollBar {}
            delegate: TemplateRow {
                required property var modelData
                required property bool rowBusy
                required property int index
                objectName: "templateRow_" + modelData.name
                x: 16
                width: ListView.view.width - 32
                template: modelData
                busy: rowBusy
                manageable: vm.canManage
                tinted: index % 2 === 1
                onEditChosen: id => vm.openEdit(id)
                onRemoveChosen: id => vm.remove(id)
            }
        }
    }
    Component {
        id: emptyCard
        Item {
            ElegantCard {
                objectName: "templatesEmpty"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 40
                width: Math.min(parent.width - 32, 520)
                padding: 28
                Column {
                    width: parent.width
                    spacing: 12
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/whatsapp.svg"; color: AppTheme.withAlpha(AppTheme.accent, 0.7) }
                    AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "No message templates yet"; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "WhatsApp needs an approved template before you can start a conversation or message someone after 24 hours of silence."
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton { objectName: "emptyNewTemplate"; visible: vm.canManage; anchors.horizontalCenter: parent.horizontalCenter; text: "New template"; onClicked: vm.openCreate() }
                }
            }
        }
    }
}
