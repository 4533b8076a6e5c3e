import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Home

// The research context editor's body under its intro card: eight placeholder bars while the text
// is read, the read's error with "Try Again" when it failed (nothing can be saved over the stored
// text then), else the text field. `research` is the editor's view model.
Item {
    id: body
    property TextEditorBody loadedBody: null
    property ResearchContextViewModel research
    property bool readOnly: false
    readonly property string text: body.loadedBody ? body.loadedBody.text : (research ? research.text : "")
    readonly property bool focused: body.loadedBody ? body.loadedBody.focused : false
    readonly property bool dirty: research && research.loaded && body.loadedBody ? body.loadedBody.text !== research.text : false
    function hideKeyboard() { if (body.loadedBody) body.loadedBody.hideKeyboard() }

    PageIntroCard {
        id: intro
        width: parent.width
        cardId: "profile.research-context"
        title: "About you"
        body: "What I know about you — your background, what you do, what matters to you. The richer this is, the better I can act on your behalf."
        example: "I'm running for state assembly in Coimbatore South — my opponent is the incumbent of 12 years."
    }
    PageStates {
        id: pageStates
        anchors { top: intro.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        viewModel: body.research
        skeleton: Component {
            Column {
                objectName: "researchPlaceholder"
                topPadding: 16
                leftPadding: 20
                spacing: 12
                Repeater {
                    model: 8
                    delegate: Rectangle { width: pageStates.width - 40; height: 14; radius: 4; color: AppTheme.bgSecondary }
                }
            }
        }
        content: Component { Item {} }
        onRetry: body.research.retry()
    }
    // The field is made once the text is known, and kept across saves (its text is the user's).
    Loader {
        id: fieldLoader
        onLoaded: body.loadedBody = item as TextEditorBody
        anchors { top: intro.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: body.research && body.research.loaded
        sourceComponent: TextEditorBody {
            initialText: body.research.text
            readOnly: body.readOnly
        }
    }
}
