import QtQuick
import QtQuick.Pdf
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Shell

// The artifact panel's viewers with the seeded documents, in both themes at the panel's width:
// each shows its document (or its failure) and no loading state is left behind.
Item {
    id: root
    width: 520
    height: 760

    Component { id: panelComponent; ArtifactPanelView {} }
    Component { id: focusTaker; TextInput { width: 10; height: 10 } }
    Component { id: readerHold; Image { asynchronous: true; cache: false } }
    // A document its viewer let go of.
    property QtObject releasedDocument: null
    Component { id: markdownVariantComponent; MarkdownText { width: 600; text: "# Title\n\n## Section\n\nBody text" } }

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
    // The shown items called `name` under `item`.
    function countShown(item, name) {
        if (!item || !item.visible) return 0
        let n = item.objectName === name ? 1 : 0
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            n += countShown(kids[i], name)
        return n
    }
    // A popup is an item's resource, not one of its children.
    function findPopup(item, name) {
        const res = item.resources || []
        for (let i = 0; i < res.length; ++i)
            if (res[i].objectName === name) return res[i]
        return null
    }
    // The shown cell of a table-like view at a point of the window.
    function cellAt(view, windowX, windowY) {
        const p = view.contentItem.mapFromItem(null, windowX, windowY)
        return view.contentItem.childAt(p.x, p.y)
    }
    // The last shown item called `name` under `item` that covers a point of the window: the one
    // drawn on top there, which a press at that point reaches.
    function shownAt(item, name, windowX, windowY) {
        if (!item || !item.visible) return null
        let hit = null
        const p = item.mapFromItem(null, windowX, windowY)
        if (item.objectName === name && p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height) hit = item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const inner = shownAt(kids[i], name, windowX, windowY)
            if (inner) hit = inner
        }
        return hit
    }
    function topOf(item) { return item.mapToItem(null, 0, 0).y }
    function leftOf(item) { return item.mapToItem(null, 0, 0).x }
    // The shown delegate of a table or header view that holds a cell (row -1: any row).
    function delegateAt(view, row, column) {
        const kids = view.contentItem.children
        for (let i = 0; i < kids.length; ++i) {
            const it = kids[i]
            if (it.visible && it.width > 0 && it.column === column && (row < 0 || it.row === row)) return it
        }
        return null
    }
    // The shown column titles of a grid, in the order drawn: the frozen start block, the
    // scrolling columns, the frozen end block.
    function drawnTitles(grid, kind) {
        const out = []
        const names = kind === "csv" ? ["csvFrozenStartHeader", "csvColumnHeader", "csvFrozenEndHeader"]
                                     : ["xlsxFrozenStartTitles", "xlsxColumnTitles", "xlsxFrozenEndTitles"]
        for (const name of names) {
            const header = find(grid, name)
            if (!header || !shown(header)) continue
            const cells = []
            const kids = header.contentItem.children
            for (let i = 0; i < kids.length; ++i)
                if (kids[i].visible && kids[i].width > 0 && kids[i].column !== undefined) cells.push(kids[i])
            cells.sort(function(a, b) { return a.x - b.x })
            for (const c of cells) out.push(find(c, kind === "csv" ? "csvColumnName" : "xlsxColumnTitle").text)
        }
        return out
    }

    UserTestCase {
        name: "ArtifactPanelViewers"
        when: windowShown

        function cleanup() {
            shellTest.letGoOfImageReader()
            AppTheme.setModeOverride("")
            root.width = 520
            if (AppScope.artifactPanel) AppScope.artifactPanel.close()
        }

        // A picture, when asked for: taken once images and fades have settled (no check waits for it).
        function render(item, fileName, settleMs) {
            if (appRenderDir.length === 0) return
            // A picture only, when asked for: fades settle first; no check waits on it.
            wait(settleMs === undefined ? 200 : settleMs)
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        // The next frame drawn, by which a change of the columns or a scroll is laid out. The frame
        // is asked for, so that a view with nothing to change answers at once instead of after
        // waitForRendering's whole timeout; no frame at all fails the case.
        function nextFrame(item) {
            item.Window.window.update()
            verify(waitForRendering(item, 20000), "no frame drawn")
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
                tryVerify(function() { const it = find(panel, data.shows); return it && shown(it) }, 20000, data.shows)
            if (data.gone !== "")
                tryVerify(function() { const it = find(panel, data.gone); return !it || !shown(it) }, 20000, data.gone)
            render(panel, "panel_" + data.kind + (data.file === "" ? "_unreachable" : "") + "_" + data.theme)
        }

        // A PDF's pages are drawn on the image reader's thread, which a busy machine can hold back
        // for as long as it likes. The panel closed (and another PDF opened) while the reader is
        // held leaves the first document as it was, its source too (a new one drops the file the
        // reader draws from), and only lets go of its PDF; the reader let go draws what it was
        // asked for without a crash.
        function test_pdfDocumentOutlastsTheImageReader() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("pdf", "weekly_brief.pdf", "/storage/weekly_brief.pdf")
            tryVerify(function() { const it = find(panel, "pdfPages"); return it && it.item && shown(it) }, 20000, "pages")
            releasedDocument = find(panel, "pdfViewer").pdf
            const source = releasedDocument.source.toString()
            verify(source.endsWith(".pdf"), source)
            const hold = createTemporaryObject(readerHold, root, { source: shellTest.holdImageReader() })
            tryVerify(function() { return shellTest.imageReaderHeld() }, 20000, "the reader is held")
            AppScope.artifactPanel.close()
            tryVerify(function() { return find(panel, "pdfViewer") === null }, 20000, "the viewer is gone")
            tryCompare(releasedDocument, "pageCount", 0)
            compare(releasedDocument.source.toString(), source)
            shellTest.openDocument("pdf", "weekly_brief.pdf", "/storage/weekly_brief.pdf")
            tryVerify(function() { const it = find(panel, "pdfViewer"); return it && it.pdf && it.pdf !== releasedDocument }, 20000,
                      "a document of its own")
            compare(releasedDocument.source.toString(), source)
            shellTest.letGoOfImageReader()
            tryCompare(hold, "status", Image.Ready, 20000)
            tryVerify(function() { const it = find(panel, "pdfPages"); return it && it.item && shown(it) }, 20000, "the second one's pages")
            verify(releasedDocument !== null, "kept")
        }

        // A PDF that failed to come is fetched again by "Try again", pressed from the keys: the new
        // copy gets a document of its own and its pages show; the failed state goes.
        function test_pdfTryAgainShowsThePages() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("pdf", "", shellTest.refusedOnceUrl("weekly_brief.pdf"))
            tryVerify(function() { const it = find(panel, "pdfFailed"); return it && shown(it) }, 20000, "the failure")
            const again = find(find(panel, "pdfFailed"), "mediaMessageAction")
            verify(shown(again), "Try again")
            again.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(function() { const it = find(panel, "pdfPages"); return it && it.item && shown(it) }, 20000, "the pages")
            verify(!shown(find(panel, "pdfFailed")), "the failure is gone")
            verify(!shown(find(panel, "pdfLoading")), "no loading state")
            const document = find(panel, "pdfViewer").pdf
            verify(document.source.toString().endsWith(".pdf"), document.source.toString())
            compare(document.pageCount, 1)
        }

        // A PDF's page fits the panel's width as a browser shows it: in a narrow panel the whole
        // width of the page is in sight, and a panel wider than the page draws it at its own size.
        function test_pdfPageFitsThePanel_data() {
            return [
                { tag: "narrow", width: 360 },
                { tag: "the panel's usual width", width: 520 },
                { tag: "wider than the page", width: 900 },
            ]
        }
        function test_pdfPageFitsThePanel(data) {
            root.width = data.width
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("pdf", "weekly_brief.pdf", "/storage/weekly_brief.pdf")
            tryVerify(function() { const it = find(panel, "pdfPages"); return it && it.item && shown(it) }, 20000, "pages")
            const pages = find(panel, "pdfPages")
            const pdf = find(panel, "pdfViewer").pdf
            const pageWidth = pdf.maxPageWidth
            verify(pageWidth > 0)
            tryVerify(function() { return pages.width === data.width }, 20000, "the panel's width")
            const drawn = pageWidth * pages.item.renderScale
            if (pageWidth + 40 <= pages.width)
                compare(pages.item.renderScale, 1, "drawn at its own size")
            else
                verify(drawn <= pages.width - 30 && drawn >= pages.width - 50, "the page drawn " + drawn + " px wide in " + pages.width)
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
            tryVerify(function() { const it = find(panel, "pdfExpired"); return it && shown(it) }, 20000, "expired message")
            const expired = find(panel, "pdfExpired")
            compare(find(expired, "mediaMessageText").text, "This link has expired. Ask for the PDF again in chat.")
            verify(!shown(find(expired, "mediaMessageAction")), "no Try again")
            verify(!shown(find(panel, "pdfFailed")), "no failure message")
            verify(!shown(find(panel, "pdfLoading")), "no loading state")
            verify(shown(find(panel, "pdfDownloadButton")), "the action strip stays")
            render(panel, "panel_pdf_expired_" + data.status + "_" + data.theme)
        }

        // The seeded video opens in the panel and plays: the player reports its duration, the
        // whole bar counts as buffered (a complete local copy), and the position, its text and
        // the bar's played part move on while it plays, in the one viewer made for it.
        function test_seededVideoPlays() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("video", "weekly_highlights.mov", "/storage/weekly_highlights.mov")
            tryVerify(function() { const it = find(panel, "videoOutput"); return it && shown(it) }, 20000, "video shown")
            const output = find(panel, "videoOutput")
            const video = AppScope.artifactPanel.artifact
            tryCompare(video, "durationText", "00:02", 20000)
            compare(video.sliderMaximum, 2000)
            const buffered = find(panel, "videoBuffered")
            tryCompare(buffered, "width", buffered.parent.width)
            tryVerify(function() { return video.isPlaying }, 20000, "playing")
            const progress = find(panel, "videoProgress")
            tryVerify(function() { return video.sliderValue >= 500 }, 20000, "the position moves on")
            verify(progress.value > 0, "the bar follows the position")
            verify(find(progress, "videoPlayed").width > 0, "the played part grows")
            tryCompare(find(panel, "videoPosition"), "text", "00:01", 20000)
            verify(find(panel, "videoOutput") === output, "the viewer is the one first made")
            render(panel, "panel_video_opened", 2500)
            // Paused and closed, and its teardown waited for, before the next case: a video viewer
            // torn down while it plays can crash the case after it.
            AppScope.artifactPanel.setVisibility(false)
            tryVerify(function() { return !video.isPlaying }, 20000, "paused")
            AppScope.artifactPanel.setVisibility(true)
            AppScope.artifactPanel.close()
            tryVerify(function() { return find(panel, "videoOutput") === null }, 20000, "the viewer gone")
            // The player's own threads wind down after its viewer has gone: nothing to watch for.
            wait(1000)  // the player's own threads wind down after its viewer has gone: nothing to watch for
        }

        // A long and wide CSV: the row numbers and the column letters make only the cells in sight,
        // stay beside the rows and columns they name wherever the table is scrolled, and keep
        // their clicks and menus; inserted rows and columns reach them.
        function test_csvHeadersFollowTheTable() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openGeneratedCsv(3000, 60)
            tryVerify(function() { const it = find(panel, "csvTable"); return it && shown(it) && it.rows === 3000 }, 20000, "grid shown")
            const grid = find(panel, "csvGrid")
            const table = find(grid, "csvTable")
            const numbers = find(grid, "csvRowNumbers")
            const header = find(grid, "csvColumnHeader")
            nextFrame(grid)
            const shownNumbers = countShown(numbers, "csvRowNumber")
            const shownLetters = countShown(header, "csvColumnLetter")
            verify(shownNumbers > 0 && shownNumbers < 60, "row numbers made: " + shownNumbers)
            verify(shownLetters > 0 && shownLetters < 10, "column letters made: " + shownLetters)

            const cases = [
                { tag: "start", y: 0, x: 0 },
                { tag: "middle", y: 1500 * 32 + 10, x: 30 * 160 + 40 },
                { tag: "end", y: table.contentHeight - table.height, x: table.contentWidth - table.width }
            ]
            for (const c of cases) {
                table.contentY = c.y
                table.contentX = c.x
                nextFrame(grid)
                const atX = leftOf(table) + 5, atY = topOf(table) + 40
                const body = cellAt(table, atX, atY)
                const number = cellAt(numbers, leftOf(numbers) + 5, atY)
                verify(body && number, c.tag + ": cells in sight")
                compare(number.row, body.row, c.tag + ": the number beside the row")
                compare(topOf(number), topOf(body), c.tag + ": the number level with its row")
                const letter = cellAt(header, atX, topOf(header) + 5)
                verify(letter, c.tag + ": a letter in sight")
                compare(letter.column, body.column, c.tag + ": the letter above the column")
                compare(leftOf(letter), leftOf(body), c.tag + ": the letter over its column")
                compare(countShown(numbers, "csvRowNumber"), shownNumbers, c.tag + ": no more row numbers made")
            }

            // A row number selects its row and opens the row's menu; a column letter the column's.
            table.contentY = 1500 * 32
            table.contentX = 30 * 160
            nextFrame(grid)
            // Found by its place once the scroll is laid out: the cell there then is row 1500's.
            const number = reached(() => cellAt(numbers, leftOf(numbers) + 5, topOf(numbers) + 5))
            mouseClick(number)
            compare(grid.currentRow, 1500)
            const rowMenu = findPopup(grid, "csvRowMenu")
            tryCompare(rowMenu, "opened", true)
            compare(rowMenu.row, 1500)
            rowMenu.close()
            tryCompare(rowMenu, "visible", false)
            // The row's number made its first cell current, and the grid slid back to show it;
            // scrolled out to column 30 again once it has, and that column's letter clicked.
            tryVerify(function() { return table.contentX === 0 }, 20000, "the grid shows the row's first cell")
            table.contentX = 30 * 160
            const letter = reached(() => {
                const c = cellAt(header, leftOf(header) + 5, topOf(header) + 5)
                return c && c.column === 30 ? c : null
            })
            mouseClick(letter, 5, 5, Qt.RightButton)
            const columnMenu = findPopup(grid, "csvColumnMenu")
            tryCompare(columnMenu, "opened", true)
            compare(columnMenu.column, 30)
            columnMenu.close()
            tryCompare(columnMenu, "visible", false)

            // A column inserted right of the current one and a row added at the end show up.
            grid.currentColumn = 30
            mouseClick(reached(() => find(grid, "insertColumnButton")))
            grid.currentRow = -1
            mouseClick(reached(() => find(grid, "insertRowButton")))
            verify(find(panel, "csvGrid") === grid, "the edited document keeps its grid")
            tryCompare(table, "rows", 3001)
            compare(table.columns, 61)
            table.contentY = table.contentHeight - table.height
            table.contentX = 30 * 160
            nextFrame(grid)
            const inserted = cellAt(header, leftOf(header) + 165, topOf(header) + 40)
            verify(inserted, "the inserted column's header")
            compare(inserted.column, 31)
            compare(find(inserted, "csvColumnName").text, "column_61")
            const last = cellAt(numbers, leftOf(numbers) + 5, topOf(table) + table.height - 5)
            compare(last.row, 3000)
            compare(find(last, "csvRowNumberText").text, "3001")
        }

        function test_wordMessage() {
            createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("docx", "board_update.docx", "/storage/board_update.docx")
            const panel = root.children[root.children.length - 1]
            tryVerify(function() { return find(panel, "downloadOnlyMessage") !== null })
            compare(find(panel, "downloadOnlyMessage").text, "Ready to download. Word documents open in Word or Pages.")
            compare(find(panel, "downloadOnlyButton").text, "Download")
            // The body's own download button fetches the document, not an empty address.
            verify(find(panel, "downloadOnlyView").downloadUrl.endsWith("/storage/board_update.docx"))
        }

        // The header offers what each document allows, at a narrow and a wide panel: Markdown its
        // mode toggle, copy, save, download and More; a CSV no toggle; a workbook no copy; a
        // picture only close. A document opened from bytes cannot be saved back: "Saved copy only".
        // The Markdown sheet is at most 800 wide and centred; a workbook shows its tabs.
        function test_headerActions_data() {
            const rows = []
            const docs = [
                { kind: "markdown", file: "launch_plan.md", toggle: true, copy: true, save: true, more: true },
                { kind: "csv", file: "pipeline_by_region.csv", toggle: false, copy: true, save: true, more: true },
                { kind: "xlsx", file: "quarterly_revenue.xlsx", toggle: false, copy: false, save: true, more: true },
                { kind: "image", file: "pipeline_chart.png", toggle: false, copy: false, save: false, more: false }
            ]
            for (const width of [800, 1440])
                for (const theme of ["light", "dark"])
                    for (const d of docs)
                        rows.push({ tag: d.kind + "-" + width + "-" + theme, kind: d.kind, file: d.file, width: width,
                                    theme: theme, toggle: d.toggle, copy: d.copy, save: d.save, more: d.more })
            return rows
        }
        function test_headerActions(data) {
            AppTheme.setModeOverride(data.theme)
            const panel = createTemporaryObject(panelComponent, root, { width: data.width, height: 900 })
            verify(panel)
            shellTest.openDocument(data.kind, data.file, data.kind === "image" ? "/storage/" + data.file : "")
            tryCompare(AppScope.artifactPanel, "kind", data.kind)
            const header = find(panel, "artifactPanelHeader")
            compare(shown(find(header, "panelModeToggle")), data.toggle, "toggle")
            compare(shown(find(header, "panelCopyButton")), data.copy, "copy")
            compare(shown(find(header, "panelSaveButton")), data.save, "save")
            compare(shown(find(header, "panelDownloadButton")), data.save, "download")
            compare(shown(find(header, "panelMoreButton")), data.more, "more")
            verify(shown(find(header, "panelCloseButton")))
            verify(shown(find(header, "panelGlyph")))
            if (data.save) {
                const save = find(header, "panelSaveButton")
                verify(!save.enabled)
                compare(save.tip, "Saved copy only")
            }
            if (data.kind === "markdown") {
                const sheet = find(panel, "documentSheet")
                tryVerify(function() { return sheet && shown(sheet) })
                compare(sheet.width, Math.min(800, data.width - 48))
                compare(Math.round(sheet.mapToItem(panel, 0, 0).x + sheet.width / 2), Math.round(data.width / 2))
                // The toggle's Edit chip shows the editor, with its hint, in place of the preview.
                // (the panel is wider than the test window: the chip is pressed by its signal)
                const editChip = find(header, "panelEditChip")
                verify(editChip)
                editChip.clicked()
                tryVerify(function() { const e = find(panel, "markdownEditor"); return e && shown(e) })
                const preview = find(panel, "markdownPreview")
                verify(preview && !shown(preview))
                compare(find(panel, "markdownEditorField").placeholderText, "Start typing Markdown\u2026")
                if (appRenderDir.length > 0) {
                    let editSaved = false
                    panel.grabToImage(function(result) {
                        editSaved = result.saveToFile(appRenderDir + "/panel_markdown_edit_" + data.width + "_" + data.theme + ".png")
                    })
                    tryVerify(function() { return editSaved })
                }
                find(header, "panelPreviewChip").clicked()
                tryVerify(function() { return shown(find(panel, "markdownPreview")) })
            }
            if (data.kind === "xlsx")
                tryVerify(function() { const t = find(panel, "xlsxTabStrip"); return t && shown(t) })
            if (appRenderDir.length > 0) {
                wait(300)  // only for the saved picture: what just appeared ends its fade first
                // Drawn at its own size, wider than the test window.
                let saved = false
                panel.grabToImage(function(result) {
                    saved = result.saveToFile(appRenderDir + "/panel_" + data.kind + "_" + data.width + "_" + data.theme + ".png")
                })
                tryVerify(function() { return saved })
            }
        }

        // The Markdown styles: a document's digest has larger top headings, compact smaller text.
        function test_markdownVariants_data() {
            return [
                { tag: "conversation", variant: "conversation", sizes: [22, 20, 16] },
                { tag: "compact", variant: "compact", sizes: [20, 18, 14] },
                { tag: "digest", variant: "digest", sizes: [26, 20, 16] }
            ]
        }
        function test_markdownVariants(data) {
            const md = createTemporaryObject(markdownVariantComponent, root, { variant: data.variant })
            verify(md)
            tryCompare(md, "blockCount", 3)
            const texts = []
            function collect(item) {
                if (item.html !== undefined && item.font !== undefined) texts.push(item)
                const kids = item.children || []
                for (let i = 0; i < kids.length; ++i) collect(kids[i])
            }
            tryVerify(function() { texts.length = 0; collect(md); return texts.length === 3 })
            compare([texts[0].font.pixelSize, texts[1].font.pixelSize, texts[2].font.pixelSize], data.sizes)
        }

        // The rename dialog, opened twice by the rename button: "Rename column" with the current
        // name, all of it selected, so that the name typed replaces it; Return or "Rename" stores
        // it trimmed, a blank one changes nothing, and Escape or "Cancel" leaves the name as it was.
        function test_renameColumn_data() {
            return [
                { tag: "renamed, trimmed, by Return", typed: "  Territory  ", finish: "Return", expected: "Territory" },
                { tag: "renamed by the button", typed: "Area", finish: "csvRenameConfirm", expected: "Area" },
                { tag: "blank", typed: "   ", finish: "Return", expected: "region" },
                { tag: "cancelled by Escape", typed: "Territory", finish: "Escape", expected: "region" },
                { tag: "cancelled by the button", typed: "Territory", finish: "csvRenameCancel", expected: "region" }
            ]
        }
        function test_renameColumn(data) {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("csv", "pipeline_by_region.csv", "")
            tryVerify(function() { const it = find(panel, "csvGrid"); return it && shown(it) })
            const grid = find(panel, "csvGrid")
            const dialog = findPopup(grid, "csvRenameDialog")
            const field = find(dialog.contentItem, "csvRenameField")
            for (const round of [1, 2]) {
                const why = "round " + round
                grid.select(0, 0, false)
                mouseClick(reached(() => find(grid, "renameColumnButton")))
                tryCompare(dialog, "opened", true, 20000, why)
                compare(find(dialog.contentItem, "csvRenameTitle").text, "Rename column")
                tryVerify(() => field.editorFocused, 20000, "the name has the keys, " + why)
                compare(field.text, "region", "the column's name, " + why)
                type(data.typed)
                compare(field.text, data.typed, "the name typed replaces the one shown, " + why)
                if (data.finish === "Return" || data.finish === "Escape")
                    keyClick(data.finish === "Return" ? Qt.Key_Return : Qt.Key_Escape)
                else
                    mouseClick(reached(() => find(dialog.contentItem, data.finish)))
                tryCompare(dialog, "visible", false, 20000, why)
                tryVerify(function() { const n = find(grid, "csvColumnName"); return n && n.text === data.expected }, 20000, why)
                compare(AppScope.artifactPanel.isDirty, data.expected !== "region", why)
                if (data.expected !== "region") {
                    // Back to the first name for the second opening.
                    mouseClick(reached(() => find(grid, "renameColumnButton")))
                    tryCompare(dialog, "opened", true, 20000, why)
                    tryVerify(() => field.editorFocused, 20000, why)
                    compare(field.text, data.expected, "the dialog opens on the new name, " + why)
                    type("region")
                    keyClick(Qt.Key_Return)
                    tryCompare(dialog, "visible", false, 20000, why)
                    tryVerify(function() { const n = find(grid, "csvColumnName"); return n && n.text === "region" }, 20000, why)
                }
            }
        }

        // The row numbers' column is titled "#"; F3 takes the current column to its filter, with
        // the typing in the filter's value; a column edge resizes push and pull.
        function test_rowNumberTitleAndFilterKey() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("csv", "pipeline_by_region.csv", "")
            // (a loaded machine reads and lays out the document late: each step waits for what it checks)
            tryVerify(function() { const it = find(panel, "csvGrid"); return it && shown(it) }, 20000, "grid shown")
            const grid = find(panel, "csvGrid")
            tryVerify(function() { const t = find(grid, "csvRowNumberTitle"); return t && shown(t) }, 20000, "the row numbers' title")
            const title = find(grid, "csvRowNumberTitle")
            compare(title.text, "#")
            const titleCentre = function() { return Math.round(leftOf(title) + title.width / 2) }
            const numbersCentre = function() { return Math.round(leftOf(find(grid, "csvRowNumbers")) + grid.numberWidth / 2) }
            tryVerify(function() { return titleCentre() === numbersCentre() }, 20000,
                      "the title at " + titleCentre() + ", over the numbers at " + numbersCentre())
            // The names the drag below aims between are laid out with the first rows.
            tryVerify(function() { const n = find(grid, "csvColumnName"); return n && shown(n) && n.height > 0 }, 20000, "column names")
            grid.select(1, 2, false)
            keyClick(Qt.Key_F3)
            const dialog = findPopup(grid, "csvFilterDialog")
            tryCompare(dialog, "opened", true, 20000)
            const value = find(dialog.contentItem, "csvFilterValue")
            tryVerify(function() { return value.activeFocus }, 20000, "the value has the keys")
            compare(find(dialog.contentItem, "csvFilterColumn").currentIndex, 3, "the current column, after All columns")
            dialog.close()
            tryCompare(dialog, "visible", false, 20000)
            // A column's edge dragged: the column takes the width its neighbour gives, and back.
            const w0 = grid.widthOf(0), w1 = grid.widthOf(1)
            // The edge a press between the first two names reaches (the first the search meets may
            // be one drawn under it).
            // The point is taken from the first title itself, wherever the titles have scrolled.
            const edgePoint = function() {
                const header = find(grid, "csvColumnHeader")
                const first = header ? delegateAt(header, -1, 0) : null
                const names = first ? find(first, "csvColumnName") : null
                return names ? Qt.point(leftOf(first) + grid.widthOf(0) - 1, names.mapToItem(null, 0, names.height / 2).y) : null
            }
            const edgeAt = function() {
                const p = edgePoint()
                return p ? shownAt(grid, "csvColumnEdge", p.x, p.y) : null
            }
            // (the titles are laid out again once the dialog has gone)
            tryVerify(function() { return edgeAt() !== null }, 20000, "the first column's edge")
            const edge = reached(edgeAt)
            mouseDrag(edge, edge.width / 2, edge.height / 2, 40, 0)
            tryVerify(function() { return grid.widthOf(0) > w0 }, 20000, "the column widened")
            compare(grid.widthOf(0) + grid.widthOf(1), w0 + w1)
            // Never below 80: the neighbour stops giving.
            grid.resizeColumn(0, 1000)
            compare(grid.widthOf(1), 80)
            compare(grid.widthOf(0), w0 + w1 - 80)
            grid.resizeColumn(0, -1000)
            compare(grid.widthOf(0), 80)
        }

        // The filter opens on the chosen column's own value and kind: one typed for the owner
        // applies as it is typed, is not shown against the region (where Done would move it), and
        // is there again for the owner.
        function test_filterOpensOnItsColumn() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("csv", "pipeline_by_region.csv", "")
            tryVerify(function() { const it = find(panel, "csvGrid"); return it && shown(it) }, 20000, "grid shown")
            const grid = find(panel, "csvGrid")
            tryVerify(function() { const n = find(grid, "csvColumnName"); return n && shown(n) && n.height > 0 }, 20000, "column names")
            const dialog = findPopup(grid, "csvFilterDialog")
            const value = find(dialog.contentItem, "csvFilterValue")
            const openFor = function(column) {
                grid.select(0, column, false)
                keyClick(Qt.Key_F3)
                tryCompare(dialog, "opened", true, 20000)
                tryVerify(function() { return value.activeFocus }, 20000, "the value has the keys")
                compare(find(dialog.contentItem, "csvFilterColumn").currentIndex, column + 1)
            }
            openFor(1)
            compare(value.text, "")
            const table = find(grid, "csvTable")
            const rows = table.rows
            type("ben")
            // Applied while the dialog stays open, a moment after the last key.
            tryVerify(() => table.rows > 0 && table.rows < rows, 20000, "the rows filtered as typed: " + table.rows + " of " + rows)
            verify(dialog.opened, "the dialog stays open while the filter applies")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false, 20000)
            openFor(0)
            compare(value.text, "", "the region has no filter of its own")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false, 20000)
            openFor(1)
            compare(value.text, "ben")
            dialog.close()
            tryCompare(dialog, "visible", false, 20000)
        }

        // A workbook's column title sorts its rows (again: the other way) and shows which way; its
        // edge, dragged, widens the column; the workbook itself keeps its order.
        function test_sheetSortAndResize() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("xlsx", "quarterly_revenue.xlsx", "")
            tryVerify(function() { const t = find(panel, "xlsxTable"); return t && shown(t) && t.rows > 1 }, 20000)
            const table = find(panel, "xlsxTable")
            // The titles are made with the table's first layout.
            tryVerify(function() { return find(panel, "xlsxColumnHeader") !== null })
            // Looked up at each look: the titles may be made again while the table settles.
            const header = reached(() => find(panel, "xlsxColumnHeader"))
            mouseClick(header, 20, header.height / 2)
            tryCompare(table.model, "sortColumn", 0)
            verify(table.model.sortAscending)
            // (the titles are made again for the new order)
            const titles = find(panel, "xlsxColumnTitles")
            tryVerify(function() { const h = delegateAt(titles, -1, 0); return h && shown(find(h, "xlsxSortMark")) })
            nextFrame(titles)
            let first = reached(() => delegateAt(titles, -1, 0))
            mouseClick(first, 20, first.height / 2)
            tryCompare(table.model, "sortAscending", false)
            tryVerify(function() { const h = delegateAt(titles, -1, 0); return h && String(find(h, "xlsxSortMark").source).indexOf("ui_chevron_down") >= 0 })
            nextFrame(titles)
            first = reached(() => delegateAt(titles, -1, 0))
            const width = first.width
            const edge = reached(() => find(delegateAt(titles, -1, 0), "xlsxColumnEdge"))
            mouseDrag(edge, edge.width / 2, edge.height / 2, 60, 0)
            tryVerify(function() { const h = delegateAt(titles, -1, 0); return h && h.width >= width + 40 }, 20000,
                      "the column widened: " + delegateAt(titles, -1, 0).width)
            render(panel, "panel_xlsx_sorted")
        }

        // The Markdown editor sets its lines 1.7 apart, as its document is read.
        function test_markdownEditorLineHeight() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("markdown", "launch_plan.md", "")
            tryCompare(AppScope.artifactPanel, "kind", "markdown")
            find(find(panel, "artifactPanelHeader"), "panelEditChip").clicked()
            const field = find(panel, "markdownEditorField")
            tryVerify(function() { return field && shown(field) && field.lineCount > 2 })
            const metrics = Qt.createQmlObject("import QtQuick; FontMetrics {}", field)
            metrics.font = field.font
            const perLine = field.contentHeight / field.lineCount
            verify(perLine > 1.6 * metrics.height && perLine < 1.8 * metrics.height,
                   "a line takes " + perLine + " px at a natural height of " + metrics.height)
            // A pasted paragraph takes the same height.
            const before = field.contentHeight
            field.cursorPosition = field.length
            field.insert(field.length, "\n\nOne more paragraph")
            tryVerify(function() { return field.contentHeight >= before + 2 * 1.6 * metrics.height })
        }

        // A press on the editor's sheet below a short document puts the keyboard in it, the
        // caret after the last line, as a press below the text of any editor does: the words
        // typed next end the document and reach no other control.
        function test_pressBelowTheTextTypesAtItsEnd() {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("markdown", "launch_plan.md", "")
            tryCompare(AppScope.artifactPanel, "kind", "markdown")
            const chip = find(find(panel, "artifactPanelHeader"), "panelEditChip")
            mouseClick(reached(chip))
            const field = find(panel, "markdownEditorField")
            tryVerify(() => field && shown(field) && field.length > 0)
            const sheet = reached(() => find(find(panel, "markdownEditor"), "documentSheet"))
            field.text = "# Launch\n\nTwo lines."
            const before = field.text
            tryVerify(() => sheet.height - field.mapToItem(sheet, 0, field.implicitHeight).y > 80, 20000, "room below the text: sheet " + sheet.height + ", text ends at " + field.mapToItem(sheet, 0, field.implicitHeight).y)
            mouseClick(sheet, sheet.width / 2, sheet.height - 72)
            tryVerify(() => field.activeFocus, 20000, "the editor has the keyboard")
            for (const c of "End")
                keyClick(c)
            compare(field.text, before + "End")
        }

        // A click opens the cell's editor over the cell, in both themes: the theme's grid editor,
        // the cell's text all selected in the cell's own font, on the card colour in the accent
        // frame. What is typed goes into the document; Escape puts back what the cell held, Tab
        // keeps the edit and edits the next cell, Return keeps it and moves down. Opened twice.
        function test_cellEditor_data() {
            return [ { tag: "light", theme: "light" }, { tag: "dark", theme: "dark" } ]
        }
        function test_cellEditor(data) {
            const g = openGrid("csv", 800, data.theme)
            const grid = g.grid, table = g.table, model = table.model
            const before = model.cellText(1, 1)
            verify(before.length > 0, "a cell with text")
            const cellText = find(delegateAt(table, 2, 1), "csvCellText")
            for (const round of [1, 2]) {
                const why = "round " + round
                mouseClick(reached(() => delegateAt(table, 1, 1)))
                tryCompare(model, "editRow", 1, 20000, why)
                const editor = find(delegateAt(table, 1, 1), "gridCellEditor")
                verify(editor && shown(editor), "the grid's editor, " + why)
                tryVerify(() => editor.activeFocus, 20000, "the editor has the keys, " + why)
                compare(editor.text, before, why)
                compare(editor.selectedText, before, "all of it selected, " + why)
                compare([editor.font.family, editor.font.pixelSize, editor.font.weight],
                        [cellText.font.family, cellText.font.pixelSize, cellText.font.weight], "the cell's font, " + why)
                verify(sameColor(editor.color, AppTheme.txtPrimary), "the theme's text colour " + editor.color)
                verify(sameColor(editor.background.color, AppTheme.bgCard), "on the card colour " + editor.background.color)
                verify(sameColor(editor.background.border.color, Qt.color("#D97548")), "in the accent frame " + editor.background.border.color)
                type("abc")
                compare(model.cellText(1, 1), "abc", "typed into the document, " + why)
                if (round === 1) {
                    keyClick(Qt.Key_Escape)
                    tryCompare(model, "editRow", -1, 20000, why)
                    compare(model.cellText(1, 1), before, "Escape puts the text back")
                    compare([grid.currentRow, grid.currentColumn], [1, 1])
                } else {
                    keyClick(Qt.Key_Tab)
                    tryCompare(model, "editColumn", 2, 20000, "Tab edits the next cell")
                    compare(model.cellText(1, 1), "abc", "Tab keeps the edit")
                    type("q")
                    keyClick(Qt.Key_Return)
                    tryCompare(model, "editRow", -1, 20000, why)
                    compare(model.cellText(1, 2), "q", "Return keeps the edit")
                    compare([grid.currentRow, grid.currentColumn], [2, 2], "and moves down")
                }
            }
        }

        // The grid's keys while no cell is edited (from the third row's second cell).
        function test_gridKeys_data() {
            return [
                { tag: "Home", key: Qt.Key_Home, modifiers: Qt.NoModifier, row: 2, column: 0, anchorRow: 2, anchorColumn: 0 },
                { tag: "End", key: Qt.Key_End, modifiers: Qt.NoModifier, row: 2, column: 4, anchorRow: 2, anchorColumn: 4 },
                { tag: "Ctrl+Home", key: Qt.Key_Home, modifiers: Qt.ControlModifier, row: 0, column: 1, anchorRow: 0, anchorColumn: 1 },
                { tag: "Ctrl+Shift+End", key: Qt.Key_End, modifiers: Qt.ControlModifier | Qt.ShiftModifier, row: 3, column: 1, anchorRow: 2, anchorColumn: 1 },
                { tag: "Tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier, row: 2, column: 2, anchorRow: 2, anchorColumn: 2 },
                { tag: "Page Down", key: Qt.Key_PageDown, modifiers: Qt.NoModifier, row: 3, column: 1, anchorRow: 3, anchorColumn: 1 },
                { tag: "Alt+Page Up", key: Qt.Key_PageUp, modifiers: Qt.AltModifier, row: 2, column: 0, anchorRow: 2, anchorColumn: 0 },
                { tag: "Ctrl+A", key: Qt.Key_A, modifiers: Qt.ControlModifier, row: 3, column: 4, anchorRow: 0, anchorColumn: 0 }
            ]
        }
        function test_gridKeys(data) {
            const panel = createTemporaryObject(panelComponent, root, { width: root.width, height: root.height })
            shellTest.openDocument("csv", "pipeline_by_region.csv", "")
            tryVerify(function() { const it = find(panel, "csvGrid"); return it && shown(it) })
            const grid = find(panel, "csvGrid")
            grid.select(2, 1, false)
            keyClick(data.key, data.modifiers)
            compare([grid.currentRow, grid.currentColumn, grid.anchorRow, grid.anchorColumn],
                     [data.row, data.column, data.anchorRow, data.anchorColumn])
        }

        // The workbook viewer's keys (from a start cell of its 3 x 3 sheet): moves, selections
        // (the anchor stays), pages, Tab, Home and End; Enter only moves down there (Shift: up) and
        // F2 and Escape leave the cell as it is. The current cell is brought into sight, also in a
        // panel too narrow for every column.
        function test_sheetKeys_data() {
            const N = Qt.NoModifier, S = Qt.ShiftModifier, C = Qt.ControlModifier, A = Qt.AltModifier
            const c = function(tag, key, modifiers, start, current, anchor, width, frozen) {
                return { tag: tag, key: key, modifiers: modifiers, start: start, current: current, anchor: anchor || current,
                         width: width || 800, frozen: !!frozen }
            }
            return [
                c("Down", Qt.Key_Down, N, [1, 1], [2, 1]),
                c("Down at the last row", Qt.Key_Down, N, [2, 1], [2, 1]),
                c("Up", Qt.Key_Up, N, [1, 1], [0, 1]),
                c("Left", Qt.Key_Left, N, [1, 1], [1, 0]),
                c("Right", Qt.Key_Right, N, [1, 1], [1, 2]),
                c("Right at the last column", Qt.Key_Right, N, [1, 2], [1, 2]),
                c("Shift+Down", Qt.Key_Down, S, [1, 1], [2, 1], [1, 1]),
                c("Shift+Left", Qt.Key_Left, S, [1, 1], [1, 0], [1, 1]),
                c("Shift+Up", Qt.Key_Up, S, [1, 1], [0, 1], [1, 1]),
                c("Shift+Right", Qt.Key_Right, S, [1, 1], [1, 2], [1, 1]),
                c("Page Down", Qt.Key_PageDown, N, [0, 1], [2, 1]),
                c("Page Up", Qt.Key_PageUp, N, [2, 1], [0, 1]),
                c("Shift+Page Down", Qt.Key_PageDown, S, [0, 1], [2, 1], [0, 1]),
                c("Shift+Page Up", Qt.Key_PageUp, S, [2, 1], [0, 1], [2, 1]),
                c("Alt+Page Down", Qt.Key_PageDown, A, [1, 1], [1, 2]),
                c("Alt+Page Up", Qt.Key_PageUp, A, [1, 1], [1, 0]),
                c("Tab", Qt.Key_Tab, N, [1, 1], [1, 2]),
                c("Shift+Tab", Qt.Key_Backtab, S, [1, 1], [1, 0]),
                c("Home", Qt.Key_Home, N, [1, 2], [1, 0]),
                c("End", Qt.Key_End, N, [1, 0], [1, 2]),
                c("End at a narrow panel", Qt.Key_End, N, [1, 0], [1, 2], null, 400),
                c("End past a frozen column", Qt.Key_End, N, [1, 0], [1, 2], null, 400, true),
                c("Home back into a frozen column", Qt.Key_Home, N, [1, 2], [1, 0], null, 400, true),
                c("Ctrl+Home", Qt.Key_Home, C, [2, 1], [0, 1]),
                c("Ctrl+End", Qt.Key_End, C, [0, 1], [2, 1]),
                c("Shift+Home", Qt.Key_Home, S, [1, 2], [1, 0], [1, 2]),
                c("Shift+End", Qt.Key_End, S, [1, 0], [1, 2], [1, 0]),
                c("Ctrl+Shift+Home", Qt.Key_Home, C | S, [2, 1], [0, 1], [2, 1]),
                c("Ctrl+Shift+End", Qt.Key_End, C | S, [0, 1], [2, 1], [0, 1]),
                c("Ctrl+A", Qt.Key_A, C, [1, 1], [2, 2], [0, 0]),
                c("Enter moves down", Qt.Key_Return, N, [1, 1], [2, 1]),
                c("keypad Enter moves down", Qt.Key_Enter, Qt.KeypadModifier, [0, 2], [1, 2]),
                c("Shift+Enter moves up", Qt.Key_Return, S, [1, 1], [0, 1]),
                c("F2 stays", Qt.Key_F2, N, [1, 1], [1, 1]),
                c("Escape stays", Qt.Key_Escape, N, [1, 1], [1, 1])
            ]
        }
        function test_sheetKeys(data) {
            const g = openGrid("xlsx", data.width, "light")
            const grid = g.grid, table = g.table
            compare([table.rows, table.columns], [3, 3], "the seeded sheet")
            let drawnIn = table
            if (data.frozen) {
                // The first column frozen to the start: the other two scroll in the room left.
                choose(openGridMenu(grid, "xlsx", 0), "Freeze to start")
                const block = find(grid, "xlsxFrozenStartTable")
                tryVerify(function() { return shown(block) && delegateAt(block, 0, 0) !== null }, 20000, "the start block drawn")
                verify(table.contentWidth > table.width, "the scrolling columns overflow")
                if (data.current[1] === 0) drawnIn = block
                if (data.start[1] === 2) { table.contentX = table.contentWidth - table.width; nextFrame(grid) }
            }
            grid.select(data.start[0], data.start[1], false)
            if (data.frozen && data.current[1] === 0) {
                // (scrolled away from the start, so that Home has something to bring back)
                table.contentX = table.contentWidth - table.width
                nextFrame(grid)
            }
            keyClick(data.key, data.modifiers)
            compare([grid.currentRow, grid.currentColumn], data.current, "current")
            compare([grid.anchorRow, grid.anchorColumn], data.anchor, "anchor")
            let cell = null
            tryVerify(function() {
                cell = delegateAt(drawnIn, data.current[0], data.current[1])
                return cell && cell.current && leftOf(cell) >= leftOf(drawnIn) - 0.5
                       && leftOf(cell) + cell.width <= leftOf(drawnIn) + drawnIn.width + 0.5
            }, 20000, "the current cell drawn in sight")
        }

        // Ctrl+C in the viewer copies the selected block, in the order shown, with tabs between
        // columns and line breaks between rows; F4 sorts by the current column (again: the other way).
        function test_sheetCopyAndSortKeys() {
            const g = openGrid("xlsx", 800, "light")
            const grid = g.grid, model = g.table.model
            grid.select(0, 0, false)
            keyClick(Qt.Key_Right, Qt.ShiftModifier)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(shellTest.clipboardText(), "Q1\t120500\nQ2\t98250.5")
            grid.select(2, 0, false)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(shellTest.clipboardText(), "Q3", "the current cell alone")
            keyClick(Qt.Key_F4)
            compare([model.sortColumn, model.sortAscending], [0, true])
            keyClick(Qt.Key_F4)
            compare([model.sortColumn, model.sortAscending], [0, false])
            grid.select(0, 0, false)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(shellTest.clipboardText(), "Q3\nQ2", "in the sorted order")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(shellTest.clipboardText().split("\n").length, 3, "Ctrl+A: every row")
            compare(shellTest.clipboardText().split("\n")[0].split("\t").length, 3, "Ctrl+A: every column")
        }

        // Nothing is edited in the viewer: Enter, F2, typing and Ctrl+V leave the sheet and the
        // workbook as they were and open no editor.
        function test_sheetEditingKeysDoNotEdit() {
            const g = openGrid("xlsx", 800, "light")
            const grid = g.grid, model = g.table.model
            const before = []
            for (let r = 0; r < model.rowCount(); ++r)
                for (let c = 0; c < model.columns; ++c) before.push(model.data(model.index(r, c)))
            grid.select(0, 0, false)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            grid.select(1, 1, false)
            for (const key of [Qt.Key_F2, Qt.Key_X, Qt.Key_Delete, Qt.Key_Backspace]) keyClick(key)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Z)
            const after = []
            for (let r = 0; r < model.rowCount(); ++r)
                for (let c = 0; c < model.columns; ++c) after.push(model.data(model.index(r, c)))
            compare(after, before)
            verify(!AppScope.artifactPanel.isDirty, "the workbook unchanged")
            compare([grid.currentRow, grid.currentColumn], [2, 1], "Enter moved down")
            verify(!(root.Window.activeFocusItem instanceof TextInput), "no editor has the keys")
        }

        // A click makes a viewer cell current and gives the grid the keys, Shift+click selects the
        // block up to another; another sheet starts without a current cell.
        function test_sheetClickAndAnotherSheet() {
            const g = openGrid("xlsx", 800, "light")
            const grid = g.grid, table = g.table
            let cell = null
            tryVerify(function() { cell = delegateAt(table, 1, 2); return cell !== null })
            mouseClick(reached(cell))
            compare([grid.currentRow, grid.currentColumn, grid.anchorRow, grid.anchorColumn], [1, 2, 1, 2])
            keyClick(Qt.Key_Left)
            compare([grid.currentRow, grid.currentColumn], [1, 1], "the keys reach the grid after a click")
            mouseClick(reached(() => delegateAt(table, 0, 0)), 5, 5, Qt.LeftButton, Qt.ShiftModifier)
            compare([grid.currentRow, grid.currentColumn, grid.anchorRow, grid.anchorColumn], [0, 0, 1, 1])
            const tabs = []
            ;(function collect(item) {
                if (item.objectName === "xlsxSheetTab") tabs.push(item)
                for (let i = 0; i < (item.children || []).length; ++i) collect(item.children[i])
                if (item.contentItem && item.contentItem !== item) collect(item.contentItem)
            })(grid)
            const team = tabs.filter(function(t) { return t.modelData === "Team" })[0]
            verify(team, "the second sheet's tab")
            mouseClick(reached(team))
            tryCompare(table.model, "activeSheet", "Team")
            compare([grid.currentRow, grid.currentColumn, grid.anchorRow, grid.anchorColumn], [-1, -1, -1, -1])
        }

        // The current cell's frame and the selected block's fill, per grid, theme and focus: the
        // CSV grid frames in the accent at 0.4 and tints the block, the viewer frames in the grid
        // line and keeps the rows' own colours; without focus both frames are grey.
        function sameColor(a, b) {
            const k = function(c) { return [Math.round(c.r * 255), Math.round(c.g * 255), Math.round(c.b * 255), Math.round(c.a * 255)].join(",") }
            return k(a) === k(b)
        }
        function test_currentCellFrame_data() {
            const rows = []
            for (const kind of ["csv", "xlsx"])
                for (const theme of ["light", "dark"])
                    for (const focused of [true, false])
                        rows.push({ tag: kind + "-" + theme + (focused ? "-focused" : "-unfocused"), kind: kind, theme: theme, focused: focused })
            return rows
        }
        function test_currentCellFrame(data) {
            const g = openGrid(data.kind, 800, data.theme)
            const grid = g.grid, table = g.table
            const csv = data.kind === "csv"
            grid.select(0, 0, false)
            grid.select(1, 1, true)
            if (!data.focused) {
                const other = createTemporaryObject(focusTaker, root)
                other.forceActiveFocus()
                verify(other.activeFocus)
            }
            let current = null, inBlock = null
            tryVerify(function() { current = delegateAt(table, 1, 1); inBlock = delegateAt(table, 1, 0); return current && inBlock })
            const accent = Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 1)
            const frame = !data.focused ? Qt.rgba(0xC4 / 255, 0xC7 / 255, 0xCC / 255, 1)
                          : csv ? Qt.rgba(accent.r, accent.g, accent.b, 0.4) : AppTheme.documentGridLine
            verify(sameColor(current.border.color, frame), "frame " + current.border.color + ", expected " + frame)
            verify(current.border.width > inBlock.border.width, "the current cell's frame stands out")
            const zebra = data.theme === "dark" ? "#252525" : "#F7F7F7"
            const fill = csv ? Qt.rgba(accent.r, accent.g, accent.b, 0.05) : Qt.color(zebra)
            verify(sameColor(inBlock.color, fill), "the block's fill " + inBlock.color + ", expected " + fill)
            verify(sameColor(inBlock.border.color, AppTheme.documentGridLine), "other cells keep the grid line")
        }

        // The grids' own menus (the column menu of both grids, the CSV grid's row and letter
        // menus) on the card colour with square corners, their lines in the theme's font and
        // colour, and worked by the keys: Down walks the lines, Return chooses, Escape closes.
        // Rendered open over a current cell in both themes at a narrow and a wide panel.
        function test_gridMenus_data() {
            const rows = []
            for (const width of [800, 1440])
                for (const theme of ["light", "dark"]) {
                    rows.push({ tag: "xlsx-column-" + width + "-" + theme, kind: "xlsx", menu: "column", width: width, theme: theme })
                    rows.push({ tag: "csv-column-" + width + "-" + theme, kind: "csv", menu: "column", width: width, theme: theme })
                    rows.push({ tag: "csv-row-" + width + "-" + theme, kind: "csv", menu: "row", width: width, theme: theme })
                }
            rows.push({ tag: "csv-letter-800-light", kind: "csv", menu: "letter", width: 800, theme: "light" })
            return rows
        }
        function test_gridMenus(data) {
            // The window as wide as the panel, so that the grab holds the menu over it.
            const oldWidth = root.width
            root.width = data.width
            root.Window.window.width = data.width
            try {
                const g = openGrid(data.kind, data.width, data.theme)
                const grid = g.grid, table = g.table, model = table.model
                const csv = data.kind === "csv"
                grid.select(1, 1, false)
                if (data.menu === "column") {
                    // The current cell framed while the grid has the keys.
                    tryVerify(function() { const c = delegateAt(table, 1, 1); return c && c.current })
                    if (appRenderDir.length > 0) {
                        render(root, "panel_" + data.kind + "_current_" + data.width + "_" + data.theme, 100)
                    }
                }
                let menu = null
                if (data.menu === "column") {
                    menu = openGridMenu(grid, data.kind, 1)
                } else if (data.menu === "row") {
                    const numbers = find(grid, "csvRowNumbers")
                    tryVerify(function() { return cellAt(numbers, leftOf(numbers) + 5, topOf(numbers) + 2 * 32 + 5) !== null })
                    mouseClick(reached(() => cellAt(numbers, leftOf(numbers) + 5, topOf(numbers) + 2 * 32 + 5)))
                    menu = findPopup(grid, "csvRowMenu")
                    tryCompare(menu, "opened", true)
                    compare(menu.row, 2)
                } else {
                    const header = find(grid, "csvColumnHeader")
                    mouseClick(reached(() => find(cellAt(header, leftOf(header) + 5, topOf(header) + 5), "csvColumnLetter")), 5, 5)
                    menu = findPopup(grid, "csvColumnMenu")
                    tryCompare(menu, "opened", true)
                }
                compare(menu.background.radius, 0, "square corners")
                verify(sameColor(menu.background.color, AppTheme.bgCard), "on the card colour: " + menu.background.color)
                for (let i = 0; i < menu.count; ++i) {
                    const line = menu.itemAt(i)
                    const text = find(line.contentItem, "gridMenuItemText") || line.contentItem
                    compare(text.font.family, AppTheme.fontFamily, line.text + ": the theme's font")
                    compare(line.background.radius, 0, line.text + ": square highlight")
                    if (line.enabled && line.text !== "Delete column")
                        verify(sameColor(text.color, AppTheme.txtPrimary), line.text + ": the theme's text colour")
                }
                if (appRenderDir.length > 0) {
                    render(root, "panel_" + data.kind + "_" + data.menu + "_menu_" + data.width + "_" + data.theme, 150)
                }

                // The keys: Down twice, then Return, chooses the second line.
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Down)
                tryVerify(function() { return menu.currentIndex === 1 && menu.itemAt(1).highlighted }, 20000, "the second line highlighted")
                verify(sameColor(menu.itemAt(1).background.color, AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08)), "a faint highlight")
                if (data.menu === "column") {
                    compare(menu.itemAt(1).text, "Freeze to end")
                    keyClick(Qt.Key_Return)
                    tryCompare(menu, "visible", false)
                    compare(model.frozenEndColumns, 1, "frozen to the end by the keys")
                } else if (data.menu === "row") {
                    const rows = table.rows
                    compare(menu.itemAt(1).text, "Insert row below")
                    keyClick(Qt.Key_Return)
                    tryCompare(menu, "visible", false)
                    tryCompare(table, "rows", rows + 1, 20000, "a row inserted by the keys")
                } else {
                    keyClick(Qt.Key_Escape)
                    tryCompare(menu, "visible", false)
                    compare(table.columns, 30, "Escape chose nothing")
                }
            } finally {
                root.Window.window.width = oldWidth
                root.width = oldWidth
            }
        }

        // The grid's own menus and dialogs take the keys when they open, close on Escape and give
        // the keys back to what opened them: the grid itself (the row menu, the filter by F3),
        // so that its arrows go on moving the current cell, or the button clicked (a column's
        // menu button, the rename button), also when a line of that button's menu opened the
        // dialog. Each opened twice.
        function columnMenuButton(grid) {
            const title = delegateAt(find(grid, "csvColumnHeader"), -1, 1)
            return title ? find(title, "csvColumnGridMenuButton") : null
        }
        function chooseLine(menu, name) {
            tryCompare(menu, "opened", true)
            const onIt = () => menu.currentIndex >= 0 && menu.itemAt(menu.currentIndex).objectName === name
            for (let i = 0; i < 20 && !onIt(); ++i)
                keyClick(Qt.Key_Down)
            verify(onIt(), "Down reaches " + name)
            keyClick(Qt.Key_Return)
        }
        function test_gridPopupsGiveKeysBack_data() {
            const clicked = (find) => (g) => {
                const button = reached(() => find(g.grid))
                mouseClick(button)
                return button
            }
            return [
                { tag: "a column's menu", popup: "csvGridColumnMenu", open: clicked(grid => columnMenuButton(grid)) },
                { tag: "the row menu", popup: "csvRowMenu", open: g => {
                      const numbers = find(g.grid, "csvRowNumbers")
                      mouseClick(reached(() => cellAt(numbers, leftOf(numbers) + 5, topOf(numbers) + 32 + 5)))
                      return null
                  } },
                { tag: "the filter dialog by F3", popup: "csvFilterDialog", open: g => { keyClick(Qt.Key_F3); return null } },
                { tag: "the rename dialog", popup: "csvRenameDialog", open: clicked(grid => find(grid, "renameColumnButton")) },
                { tag: "the columns dialog from a column's menu", popup: "csvColumnsDialog", open: g => {
                      const button = clicked(grid => columnMenuButton(grid))(g)
                      chooseLine(findPopup(g.grid, "csvGridColumnMenu"), "gridSetColumns")
                      return button
                  } },
                { tag: "the filter dialog from a column's menu", popup: "csvFilterDialog", open: g => {
                      const button = clicked(grid => columnMenuButton(grid))(g)
                      chooseLine(findPopup(g.grid, "csvGridColumnMenu"), "gridSetFilter")
                      return button
                  } },
            ]
        }
        function test_gridPopupsGiveKeysBack(data) {
            const g = openGrid("csv", root.width, "light")
            const popup = findPopup(g.grid, data.popup)
            verify(popup, data.popup)
            for (const round of [1, 2]) {
                const why = data.tag + ", round " + round
                g.grid.select(1, 1, false)
                const gridKeys = root.Window.activeFocusItem
                verify(gridKeys !== null, "the grid holds the keys, " + why)
                const opener = data.open(g) || gridKeys
                tryCompare(popup, "opened", true, 20000, why)
                tryVerify(() => popup.activeFocus, 20000, "the popup takes the keys, " + why)
                keyClick(Qt.Key_Escape)
                tryCompare(popup, "visible", false, 20000, "Escape closes it, " + why)
                tryVerify(() => opener.activeFocus, 20000, "the keys are back on " + nameOf(opener) + ", " + why)
                if (opener === gridKeys) {
                    const row = g.grid.currentRow, column = g.grid.currentColumn
                    keyClick(Qt.Key_Right)
                    compare([g.grid.currentRow, g.grid.currentColumn], [row, column + 1], "the arrows move the grid's cell, " + why)
                }
            }
        }

        // The CSV grid's row menu from the keys alone: the context-menu key or Shift+F10 opens the
        // current row's menu beside the row's number, with the keys in it; the arrows walk its
        // lines, the line they are on ringed, Return chooses one for that row, Escape closes it, and
        // either way the keys are back on the grid, whose arrows go on moving the current cell.
        function test_rowMenuByTheKeys_data() {
            return [
                { tag: "the context-menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier },
                { tag: "Shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier }
            ]
        }
        function test_rowMenuByTheKeys(data) {
            const g = openGrid("csv", root.width, "light")
            const grid = g.grid, table = g.table
            const menu = findPopup(grid, "csvRowMenu")
            // A click opens the cell's editor; Escape leaves it with the keys on the grid.
            mouseClick(reached(() => delegateAt(table, 1, 1)))
            tryCompare(table.model, "editRow", 1)
            keyClick(Qt.Key_Escape)
            tryCompare(table.model, "editRow", -1)
            keyClick(Qt.Key_Down)
            compare([grid.currentRow, grid.currentColumn], [2, 1])
            const gridKeys = root.Window.activeFocusItem

            // Return on the second line inserts a row below the current one.
            const rows = table.rows
            keyClick(data.key, data.modifiers)
            tryCompare(menu, "opened", true, 20000, "the key opens the row's menu")
            compare(menu.row, 2)
            tryVerify(() => menu.activeFocus, 20000, "the menu takes the keys")
            const number = Array.from(find(grid, "csvRowNumbers").contentItem.children).find(n => n.visible && n.row === 2)
            const line = menu.contentItem.mapToItem(null, 0, 0)
            verify(Math.abs(line.x - (leftOf(number) + number.width)) <= 1 && Math.abs(line.y - topOf(number)) <= menu.topPadding + 1,
                   "beside the row's number: " + line.x + "," + line.y)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            tryCompare(menu, "currentIndex", 1)
            compare(menu.itemAt(1).text, "Insert row below")
            verifyRingAround(menu.itemAt(1), "the line the arrows are on")
            keyClick(Qt.Key_Return)
            tryCompare(menu, "visible", false)
            tryCompare(table, "rows", rows + 1, 20000, "a row inserted by the keys")
            tryVerify(() => gridKeys.activeFocus, 20000, "the keys are back on the grid after the line")

            // Opened again, Escape closes it and chooses nothing.
            keyClick(data.key, data.modifiers)
            tryCompare(menu, "opened", true, 20000, "the key opens the row's menu again")
            tryVerify(() => menu.activeFocus, 20000, "the menu takes the keys again")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false, 20000, "Escape closes it")
            compare(table.rows, rows + 1, "Escape chose nothing")
            tryVerify(() => gridKeys.activeFocus, 20000, "the keys are back on the grid after Escape")
            keyClick(Qt.Key_Right)
            compare([grid.currentRow, grid.currentColumn], [2, 2], "the arrows move the grid's cell")
        }

        // The CSV grid's row menu and column-letter menu from the keys alone, also while a cell's
        // editor is open: the context-menu key or Shift+F10 opens the current row's menu beside
        // its number, with Ctrl the current column's menu under its letter. From the editor what
        // was typed is kept, the editor closes and the menu has the keys. Escape, or a line
        // chosen by Return, gives them back to the grid, whose arrows go on moving the cell.
        // Opened twice: from an editor, then from the grid; the column menu copies its column by
        // the keys, then pastes it after.
        function test_menusByTheKeysFromTheEditor_data() {
            return [
                { tag: "row menu, the context-menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier, menu: "row" },
                { tag: "row menu, Shift+F10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier, menu: "row" },
                { tag: "column menu, Ctrl+the context-menu key", key: Qt.Key_Menu, modifiers: Qt.ControlModifier, menu: "column" },
                { tag: "column menu, Ctrl+Shift+F10", key: Qt.Key_F10, modifiers: Qt.ControlModifier | Qt.ShiftModifier, menu: "column" }
            ]
        }
        function test_menusByTheKeysFromTheEditor(data) {
            const g = openGrid("csv", root.width, "light")
            const grid = g.grid, table = g.table, model = table.model
            const rowMenu = data.menu === "row"
            const menu = findPopup(grid, rowMenu ? "csvRowMenu" : "csvColumnMenu")
            const other = findPopup(grid, rowMenu ? "csvColumnMenu" : "csvRowMenu")
            grid.select(1, 1, false)
            const gridKeys = root.Window.activeFocusItem
            const columns = table.columns
            for (const round of [1, 2]) {
                const why = "round " + round
                const row = grid.currentRow, column = grid.currentColumn
                if (round === 1) {
                    mouseClick(reached(() => delegateAt(table, row, column)))
                    tryCompare(model, "editRow", row, 20000, why)
                    tryVerify(() => find(delegateAt(table, row, column), "gridCellEditor").activeFocus, 20000, "the editor has the keys")
                    type("kept")
                }
                keyClick(data.key, data.modifiers)
                tryCompare(menu, "opened", true, 20000, "the key opens the menu, " + why)
                verify(!other.visible, "only that menu, " + why)
                tryVerify(() => menu.activeFocus, 20000, "the menu takes the keys, " + why)
                compare(model.editRow, -1, "no editor left open, " + why)
                if (round === 1) compare(model.cellText(row, column), "kept", "what was typed is kept")
                const line = menu.contentItem.mapToItem(null, 0, 0)
                if (rowMenu) {
                    compare(menu.row, row, why)
                    const number = Array.from(find(grid, "csvRowNumbers").contentItem.children).find(n => n.visible && n.row === row)
                    verify(Math.abs(line.x - (leftOf(number) + number.width)) <= 1 && Math.abs(line.y - topOf(number)) <= menu.topPadding + 1,
                           "beside the row's number: " + line.x + "," + line.y + ", " + why)
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Escape)
                } else {
                    compare(menu.column, column, why)
                    const letter = find(delegateAt(find(grid, "csvColumnHeader"), -1, column), "csvColumnLetter")
                    // (moved in from the window's edge where it would reach past it)
                    const x = Math.min(leftOf(letter), root.Window.window.width - menu.width)
                    verify(Math.abs(line.x - x) <= 1 && Math.abs(line.y - (topOf(letter) + letter.height)) <= menu.topPadding + 1,
                           "under the column's letter: " + line.x + "," + line.y + ", " + why)
                    const text = round === 1 ? "Copy column" : "Paste column after"
                    for (let i = 0; i < 20 && !(menu.currentIndex >= 0 && menu.itemAt(menu.currentIndex).text === text); ++i)
                        keyClick(Qt.Key_Down)
                    compare(menu.itemAt(menu.currentIndex).text, text, "the arrows reach " + text)
                    keyClick(Qt.Key_Return)
                }
                tryCompare(menu, "visible", false, 20000, why)
                tryVerify(() => gridKeys.activeFocus, 20000, "the keys are back on the grid, " + why)
                if (!rowMenu && round === 1) verify(model.hasCopiedColumn, "the column copied by the keys")
                if (!rowMenu && round === 2) tryCompare(table, "columns", columns + 1, 20000, "the column pasted by the keys")
                keyClick(Qt.Key_Right)
                compare([grid.currentRow, grid.currentColumn], [row, column + 1], "the arrows move the grid's cell, " + why)
            }
        }

        // The title of a column once the titles made before the document was laid out are gone
        // (they are let go of on a later turn): the one a user reaches, by the pointer or by Tab.
        function settledTitle(titles, column) {
            tryVerify(() => Array.from(titles.contentItem.children).filter(t => t.column === column).length === 1, 20000,
                      "one title of column " + column)
            return delegateAt(titles, -1, column)
        }
        // A column's own menu worked by the keys alone, in both grids and both themes: Tab walks
        // to the column's menu button, which shows the ring; Space opens the menu and the line the
        // arrows are on shows it (that line only); Escape closes it and the button has the keys
        // back, with its ring. Opened twice.
        function test_columnMenuByTheKeys_data() {
            const rows = []
            for (const kind of ["xlsx", "csv"])
                for (const theme of ["light", "dark"])
                    rows.push({ tag: kind + "-" + theme, kind: kind, theme: theme })
            return rows
        }
        function test_columnMenuByTheKeys(data) {
            const g = openGrid(data.kind, 800, data.theme)
            const titles = find(g.grid, data.kind === "csv" ? "csvColumnHeader" : "xlsxColumnTitles")
            const button = find(settledTitle(titles, 0), data.kind === "csv" ? "csvColumnGridMenuButton" : "xlsxColumnGridMenuButton")
            verify(button, "the first column's menu button")
            tabUntilFocused(button)
            verifyRingAround(button, "reached by Tab")
            const menu = gridMenuOf(g.grid, data.kind)
            for (const round of [1, 2]) {
                const why = "round " + round
                keyClick(Qt.Key_Space)
                tryCompare(menu, "opened", true, 20000, why)
                compare(menu.column, 0, why)
                tryVerify(() => menu.activeFocus, 20000, "the menu takes the keys, " + why)
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Down)
                tryCompare(menu, "currentIndex", 1, 20000, why)
                verifyRingAround(menu.itemAt(1), "the line the arrows are on, " + why)
                compare(countShown(menu.itemAt(0), "focusRing"), 0, "the line left shows no ring, " + why)
                keyClick(Qt.Key_Up)
                tryCompare(menu, "currentIndex", 0, 20000, why)
                verifyRingAround(menu.itemAt(0), "the line the arrows went back to, " + why)
                compare(countShown(menu.itemAt(1), "focusRing"), 0, "the line left shows no ring, " + why)
                keyClick(Qt.Key_Escape)
                tryCompare(menu, "visible", false, 20000, why)
                tryVerify(() => button.activeFocus, 20000, "the keys are back on the button, " + why)
                verifyRingAround(button, "given the keys back, " + why)
            }
        }

        // The cells are reached from the keys alone, in both grids: Down on a column title's
        // menu button makes the column's first cell current with the keys in the grid, the arrows
        // go on from there, and Up from the first row gives the keys back to that column's
        // button, with its ring. There and back twice.
        function test_cellsFromTheTitlesByTheKeys_data() {
            return [ { tag: "xlsx", kind: "xlsx" }, { tag: "csv", kind: "csv" } ]
        }
        function test_cellsFromTheTitlesByTheKeys(data) {
            const g = openGrid(data.kind, 800, "dark")
            const csv = data.kind === "csv"
            const titles = find(g.grid, csv ? "csvColumnHeader" : "xlsxColumnTitles")
            const buttonName = csv ? "csvColumnGridMenuButton" : "xlsxColumnGridMenuButton"
            const first = find(settledTitle(titles, 0), buttonName)
            tabUntilFocused(first)
            keyClick(Qt.Key_Tab)
            const button = find(settledTitle(titles, 1), buttonName)
            tryVerify(() => button.activeFocus, 20000, "Tab on to the second column's button")
            for (const round of [1, 2]) {
                const why = "round " + round
                keyClick(Qt.Key_Down)
                compare([g.grid.currentRow, g.grid.currentColumn], [0, 1], "Down from the title: its column's first cell, " + why)
                const held = root.Window.activeFocusItem
                verify(held && held !== button && !button.activeFocus, "the keys in the grid, not on " + nameOf(held) + ", " + why)
                keyClick(Qt.Key_Down)
                compare([g.grid.currentRow, g.grid.currentColumn], [1, 1], "Down moves on in the grid, " + why)
                keyClick(Qt.Key_Up)
                compare([g.grid.currentRow, g.grid.currentColumn], [0, 1], "Up moves back, " + why)
                keyClick(Qt.Key_Up)
                tryVerify(() => button.activeFocus, 20000, "Up from the first row: the keys on the column's button, " + why)
                verifyRingAround(button, "given the keys back from the cells, " + why)
            }
        }

        // In both grids scrolled sideways (to their end, then back by a column), also with the
        // first column frozen to the start, Tab from the panel's header comes into the column
        // titles at the first column in sight (the frozen one first) and walks their menu buttons
        // left to right, a column at a time, on past the columns in sight to the last one and out
        // of the titles; Shift+Tab from there comes back in at the last column in sight and walks
        // right to left the whole way to the first column and out. Every button the keys land on
        // is in sight (scrolled into view when it was not) and shows its ring. Walked there and
        // back twice.
        function test_menuButtonsTheKeysReachAreInSight_data() {
            return [
                { tag: "csv", kind: "csv", width: 300, frozen: false },
                { tag: "xlsx", kind: "xlsx", width: 300, frozen: false },
                { tag: "csv, the first column frozen", kind: "csv", width: 520, frozen: true }
            ]
        }
        function test_menuButtonsTheKeysReachAreInSight(data) {
            const g = openGrid(data.kind, data.width, "light")
            const csv = data.kind === "csv"
            if (data.frozen) {
                choose(openGridMenu(g.grid, data.kind, 0), "Freeze to start")
                tryCompare(gridMenuOf(g.grid, data.kind), "visible", false)
            }
            const titles = find(g.grid, csv ? "csvColumnHeader" : "xlsxColumnTitles")
            const frozenTitles = find(g.grid, csv ? "csvFrozenStartHeader" : "xlsxFrozenStartTitles")
            if (data.frozen) tryVerify(() => shown(frozenTitles) && frozenTitles.width > 0, 20000, "the first column frozen in place")
            const buttonName = csv ? "csvColumnGridMenuButton" : "xlsxColumnGridMenuButton"
            // In sight: within the grid's titles, the row numbers' column aside.
            const left = leftOf(g.grid) + (csv ? 76 : 0), right = leftOf(g.grid) + g.grid.width
            const inSight = (item) => leftOf(item) >= left - 0.5 && leftOf(item) + item.width <= right + 0.5
            // The column whose drawn title covers an x of the window in the scrolling titles.
            const columnUnder = (x) => {
                const title = Array.from(titles.contentItem.children).find(t => t.visible && t.width > 0 && t.column !== undefined
                                                                              && leftOf(t) <= x && x < leftOf(t) + t.width)
                return title ? title.column : -1
            }
            // To the end, then back by up to a column a little at a time, as a flick would.
            const scrolledAside = () => {
                g.table.contentX = g.table.contentWidth - g.table.width
                nextFrame(g.grid)
                for (let step = 0; step < 8 && g.table.contentX >= 20; ++step) {
                    g.table.contentX -= 20
                    nextFrame(g.grid)
                }
            }
            const columns = g.table.columns
            verify(g.table.contentWidth > g.table.width + 40, "the columns reach past the panel")
            // From the column the keys come in at, on by Tab (`back`: Shift+Tab) to the last (first)
            // column, then out of the titles.
            const walk = (back, from, why) => {
                const key = back ? Qt.Key_Backtab : Qt.Key_Tab
                const onAButton = () => { const held = root.Window.activeFocusItem; return held && held.objectName === buttonName }
                // (past the controls before or after the titles)
                for (let i = 0; i < 20 && !onAButton(); ++i) {
                    keyClick(key)
                    tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.objectName !== "gridTitleStop", 20000,
                              "the keys handed on from where they come into the titles, " + why)
                }
                for (let column = from; column >= 0 && column < columns; column += back ? -1 : 1) {
                    if (column !== from) keyClick(key)
                    const at = why + ", column " + column
                    tryVerify(() => { const held = root.Window.activeFocusItem
                                      return held && held.objectName === buttonName && held.column === column }, 20000,
                              "the keys on the menu button of column " + column + ", not on " + nameOf(root.Window.activeFocusItem)
                              + (root.Window.activeFocusItem ? " " + root.Window.activeFocusItem.column : "") + ", " + at)
                    const held = root.Window.activeFocusItem
                    tryVerify(() => inSight(held), 20000, "the menu button in sight: at " + leftOf(held) + " of "
                              + left + ".." + right + ", " + at)
                    verifyRingAround(held, at)
                }
                keyClick(key)
                const out = root.Window.activeFocusItem
                verify(out && out.objectName !== buttonName, "out of the titles past the " + (back ? "first" : "last") + " column, not on "
                       + nameOf(out) + (out ? " " + out.column : "") + ", " + why)
            }
            const start = find(g.panel, "panelCloseButton")
            for (const round of [1, 2]) {
                const why = "round " + round
                // (the keys handed on from a stop where they come into the titles before the next key)
                for (let i = 0; i < 60 && !start.activeFocus; ++i) {
                    keyClick(Qt.Key_Backtab)
                    tryVerify(() => root.Window.activeFocusItem && root.Window.activeFocusItem.objectName !== "gridTitleStop", 20000, why)
                }
                verify(start.activeFocus, "Shift+Tab back to the panel's header, " + why)
                scrolledAside()
                const first = data.frozen ? 0 : columnUnder(leftOf(titles) + 0.5)
                verify(first >= 0 && first < columns - 1, "columns beyond sight at the end: " + first)
                walk(false, first, "Tab, " + why)
                scrolledAside()
                const last = columnUnder(leftOf(titles) + titles.width - 1)
                verify(last > 0, "columns beyond sight at the start: " + last)
                walk(true, last, "Shift+Tab, " + why)
            }
        }

        // The workbook's grid has no row menu, but the grid's own column menu: with Ctrl, the
        // context-menu key or Shift+F10 opens it for the current column under the column title's
        // menu button, with the keys in it. Escape, or "Auto fit" chosen by Return, gives them back
        // to the grid, whose arrows go on moving the cell. Opened twice, at two columns.
        function test_sheetColumnMenuByTheKeys_data() {
            return [
                { tag: "Ctrl+the context-menu key", key: Qt.Key_Menu, modifiers: Qt.ControlModifier },
                { tag: "Ctrl+Shift+F10", key: Qt.Key_F10, modifiers: Qt.ControlModifier | Qt.ShiftModifier }
            ]
        }
        function test_sheetColumnMenuByTheKeys(data) {
            const g = openGrid("xlsx", 800, "light")
            const grid = g.grid, table = g.table
            const menu = gridMenuOf(grid, "xlsx")
            const titles = find(grid, "xlsxColumnTitles")
            mouseClick(reached(() => delegateAt(table, 1, 0)))
            compare([grid.currentRow, grid.currentColumn], [1, 0])
            const gridKeys = root.Window.activeFocusItem
            for (const round of [1, 2]) {
                const why = "round " + round
                const column = grid.currentColumn
                const button = find(settledTitle(titles, column), "xlsxColumnGridMenuButton")
                keyClick(data.key, data.modifiers)
                tryCompare(menu, "opened", true, 20000, "the key opens the column's menu, " + why)
                compare(menu.column, column, why)
                tryVerify(() => menu.activeFocus, 20000, "the menu takes the keys, " + why)
                const line = menu.contentItem.mapToItem(null, 0, 0)
                const x = Math.min(leftOf(button), root.Window.window.width - menu.width)
                verify(Math.abs(line.x - x) <= 1 && Math.abs(line.y - (topOf(button) + button.height)) <= menu.topPadding + 1,
                       "under the title's menu button: " + line.x + "," + line.y + ", " + why)
                const width = delegateAt(table, 1, column).width
                if (round === 1) {
                    keyClick(Qt.Key_Down)
                    keyClick(Qt.Key_Escape)
                } else {
                    chooseLine(menu, "gridAutoFit")
                }
                tryCompare(menu, "visible", false, 20000, why)
                tryVerify(() => gridKeys.activeFocus, 20000, "the keys are back on the grid, " + why)
                if (round === 1) compare(delegateAt(table, 1, column).width, width, "Escape chose nothing")
                else tryVerify(() => delegateAt(table, 1, column).width !== width, 20000, "the column fitted by the keys")
                keyClick(Qt.Key_Right)
                compare([grid.currentRow, grid.currentColumn], [1, column + 1], "the arrows move the grid's cell, " + why)
            }
        }

        // The CSV grid's rename and filter dialogs are the theme's dialog on the card colour with
        // square corners, like the grid; their fields the theme's (no stock text field), square
        // too, their boxes and the boxes' lists the theme's in the card's colours and the theme's
        // font, in both themes. Each opened twice (the filter by F3, the rename dialog by its
        // button) and closed by Escape.
        function test_gridDialogsLookLikeTheGrid_data() {
            const rows = []
            for (const dialog of ["filter", "rename"])
                for (const theme of ["light", "dark"])
                    rows.push({ tag: dialog + "-" + theme, dialog: dialog, theme: theme })
            return rows
        }
        // The stock text inputs under an item (a theme field types into a TextEdit of its own).
        function stockInputs(item) {
            if (!item) return 0
            let n = item.echoMode !== undefined && item.acceptableInput !== undefined ? 1 : 0
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) n += stockInputs(kids[i])
            return n
        }
        function test_gridDialogsLookLikeTheGrid(data) {
            const oldWidth = root.width
            root.width = 800
            root.Window.window.width = 800
            try {
                const g = openGrid("csv", 800, data.theme)
                const filter = data.dialog === "filter"
                const dialog = findPopup(g.grid, filter ? "csvFilterDialog" : "csvRenameDialog")
                const field = find(dialog.contentItem, filter ? "csvFilterValue" : "csvRenameField")
                for (const round of [1, 2]) {
                    const why = "round " + round
                    g.grid.select(1, 1, false)
                    if (filter) keyClick(Qt.Key_F3)
                    else mouseClick(reached(() => find(g.grid, "renameColumnButton")))
                    tryCompare(dialog, "opened", true, 20000, why)
                    tryVerify(() => field.editorFocused, 20000, "the field has the keys, " + why)
                    // The theme's dialog: its card, on the card colour with square corners.
                    verify(dialog.submitRequested !== undefined && dialog.cardRadius !== undefined, "the theme's dialog, " + why)
                    compare(dialog.contentItem.radius, 0, "a square card, " + why)
                    verify(sameColor(dialog.contentItem.color, AppTheme.bgCard), "on the card colour " + dialog.contentItem.color)
                    compare(stockInputs(dialog.contentItem), 0, "no stock text field, " + why)
                    verify(field.editorItem !== undefined, "the theme's field, " + why)
                    compare(field.boxRadius, 0, "a square field, " + why)
                    const boxes = filter ? [find(dialog.contentItem, "csvFilterColumn"), find(dialog.contentItem, "csvFilterKind")] : []
                    for (const box of boxes) {
                        verify(box && box.cornerRadius === 0, "the theme's square box, " + why)
                        compare(box.font.family, AppTheme.fontFamily)
                        verify(sameColor(box.contentItem.color, AppTheme.txtPrimary), "the box's text " + box.contentItem.color)
                    }
                    const list = filter && round === 1 ? boxes[0].popup : null
                    if (list) {
                        list.open()
                        tryCompare(list, "opened", true)
                        verify(sameColor(list.background.color, AppTheme.bgCard), "the list on the card colour " + list.background.color)
                        compare(list.background.radius, 0)
                    }
                    if (round === 1 && appRenderDir.length > 0) {
                        render(root, "panel_csv_" + data.dialog + "_dialog_800_" + data.theme, 100)
                    }
                    if (list) {
                        list.close()
                        tryCompare(list, "visible", false)
                    }
                    keyClick(Qt.Key_Escape)
                    tryCompare(dialog, "visible", false, 20000, why)
                }
            } finally {
                root.Window.window.width = oldWidth
                root.width = oldWidth
            }
        }

        // The column list on the card colour with square corners, its titles in the theme's font.
        function test_columnListLooksLikeTheGrid_data() {
            return [ { tag: "csv-dark", kind: "csv", theme: "dark" }, { tag: "xlsx-light", kind: "xlsx", theme: "light" } ]
        }
        function test_columnListLooksLikeTheGrid(data) {
            const g = openGrid(data.kind, 800, data.theme)
            choose(openGridMenu(g.grid, data.kind, 0), "Set columns")
            const dialog = findPopup(g.grid, data.kind === "csv" ? "csvColumnsDialog" : "xlsxColumnsDialog")
            tryCompare(dialog, "opened", true)
            // The theme's dialog: its card, square like the grid.
            verify(dialog.submitRequested !== undefined && dialog.cardRadius !== undefined, "the theme's dialog")
            compare(dialog.contentItem.radius, 0)
            verify(sameColor(dialog.contentItem.color, AppTheme.bgCard))
            const list = find(dialog.contentItem, "gridColumnsList")
            tryVerify(function() { return list.itemAtIndex(0) !== null })
            compare(list.itemAtIndex(0).font.family, AppTheme.fontFamily)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // Both grids' own column menu, as the grid's menu of a column: its lines, and the one chosen.
        function gridMenuOf(grid, kind) { return findPopup(grid, kind === "csv" ? "csvGridColumnMenu" : "xlsxGridColumnMenu") }
        function openGridMenu(grid, kind, column) {
            const names = kind === "csv" ? ["csvFrozenStartHeader", "csvColumnHeader", "csvFrozenEndHeader"]
                                         : ["xlsxFrozenStartTitles", "xlsxColumnTitles", "xlsxFrozenEndTitles"]
            // (after a change of the columns the titles are laid out again on the next frame)
            nextFrame(grid)
            let title = null
            for (const name of names) {
                const header = find(grid, name)
                if (header && shown(header)) title = title || delegateAt(header, -1, column)
            }
            verify(title, "the title of column " + column)
            press(find(title, kind === "csv" ? "csvColumnGridMenuButton" : "xlsxColumnGridMenuButton"))
            const menu = gridMenuOf(grid, kind)
            tryCompare(menu, "opened", true)
            compare(menu.column, column)
            return menu
        }
        // A panel wider than the test window: what lies beyond its edge is pressed by its signal.
        function inWindow(item) {
            const p = item.mapToItem(null, item.width / 2, item.height / 2)
            return p.x >= 0 && p.y >= 0 && p.x < root.width && p.y < root.height
        }
        function press(button) {
            if (inWindow(button)) mouseClick(reached(button))
            else button.clicked()
        }
        function menuLines(menu) {
            const lines = []
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).visible) lines.push(menu.itemAt(i).text)
            return lines
        }
        function choose(menu, text) {
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                if (item.visible && item.text === text) {
                    verify(item.enabled, text + " enabled")
                    // (a menu opened at a panel wider than the test window may reach past it)
                    item.clicked()
                    tryCompare(menu, "visible", false)
                    return
                }
            }
            fail("no line " + text + " in " + menuLines(menu))
        }
        function modelTitles(model) {
            const out = []
            for (let c = 0; c < model.columns; ++c) out.push(model.headerText(c))
            return out
        }
        // The titles drawn are the model's, in its order (those in sight of a wide document).
        function drawnInOrder(grid, kind, model) {
            const drawn = drawnTitles(grid, kind)
            return drawn.length > 0 && drawn.join("|") === modelTitles(model).slice(0, drawn.length).join("|")
        }
        // A panel wider than the test window is grabbed at its own size.
        function renderWide(item, fileName) {
            if (appRenderDir.length === 0) return
            wait(150)  // only for the saved picture: what just appeared ends its fade first
            let saved = false
            item.grabToImage(function(result) { saved = result.saveToFile(appRenderDir + "/" + fileName + ".png") })
            tryVerify(function() { return saved })
        }
        function openGrid(kind, width, theme) {
            AppTheme.setModeOverride(theme)
            const panel = createTemporaryObject(panelComponent, root, { width: width, height: 700 })
            if (kind === "csv") shellTest.openGeneratedCsv(200, 30)
            else shellTest.openDocument("xlsx", "quarterly_revenue.xlsx", "")
            const tableName = kind === "csv" ? "csvTable" : "xlsxTable"
            tryVerify(function() { const t = find(panel, tableName); return t && shown(t) && t.rows > 1 }, 20000, "grid shown")
            const grid = find(panel, kind === "csv" ? "csvGrid" : "xlsxSheet")
            const table = find(grid, tableName)
            tryVerify(function() { return delegateAt(find(grid, kind === "csv" ? "csvColumnHeader" : "xlsxColumnTitles"), -1, 0) !== null })
            return { panel: panel, grid: grid, table: table }
        }

        // A column frozen to the start, and one to the end, through the grid's own menu: each is
        // drawn in place at its side while the other columns scroll sideways (and level with its
        // rows when they scroll down); the menu then offers "Unfreeze", which puts each back in its
        // place. Both grids, at a narrow and a wide panel, in both themes (rendered frozen).
        function test_frozenColumnsStayPut_data() {
            const rows = []
            for (const width of [800, 1440])
                for (const theme of ["light", "dark"]) {
                    rows.push({ tag: "csv-" + width + "-" + theme, kind: "csv", width: width, theme: theme, start: 1, end: 3, scrolls: true })
                    rows.push({ tag: "xlsx-" + width + "-" + theme, kind: "xlsx", width: width, theme: theme, start: 0, end: 2, scrolls: false })
                }
            rows.push({ tag: "xlsx-400-light", kind: "xlsx", width: 400, theme: "light", start: 1, end: -1, scrolls: true })
            return rows
        }
        function test_frozenColumnsStayPut(data) {
            const g = openGrid(data.kind, data.width, data.theme)
            const grid = g.grid, table = g.table, model = table.model
            const csv = data.kind === "csv"
            const prefix = csv ? "csv" : "xlsx"
            const before = modelTitles(model)
            const startTitle = model.headerText(data.start)
            const startValue = model.data(model.index(0, data.start))

            let menu = openGridMenu(grid, data.kind, data.start)
            compare(menuLines(menu), csv ? ["Freeze to start", "Freeze to end", "Auto fit", "Hide column", "Set columns", "Set filter", "Reset filter"]
                                         : ["Freeze to start", "Freeze to end", "Auto fit", "Hide column", "Set columns"])
            choose(menu, "Freeze to start")
            const startTable = find(grid, prefix + "FrozenStartTable")
            tryVerify(function() { return shown(startTable) && delegateAt(startTable, 0, 0) !== null }, 20000, "the start block drawn")
            compare(model.headerText(0), startTitle, "the frozen column comes first")
            compare(drawnTitles(grid, data.kind)[0], startTitle)
            const frozenCell = delegateAt(startTable, 0, 0)
            compare(frozenCell.display, startValue)
            compare(leftOf(frozenCell), leftOf(grid) + (csv ? grid.numberWidth : 0), "at the start, beside the row numbers")

            let endCell = null, endTitle = ""
            if (data.end >= 0) {
                endTitle = model.headerText(data.end)
                const endValue = model.data(model.index(0, data.end))
                menu = openGridMenu(grid, data.kind, data.end)
                choose(menu, "Freeze to end")
                const endTable = find(grid, prefix + "FrozenEndTable")
                const last = model.columns - 1
                tryVerify(function() { return shown(endTable) && delegateAt(endTable, 0, last) !== null }, 20000, "the end block drawn")
                compare(model.headerText(last), endTitle, "the frozen column comes last")
                const titles = drawnTitles(grid, data.kind)
                compare(titles[titles.length - 1], endTitle)
                endCell = delegateAt(endTable, 0, last)
                compare(endCell.display, endValue)
                compare(leftOf(endCell) + endCell.width, leftOf(grid) + grid.width, "at the end, against the grid's right edge")
            }

            if (data.scrolls) {
                // (the cells of the blocks are made again when a column joins them)
                const startX = leftOf(delegateAt(startTable, 0, 0))
                const endX = endCell ? leftOf(delegateAt(find(grid, prefix + "FrozenEndTable"), 0, model.columns - 1)) : 0
                const firstBefore = cellAt(table, leftOf(table) + 5, topOf(table) + 5)
                const columnBefore = firstBefore.column, leftBefore = leftOf(firstBefore)
                verify(table.contentWidth > table.width, "the scrolling columns overflow")
                table.contentX = table.contentWidth - table.width
                table.contentY = Math.max(0, Math.min(table.contentHeight - table.height, 100 * 32))
                nextFrame(grid)
                const firstAfter = cellAt(table, leftOf(table) + 5, topOf(table) + 5)
                verify(firstAfter && (firstAfter.column > columnBefore || leftOf(firstAfter) < leftBefore),
                       "the other columns scrolled")
                const frozenNow = cellAt(startTable, leftOf(startTable) + 5, topOf(table) + 5)
                verify(frozenNow, "a frozen cell in sight")
                compare(leftOf(frozenNow), startX, "the start block stays in place")
                compare(frozenNow.row, firstAfter.row, "the start block follows the rows")
                compare(topOf(frozenNow), topOf(firstAfter), "level with its row")
                if (endCell) {
                    const endTable = find(grid, prefix + "FrozenEndTable")
                    const endNow = cellAt(endTable, leftOf(endTable) + 5, topOf(table) + 5)
                    compare(leftOf(endNow), endX, "the end block stays in place")
                    compare(endNow.row, firstAfter.row, "the end block follows the rows")
                }
            }
            renderWide(g.panel, "panel_" + data.kind + "_frozen_" + data.width + "_" + data.theme)

            // Unfrozen, each goes back to its place.
            table.contentX = 0
            table.contentY = 0
            menu = openGridMenu(grid, data.kind, 0)
            // (a frozen column may also move to the other side)
            compare(menuLines(menu).slice(0, 2), ["Unfreeze", "Freeze to end"])
            choose(menu, "Unfreeze")
            if (data.end >= 0) {
                menu = openGridMenu(grid, data.kind, model.columns - 1)
                compare(menuLines(menu).slice(0, 2), ["Unfreeze", "Freeze to start"])
                choose(menu, "Unfreeze")
            }
            tryVerify(function() { return !shown(find(grid, prefix + "FrozenStartTable")) && !shown(find(grid, prefix + "FrozenEndTable")) })
            compare(modelTitles(model), before)
            tryVerify(function() { return drawnInOrder(grid, data.kind, model) }, 20000, "drawn again in order")
        }

        // "Hide column" leaves the column out; "Set columns" lists every column by its title, the
        // hidden one unticked, and shows it again at its place when ticked.
        function test_hideAndShowColumns_data() {
            return [ { tag: "csv", kind: "csv", file: "pipeline_by_region.csv" }, { tag: "xlsx", kind: "xlsx", file: "quarterly_revenue.xlsx" } ]
        }
        function test_hideAndShowColumns(data) {
            const panel = createTemporaryObject(panelComponent, root, { width: 800, height: 700 })
            shellTest.openDocument(data.kind, data.file, "")
            const csv = data.kind === "csv"
            const tableName = csv ? "csvTable" : "xlsxTable"
            tryVerify(function() { const t = find(panel, tableName); return t && shown(t) && t.rows > 1 }, 20000)
            const grid = find(panel, csv ? "csvGrid" : "xlsxSheet")
            const model = find(grid, tableName).model
            const before = modelTitles(model)
            const n = before.length

            choose(openGridMenu(grid, data.kind, 1), "Hide column")
            tryCompare(model, "columns", n - 1)
            compare(modelTitles(model), before.slice(0, 1).concat(before.slice(2)))
            tryVerify(function() { return drawnInOrder(grid, data.kind, model) && drawnTitles(grid, data.kind).indexOf(before[1]) < 0 },
                      20000, "drawn without it")

            choose(openGridMenu(grid, data.kind, 0), "Set columns")
            const dialog = findPopup(grid, csv ? "csvColumnsDialog" : "xlsxColumnsDialog")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Set columns")
            const list = find(dialog.contentItem, "gridColumnsList")
            tryCompare(list, "count", n)
            const entries = []
            for (let i = 0; i < n; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const entry = list.itemAtIndex(i)
                entries.push(entry.text + (entry.checked ? "" : " (hidden)"))
            }
            const expected = before.slice()
            expected[1] = expected[1] + " (hidden)"
            compare(entries, expected)
            list.positionViewAtIndex(1, ListView.Contain)
            mouseClick(reached(() => list.itemAtIndex(1)))
            verify(list.itemAtIndex(1).checked)
            mouseClick(reached(() => find(dialog.contentItem, "gridColumnsApply")))
            tryCompare(dialog, "visible", false)
            tryCompare(model, "columns", n)
            compare(modelTitles(model), before, "shown again at its place")
            tryVerify(function() { return drawnInOrder(grid, data.kind, model) }, 20000, "drawn again")
        }

        // "Auto fit" sizes a column to its longest text: a cell cut short at the column's width
        // shows whole afterwards, in a column no wider than that text needs.
        function test_autoFit_data() {
            return [
                { tag: "csv, a long cell widens", kind: "csv", file: "pipeline_by_region.csv", column: 1, row: 2,
                  long: "Chloé Martin, regional lead for the northern accounts", narrow: 0 },
                { tag: "xlsx, a narrowed column", kind: "xlsx", file: "quarterly_revenue.xlsx", column: 2, row: 0, long: "", narrow: -80 }
            ]
        }
        function test_autoFit(data) {
            const panel = createTemporaryObject(panelComponent, root, { width: 800, height: 700 })
            shellTest.openDocument(data.kind, data.file, "")
            const csv = data.kind === "csv"
            const tableName = csv ? "csvTable" : "xlsxTable"
            tryVerify(function() { const t = find(panel, tableName); return t && shown(t) && t.rows > 1 }, 20000)
            const grid = find(panel, csv ? "csvGrid" : "xlsxSheet")
            const table = find(grid, tableName)
            const model = table.model
            if (data.long !== "") model.pasteText(data.row, data.column, data.long)
            if (data.narrow !== 0) {
                tryVerify(function() { return delegateAt(find(grid, "xlsxColumnTitles"), -1, data.column) !== null })
                nextFrame(grid)
                const edge = find(delegateAt(find(grid, "xlsxColumnTitles"), -1, data.column), "xlsxColumnEdge")
                mouseDrag(reached(edge), edge.width / 2, edge.height / 2, data.narrow, 0)
            }
            const textName = csv ? "csvCellText" : "xlsxCellText"
            let cell = null
            tryVerify(function() { cell = delegateAt(table, data.row, data.column); return cell !== null && find(cell, textName).truncated },
                      20000, "the longest cell cut short")
            const startWidth = grid.widthOf(data.column)
            choose(openGridMenu(grid, data.kind, data.column), "Auto fit")
            tryVerify(function() { const c = delegateAt(table, data.row, data.column); return c && !find(c, textName).truncated },
                      20000, "the longest cell whole")
            const text = find(delegateAt(table, data.row, data.column), textName)
            verify(grid.widthOf(data.column) > startWidth, "widened from " + startWidth + " to " + grid.widthOf(data.column))
            const titles = find(grid, csv ? "csvColumnHeader" : "xlsxColumnTitles")
            let heading = null
            tryVerify(function() {
                const h = delegateAt(titles, -1, data.column)
                heading = h ? find(h, csv ? "csvColumnName" : "xlsxColumnTitle") : null
                return heading !== null && !heading.truncated
            }, 20000, "the title whole")
            // (beside a title: its menu button and sort mark)
            verify(grid.widthOf(data.column) <= Math.max(text.implicitWidth, heading.implicitWidth + 24 + 14) + 2 * 10 + 4,
                   "no wider than the texts need: " + grid.widthOf(data.column))
            compare(delegateAt(table, data.row, data.column).width, grid.widthOf(data.column))
        }

        // Across a frozen block and the scrolling columns: a click on a frozen cell edits it (every
        // keystroke reaches the document), Enter moves down, Right steps into the scrolling
        // columns and scrolls them back into sight, Left returns; the block scrolls the rows with it.
        function test_frozenKeysAndEdits() {
            const g = openGrid("csv", 800, "light")
            const grid = g.grid, table = g.table, model = table.model
            choose(openGridMenu(grid, "csv", 1), "Freeze to start")
            const startTable = find(grid, "csvFrozenStartTable")
            tryVerify(function() { return shown(startTable) && delegateAt(startTable, 0, 0) !== null })
            table.contentX = table.contentWidth - table.width
            nextFrame(grid)
            mouseClick(reached(() => delegateAt(startTable, 0, 0)))
            compare([grid.currentRow, grid.currentColumn], [0, 0])
            tryCompare(model, "editColumn", 0)
            keyClick(Qt.Key_Z)
            // (the grid's model reads the document: the frozen column shows its column h2)
            compare(model.cellText(0, 0), "z", "typed into the frozen column's cell")
            compare(model.bufferColumn(0), 1)
            verify(AppScope.artifactPanel.isDirty)
            keyClick(Qt.Key_Return)
            compare([grid.currentRow, grid.currentColumn], [1, 0])
            compare(model.editRow, -1)
            keyClick(Qt.Key_Right)
            compare(grid.currentColumn, 1)
            tryVerify(function() {
                const cell = delegateAt(table, 1, 1)
                return cell && leftOf(cell) >= leftOf(table) && leftOf(cell) + cell.width <= leftOf(table) + table.width
            }, 20000, "the scrolling columns brought back into sight")
            keyClick(Qt.Key_Left)
            compare(grid.currentColumn, 0)
            verify(delegateAt(startTable, 1, 0).current, "the frozen cell current")
            // Scrolled from the block, the rows follow.
            startTable.contentY = 20 * 32
            tryCompare(table, "contentY", 20 * 32)
        }

        // A frozen block is drawn at its side only while it leaves room for one scrolling column;
        // in a narrower panel its columns scroll with the rest (still frozen), and once the panel
        // is wide enough they are in place again.
        function test_frozenBlocksNeedRoom() {
            const g = openGrid("csv", 480, "light")
            const grid = g.grid, model = g.table.model
            choose(openGridMenu(grid, "csv", 1), "Freeze to start")
            tryVerify(function() { return shown(find(grid, "csvFrozenStartTable")) }, 20000, "room for one block")
            choose(openGridMenu(grid, "csv", 2), "Freeze to end")
            compare([model.frozenColumns, model.frozenEndColumns], [1, 1])
            tryVerify(function() { return !shown(find(grid, "csvFrozenStartTable")) && !shown(find(grid, "csvFrozenEndTable")) },
                      20000, "no room for both blocks")
            tryVerify(function() { return drawnInOrder(grid, "csv", model) }, 20000, "every column scrolls, in order")
            g.panel.width = 900
            tryVerify(function() { return shown(find(grid, "csvFrozenStartTable")) && shown(find(grid, "csvFrozenEndTable")) },
                      20000, "both blocks in place")
        }
    }
}
