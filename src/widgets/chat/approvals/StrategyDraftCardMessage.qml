import QtQuick
import App.Core
import App.Theme

// The strategy draft that ends a setup conversation: the sheet for a version-2 draft, the
// ratification card for version 1, or one italic line when the draft cannot be read. "Tweak
// something" asks what to change first; a blank answer sends nothing, and a note that did not go
// out is there again the next time it asks.
Item {
    id: root
    property ChatService service
    property string messageId
    property var message: ({})
    readonly property alias model: draft
    implicitWidth: 560
    implicitHeight: loader.implicitHeight  // the loaded form's height: the loader has a width only

    StrategyDraftCardModel { id: draft; service: root.service; messageId: root.messageId; message: root.message }

    Loader {
        id: loader
        width: parent.width
        sourceComponent: draft.version === 2 ? sheet : draft.version === 1 ? ratification : fallback
    }
    Component {
        id: fallback
        AppText {
            objectName: "draftFallback"
            topPadding: 8
            bottomPadding: 8
            text: draft.fallbackText
            size: 14
            weight: 300
            italic: true
            color: AppTheme.txtTertiary
            wrapMode: Text.Wrap
        }
    }
    Component {
        id: ratification
        StrategyDraftRatificationCardV3 { model: draft; busy: draft.busy; onLockIn: draft.lockIn(); onTweak: root.askForNote() }
    }
    Component {
        id: sheet
        StrategyDraftV2Sheet { model: draft; busy: draft.busy; onLockIn: (name, narrative) => draft.lockInV2(name, narrative); onTweak: root.askForNote() }
    }

    function askForNote() {
        if (draft.busy)
            return
        // A note that did not go out comes back; otherwise the field starts empty.
        noteDialog.note = draft.unsentNote
        noteDialog.open()
    }
    ElegantConfirmDialog {
        id: noteDialog
        objectName: "tweakDialog"
        property string note
        title: "What should I change?"
        confirmLabel: "Send"
        cancelLabel: "Cancel"
        bodyComponent: ElegantTextField {
            objectName: "tweakNote"
            width: parent ? parent.width : 300
            hint: "e.g. drop the LinkedIn watch, add a daily news roll-up"
            minLines: 3
            maxLines: 6
            text: noteDialog.note
            onEdited: (value) => noteDialog.note = value
        }
        onAnswered: (result) => { if (result === true) draft.refine(noteDialog.note) }
    }
}
