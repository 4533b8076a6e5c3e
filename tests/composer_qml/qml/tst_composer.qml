import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Speech

// The composer's bars as a user drives them: Enter and Shift+Enter in both bars, an input method
// still composing, the voice page's input, the composer's choice of bar by window width; and
// renders of both bars in both themes.
Item {
    id: root
    width: 900
    height: 640

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component { id: desktopBar; DesktopInputBar { width: 720; hintText: "What can I do for you today?" } }
    Component { id: homeBar; HomeStyleInputBar { width: 420; hintText: "What can I do for you today?"; showDisclaimer: true; disclaimerText: "Mendara Nerio AI may make mistakes. Please double-check its output." } }
    Component { id: interaction; InteractionInputArea { width: 480 } }
    Component { id: composerView; Composer { width: 720; hintText: "What can I do for you today?" } }
    Component { id: chatBar; ChatInputBar { width: 480; hintText: "Ask about this conversation" } }
    Component { id: focusHolder; TextInput { width: 120; height: 24 } }
    SignalSpy { id: sent }
    SignalSpy { id: voiced }

    UserTestCase {
        id: tc
        name: "Composer"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function render(item, fileName) {
            if (appRenderDir.length === 0)
                return
            const image = grabImage(item)
            image.save(appRenderDir + "/" + fileName + ".png")
        }
        function watch(spy, target, signalName) {
            spy.target = null
            spy.signalName = signalName
            spy.target = target
            spy.clear()
            return spy
        }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.text = text
            field.cursorPosition = field.length
        }

        function test_enterSendsShiftEnterBreaksTheLine() {
            const bar = createTemporaryObject(desktopBar, root)
            watch(sent, bar, "sendRequested")
            typeInto(bar.field, "first line")
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(bar.field.text, "first line\n")
            compare(sent.count, 0)
            keyClick(Qt.Key_Return)
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "first line")
            compare(bar.field.text, "")
        }

        // Tab and Shift+Tab leave either bar's field with the text as typed: the keyboard alone
        // reaches the controls after it.
        function test_tabLeavesTheField_data() {
            return [{ tag: "desktop bar, Tab", component: desktopBar, modifiers: Qt.NoModifier },
                    { tag: "desktop bar, Shift+Tab", component: desktopBar, modifiers: Qt.ShiftModifier },
                    { tag: "home bar, Tab", component: homeBar, modifiers: Qt.NoModifier },
                    { tag: "home bar, Shift+Tab", component: homeBar, modifiers: Qt.ShiftModifier }]
        }
        function test_tabLeavesTheField(data) {
            const bar = createTemporaryObject(data.component, root)
            const field = bar.field
            mouseClick(reached(field))
            tryVerify(() => field.activeFocus)
            for (const c of "plan")
                keyClick(c)
            keyClick(data.modifiers === Qt.ShiftModifier ? Qt.Key_Backtab : Qt.Key_Tab, data.modifiers)
            tryVerify(() => !field.activeFocus)
            compare(field.text, "plan")
        }

        // A press on the bar beside its controls (its padding, between the attach and send
        // buttons) puts the keyboard in the field: the words typed next are in the composer, none
        // reaches the control that had the keyboard before.
        function test_pressBesideTheControlsTypesInTheField_data() {
            return [{ tag: "desktop bar, beside the buttons", component: desktopBar, at: "buttons" },
                    { tag: "desktop bar, its bottom edge", component: desktopBar, at: "edge" },
                    { tag: "home bar, its bottom edge", component: homeBar, at: "edge" },
                    { tag: "a chat's small bar, its left edge", component: chatBar, at: "left" },
                    { tag: "desktop bar, the field's foot", component: desktopBar, at: "fieldFoot" },
                    { tag: "desktop bar, the field's right end", component: desktopBar, at: "fieldEnd" },
                    { tag: "home bar, the field's foot", component: homeBar, at: "fieldFoot" }]
        }
        function test_pressBesideTheControlsTypesInTheField(data) {
            const before = createTemporaryObject(focusHolder, root, { y: 600 })
            const bar = createTemporaryObject(data.component, root)
            reached(before).forceActiveFocus()
            verify(before.activeFocus)
            const field = bar.field || findChild(bar, "chatInput")
            const attach = findChild(bar, "attachButton")
            // The small bar's card is its last 52 px; its field begins 12 px in. The field's own
            // foot and right end are where a scroll bar lies once the text is long.
            const onField = data.at === "fieldFoot" || data.at === "fieldEnd"
            const press = reached(data.at === "left" ? bar : onField ? field : findChild(bar, "composerCardPress"))
            const point = data.at === "buttons" ? press.mapFromItem(attach, attach.width + 60, attach.height / 2)
                        : data.at === "left" ? Qt.point(4, press.height - 26)
                        : data.at === "fieldFoot" ? Qt.point(press.width / 2, press.height - 3)
                        : data.at === "fieldEnd" ? Qt.point(press.width - 3, press.height / 2)
                        : Qt.point(press.width / 2, press.height - 4)
            mouseClick(press, point.x, point.y)
            tryVerify(() => field.activeFocus, 20000, "the field has the keyboard")
            for (const c of "plan")
                keyClick(c)
            compare(field.text, "plan")
            compare(before.text, "")
        }

        // Text taller than the field still scrolls in it, by the wheel, with its bar beside it.
        function test_longTextScrollsInTheField_data() {
            return [{ tag: "desktop bar", component: desktopBar }, { tag: "home bar", component: homeBar }]
        }
        function test_longTextScrollsInTheField(data) {
            const bar = createTemporaryObject(data.component, root)
            typeInto(bar.field, Array.from({ length: 30 }, (_, i) => "line " + (i + 1)).join("\n"))
            const scroller = bar.field.parent.parent
            tryVerify(() => scroller.contentHeight > scroller.height, 20000, "the text is taller than the field")
            scroller.contentY = 0
            mouseWheel(reached(scroller), scroller.width / 2, scroller.height / 2, 0, -120)
            tryVerify(() => scroller.contentY > 0, 20000, "the wheel scrolls the text")
        }

        // Either bar's field stops at the 100,000 characters the service takes in a message: keys
        // typed past it go nowhere, and the count shows as the text comes near the end.
        function test_fieldStopsAtTheMessageLimit_data() {
            return [{ tag: "desktop bar", component: desktopBar }, { tag: "home bar", component: homeBar }]
        }
        function test_fieldStopsAtTheMessageLimit(data) {
            const bar = createTemporaryObject(data.component, root)
            const field = bar.field
            const count = findChild(bar, "lengthCount")
            verify(count, "no count in the bar")
            mouseClick(reached(field))
            tryVerify(() => field.activeFocus)
            for (const c of "plan")
                keyClick(c)
            verify(!count.visible, "the count shows for a short text")
            // Close to the limit, as after a long paste.
            const near = "word ".repeat(19999) + "ab"
            field.text = near
            field.cursorPosition = field.length
            compare(field.length, 99997)
            tryVerify(() => count.visible, 20000, "no count near the limit")
            for (const c of "cdefg")
                keyClick(c)
            compare(field.length, 100000)
            compare(field.text, near + "cde")
            compare(count.text, "100000/100000")
            // Nor does a key in the middle get in.
            field.cursorPosition = 10
            keyClick("x")
            compare(field.text, near + "cde")
        }

        function test_enterOnBlankTextIsConsumed() {
            const bar = createTemporaryObject(desktopBar, root)
            watch(sent, bar, "sendRequested")
            typeInto(bar.field, "   ")
            keyClick(Qt.Key_Return)
            compare(sent.count, 0)
            compare(bar.field.text, "   ")  // no line break either
            bar.isBusy = true
            typeInto(bar.field, "busy now")
            keyClick(Qt.Key_Return)
            compare(sent.count, 0)
            compare(bar.field.text, "busy now")
        }

        // Enter while the input method composes confirms its text; the half-composed text is not sent.
        function test_enterWhileComposingNeverSends() {
            const bar = createTemporaryObject(desktopBar, root)
            watch(sent, bar, "sendRequested")
            typeInto(bar.field, "你好 ")
            ime.compose(bar.field, "shijie")
            verify(bar.field.inputMethodComposing)
            keyClick(Qt.Key_Return)
            compare(sent.count, 0)
            ime.commit(bar.field, "世界")
            verify(!bar.field.inputMethodComposing)
            compare(bar.field.text, "你好 世界")
            keyClick(Qt.Key_Return)
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "你好 世界")
        }

        // The narrow window's bar sends on Enter too; Shift+Enter breaks the line, and Enter on
        // blank text sends nothing and adds no line.
        function test_homeStyleEnterSendsShiftEnterBreaksTheLine() {
            const bar = createTemporaryObject(homeBar, root)
            watch(sent, bar, "sendRequested")
            typeInto(bar.field, "hello")
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(bar.field.text, "hello\n")
            compare(sent.count, 0)
            keyClick(Qt.Key_Return)
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "hello")
            compare(bar.field.text, "")
            typeInto(bar.field, "  ")
            keyClick(Qt.Key_Return)
            compare(sent.count, 1)
            compare(bar.field.text, "  ")
            typeInto(bar.field, "by the button")
            mouseClick(reached(() => findChild(bar, "sendButton")))
            compare(sent.count, 2)
            compare(sent.signalArguments[1][0], "by the button")
        }

        // Send pressed with the mouse leaves the keys in the field, in both bars: the next words
        // typed go into the field, not into the button, nor Return to sending the empty field.
        function test_sendByClickKeepsTheKeys_data() {
            return [{ tag: "desktop", bar: desktopBar }, { tag: "home style", bar: homeBar }]
        }
        function test_sendByClickKeepsTheKeys(data) {
            const bar = createTemporaryObject(data.bar, root)
            watch(sent, bar, "sendRequested")
            mouseClick(reached(bar.field))
            verify(bar.field.activeFocus)
            for (const c of "hi")
                keyClick(c)
            mouseClick(reached(() => findChild(bar, "sendButton")))
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "hi")
            verify(bar.field.activeFocus, "the click took the keys from the field")
            for (const c of "ok")
                keyClick(c)
            compare(bar.field.text, "ok")
            keyClick(Qt.Key_Return)
            compare(sent.count, 2)
            compare(sent.signalArguments[1][0], "ok")
        }

        function test_sendButtonStates() {
            const bar = createTemporaryObject(desktopBar, root)
            compare(bar.model.sendGlyph, "voice")
            verify(bar.model.sendActive)
            typeInto(bar.field, "x")
            compare(bar.model.sendGlyph, "send")
            bar.enabled = false
            verify(!bar.model.sendActive)
        }

        function test_interactionInput() {
            const area = createTemporaryObject(interaction, root)
            watch(sent, area, "sendRequested")
            watch(voiced, area, "voice")
            area.field.text = "   "
            verify(findChild(area, "speakLabel").visible)
            mouseClick(reached(() => findChild(area, "speakSendButton")))
            compare(voiced.count, 1)
            compare(sent.count, 0)
            area.isProcessing = true
            area.field.text = "typed"
            mouseClick(reached(() => findChild(area, "speakSendButton")))
            compare(sent.count, 0)
            compare(area.field.text, "typed")
            area.isProcessing = false
            mouseClick(reached(() => findChild(area, "speakSendButton")))
            compare(sent.count, 1)
            compare(sent.signalArguments[0][0], "typed")
            compare(area.field.text, "")
            verify(findChild(area, "speakLabel").visible)
        }

        function test_composerChoosesTheBarByWidth_data() {
            return [
                { tag: "839", width: 839, desktop: false, disclaimer: false },
                { tag: "840", width: 840, desktop: true, disclaimer: true },
            ]
        }
        function test_composerChoosesTheBarByWidth(data) {
            const c = createTemporaryObject(composerView, root, { windowWidth: data.width })
            compare(c.bar.model.style === InputBarModel.Desktop, data.desktop)
            compare(findChild(c, "disclaimer").visible, data.disclaimer)
            // Not bound to a thread: the mode switch is not even made.
            compare(findChild(c, "modeSwitch"), null)
            c.setText("kept across bars")
            c.windowWidth = data.desktop ? 700 : 1000
            compare(c.bar.field.text, "kept across bars")
        }

        function test_composerBoundToAThread() {
            const c = createTemporaryObject(composerView, root, { windowWidth: 1200, hasBinding: true, mode: ComposerMode.AiRegen,
                                                                   recipientName: "Dana", channelLabel: "WhatsApp", aiStatusDrafting: false, paPending: true })
            verify(findChild(c, "aiStatusRow").visible)
            verify(findChild(c, "modeSwitch").visible)
            verify(findChild(c, "disclaimer").visible)
            compare(c.bar, null)
            c.mode = ComposerMode.You
            c.paPending = false
            compare(c.bar.field.placeholderText, "Type your reply…")
        }

        function test_renders_data() {
            const rows = []
            for (const mode of ["dark", "light"]) {
                rows.push({ tag: "desktop-" + mode, mode: mode, component: desktopBar, text: "" })
                rows.push({ tag: "desktop-text-" + mode, mode: mode, component: desktopBar, text: "Draft a reply to the supplier about the late delivery" })
                rows.push({ tag: "home-" + mode, mode: mode, component: homeBar, text: "" })
                rows.push({ tag: "home-text-" + mode, mode: mode, component: homeBar, text: "Summarise this week's reviews" })
            }
            return rows
        }
        function test_renders(data) {
            AppTheme.setModeOverride(data.mode)
            const bar = createTemporaryObject(data.component, root, { x: 20, y: 20 })
            if (data.text !== "")
                bar.setText(data.text)
            waitForRendering(bar)
            verify(bar.height > 40)
            render(root, "composer-" + data.tag)
        }
    }
}
