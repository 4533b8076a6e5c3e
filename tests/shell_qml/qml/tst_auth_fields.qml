import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Common

// The identity pages' fields: the label keeps the label style whatever font the field's text
// uses, and the hint shows while the field is empty.
Item {
    id: root
    width: 480
    height: 400

    Component { id: codeField; AuthCodeField { width: 392 } }
    Component { id: emailField; AuthTextField { width: 392; label: "Email Address"; hint: "Enter your email address" } }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit) return hit
        }
        if (item.background) {
            const hit = find(item.background, name)
            if (hit) return hit
        }
        return null
    }

    UserTestCase {
        name: "AuthFields"
        when: windowShown

        function test_labelAndHint_data() {
            return [
                { tag: "code field, idle", component: codeField, focused: false, label: "Verification Code", hint: "" },
                { tag: "code field, focused", component: codeField, focused: true, label: "Verification Code", hint: "000000" },
                { tag: "e-mail field, idle", component: emailField, focused: false, label: "Email Address", hint: "" },
                { tag: "e-mail field, focused", component: emailField, focused: true, label: "Email Address", hint: "Enter your email address" },
            ]
        }
        function test_labelAndHint(data) {
            const field = createTemporaryObject(data.component, root, { x: 20, y: 20 })
            verify(field)
            if (data.focused)
                field.forceActiveFocus()
            tryCompare(field, "activeFocus", data.focused)
            const label = find(field, "fieldLabel")
            verify(label, "the field draws its own label")
            verify(label.visible)
            compare(label.text, data.label)
            // The label style (16 at rest, 12 floated), never the field's 20 px spaced code style.
            compare(label.font.pixelSize, data.focused ? 12 : 16)
            fuzzyCompare(label.font.letterSpacing, AppTheme.textStyleMap("bodyMedium").letterSpacing, 0.05)
            verify(!label.truncated, "the label is shown whole")
            verify(label.width >= label.implicitWidth)
            const hint = find(field, "fieldHint")
            verify(hint)
            compare(hint.visible, data.hint !== "")
            if (data.hint !== "") {
                compare(hint.text, data.hint)
                verify(!hint.truncated)
            }
        }

        function cleanup() { AppTheme.setModeOverride("") }

        // The sign-in field style: the neutral border at 50 % at rest, 1.5 px accent when focused,
        // the error red when in error (focused or not), in both themes.
        function test_borderFollowsTheState_data() {
            let rows = []
            for (const mode of ["light", "dark"]) {
                rows.push({ tag: mode + ", at rest", mode: mode, focused: false, inError: false, width: 1, color: "neutral" })
                rows.push({ tag: mode + ", focused", mode: mode, focused: true, inError: false, width: 1.5, color: "#d97548" })
                rows.push({ tag: mode + ", in error", mode: mode, focused: false, inError: true, width: 1, color: "#e32c2c" })
                rows.push({ tag: mode + ", focused in error", mode: mode, focused: true, inError: true, width: 1.5, color: "#e32c2c" })
            }
            return rows
        }
        function test_borderFollowsTheState(data) {
            AppTheme.setModeOverride(data.mode)
            const field = createTemporaryObject(emailField, root, { x: 20, y: 20, inError: data.inError })
            if (data.focused)
                field.forceActiveFocus()
            tryCompare(field, "activeFocus", data.focused)
            const box = field.background
            compare(box.radius, 8)
            compare(Qt.colorEqual(box.color, AppTheme.bgCard), true)
            compare(box.border.width, data.width)
            const expected = data.color === "neutral" ? AppTheme.withAlpha(AppTheme.bdrNeutral, 0.5) : data.color
            verify(Qt.colorEqual(box.border.color, expected), box.border.color + " is not " + expected)
            compare(field.font.pixelSize, 16)
        }

        function test_hintLeavesWithTheFirstCharacter() {
            const field = createTemporaryObject(codeField, root, { x: 20, y: 20 })
            field.forceActiveFocus()
            const hint = find(field, "fieldHint")
            tryCompare(hint, "visible", true)
            keyClick(Qt.Key_4)
            compare(field.text, "4")
            compare(hint.visible, false)
            for (const k of [Qt.Key_1, Qt.Key_2, Qt.Key_3, Qt.Key_5, Qt.Key_6, Qt.Key_7])
                keyClick(k)
            compare(field.text, "412356", "the code field takes no seventh character")
            field.text = ""
            compare(hint.visible, true)
        }
    }
}
