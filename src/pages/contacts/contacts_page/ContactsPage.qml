import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// "/contacts": the address book as two paged tables, People and Lists, with one search for both,
// a visibility filter per tab and the create menu. Coming back from a page it opened reloads.
AppScaffold {
    id: page
    objectName: "contactsPage"
    property var route: ({})
    property alias viewModel: book
    title: "Contacts"
    showBack: true
    scrollable: false
    fullWidth: true
    // Nothing to create without the right to add contacts or lists: no "Add new".
    actions: book.canAddContacts || book.canAddLists ? [filterAction, addAction] : [filterAction]

    ContactsPageViewModel {
        id: book
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
    }
    Component.onCompleted: book.start()

    Component {
        id: filterAction
        TopBarIconButton {
            objectName: "filterButton"
            svgAsset: "assets/icons/filter.svg"
            iconSize: 20
            tint: AppTheme.txtPrimary
            tip: "Filter"
            onClicked: if (book.openSheet()) filterSheet.open()
        }
    }
    Component {
        id: addAction
        TopBarIconButton {
            objectName: "addButton"
            svgAsset: "assets/icons/ui_plus.svg"
            tip: "Add new"
            onClicked: if (book.openSheet()) createSheet.open()
        }
    }

    MouseArea {
        // A tap on the body that no control takes hands the keyboard back from the search.
        anchors.fill: parent
        onPressed: function(mouse) { page.forceActiveFocus(); mouse.accepted = false }
    }

    Column {
        id: column
        anchors.fill: parent

        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "contacts"
            title: "Contacts"
            eyebrow: "Who are your"
            body: "Phone numbers, emails, addresses \u2014 anyone you've ever wanted to reach out to."
            example: "the 320 ward presidents in your constituency, organized by area."
        }

        TabBar {
            id: tabs
            objectName: "contactsTabs"
            width: parent.width
            currentIndex: book.currentTab
            onCurrentIndexChanged: book.currentTab = currentIndex
            background: Rectangle { color: AppTheme.bg; Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.bdrLight } }
            Repeater {
                model: ["People", "Lists"]
                delegate: TabButton {
                    id: tabButton
                    required property string modelData
                    required property int index
                    objectName: "tab_" + modelData
                    text: modelData
                    activeFocusOnTab: true
                    background: Rectangle {
                        color: "transparent"
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; visible: tabButton.checked; color: AppTheme.primaryText }
                        FocusRing { control: tabButton; ringRadius: 4 }
                    }
                    contentItem: AppText {
                        text: tabButton.text
                        horizontalAlignment: Text.AlignHCenter
                        weight: tabButton.checked ? 600 : 500
                        color: tabButton.checked ? AppTheme.primaryText : AppTheme.txtSecondary
                    }
                }
            }
        }

        Item { width: 1; height: 12 }
        PageSearchField {
            id: search
            objectName: "contactsSearch"
            x: 16
            width: parent.width - 32
            hintText: book.searchHint
            onTextEdited: function(text) { book.searchEdited(text) }
            onCleared: book.searchCleared()
        }
        Item { width: 1; height: 16 }

        SwipeView {
            id: pager
            objectName: "contactsPager"
            width: parent.width
            height: column.height - intro.height - tabs.height - search.height - 28
            clip: true
            // The pager is no stop of its own: Tab goes from the search straight to the first row.
            activeFocusOnTab: false
            currentIndex: book.currentTab
            // A swipe settles on a tab too: the hint and the filter follow whichever tab shows.
            onCurrentIndexChanged: book.currentTab = currentIndex
            // Only the tab on screen takes the keys: Tab past its last row goes on to what follows
            // the page, not into the rows of the tab beside it (the pager would swipe to them).
            ContactsTab { objectName: "peopleTab"; enabled: SwipeView.isCurrentItem; tab: book.people; onOpen: function(id) { book.openContact(id) }; onRefresh: book.refresh() }
            ContactsTab { objectName: "listsTab"; enabled: SwipeView.isCurrentItem; tab: book.lists; onOpen: function(id) { book.openList(id) }; onRefresh: book.refresh() }
        }
    }

    ElegantModalSheet {
        id: filterSheet
        objectName: "filterSheet"
        dialogOnDesktop: true
        title: "Filter Options"
        onClosedWith: function(value) {
            book.sheetClosed()
            if (value !== null && value !== undefined) book.applyFilter(value)
        }
        SheetEntry { objectName: "filterPublic"; label: "Public Only"; iconAsset: "assets/icons/ui_globe.svg"; onClicked: filterSheet.closeWith("PUBLIC") }
        SheetEntry { objectName: "filterPrivate"; label: "Private Only"; iconAsset: "assets/icons/ui_lock.svg"; onClicked: filterSheet.closeWith("PRIVATE") }
        SheetEntry { objectName: "filterClear"; label: "Clear Filter"; iconAsset: "assets/icons/ui_close.svg"; onClicked: filterSheet.closeWith("") }
    }
    ElegantModalSheet {
        id: createSheet
        objectName: "createSheet"
        dialogOnDesktop: true
        onClosedWith: function(value) {
            book.sheetClosed()
            if (value === "contact") book.newContact()
            else if (value === "list") book.newContactList()
            else if (value === "import") book.importFromPhone()
        }
        SheetEntry { objectName: "createContact"; visible: book.canAddContacts; label: "New Contact"; detail: "Add a person to your contacts"; iconAsset: "assets/icons/ui_person.svg"; onClicked: createSheet.closeWith("contact") }
        SheetEntry { objectName: "createList"; visible: book.canAddLists; label: "New Contact List"; detail: "Create a group of contacts"; iconAsset: "assets/icons/ui_group.svg"; onClicked: createSheet.closeWith("list") }
        SheetEntry { objectName: "importPhone"; visible: book.canAddContacts; label: "Import from Phone"; detail: "Sync contacts from your device"; iconAsset: "assets/icons/contacts.svg"; onClicked: createSheet.closeWith("import") }
    }
}
