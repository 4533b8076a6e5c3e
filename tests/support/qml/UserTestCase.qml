import QtQuick
import QtTest

// The TestCase of every Qt Quick suite: a case clicks, presses, drags or types into an item only once
// a user could reach it. An item clicked the moment it appears is not laid out yet (the next frame
// places it), so the press lands where it will be, or outside the window, and is lost:
//     mouseClick(reached(find(page, "save")))
// reached() waits until the item is made, shown, sized, inside the window and its clips and no
// longer moving (tests/support/quick_item_reach.h), and gives it back; after ten seconds the case
// fails at the caller's line with the reason. Given a function instead of an item, it looks the
// item up again at each look (for a delegate that is made again, or a cell found by its place while
// the view still scrolls). scripts/check_quick_clicks.py refuses a press on an item found in the same
// statement without it.
TestCase {
    function nameOf(item) {
        try {
            return item.objectName ? item.objectName : String(item)
        } catch (e) {
            return "an item"
        }
    }
    function reached(item) {
        const look = typeof item === "function" ? item : null
        let current = look ? look() : item
        if (!current && !look)
            qtest_fail("no item to reach", 1)
        // Polled as tryVerify polls, 50 ms apart: longer than a frame, so an item still sliding or
        // scaling in is seen to move. The first look only records where the item is.
        for (let waited = 0; !(current && userInput.reachable(current)); waited += 50) {
            if (waited >= 10000)
                qtest_fail(current ? nameOf(current) + " is not reachable: " + userInput.lastReason()
                                   : "the item to reach is gone", 1)
            // The poll between two looks at the item: a polish moves it between frames, never within one.
            wait(50)
            if (look)
                current = look()
        }
        return current
    }

    // The window's next frame, asked for first. TestCase's own wait only listens for a frame: when
    // the scene's last change was already drawn (a tryVerify() or a key press turns the event loop
    // and the frame it asked for is often drawn there), none comes and the wait sat out its five
    // seconds before the case went on, without a word. Asked for, the frame comes once what is
    // pending is polished, so the wait ends there; one that still never comes gives false after
    // `timeout` (20 s by default), as before.
    function waitForRendering(item, timeout) {
        if (!qtest_verifyItem(item, "waitForRendering"))
            return
        const window = item.Window.window
        if (window)
            window.update()
        return qtest_results.waitForRendering(item, timeout === undefined ? 20000 : timeout)
    }

    // Draws the window once more and, when the run keeps pictures (APP_RENDER_DIR), saves it as
    // `name`.png after `settleMs` (150 by default), so that what just appeared has ended its fade.
    function render(name, settleMs) {
        const window = Window.window
        window.update()
        verify(waitForRendering(window.contentItem, 20000), "no frame drawn")
        if (appRenderDir.length > 0) {
            wait(settleMs === undefined ? 150 : settleMs)  // only for the saved picture
            grabImage(window.contentItem).save(appRenderDir + "/" + name + ".png")
        }
    }

    // A watch on `object` whose own `object` reads null once it is gone: destroy() takes effect on
    // a later turn, so a case waits on the watch (tryVerify(() => gone.object === null)).
    function watchGone(object) {
        return createTemporaryObject(_goneWatch, this, { object: object })
    }
    Component { id: _goneWatch; QtObject { property QtObject object } }

    // Presses Tab until `item` holds the keys, as a user walks to it; fails when it never does.
    function tabUntilFocused(item, what) {
        for (let i = 0; i < 60 && !item.activeFocus; ++i)
            keyClick(Qt.Key_Tab)
        verify(item.activeFocus, "Tab never reached " + (what || nameOf(item)))
    }

    // Types `text` into whatever has the keys, one key press a character, as a user does.
    function type(text) {
        for (const c of text)
            keyClick(c)
    }

    // Where a sheet stands once open. On a desktop window (`dialog`): a centred dialog kept 24 px
    // inside the window on every side, the window dimmed behind it. On a narrow one: a bottom
    // sheet on the window's foot over a faint tint. Fails at the caller's line.
    function verifySheetPlacement(sheet, dialog, why) {
        const area = sheet.parent
        const at = " (" + why + "): " + sheet.x + "," + sheet.y + " " + sheet.width + "x" + sheet.height + " in " + area.width + "x" + area.height
        if (dialog) {
            if (!(sheet.y >= 24 && sheet.y + sheet.height <= area.height - 24 && sheet.x >= 24 && sheet.x + sheet.width <= area.width - 24))
                qtest_fail("the dialog is not inside the window" + at, 1)
            if (Math.abs(sheet.y + sheet.height / 2 - area.height / 2) > 1 || Math.abs(sheet.x + sheet.width / 2 - area.width / 2) > 1)
                qtest_fail("the dialog is not centred" + at, 1)
        } else if (Math.abs(sheet.y + sheet.height - area.height) > 0.5) {
            qtest_fail("the sheet does not stand on the window's foot" + at, 1)
        }
        const barrier = _shownNamed(area, "sheetBarrier")
        if (!barrier)
            qtest_fail("no barrier behind the sheet (" + why + ")", 1)
        if (dialog ? barrier.color.a < 0.3 : barrier.color.a >= 0.1)
            qtest_fail((dialog ? "the window is not dimmed behind the dialog" : "a bottom sheet darkens the window") + " (" + why + "): " + barrier.color.a, 1)
    }
    // An open sheet where it stands in the window (verifySheetPlacement), then with the window
    // (`windowItem`, the suite's root) cut to `shortHeight`: still placed so, and scrolled by the
    // wheel (verifyWheelScrollsSheet). The window gets its height back.
    function verifySheetInWindow(sheet, dialog, windowItem, shortHeight, why) {
        verifySheetPlacement(sheet, dialog, why)
        const full = windowItem.height
        windowItem.height = shortHeight
        // The sheet measures the window's overlay, which follows the window a frame later.
        tryVerify(() => sheet.parent.height === shortHeight, 20000, "the overlay followed the window (" + why + ")")
        verifySheetPlacement(sheet, dialog, why + ", short window")
        verifyWheelScrollsSheet(sheet, why + ", short window")
        windowItem.height = full
        tryVerify(() => sheet.parent.height === full, 20000, "the overlay followed the window back (" + why + ")")
    }
    // Turns the wheel down over `item` until `done()` holds, as a user scrolls until what they
    // look for is in sight: a flick by the wheel runs over frames, so how far a number of turns
    // goes depends on how fast frames come; the wheel keeps turning until it got there.
    function wheelDownUntil(item, done, why) {
        tryVerify(() => {
            if (done())
                return true
            mouseWheel(item, item.width / 2, item.height / 2, 0, -240)
            return done()
        }, 20000, why)
    }
    // A sheet opens at its top, and the wheel over one whose content is taller than its room moves
    // the content.
    function verifyWheelScrollsSheet(sheet, why) {
        const scroller = _shownNamed(sheet.contentItem ? sheet.contentItem : sheet, "sheetScroller")
        if (!scroller)
            qtest_fail("the sheet has no scroller (" + why + ")", 1)
        if (!(scroller.contentHeight > scroller.height + 1))
            qtest_fail("the content fits, nothing to scroll (" + why + "): " + scroller.contentHeight + " in " + scroller.height, 1)
        const before = scroller.contentY
        if (before !== 0)
            qtest_fail("the sheet did not open at its top (" + why + "): at " + before, 1)
        mouseWheel(reached(scroller), scroller.width / 2, Math.min(scroller.height, 40) / 2, 0, -240)
        tryVerify(() => scroller.contentY > before + 1, 20000, "the wheel scrolled the sheet (" + why + ")")
    }
    // The contrast of two colours (1 to 21), as the accessibility guidelines count it: text wants
    // 4.5, icons and large text 3.
    function contrastRatio(a, b) {
        const channel = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        const lum = c => 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        const la = lum(a), lb = lum(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    // The window's overlay, where dialogs and questions are drawn; null before there is one.
    function dialogLayer() {
        const kids = Window.window ? Window.window.contentItem.children : []
        for (let i = kids.length - 1; i >= 0; --i)
            if (kids[i].toString().indexOf("Overlay") >= 0)
                return kids[i]
        return null
    }
    // The theme's popup menu drawn over the window now (found by its first row), or null; the row
    // the keyboard highlights in it ("" when none); whether the keys are in that menu and not on
    // `button`, which opened it (a menu opens in the window's overlay, and the keys with it).
    function drawnMenu() {
        const row = _shownNamed(Window.window ? Window.window.contentItem : null, "popupRow0")
        let menu = row ? row.parent : null
        while (menu && menu.highlightedIndex === undefined)
            menu = menu.parent
        return menu
    }
    function highlightedRow() {
        const menu = drawnMenu()
        return menu && menu.highlightedIndex >= 0 ? menu.items[menu.highlightedIndex].label : ""
    }
    function menuHasKeys(button) {
        if (button.activeFocus || !drawnMenu())
            return false
        for (let p = Window.activeFocusItem; p; p = p.parent)
            if (String(p).indexOf("Overlay") >= 0)
                return true
        return false
    }
    // Works the menu that `button` (holding the keys) opens by the keyboard alone, one pass per
    // round: Return opens it with the keys in it and nothing highlighted; the first Down lands on
    // the marked row (`round.marked`, "" when none is marked) or else the first, `round.downs`
    // Downs in all reach `round.row`, and Return chooses it: the menu closes and `round.chosen()`
    // sees its effect (and answers a question it asks). Opened once more, Escape closes it and the
    // keys are back on the button with its ring.
    function chooseByKeys(button, rounds, what) {
        for (let n = 0; n < rounds.length; ++n) {
            const round = rounds[n]
            const why = what + ", round " + (n + 1)
            keyClick(Qt.Key_Return)
            tryVerify(() => menuHasKeys(button), 20000, "the menu opens with the keys in it, " + why)
            compare(highlightedRow(), "", "nothing highlighted before an arrow, " + why)
            const marked = drawnMenu().items.filter(e => e.selected === true).map(e => e.label)
            compare(marked, round.marked ? [round.marked] : [], "the marked row, " + why)
            for (let i = 0; i < round.downs; ++i)
                keyClick(Qt.Key_Down)
            compare(highlightedRow(), round.row, "the highlighted row, " + why)
            keyClick(Qt.Key_Return)
            tryVerify(() => drawnMenu() === null, 20000, "the menu closes on its row, " + why)
            round.chosen()
            tryVerify(() => button.activeFocus, 20000, "the keys are back on the button after the row, " + why)

            keyClick(Qt.Key_Return)
            tryVerify(() => menuHasKeys(button), 20000, "the menu opens with the keys in it again, " + why)
            keyClick(Qt.Key_Escape)
            tryVerify(() => drawnMenu() === null, 20000, "Escape closes the menu, " + why)
            tryVerify(() => button.activeFocus, 20000, "the keys are back on the button, " + why)
            verify(button.visualFocus, "with its ring, " + why)
        }
    }
    // A control the keys reached shows its ring around itself: the ring drawn over the control's
    // edges (just outside them, or just inside where a view would cut it), never around a part of
    // it such as a card's padded content. Fails at the caller's line.
    function verifyRingAround(control, why) {
        const ring = _shownNamed(control, "focusRing")
        if (!ring)
            qtest_fail("no focus ring shown on " + nameOf(control) + " (" + why + ")", 1)
        const at = ring.mapToItem(control, 0, 0)
        const off = Math.max(Math.abs(at.x + 4), Math.abs(at.y + 4), Math.abs(at.x + ring.width - control.width - 4),
                             Math.abs(at.y + ring.height - control.height - 4))
        const inside = Math.max(Math.abs(at.x - 1), Math.abs(at.y - 1), Math.abs(at.x + ring.width - control.width + 1),
                                Math.abs(at.y + ring.height - control.height + 1))
        if (Math.min(off, inside) > 0.5)
            qtest_fail("the ring of " + nameOf(control) + " is not around it (" + why + "): " + at.x + "," + at.y + " "
                       + ring.width + "x" + ring.height + " on " + control.width + "x" + control.height, 1)
    }
    function _shownNamed(item, name) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = _shownNamed(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }
}
