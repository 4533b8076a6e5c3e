import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme

// The palette read as the user sees it, in both themes: every text colour on every surface text sits
// on at least 4.5:1, the white label of a filled button on its fill at least 4.5:1, and a disabled
// control's label at least 3:1 on what is behind it.
Item {
    id: root
    width: 480
    height: 200

    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    Component {
        id: buttonForm
        PrimaryButton { x: 20; y: 20; width: 200; text: "Save changes" }
    }
    // A choice question on the card it sits on in the walker and the chat.
    Component {
        id: radioForm
        Rectangle {
            anchors.fill: parent
            color: AppTheme.bgCard
            RadioQuestion { x: 20; y: 20; width: 440; question: "Pick the tone"; options: [{ value: "warm", label: "Warm and plain" }, { value: "formal", label: "Formal" }] }
        }
    }
    // The error red where words stand: a field's message on the page, a form's on a card, a
    // dialog's, a destructive button's label and a destructive menu row's words and icon.
    Component {
        id: pageFieldForm
        Rectangle {
            anchors.fill: parent
            color: AppTheme.bg
            ElegantTextField { x: 20; y: 20; width: 300; label: "Email"; errorText: "That isn't an email address." }
        }
    }
    Component {
        id: cardFieldForm
        Rectangle {
            anchors.fill: parent
            color: AppTheme.bgCard
            ElegantSecretField { x: 20; y: 20; width: 300; label: "Key"; errorText: "We couldn't save that. Try again." }
        }
    }
    Component {
        id: dialogFieldForm
        ElegantDialogFrame {
            ElegantTextField { width: 300; label: "Name"; errorText: "Give it a name." }
        }
    }
    Component {
        id: destructiveButtonForm
        Rectangle {
            anchors.fill: parent
            color: AppTheme.bgCard
            CleanButton { x: 20; y: 20; variant: "destructive"; text: "Withdraw Your Support" }
        }
    }
    Component {
        id: destructiveMenuForm
        ElegantPopupMenu { items: [{ value: "delete", label: "Delete", iconAsset: "assets/icons/ui_close.svg", destructive: true }] }
    }
    Component {
        id: multiForm
        Rectangle {
            anchors.fill: parent
            color: AppTheme.bgCard
            MultiSelectQuestion { x: 20; y: 20; width: 440; question: "Where should I listen?"; options: [{ value: "warm", label: "Warm and plain" }, { value: "formal", label: "Formal" }] }
        }
    }

    UserTestCase {
        id: testCase
        name: "Contrast"
        when: windowShown

        function cleanupTestCase() { AppTheme.setModeOverride("") }
        function cleanup() { AppTheme.setModeOverride("") }

        function luminance(c) {
            function lin(v) { return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
            return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
        }
        function contrast(a, b) {
            const la = luminance(Qt.color(a)), lb = luminance(Qt.color(b))
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        function bothThemes(rows) {
            const out = []
            for (const mode of ["light", "dark"])
                for (const r of rows)
                    out.push(Object.assign({}, r, { tag: r.tag + " (" + mode + ")", mode: mode }))
            return out
        }

        // Text colours by token name, each with the surfaces it is drawn on.
        function test_textOnSurfaces_data() {
            const rows = []
            const surfaces = ["bg", "bgSecondary", "bgCard"]
            for (const text of ["txtPrimary", "txtSecondary", "txtTertiary"])
                for (const surface of surfaces)
                    rows.push({ tag: text + " on " + surface, text: text, surface: surface })
            for (const text of ["warmTextNearBlackClr", "warmTextBodyClr", "warmTextMutedClr"])
                for (const surface of surfaces.concat(["warmSurfaceClr", "warmSurfaceMutedClr"]))
                    rows.push({ tag: text + " on " + surface, text: text, surface: surface })
            return bothThemes(rows)
        }
        function test_textOnSurfaces(data) {
            AppTheme.setModeOverride(data.mode)
            const ratio = contrast(AppTheme[data.text], AppTheme[data.surface])
            verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1 (" + AppTheme[data.text] + " on " + AppTheme[data.surface] + ")")
        }

        // The button's own label and fill, as the button draws them.
        function test_filledButtons_data() {
            return bothThemes([
                { tag: "filled", destructive: false, enabled: true, minimum: 4.5 },
                { tag: "destructive", destructive: true, enabled: true, minimum: 4.5 },
                { tag: "disabled", destructive: false, enabled: false, minimum: 3 },
            ])
        }
        function test_filledButtons(data) {
            AppTheme.setModeOverride(data.mode)
            const button = createTemporaryObject(buttonForm, root, { destructive: data.destructive, enabled: data.enabled })
            verify(button)
            const fill = findChild(button, "primaryButtonFill")
            const label = findChild(button, "buttonLabel")
            verify(fill && label)
            // With the gradient on, its first stop is the colour under the label's start.
            const fillColour = fill.gradient ? fill.gradient.stops[0].color : fill.color
            const ratio = contrast(label.color, fillColour)
            verify(ratio >= data.minimum, data.tag + ": " + ratio.toFixed(2) + ":1 (" + label.color + " on " + fillColour + ")")
        }

        // The brand's fixed tints as text (badges, tags, links): the light theme draws them as they
        // are; the dark one lifts them to 4.5:1 on every surface text sits on, also when drawn
        // translucent (the alpha is composited onto the surface before the ratio is taken), and on
        // the theme's tint of the same colour (a selected chip: its text on its own wash).
        function test_brandTintsAsText_data() {
            const rows = []
            // The platforms' colours too, drawn as a post's platform chip's name.
            for (const tint of [{ name: "indigo", value: "#3D4A94" }, { name: "purple", value: "#6A3D94" },
                                { name: "green", value: "#0F7B0F" }, { name: "Twitter blue", value: "#1DA1F2" },
                                { name: "Instagram pink", value: "#E4405F" }, { name: "Facebook blue", value: "#1877F2" },
                                { name: "LinkedIn blue", value: "#0A66C2" }, { name: "YouTube red", value: "#FF0000" }])
                for (const surface of ["bg", "bgSecondary", "bgCard", "bgTertiary"]) {
                    for (const alpha of [1, 0.85])
                        rows.push({ tag: tint.name + " at " + alpha + " on " + surface, tint: tint.value, alpha: alpha, surface: surface })
                    rows.push({ tag: tint.name + " on its tint over " + surface, tint: tint.value, alpha: 1, surface: surface, onTint: true })
                }
            return rows
        }
        function test_brandTintsAsText(data) {
            AppTheme.setModeOverride("light")
            const light = AppTheme.accentTextFor(AppTheme.isDark, data.tint, data.alpha)
            verify(Qt.colorEqual(light, AppTheme.withAlpha(data.tint, data.alpha)), "light: " + light)
            AppTheme.setModeOverride("dark")
            const ink = AppTheme.accentTextFor(AppTheme.isDark, data.tint, data.alpha)
            const under = data.onTint ? Qt.tint(AppTheme[data.surface], AppTheme.accentBgTintFor(AppTheme.isDark, data.tint))
                                      : Qt.color(AppTheme[data.surface])
            const drawn = Qt.rgba(ink.r * ink.a + under.r * (1 - ink.a), ink.g * ink.a + under.g * (1 - ink.a),
                                  ink.b * ink.a + under.b * (1 - ink.a), 1)
            const ratio = contrast(drawn, under)
            verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1 (" + ink + " on " + under + ")")
        }

        // A disabled control's label is drawn in the tertiary text colour on the page or a card.
        // The label of the option picked by the keys reads on its pill: the tinted pill of a single
        // choice, the filled pill of several.
        function test_pickedOptionLabel_data() {
            return bothThemes([{ tag: "single choice", form: radioForm, name: "radio-formal" },
                               { tag: "several choices", form: multiForm, name: "multi-select-formal" }])
        }
        function test_pickedOptionLabel(data) {
            AppTheme.setModeOverride(data.mode)
            const form = createTemporaryObject(data.form, root)
            const first = findChild(form, data.name.replace("formal", "warm"))
            mouseClick(reached(first))
            const pill = findChild(form, data.name)
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem, pill, "Tab reaches the second option")
            keyClick(Qt.Key_Space)
            verify(pill.isSelected, "Space picks it")
            // The label eases into its picked colour: read it once it has stopped moving.
            const label = pill.contentItem
            let seen = ""
            tryVerify(() => { const now = String(label.color); const still = now === seen && now !== String(AppTheme.txtPrimary); seen = now; return still },
                      5000, "the picked colour settles")
            const ground = Qt.tint(AppTheme.bgCard, pill.background.color)
            const ratio = contrast(label.color, ground)
            verify(ratio >= 4.5, data.tag + ": " + label.color + " on " + ground + ", " + ratio.toFixed(2) + ":1")
        }

        // Words in the error red and the icon beside them: the light theme draws the plain red as it
        // is; the dark one a shade that reads at 4.5:1 on the surface under them, the icon in the
        // same shade as its words.
        function test_errorWords_data() {
            return bothThemes([
                { tag: "a field's message on the page", form: pageFieldForm, words: "fieldMessage", surface: "bg" },
                { tag: "a form's message on a card", form: cardFieldForm, words: "fieldMessage", surface: "bgCard" },
                { tag: "a dialog's message", form: dialogFieldForm, words: "fieldMessage", surface: "bgCard", dialog: true },
                { tag: "a destructive button's label", form: destructiveButtonForm, words: "buttonLabel", surface: "bgCard" },
                { tag: "a destructive menu row and its icon", form: destructiveMenuForm, words: "rowLabel", icon: "rowIcon", surface: "bgCard" },
            ])
        }
        function test_errorWords(data) {
            AppTheme.setModeOverride(data.mode)
            const form = createTemporaryObject(data.form, root)
            verify(form)
            if (data.dialog) {
                form.open()
                tryCompare(form, "opened", true)
            }
            const words = findChild(data.dialog ? form.contentItem : form, data.words)
            verify(words, data.words)
            tryVerify(() => words.visible && words.width > 0, 5000, "the words are laid out")
            if (data.mode === "light") {
                verify(Qt.colorEqual(words.color, "#E32C2C"), data.tag + ": " + words.color)
            } else {
                const ratio = contrast(words.color, AppTheme[data.surface])
                verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1 (" + words.color + " on " + AppTheme[data.surface] + ")")
            }
            if (data.icon) {
                const icon = findChild(form, data.icon)
                verify(icon, data.icon)
                compare(String(icon.color), String(words.color), "the icon in the colour of its words")
            }
            if (data.dialog) {
                keyClick(Qt.Key_Escape)
                tryCompare(form, "visible", false)
            }
        }

        function test_disabledLabels_data() {
            return bothThemes([
                { tag: "on the page", surface: "bg" },
                { tag: "on a card", surface: "bgCard" },
                { tag: "on a side surface", surface: "bgSecondary" },
            ])
        }
        function test_disabledLabels(data) {
            AppTheme.setModeOverride(data.mode)
            const ratio = contrast(AppTheme.txtTertiary, AppTheme[data.surface])
            verify(ratio >= 3, data.tag + ": " + ratio.toFixed(2) + ":1")
        }
    }
}
