import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The zones of a rich tile under its header: the audio bar, the visual, the progress strip of
// the playing row, the review sections, the rows and the "and N more" footer; then the analysis
// and the next step (the action queue or the suggested actions). Flat on the dashboard; grouped
// into one-open-at-a-time sections where `sectioned` is set. With `fillHeight` the body reaches
// `fillTo` and a spacer pushes the tail to the bottom edge: in the flat form the analysis and the
// next step, in the sectioned form every section header after the first section's body.
// Each zone sits in a slot. In the sectioned form with `fillHeight` the open slot is at most
// `sectionBudget` high and its zone scrolls inside it, so the headers always fit the card; a
// slot grows or shrinks over 220 ms when its section opens or closes.
Column {
    id: body
    objectName: "richTileBody"
    property var tileData: ({})
    property color accent: AppTheme.accent
    property color accentText: accent
    property var vm: null
    property bool sectioned: false
    property int openSection: 0
    property bool fillHeight: false
    property real fillTo: 0
    // The most the open section's zone may take: what the group is offered less 56 px a section,
    // within 120 px and all of it. Without a height to fill there is no cap.
    readonly property real sectionBudget: sectioned && fillHeight ? TileRules.bodyBudget(fillTo, sections.length) : Infinity
    readonly property var rows: tileData.rows || []
    readonly property var analysis: tileData.analysis
    readonly property var nextStep: tileData.nextStep || ({ kind: "none" })
    readonly property var activeRow: {
        if (!vm || vm.activeItemId === "") return null
        for (const r of rows) if (r.id === vm.activeItemId) return r
        return null
    }
    readonly property var sections: {
        const list = []
        if (tileData.hasData) list.push({ key: "data", title: "The data", summary: tileData.dataSummary, tint: "transparent" })
        if (analysis) list.push({ key: "seeing", title: "What I am seeing", summary: tileData.seeingSummary, tint: "#0A4A7FBF" })
        if (nextStep.kind !== "none") list.push({ key: "next", title: "What I would do next", summary: tileData.nextSummary, tint: "#0AE53E3E" })
        return list
    }
    onSectionsChanged: openSection = TileRules.openForSections(openSection, sections.length)

    function shows(key) {
        if (!sectioned) return true
        for (let i = 0; i < sections.length; ++i)
            if (sections[i].key === key) return i === openSection
        return false
    }
    // Where the spacer goes: after the data zone in the flat form (only when a tail exists to push
    // down), after the first section's body in the sectioned form.
    function spacerAfter(key) {
        if (!fillHeight) return false
        if (!sectioned) return key === "data" && (!!analysis || nextStep.kind !== "none")
        return sections.length > 0 && sections[0].key === key
    }
    // The height of every shown child but the spacer; the Column has no spacing.
    function heightBesides(spacer) {
        let h = 0
        for (let i = 0; i < body.children.length; ++i) {
            const c = body.children[i]
            if (c !== spacer && c.visible) h += c.height
        }
        return h
    }
    function headerIndex(key) {
        for (let i = 0; i < sections.length; ++i) if (sections[i].key === key) return i
        return -1
    }

    // A section's header line, under a thin divider from the second section on.
    Component {
        id: sectionHeader
        Column {
            id: headerBlock
            property var section: ({})
            property int index: 0
            width: body.width
            ElegantDivider { width: parent.width; visible: headerBlock.index > 0 }
            AbstractButton {
                id: sh
                objectName: "tileSectionHeader"
                readonly property var section: headerBlock.section
                readonly property bool open: headerBlock.index === body.openSection
                width: parent.width
                height: 48
                focusPolicy: Qt.StrongFocus
                Accessible.name: section.title || ""
                onClicked: body.openSection = TileRules.openAfterTap(body.openSection, headerBlock.index)
                background: Rectangle { color: sh.section.tint || "transparent"; FocusRing { control: sh; ringRadius: 4 } }
                contentItem: Item {
                    Column {
                        x: 16; width: parent.width - 16 - 40
                        anchors.verticalCenter: parent.verticalCenter
                        ElegantSectionLabel { text: sh.section.title || "" }
                        AppText {
                            width: parent.width
                            visible: !sh.open && (sh.section.summary || "").trim() !== ""
                            text: (sh.section.summary || "").trim()
                            size: 13; color: AppTheme.txtSecondary
                        }
                    }
                    TileGlyph {
                        anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                        code: 0xF0140
                        rotation: sh.open ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 180 } }
                    }
                }
            }
        }
    }

    // Where a zone sits. Flat: the zone's own height, nothing clipped, no scrolling. Sectioned: the
    // zone's height up to `budget` while open (the zone scrolls inside when taller, clamped at
    // its ends), none while closed; the change runs over 220 ms, easing out, the zone anchored
    // at the slot's top.
    component SectionSlot: Item {
        id: slot
        property bool open: true
        property bool sectionForm: false
        property real budget: Infinity
        default property alias zone: scroller.flickableData
        readonly property real natural: scroller.contentItem.childrenRect.height
        readonly property real shown: Math.min(natural, budget)
        // 0 closed, 1 open. Only opening and closing animate it, so content that grows inside an
        // open slot (a row laid out, a row expanded) does not slide.
        property real openness: 0
        // Whether the section was ever open: a zone that is only shown on opening is made then.
        property bool opened: false
        Component.onCompleted: {
            openness = open ? 1 : 0
            opened = open
        }
        onOpenChanged: {
            if (open)
                opened = true
            slotAnimation.stop()
            if (!sectionForm) {
                openness = open ? 1 : 0
                return
            }
            slotAnimation.from = openness
            slotAnimation.to = open ? 1 : 0
            slotAnimation.start()
        }
        NumberAnimation {
            id: slotAnimation
            objectName: "sectionSlotAnimation"
            target: slot
            property: "openness"
            duration: 220
            easing.type: Easing.OutCubic
        }
        width: parent ? parent.width : 0
        height: sectionForm ? shown * openness : natural
        // Hidden once closed (its zone is then left out of the layout and the paint); shown at once
        // on opening, so the zone is laid out before the slot grows.
        visible: !sectionForm || open || openness > 0
        clip: sectionForm
        Flickable {
            id: scroller
            objectName: "sectionScroller"
            width: slot.width
            height: slot.sectionForm ? slot.shown : slot.natural
            contentWidth: width
            contentHeight: slot.natural
            interactive: slot.sectionForm && slot.open && slot.natural > slot.shown
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
        }
    }

    Loader { active: body.sectioned && body.headerIndex("data") >= 0; sourceComponent: sectionHeader; onLoaded: { item.section = Qt.binding(() => body.sections[body.headerIndex("data")] || ({})); item.index = Qt.binding(() => body.headerIndex("data")) } }

    // The data zone.
    SectionSlot {
        objectName: "tileDataSlot"
        open: body.shows("data")
        sectionForm: body.sectioned
        budget: body.sectionBudget
        Column {
            objectName: "tileDataZone"
            width: parent.width
            PlaybarStrip {
                visible: !!body.tileData.playbar && body.vm !== null
                playbar: body.tileData.playbar || ({})
                accent: body.accentText
                vm: body.vm
            }
            TileVisual {
                spec: body.tileData.visual || ({ kind: "none" })
                accent: body.accentText
                onOpenExternal: function(url) { if (body.vm) body.vm.openRoute(url) }
            }
            AudioProgressStrip {
                visible: body.activeRow !== null
                row: body.activeRow || ({})
                vm: body.vm
                accent: body.accentText
            }
            ReviewSection {
                kind: "memory"
                tileId: body.tileData.id || ""
                rows: body.tileData.memoryCaptures || []
                accent: body.accent
                vm: body.vm
            }
            ReviewSection {
                kind: "tracking"
                tileId: body.tileData.id || ""
                rows: body.tileData.trackingHealth || []
                accent: body.accent
                vm: body.vm
            }
            // The tile's own rows under a caption of their own when a review section is above them.
            AppText {
                objectName: "tileRowsCaption"
                visible: (body.tileData.rowsCaption || "").length > 0
                x: 16
                topPadding: 8
                bottomPadding: 4
                text: body.tileData.rowsCaption || ""
                size: 12; weight: 600; letterSpacing: 0.2; color: AppTheme.txtSecondary
            }
            Repeater {
                model: body.rows
                delegate: PreviewItemRow {
                    required property var modelData
                    width: body.width
                    row: modelData
                    accent: body.accent
                    audio: body.vm
                    tappable: body.vm !== null
                    onTapped: body.vm.tapItem(modelData)
                    onToggleAudio: body.vm.toggleAudio({ id: modelData.id, title: modelData.title, audioPlayable: true })
                }
            }
            AbstractButton {
                id: footer
                visible: (body.tileData.footerCount || 0) > 0
                width: parent.width
                height: (body.tileData.footerCount || 0) > 0 ? 32 : 0
                focusPolicy: Qt.StrongFocus
                Accessible.name: footerText.text
                onClicked: if (body.vm) body.vm.tapTile(body.tileData.id)
                background: Item { FocusRing { control: footer; ringRadius: 4 } }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 4
                        AppText { id: footerText; text: "and " + (body.tileData.footerCount || 0) + " more"; size: 13; weight: 500; color: body.accentText }
                        TileGlyph { code: 0xF0142; size: 14; color: body.accentText; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
    }

    Item {
        id: spacerAfterData
        objectName: "tileFillSpacer"
        width: 1
        visible: body.spacerAfter("data")
        height: visible ? Math.max(0, body.fillTo - body.heightBesides(spacerAfterData)) : 0
    }

    Loader { active: body.sectioned && body.headerIndex("seeing") >= 0; sourceComponent: sectionHeader; onLoaded: { item.section = Qt.binding(() => body.sections[body.headerIndex("seeing")] || ({})); item.index = Qt.binding(() => body.headerIndex("seeing")) } }

    // The analysis zone.
    SectionSlot {
        objectName: "tileSeeingSlot"
        open: body.shows("seeing")
        sectionForm: body.sectioned
        budget: body.sectionBudget
        Rectangle {
            objectName: "tileAnalysisZone"
            visible: !!body.analysis
            width: parent.width
            height: body.analysis ? analysisColumn.implicitHeight + 24 : 0
            color: "#0A4A7FBF"
            Column {
                id: analysisColumn
                x: 16; y: 12
                width: parent.width - 32
                spacing: 6
                ElegantSectionLabel { visible: !body.sectioned; text: "What I am seeing" }
                AppText {
                    visible: !!body.analysis && body.analysis.headline !== ""
                    width: parent.width
                    text: body.analysis ? body.analysis.headline : ""
                    size: 16; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone; lineHeightFactor: 1.4
                }
                Repeater {
                    model: body.analysis ? body.analysis.bullets : []
                    delegate: ElegantBulletRow { required property string modelData; width: analysisColumn.width; text: modelData }
                }
            }
        }
    }

    Item {
        id: spacerAfterSeeing
        objectName: "tileFillSpacer"
        width: 1
        visible: body.spacerAfter("seeing")
        height: visible ? Math.max(0, body.fillTo - body.heightBesides(spacerAfterSeeing)) : 0
    }

    Loader { active: body.sectioned && body.headerIndex("next") >= 0; sourceComponent: sectionHeader; onLoaded: { item.section = Qt.binding(() => body.sections[body.headerIndex("next")] || ({})); item.index = Qt.binding(() => body.headerIndex("next")) } }

    // The next step.
    SectionSlot {
        id: nextSlot
        objectName: "tileNextSlot"
        open: body.shows("next")
        sectionForm: body.sectioned
        budget: body.sectionBudget
        // Its header carries its summary, so in the sectioned form the zone waits for its section
        // to open: a card on its way in makes less.
        Loader {
            objectName: "tileNextStep"
            width: parent.width
            active: body.nextStep.kind !== "none" && (!body.sectioned || nextSlot.opened)
            sourceComponent: body.nextStep.kind === "queue" ? queueCard : suggestions
        }
    }
    Item {
        id: spacerAfterNext
        objectName: "tileFillSpacer"
        width: 1
        visible: body.spacerAfter("next")
        height: visible ? Math.max(0, body.fillTo - body.heightBesides(spacerAfterNext)) : 0
    }
    Component {
        id: suggestions
        SuggestedActionsBlock {
            actions: body.nextStep.actions || []
            moreLabel: body.nextStep.moreLabel || ""
            accent: body.accentText
            vm: body.vm
        }
    }
    Component {
        id: queueCard
        ActionQueueCard {
            queue: body.nextStep.queue || ({})
            accent: body.accentText
            shared: body.vm ? body.vm.actionQueueCard(body.nextStep.key || "") : null
        }
    }
}
