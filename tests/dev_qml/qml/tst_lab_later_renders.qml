import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Dev

// Renders of the lab's last four steps (the whole scrolled page) for a founder, the poultry farm
// and a persona outside the tables, in both modes and both themes, at a wide and a narrow width,
// with the strategize step's first question and the dashboard's report as well; and of the
// strategy-card gallery's two drafts. Saved under APP_RENDER_DIR for a person to look at.
Item {
    id: root
    width: 1400
    height: 900

    readonly property var stranger: ({ id: "nobody", label: "Nobody · Test persona", isIndividual: true, name: "Nobody",
                                       descriptor: "someone · somewhere", headline: "Doing something — somewhere",
                                       stage: "early", currentStrategy: "(none)", currentRhythm: "fresh setup",
                                       vertical: "other-individual", connections: [] })

    Component {
        id: framed
        Rectangle {
            property alias page: labPage
            color: AppTheme.bg
            OnboardingLabPage { id: labPage; anchors.fill: parent }
        }
    }
    Component {
        id: galleryFramed
        Rectangle {
            property alias page: gallery
            color: AppTheme.bg
            StrategyCardGalleryPage { id: gallery; anchors.fill: parent }
        }
    }
    Component { id: manualClock; LabManualClock {} }

    function find(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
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
        name: "LabLaterRenders"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride("") }

        function cleanupTestCase() { AppTheme.setModeOverride("") }

        function render(frame, file) {
            let done = false
            frame.grabToImage(function(result) { result.saveToFile(file); done = true })
            tryVerify(function() { return done }, 20000)
        }

        function test_steps_data() {
            const rows = []
            for (const persona of ["b2b-founder", "poultry", "nobody"])
                for (const mode of ["fresh", "reonboarding"])
                    for (const width of [1400, 760])
                        rows.push({ tag: persona + "_" + mode + "_" + width, persona: persona, mode: mode, width: width })
            return rows
        }
        function test_steps(data) {
            if (appRenderDir.length === 0)
                skip("APP_RENDER_DIR not set")
            const frame = createTemporaryObject(framed, root, { width: data.width, height: 900 })
            const page = frame.page
            page.persona = data.persona === "nobody" ? root.stranger : LabFixtures.persona(data.persona)
            page.mode = data.mode
            const clock = createTemporaryObject(manualClock, root)
            for (let step = 6; step < 10; ++step) {
                page.step = step
                const stepView = find(page, "stepColumn").item
                const views = step === 7 ? ["composing", "q1"] : step === 9 ? ["warmingUp", "reportLanded"] : [""]
                if (step === 7)
                    stepView.composingState.clock = clock  // a still caption for the picture
                for (const view of views) {
                    if (view === "q1")
                        stepView.composingState.selectPhase(1)
                    if (view === "reportLanded")
                        stepView.dashboardState = "reportLanded"
                    for (const theme of ["light", "dark"]) {
                        AppTheme.setModeOverride(theme)
                        waitForRendering(frame)
                        // The whole page: its height once the step in view is laid out.
                        tryVerify(function() {
                            const h = find(page, "labScroller").contentHeight
                            const same = frame.height === h
                            frame.height = h
                            return same
                        }, 20000)
                        wait(400)  // the chips' colour fades to the new theme
                        waitForRendering(frame)
                        render(frame, appRenderDir + "/lab_step" + (step + 1) + (view ? "_" + view : "") + "_" + data.tag + "_" + theme + ".png")
                    }
                }
            }
            compare(labNetwork.requestCount, 0)
        }

        function test_gallery_data() {
            const rows = []
            for (const draft of [0, 1])
                for (const width of [1200, 760])
                    rows.push({ tag: "draft" + draft + "_" + width, draft: draft, width: width })
            return rows
        }
        function test_gallery(data) {
            if (appRenderDir.length === 0)
                skip("APP_RENDER_DIR not set")
            const frame = createTemporaryObject(galleryFramed, root, { width: data.width, height: 900 })
            frame.page.gallery.select(data.draft)
            for (const theme of ["light", "dark"]) {
                AppTheme.setModeOverride(theme)
                frame.height = find(frame.page, "galleryScroller").contentHeight + 56
                wait(400)  // only for the pictures: the chips' colour fades to the new theme
                waitForRendering(frame)
                render(frame, appRenderDir + "/gallery_" + data.tag + "_" + theme + ".png")
            }
            compare(labNetwork.requestCount, 0)
        }
    }
}
