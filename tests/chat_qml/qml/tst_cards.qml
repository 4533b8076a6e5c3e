import QtQuick
import QtTest
import "../../support/qml"
import App.Core
import App.Theme
import App.Views.Chat

// The transcript's cards in both themes, with long and empty texts: link and entity cards against
// the local service's records, the content item card with its rules and background, attachments,
// artifact cards and the seeded demo conversation that holds them all; and the note a failed turn
// leaves beside the input.
Item {
    id: root
    width: 1000
    height: 900

    // A turn's error beside the input, for an answer that broke off, over the page's background.
    Component {
        id: turnNote
        Rectangle {
            property alias note: note
            width: 520
            height: 80
            color: AppTheme.bg
            TurnErrorNote {
                id: note
                x: 16; y: 16
                width: 488
                chat: ({ error: "The answer broke off.", loadFailed: false, canRetryTurn: true, retryLast: function() {} })
            }
        }
    }

    readonly property string longText: "A very long label that goes on and on to show how the card cuts it with an ellipsis at the end of its one line"

    Component {
        id: linkColumn
        Rectangle {
            property alias column: column
            property var links: []
            width: 520
            height: column.implicitHeight + 32
            color: AppTheme.bg
            Column {
                id: column
                x: 16; y: 16
                width: 488
                spacing: 10
                Repeater {
                    model: links
                    delegate: LinkCard {
                        required property var modelData
                        width: column.width
                        href: modelData.href
                        label: modelData.label
                    }
                }
            }
        }
    }
    Component {
        id: contentComponent
        Rectangle {
            property alias card: card
            width: 640
            height: card.height + 32
            color: AppTheme.bg
            ContentMessageCard { id: card; x: 16; y: 16; width: 608 }
        }
    }
    // An answer as it streamed in: its Markdown as the transcript draws it.
    Component {
        id: streamedComponent
        Rectangle {
            property alias text: md.text
            width: 640
            height: md.height + 32
            color: AppTheme.bg
            MarkdownText { id: md; x: 16; y: 16; width: 608; artifactUrls: [] }
        }
    }
    Component {
        id: attachmentsComponent
        Rectangle {
            property alias tiles: tiles
            width: 520
            height: tiles.height + 32
            color: AppTheme.bg
            MessageAttachments { id: tiles; x: 16; y: 16; width: 488 }
        }
    }
    Component {
        id: artifactComponent
        Rectangle {
            property alias column: column
            property var artifacts: []
            width: 520
            height: column.implicitHeight + 32
            color: AppTheme.bg
            Column {
                id: column
                x: 16; y: 16
                width: 488
                spacing: 8
                Repeater { model: artifacts; delegate: ArtifactMessageCard { required property var modelData; artifact: modelData } }
            }
        }
    }
    Component {
        id: transcriptComponent
        Rectangle {
            property alias vm: model
            width: 900; height: 2600
            color: AppTheme.bg
            property alias strip: strip
            ChatViewModel { id: model; conversationId: "conv-mendara-cards-demo"; refreshIntervalMs: 3600000 }
            ChatTranscriptView { anchors { fill: parent; bottomMargin: 60 } view: model }
            BoundArtifactChipStrip { id: strip; x: 16; y: parent.height - 50; width: parent.width - 32; conversationId: "conv-mendara-cards-demo" }
        }
    }

    function findAll(item, objectName, out) {
        if (!item)
            return out
        if (item.objectName === objectName && item.visible && out.indexOf(item) < 0)
            out.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], objectName, out)
        if (item.contentItem)
            findAll(item.contentItem, objectName, out)
        return out
    }
    function find(item, objectName) { return findAll(item, objectName, [])[0] || null }

    Component {
        id: reasoningStrip
        Rectangle {
            property alias strip: strip
            width: 520
            height: strip.implicitHeight + 32
            color: AppTheme.bg
            ReasoningStrip { id: strip; x: 16; y: 16; width: parent.width - 32; isStreaming: true; hasContent: false }
        }
    }

    UserTestCase {
        name: "TranscriptCards"
        when: windowShown
        // A case that fails half-way leaves no theme behind for the next.
        function cleanup() { AppTheme.setModeOverride(""); root.width = 1000 }

        function cleanupTestCase() { AppTheme.setModeOverride(""); AppScope.artifactPanel.close() }
        // A picture, when asked for: taken once thumbnails and fades have settled (no check waits
        // for it).
        function render(item, fileName, settleMs) {
            if (appRenderDir.length === 0)
                return
            // A picture only, when asked for: fades settle first; no check waits on it.
            wait(settleMs === undefined ? 300 : settleMs)
            grabImage(item).save(appRenderDir + "/" + fileName + ".png")
        }
        function themes() { return [{ tag: "light", mode: "light" }, { tag: "dark", mode: "dark" }] }

        // "Retry" on a broken-off answer's note reads in both themes: the brand's blue as it is sits
        // at about 2:1 on the dark note.
        function test_turnRetryLegible_data() { return themes() }
        function test_turnRetryLegible(data) {
            AppTheme.setModeOverride(data.mode)
            const frame = createTemporaryObject(turnNote, root)
            const retry = reached(() => findChild(frame.note, "turnRetryButton"))
            // The note's tint over the page, as it is drawn.
            const tint = frame.note.color, page = frame.color
            const under = Qt.rgba(tint.r * tint.a + page.r * (1 - tint.a), tint.g * tint.a + page.g * (1 - tint.a),
                                  tint.b * tint.a + page.b * (1 - tint.a), 1)
            const ratio = contrastRatio(retry.textColor, under)
            verify(ratio >= 4.5, "Retry " + retry.textColor + " on " + under + ": " + ratio.toFixed(2))
        }

        // While the answer is prepared each new step's row fades and rises in once; rows already
        // shown keep their state as later steps arrive and the shown window moves on. A source
        // still being fetched pulses.
        function test_reasoningRowsAnimateOnce_data() {
            return [{ tag: "800-light", mode: "light", w: 800 }, { tag: "800-dark", mode: "dark", w: 800 },
                    { tag: "1440-light", mode: "light", w: 1440 }, { tag: "1440-dark", mode: "dark", w: 1440 }]
        }
        function test_reasoningRowsAnimateOnce(data) {
            AppTheme.setModeOverride(data.mode)
            const holder = createTemporaryObject(reasoningStrip, root, { width: Math.min(data.w, root.width) })
            const strip = holder.strip
            function steps(n) {
                const out = []
                for (let i = 1; i <= n; ++i) out.push({ message: "Step " + i, icon: i % 2 ? "search" : "social" })
                return out
            }
            strip.steps = steps(3)
            strip.sources = [{ label: "news.example", state: "fetching" }, { label: "docs.example", state: "done" }]
            tryVerify(() => findAll(strip, "timelineRow", []).length === 2)
            const before = findAll(strip, "timelineRow", [])
            strip.steps = steps(4)
            tryVerify(() => findAll(strip, "timelineRow", []).length === 3)
            const after = findAll(strip, "timelineRow", [])
            verify(after.indexOf(before[0]) >= 0 && after.indexOf(before[1]) >= 0, "shown rows keep their delegates")
            compare(after.filter(r => before.indexOf(r) < 0).length, 1)
            strip.steps = steps(7)  // the window moves on: the latest three earlier steps
            tryVerify(() => findAll(strip, "timelineRow", []).length === 3)
            const moved = findAll(strip, "timelineRow", [])
            compare(moved.map(r => r.message), ["Step 4", "Step 5", "Step 6"])
            const dots = findAll(strip, "pulsingDot", [])
            compare(dots.length, 1)
            const o1 = dots[0].opacity
            tryVerify(() => Math.abs(dots[0].opacity - o1) > 0.05, 20000, "the in-flight dot pulses")
            render(holder, "reasoning-strip-" + data.tag, 200)
        }

        function test_linkCards_data() { return themes() }
        function test_linkCards(data) {
            AppTheme.setModeOverride(data.mode)
            const links = [
                { href: "/tasks/task-m-1", label: "My task" },
                { href: "/contacts/contact-m-1", label: "Contact" },
                { href: "/goals/goal-m-1", label: "Goal" },
                { href: "/reports/rep-m-1", label: "Report" },
                { href: "/tasks/no-such-task", label: "A task that is gone" },
                { href: "/subjects/s-1", label: "A watched subject" },
                { href: apiBase + "/demo-media/rally.png", label: "" },
                { href: "https://videos.example.org/launch.mp4", label: root.longText },
                { href: "https://files.example.org/q3-plan.pdf?sig=x&exp=1", label: "Q3 plan" },
                { href: "https://files.example.org/turnout.csv", label: "" },
            ]
            const holder = createTemporaryObject(linkColumn, root, { links: links })
            tryVerify(() => findAll(holder, "linkCardRow", []).length + findAll(holder, "plainLink", []).length === links.length
                            && findAll(holder, "plainLink", []).length === 2, 20000)
            const rows = findAll(holder, "linkCardRow", [])
            tryVerify(() => rows[0].title === "Reply to the bus-route petition", 20000)
            compare(rows[0].subtitle.indexOf("Pending") === 0 || rows[0].subtitle.indexOf("Todo") === 0, true)
            tryVerify(() => rows[1].subtitle === "Editor at Riverside Gazette", 20000)
            compare(findAll(holder, "plainLink", [])[0].label, "A task that is gone")
            compare(rows[5].subtitle, "Video")
            compare(rows[6].subtitle, "PDF · Temporary link. Open to view or download.")
            compare(rows[7].title, "turnout.csv")
            render(holder, "link-cards-" + data.tag)  // (after the thumbnail)
        }

        function test_contentCard_data() {
            return [{ tag: "news-light", mode: "light", kind: "news" }, { tag: "news-dark", mode: "dark", kind: "news" },
                    { tag: "tweet-light", mode: "light", kind: "tweet" }, { tag: "tweet-dark", mode: "dark", kind: "tweet" },
                    { tag: "empty-light", mode: "light", kind: "empty" }, { tag: "empty-dark", mode: "dark", kind: "empty" },
                    { tag: "long-light", mode: "light", kind: "long" }, { tag: "long-dark", mode: "dark", kind: "long" }]
        }
        function test_contentCard(data) {
            AppTheme.setModeOverride(data.mode)
            const created = new Date(Date.UTC(2026, 11, 14, 9, 5))
            const inputs = {
                news: ["**News Article Added**\n\nThe council approved the route.\n**Source**: Riverside Gazette",
                       { platform: "news", relevanceScore: 8.5, articleHeadline: "Council approves Ward 4 bus route",
                         sourceUrl: "https://gazette.example.org/a", personalSynthesis: "Thank the signatories.",
                         smartBrevitySummary: "## Why it matters\n- It starts in March.",
                         matchedMandateIds: ["m1", "m2"], matchedMandateConditions: [{ id: "m1", condition: "Local transport news" }],
                         mandateReasonings: [{ id: "m1", reasoning: "About a bus route." }] }],
                tweet: ["**Tweet from @riversidenews**\n\nPacked hall tonight.",
                        { platform: "tweet", relevanceScore: "6.2", tweetAuthorHandle: "riversidenews",
                          replyContext: { author: "wardfour", text: "Who is speaking tonight?" } }],
                empty: ["", { relevanceScore: 3 }],
                long: [root.longText + "\n\n" + root.longText, { sourceName: root.longText, relevanceScore: 7.26,
                                                                 personalSynthesis: root.longText + " " + root.longText }],
            }[data.kind]
            const facts = CardTools.contentCard(inputs[0], inputs[1], created, AppTheme.isDark)
            verify(facts.isCard)
            const holder = createTemporaryObject(contentComponent, root)
            holder.card.facts = facts
            // Taps land where the reader sees things: after the card's columns are laid out.
            waitForRendering(holder)
            const chip = find(holder, "scoreChip")
            verify(chip)
            compare(chip.label, { news: "8.5 / 10", tweet: "6.2 / 10", empty: "3 / 10", long: "7.3 / 10" }[data.kind])
            const header = find(holder, "contentCardHeader")
            if (data.kind === "news") {
                compare(header.Accessible.name, "Show matched rules (2)")
                // By its chevron: the source name in the header is a link of its own.
                mouseClick(reached(header), header.width - 30, header.height / 2)
                verify(holder.card.rulesExpanded)
                compare(header.Accessible.name, "Hide matched rules")
                mouseClick(reached(() => find(holder, "contentCardBackground")))
                verify(holder.card.backgroundExpanded)
            } else {
                verify(!header.enabled)
            }
            render(holder, "content-card-" + data.tag, 250)
        }

        // A reason the answer wrote under a label keeps it once the answer settles as a card: the
        // "Why This Matters" box it streamed in, a "Context" line's bold label. A synthesis the
        // message's metadata gives is the card's own and stays plain.
        function test_reasonKeepsItsLabel_data() {
            const why = "The council approved the Ward 4 route.\n**Why This Matters**: Riders in Ward 4 gain a direct line."
            // `box`: the settled card draws the green box; `streamedBox`: the answer did while it came in
            // (the Markdown draws one for every such line, whatever the metadata says).
            return [{ tag: "why-light", mode: "light", text: why, meta: {}, label: "Why This Matters", box: true, streamedBox: true },
                    { tag: "why-dark", mode: "dark", text: why, meta: {}, label: "Why This Matters", box: true, streamedBox: true },
                    { tag: "context-light", mode: "light", text: "The route opens in March.\n**Context**: The vote was close.",
                      meta: {}, label: "Context", box: false, streamedBox: false },
                    { tag: "metadata-light", mode: "light", text: why, meta: { personalSynthesis: "Thank the signatories." },
                      label: "", box: false, streamedBox: true }]
        }
        function test_reasonKeepsItsLabel(data) {
            AppTheme.setModeOverride(data.mode)
            const facts = CardTools.contentCard(data.text, data.meta, new Date(), AppTheme.isDark)
            verify(facts.isCard)
            const holder = createTemporaryObject(contentComponent, root)
            holder.card.facts = facts
            waitForRendering(holder)
            compare(find(holder, "contentCardSynthesisBox") !== null, data.label.length > 0)
            compare(find(holder, "contentCardSynthesis") !== null, data.label.length === 0)
            compare(find(holder, "whyThisMattersBox") !== null, data.box)
            if (data.label.length > 0)
                compare(facts.synthesisMarkdown.indexOf("**" + data.label + "**: "), 0)
            render(holder, "content-card-reason-" + data.tag + "-settled", 100)
            // The same answer as it streamed in, for the renders to compare.
            const streamed = createTemporaryObject(streamedComponent, root, { text: data.text })
            compare(find(streamed, "whyThisMattersBox") !== null, data.streamedBox)
            render(streamed, "content-card-reason-" + data.tag + "-streaming", 100)
        }

        // An answer far longer than any post is drawn as an answer, whatever its metadata says.
        function test_answerTooLongForACard() {
            const answer = "**Source**: Riverside Gazette\n" + "word ".repeat(30000)
            verify(!CardTools.contentCard(answer, { sourceName: "Gazette", relevanceScore: 8 }, new Date(), false).isCard)
            verify(CardTools.contentCard(answer.slice(0, 5000), { sourceName: "Gazette", relevanceScore: 8 }, new Date(), false).isCard)
        }

        function test_attachments_data() {
            return [{ tag: "one-image-light", mode: "light", n: "image" }, { tag: "one-pdf-dark", mode: "dark", n: "pdf" },
                    { tag: "three-light", mode: "light", n: "three" }, { tag: "three-dark", mode: "dark", n: "three" }]
        }
        function test_attachments(data) {
            AppTheme.setModeOverride(data.mode)
            const image = { id: "a1", url: apiBase + "/demo-media/rally.png", fileName: "rally.png", fileType: "IMAGE", size: 1389 }
            const pdf = { id: "a2", url: "https://files.example.org/minutes.pdf", fileName: root.longText + ".pdf", fileType: "DOCUMENT", size: 12800 }
            const sheet = { id: "a3", url: "", fileName: "budget.xlsx", fileType: "DOCUMENT", size: 0 }
            const list = { image: [image], pdf: [pdf], three: [image, pdf, sheet] }[data.n]
            const holder = createTemporaryObject(attachmentsComponent, root)
            holder.tiles.attachments = list
            if (data.n === "three")
                compare(findAll(holder, "attachmentThumbnail", []).length, 3)
            if (data.n === "pdf")
                verify(find(holder, "documentAttachment"))
            render(holder, "attachments-" + data.tag)
        }

        function test_artifactCards_data() { return themes() }
        function test_artifactCards(data) {
            AppTheme.setModeOverride(data.mode)
            const artifacts = [
                { artifactId: "art-1", kind: "pdf", fileName: "q4_briefing-pack.pdf", summary: "  ",
                  downloadUrl: "https://files.example.org/b.pdf?sig=abc", role: "CREATED" },
                { artifactId: "art-2", kind: "markdown", fileName: "meeting-notes.md", summary: root.longText,
                  downloadUrl: "https://files.example.org/n.md?sig=abc", role: "DERIVED" },
                { artifactId: "", kind: "zip", fileName: "", downloadUrl: "", role: "REFERENCED" },
            ]
            const holder = createTemporaryObject(artifactComponent, root, { artifacts: artifacts })
            const cards = findAll(holder, "artifactCard", [])
            compare(cards.length, 3)
            compare(cards[0].look.title, "Q4 Briefing Pack")
            verify(cards[0].look.temporary)
            verify(!cards[1].look.temporary)
            compare(cards[2].look.kindLabel, "FILE")
            mouseClick(reached(cards[0]))
            verify(cards[0].active)
            verify(!cards[1].active)
            render(holder, "artifact-cards-" + data.tag)
            AppScope.artifactPanel.close()
            verify(!cards[0].active)
        }

        // A file card the assistant produced, tapped where the window has no room for the panel
        // (the shell lays it out from 840 px): the system's application gets it, a document of
        // the service through its signed link (the bearer stays in the app), a web link as it is,
        // and the panel neither opens nor loads; at 1280 px the card opens in the panel.
        function test_artifactCardOpensAsTheWindowAllows_data() {
            const plan = { artifactId: "art-plan", kind: "markdown", fileName: "plan.md", summary: "Plan",
                           downloadUrl: "/documents/art-plan/content", role: "CREATED" }
            const notes = { artifactId: "art-2", kind: "markdown", fileName: "meeting-notes.md",
                            downloadUrl: "https://files.example.org/n.md?sig=abc", role: "DERIVED" }
            return [
                { tag: "700 px, a document of the service", width: 700, artifact: plan, opens: apiBase + "/storage/documents/art-plan/plan.md?" },
                { tag: "700 px, a web link", width: 700, artifact: notes, opens: "https://files.example.org/n.md?sig=abc" },
                { tag: "1280 px", width: 1280, artifact: plan, opens: "" },
            ]
        }
        function test_artifactCardOpensAsTheWindowAllows(data) {
            root.width = data.width
            tryCompare(root.Window.window, "width", data.width)
            const panel = AppScope.artifactPanel
            panel.close()
            const holder = createTemporaryObject(artifactComponent, root, { artifacts: [data.artifact] })
            localService.takeExternalOpens()
            mouseClick(reached(() => find(holder, "artifactCard")))
            if (data.opens === "") {
                tryVerify(() => panel.hasOpenArtifact && panel.kind === "markdown", 20000, "opened in the panel")
                compare(panel.openBackendArtifactId, "art-plan")
                compare(localService.takeExternalOpens(), [])
                panel.close()
                return
            }
            let opened = []
            tryVerify(() => { opened = opened.concat(localService.takeExternalOpens()); return opened.length > 0 }, 20000,
                      "handed to the system")
            compare(opened.length, 1)
            verify(opened[0].startsWith(data.opens), opened[0])
            verify(!panel.isLoading && !panel.hasOpenArtifact && !panel.isShown && panel.error === "", "the panel took it")
        }

        function test_demoConversation_data() { return themes() }
        function test_demoConversation(data) {
            AppTheme.setModeOverride(data.mode)
            const page = createTemporaryObject(transcriptComponent, root)
            page.vm.start()
            tryVerify(() => page.vm.chat.messages.count >= 8, 20000)
            tryVerify(() => findAll(page, "contentCardHeader", []).length === 2, 20000)
            compare(findAll(page, "artifactCard", []).length, 6)
            compare(findAll(page, "temporaryLinkNote", []).length, 2)
            // The answers' documents are bound: four chips and "+2 more", whose sheet lists all six.
            CardTools.bindAnswerArtifacts(AppScope.artifactPanel, page.vm.chat)
            tryVerify(() => findAll(page.strip, "boundArtifactChip", []).length === 4)
            const more = find(page.strip, "boundArtifactsMore")
            compare(more.Accessible.name, "+2 more")
            // The strip sits under the long transcript: brought up into the window, as a scroll would.
            page.y = root.height - page.height - 100
            mouseClick(reached(more))
            const sheet = page.strip.sheet
            tryVerify(() => findAll(sheet.contentItem, "boundSheetRow", []).length === 6)
            render(sheet.contentItem, "bound-sheet-" + data.tag)
            mouseClick(reached(() => findAll(sheet.contentItem, "boundSheetDetach", [])[0]))
            tryVerify(() => findAll(sheet.contentItem, "boundSheetRow", []).length === 5)
            verify(sheet.visible)
            compare(more.Accessible.name, "+1 more")
            sheet.close()
            compare(findAll(page, "attachmentThumbnail", []).length, 3)
            verify(find(page, "documentAttachment"))
            render(page, "demo-conversation-" + data.tag, 600)
        }
    }
}
