import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Supporters

// The level of one support relation, or the end of it. Closes with true after a saved change,
// "withdrawn" after a withdrawal, nothing when left by the back control.
PageScaffold {
    id: page
    objectName: "editSupportPage"
    property alias leaderId: edit.leaderId
    property alias leaderName: edit.leaderName
    property alias category: edit.category
    property alias viewModel: edit
    signal closed(var value)
    title: "Edit Support"
    showBack: true
    backAction: function() { page.closed(null) }

    EditSupportViewModel {
        id: edit
        onClosed: function(value) { page.closed(value) }
    }

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: Math.max(24, (scroller.width - width) / 2)
            y: 24
            width: Math.min(720, scroller.width - 48)
            spacing: 14
            ElegantCard {
                width: parent.width
                Row {
                    spacing: 14
                    Rectangle {
                        width: 52; height: 52; radius: 26
                        color: AppTheme.withAlpha(AppTheme.accent, 0.14)
                        AppText { anchors.centerIn: parent; text: edit.leaderInitial; size: 22; weight: 700; color: AppTheme.accent }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        AppText { text: edit.leaderName; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                        AppText { text: "Adjust your support settings"; color: AppTheme.txtSecondary }
                    }
                }
            }
            ElegantSectionLabel { text: "SUPPORT LEVEL" }
            Repeater {
                model: [
                    { level: "SENSITIVE", label: "Sensitive", icon: "ui_eye", text: "Selective engagement on specific campaigns. Support only items that personally resonate with you." },
                    { level: "REGULAR", label: "Regular", icon: "ui_person", text: "Standard supporter access. Get notified about campaigns and contribute when you can." },
                    { level: "FULL", label: "Full (Office)", icon: "office", text: "Full access and daily engagement. Active participation in all leader activities." }
                ]
                delegate: AbstractButton {
                    id: option
                    required property var modelData
                    readonly property bool chosen: edit.selectedLevel === modelData.level
                    objectName: "level_" + modelData.level
                    width: column.width
                    implicitHeight: optionRow.implicitHeight + 28
                    activeFocusOnTab: true
                    Accessible.name: modelData.label
                    onClicked: edit.selectedLevel = modelData.level
                    background: Rectangle {
                        radius: 12
                        color: option.chosen ? AppTheme.withAlpha(AppTheme.accent, 0.08) : AppTheme.bgCard
                        border.width: option.chosen ? 1.5 : AppTheme.hairline
                        border.color: option.chosen ? AppTheme.accent : AppTheme.bdrLight
                        FocusRing { control: option; ringRadius: 12 }
                    }
                    contentItem: Item {
                        Row {
                            id: optionRow
                            x: 14; y: 14
                            width: parent.width - 28
                            spacing: 12
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 20; height: 20; radius: 10
                                border.width: 2
                                border.color: option.chosen ? AppTheme.accent : AppTheme.bdrNeutral
                                color: "transparent"
                                Rectangle { anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: AppTheme.accent; visible: option.chosen }
                            }
                            SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; source: "assets/icons/" + option.modelData.icon + ".svg"; color: AppTheme.accent }
                            Column {
                                width: parent.width - 84
                                spacing: 2
                                AppText { text: option.modelData.label; weight: 600; color: AppTheme.txtPrimary }
                                AppText { width: parent.width; wrapMode: Text.Wrap; text: option.modelData.text; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                            }
                        }
                    }
                }
            }
            PrimaryButton {
                objectName: "saveChanges"
                width: parent.width
                text: edit.saving ? "" : "Save Changes"
                enabled: !edit.saving
                onClicked: edit.save()
                SpinnerIndicator { anchors.centerIn: parent; width: 18; height: 18; visible: edit.saving }
            }
            ElegantSectionLabel { text: "WITHDRAW" }
            ElegantCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 10
                    Row {
                        spacing: 8
                        SvgIcon { width: 20; height: 20; source: "assets/icons/ui_warning.svg"; color: "#E53E3E" }
                        AppText { text: "End your support relationship"; weight: 600; color: AppTheme.txtPrimary }
                    }
                    AppText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "Once you withdraw, you'll lose access to this leader's campaigns and updates. You'll need their " + edit.cardName + " to re-register."
                        color: AppTheme.txtSecondary
                    }
                    CleanButton {
                        objectName: "withdrawSupport"
                        width: parent.width
                        variant: "destructive"
                        text: "Withdraw Your Support"
                        isLoading: edit.withdrawing
                        enabled: !edit.withdrawing
                        onClicked: edit.withdraw()
                    }
                }
            }
        }
    }
}
