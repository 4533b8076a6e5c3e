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

    ResearchContextViewModel { id: research; editedText: editorBody.text; onDone: leaveQuestion.saveWentThrough() }
    // The body's own property is named `research` too: it is handed the model through this.
    readonly property ResearchContextViewModel model: research
    Component.onCompleted: { research.guardLeaving(); research.start("") }

    readonly property bool readOnly: !research.canEdit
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
        leaveQuestion.leave(editorBody.dirty && !readOnly)
    }
    // A save chosen on the way out leaves once it went through; a failed one stays (its toast says
    // so), the keys on the page so that Escape asks again.
    LeaveQuestion {
        id: leaveQuestion
        typingIn: page
        leavesOnceSaved: true
        saving: research.busy
        onSaveChosen: page.save()
        onLeaveChosen: page.goBack()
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
