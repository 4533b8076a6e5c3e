import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Chat

// "/conversation/<id>", "/conversation/new" and "/chat": one assistant conversation. The header's
// title comes from a chat service of its own, which loads the opened conversation once (the chat
// view's service does the rest); a new conversation takes the name the service gave it once its
// first answer has ended. The details panel reads the creation time and source from the chat
// view's load. While the page is the one on top, it hands
// its chat to the floating composer, which sends into it; where no composer is on screen (the page
// on its own), a small input bar of the page's own sends turns. Never both: a page the composer is
// leaving (covered, or replaced by another conversation) shows no input of its own meanwhile.
PageScaffold {
    id: page
    objectName: "conversationDetailPage"
    // Its narrow layout has a header of its own, with the details panel.
    narrowAppBar: false
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    readonly property string conversationId: inputs.conversationId ? String(inputs.conversationId) : ""
    property bool expanded: (Window.window ? Window.window.width : width) >= 840
    readonly property alias viewModel: chatView
    readonly property var chat: chatView.chat
    // A new conversation gets its id from the first turn's answer: from then on its details panel
    // opens like an opened one's.
    readonly property string shownId: chat.conversationId.length > 0 ? chat.conversationId : conversationId
    readonly property bool hasRecord: chat.conversationId.length > 0 && chat.messages.count > 0
    readonly property alias header: headerRecord
    // The conversation's title once either the header's load or the chat's own has one (a new
    // conversation's once the service named it); else "Chat", or "New Chat" for a new one, rather
    // than the id its first answer brought.
    readonly property string fullTitle: headerRecord.shownTitle
    property bool detailsOpen: false
    // The starter prompts this page gives its chat; a tap fills the input and never sends.
    readonly property var presets: [
        { id: "generate_tweet", title: "Generate a Tweet",
          prompt: "Generate an appropriate tweet abiding by my narrative and emulating my writing style." },
        { id: "get_supporters", title: "Get Supporters List",
          prompt: "Get the list of my supporters and show them in a tabular format." },
        { id: "assign_task", title: "Assign task to", prompt: "Assign a task to my team member." }
    ]
    // The follow-up prompts of the last answer (the floating composer shows its own when it is
    // attached), or the starter prompts of an empty chat.
    readonly property bool chipsShown: !(ownInput ? inputBar.hasText : chatView.hasDraftText) && !chat.isLoading
                                       && !chat.isSending && !chat.isStreaming
                                       && !lastIsPendingInterrupt(chat.messages.count)
                                       && (ownInput || chat.messages.count === 0)
    // The transcript's count is only a dependency: both are read again whenever it changes.
    function lastIsPendingInterrupt(count) { return CardTools.lastIsPendingInterrupt(chat) }
    function chipsAt(count) { return CardTools.suggestionChips(chat, presets, -1) }
    function fillInput(prompt) {
        if (page.ownInput)
            inputBar.fill(prompt)
        else if (chatView.composerSession)
            chatView.composerSession.focusWith(prompt)
    }
    // The conversation list beside the transcript in wide windows, unless the shell shows it in
    // its own column.
    property bool showSidebar: expanded && !ShellChromeState.conversationListInShell

    title: expanded ? ChatTools.truncateTitle(fullTitle) : undefined
    actions: []

    function back() {
        if (AppScope.router && AppScope.router.canPop)
            AppScope.router.pop()
        else if (AppScope.router)
            AppScope.router.go(inputs.from === "notifications" ? "/notifications" : "/content")
    }

    // The artifact panel knows the open conversation (the top bar's files icon follows it); leaving
    // the page leaves it, unless the page that replaced this one has named its own already.
    onShownIdChanged: if (AppScope.artifactPanel) AppScope.artifactPanel.setActiveConversationId(shownId)
    Component.onCompleted: if (AppScope.artifactPanel) AppScope.artifactPanel.setActiveConversationId(shownId)
    Component.onDestruction: if (AppScope.artifactPanel) AppScope.artifactPanel.leaveConversation(shownId)
    // The documents the answers carry are the conversation's: the chips above the input list them.
    Connections {
        target: page.chat.messages
        function onCountChanged() { CardTools.bindAnswerArtifacts(AppScope.artifactPanel, page.chat) }
    }
    // A file the answer is about to make shows the panel loading; the first file it carries opens there.
    ChatArtifactRelay { chat: page.chat; panel: AppScope.artifactPanel; conversationId: page.shownId }

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    // Covered by another page of the stack, the page lets that one have the composer. A page on its
    // own (never in a stack) has it; a page taken off its stack (replaced by another conversation)
    // no longer does, though it has no stack any more until it is gone.
    readonly property bool stacked: page.StackView.view !== null
    property bool wasStacked: false
    onStackedChanged: if (stacked) wasStacked = true
    readonly property bool onTop: stacked ? page.StackView.status === StackView.Active
                                            || page.StackView.status === StackView.Activating
                                          : !wasStacked
    // Come back to (the conversation above it taken off the stack), the page names its
    // conversation to the panel again before the one above goes.
    onOnTopChanged: if (onTop && AppScope.artifactPanel) AppScope.artifactPanel.setActiveConversationId(shownId)
    readonly property bool ownInput: chatView.showOwnInput
    // The room the floating composer covers at the bottom, by its measured height (its fade band
    // aside): wide windows also have the room the shell keeps below the page, which holds the
    // input alone, but not the follow-up prompts and document chips stacked above it.
    readonly property real composerClearance: ownInput ? 0
                                              : FloatingComposerMetrics.height <= 0 ? 72
                                              : expanded ? Math.max(72, FloatingComposerMetrics.height - 48
                                                                        - ShellViewState.bottomInset(false, 0) + 16)
                                              : Math.max(0, FloatingComposerMetrics.height - 48) + 16

    ConversationHeaderViewModel {
        id: headerRecord
        conversationId: page.conversationId
        chat: chatView.chat
    }

    ChatViewModel {
        id: chatView
        objectName: "chatViewModel"
        conversationId: page.conversationId
        initialQuery: page.inputs.query ? String(page.inputs.query) : ""
        // Files, the page's snapshot and a draft from where the conversation was asked for.
        handoff: page.inputs.handoff
        composerSession: page.onTop ? AppScope.composer : null
        Component.onCompleted: start()
        onPickFromLibraryRequested: page.openDocumentPicker()
    }

    // "Pick from your library" in the composer: the picked document joins this conversation.
    Component {
        id: pickerComponent
        DocumentPickerSheet { onPicked: (artifact) => chatView.documentPicked(artifact); onClosed: destroy() }
    }
    function openDocumentPicker() {
        const sheet = pickerComponent.createObject(page) as DocumentPickerSheet
        sheet.open()
    }

    AppSidebar {
        id: sidebar
        visible: page.showSidebar
        width: visible ? 280 : 0
        height: parent.height
    }

    Item {
        id: main
        anchors { left: sidebar.right; right: parent.right; top: parent.top; bottom: parent.bottom }

        // Narrow windows: a header with back, the title and the details panel.
        Column {
            id: header
            visible: !page.expanded
            width: parent.width
            height: visible ? implicitHeight : 0
            Item {
                width: parent.width
                height: 56
                AbstractButton {
                    id: backButton
                    objectName: "backButton"
                    x: 8; anchors.verticalCenter: parent.verticalCenter
                    width: 40; height: 40
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: "Back"
                    onClicked: page.back()
                    background: Rectangle { radius: 20; color: backButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                                            FocusRing { control: backButton; ringRadius: 20 } }
                    contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20
                                                  source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
                }
                AbstractButton {
                    id: titleRow
                    objectName: "headerTitle"
                    anchors { left: backButton.right; leftMargin: 4; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    height: 40
                    enabled: page.shownId.length > 0
                    focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
                    Accessible.name: page.fullTitle
                    onClicked: page.detailsOpen = !page.detailsOpen
                    background: Item { FocusRing { control: titleRow; ringRadius: 8 } }
                    contentItem: Row {
                        spacing: 6
                        AppText {
                            objectName: "headerTitleText"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, titleRow.width - 24)
                            text: ChatTools.truncateTitle(page.fullTitle)
                            size: 16; weight: Font.DemiBold
                            elide: Text.ElideRight
                            color: AppTheme.txtPrimary
                        }
                        SvgIcon {
                            visible: page.shownId.length > 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16
                            source: page.detailsOpen ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: AppTheme.bdrHairline }
            }
            Rectangle {
                id: details
                objectName: "detailsPanel"
                width: parent.width
                height: page.detailsOpen ? detailColumn.implicitHeight + 32 : 0
                clip: true
                color: AppTheme.bgCard
                Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                Column {
                    id: detailColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    AppText { width: parent.width; text: page.fullTitle; size: 15; weight: Font.DemiBold; wrapMode: Text.Wrap
                              color: AppTheme.txtPrimary; bottomPadding: 4 }
                    Row {
                        spacing: 8
                        SvgIcon { width: 16; height: 16; source: "assets/icons/ui_info.svg"; color: AppTheme.txtSecondary }
                        AppText { objectName: "detailsSource"; text: "Source: " + (page.hasRecord ? page.chat.conversationSource : "Direct message")
                                  size: 13; color: AppTheme.txtSecondary }
                    }
                    Row {
                        spacing: 8
                        SvgIcon { width: 16; height: 16; source: "assets/icons/ui_calendar.svg"; color: AppTheme.txtSecondary }
                        AppText { objectName: "detailsCreated"
                                  text: "Created: " + (page.hasRecord ? ChatTools.formatCreatedDate(page.chat.conversationCreatedAt) : "Unknown")
                                  size: 13; color: AppTheme.txtSecondary }
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: AppTheme.bdrHairline; visible: page.detailsOpen }
            }
        }

        // The warning banner of an empty chat.
        ChatWarningBanner {
            id: banner
            anchors { top: header.bottom; topMargin: shown ? 12 : 0; horizontalCenter: parent.horizontalCenter }
            Behavior on anchors.topMargin { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            width: Math.min(parent.width - 32, page.expanded ? 920 : parent.width)
            shown: chatView.showWarningBanner && !chatView.chat.isLoading
            text: chatView.warningText
        }

        ChatTranscriptView {
            id: transcript
            anchors { top: banner.bottom; left: parent.left; right: parent.right
                      bottom: page.ownInput || above.height > 0 ? above.top : parent.bottom }
            view: chatView
            maxContentWidth: page.expanded ? 920 : -1
            // The last row clears the floating composer.
            bottomPadding: page.ownInput || above.height > 0 ? 24 : 24 + page.composerClearance
        }

        // What sits between the transcript and the input: the prompts, then the bound documents.
        Column {
            id: above
            anchors { left: parent.left; right: parent.right; bottom: page.ownInput ? inputBar.top : parent.bottom
                      bottomMargin: page.ownInput ? 8 : page.composerClearance }
            spacing: 12
            Item {
                id: chips
                width: parent.width
                visible: page.chipsShown && (page.chat.messages.count === 0 || strip.chips.length > 0)
                height: page.chat.messages.count > 0 ? strip.implicitHeight : presetGrid.implicitHeight
                SuggestionStrip {
                    id: strip
                    width: parent.width
                    visible: page.chat.messages.count > 0
                    chips: page.chipsShown && page.chat.messages.count > 0
                           ? page.chipsAt(page.chat.messages.count) : []
                    onSelected: prompt => page.fillInput(prompt)
                }
                ChatPresetGrid {
                    id: presetGrid
                    x: (parent.width - width) / 2
                    width: Math.min(parent.width - 32, 560)
                    visible: page.chat.messages.count === 0
                    presets: page.presets
                    onSelected: prompt => page.fillInput(prompt)
                }
            }
            // The floating composer shows the bound documents itself while it is attached.
            BoundArtifactChipStrip {
                id: boundStrip
                x: inputBar.anchors.leftMargin
                width: parent.width - 2 * x
                conversationId: page.ownInput ? page.shownId : ""
            }
        }

        ChatInputBar {
            id: inputBar
            visible: page.ownInput
            view: chatView
            hintText: "Tell me what to do..."
            focus: page.ownInput
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            anchors.leftMargin: Math.max(16, (parent.width - (page.expanded ? 920 : parent.width)) / 2)
            anchors.rightMargin: anchors.leftMargin
        }
    }
}
