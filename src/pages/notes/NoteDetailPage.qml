import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Decisions

// "/notes/:id" and "/notes/new": one note, read and its content edited, saved on request. A note
// without a title asks for its details (title, tags, privacy) when saved. Every back path goes
// through the view model, which asks about unsaved edits first.
PageScaffold {
    id: page
    objectName: "noteDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    title: detail.title
    showBack: true
    actions: detail.editing ? (contentField.activeFocus ? [saveAction] : [saveAction])
                            : (detail.found && !detail.isNew ? [editAction, moreAction] : [])

    NoteDetailViewModel {
        id: detail
        noteId: page.inputs.id || ""
        onGoTo: location => { if (AppScope.router) AppScope.router.go(location) }
        onNavigateBack: {
            if (!AppScope.router) return
            if (AppScope.router.canPop) AppScope.router.pop()
            else AppScope.router.go("/notes")
        }
        onDetailsRequested: (title, tags, isPrivate) => detailsDialog.begin(title, tags, isPrivate)
    }
    // Escape is the desktop's back key while the note is edited: it leaves as the back control
    // does, asking first when the text has changed. The text passes Escape on to the page.
    Keys.onEscapePressed: (event) => {
        event.accepted = detail.editing
        if (detail.editing)
            detail.back()
    }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: "notes.detail"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }
    // The content takes the keys once the editor shows: on the page's next turn, called on the page
    // itself, as the Edit button that asks for it is gone by then (the actions change with editing).
    function focusContent() { contentField.forceActiveFocus() }
    Component.onCompleted: if (detail.isNew) Qt.callLater(page.focusContent) // qmllint disable type

    Component {
        id: saveAction
        Item {
            width: 36; height: 36
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: detail.busy }
            ShellIconButton {
                objectName: "saveNote"
                anchors.centerIn: parent
                visible: !detail.busy
                iconSize: 20
                svgAsset: "assets/icons/ui_check.svg"
                tip: "Save note"
                onClicked: { page.forceActiveFocus(); detail.save() }
            }
        }
    }
    Component {
        id: editAction
        ShellIconButton {
            objectName: "editNote"; iconSize: 20; svgAsset: "assets/icons/ui_edit.svg"; tip: "Edit"
            onClicked: { detail.startEditing(); Qt.callLater(page.focusContent) } // qmllint disable type
        }
    }
    Component {
        id: moreAction
        ShellIconButton {
            id: more
            objectName: "noteMenuButton"
            iconSize: 20
            svgAsset: "assets/icons/ui_more.svg"
            tip: "More"
            onClicked: { noteMenu.anchor = more; noteMenu.open() }
        }
    }
    ElegantPopup {
        id: noteMenu
        objectName: "noteMenu"
        align: "end"
        menuWidth: 180
        items: [{ value: "delete", label: "Delete", iconAsset: "assets/icons/ui_trash.svg", destructive: true }]
        onSelected: value => { if (value === "delete") detail.deleteNote() }
    }

    // The editor: the content alone, on the card colour.
    Rectangle {
        anchors.fill: parent
        visible: detail.editing
        color: AppTheme.bgCard
        MouseArea { anchors.fill: parent; onClicked: page.forceActiveFocus() }
        TextScrollView {
            x: Math.max(24, (parent.width - 1280) / 2)
            y: 16
            width: Math.min(1280, parent.width - 48)
            height: parent.height - 32
            AppTextArea {
                id: contentField
                objectName: "noteContent"
                placeholderText: "Start writing..."
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: AppTheme.txtPrimary
                placeholderTextColor: AppTheme.txtTertiary
                font.pixelSize: 15
                background: null
                text: detail.contentText
                onTextChanged: if (text !== detail.contentText) detail.contentText = text
            }
        }
    }

    PageStates {
        anchors.fill: parent
        visible: !detail.editing
        viewModel: detail
        onRetry: detail.reload()
        skeleton: Component {
            ElegantCard {
                x: 24; y: 16
                width: page.width - 48
                Column {
                    spacing: 10
                    ShimmerLoader { width: page.width - 80; height: 24; borderRadius: 4 }
                    Repeater { model: 8; delegate: ShimmerLoader { required property int index; width: index === 7 ? 200 : page.width - 80; height: 16; borderRadius: 4 } }
                }
            }
        }
        emptyState: Component {
            Item {
                AppText { objectName: "noteNotFound"; anchors.centerIn: parent; text: "Note not found"; size: 17; color: AppTheme.txtSecondary }
            }
        }
        content: Component {
            Flickable {
                id: scroller
                objectName: "noteView"
                contentHeight: card.height + 48
                clip: true
                ScrollBar.vertical: ScrollBar {}
                ElegantCard {
                    id: card
                    x: Math.max(24, (scroller.width - 1280) / 2)
                    y: 16
                    width: Math.min(1280, scroller.width - 48)
                    Column {
                        width: parent.width
                        spacing: 10
                        Row {
                            spacing: 8
                            width: parent.width
                            // A long title wraps within the card, beside the lock when there is one.
                            AppText {
                                objectName: "noteTitle"
                                width: Math.min(implicitWidth, parent.width - (detail.isPrivate ? 22 : 0))
                                wrapMode: Text.Wrap
                                text: detail.noteTitle; size: 24; weight: 700; color: AppTheme.txtPrimary
                            }
                            SvgIcon { visible: detail.isPrivate; width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/ui_lock.svg"; color: AppTheme.txtSecondary; Accessible.name: "Private" }
                        }
                        AppText { objectName: "noteCreated"; text: detail.createdLabel; size: 13; color: AppTheme.txtSecondary }
                        Flow {
                            width: parent.width
                            spacing: 6
                            visible: detail.tags.length > 0
                            Repeater {
                                model: detail.tags
                                delegate: ElegantToneChip { required property string modelData; objectName: "noteTag"; width: Math.min(implicitWidth, card.width - 32); label: modelData; tone: "info" }
                            }
                        }
                        AppText { objectName: "noteText"; width: parent.width; wrapMode: Text.Wrap; text: detail.savedContent; color: AppTheme.txtPrimary }
                    }
                }
            }
        }
    }

    NoteDetailsDialog {
        id: detailsDialog
        titleLimit: detail.titleLimit
        onSaved: (title, tags, isPrivate) => detail.saveWithDetails(title, tags, isPrivate)
        onCancelled: detail.detailsCancelled()
    }
}
