import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The onboarding step scaffold: the content width and column count at each window width, the
// button's states ("Saving…" disabled, off without can-continue, a press), the skeleton alone while
// loading, and the on-screen keyboard's height added below the content.
Item {
    id: root
    width: 1200
    height: 700

    Component {
        id: scaffoldComponent
        OnboardingStepScaffold {
            property int presses: 0
            height: root.height
            title: "A step"
            subtitle: "Its line"
            canContinue: true
            onContinueRequested: presses++
            body: Component {
                Rectangle {
                    objectName: "stepBody"
                    property int columns: 0
                    height: 120
                    color: "transparent"
                }
            }
        }
    }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName && item.visible !== false)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "StepScaffold"
        when: windowShown

        function test_widths_data() {
            return [{ tag: "1200", w: 1200, content: 820, columns: 2, inset: 0 },
                    { tag: "1000", w: 1000, content: 780, columns: 2, inset: 0 },
                    { tag: "600", w: 600, content: 560, columns: 2, inset: 0 },
                    { tag: "480", w: 480, content: 480, columns: 2, inset: 0 },
                    { tag: "479", w: 479, content: 479, columns: 1, inset: 16 },
                    { tag: "400", w: 400, content: 400, columns: 1, inset: 16 }]
        }
        function test_widths(data) {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: data.w })
            verify(scaffold)
            compare(scaffold.contentWidth, data.content)
            compare(scaffold.columnCount, data.columns)
            compare(scaffold.sideInset, data.inset)
            const body = find(scaffold, "stepBody")
            verify(body)
            compare(body.columns, data.columns)
            compare(body.width, data.content - 2 * data.inset)
            // Centred.
            const content = find(scaffold, "stepScaffoldContent")
            compare(content.x, (data.w - content.width) / 2)
        }

        function test_button() {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 800 })
            const button = find(scaffold, "stepScaffoldContinue")
            compare(button.text, "Continue")
            verify(button.enabled)
            mouseClick(reached(button))
            compare(scaffold.presses, 1)
            scaffold.saving = true
            compare(button.text, "Saving\u2026")
            verify(!button.enabled)
            mouseClick(reached(button))
            compare(scaffold.presses, 1)
            scaffold.saving = false
            scaffold.canContinue = false
            compare(button.text, "Continue")
            verify(!button.enabled)
            mouseClick(reached(button))
            compare(scaffold.presses, 1)
            scaffold.footerText = "Something went wrong"
            verify(find(scaffold, "stepScaffoldFooterText") !== null)
        }

        function test_loadingShowsOnlyTheSkeleton() {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 800, loading: true })
            verify(find(scaffold, "stepScaffoldSkeleton") !== null)
            verify(find(scaffold, "stepScaffoldTitle") === null)
            verify(find(scaffold, "stepScaffoldContinue") === null)
            verify(find(scaffold, "stepBody") === null)
            scaffold.loading = false
            tryVerify(() => find(scaffold, "stepBody") !== null)
            verify(find(scaffold, "stepScaffoldSkeleton") === null)
            verify(find(scaffold, "stepScaffoldTitle") !== null)
        }

        // Always scrollable, and the keyboard's height below the content keeps the button reachable.
        function test_keyboardInset() {
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 800 })
            const scroller = find(scaffold, "stepScaffoldScroller")
            verify(scroller.contentHeight > scroller.height)
            const before = scroller.contentHeight
            const content = find(scaffold, "stepScaffoldContent")
            // A tall body: the content height follows the column with both insets.
            find(scaffold, "stepBody").height = 2000
            tryVerify(() => content.height > 2000 && scroller.contentHeight === content.height + 48)
            verify(scroller.contentHeight > before)
            // The keyboard opens: its height is added below.
            scaffold.keyboardInset = 300
            compare(scroller.contentHeight, content.height + 48 + 300)
        }
    }
}
