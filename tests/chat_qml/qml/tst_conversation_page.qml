import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views
import App.Views.Chat
import App.Views.Messaging
import App.Views.Shell

// The conversation page against the local service: a turn is sent, streams and settles with its
// copy button; an older page prepended above keeps the reader's row in place; a long mixed answer
// renders in both themes; a send that fails offline keeps the transcript and the typed text; a long
// answer stays in view until the reader scrolls up, and stops from the input; another
// conversation opened in place of the shown one takes the composer, with one input on screen;
// what was typed on a card comes back when its conversation is opened again; a card taller than
// the view arrives shown from its top, and stays where it was while its note is asked for.
Item {
    id: root
    width: 1000
    height: 800

    // The window's size is the implicit one, so that the size a case asks for at creation holds: a
    // plain width/height binding here would win over it. A size larger than the window grows the
    // window for the case (the cleanup brings it back), so that all of the page can be reached.
    function roomFor(item) {
        if (item.width <= root.width && item.height <= root.height)
            return
        root.width = Math.max(root.width, item.width)
        root.height = Math.max(root.height, item.height)
        if (root.Window.window) {
            root.Window.window.width = root.width
            root.Window.window.height = root.height
        }
    }
    Component {
        id: pageComponent
        ConversationDetailPage { implicitWidth: root.width; implicitHeight: root.height; Component.onCompleted: root.roomFor(this) }
    }
    Component {
        id: threadComponent
        ConversationMessagesPage { implicitWidth: root.width; implicitHeight: root.height; Component.onCompleted: root.roomFor(this) }
    }
    Component {
        id: transcriptComponent
        Item {
            property alias vm: model
            property alias view: transcript
            width: 760; height: 600
            ChatViewModel { id: model; conversationId: "conv-long"; refreshIntervalMs: 3600000 }
            ChatTranscriptView { id: transcript; anchors.fill: parent; view: model }
        }
    }
    // The page as the wide shell shows it: above the room the shell keeps for the composer, with
    // the floating composer over the bottom edge. With `modalsTakeTheRoom` the room goes while a
    // modal is open, as the shell gives it back to the page then; `expanded` false is the narrow page.
    Component {
        id: shellComponent
        Item {
            id: frame
            property string conversationId: "conv-attach"
            // What the route hands the page beside the id (a summon's draft and snapshot).
            property var handoff: undefined
            property bool expanded: true
            property bool modalsTakeTheRoom: false
            readonly property var page: pageLoader.item
            property alias pageLoader: pageLoader
            property alias host: composerHost
            implicitWidth: root.width; implicitHeight: root.height
            Component.onCompleted: root.roomFor(frame)
            Loader {
                id: pageLoader
                width: parent.width
                height: parent.height - ShellViewState.bottomInset(false, frame.modalsTakeTheRoom ? ModalPresence.count : 0)
                sourceComponent: ConversationDetailPage {
                    route: frame.handoff === undefined ? ({ inputs: { conversationId: frame.conversationId } })
                                                       : ({ inputs: { conversationId: frame.conversationId, handoff: frame.handoff } })
                    expanded: frame.expanded
                }
            }
            FloatingComposerHost {
                id: composerHost
                path: "/conversation/" + frame.conversationId
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    // The shell's navigator replacing one conversation page by another, as opening one from the
    // conversation list does, with the floating composer over both.
    Component {
        id: stackComponent
        Item {
            id: stackFrame
            property alias stack: stack
            property alias host: stackHost
            width: root.width; height: root.height
            readonly property var registry: ({
                build: function(entry) {
                    return { url: "qrc:/App/Views/Chat/pages/conversation/ConversationDetailPage.qml",
                             properties: { route: entry, expanded: true } }
                }
            })
            RouteStackView {
                id: stack
                width: parent.width
                height: parent.height - ShellViewState.bottomInset(false, 0)
                registry: stackFrame.registry
            }
            FloatingComposerHost {
                id: stackHost
                path: "/conversation/any"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    // The shell's navigator pushing a new conversation over a page whose button asked for it
    // (the goals page's "Add a goal"), the floating composer over both.
    Component {
        id: summonComponent
        Item {
            id: summonFrame
            property alias stack: summonStack
            property alias host: summonHost
            property var handoff
            width: root.width; height: root.height
            readonly property var registry: ({
                build: function(entry) {
                    return entry.key === "/goals"
                        ? { url: "qrc:/App/Theme/ui/PrimaryButton.qml", properties: { objectName: "addGoalButton", text: "Add a goal" } }
                        : { url: "qrc:/App/Views/Chat/pages/conversation/ConversationDetailPage.qml", properties: { route: entry, expanded: true } }
                }
            })
            function summon() {
                summonStack.pages = [{ key: "/goals" }, { key: "/conversation/new", pageId: "ConversationDetailPage",
                                                          inputs: { conversationId: "", handoff: summonFrame.handoff } }]
            }
            RouteStackView {
                id: summonStack
                width: parent.width
                height: parent.height - ShellViewState.bottomInset(false, 0)
                registry: summonFrame.registry
                pages: [{ key: "/goals" }]
            }
            Connections {
                target: summonStack.currentItem && summonStack.depth === 1 ? summonStack.currentItem : null
                ignoreUnknownSignals: true  // the conversation page is current for a moment as it goes
                function onClicked() { summonFrame.summon() }
            }
            FloatingComposerHost {
                id: summonHost
                path: "/conversation/new"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    // The shell's pages as the app's router stacks them: a page with no chat of its own (a stand-in
    // for the tasks page) and the new conversation its composer opens, the floating composer over
    // both following the router's path.
    Component {
        id: routedComponent
        Item {
            id: routedFrame
            property alias stack: routedStack
            property alias host: routedHost
            width: root.width; height: root.height
            readonly property var registry: ({
                build: function(entry) {
                    return entry.pageId === "ConversationDetailPage"
                        ? { url: "qrc:/App/Views/Chat/pages/conversation/ConversationDetailPage.qml", properties: { route: entry, expanded: true } }
                        : { url: "qrc:/App/Theme/ui/PrimaryButton.qml", properties: { objectName: "pageStandIn", text: entry.key } }
                }
            })
            RouteStackView {
                id: routedStack
                width: parent.width
                height: parent.height - ShellViewState.bottomInset(false, 0)
                registry: routedFrame.registry
                pages: AppScope.router ? AppScope.router.shellPages : []
            }
            FloatingComposerHost {
                id: routedHost
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    // Stands in for the control the user opened a conversation with.
    Component { id: openerButton; PrimaryButton { x: 8; y: 8; text: "New conversation"; focusPolicy: Qt.StrongFocus } }
    Component { id: modalToken; ModalPresenceToken {} }
    // Conversation mode's landing at desktop widths, with the floating composer over its foot.
    Component {
        id: landingComponent
        Item {
            property alias page: landing
            property alias host: landingHost
            width: root.width; height: root.height
            DesktopHomePage { id: landing; width: parent.width; height: parent.height - ShellViewState.bottomInset(false, 0) }
            FloatingComposerHost {
                id: landingHost
                path: "/unified-home"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    Component { id: bareLanding; DesktopHomePage {} }
    // The landing beside the conversation column, as conversation mode lays them out.
    Component {
        id: landingWithColumn
        Item {
            property alias column: column
            property alias host: columnHost
            width: root.width; height: root.height
            AppSidebar { id: column; width: 280; height: parent.height }
            DesktopHomePage { x: 280; width: parent.width - 280; height: parent.height - ShellViewState.bottomInset(false, 0) }
            FloatingComposerHost {
                id: columnHost
                path: "/unified-home"
                x: 280; width: parent.width - 280
                anchors.bottom: parent.bottom
            }
        }
    }
    Component { id: contentComponent; ContentPage {} }
    Component { id: markdownComponent; Rectangle { property alias md: md; width: 720; height: md.height + 32; color: AppTheme.bg
                                                   MarkdownText { id: md; x: 16; y: 16; width: 688 } } }

    function findAll(item, objectName, out) {
        if (!item)
            return out
        // A flickable's content item is one of its children too: each item counts once.
        if (item.objectName === objectName && item.visible && out.indexOf(item) < 0)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        if (item.contentItem)
            findAll(item.contentItem, objectName, out)
        return out
    }

    UserTestCase {
        name: "ConversationPage"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            // A window grown for a larger size than the suite's own goes back to it.
            root.width = 1000
            root.height = 800
            if (root.Window.window) {
                root.Window.window.width = 1000
                root.Window.window.height = 800
            }
            // A scripted answer stopped between its parts still waits on a release: it goes now, so
            // the next case's held answers are its own.
            localService.releaseAnswers()
            localService.forgetDocument()
        }

        function cleanupTestCase() { AppTheme.setModeOverride("") }
        // A picture, when asked for: taken once fades and late layout have settled (no check
        // waits for it).
        function render(item, fileName, settleMs) {
            if (appRenderDir.length === 0)
                return
            // A picture only, when asked for: fades settle first; no check waits on it.
            wait(settleMs === undefined ? 300 : settleMs)
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        // The next frame drawn, with the layout it brings (asked for, so that a still window
        // answers at once); no frame at all fails the case.
        function nextFrame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 20000), "no frame drawn")
        }
        // Whether an item stays where it is over the next frame (the text around it laid out).
        function stays(item) {
            const before = item.mapToItem(null, 0, 0)
            nextFrame(item)
            const after = item.mapToItem(null, 0, 0)
            return before.x === after.x && before.y === after.y
        }
        // The transcript view around a transcript list: its opening hold of the end, the row it
        // keeps in place while a page comes in.
        function transcriptOf(list) {
            let view = list
            while (view && view.endPinned === undefined)
                view = view.parent
            verify(view, "no transcript view around the list")
            return view
        }
        // Opened, and the end no longer held while the rows measure: what the reader then sees.
        function waitOpened(list) {
            const view = transcriptOf(list)
            tryVerify(() => view.opened && !view.endPinned && !list.moving, 20000, "the transcript settled after opening")
        }
        // A page that came in above or below has been put in place, and the row the reader looked
        // at is no longer held there.
        function waitPageKept(list, chat) {
            const view = transcriptOf(list)
            tryVerify(() => !chat.isLoadingOlder && !chat.isLoadingNewer && view.heightBeforeOlder < 0 && view.pinnedIndex < 0,
                      20000, "the page put in place and the reader's row let go")
            nextFrame(list)
        }

        function test_sendStreamsAndSettles_data() {
            return [{ tag: "wide-dark", mode: "dark", w: 1440, h: 900, expanded: true },
                    { tag: "narrow-light", mode: "light", w: 900, h: 800, expanded: false },
                    { tag: "wide-light", mode: "light", w: 1440, h: 900, expanded: true },
                    { tag: "narrow-dark", mode: "dark", w: 900, h: 800, expanded: false }]
        }
        function test_sendStreamsAndSettles(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(pageComponent, root, { route: { inputs: {} }, width: data.w, height: data.h,
                                                                      expanded: data.expanded })
            const vm = page.viewModel
            verify(vm)
            verify(vm.showWarningBanner)
            const input = Tree.findAnyNamed(page, "chatInput")
            input.text = "Show me the weekly plan"
            mouseClick(reached(() => Tree.findAnyNamed(page, "sendButton")))
            tryVerify(() => vm.chat.messages.count === 2, 20000)
            verify(!vm.showWarningBanner)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending, 15000)
            verify(vm.chat.conversationId.length > 0)
            // The id the first answer brought is not a name: the new conversation is called by the
            // name the service gave it, once that is read, and "New Chat" until then.
            verify(page.fullTitle === "New Chat" || page.fullTitle === "Show me the weekly plan", page.fullTitle)
            tryCompare(page, "fullTitle", "Show me the weekly plan", 20000)
            // The scripted answer has a "Why This Matters" line: settled, it is a content item,
            // drawn as its card (the line becomes the card's synthesis) instead of plain Markdown.
            compare(findAll(page, "answerMarkdown", []).length, 0)
            const cards = findAll(page, "contentCardSlot", [])
            compare(cards.length, 1)
            const body = Tree.findAnyNamed(cards[0], "contentCardBody")
            verify(body)
            tryVerify(() => body.blockCount > 0, 20000)
            compare(Tree.findAnyNamed(cards[0], "contentCardSynthesis").text, "a clear plan keeps the launch on time.")
            // The view brings the settled answer into sight before its copy button can be reached.
            const list = Tree.findAnyNamed(page, "transcriptList")
            tryVerify(() => !list.moving && Math.abs(list.contentY - list.originY - list.maxOffset) < 1, 20000)
            const copies = findAll(page, "copyMessageButton", [])
            compare(copies.length, 1)
            // The card may still grow as its blocks lay out: the view keeps its end, and so the
            // button, in sight.
            tryVerify(() => {
                const at = copies[0].mapToItem(list, 0, 0)
                return at.y >= 0 && at.y + copies[0].height <= list.height
            }, 20000)
            mouseClick(reached(copies[0]))
            verify(copies[0].copied)
            render(page, "ConversationPage-" + data.tag)
        }

        // On a conversation path the floating composer sends into the shown conversation, and the
        // page offers no input bar of its own under it.
        function test_composerSendsIntoTheShownConversation() {
            const frame = createTemporaryObject(shellComponent, root)
            const vm = frame.page.viewModel
            tryVerify(() => vm.chat.messages.count === 2 && !vm.chat.isLoading, 20000)
            tryVerify(() => vm.composerAttached, 20000)
            compare(AppScope.composer.conversationId, "conv-attach")
            const ownInput = Tree.findAnyNamed(frame.page, "chatInput")
            verify(!ownInput || !ownInput.visible, "the page's own input bar shows under the composer")
            // Nor a second strip of the bound documents: the composer has its own.
            compare(Tree.findAnyNamed(frame.page, "boundArtifactChipStrip").conversationId, "")
            const field = Tree.findAnyNamed(frame.host, "composerField")
            verify(field)
            // The answer streams on until released, so the second message is typed while it comes in.
            localService.scriptLongAnswer(24, 0, 1)
            mouseClick(reached(field))
            for (const c of "Plan my week")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.messages.count === 4, 20000)
            compare(vm.chat.messages.get(2).content, "Plan my week")
            compare(vm.chat.conversationId, "conv-attach")
            compare(field.text, "")
            // While the answer comes in, a second message waits in the field instead of being lost.
            tryVerify(() => vm.chat.isStreaming || vm.chat.isSending, 20000)
            mouseClick(reached(field))
            for (const c of "and then")
                keyClick(c)
            keyClick(Qt.Key_Return)
            compare(field.text, "and then")
            verify(vm.chat.isStreaming || vm.chat.isSending)
            localService.releaseAnswers()
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending, 20000)
            compare(vm.chat.messages.count, 4)
            compare(field.text, "and then")
            // Leaving the conversation hands the composer back to new conversations.
            frame.pageLoader.active = false
            tryVerify(() => AppScope.composer.chatService === null, 20000)
            AppScope.composer.clearDraft()
        }

        // Rows measure late: the opened conversation still ends with its last row in full view
        // above the composer's input.
        // Also when the composer is taller than its input alone: the follow-up prompts and the
        // chips of the conversation's documents stack above it.
        function test_longConversationOpensAtItsEnd_data() {
            return [{ tag: "input only", id: "conv-long" }, { tag: "with prompts and document chips", id: "conv-long-files" }]
        }
        function test_longConversationOpensAtItsEnd(data) {
            const frame = createTemporaryObject(shellComponent, root, { conversationId: data.id })
            const vm = frame.page.viewModel
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            tryVerify(() => vm.chat.messages.count === 50 && list.visible, 20000)
            if (data.id === "conv-long-files")
                tryVerify(() => Tree.findAnyNamed(frame.host, "boundArtifactChipStrip").height > 60, 20000)
            waitOpened(list)
            const last = list.itemAtIndex(list.count - 1)
            verify(last, "the last row is not laid out")
            const lastBottom = last.mapToItem(frame, 0, last.height).y
            const inputTop = frame.host.mapToItem(frame, 0, 48).y
            verify(lastBottom <= inputTop + 1, "the last row ends at " + lastBottom + ", under the input at " + inputTop)
            verify(last.mapToItem(frame, 0, 0).y >= list.mapToItem(frame, 0, 0).y, "the last row is cut at the top")
        }

        // A turn sent at the end of a long conversation comes into view with its answer, above the
        // composer and the prompts the answer brings.
        function test_ownTurnComesIntoView() {
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "conv-long-send" })
            const vm = frame.page.viewModel
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            tryVerify(() => vm.chat.messages.count === 50 && list.visible && vm.composerAttached, 20000)
            waitOpened(list)  // the reader is at the end
            typeInto(Tree.findAnyNamed(frame.host, "composerField"), "Plan my week")
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.messages.count === 52 && !vm.chat.isStreaming && !vm.chat.isSending, 20000)
            const inputTop = () => frame.host.mapToItem(frame, 0, 48).y
            tryVerify(() => {
                const last = list.itemAtIndex(list.count - 1)
                return last && last.mapToItem(frame, 0, last.height).y <= inputTop() + 1
                    && last.mapToItem(frame, 0, 0).y >= list.mapToItem(frame, 0, 0).y
            }, 20000, "the answer to the turn is out of view")
            const asked = list.itemAtIndex(list.count - 2)
            verify(asked && asked.mapToItem(frame, 0, 0).y >= list.mapToItem(frame, 0, 0).y, "the turn sent is out of view")
        }

        // Rows far from the view give their delegates back: opened at its end, no row above the
        // list's cache keeps a delegate, the first one included (a row the view held as current
        // kept every item of its text for as long as the view lived).
        function test_rowsFarAboveTheViewAreReleased() {
            const host = createTemporaryObject(transcriptComponent, root)
            host.vm.start()
            const list = host.view.list
            tryVerify(() => host.vm.chat.messages.count === 50 && list.visible, 20000)
            tryVerify(() => list.maxOffset > 0 && Math.abs(list.offset - list.maxOffset) < 1, 20000)
            verify(list.offset > 2 * list.cacheBuffer, "the first rows are within the view's cache")
            const keptAbove = () => {
                const out = []
                for (let i = 0; i < list.contentItem.children.length; ++i) {
                    const item = list.contentItem.children[i]
                    if (item.messageId === undefined || !item.visible)
                        continue
                    if (item.y + item.height < list.contentY - list.cacheBuffer - 1)
                        out.push(item.index)
                }
                return out
            }
            // Delegates are given back as the view lays itself out.
            tryVerify(() => keptAbove().length === 0, 20000)
            compare(keptAbove(), [], "rows far above the view still have delegates")
        }

        // A long text builds only the blocks within its window, and gives back those the window
        // leaves; the column keeps its height meanwhile. With no window every block is built.
        function test_markdownBuildsOnlyTheBlocksInItsWindow() {
            const host = createTemporaryObject(markdownComponent, root)
            const md = host.md
            md.windowTop = 0
            md.windowBottom = 600
            let text = ""
            for (let i = 0; i < 200; ++i)
                text += "Paragraph " + i + " of a long answer, with a few words to wrap.\n\n"
            md.text = text
            tryVerify(() => md.blockCount === 200, 20000)
            function built() {
                const out = []
                const walk = (item) => {
                    if (item.pixelSize !== undefined && item.html !== undefined)
                        out.push(item.mapToItem(md, 0, 0).y)
                    for (let i = 0; i < item.children.length; ++i)
                        walk(item.children[i])
                }
                walk(md)
                return out
            }
            // The window's blocks are made over the next frames, later on a loaded machine.
            const windowed = () => { const b = built(); return b.length > 0 && b.length < 40 }
            tryVerify(windowed, 20000, built().length + " blocks built for a 600 px window")
            const height = md.height
            md.windowTop = height - 600
            md.windowBottom = height
            tryVerify(() => windowed() && Math.min(...built()) > height - 1200, 20000,
                      built().length + " blocks built at the end")
            const last = built()
            verify(Math.min(...last) > height - 1200, "a block far above the window is still built")
            md.windowTop = -Infinity
            md.windowBottom = Infinity
            tryVerify(() => built().length === 200, 20000)
        }

        // A window moving over a text whose blocks were all measured leaves the text's height as
        // it was at every change, down the text and back up: a list the text sits in would
        // otherwise see its end come up to the reader and go away again with each step.
        function test_markdownKeepsItsHeightAsTheWindowMoves_data() {
            return [{ tag: "down", from: 0, to: 2400, step: 200 }, { tag: "up", from: 2400, to: 0, step: -200 }]
        }
        function test_markdownKeepsItsHeightAsTheWindowMoves(data) {
            const host = createTemporaryObject(markdownComponent, root)
            const md = host.md
            let text = ""
            for (let i = 0; i < 200; ++i)
                text += "Paragraph " + i + " of a long answer, with a few words to wrap.\n\n"
            md.text = text
            tryVerify(() => md.blockCount === 200 && builtBlocks(md).length === 200 && md.height > Math.max(...builtBlocks(md)),
                      20000, "every block built and placed once")
            const height = md.height
            const place = (top) => {
                md.windowTop = top
                md.windowBottom = top + 600
                tryVerify(() => {
                    const b = builtBlocks(md)
                    return b.length > 0 && b.length < 60 && Math.min(...b) <= top + 60 && Math.max(...b) >= top + 540
                }, 20000, "the blocks of the window at " + top + " built")
            }
            place(data.from)
            const seen = []
            const record = () => seen.push(md.height)
            md.heightChanged.connect(record)
            for (let top = data.from + data.step; data.step > 0 ? top <= data.to : top >= data.to; top += data.step)
                place(top)
            md.heightChanged.disconnect(record)
            compare(md.height, height)
            compare(seen.filter(h => Math.abs(h - height) > 0.5), [], "the height swung from " + height)
        }
        function builtBlocks(md) {
            const out = []
            const walk = (item) => {
                if (item.pixelSize !== undefined && item.html !== undefined && item.visible)
                    out.push(item.mapToItem(md, 0, 0).y)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(md)
            return out
        }

        // A text longer than is shown ends with the notice and its copy button; one at the limit
        // shows no notice.
        function test_tooLongTextShowsTheNotice_data() {
            return [{ tag: "at the limit", chars: 2000000, notice: false }, { tag: "one over", chars: 2000001, notice: true }]
        }
        function test_tooLongTextShowsTheNotice(data) {
            const host = createTemporaryObject(markdownComponent, root)
            const md = host.md
            md.windowTop = 0
            md.windowBottom = 600
            md.text = "abcdefghij".repeat(data.chars / 10 + 1).slice(0, data.chars)
            tryVerify(() => md.blockCount >= 250, 20000)
            const notice = Tree.findAnyNamed(md, "tooLongNotice")
            tryCompare(notice, "visible", data.notice, 20000)
            tryCompare(Tree.findAnyNamed(md, "copyFullTextButton"), "visible", data.notice, 20000)
            md.text = "Short"
            tryVerify(() => !notice.visible, 20000)
        }

        // A long answer streamed into the transcript builds only the blocks near the list's view.
        function test_longAnswerBuildsTheBlocksNearTheView() {
            const host = createTemporaryObject(transcriptComponent, root)
            host.vm.start()
            const list = host.view.list
            tryVerify(() => host.vm.chat.messages.count === 50 && list.visible, 20000)
            localService.scriptLongAnswer(1500, 0)
            host.vm.chat.send("Write the long plan")
            tryVerify(() => !host.vm.chat.isStreaming && !host.vm.chat.isSending && host.vm.chat.messages.count === 52, 15000)
            list.positionViewAtEnd()
            const answer = () => { const row = list.itemAtIndex(list.count - 1); return row ? Tree.findAnyNamed(row, "answerMarkdown") : null }
            const builtIn = (md) => {
                let built = 0
                const walk = (item) => {
                    if (item.pixelSize !== undefined && item.html !== undefined)
                        ++built
                    for (let i = 0; i < item.children.length; ++i)
                        walk(item.children[i])
                }
                walk(md)
                return built
            }
            // The answer's row laid out, and the blocks near the view made (over the next frames).
            tryVerify(() => answer() && builtIn(answer()) > 0, 20000, "no block of the answer built")
            const md = answer()
            verify(md)
            verify(md.blockCount > 100, md.blockCount + " blocks")
            // Its height grows as its blocks are laid out, over the next frames.
            tryVerify(() => md.height > list.height + 2 * list.cacheBuffer, 20000,
                      "the answer fits in the view and its cache: " + md.height)
            const built = builtIn(md)
            verify(built > 0 && built < md.blockCount / 2, built + " of " + md.blockCount + " blocks built")
        }

        // An answer made only of files still shows its files.
        function test_answerWithArtifactsAndNoText() {
            const page = createTemporaryObject(pageComponent, root, { route: { inputs: { conversationId: "conv-files" } } })
            const vm = page.viewModel
            tryVerify(() => vm.chat.messages.count === 2 && !vm.chat.isLoading, 20000)
            tryVerify(() => { const c = findAll(page, "artifactCard", []); return c.length === 2 && c[0].height > 0 }, 20000,
                      "the answer's files laid out")
            const cards = findAll(page, "artifactCard", [])
            compare(cards.length, 2)
            verify(cards[0].height > 0)
        }

        function test_olderPageKeepsTheReadersRow() {
            const host = createTemporaryObject(transcriptComponent, root)
            host.vm.start()
            const list = host.view.list
            tryVerify(() => host.vm.chat.messages.count === 50 && list.visible, 20000)
            // Opening goes to the end first and holds it while the rows settle; the reader
            // scrolls up once that is over (a scroll set here is not a reader's move).
            tryVerify(() => list.maxOffset > 0 && Math.abs(list.offset - list.maxOffset) < 1, 20000)
            tryVerify(() => !host.view.endPinned, 20000)
            // Near the top: the next page comes in above.
            list.contentY = list.originY + 150
            nextFrame(list)
            tryVerify(() => list.itemAtIndex(list.indexAt(10, list.contentY + 10)) !== null, 20000, "the rows in view laid out")
            const anchorItem = list.itemAtIndex(list.indexAt(10, list.contentY + 10))
            verify(anchorItem)
            const anchorId = anchorItem.messageId
            const before = anchorItem.mapToItem(host, 0, 0).y
            list.contentY = list.originY + 40
            tryVerify(() => host.vm.chat.messages.count === 100, 20000)
            const view = transcriptOf(list)
            tryVerify(() => !host.vm.chat.isLoadingOlder && view.heightBeforeOlder < 0, 20000, "the page put in place")
            let moved = null
            for (let i = 0; i < list.count; ++i) {
                const it = list.itemAtIndex(i)
                if (it && it.messageId === anchorId)
                    moved = it
            }
            verify(moved)
            // The row sits where it was when the load began (110 px lower than at the first look).
            // The rows above measure late: the row must still be there once they have, and the
            // view no longer holds it.
            waitPageKept(list, host.vm.chat)
            fuzzyCompare(moved.mapToItem(host, 0, 0).y, before + 110, 30)
        }

        // Paged far back, the newest pages leave; scrolling down brings them back a page at a time
        // while the oldest leave above, and the row the reader looks at stays where it is.
        function test_windowKeepsTheReadersRowAsPagesLeave() {
            const host = createTemporaryObject(transcriptComponent, root)
            host.vm.conversationId = "conv-window"
            host.vm.start()
            const chat = host.vm.chat
            const list = host.view.list
            tryVerify(() => chat.messages.count === 50 && list.visible, 20000)
            tryVerify(() => list.maxOffset > 0 && Math.abs(list.offset - list.maxOffset) < 1, 20000)
            // (a scroll set from here while the opening holds the end would be put back)
            waitOpened(list)
            const view = transcriptOf(list)
            // Back until the two newest pages have left the window.
            for (let i = 0; i < 14 && chat.messages.idAt(chat.messages.count - 1) >= "win-1500"; ++i) {
                list.contentY = list.originY + 40
                tryVerify(() => !chat.isLoadingOlder && view.heightBeforeOlder < 0 && list.offset > 40, 20000)
            }
            verify(chat.hasNewerMessages, "the newest pages are still held")
            verify(chat.messages.idAt(chat.messages.count - 1) !== "win-1599")
            // The reader scrolls down: near the window's end the next newer page is asked for,
            // over a slow network. The reader scrolls back a little while it is awaited; the row
            // in view then stays where it is while the page comes in below and the oldest page
            // leaves above.
            localService.holdPage()
            let firstBefore = "", lastBefore = ""
            for (let i = 0; i < 600 && !chat.isLoadingNewer; ++i) {
                firstBefore = chat.messages.idAt(0)
                lastBefore = chat.messages.idAt(chat.messages.count - 1)
                list.contentY = Math.min(list.contentY + 200, list.originY + list.maxOffset)
                if (!chat.isLoadingNewer)
                    nextFrame(list)
            }
            verify(chat.isLoadingNewer, "no newer page was asked for")
            list.contentY -= 150
            nextFrame(list)
            verify(chat.isLoadingNewer, "the page came before the reader's scroll")
            const item = list.itemAtIndex(list.indexAt(10, list.contentY + 10))
            verify(item)
            const anchorId = item.messageId
            const before = item.mapToItem(host, 0, 0).y
            compare(localService.releasePage(), 1, "the newer page was the one kept back")
            tryVerify(() => !chat.isLoadingNewer && chat.messages.idAt(chat.messages.count - 1) > lastBefore, 20000)
            verify(chat.messages.idAt(0) > firstBefore, "no page left above")
            waitPageKept(list, chat)
            const index = chat.messages.indexOfId(anchorId)
            verify(index >= 0)
            const moved = list.itemAtIndex(index)
            verify(moved)
            fuzzyCompare(moved.mapToItem(host, 0, 0).y, before, 30)
            // The scroll-to-bottom button brings the newest message back, also from far back:
            // the newest page then replaces the rows, and for a moment the list sits at its top,
            // which asks for an older page that lands while the list is on its way down; and rows
            // near the end are measured after it got there.
            list.contentY = list.originY + 40
            tryVerify(() => !chat.isLoadingOlder, 20000)
            waitPageKept(list, chat)
            const button = Tree.findAnyNamed(host.view, "scrollToBottomButton")
            tryVerify(() => button.shown, 20000)
            mouseClick(reached(button))
            tryVerify(() => !chat.hasNewerMessages && chat.messages.idAt(chat.messages.count - 1) === "win-1599", 20000)
            tryVerify(() => !chat.isLoadingNewer, 20000)
            // Down there, and the rows near the end measured: the end is no longer held.
            tryVerify(() => !view.seekingEnd && !view.endPinned, 20000, "the way down ended")
            tryVerify(() => Math.abs(list.offset - list.maxOffset) < 2, 20000, "at " + list.offset + " of " + list.maxOffset)
        }

        function typeInto(field, text) {
            mouseClick(reached(field))
            for (const c of text)
                keyClick(c)
        }

        // A send fails, offline or refused by the service: the transcript stays as it was, the text
        // stays in the composer, and the error shows beside it instead of over the transcript, a
        // refusal in the service's words (not its status and JSON).
        function test_failedSendKeepsTranscriptAndText_data() {
            return [{ tag: "dark", mode: "dark", refusal: "", says: "Connection refused" },
                    { tag: "light", mode: "light", refusal: "", says: "Connection refused" },
                    { tag: "refused", mode: "light", refusal: "Field history makes the record larger than 393216 bytes",
                      says: "Failed to send message: Field history makes the record larger than 393216 bytes." }]
        }
        function test_failedSendKeepsTranscriptAndText(data) {
            AppTheme.setModeOverride(data.mode)
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "conv-offline" })
            const vm = frame.page.viewModel
            tryVerify(() => vm.chat.messages.count >= 2 && !vm.chat.isLoading && vm.composerAttached, 20000)
            const count = vm.chat.messages.count
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            const field = Tree.findAnyNamed(frame.host, "composerField")
            if (data.refusal.length > 0)
                localService.refuseNextTurn(data.refusal)
            else
                localService.setAssistantReachable(false)
            typeInto(field, "Plan my week")
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.error.length > 0 && !vm.chat.isSending && !vm.chat.isStreaming, 20000)
            localService.setAssistantReachable(true)
            compare(vm.chat.messages.count, count)
            verify(list.visible, "the transcript was replaced")
            verify(Tree.findAnyNamed(frame.page, "transcriptError") === null, "no error state in place of the rows")
            compare(field.text, "Plan my week")
            compare(AppScope.composer.draft, "Plan my week")
            const note = Tree.findAnyNamed(frame.host, "turnError")
            verify(note && note.visible, "no error beside the input")
            const said = Tree.findAnyNamed(note, "turnErrorText").text
            verify(said.indexOf(data.says) >= 0 && said.indexOf("{") < 0, said)
            // Only one error is shown on the page.
            compare(findAll(frame, "turnError", []).length, 1)
            render(frame, (data.refusal.length > 0 ? "RefusedSend-" : "OfflineSend-") + data.tag)
            // Back online, the same text goes out as it stands.
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.messages.count === count + 2, 20000)
            compare(vm.chat.messages.get(count).content, "Plan my week")
            compare(field.text, "")
            verify(!note.visible)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending, 15000)
            AppScope.composer.clearDraft()
        }

        // Offline, a message sent from a page's composer with a file opens the new conversation,
        // whose first turn fails: the text and the file are back in the composer with the error
        // beside them, and once the service answers one Return sends both.
        function test_offlineSendFromAPageKeepsTheText() {
            testRouter.start("/tasks")
            const frame = createTemporaryObject(routedComponent, root)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            tryVerify(() => field && userInput.reachable(field), 20000, "no composer on the page")
            const bar = frame.host.controller.bar
            bar.addPickedFiles([Qt.resolvedUrl("../../support/desktop_screen.json")])  // as the file dialog's accept does
            tryVerify(() => bar.attachmentCount === 1 && !bar.hasActiveUploads, 20000, "the file did not upload")
            localService.setAssistantReachable(false)
            typeInto(field, "Plan my week")
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "path", "/conversation/new", 20000)
            tryVerify(() => frame.stack.depth === 2 && !frame.stack.busy && frame.stack.currentItem.viewModel !== undefined, 20000)
            const vm = frame.stack.currentItem.viewModel
            tryVerify(() => vm.chat.error.length > 0 && !vm.chat.isSending && !vm.chat.isStreaming, 20000)
            localService.setAssistantReachable(true)
            tryCompare(field, "text", "Plan my week", 20000)
            compare(AppScope.composer.draft, "Plan my week")
            compare(bar.attachmentCount, 1)
            compare(bar.attachments[0].fileName, "desktop_screen.json")
            compare(vm.chat.messages.count, 0)
            const note = Tree.findAnyNamed(frame.host, "turnError")
            verify(note && note.visible, "no error beside the input")
            verify(Tree.findAnyNamed(note, "turnErrorText").text.indexOf("Connection refused") >= 0, Tree.findAnyNamed(note, "turnErrorText").text)
            // One press sends it as it stands.
            tryVerify(() => userInput.reachable(field), 20000)
            mouseClick(field)
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.messages.count === 2, 20000)
            compare(vm.chat.messages.get(0).content, "Plan my week")
            compare(localService.lastTurnFiles(), "desktop_screen.json")
            tryCompare(field, "text", "", 20000)
            compare(bar.attachmentCount, 0)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending, 15000)
            frame.destroy()
            testRouter.stop()
            AppScope.composer.forgetDrafts()
        }

        // A new conversation opened from a control that held the keyboard (the rail's "New
        // conversation"): the composer holds it, so what the user types goes in.
        function test_newConversationTakesTheKeys() {
            const opener = createTemporaryObject(openerButton, root)
            tryVerify(() => userInput.reachable(opener), 20000)
            mouseClick(opener)
            verify(opener.activeFocus)
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "" })
            tryVerify(() => frame.page.viewModel.composerAttached, 20000)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            tryVerify(() => field && field.activeFocus, 20000, "the composer does not hold the keyboard")
            for (const c of "Plan")
                keyClick(c)
            compare(field.text, "Plan")
            AppScope.composer.forgetDrafts()
        }

        // The composer can come into view only after the new conversation asked for the keys (a
        // member's rights arriving after a team was picked, a modal closing): it takes them then.
        function test_newConversationTakesTheKeysOnceTheComposerShows() {
            const opener = createTemporaryObject(openerButton, root)
            tryVerify(() => userInput.reachable(opener), 20000)
            mouseClick(opener)
            verify(opener.activeFocus)
            const modal = createTemporaryObject(modalToken, root, { active: true })
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "" })
            tryVerify(() => frame.page.viewModel.composerAttached, 20000)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            verify(!frame.host.shown)
            modal.active = false
            tryVerify(() => field && field.activeFocus, 20000, "the composer does not hold the keyboard")
            for (const c of "Plan")
                keyClick(c)
            compare(field.text, "Plan")
            AppScope.composer.forgetDrafts()
        }

        // Conversation mode's landing is a new conversation's start: the keys go to the composer
        // as it opens, and again after a prompt fills the draft, so Return sends it.
        function test_theLandingGivesTheComposerTheKeys() {
            const opener = createTemporaryObject(openerButton, root)
            tryVerify(() => userInput.reachable(opener), 20000)
            mouseClick(opener)
            verify(opener.activeFocus)
            const frame = createTemporaryObject(landingComponent, root)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            tryVerify(() => field && field.activeFocus, 20000, "the composer does not hold the keyboard")
            for (const c of "Plan")
                keyClick(c)
            compare(field.text, "Plan")
            const prompt = reached(() => Tree.findAnyNamed(frame.page, "prompt_team_review"))
            mouseClick(prompt)
            tryCompare(field, "text", "What's my team doing?", 10000)
            tryVerify(() => field.activeFocus, 10000, "the prompt keeps the keys from the composer")
            AppScope.composer.forgetDrafts()
        }

        // "New chat" in the conversation column while the landing is already shown: no page is
        // made anew, and the keys still go to the composer rather than stay on the button, by a
        // click and by the keyboard.
        function test_newChatOnTheLandingGivesTheComposerTheKeys_data() {
            return [{ tag: "click", keys: false }, { tag: "Return", keys: true }]
        }
        function test_newChatOnTheLandingGivesTheComposerTheKeys(data) {
            const frame = createTemporaryObject(landingWithColumn, root)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            tryVerify(() => field && field.activeFocus, 20000, "the landing gives the composer the keys")
            const newChat = reached(() => Tree.findAnyNamed(frame.column, "newChatButton"))
            if (data.keys) {
                newChat.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(newChat)
            }
            tryVerify(() => field.activeFocus, 10000, "the keys stay on New chat")
            for (const c of "Plan")
                keyClick(c)
            compare(field.text, "Plan")
            AppScope.composer.forgetDrafts()
        }

        // Each prompt tile shows its whole title, on two lines where the pane is narrow: the main
        // pane beside the conversation list in a 900 px window, and in a 1400 px one.
        function test_promptTilesShowWholeTitles_data() {
            return [{ tag: "900 px window", w: 548 }, { tag: "1400 px window", w: 1048 }]
        }
        function test_promptTilesShowWholeTitles(data) {
            const page = createTemporaryObject(bareLanding, root, { width: data.w, height: 700 })
            for (const id of ["social_media", "team_review", "analytics_overview", "supporters_overview"]) {
                const tile = reached(() => Tree.findAnyNamed(page, "prompt_" + id))
                const title = Tree.findAnyNamed(tile, "promptTitle")
                verify(!title.truncated, title.text + " is cut in a tile " + tile.width + " by " + tile.height)
            }
        }

        // What a reader sees, in both themes and both window sizes: a settled answer with its
        // steps, a settled approval opened to its detail, a batch of posts to decide, the empty
        // chat's warning banner and the list of conversations.
        function test_renders_data() {
            return [{ tag: "800-light", mode: "light", w: 800, h: 1100 }, { tag: "800-dark", mode: "dark", w: 800, h: 1100 },
                    { tag: "1440-light", mode: "light", w: 1440, h: 1100 }, { tag: "1440-dark", mode: "dark", w: 1440, h: 1100 }]
        }
        function test_renders(data) {
            AppTheme.setModeOverride(data.mode)
            const saved = [root.width, root.height]
            root.width = data.w; root.height = data.h
            if (root.Window.window) { root.Window.window.width = data.w; root.Window.window.height = data.h }
            const expanded = data.w >= 840
            const page = createTemporaryObject(pageComponent, root, { route: { inputs: { conversationId: "conv-renders" } },
                                                                      width: data.w, height: data.h, expanded: expanded })
            const vm = page.viewModel
            tryVerify(() => vm.chat.messages.count === 4 && !vm.chat.isLoading, 20000)
            const list = Tree.findAnyNamed(page, "transcriptList")
            list.positionViewAtBeginning()
            tryVerify(() => Tree.findAnyNamed(page, "resolvedBarTile") !== null, 20000)
            const bar = Tree.findAnyNamed(page, "resolvedBarTile")
            mouseClick(reached(bar))
            tryVerify(() => findAll(page, "resolvedEntityLink", []).length === 1)
            const strip = Tree.findAnyNamed(page, "reasoningCapsule")
            verify(strip, "no reasoning strip")
            mouseClick(reached(strip))
            list.positionViewAtBeginning()
            render(page, "transcript-" + data.tag, 600)
            list.positionViewAtEnd()
            tryVerify(() => Tree.findAnyNamed(page, "submitDecisions") !== null, 20000)
            // The first item's posts, opened: two listed with dividers, then the rest counted.
            mouseClick(reached(() => Tree.findAnyNamed(page, "postsAccordion")), 40, 20)
            tryVerify(() => findAll(page, "postDivider", []).length === 2, 20000)
            list.positionViewAtEnd()
            render(page, "multi-item-" + data.tag, 600)

            const fresh = createTemporaryObject(pageComponent, root, { route: { inputs: {} }, width: data.w, height: 700,
                                                                       expanded: expanded })
            tryVerify(() => Tree.findAnyNamed(fresh, "warningBanner").height > 20, 20000)
            render(fresh, "warning-banner-" + data.tag, 400)

            const content = createTemporaryObject(contentComponent, root, { width: data.w, height: 800 })
            tryVerify(() => findAll(content, "conversationCard", []).length > 3, 20000)
            render(content, "content-" + data.tag, 400)
            root.width = saved[0]; root.height = saved[1]
        }

        // The conversations list, scrolled down with the wheel until a further page comes: the
        // reader stays where they were, the rows above them still above them.
        function test_contentListKeepsThePlaceWhenTheNextPageComes() {
            // Three pages of conversations, the last one short: the owner's own, topped up.
            for (let i = 0; localService.conversationCount() < 49; ++i)
                localService.nameConversation("conv-list-" + i, "Listed " + i)
            const content = createTemporaryObject(contentComponent, root, { width: 800, height: 500 })
            tryVerify(() => Tree.findAnyNamed(content, "contentList") !== null
                      && Tree.findAnyNamed(content, "contentList").count >= 20, 20000)
            const list = Tree.findAnyNamed(content, "contentList")
            // The wheel on towards the end of the rows until the third page comes.
            for (let i = 0; i < 120 && list.count <= 40; ++i) {
                mouseWheel(reached(list), list.width / 2, list.height / 2, 0, -240)
                nextFrame(list)
            }
            tryVerify(() => list.count > 40, 20000, "the third page never came")
            nextFrame(list)
            verify(list.contentY > list.originY + list.contentHeight / 2,
                   "the list went back to its top when the next page came (at " + list.contentY + ")")
            verify(list.indexAt(20, list.contentY + list.height / 2) >= 25,
                   "the reader no longer sees the end of the rows they scrolled to")
        }

        // In a window shorter than the list, Tab goes down the conversations one at a time and
        // Shift+Tab back up, the cards scrolled away included.
        function test_contentListStepsByTab() {
            const content = createTemporaryObject(contentComponent, root, { width: 800, height: 400 })
            tryVerify(() => Tree.findAnyNamed(content, "contentList") !== null
                      && Tree.findAnyNamed(content, "contentList").count >= 12, 20000)
            const list = Tree.findAnyNamed(content, "contentList")
            const at = (i) => root.Window.activeFocusItem !== null && root.Window.activeFocusItem === list.itemAtIndex(i)
            for (let i = 0; i < 20 && !at(0); ++i)
                keyClick(Qt.Key_Tab)
            verify(at(0), "Tab reaches the first conversation")
            for (let i = 1; i < 12; ++i) {
                keyClick(Qt.Key_Tab)
                verify(at(i), "Tab from conversation " + (i - 1))
            }
            for (let i = 10; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                verify(at(i), "Shift+Tab from conversation " + (i + 1))
            }
        }

        // A further page of conversations that fails ends the list with "Couldn't load more
        // conversations" and Retry, instead of a spinner that turns for ever; Retry brings the page.
        function test_contentNextPageThatFailsSaysSo() {
            for (let i = 0; i < 30; ++i)
                localService.nameConversation("conv-more-" + i, "More " + i)
            const content = createTemporaryObject(contentComponent, root, { width: 800, height: 500 })
            tryVerify(() => content.viewModel.list.count >= 20 && !content.viewModel.list.isLoadingMore, 20000)
            const list = Tree.findAnyNamed(content, "contentList")
            verify(!content.viewModel.list.hasReachedEnd, "more pages to come")
            localService.failNextHeld("GET", "/conversations", 500)
            const shown = list.count
            for (let i = 0; i < 80 && localService.heldAnswers() === 0; ++i) {
                mouseWheel(reached(list), list.width / 2, list.height / 2, 0, -240)
                nextFrame(list)
            }
            tryVerify(() => localService.heldAnswers() === 1, 20000, "the next page was not asked for")
            // The failure lands once the wheel's scroll has come to rest at the end of the rows.
            tryVerify(() => !list.moving, 20000)
            list.positionViewAtEnd()
            localService.releaseAnswers()
            tryVerify(() => content.viewModel.list.loadMoreFailed, 20000, "the next page did not fail")
            const failed = reached(() => Tree.findAnyNamed(content, "loadMoreFailed"))
            compare(Tree.findAnyNamed(failed, "loadMoreFailedText").text, "Couldn't load more conversations")
            compare(Tree.findShownNamed(content, "loadingMore"), null, "a spinner beside the failure")
            mouseClick(reached(() => Tree.findAnyNamed(content, "loadMoreRetry")))
            tryVerify(() => list.count > shown, 20000, "Retry brought nothing")
        }

        // A messaging thread in the same transcript view: its messages oldest first, its reply
        // draft among them as a card, in both themes and window sizes.
        function test_threadInTheConversationView_data() {
            return [{ tag: "800-light", mode: "light", w: 800 }, { tag: "800-dark", mode: "dark", w: 800 },
                    { tag: "1440-light", mode: "light", w: 1440 }, { tag: "1440-dark", mode: "dark", w: 1440 }]
        }
        function test_threadInTheConversationView(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(threadComponent, root, {
                route: { inputs: { conversationId: "wa-thread-priya", platform: "whatsapp", name: "Priya & Co" } },
                width: data.w, height: 900 })
            const list = Tree.findAnyNamed(page, "transcriptList")
            tryVerify(() => list.visible && list.count > 0, 20000)
            tryVerify(() => Tree.findAnyNamed(page, "dmPendingBubble") !== null, 20000)
            verify(findAll(page, "threadIncoming", []).length > 0)
            verify(findAll(page, "threadOutgoing", []).length > 0)
            verify(!Tree.findAnyNamed(page, "threadEmpty") && !Tree.findAnyNamed(page, "threadError"))
            const rows = Tree.findAnyNamed(page, "threadText")
            verify(rows.width <= 720, "the rows keep to the thread's width")
            render(page, "thread-" + data.tag, 400)
        }

        // In a wide window the shell's top bar names the conversation once its record is loaded.
        function test_topBarTitleFollowsTheConversation() {
            const page = createTemporaryObject(pageComponent, root, { route: { inputs: { conversationId: "conv-renders" } },
                                                                      expanded: true })
            tryVerify(() => page.viewModel.chat.messages.count === 4, 20000)
            tryCompare(PageChromeRegistry.current, "title", "Launch week", 20000)
        }

        // Adding a goal from the goals page opens a new conversation whose floating composer holds
        // the begun sentence exactly, its em dash and trailing space included, with the focus, and
        // sends nothing; the sentence the user finishes goes out as the first turn with the goals
        // snapshot.
        function test_addGoalDraftReachesTheInput() {
            const draft = "I'd like to add a goal \u2014 "
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "", handoff: localService.addGoalHandoff() })
            const vm = frame.page.viewModel
            tryVerify(() => vm.composerAttached, 20000)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            verify(field)
            tryCompare(field, "text", draft, 20000)
            compare(AppScope.composer.draft, draft)
            const before = localService.lastTurn()
            wait(300)  // nothing marks a turn that is not sent: a pause, then the check that none went out
            compare(vm.chat.messages.count, 0, "nothing goes out by itself")
            compare(localService.lastTurn(), before)
            // The focus waits in the input, the caret after the sentence: typing finishes it.
            verify(field.activeFocus, "the input has no focus")
            for (const c of "more sign-ups")
                keyClick(c)
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.messages.count >= 1, 20000)
            compare(vm.chat.messages.get(0).content, draft + "more sign-ups")
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending, 15000)
            compare(localService.lastTurn(), draft + "more sign-ups|goals.list|add_goal")
            compare(field.text, "")
        }

        // "Add a goal" pressed on the page beneath: once the conversation has slid in, the focus
        // is in the composer with the begun sentence, so the user types straight on.
        function test_addGoalFromAPageKeepsTheFocusInTheInput() {
            const draft = "I'd like to add a goal \u2014 "
            const frame = createTemporaryObject(summonComponent, root, { handoff: localService.addGoalHandoff() })
            tryVerify(() => frame.stack.currentItem !== null, 20000)
            const button = frame.stack.currentItem
            mouseClick(reached(button))
            tryVerify(() => frame.stack.depth === 2 && !frame.stack.busy, 20000)
            const vm = frame.stack.currentItem.viewModel
            tryVerify(() => vm.composerAttached, 20000)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            tryCompare(field, "text", draft, 20000)
            verify(field.activeFocus, "the focus stayed on the page beneath")
            for (const c of "more sign-ups")
                keyClick(c)
            compare(field.text, draft + "more sign-ups")
            AppScope.composer.clearDraft()
        }

        // The sentence begun by "Add a goal" and finished in part, left by Back: "Add a goal" pressed
        // again brings it back whole, not the bare beginning over what was typed.
        function test_addGoalAgainKeepsWhatWasTyped() {
            const draft = "I'd like to add a goal \u2014 "
            const frame = createTemporaryObject(summonComponent, root, { handoff: localService.addGoalHandoff() })
            tryVerify(() => frame.stack.currentItem !== null, 20000)
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(frame.stack.currentItem))
                tryVerify(() => frame.stack.depth === 2 && !frame.stack.busy, 20000)
                const vm = frame.stack.currentItem.viewModel
                tryVerify(() => vm.composerAttached, 20000)
                const field = Tree.findAnyNamed(frame.host, "composerField")
                tryCompare(field, "text", round === 0 ? draft : draft + "more sign-ups", 20000)
                verify(field.activeFocus, "the input has the keys")
                if (round === 0) {
                    for (const c of "more sign-ups")
                        keyClick(c)
                    frame.stack.pages = [{ key: "/goals" }]
                    tryVerify(() => frame.stack.depth === 1 && !frame.stack.busy, 20000)
                }
            }
            compare(AppScope.composer.draft, draft + "more sign-ups")
            AppScope.composer.clearDraft()
        }

        // The begun sentence left as it was, by Back: it does not stay in the composer of the page
        // beneath, where the user never typed it; "Add a goal" again begins it once more.
        function test_addGoalLeftUntouchedLeavesNoDraft() {
            const draft = "I'd like to add a goal \u2014 "
            AppScope.composer.clearDraft()
            const frame = createTemporaryObject(summonComponent, root, { handoff: localService.addGoalHandoff() })
            tryVerify(() => frame.stack.currentItem !== null, 20000)
            for (let round = 0; round < 2; ++round) {
                mouseClick(reached(frame.stack.currentItem))
                tryVerify(() => frame.stack.depth === 2 && !frame.stack.busy, 20000)
                const vm = frame.stack.currentItem.viewModel
                tryVerify(() => vm.composerAttached, 20000)
                tryCompare(Tree.findAnyNamed(frame.host, "composerField"), "text", draft, 20000)
                frame.stack.pages = [{ key: "/goals" }]
                tryVerify(() => frame.stack.depth === 1 && !frame.stack.busy, 20000)
                compare(AppScope.composer.draft, "", "the begun sentence stayed behind, round " + round)
                compare(Tree.findAnyNamed(frame.host, "composerField").text, "")
            }
        }

        // What the answer says before it asks for approval shows above its card.
        function test_leadInShowsAboveTheApprovalCard() {
            AppTheme.setModeOverride("light")
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "" })
            const vm = frame.page.viewModel
            tryVerify(() => vm.composerAttached, 20000)
            typeInto(Tree.findAnyNamed(frame.host, "composerField"), "Track a goal for the newsletter")
            keyClick(Qt.Key_Return)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending && vm.chat.messages.count >= 2, 15000)
            const shownText = (item, text) => {
                if (!item || item.visible === false)
                    return null
                // A drawn text (plain or rich), not a row that carries one.
                if (typeof item.text === "string" && item.hasOwnProperty("contentHeight") && item.text.indexOf(text) >= 0)
                    return item
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = shownText(kids[i], text)
                    if (hit)
                        return hit
                }
                return item.contentItem ? shownText(item.contentItem, text) : null
            }
            let card = null
            tryVerify(() => (card = findAll(frame.page, "hitlHeader", [])[0]) !== undefined && card !== null, 20000, "no approval card")
            const leadIn = shownText(frame.page, "I can track that as a goal.")
            verify(leadIn !== null, "the lead-in is not shown")
            verify(leadIn.mapToItem(null, 0, leadIn.height).y <= card.mapToItem(null, 0, 0).y, "the lead-in is not above the card")
            render(frame, "GoalLeadIn-light")
        }

        // An answer that ends in an approval card, in a low window: the card is the transcript's
        // last row once the answer is in and the transcript has stopped moving.
        function cardArrived(frame, turn) {
            const vm = frame.page.viewModel
            tryVerify(() => vm.composerAttached, 20000)
            typeInto(Tree.findAnyNamed(frame.host, "composerField"), turn)
            keyClick(Qt.Key_Return)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            const view = transcriptOf(list)
            let row = null
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending
                      && (row = list.itemAtIndex(list.count - 1)) !== null && row.pendingCard === true, 20000, "no approval card")
            tryVerify(() => !view.seekingEnd && !view.endPinned && !view.endAfterLayout && !list.moving, 20000,
                      "the transcript settled on the card")
            nextFrame(list)
            return row
        }

        // A card that comes taller than the view is shown from its top: what it asks, under the
        // page's header, with the way down to its buttons offered (which goes all the way down); a
        // short card ends the transcript at its end, as an answer does.
        function test_cardArrivesShownWhole_data() {
            return [{ tag: "tall draft, wide", turn: "build a strategy for the newsletter", w: 1000, h: 520, expanded: true, tall: true },
                    { tag: "tall draft, narrow", turn: "build a strategy for the newsletter", w: 800, h: 600, expanded: false, tall: true },
                    { tag: "short approval, narrow", turn: "plain approval please", w: 800, h: 600, expanded: false, tall: false }]
        }
        function test_cardArrivesShownWhole(data) {
            AppTheme.setModeOverride("light")
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "", expanded: data.expanded,
                                                                        width: data.w, height: data.h })
            const row = cardArrived(frame, data.turn)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            const listTop = list.mapToItem(null, 0, 0).y
            const cardTop = row.mapToItem(null, 0, 0).y
            const button = Tree.findAnyNamed(frame.page, "scrollToBottomButton")
            verify(cardTop >= listTop - 0.5, "the card's top is " + (listTop - cardTop) + " px above the view, under the header")
            if (data.tall) {
                verify(row.height > list.height, "the card fits the view (" + row.height + " of " + list.height + " px)")
                verify(cardTop <= listTop + 40, "the card is not shown from its top (" + (cardTop - listTop) + " px down)")
                tryVerify(() => button.shown, 20000, "no way down to the card's buttons")
                mouseClick(reached(button))
                tryVerify(() => !list.moving && !transcriptOf(list).seekingEnd && list.maxOffset - list.offset < 2, 20000,
                          "the scroll-to-bottom button did not reach the end (" + (list.maxOffset - list.offset) + " px above it)")
            } else {
                verify(list.maxOffset - list.offset < 2, "the short card does not end the view (" + (list.maxOffset - list.offset) + " px above the end)")
                verify(!button.shown)
            }
            AppScope.composer.forgetDrafts()
        }

        // "What should I change?" opened at the draft's buttons: the dialog hides the composer and
        // the page takes back its room, and the card being answered stays where the reader had it,
        // under the dialog and again once it closes.
        function test_tweakKeepsTheCardInPlace_data() {
            return [{ tag: "narrow", w: 800, h: 600, expanded: false },
                    { tag: "wide", w: 1000, h: 800, expanded: true }]
        }
        function test_tweakKeepsTheCardInPlace(data) {
            AppTheme.setModeOverride("dark")
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "", expanded: data.expanded, modalsTakeTheRoom: true,
                                                                        width: data.w, height: data.h })
            const row = cardArrived(frame, "build a strategy for the newsletter")
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            const button = Tree.findAnyNamed(frame.page, "scrollToBottomButton")
            if (button.shown) {
                mouseClick(reached(button))
                tryVerify(() => !list.moving && !transcriptOf(list).seekingEnd && list.maxOffset - list.offset < 2, 20000, "the end reached")
            }
            const tweak = reached(() => Tree.findAnyNamed(list, "tweakButton"))
            const before = row.mapToItem(null, 0, 0).y
            const pageHeight = frame.page.height
            mouseClick(tweak)
            // The dialog is no child item of the card: it is found among what the card holds.
            const held = (item) => {
                if (!item)
                    return null
                if (item.objectName === "tweakDialog")
                    return item
                const kids = item.data || item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = held(kids[i])
                    if (hit)
                        return hit
                }
                return null
            }
            const dialog = held(row)
            tryVerify(() => dialog.opened && frame.page.height > pageHeight, 20000, "the dialog opened and the page took the room back")
            tryVerify(() => !list.moving, 20000)
            nextFrame(list)
            const under = row.mapToItem(null, 0, 0).y
            verify(Math.abs(under - before) <= 2, "the card moved by " + (under - before) + " px as the dialog opened")
            dialog.close()
            tryVerify(() => !dialog.visible && frame.page.height === pageHeight, 20000, "the dialog closed and the composer's room came back")
            tryVerify(() => !list.moving, 20000)
            nextFrame(list)
            const after = row.mapToItem(null, 0, 0).y
            verify(Math.abs(after - before) <= 2, "the card moved by " + (after - before) + " px as the dialog closed")
            AppScope.composer.forgetDrafts()
        }

        // The reader goes down a tall draft to its buttons by the keys (End on the transcript, or
        // Shift+Tab from the composer onto "Tweak something") and asks "What should I change?":
        // the draft stays where the keys took it, under the dialog and once it closes, and does
        // not go back up to its top.
        function test_tweakByTheKeysKeepsTheCardInPlace_data() {
            return [{ tag: "End, wide", way: "end", w: 1000, h: 520, expanded: true },
                    { tag: "End, narrow", way: "end", w: 800, h: 600, expanded: false },
                    { tag: "Shift+Tab, wide", way: "backtab", w: 1000, h: 520, expanded: true }]
        }
        function test_tweakByTheKeysKeepsTheCardInPlace(data) {
            AppTheme.setModeOverride("light")
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "", expanded: data.expanded, modalsTakeTheRoom: true,
                                                                        width: data.w, height: data.h })
            const row = cardArrived(frame, "build a strategy for the newsletter")
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            verify(row.height > list.height, "the draft fits the view (" + row.height + " of " + list.height + " px)")
            const tweak = Tree.findAnyNamed(list, "tweakButton")
            if (data.way === "backtab") {
                const field = Tree.findAnyNamed(frame.host, "composerField")
                tryVerify(() => field.activeFocus, 10000, "the composer does not hold the keys")
                for (let i = 0; i < 10 && !tweak.activeFocus; ++i)
                    keyClick(Qt.Key_Tab, Qt.ShiftModifier)
                verify(tweak.activeFocus, "Shift+Tab from the composer does not reach the draft's button")
            } else {
                list.forceActiveFocus()
                keyClick(Qt.Key_End)
            }
            tryVerify(() => !list.moving, 20000)
            nextFrame(list)
            const before = row.mapToItem(null, 0, 0).y
            const listTop = list.mapToItem(null, 0, 0).y
            verify(before < listTop - 40, "the keys did not take the draft down to its buttons")
            const pageHeight = frame.page.height
            if (data.way === "backtab")
                keyClick(Qt.Key_Return)
            else
                mouseClick(reached(tweak))
            // The dialog is no child item of the card: it is found among what the card holds.
            const held = (item) => {
                if (!item)
                    return null
                if (item.objectName === "tweakDialog")
                    return item
                const kids = item.data || item.children || []
                for (let i = 0; i < kids.length; ++i) {
                    const hit = held(kids[i])
                    if (hit)
                        return hit
                }
                return null
            }
            const dialog = held(row)
            tryVerify(() => dialog.opened && frame.page.height > pageHeight, 20000, "the dialog opened and the page took the room back")
            tryVerify(() => !list.moving && !transcriptOf(list).seekingEnd, 20000)
            nextFrame(list)
            const under = row.mapToItem(null, 0, 0).y
            verify(Math.abs(under - before) <= 2, "the draft moved by " + (under - before) + " px as the dialog opened")
            dialog.close()
            tryVerify(() => !dialog.visible && frame.page.height === pageHeight, 20000, "the dialog closed and the composer's room came back")
            tryVerify(() => !list.moving && !transcriptOf(list).seekingEnd, 20000)
            nextFrame(list)
            const after = row.mapToItem(null, 0, 0).y
            verify(Math.abs(after - before) <= 2, "the draft moved by " + (after - before) + " px as the dialog closed")
            AppScope.composer.forgetDrafts()
        }

        // A conversation begun from the composer whose answer brings an approval card: Tab from the
        // composer comes round through the page to the answer's copy button and then the card's
        // Edit, in the screen's order: also once the keys have been on the card (Shift+Tab back
        // onto its Decline) and gone on to the composer again, and in a low window where the reader
        // went down to the card's buttons (the answer above let go of) and back up a little.
        function test_tabComesRoundToTheCardsEdit_data() {
            return [{ tag: "keys never on the card", visited: false, low: false },
                    { tag: "keys left the card for the composer", visited: true, low: false },
                    { tag: "answer made again above the card", visited: false, low: true }]
        }
        function test_tabComesRoundToTheCardsEdit(data) {
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "" })
            if (data.low)
                frame.height = 420
            const vm = frame.page.viewModel
            tryVerify(() => vm.composerAttached, 20000)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            typeInto(field, "Track a goal for the newsletter")
            keyClick(Qt.Key_Return)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending && vm.chat.conversationId.length > 0, 15000)
            let edit = null
            tryVerify(() => (edit = Tree.findAnyNamed(frame.page, "editToggle")) !== null, 20000, "no approval card")
            const decline = Tree.findAnyNamed(frame.page, "declineButton")
            tryVerify(() => field.activeFocus, 10000, "the composer does not hold the keys")
            if (data.visited) {
                for (let i = 0; i < 10 && !decline.activeFocus; ++i)
                    keyClick(Qt.Key_Backtab)
                verify(decline.activeFocus, "Shift+Tab from the composer does not reach the card")
                for (let i = 0; i < 10 && !field.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(field.activeFocus, "Tab from the card does not reach the composer")
            }
            if (data.low) {
                const list = Tree.findAnyNamed(frame.page, "transcriptList")
                const answerShown = () => Tree.findAnyNamed(list, "copyMessageButton") !== null
                for (let i = 0; i < 40 && answerShown(); ++i) {
                    mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
                    waitForRendering(list)
                }
                verify(!answerShown(), "the answer's row is still made at the card's buttons")
                for (let i = 0; i < 40 && !answerShown(); ++i) {
                    mouseWheel(list, list.width / 2, list.height / 2, 0, 120)
                    waitForRendering(list)
                }
                verify(answerShown(), "the answer's row is not made again")
            }
            // Round the window once at most: back at the composer means the card was passed over.
            const stops = []
            for (let i = 0; i < 120 && !edit.activeFocus; ++i) {
                keyClick(Qt.Key_Tab)
                const now = root.Window.activeFocusItem
                stops.push(now ? (now.objectName || String(now)) : "none")
                if (field.activeFocus)
                    break
            }
            verify(edit.activeFocus, "Tab never reached the card's Edit: " + stops.join(" > "))
            verify(stops.indexOf("copyMessageButton") >= 0, "Tab passed the answer's copy button over: " + stops.join(" > "))
            AppScope.composer.forgetDrafts()
        }

        // What was typed on a conversation's card comes back with the conversation: the page left
        // (gone) and the conversation opened again on a new page, the goal's name typed on its
        // card, or the question's pick and words, are there as they were left.
        function test_cardAnswersComeBackWithTheConversation_data() {
            return [{ tag: "goal's name", turn: "Track a goal for the newsletter" },
                    { tag: "question's answer", turn: "Ask me a question" }]
        }
        function test_cardAnswersComeBackWithTheConversation(data) {
            const proposal = data.tag === "goal's name"
            const first = createTemporaryObject(shellComponent, root, { conversationId: "" })
            const vm = first.page.viewModel
            tryVerify(() => vm.composerAttached, 20000)
            typeInto(Tree.findAnyNamed(first.host, "composerField"), data.turn)
            keyClick(Qt.Key_Return)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending && vm.chat.conversationId.length > 0, 15000)
            const conversationId = vm.chat.conversationId
            if (proposal) {
                mouseClick(reached(() => Tree.findAnyNamed(first.page, "editToggle")))
                const name = reached(() => Tree.findAnyNamed(first.page, "field-name"))
                mouseClick(name)
                keySequence(StandardKey.SelectAll)
                for (const c of "Newsletter to 6k")
                    keyClick(c)
                tryCompare(name, "text", "Newsletter to 6k")
            } else {
                mouseClick(reached(() => Tree.findAnyNamed(first.page, "multi-select-instagram")))
                typeInto(Tree.findAnyNamed(first.page, "otherField"), "and the blog")
                tryCompare(Tree.findAnyNamed(first.page, "otherField"), "text", "and the blog")
            }
            first.destroy()
            tryVerify(() => AppScope.composer.chatService === null, 20000, "the page left")

            const again = createTemporaryObject(shellComponent, root, { conversationId: conversationId })
            tryVerify(() => again.page.viewModel.chat.messages.count >= 2 && !again.page.viewModel.chat.isLoading, 20000)
            if (proposal) {
                const name = reached(() => Tree.findAnyNamed(again.page, "field-name"))
                compare(name.text, "Newsletter to 6k")
            } else {
                const other = reached(() => Tree.findAnyNamed(again.page, "otherField"))
                compare(other.text, "and the blog")
                verify(Tree.findAnyNamed(again.page, "multi-select-instagram").isSelected, "the pick is not kept")
                verify(!Tree.findAnyNamed(again.page, "multi-select-email").isSelected)
            }
        }

        // A follow-up the last answer suggested, tapped above the floating composer, goes out as
        // the next turn; what the user had typed stays in the input, unless it was only the
        // chip's own words.
        function test_suggestionChipSends_data() {
            return [{ tag: "nothing typed", id: "conv-suggest", typed: "", left: "" },
                    { tag: "a question half written", id: "conv-suggest-typed", typed: "And who writes the", left: "And who writes the" },
                    { tag: "the chip's words typed", id: "conv-suggest-same", typed: "Draft the newsletter", left: "" }]
        }
        function test_suggestionChipSends(data) {
            const frame = createTemporaryObject(shellComponent, root, { conversationId: data.id })
            const vm = frame.page.viewModel
            tryVerify(() => vm.chat.messages.count === 2 && !vm.chat.isLoading && vm.composerAttached, 20000)
            const field = Tree.findAnyNamed(frame.host, "composerField")
            if (data.typed !== "")
                typeInto(field, data.typed)
            compare(field.text, data.typed)
            const chip = findAll(frame.host, "suggestionChip", []).filter(c => c.Accessible.name === "Draft the newsletter")[0]
            verify(chip, "no chip of the attached chat")
            mouseClick(reached(chip))
            tryVerify(() => vm.chat.messages.count === 4, 20000)
            compare(vm.chat.messages.get(2).content, "Draft the newsletter")
            compare(AppScope.composer.draft, data.left)
            compare(field.text, data.left)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending, 15000)
            AppScope.composer.clearDraft()
        }

        // A long answer keeps its growing end in sight, without the scroll-to-bottom button, until
        // the reader scrolls up; then the view stays where the reader is. The send button is the
        // answer's stop meanwhile, and Escape in the field stops it: what arrived stays, marked.
        function test_longAnswerFollowsAndStops() {
            const frame = createTemporaryObject(shellComponent, root, { conversationId: "conv-follow" })
            const vm = frame.page.viewModel
            tryVerify(() => vm.chat.messages.count >= 2 && !vm.chat.isLoading && vm.composerAttached, 20000)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            const button = Tree.findAnyNamed(frame.page, "scrollToBottomButton")
            const field = Tree.findAnyNamed(frame.host, "composerField")
            // Three parts, each sent once the case releases it; the answer ends only when released
            // after the last, so it streams for as long as the case looks, on any machine.
            localService.scriptLongAnswer(900, 8, 3)
            typeInto(field, "Write the long plan")
            keyClick(Qt.Key_Return)
            tryVerify(() => vm.chat.isStreaming && localService.heldAnswers() === 1 && list.maxOffset > 400, 20000,
                      "the first part of the answer came in")
            const send = Tree.findAnyNamed(frame.host, "sendButton")
            compare(send.Accessible.name, "Stop the answer")
            // Followed: sampled at every frame while the second part grows the answer by screens.
            const grownFrom = list.maxOffset
            localService.releaseAnswers()
            let samples = 0
            do {
                nextFrame(list)  // what each frame shows
                ++samples
                verify(list.maxOffset - list.offset < 80, "the end ran " + (list.maxOffset - list.offset) + " px below the view")
                verify(!button.shown, "the scroll-to-bottom button showed while the end was followed")
            } while (localService.heldAnswers() === 0 && samples < 2000)
            tryVerify(() => localService.heldAnswers() === 1 && !list.moving, 20000, "the second part came in")
            verify(list.maxOffset > grownFrom + 400, "the second part grew the answer (by " + (list.maxOffset - grownFrom) + " px)")
            verify(list.maxOffset - list.offset < 80, "the end is in view once the part is in")
            verify(vm.chat.isStreaming)
            // The reader scrolls up (with the wheel: a position set from here would be no reader's
            // move): the view stays there, and offers the way down.
            // Well clear of the end: the long answer's rows settle their heights as the reader moves
            // up through them, which shifts the end by some hundred pixels meanwhile.
            for (let turn = 0; turn < 12 && list.maxOffset - list.offset < 1200; ++turn) {
                mouseWheel(reached(list), list.width / 2, list.height / 2, 0, 480)
                tryVerify(() => !list.moving, 20000)
            }
            tryVerify(() => !list.moving && list.maxOffset - list.offset > 1000, 20000,
                      "the reader stays up (" + (list.maxOffset - list.offset) + " px above the end)")
            const readerAt = list.contentY
            // The answer grows on under the reader (what would pull a followed view down).
            const grownAt = list.maxOffset
            localService.releaseAnswers()
            tryVerify(() => list.maxOffset > grownAt + 50 && localService.heldAnswers() === 1, 20000, "the answer grew on")
            nextFrame(list)
            verify(vm.chat.isStreaming)
            fuzzyCompare(list.contentY, readerAt, 2)
            verify(button.shown)
            // Escape in the field stops the answer.
            field.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            verify(!vm.chat.isStreaming && !vm.chat.isSending)
            const stoppedLength = vm.chat.messages.get(vm.chat.messages.count - 1).contentLength
            verify(stoppedLength > 0)
            wait(300)  // a stopped answer grows no more: a pause, then the check that it did not
            compare(vm.chat.messages.get(vm.chat.messages.count - 1).contentLength, stoppedLength)
            tryVerify(() => findAll(frame.page, "answerEndedNote", []).length === 1, 20000)
            compare(send.Accessible.name, "Dictate")
            compare(vm.chat.error, "")
        }

        // Another conversation opened in place of the shown one (the conversation list's choice)
        // takes the composer, and at no time does a page show an input of its own under it; a turn
        // typed then continues the conversation shown.
        function test_openingAnotherConversationKeepsOneInput_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_openingAnotherConversationKeepsOneInput(data) {
            AppTheme.setModeOverride(data.mode)
            const frame = createTemporaryObject(stackComponent, root)
            frame.stack.pages = [{ key: "/conversation/conv-long", pageId: "ConversationDetailPage",
                                   inputs: { conversationId: "conv-long" } }]
            tryVerify(() => frame.stack.currentItem && frame.stack.currentItem.viewModel.composerAttached, 20000)
            const first = frame.stack.currentItem
            tryVerify(() => first.chat.messages.count === 50 && !first.chat.isLoading, 20000)
            frame.stack.pages = [{ key: "/conversation/conv-next", pageId: "ConversationDetailPage",
                                   inputs: { conversationId: "conv-next" } }]
            const second = frame.stack.currentItem
            verify(second !== first)
            // Through the transition, while both pages are on screen.
            let rendered = false
            for (let i = 0; i < 20 && frame.stack.busy; ++i) {
                compare(findAll(frame, "chatInput", []).length, 0, "a page shows a second input bar")
                if (!rendered && i >= 2) {
                    render(frame, "OpenAnotherConversation-" + data.tag)
                    rendered = true
                }
                nextFrame(frame)
            }
            tryVerify(() => !frame.stack.busy, 20000)
            tryVerify(() => second.viewModel.composerAttached, 20000)
            compare(findAll(frame, "chatInput", []).length, 0)
            compare(AppScope.composer.chatService, second.chat)
            compare(AppScope.composer.conversationId, "conv-next")
            tryVerify(() => second.chat.messages.count >= 2 && !second.chat.isLoading, 20000)
            const before = second.chat.messages.count
            typeInto(Tree.findAnyNamed(frame.host, "composerField"), "And next?")
            keyClick(Qt.Key_Return)
            tryVerify(() => second.chat.messages.count === before + 2, 20000)
            compare(second.chat.messages.get(before).content, "And next?")
            compare(second.chat.conversationId, "conv-next")
            tryVerify(() => !second.chat.isStreaming && !second.chat.isSending, 15000)
            render(frame, "OpenAnotherConversation-after-" + data.tag)
            AppScope.composer.clearDraft()
        }

        // Another conversation shown in place of the one before (opened from the conversation list,
        // or come back to) while a document in the panel has unsaved edits: the document stays
        // with its edits, nothing is asked (a question after the move could no longer keep the
        // user where they were), and the panel follows the conversation shown. Leaving the
        // conversations asks, as before.
        function test_anotherConversationKeepsThePanelsEdits_data() {
            const page = id => ({ key: "/conversation/" + id, pageId: "ConversationDetailPage", inputs: { conversationId: id } })
            return [
                { tag: "opened in its place", before: [page("conv-long")], after: [page("conv-next")], shown: "conv-next" },
                { tag: "back to the one below", before: [page("conv-long"), page("conv-next")], after: [page("conv-long")],
                  shown: "conv-long" },
            ]
        }
        function test_anotherConversationKeepsThePanelsEdits(data) {
            const frame = createTemporaryObject(stackComponent, root)
            const panel = AppScope.artifactPanel
            frame.stack.pages = data.before
            tryVerify(() => frame.stack.currentItem && !frame.stack.busy && frame.stack.depth === data.before.length, 20000)
            const first = frame.stack.currentItem
            tryCompare(panel, "activeConversationId", data.before[data.before.length - 1].inputs.conversationId, 20000)
            localService.editDocumentInPanel("discard")
            verify(panel.isDirty)
            frame.stack.pages = data.after
            tryVerify(() => !frame.stack.busy && frame.stack.depth === data.after.length && frame.stack.currentItem !== first,
                      20000, "the page before gone")
            // Whatever the going of the page before set off has run by the frames after it.
            nextFrame(frame)
            nextFrame(frame)
            compare(panel.activeConversationId, data.shown)
            compare(localService.unsavedQuestions(), 0, "asked about the edits")
            verify(panel.hasOpenArtifact && panel.isDirty, "the edits kept")
            // Leaving the conversation pages still lets go of the document, after asking.
            frame.stack.pages = []
            tryVerify(() => !panel.hasOpenArtifact, 20000, "the document closed with the conversations")
            compare(localService.unsavedQuestions(), 1)
        }

        function test_longAnswerRenders_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_longAnswerRenders(data) {
            AppTheme.setModeOverride(data.mode)
            const host = createTemporaryObject(markdownComponent, root)
            host.md.text = "# Weekly plan\n\nHere is **what matters** this week, with `inline code` and a [link](https://example.com).\n\n"
                + "**Why This Matters**: three launches overlap\nand the team is small.\n\n"
                + "1. Draft the newsletter\n2. Review the budget\n   - ads\n   - events\n3. Call the printer\n\n"
                + "- [x] Book the hall\n- [ ] Confirm speakers\n\n"
                + "> Keep the tone warm.\n\n"
                + "| Day | Task | Owner |\n|---|:---:|---:|\n| Mon | Draft | Ana |\n| Tue | Review | Ben |\n| Wed | Send | Ana |\n| Thu | Follow up | Cy |\n| Fri | Report | Ben |\n\n"
                + "```vue\n<template>\n  <button @click=\"save\" :disabled=\"busy\">Save</button>\n  <span>Reply to <ana@example.org></span>\n</template>\n```\n\n"
                + "```python\ndef send(newsletter):\n    # one pass\n    return newsletter.deliver(\"all\", retries=3)\n```\n\n"
                + "**Relevance**: 8/10\n\nhttps://example.com/a/very/long/path/that/goes/on/and/on/for/the/display/check\n\n---\n\nDone."
            tryVerify(() => host.md.blockCount >= 10, 20000)
            // The blocks' own items are made over the next frames.
            tryVerify(() => Tree.findAnyNamed(host, "whyThisMattersBox") && Tree.findAnyNamed(host, "relevanceBox") && Tree.findAnyNamed(host, "urlBox")
                            && Tree.findAnyNamed(host, "codeCopyButton"), 20000, "the blocks made")
            render(host, "LongAnswer-" + data.tag, 50)
            verify(Tree.findAnyNamed(host, "whyThisMattersBox"))
            verify(Tree.findAnyNamed(host, "relevanceBox"))
            verify(Tree.findAnyNamed(host, "urlBox"))
            const copy = Tree.findAnyNamed(host, "codeCopyButton")
            verify(copy)
            tryVerify(() => stays(copy), 20000, "the copy button laid out")
            mouseClick(reached(copy))
            verify(copy.copied)
        }
    }
}
