import QtQuick
import QtTest
import App.Core
import App.Theme
import App.Views

// The artifact panel's viewers with the seeded documents, in both themes at the panel's width:
// each shows its document (or its failure) and no loading state is left behind.
Item {
    id: root
    width: 520
    height: 760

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

    TestCase {
        name: "ArtifactPanelViewers"
        when: windowShown

        function cleanup() {
            AppTheme.setModeOverride("")
            if (AppScope.artifactPanel) AppScope.artifactPanel.close()
        }

        function render(item, fileName) {
            if (appRenderDir.length === 0) return
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }

        function test_viewers_data() {
            const rows = []
            const docs = [
                { kind: "pdf", file: "weekly_brief.pdf", url: "/storage/weekly_brief.pdf", shows: "pdfPages", gone: "pdfLoading" },
                { kind: "pdf", file: "", url: "http://127.0.0.1:1/brief.pdf", shows: "pdfFailed", gone: "pdfLoading" },
                { kind: "image", file: "pipeline_chart.png", url: "/storage/pipeline_chart.png", shows: "imageViewer", gone: "imageLoading" },
                { kind: "image", file: "", url: "http://127.0.0.1:1/chart.png", shows: "imageError", gone: "imageLoading" },
                { kind: "audio", file: "morning_summary.mp3", url: "/storage/morning_summary.mp3", shows: "audioCard", gone: "audioError" },
                { kind: "audio", file: "", url: "http://127.0.0.1:1/summary.mp3", shows: "audioError", gone: "audioCard" },
                { kind: "video", file: "weekly_highlights.mov", url: "/storage/weekly_highlights.mov", shows: "videoOutput", gone: "videoLoading" },
                { kind: "video", file: "", url: "http://127.0.0.1:1/clip.mp4", shows: "videoError", gone: "videoLoading" },
                { kind: "docx", file: "board_update.docx", url: "/storage/board_update.docx", shows: "downloadOnlyMessage", gone: "" },
                { kind: "csv", file: "pipeline_by_region.csv", url: "", shows: "", gone: "" },
                { kind: "markdown", file: "launch_plan.md", url: "", shows: "markdownPreview", gone: "" },
                { kind: "xlsx", file: "quarterly_revenue.xlsx", url: "", shows: "", gone: "" }
            ]
            for (const theme of ["light", "dark"])
                for (const d of docs)
                    rows.push({ tag: d.kind + (d.file === "" ? "-unreachable" : "") + "-" + theme, kind: d.kind, file: d.file,
                                url: d.url, shows: d.shows, gone: d.gone, theme: theme })
            return rows
        }
        function test_viewers(data) {
            AppTheme.setModeOverride(data.theme)
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            verify(panel)
            shellTest.openDocument(data.kind, data.file, data.url)
            tryCompare(AppScope.artifactPanel, "kind", data.kind)
            if (data.shows !== "")
                tryVerify(function() { const it = find(panel, data.shows); return it && shown(it) }, 8000, data.shows)
            if (data.gone !== "")
                tryVerify(function() { const it = find(panel, data.gone); return !it || !shown(it) }, 8000, data.gone)
            wait(200)
            render(panel, "panel_" + data.kind + (data.file === "" ? "_unreachable" : "") + "_" + data.theme)
        }

        // A PDF link the storage refuses (expired, forbidden, unsigned) shows the expired message
        // without "Try again", and no loading or failure state; the action strip stays.
        function test_pdfExpired_data() {
            return [
                { tag: "410-light", status: 410, theme: "light" },
                { tag: "410-dark", status: 410, theme: "dark" },
                { tag: "403-dark", status: 403, theme: "dark" },
                { tag: "401-light", status: 401, theme: "light" }
            ]
        }
        function test_pdfExpired(data) {
            AppTheme.setModeOverride(data.theme)
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            verify(panel)
            shellTest.openDocument("pdf", "", shellTest.refusingUrl(data.status, "brief.pdf"))
            tryCompare(AppScope.artifactPanel, "kind", "pdf")
            tryVerify(function() { const it = find(panel, "pdfExpired"); return it && shown(it) }, 8000, "expired message")
            const expired = find(panel, "pdfExpired")
            compare(find(expired, "mediaMessageText").text, "This link has expired. Ask for the PDF again in chat.")
            verify(!shown(find(expired, "mediaMessageAction")), "no Try again")
            verify(!shown(find(panel, "pdfFailed")), "no failure message")
            verify(!shown(find(panel, "pdfLoading")), "no loading state")
            verify(shown(find(panel, "pdfDownloadButton")), "the action strip stays")
            wait(200)
            render(panel, "panel_pdf_expired_" + data.status + "_" + data.theme)
        }

        // The seeded video opens in the panel and plays: the player reports its duration, the
        // whole bar counts as buffered (a complete local copy), and the position, its text and
        // the bar's played part move on while it plays, in the one viewer made for it.
        function test_seededVideoPlays() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("video", "weekly_highlights.mov", "/storage/weekly_highlights.mov")
            tryVerify(function() { const it = find(panel, "videoOutput"); return it && shown(it) }, 8000, "video shown")
            const output = find(panel, "videoOutput")
            const video = AppScope.artifactPanel.artifact
            tryCompare(video, "durationText", "00:02", 8000)
            compare(video.sliderMaximum, 2000)
            const buffered = find(panel, "videoBuffered")
            tryCompare(buffered, "width", buffered.parent.width)
            tryVerify(function() { return video.isPlaying }, 8000, "playing")
            const progress = find(panel, "videoProgress")
            tryVerify(function() { return video.sliderValue >= 500 }, 8000, "the position moves on")
            verify(progress.value > 0, "the bar follows the position")
            verify(find(progress, "videoPlayed").width > 0, "the played part grows")
            tryCompare(find(panel, "videoPosition"), "text", "00:01", 8000)
            verify(find(panel, "videoOutput") === output, "the viewer is the one first made")
            wait(2500)
            render(panel, "panel_video_opened")
            // Paused and closed, and its teardown waited for, before the next case: a video viewer
            // torn down while it plays can crash the case after it.
            AppScope.artifactPanel.setVisibility(false)
            wait(200)
            AppScope.artifactPanel.setVisibility(true)
            AppScope.artifactPanel.close()
            wait(1000)
        }

        function test_wordMessage() {
            createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("docx", "board_update.docx", "/storage/board_update.docx")
            const panel = root.children[root.children.length - 1]
            tryVerify(function() { return find(panel, "downloadOnlyMessage") !== null })
            compare(find(panel, "downloadOnlyMessage").text, "Ready to download. Word documents open in Word or Pages.")
            compare(find(panel, "downloadOnlyButton").text, "Download")
        }
    }
}
