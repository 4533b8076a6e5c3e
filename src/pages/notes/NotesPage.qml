import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Decisions

// "/notes": the notes searched as the user types (after a pause), page by page. A long press
// selects notes for deleting several at once; a tap opens one (or, while selecting, picks it).
PageScaffold {
    id: page
    objectName: "notesPage"
    property var route: ({})
    property alias viewModel: notes
    title: notes.title
    showBack: true
    actions: notes.selectionMode ? [deleteAction] : [newAction]

    NotesPageViewModel {
        id: notes
        onPushRoute: location => { if (AppScope.router) AppScope.router.push(location) }
    }
    ScreenContextRegistrar { id: screenContext; Component.onCompleted: notes.bindScreenContext(screenContext) }
    Component.onCompleted: notes.start()
    // Escape ends a selection as the back control does; with none it goes on to the shell.
    Keys.onEscapePressed: (event) => {
        event.accepted = notes.selectionMode
        if (notes.selectionMode)
            notes.exitSelection()
    }

    Component {
        id: deleteAction
        Item {
            width: 36; height: 36
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20; visible: notes.busy }
            ShellIconButton {
                objectName: "deleteSelected"
                anchors.centerIn: parent
                visible: !notes.busy
                iconSize: 24
                svgAsset: "assets/icons/delete.svg"
                tip: "Delete"
                onClicked: notes.deleteSelected()
            }
        }
    }
    Component {
        id: newAction
        ShellIconButton { objectName: "newNote"; iconSize: 20; svgAsset: "assets/icons/note.svg"; tip: "New note"; onClicked: notes.createNote() }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: mouse => { page.forceActiveFocus(); mouse.accepted = false }
    }
    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "notes"
            eyebrow: "What are your"
            title: "Notes"
            body: "Free-form notes \u2014 things you want me to remember without being a Playbook rule."
            example: "\u201CTom says his union grew to four thousand members\u201D or \u201CShed 3's egg yield is dropping \u2014 watch it for a week\u201D"
        }
        Item {
            width: parent.width
            height: 64
            ElegantTextField {
                id: search
                objectName: "notesSearch"
                // As wide as the list's rows and on their centre line.
                x: (parent.width - width) / 2
                y: 8
                width: list.rowWidth
                hint: "Search notes..."
                prefixIcon: "assets/icons/ui_search.svg"
                text: notes.typedText
                onEdited: t => notes.searchChanged(t)
            }
            ShellIconButton {
                objectName: "clearSearch"
                anchors.right: search.right
                anchors.rightMargin: 8
                anchors.verticalCenter: search.verticalCenter
                visible: notes.typedText.length > 0
                svgAsset: "assets/icons/ui_close.svg"
                tip: "Clear"
                // The keys go back to the field the next search is typed in, not stay on a
                // button that hides once the text is gone.
                onClicked: {
                    search.text = ""
                    notes.searchChanged("")
                    search.editorItem.forceActiveFocus()
                }
            }
        }
        PaginatedListView {
            id: list
            objectName: "notesList"
            width: parent.width
            height: parent.height - 64 - (intro.shown ? intro.height : 0)
            controller: notes.list
            loadMoreFailedText: "Couldn't load more notes"
            skeletonCount: 6
            skeleton: Component {
                ElegantCard {
                    width: parent ? parent.width : 300
                    Column {
                        spacing: 8
                        ShimmerLoader { width: parent ? parent.width : 300; height: 14; borderRadius: 4 }
                        ShimmerLoader { width: parent ? parent.width : 300; height: 12; borderRadius: 4 }
                        ShimmerLoader { width: (page.Window.window ? page.Window.window.width : 600) * 0.7; height: 12; borderRadius: 4 }
                        Row { spacing: 6; ShimmerLoader { width: 48; height: 16; borderRadius: 8 } ShimmerLoader { width: 48; height: 16; borderRadius: 8 } }
                    }
                }
            }
            emptyState: Component {
                Column {
                    objectName: "notesEmpty"
                    spacing: 10
                    topPadding: 48
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 80; height: 80; source: "assets/icons/notes.svg"; color: AppTheme.txtSecondary }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: notes.emptyTitle; weight: 600; size: 17; color: AppTheme.txtPrimary }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: notes.emptyText; color: AppTheme.txtSecondary }
                    PrimaryButton {
                        objectName: "createNote"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: notes.query === ""
                        text: "+ Create Note"
                        onClicked: notes.createNote()
                    }
                }
            }
            errorState: Component {
                FriendlyErrorView {
                    message: "I couldn't load your notes just now. Please try again."
                    onRetry: notes.refresh()
                }
            }
            delegate: Component {
                NoteCard {
                    width: parent ? parent.width : 300
                    note: modelData
                    selectionMode: notes.selectionMode
                    selected: notes.selectedIds.indexOf(modelData.id) >= 0
                    onTapped: notes.open(modelData.id)
                    onLongPressed: notes.longPress(modelData.id)
                    // Note by note, the notes scrolled away too (Shift+Tab from far down the
                    // list once jumped from the top note in view to the search field).
                    Keys.onTabPressed: (event) => list.rowSteps.step(index, 1, event)
                    Keys.onBacktabPressed: (event) => list.rowSteps.step(index, -1, event)
                }
            }
        }
    }
}
