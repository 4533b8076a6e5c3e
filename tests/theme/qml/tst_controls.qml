import QtQuick
import QtQuick.Controls
import QtTest
import "../../support/qml"
import "../../support/qml/tree.js" as Tree
import App.Core
import App.Theme

// Every main control, created in the dark and in the light theme: it loads without QML warnings,
// has a real size and shows its texts; the behaviour cases below check what the controls promise.
Item {
    id: root
    width: 480
    height: 640

    // The page colour behind every control, so renders show it as a page of that theme would.
    Rectangle { anchors.fill: parent; color: AppTheme.bg }

    readonly property string longTitle: "Quarterly planning ".repeat(106).substring(0, 2000)

    Component { id: primaryButton; PrimaryButton { text: "Continue" } }
    Component { id: cleanButton; CleanButton { text: "Save changes" } }
    Component { id: textActionButton; TextActionButton { text: "Not now" } }
    Component { id: themeText; AppText {} }
    Component { id: pillTextButton; TextActionButton { text: "+ Add"; background: Rectangle { radius: 14; border.width: 1 } } }
    Component { id: segmented; ElegantSegmentedControl { options: [{ value: "day", label: "Day" }, { value: "week", label: "Week" }, { value: "month", label: "Month" }]; selected: "week" } }
    Component { id: wideSegmented; ElegantSegmentedControl { width: 380; options: [{ value: "day", label: "Day" }, { value: "week", label: "Week" }, { value: "month", label: "Month" }]; selected: "week" } }
    Component { id: accordion; ElegantAccordion { width: 320; title: "Details"; AppText { text: "Body text" } } }
    Component {
        id: chipAccordion
        ElegantAccordion {
            width: 356
            title: "A journalist asks a question by e-mail or direct message"
            leading: Component { Row { spacing: 6; ElegantToneChip { label: "Active"; tone: "success" } ElegantToneChip { label: "High priority"; tone: "warning" } } }
            trailing: Component { ElegantToneChip { label: "12 fired"; tone: "neutral" } }
            AppText { text: "Body text" }
        }
    }
    // A section with a control in its body, between two buttons, as a decision's row stands in its list.
    Component {
        id: accordionInColumn
        Column {
            spacing: 8
            CleanButton { objectName: "before"; text: "Before" }
            ElegantAccordion { objectName: "section"; width: 320; title: "Details"; CleanButton { objectName: "inside"; text: "Remove" } }
            CleanButton { objectName: "after"; text: "After" }
        }
    }
    Component { id: card; ElegantCard { width: 320; AppText { text: "Card body" } } }
    Component { id: tappableCard; ElegantCard { width: 320; tappable: true; AppText { text: "Card body" } } }
    // Cards in a column as a page lists them: a plain one, a tappable one, one that picks with
    // Space by its own handler (and draws its own ring), and a button after them.
    Component {
        id: cardColumn
        Column {
            id: cards
            property int taps: 0
            property int picks: 0
            property int ownTaps: 0
            spacing: 8
            CleanButton { objectName: "before"; text: "Before" }
            ElegantCard { objectName: "plainCard"; width: 320; AppText { text: "Not a target" } }
            ElegantCard { objectName: "tapCard"; width: 320; tappable: true; onTapped: ++cards.taps; AppText { text: "Opens" } }
            ElegantCard {
                id: ownCard
                objectName: "ownCard"
                width: 320
                tappable: true
                onTapped: ++cards.ownTaps
                Keys.onSpacePressed: ++cards.picks
                FocusRing { parent: ownCard; control: ownCard }
                AppText { text: "Picks" }
            }
            CleanButton { objectName: "after"; text: "After" }
        }
    }
    Component { id: textField; ElegantTextField { width: 320; label: "Email"; text: "ada@example.com" } }
    Component { id: emptyState; ElegantEmptyState { width: 320; title: "Nothing here yet"; message: "New items show up here." } }
    Component { id: toneChip; ElegantToneChip { label: "Urgent"; tone: "error" } }
    Component { id: statTile; ElegantStatTile { width: 160; value: "42"; label: "Open tasks" } }
    Component { id: advisory; ElegantAdvisoryCard { width: 320; label: "Heads up"; message: "Your calendar is full on Friday."; tone: "warning" } }
    Component { id: introCard; PageIntroCard { width: 320; title: "Your inbox"; body: "Everything that needs you, in one place." } }
    Component { id: errorView; FriendlyErrorView { width: 320; height: 320 } }
    Component { id: searchField; PageSearchField { width: 320; text: "budget" } }
    Component { id: dropdown; ElegantDropdownButton { label: "Sort by date" } }
    Component { id: confirmDialog; ElegantConfirmDialog { title: "Delete the draft?"; body: "This can't be undone."; confirmLabel: "Delete" } }
    Component { id: dialogHost; DialogHost { anchors.fill: parent } }
    Component { id: dialogSlot; DialogSlot {} }
    Component { id: infoDialog; ElegantInfoDialog { title: "Saved"; message: "Your changes are saved." } }
    Component { id: unsavedDialog; ElegantUnsavedChangesDialog { message: "Do you want to save your changes before leaving?" } }
    Component { id: noteArea; AppTextArea { width: 300; height: 80 } }
    // A question that asks for a line of text with its answer.
    Component {
        id: fieldConfirmDialog
        ElegantConfirmDialog {
            title: "Rename the draft?"; confirmLabel: "Rename"
            bodyComponent: ElegantTextField { objectName: "dialogField"; width: parent ? parent.width : 300; label: "Name" }
        }
    }
    Component { id: datePicker; ElegantDatePicker { initialDate: new Date(2026, 11, 15) } }
    // A calendar in a view shorter than its days.
    Component {
        id: scrolledCalendar
        Flickable {
            width: 360; height: 240
            clip: true
            contentHeight: calendarInView.y + calendarInView.height
            TextActionButton { objectName: "aboveCalendar"; text: "Before" }
            ElegantCalendarWidget { id: calendarInView; objectName: "calendar"; y: 40; width: 340; selectedDate: new Date(2026, 11, 1) }
        }
    }
    Component { id: heldCalendar; ElegantCalendarWidget { width: 340; selectedDate: new Date(2026, 11, 15) } }
    Component { id: popupMenu; CustomPopupMenu { items: [{ label: "Rename", value: "rename" }, { label: "Delete", value: "delete" }] } }
    Component { id: draggableSheet; DraggableSheet { CleanButton { objectName: "sheetButton"; text: "Keep" } } }
    Component {
        id: entrySheet
        ElegantModalSheet {
            CleanButton { objectName: "firstEntry"; text: "New contact" }
            CleanButton { objectName: "secondEntry"; text: "New list" }
            CleanButton { objectName: "thirdEntry"; text: "Import" }
        }
    }
    // A sheet asking for a text: its field takes the keys as it opens.
    Component {
        id: fieldSheet
        ElegantModalSheet {
            id: askingSheet
            firstField: sheetName
            ElegantTextField { id: sheetName; objectName: "sheetName"; width: 300; text: "Ward 4" }
            CleanButton { objectName: "sheetSave"; text: "Save"; onClicked: askingSheet.close() }
        }
    }
    // A popup as the pages make theirs from the theme's: a close button and an action that closes it.
    Component {
        id: appPopup
        AppPopup {
            id: pagePopup
            x: 120
            y: 160
            property int acted: 0
            Column {
                spacing: 8
                CleanButton { objectName: "popupClose"; text: "Close"; onClicked: pagePopup.close() }
                CleanButton { objectName: "popupAction"; text: "Apply"; onClicked: { pagePopup.close(); ++pagePopup.acted } }
            }
        }
    }
    Component {
        id: table
        ElegantTable {
            width: 440
            columns: [{ label: "Campaign", size: "flex", flex: 1, role: "name" },
                      { label: "Spend", size: "content", role: "spend", align: "right" },
                      { label: "Status", size: "fixed", width: 80, role: "status" }]
            rows: [{ name: "Spring launch", spend: "$12,345,678.90", status: "Live" }, { name: "Autumn", spend: "$5", status: "Paused" }]
        }
    }
    Component { id: scopeRow; ScopeMenuColumn.Row_ { width: 256; label: "Ward 4 Council"; iconAsset: "assets/icons/check.svg"; check: true } }
    Component { id: toastCard; ToastCard { titleText: "Saved"; messageText: "Your changes are saved."; accentColor: "#0F7B0F" } }
    // A form as the pages build one: two fields over a tap-to-unfocus area (a press beside the
    // fields takes the focus from them), and a button after them.
    Component {
        id: form
        Item {
            id: formRoot
            width: 360
            height: 320
            property alias first: first
            property alias second: second
            property alias button: formButton
            property alias blank: blank
            property string firstLabel
            property int firstMaxLines: 1
            MouseArea { anchors.fill: parent; onPressed: (mouse) => { formRoot.forceActiveFocus(); mouse.accepted = false } }
            Column {
                x: 16; y: 16
                width: 328
                spacing: 14
                ElegantTextField { id: first; width: parent.width; label: formRoot.firstLabel; hint: "Enter contact name"; maxLines: formRoot.firstMaxLines }
                ElegantTextField { id: second; width: parent.width; label: "Email"; hint: "Enter email address" }
                PrimaryButton { id: formButton; text: "Save" }
            }
            Item { id: blank; x: 0; y: 280; width: 360; height: 40 }
        }
    }
    // A form as the pages lay one out: Back, a field, and the button under test that sends it.
    Component {
        id: sendForm
        Item {
            id: sendRoot
            width: 360
            height: 240
            property Component kind
            property int backs: 0
            property int sends: 0
            readonly property alias back: back
            readonly property alias field: field
            readonly property Item send: sendLoader.item
            Column {
                x: 16; y: 16
                width: 328
                spacing: 14
                TextActionButton { id: back; objectName: "back"; text: "Back"; onClicked: ++sendRoot.backs }
                ElegantTextField { id: field; width: parent.width; label: "Message"; hint: "What's on your mind" }
                Loader {
                    id: sendLoader
                    sourceComponent: sendRoot.kind
                    onLoaded: item.clicked.connect(() => ++sendRoot.sends)
                }
            }
        }
    }
    // The dialogs with a field the pages keep: a reason under a line of text, a field that is the
    // whole body, a search field at the top of a picker.
    Component {
        id: reasonDialog
        ElegantConfirmDialog {
            title: "Decline this draft"
            confirmLabel: "Decline"
            bodyComponent: Column {
                spacing: 8
                AppText { width: parent.width; text: "Optional: provide a reason" }
                ElegantTextField { objectName: "dialogField"; width: parent.width; hint: "Reason (optional)"; maxLines: 3 }
            }
        }
    }
    Component {
        id: noteDialog
        ElegantConfirmDialog {
            title: "What should I change?"
            confirmLabel: "Send"
            bodyComponent: ElegantTextField { objectName: "dialogField"; width: parent ? parent.width : 300; hint: "e.g. shorter"; minLines: 3; maxLines: 6 }
        }
    }
    Component {
        id: searchDialog
        ElegantDialogFrame {
            Column {
                width: parent ? parent.width : 380
                spacing: 12
                AppText { text: "Bring a document into this conversation" }
                PageSearchField { objectName: "dialogField"; width: parent.width; hintText: "Search documents" }
                PrimaryButton { text: "Done" }
            }
        }
    }
    // A place for a button: with `takesReturn` it handles Return itself, as a popup or a dialog's
    // accept does.
    Component {
        id: keyHost
        Item {
            width: 240
            height: 80
            property bool takesReturn: false
            property int tookReturn: 0
            Keys.onReturnPressed: (event) => { if (takesReturn) ++tookReturn; else event.accepted = false }
        }
    }
    // A page's scroll as the pages build one: buttons down a flickable far longer than its view, a
    // sideways strip of wide buttons half-way down.
    Component {
        id: longPage
        Flickable {
            id: page
            width: 300
            height: 200
            contentWidth: width
            contentHeight: column.height
            clip: true
            Column {
                id: column
                width: page.width
                Repeater {
                    model: 6
                    delegate: AbstractButton { objectName: "above_" + index; width: 200; height: 40; text: "Above " + index; focusPolicy: Qt.StrongFocus }
                }
                Flickable {
                    objectName: "strip"
                    width: page.width
                    height: 50
                    contentWidth: strip.width
                    contentHeight: height
                    clip: true
                    Row {
                        id: strip
                        Repeater {
                            model: 4
                            delegate: AbstractButton { objectName: "side_" + index; width: 180; height: 40; text: "Side " + index; focusPolicy: Qt.StrongFocus }
                        }
                    }
                }
                Repeater {
                    model: 6
                    delegate: AbstractButton { objectName: "below_" + index; width: 200; height: 40; text: "Below " + index; focusPolicy: Qt.StrongFocus }
                }
            }
        }
    }
    // A control taller than the view it scrolls in, between two ordinary ones.
    Component {
        id: tallPage
        Flickable {
            id: tall
            width: 300
            height: 200
            contentWidth: width
            contentHeight: tallColumn.height
            clip: true
            Column {
                id: tallColumn
                AbstractButton { objectName: "before"; width: 200; height: 40; focusPolicy: Qt.StrongFocus }
                AbstractButton { objectName: "tall"; width: 200; height: 400; focusPolicy: Qt.StrongFocus }
                AbstractButton { objectName: "after"; width: 200; height: 40; focusPolicy: Qt.StrongFocus }
            }
        }
    }
    // A clipping list of full-width rows above a clipping box with a button away from its sides.
    Component {
        id: ringViews
        Column {
            spacing: 10
            ListView {
                objectName: "rows"
                width: 300
                height: 120
                clip: true
                model: 3
                delegate: PrimaryButton { objectName: "row_" + index; width: ListView.view.width; text: "Row " + index }
            }
            Item {
                width: 300
                height: 80
                clip: true
                PrimaryButton { objectName: "inset"; x: 40; y: 20; text: "Away from the sides" }
            }
            // A text button makes its ring only when the keyboard first reaches it.
            ListView {
                objectName: "textRows"
                width: 300
                height: 120
                clip: true
                model: 3
                delegate: TextActionButton { objectName: "textRow_" + index; width: ListView.view.width; text: "Row " + index }
            }
        }
    }
    // Popups whose rows reach their card's edges, as an account menu's full-width foot row does,
    // beside rows kept clear of them: a padded popup's, a sheet's, the theme's menus'.
    Component {
        id: edgeRowsPopup
        AppPopup {
            x: 100
            y: 120
            width: 240
            padding: 0
            rowKeys: true
            background: Rectangle { radius: 8; color: AppTheme.bgCard }
            contentItem: Column {
                topPadding: 20
                CleanButton { objectName: "awayRow"; x: 20; text: "Manage plan" }
                Item { width: 1; height: 12 }
                ItemDelegate {
                    id: footRow
                    objectName: "footRow"
                    width: parent.width
                    height: 44
                    focusPolicy: Qt.StrongFocus
                    text: "Sign out"
                    background: Rectangle { color: "transparent"; FocusRing { control: footRow; ringRadius: 0 } }
                }
            }
        }
    }
    Component {
        id: paddedRowsPopup
        AppPopup {
            x: 100
            y: 120
            width: 240
            padding: 6
            rowKeys: true
            background: Rectangle { radius: 10; color: AppTheme.bgCard }
            contentItem: Column {
                Repeater {
                    model: 2
                    delegate: AbstractButton {
                        id: paddedRow
                        required property int index
                        objectName: "paddedRow_" + index
                        width: 228
                        height: 40
                        focusPolicy: Qt.StrongFocus
                        background: Rectangle { radius: 6; color: "transparent"; FocusRing { control: paddedRow; ringRadius: 6 } }
                    }
                }
            }
        }
    }
    Component {
        id: rowsSheet
        ElegantModalSheet {
            title: "Assign to"
            rowKeys: true
            Repeater {
                model: 2
                delegate: AbstractButton {
                    id: sheetRow
                    required property int index
                    objectName: "sheetRow_" + index
                    width: parent ? parent.width : 300
                    height: 44
                    focusPolicy: Qt.StrongFocus
                    background: Rectangle { radius: 8; color: "transparent"; FocusRing { control: sheetRow; ringRadius: 8 } }
                }
            }
        }
    }
    Component {
        id: anchoredMenu
        Item {
            property alias menu: menu
            Rectangle { id: menuAnchor; x: 100; y: 100; width: 120; height: 32 }
            ElegantPopup { id: menu; anchor: menuAnchor; items: [{ value: "a", label: "Rename" }, { value: "b", label: "Delete" }] }
        }
    }
    // A button against one of the window's edges, as the title bar's buttons stand at its top.
    Component { id: edgeButton; TopBarIconButton { svgAsset: "assets/icons/menu.svg"; tip: "Minimise" } }
    Component { id: stockButton; AbstractButton { width: 120; height: 40; text: "Stock" } }
    Component { id: checkableButton; AbstractButton { width: 120; height: 40; checkable: true; text: "Toggle" } }
    Component { id: topBarButton; TopBarIconButton { svgAsset: "assets/icons/menu.svg"; tip: "Menu" } }
    Component { id: checkBox; ElegantCheckBox { text: "Remember me" } }
    // Three rows as a menu lays them out; with `removeOnOpen` a row opened leaves the list, as a
    // popup's row closes its popup or a menu's row makes the menu again.
    Component {
        id: keyedRows
        Column {
            id: rowsRoot
            width: 240
            property bool removeOnOpen: false
            property var labels: ["Alpha", "Beta", "Gamma"]
            property var opened: []
            Repeater {
                model: rowsRoot.labels
                ItemDelegate {
                    required property string modelData
                    objectName: "row_" + modelData
                    focusPolicy: Qt.StrongFocus
                    width: rowsRoot.width
                    height: 40
                    text: modelData
                    onClicked: {
                        rowsRoot.opened = rowsRoot.opened.concat([modelData])
                        if (rowsRoot.removeOnOpen)
                            rowsRoot.labels = rowsRoot.labels.filter(l => l !== modelData)
                    }
                }
            }
        }
    }
    SignalSpy { id: spy }
    SignalSpy { id: countSpy }

    function findByText(item, text) {
        if (!item)
            return null
        if (item.text === text && item.visible !== false && item.hasOwnProperty("elide"))
            return item
        const kids = item.children || []
        let contentSeen = false
        for (let i = 0; i < kids.length; ++i) {
            contentSeen = contentSeen || kids[i] === item.contentItem
            const hit = findByText(kids[i], text)
            if (hit)
                return hit
        }
        if (item.contentItem && !contentSeen) {
            const hit = findByText(item.contentItem, text)
            if (hit)
                return hit
        }
        return null
    }

    UserTestCase {
        id: tc
        name: "Controls"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function init() { qmlWarnings.take() }
        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function setTheme(mode) {
            AppTheme.setModeOverride(mode)
            compare(AppTheme.isDark, mode === "dark")
        }

        // Saves the item as <APP_RENDER_DIR>/<name>.png when the render option is on.
        function render(item, fileName) {
            if (appRenderDir.length === 0)
                return
            const image = grabImage(item)
            image.save(appRenderDir + "/" + fileName + ".png")
        }

        function watch(signalSpy, target, signalName) {
            signalSpy.target = null
            signalSpy.signalName = signalName
            signalSpy.target = target
            signalSpy.clear()
            return signalSpy
        }

        function noWarnings(what) {
            const lines = qmlWarnings.take()
            compare(lines.join("\n"), "", what + " logged QML warnings")
        }

        function bothThemes(rows) {
            const out = []
            for (const mode of ["dark", "light"])
                for (const r of rows)
                    out.push(Object.assign({}, r, { tag: r.tag + "-" + mode, mode: mode, name: r.tag }))
            return out
        }

        function test_loads_data() {
            return bothThemes([
                { tag: "PrimaryButton", component: primaryButton, texts: ["Continue"] },
                { tag: "CleanButton", component: cleanButton, texts: ["Save changes"] },
                { tag: "TextActionButton", component: textActionButton, texts: ["Not now"] },
                { tag: "ElegantSegmentedControl", component: segmented, texts: ["Day", "Week", "Month"] },
                { tag: "ElegantAccordion", component: accordion, texts: ["Details"] },
                { tag: "ElegantCard", component: card, texts: ["Card body"] },
                { tag: "ElegantTextField", component: textField, texts: [] },
                { tag: "ElegantEmptyState", component: emptyState, texts: ["Nothing here yet", "New items show up here."] },
                { tag: "ElegantToneChip", component: toneChip, texts: ["Urgent"] },
                { tag: "ElegantStatTile", component: statTile, texts: ["42", "Open tasks"] },
                { tag: "ElegantAdvisoryCard", component: advisory, texts: ["Your calendar is full on Friday."] },
                { tag: "PageIntroCard", component: introCard, texts: ["Your inbox"] },
                { tag: "FriendlyErrorView", component: errorView, texts: ["Something went wrong"] },
                { tag: "PageSearchField", component: searchField, texts: [] },
                { tag: "ElegantDropdownButton", component: dropdown, texts: ["Sort by date"] },
            ])
        }
        function test_loads(data) {
            setTheme(data.mode)
            const item = createTemporaryObject(data.component, root)
            verify(item, data.tag + " failed to load")
            waitForRendering(item)
            noWarnings(data.tag)
            verify(item.width > 0 && item.height > 0, data.tag + " has size " + item.width + "x" + item.height)
            verify(item.width <= root.width, data.tag + " is wider than its parent: " + item.width)
            for (const t of data.texts) {
                const label = findByText(item, t)
                verify(label, data.tag + " does not show \"" + t + "\"")
                verify(label.width > 0 && label.height > 0, "\"" + t + "\" has no size")
            }
            render(item, data.name + "-" + data.mode)
        }

        // Every tone's chip is read at 4.5:1 in both themes: its label on its tint over the card,
        // and the white label on a filled chip.
        function test_toneChipsLegible_data() {
            const rows = []
            for (const mode of ["light", "dark"])
                for (const tone of ["critical", "success", "info", "warning", "neutral"])
                    for (const filled of [false, true])
                        rows.push({ tag: mode + " " + tone + (filled ? " filled" : ""), mode: mode, tone: tone, filled: filled })
            return rows
        }
        function test_toneChipsLegible(data) {
            setTheme(data.mode)
            const chip = createTemporaryObject(toneChip, root, { tone: data.tone, filled: data.filled })
            verify(chip)
            const label = findByText(chip, "Urgent")
            verify(label)
            const behind = Qt.tint(AppTheme.bgCard, chip.color)  // on a card
            const ratio = contrastRatio(label.color, behind)
            verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2) + ":1")
        }

        // A 2,000-character title must elide or wrap inside the width it is given.
        function test_longTitle_data() {
            return bothThemes([
                { tag: "PrimaryButton", component: primaryButton, prop: "text", fixedWidth: 240 },
                { tag: "CleanButton", component: cleanButton, prop: "text", fixedWidth: 240 },
                { tag: "ElegantAccordion", component: accordion, prop: "title", fixedWidth: 320 },
                { tag: "ElegantEmptyState", component: emptyState, prop: "title", fixedWidth: 320 },
                { tag: "PageIntroCard", component: introCard, prop: "title", fixedWidth: 320 },
                { tag: "ElegantAdvisoryCard", component: advisory, prop: "message", fixedWidth: 320, grows: true },
            ])
        }
        function test_longTitle(data) {
            setTheme(data.mode)
            const box = createTemporaryQmlObject("import QtQuick; Item { width: " + data.fixedWidth + "; height: 600 }", root)
            const props = {}
            props[data.prop] = root.longTitle
            const item = createTemporaryObject(data.component, box, props)
            verify(item)
            if (data.tag.indexOf("Button") >= 0)
                item.width = Qt.binding(function() { return Math.min(item.implicitWidth, box.width) })
            waitForRendering(item)
            noWarnings(data.tag)
            verify(item.width <= box.width, data.tag + " widened to " + item.width)
            const label = findByText(item, root.longTitle)
            verify(label, "the long text is not shown")
            verify(label.width <= box.width, "label widened to " + label.width)
            verify(label.truncated || label.lineCount > 1, "the long text neither elides nor wraps")
            if (!data.grows)
                verify(item.height < 600, data.tag + " grew to " + item.height)
            render(item, data.name + "-long-" + data.mode)
        }

        function test_primaryButton_clicks_data() {
            return [{ tag: "enabled", enabled: true, expected: 1 }, { tag: "disabled", enabled: false, expected: 0 }]
        }
        function test_primaryButton_clicks(data) {
            const button = createTemporaryObject(primaryButton, root, { enabled: data.enabled })
            watch(spy, button, "clicked")
            waitForRendering(button)
            mouseClick(reached(button))
            compare(spy.count, data.expected)
            if (!data.enabled)
                render(button, "PrimaryButton-disabled-" + (AppTheme.isDark ? "dark" : "light"))
        }

        function test_cleanButton_states_data() {
            return [
                { tag: "loading", props: { isLoading: true }, expected: 0, labelShown: false },
                { tag: "disabled", props: { enabled: false }, expected: 0, labelShown: true },
                { tag: "active", props: {}, expected: 1, labelShown: true },
            ]
        }
        function test_cleanButton_states(data) {
            for (const mode of ["dark", "light"]) {
                setTheme(mode)
                const button = createTemporaryObject(cleanButton, root, data.props)
                watch(spy, button, "clicked")
                waitForRendering(button)
                noWarnings("CleanButton")
                verify(button.width > 0 && button.height > 0)
                compare(!!findByText(button, "Save changes"), data.labelShown)
                mouseClick(reached(button))
                compare(spy.count, data.expected)
                render(button, "CleanButton-" + data.tag + "-" + mode)
            }
        }

        function test_segmented_selection() {
            const control = createTemporaryObject(segmented, root)
            watch(spy, control, "changed")
            control.changed.connect(function(value) { control.selected = value })
            waitForRendering(control)
            compare(control.selectedIndex, 1)
            const month = findChild(control, "segment2")
            verify(month)
            mouseClick(reached(month))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "month")
            compare(control.selectedIndex, 2)
            const thumb = findChild(control, "thumb")
            tryCompare(thumb, "x", 4 + 2 * control.segmentWidth)
        }

        // The segments fill the track: at the control's own width as at one given to it (a
        // dialog's full width), side by side in equal shares from one padded end to the other,
        // with the thumb one segment wide over the selected one.
        function test_segmentsShareTheWidth_data() {
            return [{ tag: "own width", component: segmented, width: undefined }, { tag: "given width", component: wideSegmented, width: 380 }]
        }
        function test_segmentsShareTheWidth(data) {
            const control = createTemporaryObject(data.component, root)
            waitForRendering(control)
            if (data.width !== undefined)
                compare(control.width, data.width)
            let sum = 0
            for (let i = 0; i < 3; ++i) {
                const segment = findChild(control, "segment" + i)
                compare(segment.width, (control.width - 8) / 3, "segment " + i + " has no equal share")
                compare(segment.mapToItem(control, 0, 0).x, 4 + sum, "segment " + i + " is out of its place")
                sum += segment.width
            }
            compare(sum + 8, control.width, "the segments leave the track's end empty")
            const thumb = findChild(control, "thumb")
            compare(thumb.width, findChild(control, "segment1").width)
            tryCompare(thumb, "x", 4 + control.segmentWidth)
        }

        // A decision's row: in the 356 px column of a 900 px window the chips take a line above
        // the condition, which reads whole with its words intact; in a wide column they stay
        // beside it on one line.
        function test_accordionTitleBesideChips_data() {
            return [{ tag: "900 px window", width: 356, chipsAbove: true }, { tag: "wide", width: 900, chipsAbove: false }]
        }
        function test_accordionTitleBesideChips(data) {
            const item = createTemporaryObject(chipAccordion, root, { width: data.width })
            let title = null
            tryVerify(() => (title = findByText(item, "A journalist asks a question by e-mail or direct message")) !== null && title.width > 0)
            waitForRendering(item)
            verify(!title.truncated, "the condition is cut in " + title.width + " of " + title.implicitWidth)
            verify(title.mapToItem(item, 0, title.height).y <= item.height, "the title runs out of its header")
            verify(title.width >= 160, "the title is squeezed to " + title.width)
            verify(title.lineCount <= 2, "the condition takes " + title.lineCount + " lines")
            const chip = findByText(item, "High priority")
            const chipBottom = chip.mapToItem(item, 0, chip.height).y
            compare(chipBottom <= title.mapToItem(item, 0, 0).y, data.chipsAbove,
                    "chips end at " + chipBottom + ", title starts at " + title.mapToItem(item, 0, 0).y)
        }

        function test_accordion_expands() {
            const item = createTemporaryObject(accordion, root)
            waitForRendering(item)
            const body = findChild(item, "accordionBody")
            compare(body.height, 0)
            const collapsed = item.height
            watch(spy, item, "expansionChanged")
            mouseClick(reached(() => findChild(item, "accordionHeader")))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], true)
            tryVerify(function() { return body.height > 0 && item.height > collapsed })
            tryCompare(findChild(item, "chevron"), "rotation", 180)
            render(item, "ElegantAccordion-expanded-" + (AppTheme.isDark ? "dark" : "light"))
        }

        // Tab passes over the controls of a folded section and reaches them once it is open; folding
        // it while the keys are inside gives them to its header, so Tab goes on from there.
        function test_accordion_folded_body_keys() {
            const item = createTemporaryObject(accordionInColumn, root)
            const focusedName = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            const section = findChild(item, "section")
            mouseClick(reached(() => findChild(item, "before")))
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "section")
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "after", "Tab stops only on the folded section's header")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            compare(focusedName(), "section")
            keyClick(Qt.Key_Return)
            tryCompare(findChild(item, "accordionBody"), "height", findChild(item, "accordionBody").children[0].height)
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "inside", "the open section's control is the next stop")
            mouseClick(reached(() => findChild(section, "accordionHeader")))
            tryCompare(findChild(item, "accordionBody"), "visible", false)
            verify(section.activeFocus, "the keys come back to the folded section")
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "after")
        }

        // Reached by Tab in the dark theme, a section's header shows its focus mark plainly on the
        // dark card, as the focus ring of the other controls shows.
        function test_accordion_focus_mark() {
            setTheme("dark")
            const item = createTemporaryObject(accordion, root)
            reached(item)
            keyClick(Qt.Key_Tab)
            verify(item.activeFocus, "Tab reaches the section")
            const mark = findChild(item, "accordionFocusMark")
            compare(mark.border.width, 2)
            const c = mark.border.color, card = AppTheme.bgCard
            const seen = Qt.rgba(c.r * c.a + card.r * (1 - c.a), c.g * c.a + card.g * (1 - c.a), c.b * c.a + card.b * (1 - c.a), 1)
            const ratio = contrastRatio(seen, card)
            verify(ratio >= 3, "the focus mark stands at " + ratio.toFixed(2) + ":1 on the card")
        }

        // A tappable card's hover tint: none until the pointer first comes over the card, then one
        // that fades in from clear, and out again when the pointer leaves.
        function test_card_hover_tint() {
            const item = createTemporaryObject(tappableCard, root)
            waitForRendering(item)
            const tint = findChild(item, "cardTint")
            verify(tint)
            verify(!tint.item, "no tint before a hover")
            const hovered = AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04).a
            mouseMove(item, item.width / 2, item.height / 2)
            verify(tint.item, "made on the first hover")
            compare(tint.item.color.a, 0, "it starts clear")
            tryVerify(() => Math.abs(tint.item.color.a - hovered) < 0.002)
            mouseMove(root, root.width - 2, root.height - 2)
            tryVerify(() => tint.item.color.a === 0)
        }

        // A tappable card is a Tab stop with one focus ring, and Return, Enter or Space taps it
        // once; a card's own handler for a key keeps that key; a plain card is no stop.
        function test_card_keys() {
            const item = createTemporaryObject(cardColumn, root)
            const focusedName = () => root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : ""
            const rings = (card) => Array.from(card.children).filter(c => c.objectName === "focusRing" && c.visible).length
            mouseClick(reached(() => findChild(item, "before")))
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "tapCard")
            const tapCard = findChild(item, "tapCard")
            compare(rings(tapCard), 1)
            for (const key of [Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space])
                keyClick(key)
            compare(item.taps, 3)
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "ownCard")
            compare(rings(findChild(item, "ownCard")), 1)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(item.picks, 1)
            compare(item.ownTaps, 1)
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "after")
            compare(item.taps, 3)
        }

        function test_dialog_escape_data() {
            return bothThemes([
                { tag: "ElegantConfirmDialog", component: confirmDialog, texts: ["Delete the draft?", "This can't be undone.", "Delete", "Cancel"] },
                { tag: "ElegantInfoDialog", component: infoDialog, texts: ["Saved", "Your changes are saved.", "OK"] },
            ])
        }
        function test_dialog_escape(data) {
            setTheme(data.mode)
            const before = ModalPresence.count
            const dialog = createTemporaryObject(data.component, root)
            verify(dialog)
            const answered = watch(spy, dialog, "answered")
            const counts = watch(countSpy, ModalPresence, "countChanged")
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(ModalPresence.count, before + 1)
            noWarnings(data.tag)
            verify(dialog.width > 0 && dialog.height > 0, "dialog size " + dialog.width + "x" + dialog.height)
            for (const t of data.texts) {
                const label = findByText(dialog.contentItem, t)
                verify(label, data.tag + " does not show \"" + t + "\"")
                verify(label.width > 0, "\"" + t + "\" has no width")
            }
            render(root, data.name + "-" + data.mode)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(ModalPresence.count, before)
            compare(counts.count, 2)
            compare(answered.count, 1)
            compare(answered.signalArguments[0][0], null)
        }

        // A question of the dialog service that a tap beside it must not close (the wrong-app
        // notice) still goes with Escape, as every dialog does, answering with no choice.
        function test_serviceQuestionClosesOnEscape() {
            const answers = []
            const request = { kind: "confirm", title: "Wrong App", body: "Your account is registered on another app.",
                              confirmLabel: "Get the other app", cancelLabel: "OK", destructive: false,
                              barrierDismissible: false, finish: (result) => answers.push(result) }
            const slot = createTemporaryObject(dialogSlot, root, { request: request })
            const dialog = slot.children[0].item
            tryCompare(dialog, "opened", true)
            mouseClick(root, 4, 4)
            verify(dialog.opened, "a tap beside it leaves it open")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(answers, [null])
        }

        // The wrong-app notice's title stands after the alert icon, 8 px from it, in the warning
        // colour of either theme; a question without an icon shows the title's words alone.
        function test_serviceQuestionTitleIcon_data() {
            return bothThemes([{ tag: "with an icon", icon: "assets/icons/ui_alert.svg" }, { tag: "without an icon" }])
        }
        function test_serviceQuestionTitleIcon(data) {
            setTheme(data.mode)
            const request = { kind: "confirm", title: "Wrong App", body: "Your account is registered on another app.",
                              confirmLabel: "Get the other app", cancelLabel: "OK", destructive: false,
                              barrierDismissible: false, finish: () => {} }
            if (data.icon !== undefined)
                request.titleIcon = data.icon
            const slot = createTemporaryObject(dialogSlot, root, { request: request })
            const dialog = slot.children[0].item
            tryCompare(dialog, "opened", true)
            const title = findChild(dialog.contentItem, "dialogTitle")
            const icon = findChild(dialog.contentItem, "dialogTitleIcon")
            const titleAt = title.mapToItem(dialog.contentItem, 0, 0)
            if (data.icon === undefined) {
                verify(!icon || !icon.visible, "an icon shows before the title of a question without one")
                const row = title.parent.mapToItem(dialog.contentItem, 0, 0)
                compare(titleAt.x, row.x, "the title does not start at the dialog's edge")
            } else {
                verify(icon && icon.visible && icon.valid, "no alert icon before the title")
                compare(icon.source, data.icon)
                compare(String(icon.color), String(AppTheme.warningClr), "the icon is not in the warning colour")
                verify(contrastRatio(icon.color, AppTheme.bgCard) >= 3, "the icon fades into the card")
                const iconAt = icon.mapToItem(dialog.contentItem, 0, 0)
                compare(titleAt.x - (iconAt.x + icon.width), 8, "the gap between the icon and the title")
                verify(Math.abs(iconAt.y + icon.height / 2 - (titleAt.y + title.lineHeight / 2)) <= 1,
                       "the icon is not level with the title's line")
            }
            compare(title.text, "Wrong App")
            render(root, "ServiceQuestionTitle-" + data.tag.replace(/ /g, "-"))
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        // A dialog destroyed while it is open (its page went away) still gives its modal slot back,
        // exactly once; a 2,000-character title wraps inside the dialog, which stays inside the window.
        function test_dialog_destroyed_while_open() {
            AppTheme.setModeOverride("light")
            const before = ModalPresence.count
            const dialog = confirmDialog.createObject(root, { title: root.longTitle })
            const counts = watch(countSpy, ModalPresence, "countChanged")
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(ModalPresence.count, before + 1)
            const title = findChild(dialog.contentItem, "dialogTitle")
            verify(title.width <= dialog.width, "title widened to " + title.width)
            verify(title.truncated, "the long title is not cut at its line limit")
            verify(dialog.width <= root.width && dialog.height <= root.height,
                   "dialog " + dialog.width + "x" + dialog.height + " outgrows the window")
            noWarnings("ElegantConfirmDialog")
            render(root, "ElegantConfirmDialog-long-light")
            dialog.destroy()
            tryCompare(ModalPresence, "count", before)
            compare(counts.count, 2)
        }
            // Popups built on the template popup give themselves a size and stay inside a short window.
        function test_popups_have_a_size_data() {
            return bothThemes([{ tag: "ElegantDatePicker", component: datePicker }, { tag: "CustomPopupMenu", component: popupMenu }])
        }
        function test_popups_have_a_size(data) {
            setTheme(data.mode)
            const popup = createTemporaryObject(data.component, root)
            verify(popup)
            popup.open()
            tryCompare(popup, "opened", true)
            noWarnings(data.tag)
            verify(popup.width > 0 && popup.height > 0, data.tag + " has size " + popup.width + "x" + popup.height)
            verify(popup.contentItem.height >= popup.contentItem.implicitHeight, data.tag + " cuts its content")
            verify(popup.y >= 0 && popup.y + popup.height <= root.height, data.tag + " spans " + popup.y + "-" + (popup.y + popup.height))
            render(root, data.name + "-" + data.mode)
            popup.close()
            tryCompare(popup, "visible", false)
        }

        // A content-sized column is as wide as its widest cell or header, and the header's tint is
        // painted once, so its rounded top and its square bottom have one colour.
        function test_table_columns_and_header() {
            for (const mode of ["dark", "light"]) {
                setTheme(mode)
                const t = createTemporaryObject(table, root)
                waitForRendering(t)
                noWarnings("ElegantTable")
                const spendHeader = findChild(t, "header1")
                verify(spendHeader.width > 0, "content column has no width")
                const widest = findByText(t, "$12,345,678.90")
                verify(widest)
                verify(spendHeader.width >= widest.implicitWidth, "content column " + spendHeader.width + " narrower than its cell " + widest.implicitWidth)
                const headerLabel = findByText(spendHeader, "Spend")
                verify(headerLabel.x + headerLabel.width <= spendHeader.width + 0.5, "header text spills out of its cell")
                compare(findChild(t, "header2").width, 80)
                const header = findChild(t, "tableHeader")
                const image = grabImage(header)
                compare(String(image.pixel(header.width / 2, header.height - 2)), String(image.pixel(header.width / 2, 2)))
                render(t, "ElegantTable-" + mode)
            }
        }

        // One icon drawn in one tint and then, at the same size, in another: the second shows
        // its own tint, not the first's. The same holds for one icon given another tint (and
        // size) in place: it shows the new look, not the one it first drew.
        function test_iconTints_data() {
            return [{ tag: "red then blue", first: "#ff0000", second: "#0000ff", size: 20 },
                    { tag: "blue then red", first: "#0000ff", second: "#ff0000", size: 20 },
                    { tag: "one icon retinted", first: "#ff0000", second: "#0000ff", size: 20, inPlace: true },
                    { tag: "one icon retinted and grown", first: "#0000ff", second: "#ff0000", size: 32, inPlace: true }]
        }
        function test_iconTints(data) {
            const box = createTemporaryQmlObject("import QtQuick; Rectangle { width: 120; height: 60; color: \"white\" }", root)
            const first = createTemporaryQmlObject("import App.Theme; SvgIcon { width: 20; height: 20; source: \"assets/icons/ui_board.svg\"; color: \"" + data.first + "\" }", box)
            waitForRendering(first)
            let second = first
            if (data.inPlace) {
                first.color = data.second
                first.width = data.size
                first.height = data.size
            } else {
                second = createTemporaryQmlObject("import App.Theme; SvgIcon { x: 50; width: " + data.size + "; height: " + data.size + "; source: \"assets/icons/ui_board.svg\"; color: \"" + data.second + "\" }", box)
            }
            waitForRendering(second)
            const image = grabImage(second)
            // The drawn pixels of the second icon: each is in its tint, and they reach across
            // its whole size.
            let drawn = 0, right = 0
            for (let x = 0; x < data.size; ++x)
                for (let y = 0; y < data.size; ++y) {
                    const c = image.pixel(x, y)
                    if (c.r > 0.9 && c.g > 0.9 && c.b > 0.9)
                        continue
                    ++drawn
                    right = Math.max(right, x)
                    const want = Qt.color(data.second)
                    verify(want.r > 0.5 ? c.r > c.b : c.b > c.r, "pixel " + x + "," + y + " is " + c + ", not in " + data.second)
                }
            verify(drawn > 0, "the icon drew nothing")
            verify(right > data.size * 0.6, "the icon reaches x " + right + " of " + data.size)
        }

        // The hatch draws its hairlines every `spacing` px from its top edge and nothing between
        // them; given another colour or height in place, it shows the new look, not its first one.
        function test_hatchLines_data() {
            return [{ tag: "as made", first: "#0000ff", second: "#0000ff", height: 40 },
                    { tag: "recoloured in place", first: "#0000ff", second: "#ff0000", height: 40 },
                    { tag: "grown in place", first: "#ff0000", second: "#ff0000", height: 56 }]
        }
        function test_hatchLines(data) {
            const box = createTemporaryQmlObject("import QtQuick; Rectangle { width: 120; height: 80; color: \"white\" }", root)
            const hatch = createTemporaryQmlObject("import App.Theme; HatchLines { width: 60; height: 40; spacing: 8; lineWidth: 2; color: \"" + data.first + "\" }", box)
            waitForRendering(hatch)
            if (data.second !== data.first || data.height !== hatch.height) {
                hatch.color = data.second
                hatch.height = data.height
                waitForRendering(hatch)
            }
            const image = grabImage(box)
            const want = Qt.color(data.second)
            for (let y = 0; y < data.height - 1; y += 8) {
                const line = image.pixel(30, y)
                verify(want.r > 0.5 ? line.r > line.b : line.b > line.r, "row " + y + " is " + line + ", not in " + data.second)
                const between = image.pixel(30, y + 4)
                verify(between.r > 0.9 && between.g > 0.9 && between.b > 0.9, "row " + (y + 4) + " is " + between + ", not the ground")
            }
        }

        // A scope row shows its check mark only while it is the selected one; an unselected row
        // keeps the mark's room and draws nothing there.
        function test_scopeRowCheck_data() {
            return bothThemes([{ tag: "unselected", selected: false }, { tag: "selected", selected: true }])
        }
        function test_scopeRowCheck(data) {
            setTheme(data.mode)
            const box = createTemporaryQmlObject("import QtQuick; import App.Theme; Rectangle { width: 280; height: 60; color: AppTheme.bg }", root)
            const row = createTemporaryObject(scopeRow, box, { x: 12, y: 8, selected: data.selected })
            waitForRendering(row)
            const image = grabImage(row)
            const icon = row.contentItem.children[0]
            const at = icon.mapToItem(row, 0, 0)
            const ground = image.pixel(Math.round(at.x) - 4, Math.round(at.y + icon.height / 2))
            let marked = 0
            for (let x = Math.round(at.x); x < at.x + icon.width; ++x)
                for (let y = Math.round(at.y); y < at.y + icon.height; ++y)
                    if (String(image.pixel(x, y)) !== String(ground))
                        ++marked
            compare(marked > 0, data.selected, marked + " pixels of the mark's room differ from the row's ground")
            render(box, "ScopeRow-" + data.tag)
        }

        // The focused button is pressed once by Return, the keypad's Enter and Space, whether it
        // handles the keys itself or not, and before an item above it that takes Return; a
        // modified Return presses nothing. A check box is ticked by Space only: its Return goes on
        // to what holds it (a dialog's or sheet's default button), as the toolkit's box does.
        function test_buttonKeys_data() {
            const none = Qt.NoModifier
            return [
                { tag: "stock button, Return", component: stockButton, key: Qt.Key_Return, modifiers: none, clicks: 1 },
                { tag: "stock button, keypad Enter", component: stockButton, key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, clicks: 1 },
                { tag: "stock button, Space", component: stockButton, key: Qt.Key_Space, modifiers: none, clicks: 1 },
                { tag: "stock button, Shift+Return", component: stockButton, key: Qt.Key_Return, modifiers: Qt.ShiftModifier, clicks: 0 },
                { tag: "stock button, before an item above it", component: stockButton, key: Qt.Key_Return, modifiers: none, clicks: 1, parentTakes: true },
                { tag: "checkable button, Return", component: checkableButton, key: Qt.Key_Return, modifiers: none, clicks: 1, checked: true },
                { tag: "top bar button, Enter", component: topBarButton, key: Qt.Key_Enter, modifiers: none, clicks: 1 },
                { tag: "primary button, its own Return", component: primaryButton, key: Qt.Key_Return, modifiers: none, clicks: 1 },
                { tag: "check box, Space", component: checkBox, key: Qt.Key_Space, modifiers: none, clicks: 1, checked: true },
                { tag: "check box, Return goes on", component: checkBox, key: Qt.Key_Return, modifiers: none, clicks: 0, checked: false, parentTakes: true, passesOn: true },
                { tag: "check box, Enter goes on", component: checkBox, key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, clicks: 0, checked: false },
            ]
        }
        function test_buttonKeys(data) {
            const host = createTemporaryObject(keyHost, root, { takesReturn: !!data.parentTakes })
            const button = createTemporaryObject(data.component, host)
            // A check box counts its ticks.
            watch(spy, button, data.component === checkBox ? "toggled" : "clicked")
            reached(button).forceActiveFocus(Qt.TabFocusReason)
            verify(button.activeFocus)
            keyClick(data.key, data.modifiers)
            // Whatever the key queued has come round once this has.
            let later = false
            Qt.callLater(function() { later = true })
            tryVerify(() => later)
            compare(spy.count, data.clicks)
            if (data.checked !== undefined)
                compare(button.checked, data.checked)
            compare(host.tookReturn, data.passesOn ? 1 : 0)
            noWarnings(data.tag)
        }

        // A button the keys are on, disabled while what it started is under way, has them back
        // with its ring once enabled again; one focused by a click has them back without a ring.
        function test_keysBackAfterDisabling_data() {
            let rows = []
            for (const [name, component] of [["primary button", primaryButton], ["clean button", cleanButton],
                                             ["text action button", textActionButton]])
                for (const reason of [Qt.TabFocusReason, Qt.MouseFocusReason])
                    rows.push({ tag: name + (reason === Qt.TabFocusReason ? ", by Tab" : ", by a click"), component: component, reason: reason })
            return rows
        }
        function test_keysBackAfterDisabling(data) {
            const button = createTemporaryObject(data.component, root)
            reached(button).forceActiveFocus(data.reason)
            verify(button.activeFocus)
            const ring = data.reason === Qt.TabFocusReason
            compare(button.visualFocus, ring)
            button.enabled = false
            verify(!button.activeFocus, "a disabled button holds no keys")
            button.enabled = true
            tryVerify(() => button.activeFocus, 20000, "the keys came back")
            compare(button.visualFocus, ring, ring ? "the ring shows again" : "a click shows no ring")
            compare(findChild(button, "focusRing") !== null && findChild(button, "focusRing").visible, ring)
            noWarnings(data.tag)
        }

        // A press on a theme button takes the keys from the button Tab left them on, so Return and
        // Space then act on what was pressed (no Return meant for Send goes to Back); the click
        // shows no ring. Keys in a text field stay there, the user typing on after the press.
        function test_pressTakesTheKeys_data() {
            let rows = []
            for (const [name, component] of [["primary button", primaryButton], ["clean button", cleanButton],
                                             ["text action button", textActionButton]])
                for (const key of [Qt.Key_Return, Qt.Key_Space])
                    rows.push({ tag: name + ", " + (key === Qt.Key_Return ? "Return" : "Space"), kind: component, key: key })
            return rows
        }
        function test_pressTakesTheKeys(data) {
            const f = createTemporaryObject(sendForm, root, { kind: data.kind })
            tryVerify(() => f.send !== null)
            reached(f.back).forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(f.field.editorFocused, "Tab did not reach the field")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(f.back.activeFocus && f.back.visualFocus, "Shift+Tab did not come back to Back")
            mouseClick(reached(f.send))
            compare(f.sends, 1)
            verify(f.send.activeFocus, "the keys stayed on " + (root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : "nothing"))
            verify(!f.send.visualFocus, "a click showed the ring")
            keyClick(data.key)
            compare(f.backs, 0, "the key pressed Back")
            compare(f.sends, 2, "the key did not press what was clicked")
            // From the field the keys stay in it: what is typed next goes on in the field.
            mouseClick(reached(f.field))
            verify(f.field.editorFocused)
            keyClick("a")
            mouseClick(reached(f.send))
            compare(f.sends, 3)
            verify(f.field.editorFocused, "the press took the keys from the field")
            keyClick("b")
            compare(f.field.text, "ab")
            noWarnings(data.tag)
        }

        // The control Tab reaches is scrolled into sight in every flickable around it, in both
        // directions and down both axes, back to the very start; a click scrolls nothing.
        function within(outer, item) {
            const at = item.mapToItem(outer, 0, 0)
            return at.y >= 0 && at.y + item.height <= outer.height && at.x >= 0 && at.x + item.width <= outer.width
        }
        // The ring is never cut off by the view around its control: a full-width row gets it just
        // inside its edge, a control away from the view's sides keeps it outside, clear of its fill.
        function test_ringInsideItsView() {
            const views = createTemporaryObject(ringViews, root)
            const rows = findChild(views, "rows")
            const row = findChild(rows, "row_1")
            const inset = findChild(views, "inset")
            const textRows = findChild(views, "textRows")
            const textRow = findChild(textRows, "textRow_1")
            verify(findChild(textRow, "focusRing") === null, "a text button has no ring before the keyboard reaches it")
            for (const [control, view, outside] of [[row, rows, false], [inset, inset.parent, true], [textRow, textRows, false]]) {
                control.forceActiveFocus(Qt.TabFocusReason)
                const ring = findChild(control, "focusRing")
                tryVerify(function() { return ring.visible }, 5000, "the ring shows")
                const at = ring.mapToItem(view, 0, 0)
                verify(at.x >= 0 && at.x + ring.width <= view.width, control.objectName + ": the ring is cut at the sides")
                verify(outside ? ring.width > control.width : ring.width < control.width,
                       control.objectName + (outside ? ": the ring is not around the control" : ": the ring is not inside the row"))
            }
        }

        // In a popup the ring stays on the popup's card: a row reaching the card's edges (a
        // full-width row at its foot) gets it just inside, rounded as the card's corners are, not
        // 4 px past the card over what lies behind; a row clear of the edges keeps it outside.
        // Rows of a padded popup, of a sheet and of the theme's menus stand clear of the card's
        // edges, so their rings stay on it too.
        function test_ringStaysOnItsPopupsCard_data() {
            const edgeCard = p => p.background
            return [
                { tag: "a full-width row at the card's foot", component: edgeRowsPopup, row: "footRow", downs: 2, card: edgeCard, inside: true },
                { tag: "a row clear of the card's edges", component: edgeRowsPopup, row: "awayRow", downs: 1, card: edgeCard, inside: false },
                { tag: "a padded popup's last row", component: paddedRowsPopup, row: "paddedRow_1", downs: 2, card: edgeCard, inside: false },
                { tag: "a sheet's first row", component: rowsSheet, row: "sheetRow_0", downs: 1, card: p => p.contentItem, inside: false },
                { tag: "a right-click menu's last row", component: popupMenu, downs: 2, card: p => p.contentItem, inside: false },
                { tag: "an elegant menu's last row", component: anchoredMenu, downs: 2, inside: false,
                  card: p => findChild(p, "popupMenuLoader").item },
            ]
        }
        function test_ringStaysOnItsPopupsCard(data) {
            const made = createTemporaryObject(data.component, root)
            const popup = made.menu || made
            popup.open()
            tryVerify(() => popup.opened === undefined ? popup.shown : popup.opened, 5000, "the popup opens")
            const card = data.card(made)
            verify(card && card.width > 0, "no card")
            for (let i = 0; i < data.downs; ++i)
                keyClick(Qt.Key_Down)
            const row = data.row ? findChild(popup.contentItem, data.row) : null
            if (row)
                verify(row.activeFocus, "the arrows did not reach " + data.row)
            let ring = null
            tryVerify(() => (ring = Tree.findShownNamed(row || popup.contentItem || card, "focusRing")) !== null, 5000, "no ring shows")
            const r = ring.mapToItem(card, 0, 0, ring.width, ring.height)
            verify(r.x >= 0 && r.y >= 0 && r.x + r.width <= card.width && r.y + r.height <= card.height,
                   "the ring (" + r.x + ", " + r.y + ", " + r.width + " x " + r.height + ") is past the card ("
                   + card.width + " x " + card.height + ")")
            // At a rounded corner of the card the ring bends at least as much, or its corner stands
            // out of the card's.
            const sides = Math.min(r.x, card.width - r.x - r.width)
            const ends = Math.min(r.y, card.height - r.y - r.height)
            const cardRadius = card.radius || 0
            if (sides < cardRadius && ends < cardRadius)
                verify(Math.min(sides, ends) + ring.radius >= cardRadius - 0.5,
                       "the ring's corner (" + ring.radius + ") stands out of the card's (" + cardRadius + ")")
            if (row)
                verify(data.inside ? ring.width < row.width : ring.width > row.width,
                       data.inside ? "the ring is not inside the row" : "the ring is not around the row")
        }

        // Against an edge of the window, with no clipping view around it, the ring is drawn just
        // inside the control, where the window's edge does not cut it off.
        function test_ringInsideTheWindowEdge_data() {
            return [
                { tag: "top", x: (w, b) => (w.width - b.width) / 2, y: (w, b) => 0 },
                { tag: "top right", x: (w, b) => w.width - b.width - 2, y: (w, b) => 2 },
                { tag: "bottom", x: (w, b) => (w.width - b.width) / 2, y: (w, b) => w.height - b.height },
                { tag: "left", x: (w, b) => 0, y: (w, b) => (w.height - b.height) / 2 },
                { tag: "right", x: (w, b) => w.width - b.width, y: (w, b) => (w.height - b.height) / 2 },
            ]
        }
        function test_ringInsideTheWindowEdge(data) {
            const button = createTemporaryObject(edgeButton, root)
            const window = root.Window.window
            button.x = data.x(window, button)
            button.y = data.y(window, button)
            reached(button)
            button.forceActiveFocus(Qt.TabFocusReason)
            const ring = findChild(button, "focusRing")
            tryVerify(() => ring && ring.visible, 5000, "the ring shows")
            const at = ring.mapToItem(null, 0, 0)
            verify(at.x >= 0 && at.y >= 0 && at.x + ring.width <= window.width && at.y + ring.height <= window.height,
                   "the ring is cut by the window's edge (" + at.x + ", " + at.y + ", " + ring.width + " x " + ring.height + ")")
            verify(ring.width < button.width, "the ring is not inside the button")
        }

        // A text button's icon sits just before its words, the two centred together in the button,
        // at any width; a button without an icon makes none.
        function test_textButtonIconBesideItsWords_data() {
            return [{ tag: "its own width", width: -1 }, { tag: "wider", width: 260 }]
        }
        function test_textButtonIconBesideItsWords(data) {
            const button = createTemporaryObject(textActionButton, root, { iconSource: "assets/icons/ui_check.svg" })
            if (data.width > 0)
                button.width = data.width
            const icon = findChild(button, "buttonIcon")
            const label = findChild(button, "buttonLabel")
            verify(icon !== null && icon.visible)
            const iconAt = icon.mapToItem(button, 0, 0)
            const wordsLeft = label.mapToItem(button, 0, 0).x + label.leftPadding
                              + (label.width - label.leftPadding - label.rightPadding - label.contentWidth) / 2
            fuzzyCompare(iconAt.x + icon.width + 6, wordsLeft, 1, "the icon stands 6 px before the words")
            fuzzyCompare(iconAt.x, button.width - (iconAt.x + icon.width + 6 + label.contentWidth), 1, "the icon and words are centred")
            fuzzyCompare(iconAt.y + icon.height / 2, button.height / 2, 1, "the icon is level with the words")
            verify(button.implicitWidth >= 16 + 6 + label.contentWidth + button.leftPadding + button.rightPadding - 1)
            const plain = createTemporaryObject(textActionButton, root)
            compare(findChild(plain, "buttonIcon"), null)
        }

        // A text button's words are the theme's text in the style and weight it is given: the same
        // font, line height and cut as that text, so its size and look follow the design's styles.
        function test_textButtonWordsInTheThemesText_data() {
            return [
                { tag: "its own style", props: {}, style: "labelMedium", weight: 600 },
                { tag: "another style and weight", props: { textStyle: "bodySmall", textWeight: 400 }, style: "bodySmall", weight: 400 },
                { tag: "a display style, bold", props: { textStyle: "displayMedium", textWeight: 700 }, style: "displayMedium", weight: 700 },
                { tag: "the style's own weight", props: { textStyle: "labelSmall", textWeight: -1 }, style: "labelSmall", weight: -1 },
                { tag: "an icon before the words", props: { iconSource: "assets/icons/ui_check.svg" }, style: "labelMedium", weight: 600 },
            ]
        }
        function test_textButtonWordsInTheThemesText(data) {
            const button = createTemporaryObject(textActionButton, root, data.props)
            const label = findChild(button, "buttonLabel")
            const words = createTemporaryObject(themeText, root, { text: button.text, textStyle: data.style, weight: data.weight })
            for (const part of ["family", "pixelSize", "weight", "letterSpacing", "italic", "hintingPreference"])
                compare(label.font[part], words.font[part], "font." + part)
            for (const part of ["lineHeightMode", "lineHeight", "verticalAlignment", "elide", "textFormat", "contentWidth", "implicitHeight"])
                compare(label[part], words[part], part)
            compare(String(label.color), String(AppTheme.txtSecondary))
            compare(button.implicitHeight, words.implicitHeight + 16)
            button.textColor = AppTheme.errorText
            compare(String(label.color), String(AppTheme.errorText))
        }

        // A text button with a background of its own still shows the keyboard's ring, round as
        // that background.
        function test_textButtonRingFollowsItsBackground() {
            const button = createTemporaryObject(pillTextButton, root, { x: 40, y: 40 })
            verify(findChild(button, "focusRing") === null)
            button.forceActiveFocus(Qt.TabFocusReason)
            const ring = findChild(button, "focusRing")
            verify(ring !== null, "no ring on keyboard focus")
            tryVerify(() => ring.visible)
            compare(ring.radius, 14 + 4)
        }

        function test_focusInSight_data() {
            return [
                { tag: "Tab", key: Qt.Key_Tab, from: "above_0", order: ["above_", 6, "side_", 4, "below_", 6] },
                { tag: "Shift+Tab", key: Qt.Key_Backtab, from: "below_5", order: ["below_", 6, "side_", 4, "above_", 6] },
            ]
        }
        function test_focusInSight(data) {
            const page = createTemporaryObject(longPage, root)
            const strip = findChild(page, "strip")
            if (data.key === Qt.Key_Backtab)
                page.contentY = page.contentHeight - page.height
            const start = reached(() => findChild(page, data.from))
            start.forceActiveFocus(Qt.TabFocusReason)
            const names = []
            for (let i = 0; i < data.order.length; i += 2) {
                const n = data.order[i + 1]
                for (let k = 0; k < n; ++k)
                    names.push(data.order[i] + (data.key === Qt.Key_Tab ? k : n - 1 - k))
            }
            for (const name of names.slice(1)) {
                keyClick(data.key)
                const button = findChild(page, name)
                verify(button.activeFocus, name + " did not take the keys")
                verify(within(page, button), name + " is out of the page's sight at " + page.contentY)
                if (name.startsWith("side_"))
                    verify(within(strip, button), name + " is out of the strip's sight at " + strip.contentX)
            }
            compare(page.contentY, data.key === Qt.Key_Tab ? page.contentHeight - page.height : 0, "the last control's end is shown")
            // A click on a button half in sight gives it the focus and leaves the scroll alone.
            page.contentY = 20
            const clicked = findChild(page, "above_0")
            const y = page.contentY
            mouseClick(reached(clicked), 10, clicked.height - 5)
            verify(clicked.activeFocus)
            compare(page.contentY, y)
        }

        // A control too tall for the view stays where it is when the keys reach it partly in sight
        // (a long field scrolled to its cursor) and shows its start when out of sight.
        function test_focusInSightTooTall() {
            const page = createTemporaryObject(tallPage, root)
            const before = reached(() => findChild(page, "before"))
            before.forceActiveFocus(Qt.TabFocusReason)
            page.contentY = 150
            keyClick(Qt.Key_Tab)
            verify(findChild(page, "tall").activeFocus)
            compare(page.contentY, 150, "a part in sight moved")
            keyClick(Qt.Key_Tab)
            verify(findChild(page, "after").activeFocus)
            compare(page.contentY, page.contentHeight - page.height)
            keyClick(Qt.Key_Backtab)
            verify(findChild(page, "tall").activeFocus)
            compare(page.contentY, page.contentHeight - page.height, "back on it, its part in sight moved")
            page.contentY = page.contentHeight - page.height
            findChild(page, "before").forceActiveFocus(Qt.TabFocusReason)
            compare(page.contentY, 0)
            page.contentY = page.contentHeight - page.height
            keyClick(Qt.Key_Tab)
            compare(page.contentY, page.contentHeight - page.height, "the tall control is in sight there")
        }

        // A row reached by Tab opens once with Space, Return or Enter, also when opening it removes
        // it from its list.
        function test_itemDelegateOpensByKeys_data() {
            return [
                { tag: "Space", key: Qt.Key_Space, removeOnOpen: false },
                { tag: "Return", key: Qt.Key_Return, removeOnOpen: false },
                { tag: "Enter", key: Qt.Key_Enter, removeOnOpen: false },
                { tag: "Return, the row leaves its list", key: Qt.Key_Return, removeOnOpen: true },
                { tag: "Enter, the row leaves its list", key: Qt.Key_Enter, removeOnOpen: true },
            ]
        }
        function test_itemDelegateOpensByKeys(data) {
            const rows = createTemporaryObject(keyedRows, root, { removeOnOpen: data.removeOnOpen })
            const first = reached(() => findChild(rows, "row_Alpha"))
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const second = reached(() => findChild(rows, "row_Beta"))
            verify(second.activeFocus, "Tab did not reach the second row")
            verify(second.visualFocus, "the row reached by Tab shows no focus")
            keyClick(data.key)
            tryCompare(rows, "opened", ["Beta"])
            compare(!!findChild(rows, "row_Beta"), !data.removeOnOpen)
            noWarnings("a row opened by " + data.tag)
        }

        // A click into an empty field gives it the keyboard (a labelled one too, whose editor shows
        // once the label has floated), and a tap-to-unfocus area behind the form does not take it
        // back; typing goes in; Tab and Shift+Tab move between the controls, never typing a tab;
        // a press on a focused field's label keeps its focus; a press beside the fields takes it.
        function test_textFieldTakesTyping_data() {
            return [
                { tag: "labelled, empty", label: "Name *", maxLines: 1 },
                { tag: "labelled, empty, several lines", label: "Description *", maxLines: 3 },
                { tag: "hint only", label: "", maxLines: 1 },
            ]
        }
        function test_textFieldTakesTyping(data) {
            const f = createTemporaryObject(form, root, { firstLabel: data.label, firstMaxLines: data.maxLines })
            waitForRendering(f)
            noWarnings("form")
            mouseClick(reached(f.first))
            verify(f.first.editorFocused, "the click did not give the empty field the keyboard")
            for (const c of "Ada")
                keyClick(c)
            compare(f.first.text, "Ada")
            keyClick(Qt.Key_Tab)
            compare(f.first.text, "Ada")
            verify(f.second.editorFocused, "Tab did not move to the next field")
            keyClick("x")
            compare(f.second.text, "x")
            keyClick(Qt.Key_Tab)
            verify(f.button.activeFocus, "Tab did not move on to the button")
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(f.second.editorFocused, "Shift+Tab did not move back to the field")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(f.first.editorFocused, "Shift+Tab did not move back to the first field")
            compare(f.first.text, "Ada")
            compare(f.second.text, "x")
            // The label's corner of the focused field keeps the focus where it is.
            mouseClick(reached(f.first), 6, 4)
            verify(f.first.editorFocused, "a press on the focused field's label took its focus")
            keyClick("!")
            compare(f.first.text, "Ada!")
            mouseClick(reached(f.blank))
            verify(!f.first.editorFocused && !f.second.editorFocused, "a press beside the fields left a field focused")
            render(f, "ElegantTextField-typed-" + data.tag.replace(/[ ,*]+/g, "-"))
        }

        // A dialog kept by its page answers every time it is opened: cancelled once, it still
        // confirms the next time (and a close by Escape in between changes nothing).
        function test_dialogAnswersEachOpening_data() {
            return [
                { tag: "cancel, then confirm", first: "cancelButton", firstAnswer: false },
                { tag: "confirm, then confirm", first: "confirmButton", firstAnswer: true },
                { tag: "escape, then confirm", first: "", firstAnswer: null },
            ]
        }
        function test_dialogAnswersEachOpening(data) {
            const dialog = createTemporaryObject(confirmDialog, root)
            const answered = watch(spy, dialog, "answered")
            dialog.open()
            tryCompare(dialog, "opened", true)
            if (data.first === "")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(reached(() => findChild(dialog.contentItem, data.first)))
            tryCompare(dialog, "visible", false)
            compare(answered.count, 1)
            compare(answered.signalArguments[0][0], data.firstAnswer)
            dialog.open()
            tryCompare(dialog, "opened", true)
            mouseClick(reached(() => findChild(dialog.contentItem, "confirmButton")))
            tryCompare(dialog, "visible", false)
            compare(answered.count, 2, "the second opening did not answer")
            compare(answered.signalArguments[1][0], true)
        }

        // A sheet opened again starts the keys at its top: Tab goes to its first row, not to the
        // one the last opening left the keyboard on.
        function test_sheetKeysStartAtItsTop() {
            const sheet = createTemporaryObject(entrySheet, root)
            for (const round of [1, 2]) {
                sheet.open()
                tryCompare(sheet, "opened", true)
                keyClick(Qt.Key_Tab)
                tryVerify(() => findChild(sheet.contentItem, "firstEntry").activeFocus, 5000, "Tab lands on the first row, round " + round)
                keyClick(Qt.Key_Tab)
                verify(findChild(sheet.contentItem, "secondEntry").activeFocus, "the next Tab on the second, round " + round)
                keyClick(Qt.Key_Escape)
                tryCompare(sheet, "visible", false)
            }
        }

        // Return as the dialog opens presses its default button, the one that has the focus: a
        // question whose answer destroys something is kept, any other is confirmed, the
        // unsaved-changes question saves, a notice is dismissed. Twice, as a user opens it again.
        // With the keys taken back to the dialog's card (a press on its text), Return still
        // presses that button.
        function test_dialogReturnAtOnce_data() {
            const rows = []
            for (const onCard of [false, true]) {
                const where = onCard ? ", the keys on the card" : ""
                rows.push({ tag: "a deletion is kept" + where, component: confirmDialog, props: { confirmLabel: "Delete" }, answer: false, focused: "cancelButton", onCard: onCard },
                          { tag: "a plain question is confirmed" + where, component: confirmDialog, props: { confirmLabel: "Continue" }, answer: true, focused: "confirmButton", onCard: onCard },
                          { tag: "unsaved changes are saved" + where, component: unsavedDialog, props: {}, answer: "save", focused: "saveButton", onCard: onCard },
                          { tag: "a notice is dismissed" + where, component: infoDialog, props: {}, answer: true, focused: "dismissButton", onCard: onCard })
            }
            // Return in a question's one-line field answers it as its confirm button would.
            rows.push({ tag: "a question with a field is confirmed from the field", component: fieldConfirmDialog, props: {}, answer: true, focused: "dialogField", typed: "Q3 plan" })
            // Opened from a button, the default button takes the keys either way; it shows its ring
            // only when the keys pressed that button.
            for (const byKeys of [false, true])
                rows.push({ tag: "unsaved changes opened " + (byKeys ? "by the keys" : "by a click") + " are saved", component: unsavedDialog, props: {},
                            answer: "save", focused: "saveButton", opener: byKeys ? "keys" : "click", ring: byKeys })
            // A note being written holds the keys while a click elsewhere (the rail) asks to leave.
            rows.push({ tag: "unsaved changes opened by a click while a note is written are saved", component: unsavedDialog, props: {},
                        answer: "save", focused: "saveButton", opener: "click", fromNote: true, ring: false })
            return rows
        }
        function test_dialogReturnAtOnce(data) {
            const dialog = createTemporaryObject(data.component, root, data.props)
            const answered = watch(spy, dialog, "answered")
            const opener = data.opener ? createTemporaryObject(cleanButton, root, { x: 20, y: 20 }) : null
            if (opener) {
                opener.clicked.connect(() => dialog.open())
                reached(opener)
            }
            const note = data.fromNote ? createTemporaryObject(noteArea, root, { x: 20, y: 80 }) : null
            for (const round of [1, 2]) {
                if (opener && data.opener === "keys") {
                    for (let i = 0; i < 20 && !opener.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(opener.activeFocus, "Tab reaches the button, round " + round)
                    keyClick(Qt.Key_Space)
                } else if (opener) {
                    if (note) {
                        note.forceActiveFocus()
                        keyClick("a")
                        tryVerify(() => note.activeFocus && note.text.length === round, 20000, "the note is written, round " + round)
                    }
                    mouseClick(opener)
                } else {
                    dialog.open()
                }
                tryCompare(dialog, "opened", true)
                const focused = findChild(dialog.contentItem, data.focused)
                tryVerify(() => focused.activeFocus, 20000, data.focused + " has the keyboard, round " + round)
                if (data.ring !== undefined)
                    compare(focused.visualFocus, data.ring, "the ring shows on " + data.focused + " only when the keys opened it, round " + round)
                if (data.typed) {
                    keyClick(Qt.Key_End)
                    for (const ch of data.typed)
                        keyClick(ch)
                    tryVerify(() => focused.text.indexOf(data.typed) >= 0, 20000, "typed into the field, round " + round)
                }
                if (data.onCard) {
                    dialog.contentItem.forceActiveFocus(Qt.MouseFocusReason)
                    tryVerify(() => root.Window.window.activeFocusItem === dialog.contentItem, 20000, "the card holds the keys, round " + round)
                }
                keyClick(Qt.Key_Return)
                tryCompare(dialog, "visible", false)
                compare(answered.count, round)
                compare(answered.signalArguments[round - 1][0], data.answer, "round " + round)
            }
        }

        // A dialog opened from a button by the keys hands the keyboard back to that button however
        // it closes, with the focus ring, every time: the next Tab goes on from the button and not
        // from the top of the window.
        // The same for a question asked through DialogService, whose dialog goes when answered.
        function test_dialogGivesKeysBack_data() {
            const rows = []
            for (const service of [false, true]) {
                const how = service ? ", asked through the service" : ""
                rows.push({ tag: "Escape" + how, service: service, on: "", key: Qt.Key_Escape },
                          { tag: "its action by Return" + how, service: service, on: "confirmButton", key: Qt.Key_Return },
                          { tag: "Cancel by Space" + how, service: service, on: "cancelButton", key: Qt.Key_Space })
            }
            return rows
        }
        function test_dialogGivesKeysBack(data) {
            let dialog = data.service ? null : createTemporaryObject(confirmDialog, root)
            const host = data.service ? createTemporaryObject(dialogHost, root) : null
            // The dialog the host shows now: its slot's loader holds it.
            const asked = () => {
                for (let i = 0; i < host.children.length; ++i) {
                    const slot = host.children[i].item
                    for (let j = 0; slot && j < slot.children.length; ++j)
                        if (slot.children[j].item)
                            return slot.children[j].item
                }
                return null
            }
            const button = createTemporaryObject(cleanButton, root, { x: 20, y: 20 })
            button.clicked.connect(() => {
                if (data.service)
                    DialogService.openConfirm("Delete the draft?", "Delete", "This can't be undone.")
                else
                    dialog.open()
            })
            reached(button)
            for (let i = 0; i < 20 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab reaches the button")
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                keyClick(Qt.Key_Return)
                if (data.service)
                    tryVerify(() => (dialog = asked()) !== null, 20000, "asked, " + why)
                tryCompare(dialog, "opened", true)
                tryVerify(() => dialog.activeFocus && !button.activeFocus, 20000, "the dialog takes the keyboard, " + why)
                // Opened from the keys, its default button shows the ring from the start.
                const held = root.Window.window.activeFocusItem
                verify(held && held.visualFocus, "the dialog's button shows where the keys are, " + why)
                const target = data.on ? findChild(dialog.contentItem, data.on) : null
                for (let i = 0; target && i < 20 && !target.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                keyClick(data.key)
                if (data.service)
                    tryVerify(() => asked() === null, 20000, "the dialog has gone, " + why)
                else
                    tryCompare(dialog, "visible", false)
                tryVerify(() => button.activeFocus, 20000, "the keyboard is back on the button, " + why)
                verify(button.visualFocus, "with its ring, " + why)
            }
        }

        // Opened by a click, a dialog's default button takes the keys without the ring, as a click
        // gives them everywhere; once Tab moves them, the ring shows.
        function test_dialogOpenedByAClickShowsNoRing() {
            const dialog = createTemporaryObject(confirmDialog, root)
            const button = createTemporaryObject(cleanButton, root, { x: 20, y: 20 })
            button.clicked.connect(() => dialog.open())
            reached(button)
            for (const round of [1, 2]) {
                mouseClick(button)
                tryCompare(dialog, "opened", true)
                tryVerify(() => dialog.activeFocus, 20000, "the dialog takes the keyboard, round " + round)
                const held = root.Window.window.activeFocusItem
                verify(held && held.visualFocus === false, "no ring after a click, round " + round)
                keyClick(Qt.Key_Tab)
                tryVerify(() => root.Window.window.activeFocusItem && root.Window.window.activeFocusItem.visualFocus, 20000,
                          "Tab shows where the keys are, round " + round)
                keyClick(Qt.Key_Escape)
                tryCompare(dialog, "visible", false)
            }
        }

        // A popup opened from a button takes the keyboard, so that Escape closes it, and gives it
        // back to that button however it closes (Escape, its close button, its action, a menu row),
        // every time: with the focus ring when the keys opened it, without when a click did. A
        // button hidden while its popup was open gets nothing: the keys stay where the toolkit
        // leaves them.
        function findTextIn(item, text) {
            if (!item || item.visible === false)
                return null
            if (item.text === text)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const hit = findTextIn(kids[i], text)
                if (hit)
                    return hit
            }
            return null
        }
        function test_popupGivesKeysBack_data() {
            const rows = []
            const closings = [
                { name: "AppPopup", component: appPopup, ways: [["Escape", ""], ["its close button", "popupClose"], ["its action", "popupAction"]] },
                { name: "ElegantDatePicker", component: datePicker, ways: [["Escape", ""], ["Cancel", "cancelButton"], ["Done", "doneButton"]] },
                { name: "CustomPopupMenu", component: popupMenu, ways: [["Escape", ""], ["a row", "Rename"]] },
                { name: "DraggableSheet", component: draggableSheet, ways: [["Escape", ""]] },
                { name: "ElegantModalSheet with a first field", component: fieldSheet, ways: [["Escape", ""], ["its action", "sheetSave"]] },
            ]
            for (const popup of closings) {
                for (const by of ["keys", "click"]) {
                    for (const way of popup.ways)
                        rows.push({ tag: popup.name + " opened by " + by + ", closed by " + way[0], component: popup.component, byKeys: by === "keys", on: way[1], hides: false })
                    rows.push({ tag: popup.name + " opened by " + by + ", its button hidden meanwhile", component: popup.component, byKeys: by === "keys", on: "", hides: true })
                }
            }
            return rows
        }
        function test_popupGivesKeysBack(data) {
            const popup = createTemporaryObject(data.component, root)
            const button = createTemporaryObject(cleanButton, root, { x: 20, y: 20 })
            button.clicked.connect(() => { if (popup.openAt) popup.openAt(Qt.point(40, 120)); else popup.open() })
            // A menu's rows are drawn texts over a press area; a control is found by its name.
            const target = () => {
                if (!data.on)
                    return null
                const named = findChild(popup.contentItem, data.on)
                return named ? named : findTextIn(popup.contentItem, data.on)
            }
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.byKeys) {
                    reached(button)
                    for (let i = 0; i < 20 && !button.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(button.activeFocus, "Tab reaches the button, " + why)
                    keyClick(Qt.Key_Return)
                } else {
                    mouseClick(reached(button))
                }
                tryCompare(popup, "opened", true)
                tryVerify(() => popup.activeFocus && !button.activeFocus, 20000, "the popup takes the keyboard, " + why)
                if (data.hides)
                    button.visible = false
                const control = target()
                const pressable = control && control.focusPolicy !== undefined
                if (control && data.byKeys && pressable) {
                    // Tab walks past every control before it (a calendar's days too).
                    for (let i = 0; i < 60 && !control.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(control.activeFocus, "Tab reaches " + data.on + ", " + why)
                    keyClick(Qt.Key_Space)
                } else if (control) {
                    mouseClick(reached(target))
                } else {
                    keyClick(Qt.Key_Escape)
                }
                tryCompare(popup, "visible", false)
                if (data.hides) {
                    verify(!button.focus, "the hidden button was given the keyboard, " + why)
                    button.visible = true
                    verify(!button.activeFocus, "the button shown again holds the keyboard, " + why)
                    continue
                }
                tryVerify(() => button.activeFocus, 20000, "the keyboard is back on the button, " + why)
                compare(button.visualFocus, data.byKeys, "the focus ring, " + why)
            }
        }

        // A picker opened again starts on its day, whatever the last opening was left on: another
        // month by its button, the months view, or the keys moved off the day (each once came back).
        function test_datePickerOpensAgainOnItsDay_data() {
            return [{ tag: "another month", keys: [[Qt.Key_Tab, 4], [Qt.Key_Space, 1]] },
                    { tag: "the months view", keys: [[Qt.Key_Tab, 2], [Qt.Key_Space, 1]] },
                    { tag: "the keys moved", keys: [[Qt.Key_Tab, 5], [Qt.Key_Right, 2], [Qt.Key_Down, 1]] }]
        }
        function test_datePickerOpensAgainOnItsDay(data) {
            const picker = createTemporaryObject(datePicker, root)
            const win = root.Window.window
            for (let opening = 1; opening <= 2; ++opening) {
                picker.open()
                tryVerify(() => picker.opened && picker.activeFocus, 20000, "the picker takes the keyboard")
                const calendar = findChild(picker.contentItem, "calendar")
                compare(findChild(calendar, "headerPrimary").text, "December", "opening " + opening)
                verify(findChild(calendar, "day_2026-12-15").selected, "opening " + opening)
                if (opening === 2) {
                    for (let i = 0; i < 8 && win.activeFocusItem.objectName !== "dayGrid"; ++i)
                        keyClick(Qt.Key_Tab)
                    const ring = findChild(findChild(calendar, "day_2026-12-15"), "focusRing")
                    verify(ring && ring.visible, "the keys are on the day")
                    break
                }
                for (const [key, times] of data.keys)
                    for (let i = 0; i < times; ++i)
                        keyClick(key)
                verify(findChild(calendar, "headerPrimary").text !== "December" || data.tag === "the keys moved"
                       || calendar.model.view !== "days", "the first opening was left elsewhere")
                keyClick(Qt.Key_Escape)
                tryVerify(() => !picker.visible, 20000)
            }
            picker.close()
        }

        // Opened from the keys (Return on its button), the picker has them on its day with the
        // ring, so that the arrows move it at once and Return picks; opened by a click, the keys
        // start from the top with no ring, and a Tab walks the header first.
        function test_datePickerOpenedByTheKeysIsOnItsDay_data() {
            return [{ tag: "by the keys", byKeys: true }, { tag: "by a click", byKeys: false }]
        }
        function test_datePickerOpenedByTheKeysIsOnItsDay(data) {
            const picker = createTemporaryObject(datePicker, root)
            const button = createTemporaryObject(cleanButton, root, { x: 20, y: 20 })
            button.clicked.connect(() => picker.open())
            const win = root.Window.window
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                if (data.byKeys) {
                    reached(button)
                    for (let i = 0; i < 20 && !button.activeFocus; ++i)
                        keyClick(Qt.Key_Tab)
                    verify(button.activeFocus, "Tab reaches the button, " + why)
                    keyClick(Qt.Key_Return)
                } else {
                    mouseClick(reached(button))
                }
                tryVerify(() => picker.opened && picker.activeFocus, 20000, "the picker takes the keyboard, " + why)
                const calendar = findChild(picker.contentItem, "calendar")
                const ringOn = (day) => {
                    const ring = findChild(findChild(calendar, "day_" + day), "focusRing")
                    return !!ring && ring.visible
                }
                if (data.byKeys) {
                    compare(win.activeFocusItem.objectName, "dayGrid", why)
                    verify(ringOn("2026-12-15"), "the ring on the day, " + why)
                    keyClick(Qt.Key_Left)
                    verify(ringOn("2026-12-14"), "the arrow moved the ring, " + why)
                    keyClick(Qt.Key_Return)
                    compare(Qt.formatDate(picker.selectedDate, "yyyy-MM-dd"), "2026-12-14", "Return picks, " + why)
                } else {
                    verify(win.activeFocusItem.objectName !== "dayGrid", "the keys on the days after a click, " + why)
                    verify(!ringOn("2026-12-15"), "a ring after a click, " + why)
                    keyClick(Qt.Key_Tab)
                    compare(win.activeFocusItem.objectName, "previousMonth", why)
                }
                keyClick(Qt.Key_Escape)
                tryVerify(() => !picker.visible, 20000)
            }
        }

        // The calendar holds the day it shows: a day picked by a click, by the keys or by "Today" is
        // its selectedDate at once, so that an embedder giving it back the day it had before (a
        // dialog opened again after Cancel) has that day drawn again, in its month.
        function test_calendarHoldsTheDayItShows_data() {
            return [{ tag: "a click", how: "click" }, { tag: "the keys", how: "keys" }, { tag: "Today", how: "today" }]
        }
        function test_calendarHoldsTheDayItShows(data) {
            const calendar = createTemporaryObject(heldCalendar, root, { x: 20, y: 20 })
            const cell = (key) => findChild(calendar, "day_" + key)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                let picked = ""
                if (data.how === "click") {
                    mouseClick(reached(cell("2026-12-03")))
                    picked = "2026-12-03"
                } else if (data.how === "keys") {
                    reached(cell("2026-12-15"))
                    calendar.keysToDays(Qt.TabFocusReason)
                    keyClick(Qt.Key_Left)
                    keyClick(Qt.Key_Return)
                    picked = "2026-12-14"
                } else {
                    mouseClick(reached(findChild(calendar, "todayButton")))
                    picked = Qt.formatDate(UiLogic.now(), "yyyy-MM-dd")
                }
                compare(Qt.formatDate(calendar.selectedDate, "yyyy-MM-dd"), picked, "what it holds, " + why)
                verify(cell(picked).selected, "what it shows, " + why)
                calendar.selectedDate = new Date(2026, 11, 15)
                compare(findChild(calendar, "headerPrimary").text, "December", why)
                verify(cell("2026-12-15").selected, "the day given back is drawn, " + why)
                verify(!cell(picked) || !cell(picked).selected, "the day picked before is not, " + why)
            }
        }

        // Today's number reads on its cell in both themes (its purple once sank into the dark card).
        function test_todayReads_data() { return bothThemes([{ tag: "today" }]) }
        function test_todayReads(data) {
            AppTheme.setModeOverride(data.mode)
            const now = UiLogic.now()
            // Another day of this month is the selected one, so that today is drawn as today.
            const picker = createTemporaryObject(datePicker, root,
                                                 { initialDate: new Date(now.getFullYear(), now.getMonth(), now.getDate() === 1 ? 2 : 1) })
            picker.open()
            tryVerify(() => picker.opened, 20000)
            const calendar = findChild(picker.contentItem, "calendar")
            const today = findChild(calendar, "day_" + Qt.formatDate(now, "yyyy-MM-dd"))
            verify(today && today.today && !today.selected)
            const ratio = contrastRatio(findChild(today, "dayNumber").color, AppTheme.bgSecondary)
            verify(ratio >= 4.5, "today reads at " + ratio.toFixed(2) + ":1")
            picker.close()
            AppTheme.setModeOverride("")
        }

        // The calendar's days are one Tab stop after the header's four buttons: the keys land on
        // the selected day, the arrows move them a day or a week (into the month before or after,
        // reported as the month buttons report it) without picking, Return, Enter or Space picks
        // the day they hold, and one Tab leaves the days. A month shown by its button (holding
        // neither the selected day nor today) is entered on its first day.
        function test_calendarDaysAreOneStop_data() {
            return [{ tag: "Return", key: Qt.Key_Return }, { tag: "Enter", key: Qt.Key_Enter }, { tag: "Space", key: Qt.Key_Space }]
        }
        function test_calendarDaysAreOneStop(data) {
            const picker = createTemporaryObject(datePicker, root)
            picker.open()
            tryVerify(() => picker.opened && picker.activeFocus, 20000, "the picker takes the keyboard")
            const calendar = findChild(picker.contentItem, "calendar")
            verify(calendar)
            const months = watch(spy, calendar, "monthChanged")
            const win = root.Window.window
            const days = findChild(calendar, "dayCells")
            // The day whose ring shows, "" when none does (and a fail when two do).
            const ringedDay = () => {
                const ringed = []
                for (let i = 0; i < days.count; ++i) {
                    const ring = findChild(days.itemAt(i), "focusRing")
                    if (ring && ring.visible)
                        ringed.push(days.itemAt(i).objectName.replace("day_", ""))
                }
                verify(ringed.length <= 1, "rings on " + ringed)
                return ringed.join()
            }
            const stops = []
            for (let i = 0; i < 8 && win.activeFocusItem.objectName !== "dayGrid"; ++i) {
                keyClick(Qt.Key_Tab)
                stops.push(win.activeFocusItem.objectName)
            }
            compare(stops, ["previousMonth", "calendarTitle", "todayButton", "nextMonth", "dayGrid"], "Tab into the days")
            compare(ringedDay(), "2026-12-15", "the keys on the selected day")
            const walk = [
                [Qt.Key_Down, "2026-12-22", "December"], [Qt.Key_Down, "2026-12-29", "December"],
                [Qt.Key_Right, "2026-12-30", "December"], [Qt.Key_Down, "2027-01-06", "January"],
                [Qt.Key_Left, "2027-01-05", "January"], [Qt.Key_Up, "2026-12-29", "December"],
                [Qt.Key_Up, "2026-12-22", "December"], [Qt.Key_Up, "2026-12-15", "December"],
                [Qt.Key_Up, "2026-12-08", "December"], [Qt.Key_Up, "2026-12-01", "December"],
                [Qt.Key_Left, "2026-11-30", "November"], [Qt.Key_Right, "2026-12-01", "December"],
                [Qt.Key_Down, "2026-12-08", "December"],
            ]
            for (const [key, day, month] of walk) {
                keyClick(key)
                compare(win.activeFocusItem.objectName, "dayGrid", "the keys stay on the days, " + day)
                compare(findChild(calendar, "headerPrimary").text, month, "the month shown at " + day)
                compare(ringedDay(), day, "the ring after the arrow")
            }
            compare(months.signalArguments.map(a => Qt.formatDate(a[0], "yyyy-MM-dd")), ["2027-01-01", "2026-12-01", "2026-11-01", "2026-12-01"])
            compare(Qt.formatDate(picker.selectedDate, "yyyy-MM-dd"), "2026-12-15", "the arrows pick nothing")
            keyClick(data.key)
            compare(Qt.formatDate(picker.selectedDate, "yyyy-MM-dd"), "2026-12-08", data.tag + " picks the day")
            verify(findChild(calendar, "day_2026-12-08").selected)
            verify(picker.visible, data.tag + " on a day keeps the picker open")
            keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, "cancelButton", "one Tab leaves the days")
            compare(ringedDay(), "")
            keyClick(Qt.Key_Backtab)
            compare(win.activeFocusItem.objectName, "dayGrid")
            compare(ringedDay(), "2026-12-08", "back on the picked day")
            // November by its button: the keys enter it on day 1.
            for (let i = 0; i < 8 && win.activeFocusItem.objectName !== "previousMonth"; ++i)
                keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Space)
            compare(findChild(calendar, "headerPrimary").text, "November")
            for (let i = 0; i < 8 && win.activeFocusItem.objectName !== "dayGrid"; ++i)
                keyClick(Qt.Key_Tab)
            compare(ringedDay(), "2026-11-01", "a month without the selected day or today")
            picker.close()
        }

        // In a view shorter than the days, the day the arrows move to comes into sight, down
        // across the month's end and back up, and the view does not move for a day in sight.
        function test_calendarKeysStayInSight() {
            const view = createTemporaryObject(scrolledCalendar, root)
            const calendar = findChild(view, "calendar")
            const win = root.Window.window
            mouseClick(reached(findChild(view, "aboveCalendar")))
            for (let i = 0; i < 8 && win.activeFocusItem.objectName !== "dayGrid"; ++i)
                keyClick(Qt.Key_Tab)
            compare(win.activeFocusItem.objectName, "dayGrid")
            const walk = [[Qt.Key_Down, "2026-12-08"], [Qt.Key_Down, "2026-12-15"], [Qt.Key_Down, "2026-12-22"],
                          [Qt.Key_Down, "2026-12-29"], [Qt.Key_Down, "2027-01-05"], [Qt.Key_Down, "2027-01-12"],
                          [Qt.Key_Down, "2027-01-19"], [Qt.Key_Down, "2027-01-26"], [Qt.Key_Right, "2027-01-27"],
                          [Qt.Key_Up, "2027-01-20"], [Qt.Key_Up, "2027-01-13"], [Qt.Key_Up, "2027-01-06"]]
            for (const [key, day] of walk) {
                const before = view.contentY
                keyClick(key)
                const cell = findChild(calendar, "day_" + day)
                verify(cell, day + " shown")
                const at = cell.mapToItem(view, 0, 0).y
                verify(at >= 0 && at + cell.height <= view.height + 0.5, day + " is out of sight at " + at)
                if (key === Qt.Key_Right)
                    compare(view.contentY, before, "a day beside the last one in sight moves nothing")
            }
        }

        // A dialog that asks for text opens with the caret in its field, every time: a space typed
        // at once goes into the text and does not press the focused button.
        function test_dialogOpensInItsField_data() {
            return [
                { tag: "reason under a line", component: reasonDialog },
                { tag: "the field is the body", component: noteDialog },
                { tag: "search at the top", component: searchDialog },
            ]
        }
        function test_dialogOpensInItsField(data) {
            const dialog = createTemporaryObject(data.component, root)
            const answered = watch(spy, dialog, "answered")
            for (let opening = 0; opening < 2; ++opening) {
                dialog.open()
                tryCompare(dialog, "opened", true)
                const field = findChild(dialog.contentItem, "dialogField")
                verify(field)
                tryVerify(function() { return field.activeFocus }, 20000, "the dialog did not open in its field")
                for (const c of " no")
                    keyClick(c)
                compare(field.text, " no")
                verify(dialog.visible, "typing closed the dialog")
                compare(answered.count, opening)
                field.text = ""
                keyClick(Qt.Key_Escape)
                tryCompare(dialog, "visible", false)
                compare(answered.count, opening + 1)
            }
        }

        // A question whose answer ends something (its confirm label removes, deletes, stops,
        // withdraws or disconnects) has its confirm button in the error colour, in both themes; any
        // other keeps the filled buttons' accent. So do the destructive button variant and a
        // destructive menu row.
        function test_destructiveInTheErrorColour_data() {
            const rows = []
            for (const mode of ["dark", "light"]) {
                for (const label of ["Stop watching", "Remove", "Delete Note", "Withdraw Support", "Disconnect", "Forget it"])
                    rows.push({ tag: label + "-" + mode, mode: mode, label: label, colour: AppTheme.error })
                for (const label of ["Save snapshot", "Send", "Apply defaults"])
                    rows.push({ tag: label + "-" + mode, mode: mode, label: label, colour: AppTheme.controlAccent })
            }
            return rows
        }
        function test_destructiveInTheErrorColour(data) {
            setTheme(data.mode)
            const request = DialogService.openConfirm("Are you sure?", data.label, "Body")
            compare(request.destructive, String(data.colour) === String(AppTheme.error))
            request.finish()
            const dialog = createTemporaryObject(confirmDialog, root, { confirmLabel: data.label })
            dialog.open()
            tryCompare(dialog, "opened", true)
            const button = findChild(dialog.contentItem, "confirmButton")
            tryVerify(function() { return userInput.reachable(button) }, 20000, userInput.lastReason())
            // Read from the window once the dialog has come in (it fades and grows as it opens).
            let px = null
            tryVerify(function() {
                const scene = root.Window.window.contentItem
                const at = button.mapToItem(scene, 5, button.height / 2)
                px = grabImage(scene).pixel(Math.round(at.x), Math.round(at.y))
                return Math.abs(px.r - data.colour.r) < 0.06 && Math.abs(px.g - data.colour.g) < 0.06 && Math.abs(px.b - data.colour.b) < 0.06
            }, 20000, data.label + ": the confirm button is not " + data.colour)
            if (data.label === "Stop watching")
                render(root, "ElegantConfirmDialog-destructive-" + data.mode)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }
        function test_destructiveControls() {
            for (const mode of ["dark", "light"]) {
                setTheme(mode)
                const button = createTemporaryObject(cleanButton, root, { variant: "destructive", text: "Withdraw Your Support" })
                waitForRendering(button)
                compare(String(findChild(button, "cleanButtonFill").border.color), String(AppTheme.error))
                compare(String(findChild(button, "buttonLabel").color), String(AppTheme.errorText))
                const menu = createTemporaryQmlObject("import QtQuick; import App.Theme; ElegantPopupMenu { items: [{ value: 'del', label: 'Delete', destructive: true }] }", root)
                waitForRendering(menu)
                compare(String(findChild(menu, "rowLabel").color), String(AppTheme.errorText))
            }
        }

        // The toast's variant bar follows the card's rounded corners on the left.
        function test_toast_corners() {
            for (const mode of ["dark", "light"]) {
                setTheme(mode)
                const box = createTemporaryQmlObject("import QtQuick; import App.Theme; Rectangle { width: 400; height: 120; color: AppTheme.bg }", root)
                const toast = createTemporaryObject(toastCard, box, { x: 10, y: 10 })
                tryCompare(toast, "opacity", 1)
                waitForRendering(toast)
                const image = grabImage(box)
                const corner = image.pixel(10, 10)
                const barMiddle = image.pixel(11, 10 + toast.height / 2)
                verify(String(corner) !== String(barMiddle), "the bar fills the card's top-left corner")
                render(box, "ToastCard-" + mode)
            }
        }
    }
}
