import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home

// "/profile/instructions/:key": the prompt under the key, loaded, then edited in place and saved
// under it (the editor stays open; "Saved"). A failed load shows its error with "Try Again" and no
// editor. Leaving with changes asks as the pushed editor does; with nothing to pop it goes to
// "/profile". Read-only for a member who may only view the prompts.
AppScaffold {
    id: page
    property TextEditorBody loadedBody: null
    objectName: "instructionsRoute"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: prompt
    title: prompt.title
    showBack: true
    fullWidth: true
    backAction: function() { page.leave() }
    actions: [saveAction]
    focus: true
    Keys.onEscapePressed: function(event) { event.accepted = true; page.leave() }

    InstructionsRouteViewModel { id: prompt; editedText: page.loadedBody ? page.loadedBody.text : prompt.text }
    Component.onCompleted: { prompt.guardLeaving(); prompt.start(inputs.key || "") }

    readonly property bool readOnly: !prompt.canEdit
    readonly property bool dirty: page.loadedBody ? page.loadedBody.text !== prompt.text : false
    function hideKeyboard() { if (page.loadedBody) page.loadedBody.hideKeyboard() }
    function save() { if (page.loadedBody) prompt.save(page.loadedBody.text) }
    function goBack() {
        // The page settled its edits itself: the rail's guard asks nothing more.
        prompt.releaseLeaving()
        if (!AppScope.router) return
        if (AppScope.router.canPop) AppScope.router.pop()
        else AppScope.router.go("/profile")
    }
    function leave() {
        hideKeyboard()
        leaveQuestion.leave(dirty && !readOnly)
    }
    // Saved, the editor stays: the keys go to the page, so Escape asks again.
    LeaveQuestion { id: leaveQuestion; typingIn: page; onSaveChosen: page.save(); onLeaveChosen: page.goBack() }

    Component {
        id: saveAction
        Item {
            width: 32; height: 32
            visible: !page.readOnly
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: prompt.busy }
            TopBarIconButton {
                objectName: "editorSave"
                visible: !prompt.busy
                enabled: prompt.loaded
                svgAsset: "assets/icons/ui_check.svg"; tip: "Save"
                onClicked: page.save()
            }
        }
    }

    Item {
        anchors.fill: parent
        PageStates {
            anchors.fill: parent
            viewModel: prompt
            skeleton: Component { Item { SpinnerIndicator { anchors.centerIn: parent; width: 24; height: 24 } } }
            content: Component { Item {} }
            onRetry: prompt.retry()
        }
        Loader {
            id: bodyLoader
            onLoaded: page.loadedBody = item as TextEditorBody
            anchors.fill: parent
            active: prompt.loaded
            sourceComponent: TextEditorBody { initialText: prompt.text; readOnly: page.readOnly }
        }
    }
}
