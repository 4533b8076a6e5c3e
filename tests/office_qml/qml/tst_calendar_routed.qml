import QtQuick
import QtQuick.Controls
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Office

// The calendar in the shell's navigator, scrolled by the user to the foot of the day's events, opens
// the voice page from a card's Generate button; the voice page has no composer, so the stack gets
// the composer's room back while it is up, as the shell does. Back on the calendar, the scroll is
// where the user left it and the button is still under the resting pointer, instead of the
// content sliding down by the composer's room with the button's tooltip left hanging where it was.
Item {
    id: root
    width: 1100
    height: 700

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    Component {
        id: routedShell
        Item {
            width: root.width
            height: root.height
            property alias stack: shellStack
            PageRegistry { id: shellRegistry }
            DialogHost { anchors.fill: parent; z: 1 }
            RouteStackView {
                id: shellStack
                width: parent.width
                // The composer's room at the foot, given back on a path the composer is not on.
                height: parent.height - (AppScope.router && AppScope.router.path === "/speech" ? 0 : 144)
                registry: shellRegistry
                pages: AppScope.router ? AppScope.router.shellPages : []
            }
        }
    }

    UserTestCase {
        name: "CalendarRouted"
        when: windowShown

        function cleanup() { testRouter.stop() }

        function test_scrollStaysAfterTheVoicePage() {
            testRouter.start("/calendar")
            const frame = createTemporaryObject(routedShell, root)
            let page = null
            tryVerify(() => { page = frame.stack.currentItem; return page && findChild(page, "pageState_content") !== null }, 20000)
            const flick = findChild(page, "calendarSection")
            const foot = () => flick.contentHeight - flick.height
            tryVerify(() => foot() > 144, 20000, "the day runs past the view")
            // To the foot of the day's events with the wheel, as a user scrolls.
            for (let i = 0; i < 60 && flick.contentY < foot() - 0.5; ++i)
                mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
            tryVerify(() => !flick.moving && Math.abs(flick.contentY - foot()) < 0.5, 20000, "scrolled to the foot")
            const left = flick.contentY
            const tweet = reached(() => {
                const all = []
                const look = (item) => {
                    for (let i = 0; i < item.children.length; ++i) {
                        const kid = item.children[i]
                        if (kid.objectName === "generate_Tweet" && kid.visible)
                            all.push(kid)
                        look(kid)
                    }
                }
                look(flick.contentItem)
                return all.length > 0 ? all[all.length - 1] : null
            })
            const at = tweet.mapToItem(root, tweet.width / 2, tweet.height / 2)
            mouseMove(root, at.x, at.y)
            tryVerify(() => tweet.hovered)
            mouseClick(root, at.x, at.y)
            tryCompare(AppScope.router, "path", "/speech")
            // The voice page comes over the calendar (and, with no voice service here, may close itself).
            tryVerify(() => (frame.stack.currentItem !== page && !frame.stack.busy) || AppScope.router.path !== "/speech", 20000)
            if (AppScope.router.path === "/speech")
                AppScope.router.pop()
            tryCompare(AppScope.router, "path", "/calendar")
            tryVerify(() => frame.stack.currentItem === page && !frame.stack.busy && page.visible, 20000)
            compare(frame.stack.height, root.height - 144)
            compare(flick.contentY, left, "the calendar's scroll moved while the voice page was up")
            const now = tweet.mapToItem(root, tweet.width / 2, tweet.height / 2)
            compare(now.y, at.y, "the button slid away from under the pointer")
        }
    }
}
