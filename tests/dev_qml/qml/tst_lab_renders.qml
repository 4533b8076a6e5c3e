import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Dev

// Renders of the lab's first six steps (the whole scrolled page) for a founder, the poultry farm
// and a persona outside the tables, in both modes and both themes, at a wide and a narrow width,
// saved under APP_RENDER_DIR for a person to look at. Without that folder nothing is saved.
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
        name: "LabRenders"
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
            for (let step = 0; step < 6; ++step) {
                page.step = step
                const views = step === 3 ? ["running", "findings"] : [""]
                for (const view of views) {
                    const stepView = find(page, "stepColumn").item
                    if (view.length > 0)
                        stepView.view = view
                    for (const theme of ["light", "dark"]) {
                        AppTheme.setModeOverride(theme)
                        // Grow the frame to the whole scrolled page (the step lays out after the frame).
                        for (let tries = 0; tries < 10; ++tries) {
                            wait(20)  // only for the pictures: the step lays out after the frame grows
                            const h = find(page, "labScroller").contentHeight
                            if (Math.abs(frame.height - h) < 1)
                                break
                            frame.height = h
                        }
                        render(frame, appRenderDir + "/lab_step" + (step + 1) + (view ? "_" + view : "") + "_" + data.tag + "_" + theme + ".png")
                    }
                }
            }
            compare(labNetwork.requestCount, 0)
        }
    }
}
