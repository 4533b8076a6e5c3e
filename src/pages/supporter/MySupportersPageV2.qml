import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Supporters

// "/my-supporters": the figures by level, a search over the loaded supporters, the level and tag
// chips, the cards (the next page within 200 px of the end) and a detail sheet per supporter
// where tags are added and removed (by a member who may manage the supporters; one who may only
// view them reads the tags without "+ Add" or a tag's remove).
PageScaffold {
    id: page
    objectName: "mySupportersPage"
    property var route: ({})
    property alias viewModel: supporters
    readonly property color accent: "#3D4A94"
    property var sheetRow: ({})
    property bool searchFocused: false
    title: "My Supporters"
    showBack: true

    MySupportersViewModel {
        id: supporters
        // A tag added or removed: the add-tag dialog (when it asked) and the sheet close together.
        onCloseSheet: {
            addTagDialog.close()
            detail.close()
        }
    }
    Component.onCompleted: supporters.start()


    // A tap beside the controls takes the focus from the search.
    MouseArea { anchors.fill: parent; onPressed: function(mouse) { page.forceActiveFocus(); mouse.accepted = false } }

    ListView {
        id: list
        objectName: "supportersList"
        anchors.fill: parent
        clip: true
        spacing: 10
        boundsBehavior: Flickable.DragOverBounds
        // No current row: the view would hand it the focus (the search field's included) as
        // rows come and go.
        currentIndex: -1
        onCurrentIndexChanged: if (currentIndex !== -1) currentIndex = -1
        keyNavigationEnabled: false
        model: supporters.loading || supporters.errorMessage !== "" ? null : supporters.shown
        // A full load (a level or tag chosen, a tag changed in the sheet) takes the cards away
        // while it runs; the page then comes back where the user had it, so the chip just clicked
        // is under the pointer again and the next click does not land on a card. `keptY` is taken
        // while the cards show (not while they go or come back) and put back as the header and
        // the cards settle after the load (they come in more than one step), until the user
        // moves the page.
        property real keptY: 0
        property bool restoring: false
        function putBack() {
            if (!restoring || supporters.loading || count === 0)
                return
            const to = originY + Math.max(0, Math.min(keptY, contentHeight - height))
            if (Math.abs(contentY - to) > 0.5)
                contentY = to
        }
        onOriginYChanged: putBack()
        onCountChanged: putBack()
        // The user's own move (a drag, a flick, the wheel) ends the putting back.
        onMovementStarted: restoring = false
        Connections {
            target: supporters
            function onLoadingChanged() {
                if (supporters.loading)
                    list.restoring = true
                else
                    Qt.callLater(list.putBack) // qmllint disable type
            }
        }
        onContentYChanged: {
            if (!supporters.loading && !restoring)
                keptY = Math.max(0, contentY - originY)
            supporters.scrolled(contentY - originY, contentHeight, height)
        }
        // A shorter list (a search, a page that came in) may bring the end near: asked once the
        // layout is done.
        onContentHeightChanged: {
            putBack()
            if (count > 0) nearEnd.restart()
        }
        header: Column {
            width: list.width
            spacing: 14
            topPadding: 16
            bottomPadding: 8
            PageIntroCard {
                x: 24
                width: parent.width - 48
                cardId: "my-supporters"
                eyebrow: "Who are your"
                title: "Supporters"
                body: "People who've publicly said they back you and let me post on their behalf when you broadcast."
                example: "the 47 supporters who let you co-post their rally photos."
            }
            PageStates {
                x: 24
                width: parent.width - 48
                visible: supporters.loading || supporters.errorMessage !== ""
                height: visible ? 520 : 0
                viewModel: supporters
                skeleton: skeletonCards
                content: Item {}
                emptyState: Item {}
                onRetry: supporters.reload()
            }
            Column {
                id: controls
                visible: !supporters.loading && supporters.errorMessage === ""
                x: 24
                width: parent.width - 48
                spacing: 14
                Row {
                    objectName: "figures"
                    width: parent.width
                    spacing: 10
                    readonly property int cards: supporters.full > 0 ? 4 : 3
                    Figure { label: "Total"; value: supporters.total; tint: page.accent; width: (parent.width - (parent.cards - 1) * 10) / parent.cards }
                    Figure { label: "Sensitive"; value: supporters.sensitive; tint: "#0078D4"; width: (parent.width - (parent.cards - 1) * 10) / parent.cards }
                    Figure { label: "Regular"; value: supporters.regular; tint: "#D97548"; width: (parent.width - (parent.cards - 1) * 10) / parent.cards }
                    Figure { label: "Full"; value: supporters.full; tint: "#0F7B0F"; visible: supporters.full > 0; width: (parent.width - (parent.cards - 1) * 10) / parent.cards }
                }
                PageSearchField {
                    id: searchField
                    objectName: "supporterSearch"
                    width: parent.width
                    hintText: "Search supporters..."
                    onActiveFocusChanged: page.searchFocused = activeFocus
                    onTextEdited: function(text) { supporters.setSearch(text) }
                    onCleared: supporters.setSearch("")
                }
                Flow {
                    objectName: "levelChips"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [{ key: "", label: "All" }, { key: "SENSITIVE", label: "Sensitive" }, { key: "REGULAR", label: "Regular" }, { key: "FULL", label: "Full" }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "level_" + (modelData.key || "ALL")
                            label: modelData.label
                            selected: supporters.level === modelData.key
                            filled: true
                            onClicked: supporters.setLevel(modelData.key)
                        }
                    }
                }
                ListView {
                    objectName: "tagChips"
                    visible: supporters.allTags.length > 0
                    width: parent.width
                    height: visible ? 34 : 0
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    model: supporters.allTags
                    delegate: Chip {
                        required property string modelData
                        objectName: "tag_" + modelData
                        // A long tag is cut so that the row still shows the chips after it.
                        maximumWidth: Math.min(240, ListView.view.width)
                        label: modelData
                        selected: supporters.selectedTags.indexOf(modelData) >= 0
                        onClicked: supporters.toggleTag(modelData)
                    }
                }
                Column {
                    objectName: "supportersEmpty"
                    visible: supporters.noneShown
                    width: parent.width
                    spacing: 8
                    topPadding: 40
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 44; height: 44; source: "assets/icons/supporter.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5) }
                    AppText { objectName: "emptyTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: supporters.emptyTitle; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
                    AppText { objectName: "emptyText"; anchors.horizontalCenter: parent.horizontalCenter; text: supporters.emptyText; color: AppTheme.txtSecondary }
                }
            }
        }
        // Tab and Shift+Tab go supporter by supporter, the cards scrolled away too: the chain of
        // the cards made as they came into view skipped the ones out of sight.
        ListRowSteps { id: steps; list: list }
        delegate: SupporterCard {
            required property var modelData
            required property int index
            Keys.onTabPressed: (event) => steps.step(index, 1, event)
            Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
            x: 24
            width: list.width - 48
            row: modelData
            onOpened: {
                page.sheetRow = modelData
                detail.open()
            }
        }
        footer: Item {
            width: list.width
            height: supporters.loadingMore ? 56 : 24
            SpinnerIndicator { objectName: "loadingMore"; anchors.centerIn: parent; width: 22; height: 22; visible: supporters.loadingMore }
        }
    }
    Timer { id: nearEnd; interval: 0; onTriggered: supporters.scrolled(list.contentY - list.originY, list.contentHeight, list.height) }
    PullToRefresh { target: list; color: page.accent; refreshing: supporters.loading; onRefresh: supporters.reload() }

    Component {
        id: skeletonCards
        Column {
            objectName: "supportersSkeleton"
            spacing: 10
            Repeater {
                model: 5
                delegate: ElegantCard {
                    width: parent.width
                    Row {
                        spacing: 12
                        ShimmerLoader { width: 44; height: 44; borderRadius: 22 }
                        Column {
                            spacing: 8
                            ShimmerLoader { width: 160; height: 12; borderRadius: 4 }
                            ShimmerLoader { width: 220; height: 10; borderRadius: 4 }
                            Row { spacing: 6; ShimmerLoader { width: 60; height: 16; borderRadius: 8 } ShimmerLoader { width: 70; height: 16; borderRadius: 8 } }
                        }
                    }
                }
            }
        }
    }

    DraggableSheet {
        id: detail
        objectName: "supporterSheet"
        dialogOnDesktop: true
        readonly property var row: page.sheetRow
        // While a tag's change is out neither Escape nor a tap beside it closes the sheet: its
        // answer closes the sheet it was made on, and would close the next supporter's instead.
        closePolicy: supporters.busy ? T.Popup.NoAutoClose : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        Item { width: 1; height: 4 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: AppTheme.withAlpha(detail.row.statusColor || "#888888", 0.12)
            border.width: 2
            border.color: detail.row.statusColor || "#888888"
            // A declined, suspended or terminated supporter's red initial reads in the theme's red
            // for words on the dark sheet, where the plain red stands out by about 3.3:1.
            AppText {
                objectName: "sheetInitial"
                anchors.centerIn: parent
                text: detail.row.initial || ""
                size: 28
                weight: 700
                color: Qt.colorEqual(detail.row.statusColor || "#888888", "#E53E3E") ? AppTheme.markedErrorText : detail.row.statusColor || "#888888"
            }
        }
        AppText { objectName: "sheetName"; anchors.horizontalCenter: parent.horizontalCenter; text: detail.row.name || ""; textStyle: "titleLarge"; weight: 600; color: AppTheme.txtPrimary }
        AppText { anchors.horizontalCenter: parent.horizontalCenter; text: detail.row.email || ""; color: AppTheme.txtSecondary }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Pill { text: detail.row.levelLabel || ""; tint: detail.row.levelColor || "#888888" }
            Pill { text: detail.row.status || ""; tint: detail.row.statusColor || "#888888" }
        }
        Item {
            width: parent.width
            height: 32
            AppText { anchors.verticalCenter: parent.verticalCenter; text: "Tags"; textStyle: "titleSmall"; weight: 600; color: AppTheme.txtPrimary }
            AbstractButton {
                id: addTagButton
                objectName: "addTag"
                visible: supporters.canManage
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                activeFocusOnTab: true
                implicitWidth: 64
                implicitHeight: 28
                Accessible.name: "Add"
                onClicked: addTagDialog.open()
                background: Rectangle { radius: 14; color: AppTheme.accentBgTintFor(AppTheme.isDark, page.accent); FocusRing { control: addTagButton; ringRadius: 14 } }
                contentItem: AppText { text: "+ Add"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, page.accent) }
            }
        }
        AppText { objectName: "noTags"; visible: !(!!detail.row.tags && detail.row.tags.length > 0); text: "No tags yet"; color: AppTheme.txtSecondary }
        Flow {
            id: sheetTags
            width: parent.width
            spacing: 6
            Repeater {
                model: detail.row.tags || []
                delegate: Rectangle {
                    id: tagChip
                    required property string modelData
                    height: 28
                    // The text, the gap and the remove icon (when offered), cut to the row.
                    readonly property real removeRoom: supporters.canManage ? 6 + 16 : 0
                    width: Math.min(sheetTagText.implicitWidth + removeRoom + 20, sheetTags.width)
                    radius: 14
                    color: AppTheme.bgSecondary
                    border.width: 1
                    border.color: AppTheme.bdrLight
                    Row {
                        id: tagRow
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        AppText { id: sheetTagText; objectName: "sheetTagText"; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, tagChip.width - 20 - tagChip.removeRoom); text: tagChip.modelData; color: AppTheme.txtPrimary }
                        AbstractButton {
                            id: removeTag
                            objectName: "removeTag_" + tagChip.modelData
                            visible: supporters.canManage
                            anchors.verticalCenter: parent.verticalCenter
                            width: 16; height: 16
                            activeFocusOnTab: true
                            Accessible.name: "Remove " + tagChip.modelData
                            onClicked: supporters.removeTag(detail.row.supporterId, tagChip.modelData)
                            contentItem: SvgIcon { source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary }
                            background: Item { FocusRing { control: removeTag; ringRadius: 8 } }
                        }
                    }
                }
            }
        }
        Rectangle {
            visible: (detail.row.message || "") !== ""
            width: parent.width
            height: visible ? messageColumn.implicitHeight + 24 : 0
            radius: 10
            color: AppTheme.bgSecondary
            Column {
                id: messageColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 4
                AppText { text: "Message"; weight: 600; color: AppTheme.txtPrimary }
                AppText { width: parent.width; wrapMode: Text.Wrap; text: detail.row.message || ""; color: AppTheme.txtSecondary }
            }
        }
        Rectangle {
            visible: !!detail.row.skills && detail.row.skills.length > 0
            width: parent.width
            height: visible ? skillsColumn.implicitHeight + 24 : 0
            radius: 10
            color: AppTheme.bgSecondary
            Column {
                id: skillsColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 6
                AppText { text: "Skills"; weight: 600; color: AppTheme.txtPrimary }
                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater { model: detail.row.skills || []; delegate: Pill { required property string modelData; text: modelData; tint: "#0078D4" } }
                }
            }
        }
        AppText { objectName: "sheetJoined"; text: "Joined " + (detail.row.joined || ""); color: AppTheme.txtSecondary }
    }

    ElegantDialogFrame {
        id: addTagDialog
        objectName: "addTagDialog"
        property var suggestions: []
        onSubmitRequested: addButton.clicked()
        // Enter sends nothing more while an add is out.
        submitReady: tagInput.text.trim().length > 0 && !supporters.busy
        // Nor does Escape, a tap beside it or Cancel close it while the add is out: a refused add
        // keeps the tag typed in its field, to be sent again.
        barrierDismissible: !supporters.busy
        onAboutToShow: { tagInput.text = ""; suggestions = [] }
        // A suggestion chosen goes into the field, and the keyboard back to its end, so Enter adds
        // it or typing goes on from there. Clearing the suggestions destroys the row that chose,
        // so this runs here and not in the row.
        function choose(tag) {
            tagInput.text = tag
            suggestions = []
            tagInput.editorItem.forceActiveFocus(Qt.TabFocusReason)
            tagInput.editorItem.cursorPosition = tag.length
        }
        Column {
            width: parent.width
            spacing: 12
            AppText { text: "Add Tag"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
            ElegantTextField {
                id: tagInput
                objectName: "tagInput"
                width: parent.width
                hint: "Enter tag name..."
                onEdited: function(text) { addTagDialog.suggestions = supporters.suggestions(text, detail.row.tags || []) }
            }
            ListView {
                objectName: "tagSuggestions"
                visible: addTagDialog.suggestions.length > 0
                width: parent.width
                height: Math.min(120, contentHeight)
                clip: true
                model: addTagDialog.suggestions
                delegate: ItemDelegate {
                    id: suggestion
                    required property string modelData
                    objectName: "suggestion_" + modelData
                    focusPolicy: Qt.StrongFocus
                    width: ListView.view.width
                    height: 36
                    text: modelData
                    // The theme's row: the stock one draws the toolkit's palette, light on the dark
                    // theme with its words lost.
                    contentItem: AppText { text: suggestion.text; color: AppTheme.txtPrimary; verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight }
                    background: Rectangle {
                        radius: 6
                        color: suggestion.hovered || suggestion.visualFocus ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                        FocusRing { control: suggestion; ringRadius: 6; anchors.margins: 0 }
                    }
                    onClicked: addTagDialog.choose(modelData)
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                CleanButton { objectName: "cancelTag"; variant: "ghost"; text: "Cancel"; enabled: !supporters.busy; onClicked: addTagDialog.closeWith(null) }
                CleanButton {
                    id: addButton
                    objectName: "confirmAddTag"
                    text: "Add"
                    isLoading: supporters.busy
                    // The dialog stays open with the text until the service took the tag: a failed
                    // add leaves it there to be sent again.
                    onClicked: {
                        if (tagInput.text.trim() === "")
                            return
                        supporters.addTag(detail.row.supporterId, tagInput.text)
                    }
                }
            }
        }
    }

    component Figure: ElegantCard {
        id: figure
        property string label
        property int value
        property color tint
        Column {
            spacing: 2
            AppText { objectName: "figure_" + figure.label; text: String(figure.value); size: 24; weight: 700; color: AppTheme.legibleOn(figure.tint, AppTheme.bgCard) }
            AppText { text: figure.label; textStyle: "labelMedium"; color: AppTheme.txtSecondary }
        }
    }

    component Pill: Rectangle {
        id: pill
        property alias text: pillText.text
        property color tint
        height: 22
        width: pillText.implicitWidth + 16
        radius: 11
        color: AppTheme.withAlpha(pill.tint, 0.12)
        AppText { id: pillText; anchors.centerIn: parent; size: 12; weight: 600; color: AppTheme.legibleOn(pill.tint, Qt.tint(AppTheme.bgCard, pill.color)) }
    }

    component Chip: AbstractButton {
        id: chip
        property string label
        property bool selected: false
        property bool filled: false
        property real maximumWidth: Infinity
        activeFocusOnTab: true
        height: 32
        // The label keeps 14 px from the border on either side, cut with an ellipsis inside them.
        leftPadding: 14
        rightPadding: 14
        width: Math.min(chipText.implicitWidth + leftPadding + rightPadding, maximumWidth)
        Accessible.name: label
        // A selected tag chip is drawn in the theme's forms of the page's indigo: as it is on the
        // light theme, lifted on the dark one, where the indigo itself reads at about 2:1. A filled
        // level chip keeps the indigo fill, which its white label reads on in both themes.
        readonly property color ink: AppTheme.accentTextFor(AppTheme.isDark, page.accent)
        background: Rectangle {
            radius: 16
            color: chip.selected ? (chip.filled ? page.accent : AppTheme.accentBgTintFor(AppTheme.isDark, page.accent)) : AppTheme.bgCard
            border.width: 1
            border.color: chip.selected ? (chip.filled ? page.accent : chip.ink) : AppTheme.bdrNeutral
            Behavior on color { ColorAnimation { duration: 200 } }
            FocusRing { control: chip; ringRadius: 16 }
        }
        contentItem: AppText {
            id: chipText
            text: chip.label
            weight: chip.selected ? 600 : 500
            color: chip.selected ? (chip.filled ? "white" : chip.ink) : AppTheme.txtPrimary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
