import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Shell

// The panel header's actions as a user works them with the pointer: the format glyph copies the
// document's link and says so, Copy puts the document as edited on the clipboard, Download opens
// its menu of formats and the chosen one goes through the save dialog, More lists what the
// document allows; in both themes at a narrow and a wide panel.
Item {
    id: root
    width: 1440
    height: 900

    Component { id: panelComponent; ArtifactPanelView {} }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = find(kids[i], name)
            if (hit) return hit
        }
        if (item.contentItem && item.contentItem !== item) {
            const hit = find(item.contentItem, name)
            if (hit) return hit
        }
        return null
    }
    function shown(item) {
        for (let i = item; i; i = i.parent)
            if (!i.visible) return false
        return true
    }

    UserTestCase {
        name: "PanelHeader"
        when: windowShown

        function init() {
            shellTest.recordToasts(true)
            shellTest.takeToasts()
            shellTest.answerSaveDialogs()
        }
        function cleanup() {
            shellTest.recordToasts(false)
            shellTest.forgetSaveDialogs()
            AppTheme.setModeOverride("")
            if (AppScope.artifactPanel) AppScope.artifactPanel.close()
        }
        function render(item, fileName) {
            if (appRenderDir.length > 0)
                grabImage(item.Window.window.contentItem).save(appRenderDir + "/" + fileName + ".png")
        }

        function openPanel(data) {
            AppTheme.setModeOverride(data.theme)
            const panel = createTemporaryObject(panelComponent, root, { width: data.width, height: 700 })
            verify(panel)
            shellTest.openDocument(data.kind, data.file, "https://files.example/" + data.file)
            tryCompare(AppScope.artifactPanel, "kind", data.kind)
            const header = find(panel, "artifactPanelHeader")
            tryVerify(function() { return shown(find(header, "panelGlyph")) })
            // The next frame drawn (asked for, so that a still window answers at once).
            panel.Window.window.update()
            verify(waitForRendering(panel, 20000), "no frame drawn")
            return { panel: panel, header: header }
        }
        // The open menu has ended its opening animation.
        function menuOpened() {
            let menu = find(root.Window.window.contentItem, "popupRow0")
            while (menu && menu.menuWidth === undefined) menu = menu.parent
            return menu !== null && menu.opacity === 1 && menu.scale === 1
        }
        // A text without its line-ending style or a last line break.
        function same(text) { return text.replace(/\r\n/g, "\n").replace(/\n+$/, "") }
        // The labels of the open menu's rows, top to bottom.
        function menuLabels() {
            const labels = []
            for (let i = 0; ; ++i) {
                const row = find(root.Window.window.contentItem, "popupRow" + i)
                if (!row) return labels
                labels.push(find(row, "rowLabel").text)
            }
        }

        function test_actions_data() {
            const rows = []
            const docs = [
                { kind: "markdown", file: "launch_plan.md", download: ["Markdown (.md)", "PDF (.pdf)", "Word (.docx)"] },
                { kind: "csv", file: "pipeline_by_region.csv", download: ["CSV (.csv)", "Markdown (.md)"] }
            ]
            for (const width of [800, 1440])
                for (const theme of ["light", "dark"])
                    for (const d of docs)
                        rows.push({ tag: d.kind + "-" + width + "-" + theme, kind: d.kind, file: d.file,
                                    download: d.download, width: width, theme: theme })
            return rows
        }
        function test_actions(data) {
            const o = openPanel(data)
            const header = o.header

            // The glyph: its tooltip names the document, a click copies the link and says so.
            const glyph = find(header, "panelGlyph")
            compare(glyph.Accessible.name, "Click to copy link to\n" + data.file)
            mouseClick(reached(glyph))
            compare(shellTest.clipboardText(), "https://files.example/" + data.file)
            tryCompare(glyph.Accessible, "name", "Link copied")

            // Copy: the document's text on the clipboard, and a toast that says so.
            const text = shellTest.seedText(data.file)
            verify(text.length > 0)
            shellTest.takeToasts()
            mouseClick(reached(() => find(header, "panelCopyButton")))
            tryVerify(function() { return shellTest.clipboardText() !== "https://files.example/" + data.file }, 20000)
            compare(same(shellTest.clipboardText()), same(text))
            compare(shellTest.takeToasts(), ["Copied | "])

            // Download: the menu of formats; the document's own goes through the save dialog,
            // named after the document, and lands where the dialog points.
            const download = find(header, "panelDownloadButton")
            mouseClick(reached(download))
            tryVerify(function() { return menuLabels().length > 0 })
            compare(menuLabels(), data.download)
            tryVerify(menuOpened, 20000, "the menu's opening animation ended")
            render(root, "panel_header_download_" + data.tag)
            mouseClick(reached(() => find(root.Window.window.contentItem, "popupRow0")))
            const extension = data.kind === "markdown" ? "md" : "csv"
            tryVerify(function() { return shellTest.saveAsks().length > 0 }, 20000)
            compare(shellTest.saveAsks(), ["Save document | " + data.file + " | " + extension])
            compare(menuLabels(), [])
            tryVerify(function() { return same(shellTest.savedText(data.file)) === same(text) }, 20000)

            // More: what an editable document allows besides.
            mouseClick(reached(() => find(header, "panelMoreButton")))
            tryVerify(function() { return menuLabels().length > 0 })
            verify(menuLabels().indexOf("Save as new document") >= 0, menuLabels().join(", "))
            tryVerify(menuOpened, 20000, "the menu's opening animation ended")
            render(root, "panel_header_more_" + data.tag)
            keyClick(Qt.Key_Escape)
            tryCompare(menuLabels(), "length", 0)
        }
    }
}
