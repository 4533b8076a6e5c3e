import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views
import App.Views.Auth

// The identity pages' steps by the keyboard alone: a step that replaces the button that opened
// it takes the keys into its first field, so what the user types next lands there, and going back
// by the keys puts them on what opened the step again; each walked twice.
Item {
    id: root
    width: 1100
    height: 900

    Component { id: deletionComponent; AccountDeletionPage { width: root.width; height: root.height } }
    Component { id: loginComponent; LoginScreen { width: root.width; height: root.height } }
    Component {
        id: resetComponent
        ResetPasswordScreen {
            width: root.width
            height: root.height
            route: ({ inputs: { email: "demo@mendara.example", token: "link-token" } })
        }
    }

    function find(item, objectName) {
        if (!item || item.visible === false)
            return null
        if (item.objectName === objectName)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], objectName)
            if (hit)
                return hit
        }
        return item.contentItem ? find(item.contentItem, objectName) : null
    }
    function findText(item, text) {
        if (!item || item.visible === false)
            return null
        if (item.text === text && item.activeFocusOnTab)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }

    function shownText(item, text) {
        if (!item || item.visible === false)
            return null
        if (item.text === text)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = shownText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "AuthStepsByKeys"
        when: windowShown

        // Tab on until `target()` has the keys.
        function tabTo(target, what) {
            for (let i = 0; i < 30; ++i) {
                const t = target()
                if (t && t.activeFocus)
                    return t
                keyClick(Qt.Key_Tab)
            }
            fail("Tab never reached " + what)
        }

        function test_deletionCodeStepByKeys() {
            testRouter.start("/delete-account")
            const page = createTemporaryObject(deletionComponent, root)
            for (let round = 1; round <= 2; ++round) {
                const button = reached(() => find(page, "deleteButton"))
                if (round === 1)
                    button.forceActiveFocus(Qt.TabFocusReason)
                verify(button.activeFocus && button.visualFocus, "round " + round + ": the button has no keys")
                keyClick(Qt.Key_Return)
                const code = reached(() => find(page, "deletionCodeField"))
                tryVerify(() => code.activeFocus, 20000, "round " + round + ": the code step did not take the keys")
                type("12")
                compare(code.text, "12")
                tabTo(() => find(page, "deletionBackLink"), "Go Back")
                keyClick(Qt.Key_Return)
                tryVerify(() => { const b = find(page, "deleteButton"); return b && b.activeFocus && b.visualFocus }, 20000,
                          "round " + round + ": back, the keys are not on the button")
            }
        }

        // The green "OTP sent!" banner reads on the dark card (its fixed light green did not:
        // 2.4:1); the light theme keeps that green.
        function test_successBannerReads_data() {
            return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }]
        }
        function test_successBannerReads(data) {
            AppTheme.setModeOverride(data.mode)
            try {
                testRouter.start("/login")
                const page = createTemporaryObject(loginComponent, root)
                tryVerify(() => { const e = find(page, "emailField"); return e && e.activeFocus }, 20000)
                tabTo(() => find(page, "forgotPasswordLink"), "Forgot password?")
                keyClick(Qt.Key_Return)
                const email = reached(() => find(page, "forgotEmailField"))
                tryVerify(() => email.activeFocus, 20000, "the view took the keys")
                type("demo@mendara.example")
                keyClick(Qt.Key_Return)
                const sent = reached(() => find(page, "successBannerText"))
                compare(sent.text, "OTP sent! Please check your email inbox.")
                if (AppTheme.isDark) {
                    function lin(v) { return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
                    function luminance(c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b) }
                    // On the banner's own tint over the card.
                    const fill = Qt.tint(AppTheme.bgCard, sent.parent.color)
                    const a = luminance(Qt.color(sent.color)), b = luminance(fill)
                    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
                    verify(ratio >= 4.5, "text " + sent.color + " on " + fill + ": " + ratio.toFixed(2) + ":1")
                } else {
                    verify(Qt.colorEqual(sent.color, "#0F7B0F"), "text " + sent.color)
                }
            } finally {
                AppTheme.setModeOverride("")
            }
        }

        // The code field's floating label, in the focus colour while the field has the keys, reads
        // at 4.5:1 on the field in the dark theme, where the page's deep purple would not; the
        // light theme keeps that purple.
        function test_deletionCodeLabelReads_data() {
            return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }]
        }
        function test_deletionCodeLabelReads(data) {
            AppTheme.setModeOverride(data.mode)
            try {
                testRouter.start("/delete-account")
                const page = createTemporaryObject(deletionComponent, root)
                const button = reached(() => find(page, "deleteButton"))
                button.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
                const code = reached(() => find(page, "deletionCodeField"))
                tryVerify(() => code.activeFocus, 20000, "the code step did not take the keys")
                const label = find(code, "fieldLabel")
                verify(label, "the field shows its label")
                if (AppTheme.isDark) {
                    function lin(v) { return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
                    function luminance(c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b) }
                    const a = luminance(Qt.color(label.color)), b = luminance(Qt.color(AppTheme.bgCard))
                    const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
                    verify(ratio >= 4.5, "label " + label.color + " on " + AppTheme.bgCard + ": " + ratio.toFixed(2) + ":1")
                } else {
                    verify(Qt.colorEqual(label.color, AppTheme.secondary), "label " + label.color)
                }
            } finally {
                AppTheme.setModeOverride("")
            }
        }

        // Both password forms by the keys: Enter in each field but the last moves on to the next
        // and sends nothing; Enter in the confirmation sends the change, whose answer then shows.
        function test_passwordFormsEnterMovesOn_data() {
            return [
                { tag: "reset link", forgot: false, fields: ["newPasswordField", "confirmPasswordField"],
                  answers: ["Failed to reset password. The link may be expired.",
                            "Your password has been successfully reset! You can now log in with your new password."] },
                { tag: "forgot password", forgot: true, fields: ["otpField", "forgotNewPasswordField", "forgotConfirmPasswordField"],
                  answers: ["Invalid or expired OTP. Please try again.",
                            "Your password has been successfully reset! You can now log in with your new password."] },
            ]
        }
        function test_passwordFormsEnterMovesOn(data) {
            let page
            if (data.forgot) {
                testRouter.start("/login")
                page = createTemporaryObject(loginComponent, root)
                tryVerify(() => { const e = find(page, "emailField"); return e && e.activeFocus }, 20000)
                tabTo(() => find(page, "forgotPasswordLink"), "Forgot password?")
                keyClick(Qt.Key_Return)
                const email = reached(() => find(page, "forgotEmailField"))
                tryVerify(() => email.activeFocus, 20000, "the view took the keys")
                type("demo@mendara.example")
                keyClick(Qt.Key_Return)
                tryVerify(() => { const o = find(page, data.fields[0]); return o && o.activeFocus }, 20000, "the code step took the keys")
            } else {
                testRouter.start("/reset-password")
                page = createTemporaryObject(resetComponent, root)
                mouseClick(reached(() => find(page, data.fields[0])))
            }
            const values = { otpField: "123456" }
            for (let i = 0; i < data.fields.length; ++i) {
                const field = find(page, data.fields[i])
                tryVerify(() => field.activeFocus, 20000, data.fields[i] + " has the keys")
                type(values[data.fields[i]] || "Nerio-Fresh-2026")
                keyClick(Qt.Key_Return)
                if (i < data.fields.length - 1) {
                    const next = find(page, data.fields[i + 1])
                    tryVerify(() => next.activeFocus, 20000, "Enter in " + data.fields[i] + " moved on")
                    verify(data.answers.every(a => shownText(page, a) === null), "Enter in " + data.fields[i] + " sent nothing")
                    verify(shownText(page, "Passwords do not match") === null, "Enter in " + data.fields[i] + " sent nothing")
                }
            }
            tryVerify(() => data.answers.some(a => shownText(page, a) !== null), 20000, "the change was sent")
        }

        function test_forgotPasswordStepsByKeys() {
            testRouter.start("/login")
            const login = createTemporaryObject(loginComponent, root)
            const email = reached(() => find(login, "emailField"))
            tryVerify(() => email.activeFocus, 20000, "the page opens with the keys in the e-mail field")
            for (let round = 1; round <= 2; ++round) {
                const link = tabTo(() => find(login, "forgotPasswordLink"), "Forgot password?")
                keyClick(Qt.Key_Return)
                const forgotEmail = reached(() => find(login, "forgotEmailField"))
                tryVerify(() => forgotEmail.activeFocus, 20000, "round " + round + ": the view did not take the keys")
                if (round === 1) {
                    type("demo@mendara.example")
                    compare(forgotEmail.text, "demo@mendara.example")
                    keyClick(Qt.Key_Return)
                    const otp = reached(() => find(login, "otpField"))
                    tryVerify(() => otp.activeFocus, 20000, "the code step did not take the keys")
                    type("4")
                    compare(otp.text, "4")
                }
                tabTo(() => findText(login, "Back to Login"), "Back to Login")
                keyClick(Qt.Key_Return)
                tryVerify(() => { const l = find(login, "forgotPasswordLink"); return l && l.activeFocus }, 20000,
                          "round " + round + ": back, the keys are not on the link")
            }
        }
    }
}
