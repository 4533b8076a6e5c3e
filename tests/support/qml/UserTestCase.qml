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
}
