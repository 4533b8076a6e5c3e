import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Settings

// The persona pick page against the local service, driven as a user: the account type tiles, the
// persona tiles and "Something else", the preview's fields clicked into and typed with keys, Tab
// on, "Continue" into the walker; a failed save with the message on the card and a second press;
// the inputs held still while saving; back to the welcome page, asking first when something is typed. Renders in both themes.
Item {
    id: root
    // Tall enough to show the whole preview card without scrolling.
    width: 1280
    height: 1500

    Rectangle { anchors.fill: parent; color: AppTheme.bg }
    DialogHost {}
    Component { id: pickPage; OnboardingPersonaPickPage { width: root.width; height: root.height } }
    Component { id: narrowPickPage; OnboardingPersonaPickPage { width: 560; height: 1500 } }
    Component { id: shortPickPage; OnboardingPersonaPickPage { width: 760; height: 560 } }
    Component { id: laptopPickPage; OnboardingPersonaPickPage { width: 800; height: 650 } }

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
    function findText(item, text) {
        if (!item || item.visible === false)
            return null
        if (item.text === text)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findText(kids[i], text)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        name: "PersonaPickPage"
        when: windowShown

        function looks() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }
        function tap(page, name) {
            const item = find(page, name)
            verify(item, "no " + name)
            // The tiles' rows place them when they are next polished, and a block that has just
            // come in slides into its place first.
            waitForItemPolished(item.parent)
            for (const block of ["rolesBlock", "previewCard"]) {
                const b = find(page, block)
                if (b)
                    tryVerify(() => b.settled)
            }
            mouseClick(reached(item))
            return item
        }
        function open() {
            const page = createTemporaryObject(pickPage, root)
            verify(page)
            tryVerify(() => find(page, "accountType-self") !== null)
            return page
        }
        // A tile's focus ring, drawn or not.
        function ringOf(tile) {
            for (let i = 0; i < tile.children.length; ++i)
                if (tile.children[i].objectName === "focusRing")
                    return tile.children[i]
            return null
        }
        function body(request) { return JSON.parse(JSON.stringify(request.body)) }
        function init() {
            personaService.reset()
            personaService.renewScope()
            personaService.takeToasts()
            personaService.clearJournal()
            testRouter.start("/onboarding/persona-pick")
        }
        function cleanup() {
            testRouter.stop()
            AppTheme.setModeOverride("")
        }

        // Each persona tile draws one of the theme's line icons, never a text symbol that the
        // font fallback turns into a colour emoji.
        function showLineIcons(page, ids) {
            for (const id of ids) {
                const icon = find(find(page, "role-" + id), "personaIcon")
                verify(icon !== null && icon.valid, id + " shows a line icon")
            }
        }

        function test_businessPickIntoTheWalker_data() { return looks() }
        function test_businessPickIntoTheWalker(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open()
            // Nothing to pick before an account type.
            verify(find(page, "role-founder") === null && find(page, "role-freestyle") === null)
            verify(find(page, "previewCard") === null)
            render("persona_pick_start_" + data.tag, 300)

            tap(page, "accountType-self")
            tryVerify(() => find(page, "role-founder") !== null)
            for (const id of ["business-leader", "politician", "celebrity", "content-creator", "freestyle"])
                verify(find(page, "role-" + id), id)
            showLineIcons(page, ["founder", "business-leader", "politician", "celebrity", "content-creator"])
            tap(page, "role-politician")
            tryCompare(find(page, "previewHeading"), "text", "What you'll get as a Political leader")
            verify(findText(page, "Reply to thousands of constituents without losing your voice"))
            verify(find(page, "selfWebsiteField"))

            // Another account type drops the persona.
            tap(page, "accountType-business")
            tryVerify(() => find(page, "previewCard") === null)
            for (const id of ["store", "restaurant-chain", "brand", "digital-brand", "vc-fund", "poultry-farm", "freestyle"])
                verify(find(page, "role-" + id), id)
            showLineIcons(page, ["store", "restaurant-chain", "brand", "digital-brand", "vc-fund", "poultry-farm"])
            verify(find(page, "role-founder") === null)

            tap(page, "role-restaurant-chain")
            tryCompare(find(page, "previewHeading"), "text", "What you'll get as a Restaurant chain")
            tap(page, "businessNameField")
            type("Harbourside Kitchens")
            keyClick(Qt.Key_Tab)
            type("harbourside.example")
            compare(page.viewModel.businessName, "Harbourside Kitchens")
            compare(page.viewModel.website, "harbourside.example")
            render("persona_pick_business_" + data.tag, 300)

            tap(page, "continueButton")
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const profile = personaService.requests("/user/profile", "PUT")
            compare(profile.length, 1)
            const sent = body(profile[0])
            compare(Object.keys(sent).sort().join(","), "accountType,businessName,businessWebsite,professionType")
            compare(sent.professionType, "RESTAURANT_OWNER")
            compare(sent.accountType, "business")
            compare(sent.businessName, "Harbourside Kitchens")
            compare(sent.businessWebsite, "https://harbourside.example")
            const intro = personaService.requests("/onboarding/step/introduction", "PUT")
            compare(intro.length, 1)
            compare(body(intro[0]).introduction.data.roleId, "restaurant-chain")
            compare(body(intro[0]).introductionStatus, "COMPLETED")
            const stored = JSON.parse(personaService.storedVerticalState())
            compare(stored.verticalId, "default")
            compare(stored.selections.role, "restaurant-chain")
            compare(stored.selections.accountType, "business")
            verify(stored.completedAt.length > 0 && stored.completedAt.indexOf("Z") < 0)
        }

        // Either save refused, the profile's or the step's: the card tells it once, in its own
        // words, with no toast of the client's beside it, and Continue goes through when pressed again.
        function test_failedSaveStaysAndRetries_data() {
            const rows = []
            for (const look of looks())
                for (const refused of [{ path: "/onboarding/step/introduction", intros: 2 }, { path: "/user/profile", intros: 1 }])
                    rows.push({ tag: look.tag + ", " + refused.path, mode: look.mode, path: refused.path, intros: refused.intros })
            return rows
        }
        function test_failedSaveStaysAndRetries(data) {
            AppTheme.setModeOverride(data.mode)
            const page = open()
            tap(page, "accountType-self")
            tryVerify(() => find(page, "role-freestyle") !== null)
            tap(page, "role-freestyle")
            tryCompare(find(page, "previewHeading"), "text", "What you'll get")
            personaService.answerNext("PUT", data.path, 500)
            tap(page, "continueButton")
            tryVerify(() => find(page, "previewError") !== null, 20000)
            compare(find(page, "previewError").text, "We couldn't save your pick. Try again.")
            compare(personaService.takeToasts(), [], "one failure, one message")
            compare(AppScope.router.path, "/onboarding/persona-pick")
            const button = find(page, "continueButton")
            tryCompare(button, "enabled", true)
            compare(button.text, "Continue")
            render("persona_pick_error_" + data.mode + (data.intros === 1 ? "_profile" : ""), 300)
            // A second press goes through.
            mouseClick(reached(button))
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const intro = personaService.requests("/onboarding/step/introduction", "PUT")
            compare(intro.length, data.intros)
            compare(body(intro[intro.length - 1]).introduction.data.professionType, "OTHER")
        }

        // A website the profile would not take is told on its field. Typed with blanks it is found
        // before anything is sent: nothing is recorded, not even on the device, and the card shows
        // no save failure. One the service still refuses fails the save as the card says, and the
        // field names the website as what to mend. Editing it clears the field's message; mended,
        // the pick goes through.
        function test_refusedWebsiteIsToldOnItsField_data() {
            return [
                { tag: "found before sending", typed: "noor for eastgate", refused: false },
                { tag: "refused by the service", typed: "noor.example", refused: true },
            ]
        }
        function test_refusedWebsiteIsToldOnItsField(data) {
            const page = open()
            tap(page, "accountType-business")
            tryVerify(() => find(page, "role-store") !== null)
            tap(page, "role-store")
            tryVerify(() => find(page, "businessNameField") !== null)
            tap(page, "businessNameField")
            type("Noor Hadid")
            keyClick(Qt.Key_Tab)
            type(data.typed)
            const stateBefore = personaService.storedVerticalState()
            if (data.refused)
                personaService.answerNextWith("PUT", "/user/profile", 400,
                                              { status: "error", error: "validation_error",
                                                message: "businessWebsite must be an http or https address with a host" })
            const field = find(page, "businessWebsiteField")
            tap(page, "continueButton")
            tryCompare(field, "errorText", "Please enter a valid URL", 20000)
            verify(findText(page, "Please enter a valid URL"), "the message shows under the field")
            tryCompare(find(page, "continueButton"), "enabled", true)
            if (data.refused) {
                verify(find(page, "previewError") !== null)
                compare(find(page, "previewError").text, "We couldn't save your pick. Try again.")
            } else {
                compare(find(page, "previewError"), null)
                compare(personaService.requests("/user/profile", "PUT").length, 0)
                compare(personaService.requests("/onboarding/step/introduction", "PUT").length, 0)
                compare(personaService.storedVerticalState(), stateBefore, "nothing recorded on the device")
            }
            compare(AppScope.router.path, "/onboarding/persona-pick")
            compare(page.viewModel.businessName, "Noor Hadid")
            compare(page.viewModel.website, data.typed)
            verify(findText(page, data.typed), "the field still shows it")
            // Mended, the pick goes through.
            tap(page, "businessWebsiteField")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            type("noor.example")
            compare(field.errorText, "")
            tap(page, "continueButton")
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const intro = personaService.requests("/onboarding/step/introduction", "PUT")
            compare(intro.length, 1)
            compare(body(intro[0]).introduction.data.businessWebsite, "https://noor.example")
        }

        // While the pick is saved the tiles and fields stay as they were pressed.
        function test_inputsHoldStillWhileSaving() {
            const page = open()
            tap(page, "accountType-business")
            tryVerify(() => find(page, "role-brand") !== null)
            tap(page, "role-brand")
            tryVerify(() => find(page, "businessNameField") !== null)
            tap(page, "businessNameField")
            type("Tidewater")
            // The save runs for as long as the service's answer is held.
            personaService.holdAnswer("PUT", "/user/profile")
            tap(page, "continueButton")
            tryCompare(find(page, "continueButton"), "text", "Saving\u2026")
            verify(!find(page, "continueButton").enabled)
            mouseClick(reached(() => find(page, "accountType-self")))
            mouseClick(reached(() => find(page, "businessNameField")))
            type("x")
            compare(page.viewModel.accountType, "business")
            compare(page.viewModel.businessName, "Tidewater")
            tryVerify(() => personaService.heldAnswers() === 1, 20000, "the save reached the service")
            personaService.releaseAnswers()
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const profile = personaService.requests("/user/profile", "PUT")
            compare(body(profile[0]).businessName, "Tidewater")
            compare(body(profile[0]).accountType, "business")
        }

        // Enter in the last field ends the typing without sending anything: the keys go to
        // "Continue", which shows its ring, and a Return there goes on into the walker.
        function test_enterInTheWebsiteGoesToContinue_data() {
            return [
                { tag: "business", accountType: "business", role: "store", first: "businessNameField", website: "businessWebsiteField" },
                { tag: "self", accountType: "self", role: "founder", first: "", website: "selfWebsiteField" },
            ]
        }
        function test_enterInTheWebsiteGoesToContinue(data) {
            const page = open()
            tap(page, "accountType-" + data.accountType)
            tryVerify(() => find(page, "role-" + data.role) !== null)
            tap(page, "role-" + data.role)
            tryVerify(() => find(page, data.website) !== null)
            const field = find(page, data.website)
            if (data.first !== "") {
                tap(page, data.first)
                type("Tidewater")
                keyClick(Qt.Key_Return)
                verify(field.editorFocused, "Enter in the name moves on to the website")
            } else {
                tap(page, data.website)
            }
            type("tidewater.example")
            keyClick(Qt.Key_Return)
            const button = find(page, "continueButton")
            verify(button.activeFocus, "the keys are on Continue")
            verify(button.visualFocus, "Continue shows its focus ring")
            compare(personaService.requests("/user/profile", "PUT").length, 0)
            compare(AppScope.router.path, "/onboarding/persona-pick")
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const profile = personaService.requests("/user/profile", "PUT")
            compare(profile.length, 1)
            const sent = body(profile[0])
            compare(sent.businessWebsite, "https://tidewater.example")
        }

        // Another account type empties the business name and website typed for this one: back on
        // it, the fields show them empty, and what is typed then is what goes with the pick.
        function test_anotherAccountTypeEmptiesTheFields_data() {
            return [
                { tag: "business", accountType: "business", other: "self", role: "store", otherRole: "founder",
                  fields: ["businessNameField", "businessWebsiteField"] },
                { tag: "self", accountType: "self", other: "business", role: "founder", otherRole: "store",
                  fields: ["selfWebsiteField"] },
            ]
        }
        function test_anotherAccountTypeEmptiesTheFields(data) {
            const page = open()
            function pick(accountType, role) {
                tap(page, "accountType-" + accountType)
                tryVerify(() => find(page, "role-" + role) !== null)
                tap(page, "role-" + role)
                tryVerify(() => find(page, data.fields[0]) !== null)
            }
            pick(data.accountType, data.role)
            tap(page, data.fields[0])
            type("Harbourside Kitchens")
            if (data.fields.length > 1) {
                keyClick(Qt.Key_Tab)
                type("harbourside.example")
            }
            tap(page, "accountType-" + data.other)
            tryVerify(() => find(page, "role-" + data.otherRole) !== null)
            compare(page.viewModel.businessName, "")
            compare(page.viewModel.website, "")
            pick(data.accountType, data.role)
            for (const name of data.fields)
                compare(find(page, name).text, "", name + " shows what the other account type emptied")
            tap(page, data.fields[data.fields.length - 1])
            type("tidewater.example")
            tap(page, "continueButton")
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            const sent = body(personaService.requests("/user/profile", "PUT")[0])
            compare(sent.accountType, data.accountType)
            compare(sent.businessName, undefined)
            compare(sent.businessWebsite, "https://tidewater.example")
        }

        // A persona picked from the keyboard: the tiles stay where they are, so the focus stays on
        // the picked tile and Tab goes on to the next one.
        function test_keyboardPickKeepsTheFocus() {
            const page = open()
            tap(page, "accountType-business")
            tryVerify(() => find(page, "role-store") !== null)
            const store = find(page, "role-store")
            for (let i = 0; i < 20 && !store.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(store.activeFocus, "Tab reaches the first persona")
            keyClick(Qt.Key_Space)
            tryCompare(page.viewModel, "pickedRoleId", "store")
            compare(find(page, "role-store"), store)
            verify(store.activeFocus, "the picked tile keeps the focus")
            keyClick(Qt.Key_Tab)
            const chain = find(page, "role-restaurant-chain")
            verify(chain.activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(page.viewModel, "pickedRoleId", "restaurant-chain")
            compare(find(page, "role-store"), store)
            verify(chain.activeFocus)
        }

        // The keys are on "For myself" as the page shows; a click on another tile takes them there,
        // without the ring, so a Space after the click keeps what was clicked instead of choosing
        // "For myself" again.
        function test_aClickTakesTheKeysFromTheFirstTile_data() {
            return [
                { tag: "the other account type", clicks: ["accountType-business"], accountType: "business", picked: "" },
                { tag: "a persona", clicks: ["accountType-self", "role-celebrity"], accountType: "self", picked: "celebrity" },
                { tag: "Something else", clicks: ["accountType-business", "role-freestyle"], accountType: "business", picked: "freestyle" },
            ]
        }
        function test_aClickTakesTheKeysFromTheFirstTile(data) {
            const page = open()
            const first = find(page, "accountType-self")
            tryVerify(() => first.activeFocus, 5000, "the keys are on \"For myself\" as the page shows")
            for (const name of data.clicks)
                tap(page, name)
            const clicked = find(page, data.clicks[data.clicks.length - 1])
            compare(page.Window.activeFocusItem, clicked, "the clicked tile has the keys")
            verify(!ringOf(clicked).visible, "a click shows no ring")
            verify(!ringOf(first).visible, "\"For myself\" no longer shows the ring")
            keyClick(Qt.Key_Space)
            compare(page.viewModel.accountType, data.accountType)
            compare(page.viewModel.pickedRoleId, data.picked)
            compare(page.Window.activeFocusItem, clicked)
        }

        // The keys put on the title bar's back button walk on into the page: Tab through the
        // title bar's actions, every tile in turn, the preview's fields and "Continue", and round to
        // the back button again; Shift+Tab the same way back. On the tiles dimmed beside the picked
        // persona the focus ring shows at full strength.
        function test_tabWalksFromTheTitleBarThroughEveryTile() {
            const page = open()
            tap(page, "accountType-business")
            tryVerify(() => find(page, "role-poultry-farm") !== null)
            tryVerify(() => find(page, "rolesBlock").settled)
            tap(page, "role-store")
            tryVerify(() => find(page, "previewCard") !== null && find(page, "previewCard").settled)
            const back = find(page, "topBarBack")
            reached(back)
            back.forceActiveFocus(Qt.TabFocusReason)
            const stops = ["onboardingSkipAction", "themeToggle", "helpAction", "accountType-self", "accountType-business",
                           "role-store", "role-restaurant-chain", "role-brand", "role-digital-brand", "role-vc-fund",
                           "role-poultry-farm", "role-freestyle", "businessNameField", "businessWebsiteField", "continueButton"]
            const nameOf = (item) => {
                for (let p = item; p && p !== page; p = p.parent)
                    if (stops.indexOf(p.objectName) >= 0)
                        return p.objectName
                return item ? "elsewhere" : "nothing"
            }
            function walk(forward) {
                const seen = []
                for (let i = 0; i < 40; ++i) {
                    keyClick(Qt.Key_Tab, forward ? Qt.NoModifier : Qt.ShiftModifier)
                    const at = page.Window.activeFocusItem
                    if (at === back)
                        return seen
                    seen.push(nameOf(at))
                    if (at && at.objectName.indexOf("role-") === 0 && at.opacity < 1) {
                        const over = find(page, "focusRingOverFade")
                        const ring = over !== null ? over : find(at, "focusRing")
                        verify(ring !== null && ring.border.color.a > 0, "the dimmed " + at.objectName + " shows its ring")
                        let strength = 1
                        for (let p = ring; p; p = p.parent)
                            strength *= p.opacity
                        compare(strength, 1, "the ring on the dimmed " + at.objectName + " is at full strength")
                    }
                }
                return seen
            }
            compare(walk(true), stops, "Tab from the back button")
            compare(walk(false), stops.slice().reverse(), "Shift+Tab from the back button")
        }

        // The whole pick without a click: from the title bar's back button Tab reaches the account
        // type, Return or Space chooses it as a click does, Tab goes on through every persona of that
        // type and "Something else", the key picks the persona it is on, and Tab goes on past the
        // preview's fields to "Continue", which takes the pick into the walker. As the page shows,
        // the keys are already on "For myself", with their ring: the key alone chooses it, whether
        // the page was put in the window as it was made or only later (as the stack shows it).
        function test_wholePickByTheKeys_data() {
            return [
                { tag: "self by Return", accountType: "self", key: Qt.Key_Return, picked: "celebrity",
                  roles: ["founder", "business-leader", "politician", "celebrity", "content-creator"],
                  fields: ["selfWebsiteField"] },
                { tag: "business by Space", accountType: "business", key: Qt.Key_Space, picked: "vc-fund",
                  roles: ["store", "restaurant-chain", "brand", "digital-brand", "vc-fund", "poultry-farm"],
                  fields: ["businessNameField", "businessWebsiteField"] },
                { tag: "self by Space as the page shows", accountType: "self", key: Qt.Key_Space, picked: "founder",
                  roles: ["founder", "business-leader", "politician", "celebrity", "content-creator"],
                  fields: ["selfWebsiteField"], fromShow: true },
                { tag: "self by Return as the page shows later", accountType: "self", key: Qt.Key_Return, picked: "politician",
                  roles: ["founder", "business-leader", "politician", "celebrity", "content-creator"],
                  fields: ["selfWebsiteField"], fromShow: true, shownLater: true },
            ]
        }
        function test_wholePickByTheKeys(data) {
            let page = null
            if (data.shownLater) {
                page = createTemporaryObject(pickPage, null)
                verify(page)
                page.parent = root
                tryVerify(() => find(page, "accountType-self") !== null)
            } else {
                page = open()
            }
            const back = find(page, "topBarBack")
            reached(back)
            if (!data.fromShow)
                back.forceActiveFocus(Qt.TabFocusReason)
            const holder = () => page.Window.activeFocusItem
            // The control (a tile, a field, "Continue") the keys are on, by its name.
            const at = () => {
                for (let p = holder(); p && p !== page; p = p.parent) {
                    const name = p.objectName
                    if (name.indexOf("accountType-") === 0 || name.indexOf("role-") === 0 || name === "continueButton"
                            || data.fields.indexOf(name) >= 0)
                        return name
                }
                return holder() ? "elsewhere (" + holder().objectName + ")" : "nothing"
            }
            function tabTo(name) {
                for (let i = 0; i < 12 && at() !== name; ++i)
                    keyClick(Qt.Key_Tab)
                compare(at(), name, "Tab reaches " + name)
            }
            if (data.fromShow) {
                const first = find(page, "accountType-self")
                tryVerify(() => at() === "accountType-self", 5000, "the keys are on \"For myself\" as the page shows, not on " + at())
                verify(ringOf(first).visible, "\"For myself\" shows the keys' ring")
            } else {
                tabTo("accountType-" + data.accountType)
            }
            keyClick(data.key)
            tryCompare(page.viewModel, "accountType", data.accountType)
            compare(at(), "accountType-" + data.accountType, "the chosen type keeps the keys")
            tryVerify(() => find(page, "role-" + data.roles[0]) !== null)
            const gateAfter = data.accountType === "self" ? ["accountType-business"] : []
            for (const name of gateAfter.concat(data.roles.concat(["freestyle"]).map((id) => "role-" + id))) {
                keyClick(Qt.Key_Tab)
                compare(at(), name, "Tab goes on to " + name)
            }
            for (let i = data.roles.length; i > data.roles.indexOf(data.picked); --i)
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            compare(at(), "role-" + data.picked, "Shift+Tab goes back to " + data.picked)
            keyClick(data.key)
            tryCompare(page.viewModel, "pickedRoleId", data.picked)
            compare(at(), "role-" + data.picked, "the picked persona keeps the keys")
            tryVerify(() => find(page, "continueButton") !== null)
            for (const name of data.roles.slice(data.roles.indexOf(data.picked) + 1).map((id) => "role-" + id)
                               .concat(["role-freestyle"], data.fields, ["continueButton"])) {
                keyClick(Qt.Key_Tab)
                compare(at(), name, "Tab goes on to " + name)
            }
            reached(find(page, "continueButton"))
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            compare(body(personaService.requests("/onboarding/step/introduction", "PUT")[0]).introduction.data.roleId,
                    data.picked)
        }

        // In a short window the preview lies below the fold: a Tab onto its field scrolls the page
        // to it, so the keyboard user sees where the typing goes; Shift+Tab back up scrolls up.
        function test_tabScrollsTheFieldIntoView() {
            const page = createTemporaryObject(shortPickPage, root)
            tryVerify(() => find(page, "accountType-self") !== null)
            tap(page, "accountType-self")
            tryVerify(() => find(page, "role-founder") !== null)
            tap(page, "role-founder")
            const field = find(page, "selfWebsiteField")
            verify(field)
            let view = field
            while (view && !(view instanceof Flickable))
                view = view.parent
            verify(view, "the page scrolls")
            compare(view.contentY, 0)
            const founder = find(page, "role-founder")
            for (let i = 0; i < 20 && !field.editorFocused; ++i)
                keyClick(Qt.Key_Tab)
            verify(field.editorFocused, "Tab reaches the website field")
            // The page scrolls to the focused field once the focus change has been laid out.
            const top = () => field.mapToItem(view, 0, 0).y
            tryVerify(() => top() >= 0 && top() + field.height <= view.height, 20000, "the focused field is in view (top " + top() + ")")
            type("avery.example")
            compare(field.text, "avery.example")
            for (let i = 0; i < 20 && !founder.activeFocus; ++i)
                keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(founder.activeFocus)
            const back = () => founder.mapToItem(view, 0, 0).y
            tryVerify(() => back() >= 0 && back() + founder.height <= view.height, 20000, "the focused tile is in view (top " + back() + ")")
        }

        // In a short window the picked persona's preview and "Continue" come below the fold: the
        // wheel brings them up, and Tab onto "Continue" from the top shows it before Return commits.
        function test_continueBelowTheFoldIsReached() {
            const page = createTemporaryObject(laptopPickPage, root)
            tryVerify(() => find(page, "accountType-self") !== null)
            tap(page, "accountType-self")
            tryVerify(() => find(page, "role-politician") !== null)
            tap(page, "role-politician")
            const button = find(page, "continueButton")
            verify(button, "Continue shows with the preview")
            // The page's column places the preview at its next polish, and the card slides in.
            const preview = find(page, "previewCard")
            waitForItemPolished(preview.parent)
            tryVerify(() => preview.settled)
            let view = button
            while (view && !(view instanceof Flickable))
                view = view.parent
            verify(view, "the page scrolls")
            const top = () => button.mapToItem(view, 0, 0).y
            const inView = () => top() >= 0 && top() + button.height <= view.height
            function wheelUntil(done, delta) {
                for (let i = 0; i < 40 && !done(); ++i) {
                    mouseWheel(view, view.width / 2, view.height / 2, 0, delta)
                    waitForRendering(view)
                }
                verify(done(), "the wheel moves the page (contentY " + view.contentY + ")")
            }
            wheelUntil(() => view.contentY === 0, 120)
            verify(!inView(), "Continue starts below the fold (top " + top() + ")")
            wheelUntil(inView, -120)
            reached(button)
            wheelUntil(() => view.contentY === 0, 120)
            for (let i = 0; i < 30 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches Continue")
            tryVerify(inView, 20000, "the focused Continue is in view (top " + top() + ")")
            reached(button)
            keyClick(Qt.Key_Return)
            tryCompare(AppScope.router, "path", "/onboarding/walker", 20000)
            compare(personaService.requests("/user/profile", "PUT").length, 1)
        }

        // In a short window a refused "Continue" pressed by the keys brings its message into
        // sight under the fields, with "Continue" still in sight and holding the keys.
        function test_refusedContinueShowsItsMessage() {
            const page = createTemporaryObject(laptopPickPage, root)
            tryVerify(() => find(page, "accountType-self") !== null)
            tap(page, "accountType-self")
            tryVerify(() => find(page, "role-politician") !== null)
            tap(page, "role-politician")
            const preview = find(page, "previewCard")
            waitForItemPolished(preview.parent)
            tryVerify(() => preview.settled)
            const button = find(page, "continueButton")
            let view = button
            while (view && !(view instanceof Flickable))
                view = view.parent
            const inView = (item) => {
                const top = item.mapToItem(view, 0, 0).y
                return top >= 0 && top + item.height <= view.height
            }
            for (let i = 0; i < 30 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches Continue")
            personaService.answerNext("PUT", "/onboarding/step/introduction", 500)
            keyClick(Qt.Key_Return)
            tryVerify(() => find(page, "previewError") !== null, 20000)
            const error = find(page, "previewError")
            tryVerify(() => inView(error), 5000, "the message is in sight (top " + error.mapToItem(view, 0, 0).y + " of " + view.height + ")")
            verify(inView(button), "Continue is in sight")
            verify(button.activeFocus, "the keys stay on Continue")
        }

        // The page in a narrow window: the account types stacked, two personas a row, the
        // "Continue" button under the preview.
        function test_narrowPage_data() { return looks() }
        function test_narrowPage(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(narrowPickPage, root)
            tryVerify(() => find(page, "accountType-self") !== null)
            tap(page, "accountType-self")
            tryVerify(() => find(page, "role-celebrity") !== null)
            compare(page.width, 560)
            tryVerify(() => find(page, "accountType-business").y > find(page, "accountType-self").y, 20000, "the account types stack")
            tap(page, "role-celebrity")
            tryCompare(find(page, "previewHeading"), "text", "What you'll get as a Celebrity")
            const button = find(page, "continueButton")
            compare(button.x, 0)
            page.Window.window.update()
            verify(waitForRendering(page, 20000))
            if (appRenderDir.length > 0) {
                wait(300)  // only for the saved picture: what just appeared ends its fade first
                grabImage(page).save(appRenderDir + "/persona_pick_narrow_" + data.tag + ".png")
            }
        }

        function test_backGoesToTheWelcomePage() {
            const page = open()
            tap(page, "accountType-self")
            tap(page, "topBarBack")
            tryCompare(AppScope.router, "path", "/onboarding/welcome")
            compare(personaService.requests("/user/profile", "PUT").length, 0)
        }

        // Back with a website or business name typed asks first: Cancel stays with the words
        // (asked again the same way), Discard goes back with nothing sent, Save commits the pick
        // as "Continue" does and goes on into the walker. A save that failed leaves the words typed.
        function test_backWithTypedWords_data() {
            return [
                { tag: "website, cancel then discard", accountType: "self", role: "founder", field: "selfWebsiteField",
                  answers: ["cancelButton", "cancelButton", "discardButton"], to: "/onboarding/welcome", saves: 0 },
                { tag: "business name, discard", accountType: "business", role: "store", field: "businessNameField",
                  answers: ["discardButton"], to: "/onboarding/welcome", saves: 0 },
                { tag: "website, save", accountType: "self", role: "founder", field: "selfWebsiteField",
                  answers: ["saveButton"], to: "/onboarding/walker", saves: 1 },
                { tag: "website whose save failed, discard", accountType: "self", role: "founder", field: "selfWebsiteField",
                  failedSave: true, answers: ["discardButton"], to: "/onboarding/welcome", saves: 1 },
            ]
        }
        function test_backWithTypedWords(data) {
            const page = open()
            tap(page, "accountType-" + data.accountType)
            tryVerify(() => find(page, "role-" + data.role) !== null)
            tap(page, "role-" + data.role)
            tryVerify(() => find(page, data.field) !== null)
            tap(page, data.field)
            type("noor.example")
            if (data.failedSave) {
                personaService.answerNext("PUT", "/onboarding/step/introduction", 500)
                tap(page, "continueButton")
                tryVerify(() => find(page, "previewError") !== null, 20000)
            }
            for (const answer of data.answers) {
                tap(page, "topBarBack")
                let button = null
                tryVerify(() => { button = find(dialogLayer(), answer); return button !== null }, 20000, "no question")
                verify(findText(dialogLayer(), "Do you want to save your changes before leaving?") !== null)
                mouseClick(reached(button))
                if (answer === "cancelButton") {
                    tryVerify(() => find(dialogLayer(), answer) === null)
                    compare(AppScope.router.path, "/onboarding/persona-pick", "Cancel left the page")
                    compare(find(page, data.field).text, "noor.example")
                }
            }
            tryCompare(AppScope.router, "path", data.to, 20000)
            const intro = personaService.requests("/onboarding/step/introduction", "PUT")
            compare(intro.length, data.saves)
            if (data.saves > 0)
                compare(body(intro[0]).introduction.data.businessWebsite, "https://noor.example")
        }
    }
}
