import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.PendingActions

// "/pending-action/:id": one pending action, drawn from the blocks its view model makes, with the
// decline and refine dialogs, the confirmation of a send to many, and the bottom bar that asks
// the assistant for a new copy.
PageScaffold {
    id: page
    objectName: "pendingActionDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    // The decline dialog's reason: one for the page, offered again each time the dialog opens.
    property string reasonText: ""
    property string declineMode: "decline"
    title: "Approval Required"
    showBack: true

    PendingActionDetailViewModel {
        id: detail
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
        onConfirmApproveAllRequested: function(body, mix) {
            confirmDialog.body = body
            confirmDialog.mix = mix
            confirmDialog.open()
        }
    }
    Component.onCompleted: detail.start(inputs.id || "")

    SingleEntityScreenContext {
        moduleId: "pending_actions.detail"
        contextTitle: "This approval"
        record: detail.snapshotRecord
    }

    function act(action) {
        if (action === "decline" || action === "declinePost") {
            page.declineMode = action
            reasonDialog.open()
        } else if (action === "refine") {
            refineDialog.open()
        } else {
            detail.act(action)
        }
    }


    Item {
        anchors.fill: parent
        // A tap on empty space takes the focus from the bottom bar.
        MouseArea { anchors.fill: parent; onClicked: page.forceActiveFocus() }

        PageStates {
            anchors.fill: parent
            viewModel: detail
            skeleton: skeleton
            content: content
            onRetry: detail.reload()
        }

        Rectangle {
            id: bottomBar
            objectName: "bottomBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.min(promptField.implicitHeight, 120) + 24
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrNeutral
            Row {
                x: 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                width: parent.width - 48
                spacing: 12
                TextScrollView {
                    width: parent.width - sendButton.width - 12
                    height: Math.min(promptField.implicitHeight, 120)
                    AppTextArea {
                        id: promptField
                        objectName: "promptField"
                        // Closed once the action is decided (there is nothing left to rework) and
                        // to a member who may not decide it. The service reads 2,000 characters.
                        enabled: detail.mayAskForNewCopy
                        maxLength: 2000
                        opacity: enabled ? 1 : 0.5
                        placeholderText: "Ask for a better version…"
                        // The view model knows what is typed: leaving with a request not yet
                        // answered asks first.
                        onTextChanged: detail.prompt = text
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        color: AppTheme.txtPrimary
                        placeholderTextColor: AppTheme.txtTertiary
                        background: Rectangle { radius: 6; color: "transparent"; border.width: promptField.activeFocus ? 2 : 0; border.color: AppTheme.accent }
                        Accessible.name: "Ask for a better version"
                    }
                }
                AbstractButton {
                    id: sendButton
                    objectName: "requestNewCopy"
                    width: 40; height: 40
                    anchors.bottom: parent.bottom
                    enabled: !detail.busy && detail.mayAskForNewCopy
                    activeFocusOnTab: true
                    Accessible.name: "Ask for a new copy"
                    onClicked: detail.requestNewCopy(promptField.text)
                    background: Rectangle { radius: 20; color: AppTheme.accent; opacity: sendButton.enabled ? 1 : 0.5; FocusRing { control: sendButton; ringRadius: 20 } }
                    contentItem: Item {
                        SpinnerIndicator { visible: detail.busy; anchors.centerIn: parent; width: 18; height: 18 }
                        SvgIcon { visible: !detail.busy; anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/ui_send.svg"; color: "white" }
                    }
                }
            }
        }
    }

    Component {
        id: skeleton
        Column {
            objectName: "detailSkeleton"
            topPadding: 16
            ElegantCard {
                x: 24
                width: parent.width - 48
                spacing: 12
                ShimmerLoader { width: 160; height: 16; borderRadius: 4 }
                ShimmerLoader { width: parent.width; height: 12; borderRadius: 4 }
                ShimmerLoader { width: parent.width; height: 12; borderRadius: 4 }
                Row {
                    spacing: 12
                    ShimmerLoader { width: 120; height: 40; borderRadius: 6 }
                    ShimmerLoader { width: 120; height: 40; borderRadius: 6 }
                }
            }
        }
    }
    Component {
        id: content
        Flickable {
            id: flick
            objectName: "detailContent"
            contentWidth: width
            contentHeight: blocksColumn.implicitHeight + 32 + bottomBar.height + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: blocksColumn
                x: 24; y: 16
                width: flick.width - 48
                spacing: 12
                Repeater {
                    model: detail.blockRows
                    delegate: PendingActionBlock {
                        required property var modelData
                        width: blocksColumn.width
                        block: modelData
                        vm: detail
                        onActed: function(action) { page.act(action) }
                    }
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: reasonDialog
        objectName: "declineDialog"
        title: "Decline this draft"
        confirmLabel: "Decline"
        cancelLabel: "Cancel"
        bodyComponent: Column {
            spacing: 8
            AppText { width: parent.width; text: "Optional: provide a reason"; color: AppTheme.txtSecondary }
            ElegantTextField {
                objectName: "reasonField"
                width: parent.width
                hint: "Reason (optional)"
                maxLines: 3
                maxLength: 2000
                text: page.reasonText
                onEdited: function(text) { page.reasonText = text }
            }
        }
        onAnswered: function(result) {
            if (result !== true)
                return
            if (page.declineMode === "declinePost")
                detail.declinePost(page.reasonText)
            else
                detail.decline(page.reasonText)
        }
    }

    ElegantConfirmDialog {
        id: refineDialog
        objectName: "refineDialog"
        property string guidance: ""
        title: "What should I change?"
        confirmLabel: "Send"
        cancelLabel: "Cancel"
        onAboutToShow: guidance = ""
        bodyComponent: ElegantTextField {
            objectName: "refineField"
            width: parent ? parent.width : 300
            hint: "e.g. shorter; lead with the question; pick a softer tone"
            minLines: 3
            maxLines: 6
            maxLength: 2000
            focus: true
            onEdited: function(text) { refineDialog.guidance = text }
        }
        onAnswered: function(result) {
            if (result === true && refineDialog.guidance.trim() !== "") {
                promptField.text = refineDialog.guidance.trim()
                detail.requestNewCopy(promptField.text)
            }
        }
    }

    ElegantConfirmDialog {
        id: confirmDialog
        objectName: "sendToAllDialog"
        property string mix: ""
        title: "Send to all of them?"
        confirmLabel: "Send to all"
        cancelLabel: "Cancel"
        bodyComponent: Column {
            spacing: 6
            AppText { width: parent.width; text: confirmDialog.body; color: AppTheme.txtPrimary; wrapMode: Text.Wrap }
            AppText { visible: confirmDialog.mix !== ""; width: parent.width; text: confirmDialog.mix; color: AppTheme.txtSecondary; wrapMode: Text.Wrap }
        }
        onAnswered: function(result) { if (result === true) detail.confirmApproveAll() }
    }
}
