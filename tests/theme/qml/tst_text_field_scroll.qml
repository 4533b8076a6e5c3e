import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// A labelled multi-line field typed past what it shows: the text scrolls inside its box, and the
// part of the box that shows text starts under the floated label, so no line is drawn beneath it.
Item {
    id: root
    width: 480
    height: 400

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: form
        ElegantTextField { x: 16; y: 16; width: 360; label: "What's on your mind? (optional)"; minLines: 4; maxLines: 6 }
    }

    UserTestCase {
        name: "TextFieldScroll"
        when: windowShown

        function test_scrolledTextStaysUnderTheLabel() {
            const field = createTemporaryObject(form, root)
            verify(field)
            const editor = field.editorItem
            mouseClick(reached(editor))
            tryVerify(() => field.editorFocused)
            const flick = findChild(field, "editorFlick")
            const label = findChild(field, "floatingLabel")
            verify(flick && label)
            const words = "the hall on Friday needs chairs and a sound check "
            let typed = ""
            while (typed.length < 700)
                typed += words
            for (const c of typed)
                keyClick(c)
            tryVerify(() => flick.contentY > 0, 5000, "the text scrolled")
            tryVerify(() => field.floated)
            waitForRendering(field)
            const labelBottom = label.mapToItem(field, 0, label.height).y
            const textTop = flick.mapToItem(field, 0, 0).y
            verify(labelBottom <= textTop, "the text shows from " + textTop + ", under the label that ends at " + labelBottom)
        }
    }
}
