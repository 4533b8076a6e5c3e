import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile
import App.Views.Home
import App.Views.Watching

// "/profile", the "Personalize" hub: the profile card, the trackers, the content-creation prompts,
// what the assistant knows about the user, the first decisions, the competitors and, under
// "ARCHIVED", the relevance prompt; each leads to its editor. Below 840 px the research card
// follows the profile card. A prompt edited shows at once and is saved; "Refresh" reads everything
// again. The prompt rows and the relevance card open only once the prompts were read, and the
// editors open read-only for a member who may only view them; "+ Add" shows only to one who may
// add trackers.
AppScaffold {
    id: page
    objectName: "profilePage"
    property var route: ({})
    property alias viewModel: hub
    title: "Personalize"
    fullWidth: true
    actions: [refreshAction]
    readonly property bool wide: expanded
    // The back key and Alt+Left go back as the back controls do, wherever the focus is in the
    // window; the view model's back guard answers them. An open dialog or editor holds them back,
    // and so does a page shown above the hub. Not the platform's whole back set: on Windows it
    // holds Backspace, which would ask to quit the app on a stray key press.
    Shortcut {
        sequences: ["Back", "Alt+Left"]
        enabled: page.visible
        onActivated: if (AppScope.router) AppScope.router.back()
    }

    ProfilePageViewModel { id: hub }
    Component.onCompleted: hub.start()

    Component {
        id: refreshAction
        TopBarIconButton { objectName: "hubRefresh"; svgAsset: "assets/icons/ui_refresh.svg"; tip: "Refresh"; onClicked: hub.refresh() }
    }

    // ----- what the controls open -----
    Component { id: instructionsEditor; InstructionsPage { onClosed: destroy() } }
    Component { id: researchEditor; ResearchContextPage { onClosed: destroy() } }
    Component { id: addTrackerDialog; AddTrackerDialog {} }
    property int _formSerial: -1
    Connections {
        target: AppScope.router
        function onRouteClosed(serial, result) {
            if (serial !== page._formSerial) return
            page._formSerial = -1
            hub.trackerFormClosed(result === true)
        }
    }
    function openInstructions(key, title) {
        // While a prompt is being saved no other edit starts: it could be neither shown nor sent.
        if (!hub.promptsLoaded || !hub.canViewPrompts || hub.busy) return
        const editor = instructionsEditor.createObject(page, { title: title, initialText: hub.editorText(key), baselineText: hub.promptText(key),
                                                               readOnly: !hub.canEditPrompts }) as InstructionsPage
        editor.saved.connect(function(text) { hub.promptEdited(key, text) })
        editor.left.connect(function() { hub.promptDiscarded(key) })
        editor.open()
    }
    function openResearch() {
        if (!hub.canViewResearch) return
        const editor = researchEditor.createObject(page, { researchContext: hub.researchContext, readOnly: !hub.canEditResearch }) as ResearchContextPage
        editor.finished.connect(function() { if (hub) hub.researchClosed() })
        editor.open()
    }
    function showAddTracker() {
        if (!hub.canAddTrackers) return
        const dialog = addTrackerDialog.createObject(page, { rows: hub.trackerRows })
        dialog.answered.connect(function(type) {
            dialog.destroy()
            if (type && AppScope.router)
                page._formSerial = AppScope.router.pushNamed("/profile/track/" + type + "/add", "tracker-form")
        })
        dialog.open()
    }
    function openTracker(type) { if (AppScope.router) AppScope.router.push("/profile/track/" + type) }
    function openDecisions(id) { if (AppScope.router) AppScope.router.push(id ? "/decisions/" + id : "/decisions") }

    // ----- states -----
    Loader {
        anchors.fill: parent
        sourceComponent: hub.loading ? placeholder : !hub.hasProfile ? failure : content
    }

    Component {
        id: placeholder
        Flickable {
            objectName: "hubPlaceholder"
            contentHeight: placeholderColumn.height + 32
            clip: true
            Column {
                id: placeholderColumn
                x: 16; y: 16
                width: parent.width - 32
                spacing: 16
                CleanContainer {
                    width: parent.width
                    padding: 16
                    Row {
                        spacing: 12
                        ShimmerLoader { width: 56; height: 56; circle: true }
                        Column { spacing: 8; anchors.verticalCenter: parent.verticalCenter
                                 ShimmerLoader { width: 160; height: 16; borderRadius: 4 }
                                 ShimmerLoader { width: 110; height: 12; borderRadius: 4 } }
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 16
                    Repeater {
                        model: 3
                        delegate: CleanContainer {
                            width: page.wide ? (placeholderColumn.width - 32) / 3 : placeholderColumn.width
                            padding: 16
                            Column {
                                width: parent.width
                                spacing: 14
                                Repeater { model: 3; delegate: ShimmerLoader { width: parent.width; height: 14; borderRadius: 4 } }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: failure
        Item {
            objectName: "hubFailure"
            Column {
                anchors.centerIn: parent
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_warning.svg"; color: AppTheme.txtTertiary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Failed to load profile data"; color: AppTheme.txtPrimary }
                PrimaryButton { objectName: "hubRetry"; anchors.horizontalCenter: parent.horizontalCenter; text: "Retry"; onClicked: hub.start() }
            }
        }
    }

    Component {
        id: content
        Flickable {
            id: scroller
            objectName: "hubContent"
            contentHeight: blocks.height + 48
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            Column {
                id: blocks
                x: Math.max(16, (scroller.width - 880) / 2)
                y: 16
                width: Math.min(880, scroller.width - 32)
                spacing: 20

                // The profile card.
                ElegantCard {
                    objectName: "profileCard"
                    width: parent.width
                    Column {
                        width: parent.width
                        spacing: 12
                        Row {
                            spacing: 14
                            width: parent.width
                            Rectangle {
                                id: avatarCircle
                                width: 56; height: 56; radius: 28
                                color: AppTheme.bgSecondary
                                clip: true
                                Image { id: avatarImage; anchors.fill: parent; visible: hub.avatar !== "" && status === Image.Ready
                                        source: UiLogic.isWebUrl(hub.avatar) ? hub.avatar : ""; fillMode: Image.PreserveAspectCrop }
                                SvgIcon { anchors.centerIn: parent; visible: !avatarImage.visible; width: 26; height: 26; source: "assets/icons/ui_person.svg"; color: AppTheme.txtSecondary }
                            }
                            Column {
                                width: parent.width - 70
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                AppText { objectName: "profileName"; width: parent.width; text: hub.name; textFormat: Text.PlainText; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary; elide: Text.ElideRight }
                                AppText { objectName: "profileEmail"; width: parent.width; text: hub.email; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtSecondary; elide: Text.ElideRight }
                            }
                        }
                        Rectangle { visible: hub.introduction !== ""; width: parent.width; height: 1; color: AppTheme.bdrHairline }
                        AppText {
                            objectName: "profileIntroduction"
                            visible: hub.introduction !== ""
                            width: parent.width
                            text: hub.introduction; textFormat: Text.PlainText
                            wrapMode: Text.Wrap; maximumLineCount: page.wide ? 3 : 4; elide: Text.ElideRight
                            color: AppTheme.txtSecondary
                        }
                    }
                }

                Loader { width: parent.width; active: !page.wide; visible: active; sourceComponent: researchBlock }

                // The trackers.
                Column {
                    width: parent.width
                    spacing: 8
                    Item {
                        width: parent.width
                        height: addButton.height
                        HubSectionTitle { anchors.verticalCenter: parent.verticalCenter; text: "WHAT DO YOU WANT ME TO TRACK FOR YOU?" }
                        TextActionButton { id: addButton; objectName: "hubAddTracker"; visible: hub.canAddTrackers; anchors.right: parent.right; text: "+ Add"; textColor: "#D97548"; onClicked: page.showAddTracker() }
                    }
                    ElegantCard {
                        width: parent.width
                        padding: 0
                        Column {
                            width: parent.width
                            Repeater {
                                model: hub.trackerRows
                                delegate: HubRow {
                                    required property var modelData
                                    required property int index
                                    objectName: "trackerRow_" + modelData.type
                                    title: modelData.title; subtitle: modelData.subtitle; iconName: modelData.icon
                                    expanded: page.wide; last: index === hub.trackerRows.length - 1
                                    onClicked: page.openTracker(modelData.type)
                                }
                            }
                        }
                    }
                }

                // The content-creation prompts.
                Column {
                    width: parent.width
                    spacing: 8
                    HubSectionTitle { text: "HOW SHOULD I CREATE CONTENT FOR YOU?" }
                    ElegantCard {
                        width: parent.width
                        padding: 0
                        Column {
                            width: parent.width
                            Repeater {
                                model: hub.promptRows
                                delegate: HubRow {
                                    required property var modelData
                                    required property int index
                                    objectName: "promptRow_" + modelData.key
                                    title: modelData.title; subtitle: modelData.subtitle; iconName: modelData.icon
                                    expanded: page.wide; last: index === hub.promptRows.length - 1
                                    enabled: hub.promptsLoaded && hub.canViewPrompts && !hub.busy
                                    onClicked: page.openInstructions(modelData.key, modelData.editorTitle)
                                }
                            }
                        }
                    }
                }

                Loader { width: parent.width; active: page.wide; visible: active; sourceComponent: researchBlock }

                HubCategoryDivider { width: parent.width; label: "WHAT MATTERS TO YOU" }

                // The decisions preview.
                Column {
                    width: parent.width
                    spacing: 8
                    HubSectionTitle { text: "WHAT SHOULD I AUTOMATE FOR YOU?" }
                    ElegantCard {
                        objectName: "decisionsCard"
                        width: parent.width
                        Column {
                            id: decisionsColumn
                            width: parent.width
                            spacing: 10
                            readonly property var previews: hub.decisionCount >= 0 ? hub.decisionPreviews(page.wide) : []
                            // The decisions could not be read: that, with Try again, not "No automations yet".
                            FriendlyErrorView {
                                objectName: "decisionsFailed"
                                visible: !hub.decisionsLoaded
                                width: parent.width
                                height: visible ? implicitHeight : 0
                                sideInset: 0
                                title: hub.decisionsRefusal !== "" ? hub.refusalTitle : "I couldn't load your decisions"
                                message: hub.decisionsRefusal !== "" ? hub.decisionsRefusal : "I couldn't load your decisions just now. Please try again."
                                cta: hub.decisionsRefusal !== "" ? "none" : "retry"
                                onRetry: hub.start()
                            }
                            AbstractButton {
                                objectName: "noDecisions"
                                visible: hub.decisionsLoaded && hub.decisionCount === 0
                                width: parent.width; height: 56
                                onClicked: page.openDecisions("")
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: "Add a decision"
                                background: FocusRing { control: parent; ringRadius: 8 }
                                contentItem: Row {
                                    spacing: 12
                                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; color: "#D97548"; width: 20; height: 20; source: "assets/icons/ui_rocket.svg" }
                                    Column {
                                        anchors.verticalCenter: parent.verticalCenter
                                        AppText { text: "No automations yet"; color: AppTheme.txtPrimary; weight: 600 }
                                        AppText { text: "Add a decision"; color: "#D97548"; textStyle: "bodySmall" }
                                    }
                                }
                            }
                            Repeater {
                                model: decisionsColumn.previews
                                delegate: DecisionPreviewRow {
                                    required property var modelData
                                    required property int index
                                    width: decisionsColumn.width
                                    decision: modelData
                                    last: index === decisionsColumn.previews.length - 1
                                    onClicked: page.openDecisions(modelData.id)
                                }
                            }
                            Rectangle { visible: hub.decisionCount > 0; width: parent.width; height: 1; color: AppTheme.bdrHairline }
                            TextActionButton {
                                objectName: "decisionsFooter"
                                visible: hub.decisionCount > 0
                                text: hub.decisionCount >= 0 ? hub.decisionFooter(page.wide) : ""
                                textColor: "#D97548"
                                onClicked: page.openDecisions("")
                            }
                        }
                    }
                }

                // The competitors.
                Loader {
                    id: competitorsLoader
                    objectName: "hubCompetitors"
                    width: parent.width
                    sourceComponent: CompetitorsSection { expanded: page.wide }
                    // "Refresh" reloads the block's own list too.
                    Connections {
                        target: hub
                        function onCompetitorsReloadRequested() {
                            const section = competitorsLoader.item as CompetitorsSection
                            if (section) section.reload()
                        }
                    }
                }

                HubCategoryDivider { width: parent.width; label: "ARCHIVED"; muted: true }

                // The relevance prompt.
                Column {
                    width: parent.width
                    spacing: 8
                    HubSectionTitle { text: "WHAT MAKES SOMETHING RELEVANT FOR YOU?" }
                    HubTextCard {
                        objectName: "relevanceCard"
                        width: parent.width
                        // Read through `prompts` so that an edit shows at once (the cut is worked out in C++).
                        cardText: hub.prompts ? hub.relevanceShown() : ""
                        emptyText: "Tap to define what content matters to you..."
                        linkText: (hub.prompts ? hub.promptText("relevancePrompt") : "") === "" ? "Add Prompt" : "Edit"
                        maxLines: page.wide ? 0 : 5
                        dataVersion: hub.prompts
                        enabled: hub.promptsLoaded && hub.canViewPrompts && !hub.busy
                        onClicked: page.openInstructions("relevancePrompt", "Relevance Prompt")
                    }
                }
            }
        }
    }

    Component {
        id: researchBlock
        Column {
            spacing: 8
            HubSectionTitle { text: "WHAT I KNOW ABOUT YOU" }
            HubTextCard {
                objectName: "researchCard"
                width: parent.width
                cardText: hub.researchContext !== undefined ? hub.researchShown(page.wide) : ""
                emptyText: "Tap to add your research context..."
                linkText: hub.researchContext === "" ? "Add Context" : "Edit"
                maxLines: page.wide ? 0 : 5
                dataVersion: hub.researchContext
                enabled: hub.canViewResearch
                onClicked: page.openResearch()
            }
        }
    }
}
