import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// The card of a multi-select substep: the capabilities the service proposes, grouped by the
// outcome they serve, the recommended ones ticked. The owner ticks and unticks, reads more about
// each, names the tool for those the service's team connects by hand, and "Continue" hands back
// {"picked": ids} through `commit`. Its host commits; while it does, `locked` keeps the card still.
Item {
    id: card
    objectName: "modulePickerCard"
    required property var descriptor
    property bool locked: false
    signal commit(var result)
    // The rows are there (or, without a catalogue, its Retry): its host gives them the keys it
    // holds for the card, which has no control before.
    signal controlsShown()
    readonly property alias model: picker
    // The notes typed for hand-made setups and not sent yet, which its host asks about before they
    // are left; the question's Save is "Continue".
    readonly property var unsent: picker.unsent
    function saveUnsent() {
        if (!card.locked)
            picker.continueWithPicks()
    }
    // A closed row without a note: its name line and its padding. The rows that fit a first view
    // (counted at that height below the card's heading as if the card stood at the window's top,
    // the sections' titles aside, so never fewer than fit) are made with the card; the rest follow
    // once it has painted.
    readonly property var nameStyle: AppTheme.textStyleMap("bodyMedium")
    readonly property real closedRowHeight: Math.max(24, Math.ceil(nameStyle.size * nameStyle.lineHeight)) + 20
    readonly property real rowsTop: hookStrip.implicitHeight + pickerBody.y + heading.implicitHeight + headingGap.height + subheading.implicitHeight
    readonly property int firstViewRows: Math.max(1, Math.ceil(((Window.height > 0 ? Window.height : 1080) - rowsTop) / closedRowHeight))
    // The rows made so far, in their order: a first view's with the catalogue, then, once the frame
    // that paints them has begun, as many again at each turn of the event loop, so frames are drawn
    // between, until every row is made. A row not made yet has no delegate at all: the space below
    // the made ones stands for them.
    property int madeRows: firstViewRows
    // The catalogue is in and its first view not painted yet: the next frame starts the feed. A
    // window that draws no frames (none, or hidden) starts it at once.
    property bool feedAfterFrame: false
    Connections {
        target: picker
        function onLoadingChanged() {
            if (picker.loading)
                card.madeRows = card.firstViewRows
            else
                card.controlsShown()
        }
        function onCatalogueChanged() {
            if (card.Window.window && card.Window.window.visible)
                card.feedAfterFrame = true
            else
                rowFeeder.restart()
        }
    }
    Connections {
        target: card.feedAfterFrame ? card.Window.window : null
        function onAfterAnimating() {
            card.feedAfterFrame = false
            rowFeeder.restart()
        }
    }
    Timer {
        id: rowFeeder
        interval: 0
        onTriggered: {
            if (card.madeRows >= picker.rows.count)
                return
            card.madeRows += card.firstViewRows
            restart()
        }
    }

    implicitWidth: 720
    implicitHeight: picker.loading ? skeleton.implicitHeight : picker.errorMessage.length > 0 ? failure.implicitHeight : loaded.implicitHeight
    height: implicitHeight

    ModulePickerCardModel {
        id: picker
        descriptor: card.descriptor
        onCommitted: (outputs) => card.commit(outputs)
    }

    // While the catalogue loads.
    OnboardingSkeleton {
        id: skeleton
        objectName: "pickerSkeleton"
        visible: picker.loading
        width: parent.width
        height: implicitHeight
    }

    // The catalogue could not be had; made only then.
    Loader {
        id: failure
        active: !picker.loading && picker.errorMessage.length > 0
        visible: active
        width: parent.width
        sourceComponent: Column {
            width: failure.width
            spacing: 12
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: picker.errorMessage
                textStyle: "bodyMedium"
                color: AppTheme.txtSecondary
                wrapMode: Text.WordWrap
            }
            TextActionButton {
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Retry"
                onClicked: picker.reload()
            }
        }
    }

    Column {
        id: loaded
        visible: !picker.loading && picker.errorMessage.length === 0
        width: parent.width
        enabled: !card.locked && !picker.busy
        spacing: 0

        PamperingHookStrip {
            id: hookStrip
            width: parent.width
            hooks: picker.hooks
            minConfidence: 0.6
        }
        Rectangle {
            width: parent.width
            height: pickerBody.implicitHeight + 48
            radius: 12
            color: AppTheme.bgCard
            border.width: 0.6
            border.color: AppTheme.bdrLight
            Column {
                id: pickerBody
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 0
                AppText {
                    id: heading
                    width: parent.width
                    text: "Here's what I've set up to work on for you"
                    textStyle: "headlineSmall"
                    size: 20
                    wrapMode: Text.WordWrap
                }
                Item { id: headingGap; width: 1; height: 6 }
                AppText {
                    id: subheading
                    width: parent.width
                    text: "These power the outcomes you picked. Toggle anything."
                    textStyle: "bodyMedium"
                    color: AppTheme.txtSecondary
                    wrapMode: Text.WordWrap
                }
                // Every shown row, section by section; the first row of a section carries its
                // title. A tick changes its own row only, so the delegates (and focus) stay.
                RecordFilterModel {
                    id: madeView
                    source: picker.rows
                    limit: card.madeRows
                }
                Repeater {
                    objectName: "pickerRows"
                    model: madeView
                    delegate: Column {
                        id: rowBlock
                        required property int index
                        required property string entryId
                        required property string name
                        required property string description
                        required property string sectionTitle
                        required property bool firstInSection
                        required property int sectionIndex
                        required property bool picked
                        required property bool checked
                        required property bool expanded
                        required property bool disabled
                        required property bool setupNeeded
                        required property bool comingSoon
                        required property bool odd
                        required property bool showNote
                        required property string explanation
                        required property string hint
                        width: pickerBody.width
                        spacing: 0
                        // Only a section's first row carries the heading; the others make none.
                        Loader {
                            active: rowBlock.firstInSection
                            visible: active
                            sourceComponent: Column {
                                Item { width: 1; height: rowBlock.sectionIndex === 0 ? 16 : 28 }
                                AppText {
                                    objectName: "sectionTitle"
                                    text: rowBlock.sectionTitle
                                    textStyle: "labelSmall"
                                    color: AppTheme.txtTertiary
                                    letterSpacing: 0.6
                                }
                                Item { width: 1; height: 8 }
                            }
                        }
                        ModuleRow {
                            width: rowBlock.width
                            row: rowBlock
                            onTogglePick: picker.togglePick(rowBlock.entryId)
                            onToggleExpand: picker.toggleExpand(rowBlock.entryId)
                            onNoteEdited: (text) => picker.setNote(rowBlock.entryId, text)
                        }
                    }
                }
                // The rows still to be made, at a closed row's height each.
                Item { width: 1; height: Math.max(0, picker.rows.count - madeView.count) * card.closedRowHeight }
                Item { width: 1; height: 20 }
                PrimaryButton {
                    objectName: "pickerContinue"
                    anchors.right: parent.right
                    text: "Continue"
                    enabled: picker.canContinue && !picker.busy && !card.locked
                    onClicked: picker.continueWithPicks()
                    // A failed save is told only by its toast, which stands clear of Continue, so
                    // the owner can press it again while the toast shows.
                    ToastClearArea {}
                }
            }
        }
    }

    // One capability: its box, name and tag, "More info", its description when opened, and the
    // note for a hand-made setup while it is picked.
    component ModuleRow: Rectangle {
        id: moduleRow
        // The row's record (its delegate): entryId, name, description, picked, checked, expanded,
        // disabled, setupNeeded, comingSoon, odd, showNote, explanation, hint.
        required property var row
        signal togglePick()
        signal toggleExpand()
        signal noteEdited(string text)
        objectName: "module-row-" + row.entryId
        height: rowBody.implicitHeight + 20
        color: row.picked && !row.disabled ? AppTheme.withAlpha(AppTheme.primary, AppTheme.isDark ? 0.22 : 0.07)
             : row.odd ? AppTheme.bgSecondary : AppTheme.bgCard
        radius: 6
        Column {
            id: rowBody
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8
            Item {
                id: line
                objectName: "moduleLine"
                width: parent.width
                height: Math.max(24, nameText.implicitHeight) + (moduleRow.row.expanded ? descriptionText.implicitHeight + 6 : 0)
                activeFocusOnTab: !moduleRow.row.disabled
                Accessible.role: Accessible.CheckBox
                Accessible.name: moduleRow.row.name
                Accessible.checked: moduleRow.row.checked === true
                Keys.onSpacePressed: moduleRow.togglePick()
                Rectangle {
                    id: box
                    objectName: "checkbox"
                    property bool checked: moduleRow.row.checked === true
                    width: 18
                    height: 18
                    y: 3
                    radius: 4
                    color: checked ? AppTheme.accent : "transparent"
                    border.width: checked ? 0 : moduleRow.row.disabled ? 1 : 1.5
                    border.color: moduleRow.row.disabled ? AppTheme.bdrLight : AppTheme.bdrStrong
                    SvgIcon { anchors.centerIn: parent; visible: box.checked; color: "white"; width: 12; height: 12; source: "assets/icons/ui_check.svg" }
                }
                Row {
                    id: nameLine
                    x: box.width + 12
                    width: moreButton.x - x - 8
                    spacing: 8
                    AppText {
                        id: nameText
                        objectName: "moduleName"
                        width: Math.min(implicitWidth, nameLine.width - tag.width - 8)
                        text: moduleRow.row.name
                        textStyle: "bodyMedium"
                        weight: moduleRow.row.picked ? Font.DemiBold : Font.Normal
                        color: moduleRow.row.disabled ? AppTheme.txtTertiary : AppTheme.txtPrimary
                    }
                    // Few capabilities carry a tag; the others make none.
                    Loader {
                        id: tag
                        objectName: "moduleTag"
                        readonly property string label: moduleRow.row.setupNeeded ? "Setup needed" : moduleRow.row.comingSoon ? "Coming soon" : ""
                        active: label.length > 0
                        visible: active
                        width: active ? implicitWidth : 0
                        sourceComponent: Rectangle {
                            implicitWidth: tagText.implicitWidth + 12
                            implicitHeight: 20
                            radius: 4
                            color: moduleRow.row.setupNeeded ? AppTheme.withAlpha(AppTheme.primary, 0.12) : AppTheme.bgTertiary
                            AppText {
                                id: tagText
                                objectName: "moduleTagText"
                                anchors.centerIn: parent
                                text: tag.label
                                textStyle: "labelSmall"
                                // The brand's deep indigo is lifted on the dark card, where it
                                // would read at under 2:1.
                                color: moduleRow.row.setupNeeded ? AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary) : AppTheme.txtTertiary
                            }
                        }
                    }
                }
                // The description is laid out only once the row is opened.
                Loader {
                    id: descriptionText
                    active: moduleRow.row.expanded === true
                    visible: active
                    x: nameLine.x
                    y: nameText.implicitHeight + 6
                    width: parent.width - x
                    sourceComponent: AppText {
                        width: descriptionText.width
                        text: moduleRow.row.description
                        textStyle: "bodySmall"
                        color: moduleRow.row.disabled ? AppTheme.txtTertiary : AppTheme.txtSecondary
                        wrapMode: Text.WordWrap
                        maximumLineCount: 6
                    }
                }
                TapHandler {
                    enabled: !moduleRow.row.disabled
                    onTapped: {
                        line.forceActiveFocus(Qt.MouseFocusReason)
                        moduleRow.togglePick()
                    }
                }
                HoverHandler { cursorShape: moduleRow.row.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor }
                // The ring is made the first time the keyboard reaches the row.
                property Item ring: null
                onActiveFocusChanged: if (activeFocus && !ring) ring = ringComponent.createObject(line, { control: line, ringRadius: 4 })
                Component { id: ringComponent; FocusRing {} }
                TextActionButton {
                    id: moreButton
                    objectName: "moreInfo"
                    x: parent.width - width
                    // Level with the name line.
                    y: (Math.max(24, nameText.implicitHeight) - height) / 2
                    text: moduleRow.row.expanded ? "Less" : "More info"
                    onClicked: moduleRow.toggleExpand()
                }
            }
            // The note is made the first time its row is picked and then kept, hidden while the
            // row is unpicked, so what was typed stays when the row is picked again.
            Loader {
                id: noteLoader
                // "made" follows "wanted" one way (set, never cleared), so that "active" reads
                // only "made" and no binding feeds back into itself.
                readonly property bool wanted: moduleRow.row.showNote === true
                property bool made: false
                onWantedChanged: if (wanted) made = true
                Component.onCompleted: if (wanted) made = true
                active: made
                visible: moduleRow.row.showNote === true
                x: box.width + 12
                width: parent.width - x
                sourceComponent: Column {
                    objectName: "assistedNote"
                    width: noteLoader.width
                    spacing: 6
                    AppText {
                        width: parent.width
                        text: moduleRow.row.explanation
                        textStyle: "bodySmall"
                        color: AppTheme.txtSecondary
                        wrapMode: Text.WordWrap
                    }
                    ElegantTextField {
                        objectName: "assistedNoteField"
                        width: parent.width
                        minLines: 2
                        maxLines: 4
                        hint: moduleRow.row.hint
                        onEdited: (value) => moduleRow.noteEdited(value)
                    }
                }
            }
        }
    }
}
