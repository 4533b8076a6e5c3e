import QtQuick
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme
import App.Views
import App.Views.Auth
import App.Views.Chat
import App.Views.Shell

// What one account typed does not show in the next: words typed into the dashboard's composer,
// a sign-out from the avatar menu, another account signed in through the sign-in page, and the
// composer the new account meets is empty.
Item {
    id: root
    width: 1440
    height: 900

    Component {
        id: shellComponent
        DesktopShellV2 {
            path: "/dashboard"
            page: Component { Rectangle { objectName: "dashboardStandIn"; color: AppTheme.bgCard } }
            composerHost: Component { FloatingComposerHost { path: "/dashboard" } }
        }
    }
    Component { id: loginComponent; LoginScreen { width: root.width; height: root.height } }


    UserTestCase {
        name: "SignOutDrafts"
        when: windowShown

        function reachable(item, name) {
            let hit = null
            tryVerify(function() { hit = Tree.findAnyNamed(item, name); return hit !== null && userInput.reachable(hit) }, 15000, name)
            return hit
        }
        function typeInto(field, text) {
            mouseClick(field)
            for (const c of text)
                keyClick(c)
        }
        function openShell() {
            const shell = createTemporaryObject(shellComponent, root, { width: root.width, height: root.height, windowWidth: root.width })
            verify(shell)
            return shell
        }

        function test_draftDoesNotOutliveItsAccount() {
            testRouter.start("/dashboard")
            const shell = openShell()
            const composer = reachable(shell, "composerField")
            typeInto(composer, "OWNER DRAFT")
            tryCompare(composer, "text", "OWNER DRAFT")

            // Signed out from the avatar menu, as the user does it.
            const avatar = reachable(shell, "userAvatarSlot")
            mouseClick(avatar)
            const account = findChild(avatar, "accountPopover")
            tryVerify(function() { return account.opened }, 20000)
            mouseClick(reached(() => reachable(account.contentItem, "avatarSignOut")))
            tryCompare(AppScope.router, "signedIn", false, 15000)
            shell.destroy()

            // Staff signs in on the sign-in page with the keyboard.
            const login = createTemporaryObject(loginComponent, root)
            typeInto(reachable(login, "emailField"), "staff@mendara.example")
            keyClick(Qt.Key_Tab)
            typeInto(reachable(login, "passwordField"), "Nerio-Staff-2026")
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "signedIn", true, 15000)
            login.destroy()

            const next = openShell()
            const field = reachable(next, "composerField")
            compare(field.text, "", "the last account's draft shows in the next one's composer")
            compare(AppScope.composer.draft, "")
            testRouter.stop()
        }
    }
}
