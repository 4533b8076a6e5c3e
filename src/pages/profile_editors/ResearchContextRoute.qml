import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home

// "/profile/research-context": "About You", the research context read from the profile and edited
// in place (the editor stays open after "Research context saved"). A failed read shows its error
// with "Try Again" and nothing can be saved. Leaving with changes asks: "Save" leaves once the
// save went through and stays after a failed one; with nothing to pop it goes to "/profile".
AppScaffold {
    id: page
    objectName: "researchContextRoute"
    property var route: ({})
    property alias viewModel: research
    title: "About You"
    showBack: true
    fullWidth: true
    backAction: function() { page.leave() }
    actions: [saveAction]
    focus: true
    Keys.onEscapePressed: function(event) { event.accepted = true; page.leave() }

    ResearchContextViewModel { id: research; editedText: editorBody.text }
    // The body's own property is named `research` too: it is handed the model through this.
    readonly property ResearchContextViewModel model: research
    Component.onCompleted: { research.guardLeaving(); research.start("") }

    readonly property bool readOnly: !research.canEdit
    property bool _leaveAfterSave: false
    Connections {
        target: research
        // A save chosen on the way out leaves once it went through; a failed one stays (its toast says so).
        function onDone() { if (page._leaveAfterSave) { page._leaveAfterSave = false; page.goBack() } }
        function onBusyChanged() { if (!research.busy) page._leaveAfterSave = false }
    }
    function hideKeyboard() { editorBody.hideKeyboard() }
    function save() { research.save(editorBody.text) }
    function goBack() {
        // The page settled its edits itself: the rail's guard asks nothing more.
        research.releaseLeaving()
        if (!AppScope.router) return
        if (AppScope.router.canPop) AppScope.router.pop()
        else AppScope.router.go("/profile")
    }
    function leave() {
        hideKeyboard()
        if (!editorBody.dirty || readOnly) { goBack(); return }
        pendingLeave.target = DialogService.openUnsavedChanges("Do you want to save your changes before leaving?")
    }
    Connections {
        id: pendingLeave
        target: null
        function onFinished(result) {
            pendingLeave.target = null
            if (result === "save") { page._leaveAfterSave = true; page.save(); if (!research.busy) page._leaveAfterSave = false }
            else if (result === "discard") page.goBack()
            // Still here after a save: the keys go to the page, so Escape asks again. Stayed, they go
            // back into the text, the caret where it was, and Escape there still reaches the page.
            if (result === "save" || (result !== "discard" && !DialogService.keysBackToTyping(page)))
                page.forceActiveFocus()
        }
    }

    Component {
        id: saveAction
        Item {
            width: 32; height: 32
            visible: !page.readOnly
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: research.busy }
            TopBarIconButton {
                objectName: "editorSave"
                visible: !research.busy
                enabled: research.loaded && research.errorMessage === ""
                svgAsset: "assets/icons/ui_check.svg"; tip: "Save"
                onClicked: page.save()
            }
        }
    }

    ResearchContextBody { id: editorBody; anchors.fill: parent; research: page.model; readOnly: page.readOnly }
}
