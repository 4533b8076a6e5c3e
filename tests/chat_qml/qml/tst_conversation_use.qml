import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views
import App.Views.Chat
import App.Views.Shell

// The conversation page as a user meets it: a very long answer keeps the transcript drawn while
// it lays out and ends in view; Escape stops an answer wherever the focus is; the empty chat and
// the follow-up prompts carry the brand's monogram; the top bar names the conversation once the
// service has.
Item {
    id: root
    width: 1000
    height: 800

    // The page above the room the shell keeps for the composer, with the floating composer over
    // the bottom edge (as tst_conversation_page's frame).
    Component {
        id: frameComponent
        Item {
            id: frame
            property string conversationId: "conv-large"
            readonly property var page: pageLoader.item
            property alias host: composerHost
            width: root.width; height: root.height
            Loader {
                id: pageLoader
                width: parent.width
                height: parent.height - ShellViewState.bottomInset(false, 0)
                sourceComponent: ConversationDetailPage {
                    route: ({ inputs: frame.conversationId.length > 0 ? { conversationId: frame.conversationId } : {} })
                    expanded: true
                }
            }
            FloatingComposerHost {
                id: composerHost
                path: frame.conversationId.length > 0 ? "/conversation/" + frame.conversationId : "/conversation/new"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            }
        }
    }
    // The conversation page in the app's shell, at a desktop and a narrow width.
    Component {
        id: shellComponent
        DesktopShellV2 {
            path: "/conversation/conv-escape"
            page: Component {
                ConversationDetailPage { route: ({ inputs: { conversationId: "conv-escape" } }) }
            }
            composerHost: Component { FloatingComposerHost { path: "/conversation/conv-escape" } }
        }
    }

    UserTestCase {
        name: "ConversationInUse"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() {
            AppTheme.setModeOverride("")
            // A stopped answer leaves the rest of its stream held at the service.
            localService.releaseAnswers()
        }

        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function typeInto(field, text) {
            mouseClick(reached(field))
            for (const c of text)
                keyClick(c)
        }
        // What of the transcript is drawn inside its list's view: the user's bubbles and the
        // answers' text blocks that have been made, by their place on screen.
        function drawnInView(list) {
            let drawn = 0
            const walk = (item) => {
                if (!item.visible)
                    return
                if ((item.pixelSize !== undefined && item.html !== undefined) || item.objectName === "userBubble") {
                    const at = item.mapToItem(list, 0, 0)
                    if (at.y + item.height > 0 && at.y < list.height && item.height > 0)
                        ++drawn
                    if (item.objectName !== "userBubble")
                        return
                }
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(list.contentItem)
            return drawn
        }

        // An answer of a megabyte is laid out over many turns of the event loop. Meanwhile every
        // frame shows the transcript as it was (the turn just sent in view), not room the answer's
        // blocks have not been made for; laid out, the answer ends in view and stays there.
        // Either the whole answer comes in one read, or a first burst small enough to be laid out at
        // once comes first, is followed to its end, and the rest follows a moment later. The list
        // may also grow while it sits at its end (the banner above it folding away after the send
        // overlaps the layout on a busy machine).
        function test_largeAnswerKeepsTheTranscriptDrawn_data() {
            return [{ tag: "in one read", first: 0, taller: 0 }, { tag: "after a first burst laid out at once", first: 12000, taller: 0 },
                    { tag: "the list grown at its end as the layout begins", first: 12000, taller: 6 }]
        }
        function test_largeAnswerKeepsTheTranscriptDrawn(data) {
            const frame = createTemporaryObject(frameComponent, root, { conversationId: "conv-large" })
            const vm = frame.page.viewModel
            tryVerify(() => vm.chat.messages.count === 2 && !vm.chat.isLoading && vm.composerAttached, 20000)
            const list = Tree.findAnyNamed(frame.page, "transcriptList")
            const view = list.parent
            verify(view.endAfterLayout !== undefined, "the transcript view")
            localService.scriptLargeAnswer(1000000, 2000, data.first)
            // How much of the answer came in before its layout went over to later turns depends
            // on the socket's reads: a first burst laid out at once is followed to its end like
            // any streamed text, and so is a layout that caught up with what had come in before
            // more came. From the moment a layout is spread out, the list holds still (the
            // answer's top keeps its place in the view) and what was in view stays there.
            let frames = 0, blankRun = 0, longestBlank = 0, bubbleMissing = 0, moved = 0
            let layingOut = false, laidOutSeen = false, heldTop = NaN, heldHeight = NaN, bubbleShown = false
            // Spread-out layouts begun, counted as the answer's row starts each one (a layout
            // may end and the next begin between two frames).
            let runs = 0, heldRun = -1, watched = null
            const bubbleInView = () => {
                const bubble = Tree.findAnyNamed(list.itemAtIndex(2), "userBubble")
                return bubble !== null && bubble.mapToItem(list, 0, 0).y + bubble.height > 0
            }
            const onFrame = () => {
                const answer = list.itemAtIndex(list.count - 1)
                if (answer !== null && answer !== watched && vm.chat.messages.count === 4) {
                    watched = answer
                    const row = answer
                    if (row.layingOut)
                        ++runs
                    row.layingOutChanged.connect(() => { if (row.layingOut) ++runs })
                }
                const writing = vm.chat.messages.count === 4 && answer !== null && answer.layingOut === true
                if (writing) {
                    const top = answer.mapToItem(list, 0, 0).y
                    if (heldRun !== runs) {
                        layingOut = true
                        heldRun = runs
                        heldHeight = list.height
                        if (data.taller > 0 && runs === 1) {
                            // The layout begun with the list at its end, which then grows.
                            list.contentY = list.originY + list.maxOffset
                            heldTop = answer.mapToItem(list, 0, 0).y
                            frame.height += data.taller
                        } else {
                            heldTop = top
                        }
                        bubbleShown = bubbleInView()
                    } else if (list.height !== heldHeight) {
                        // The list grew (the warning banner above it folds away once the turn is
                        // sent, and the list takes the room it gives up). At its end the list keeps
                        // itself in its bounds: its rows follow its bottom edge by up to what it
                        // grew (with the banner, its top edge went up by as much, so on screen they
                        // stay where they were). Anything more is the list moving.
                        const shift = top - heldTop
                        if (shift < -1 || shift > Math.max(0, list.height - heldHeight) + 1) {
                            ++moved
                        } else {
                            heldTop = top
                            heldHeight = list.height
                        }
                    } else if (Math.abs(top - heldTop) > 1) {
                        ++moved
                    }
                    if (bubbleShown && !bubbleInView())
                        ++bubbleMissing
                } else if (layingOut) {
                    laidOutSeen = true
                }
                if (vm.chat.messages.count < 3)
                    return
                ++frames
                if (drawnInView(list) === 0) {
                    ++blankRun
                    longestBlank = Math.max(longestBlank, blankRun)
                } else {
                    blankRun = 0
                }
            }
            const window = root.Window.window
            window.frameSwapped.connect(onFrame)
            typeInto(Tree.findAnyNamed(frame.host, "composerField"), "Write it all out")
            keyClick(Qt.Key_Return)
            if (data.first > 0) {
                // The first burst laid out and the list at its end, before the rest is let in.
                tryVerify(() => vm.chat.messages.count === 4 && vm.chat.messages.get(3).contentLength === data.first
                                && list.itemAtIndex(3) && list.itemAtIndex(3).layingOut === false
                                && list.contentHeight > 2 * list.height && Math.abs(list.offset - list.maxOffset) < 2,
                          20000, "the first burst followed to its end")
                tryVerify(() => localService.heldAnswers() > 0)
                localService.releaseAnswers()
            }
            tryVerify(() => vm.chat.messages.count === 4 && !vm.chat.isStreaming && !vm.chat.isSending, 30000)
            const answer = () => list.itemAtIndex(list.count - 1)
            tryVerify(() => answer() && answer().layingOut === false, 60000, "the answer laid out")
            // Brought to its end, and held there while the blocks near it measure.
            tryVerify(() => Math.abs(list.offset - list.maxOffset) < 2 && drawnInView(list) > 0 && !view.endPinned, 20000,
                      "the end of the answer in view: " + list.offset + " of " + list.maxOffset)
            window.frameSwapped.disconnect(onFrame)
            verify(layingOut && laidOutSeen, "the answer was never seen laying out")
            verify(frames > 5, frames + " frames")
            // The jump to the end shows its blocks a frame later, no more.
            verify(longestBlank <= 2, longestBlank + " frames in a row drew nothing of the transcript")
            compare(moved, 0, "the list moved while the answer laid out")
            compare(bubbleMissing, 0, "the turn sent left the view while the answer laid out")
            const end = answer()
            verify(end.mapToItem(list, 0, end.height).y <= list.height + 1, "the answer's end is below the view")
            verify(Tree.findAnyNamed(end, "copyMessageButton").visible)
        }

        // Escape stops the answer being written wherever the focus is on the page: where the send
        // left it, on a control of the transcript the reader clicked, on the list itself, at a
        // desktop width and a narrow one. What came in stays, marked as stopped.
        function test_escapeStopsTheAnswerFromAnywhere_data() {
            const rows = []
            for (const width of [1440, 800])
                for (const where of ["where the send left it", "after a click in the transcript", "on the list"])
                    rows.push({ tag: where + ", " + width, where: where, width: width })
            return rows
        }
        function test_escapeStopsTheAnswerFromAnywhere(data) {
            const shell = createTemporaryObject(shellComponent, root, { width: data.width, height: 900, windowWidth: data.width })
            const page = Tree.findAnyNamed(shell, "conversationDetailPage")
            verify(page, "the page in the shell")
            const vm = page.viewModel
            tryVerify(() => vm.chat.messages.count >= 2 && !vm.chat.isLoading && vm.composerAttached, 20000)
            const field = Tree.findAnyNamed(shell, "composerField")
            localService.scriptLongAnswer(1200, 8, 1)  // streams on until stopped
            const before = vm.chat.messages.count
            typeInto(field, "Write the long plan")
            keyClick(Qt.Key_Return)
            // The answer has begun to come in.
            tryVerify(() => vm.chat.isStreaming && vm.chat.messages.count === before + 2
                            && vm.chat.messages.get(before + 1).contentLength > 0, 20000)
            const list = Tree.findAnyNamed(page, "transcriptList")
            if (data.where === "after a click in the transcript") {
                // The copy button of the answer before.
                const copy = Tree.findAnyNamed(list.itemAtIndex(1), "copyMessageButton")
                verify(copy)
                mouseClick(reached(copy))
                verify(copy.activeFocus)
            } else if (data.where === "on the list") {
                list.forceActiveFocus()
                verify(list.activeFocus)
            }
            keyClick(Qt.Key_Escape)
            verify(!vm.chat.isStreaming, "Escape left the answer running")
            compare(vm.chat.messages.count, before + 2)
            const kept = vm.chat.messages.get(before + 1).contentLength
            verify(kept > 0)
            const note = () => Tree.findAnyNamed(list.itemAtIndex(list.count - 1), "answerEndedNote")
            tryVerify(() => note() !== null && note().visible, 20000)
            compare(note().text, "Stopped")
            // With nothing being written, Escape stops nothing.
            keyClick(Qt.Key_Escape)
            compare(vm.chat.messages.count, before + 2)
            compare(vm.chat.messages.get(before + 1).contentLength, kept)
            AppScope.composer.clearDraft()
        }

        // The empty chat shows the brand's monogram, faint, and the heading of the follow-up
        // prompts carries it too, in both themes.
        function test_monogramInTheEmptyChatAndThePrompts_data() { return [{ tag: "dark", mode: "dark" }, { tag: "light", mode: "light" }] }
        function test_monogramInTheEmptyChatAndThePrompts(data) {
            AppTheme.setModeOverride(data.mode)
            const fresh = createTemporaryObject(frameComponent, root, { conversationId: "" })
            const empty = () => Tree.findAnyNamed(fresh.page, "transcriptEmpty")
            tryVerify(() => empty() !== null && empty().visible, 20000)
            compare(empty().source, ShellViewState.monogramAsset)
            verify(empty().valid, "the monogram's asset does not load")
            compare(empty().width, 120)
            fuzzyCompare(empty().color.a, data.mode === "dark" ? 0.15 : 0.12, 0.01)

            const frame = createTemporaryObject(frameComponent, root, { conversationId: "conv-suggest" })
            tryVerify(() => frame.page.viewModel.composerAttached && Tree.findAnyNamed(frame.host, "suggestionLabelMark") !== null, 20000)
            const mark = Tree.findAnyNamed(frame.host, "suggestionLabelMark")
            compare(mark.source, ShellViewState.monogramAsset)
            verify(mark.valid)
            compare(mark.color, AppTheme.txtSecondary)
        }

        // The top bar names the conversation once the service has named it: a new conversation
        // the service names a while after its first answer, and one that had a name and no
        // message when it was opened.
        function test_topBarNamesTheConversationOnceItHasAName_data() {
            return [{ tag: "named after its first answer", id: "", before: "New Chat", title: "Budget week" },
                    { tag: "opened before anything was said", id: "conv-empty-titled", before: "Chat", title: "Ward budget" }]
        }
        function test_topBarNamesTheConversationOnceItHasAName(data) {
            const frame = createTemporaryObject(frameComponent, root, { conversationId: data.id })
            const vm = frame.page.viewModel
            tryVerify(() => vm.composerAttached && !vm.chat.isLoading, 20000)
            // The registry's entry for the page may be made anew: it is read again each time.
            tryVerify(() => PageChromeRegistry.current && PageChromeRegistry.current.title === data.before, 20000)
            if (data.id === "")
                localService.scriptAnswerOfUnnamedConversation("conv-named-later")
            typeInto(Tree.findAnyNamed(frame.host, "composerField"), "Plan my week")
            keyClick(Qt.Key_Return)
            tryVerify(() => !vm.chat.isStreaming && !vm.chat.isSending && vm.chat.messages.count >= 2, 20000)
            if (data.id === "") {
                // The answer ended before the service named the conversation.
                compare(PageChromeRegistry.current.title, "New Chat")
                localService.nameConversation("conv-named-later", data.title)
            }
            tryVerify(() => PageChromeRegistry.current.title === data.title, 20000, "the top bar says " + PageChromeRegistry.current.title)
            compare(frame.page.fullTitle, data.title)
            AppScope.composer.clearDraft()
        }
    }
}
