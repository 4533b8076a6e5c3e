import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views.Auth

// The signed-out frame around the sign-in page: in a window 800 px tall, wide or narrow, the brand
// footer shows whole at the foot of the window; in a shorter one it lies inside what the page
// scrolls to, never past it.
Item {
    id: root
    width: 1280
    height: 800

    Component { id: loginComponent; LoginScreen {} }

    UserTestCase {
        name: "AuthLayout"
        when: windowShown
        function cleanup() { testRouter.stop() }

        function test_brandFooterShowsWhole_data() {
            return [{ tag: "wide, 800 tall", width: 1280, height: 800, fits: true },
                    { tag: "narrow, 800 tall", width: 600, height: 800, fits: true },
                    { tag: "wide, 560 tall", width: 1280, height: 560, fits: false }]
        }
        function test_brandFooterShowsWhole(data) {
            testRouter.start("/login")
            const page = createTemporaryObject(loginComponent, root, { width: data.width, height: data.height })
            // Laid out once the logo at its top is; the footer may lie below the window.
            reached(() => Tree.findNamed(page, "authLogo"))
            const footer = Tree.findNamed(page, "brandFooter")
            verify(footer && footer.height > 0, "the brand footer")
            let scroller = footer.parent
            while (scroller && scroller.contentHeight === undefined)
                scroller = scroller.parent
            verify(scroller, "the page's scroller")
            const inContent = footer.mapToItem(scroller.contentItem, 0, 0).y + footer.height
            verify(inContent <= scroller.contentHeight, "the footer ends " + inContent + " px down a page of " + scroller.contentHeight)
            if (!data.fits)
                return
            compare(scroller.contentY, 0)
            const bottom = footer.mapToItem(page, 0, 0).y + footer.height
            verify(bottom <= data.height, "the footer ends at " + bottom + " in a window " + data.height + " tall")
        }
    }
}
