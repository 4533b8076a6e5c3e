import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Home
import App.Views.Common

// "/unified-home/profile", "Set your priorities": who the leader is to the assistant, what it
// knows, what it tracks and how it writes, its standing decisions, and the editors of each, every
// section by the acting team's flags. Prompts that could not be read say so, with "Try Again",
// and their editors stay shut until they are read.
Rectangle {
    id: page
    objectName: "leaderProfilePage"
    property var route: ({})
    color: AppTheme.bg
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property string orange: "#D97548"

    function push(location) { if (AppScope.router) AppScope.router.push(location) }
    function go(location) { if (AppScope.router) AppScope.router.go(location) }

    LeaderProfileViewModel { id: profile; objectName: "leaderProfileViewModel" }
    ProfileDecisionsModel { id: decisions; objectName: "profileDecisions" }
    Component.onCompleted: { profile.start(); decisions.start() }

    DragHandler {
        target: null
        yAxis.enabled: false
        // The carousel's and lists' own drags come first.
        grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
        enabled: page.windowWidth < 840
        onActiveChanged: if (!active && page.windowWidth < 840 && centroid.velocity.x < -500) page.go(profile.homeRoute)
    }

    // A prompt's editor opens only once the prompts were read: opened on a blank text, its save
    // would replace the real prompt.
    function openInstructions(key, title) {
        if (!profile.promptsLoaded) return null
        const editor = instructions.createObject(page, { title: title, initialText: profile.editorText(key), baselineText: profile.promptText(key),
                                                         readOnly: !profile.canEditPrompt(key) }) as InstructionsPage
        editor.saved.connect(function(text) { profile.savePrompt(key, text) })
        editor.left.connect(function() { profile.promptDiscarded(key) })
        editor.open()
        return editor
    }
    function openResearch() {
        const editor = researchEditor.createObject(page, { researchContext: profile.researchContext, readOnly: !profile.canEditResearch }) as ResearchContextPage
        editor.finished.connect(function() { if (profile) profile.researchClosed() })
        editor.open()
        return editor
    }
    Component { id: instructions; InstructionsPage { onClosed: destroy() } }
    Component { id: researchEditor; ResearchContextPage { onClosed: destroy() } }

    Item {
        id: appBar
        width: parent.width; height: 56
        AbstractButton {
            id: back
            objectName: "backButton"
            x: 8; anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Back"
            onClicked: page.go(profile.homeRoute)
            Keys.onReturnPressed: clicked()
            background: Rectangle { radius: 20; color: back.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"; FocusRing { control: back; ringRadius: 20 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
        }
        AppText { anchors { left: back.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                  text: "Set your priorities"; size: 17; weight: 600; color: AppTheme.txtPrimary }
    }

    PageStates {
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        viewModel: profile
        skeleton: skeletonContent
        content: profileContent
        onRetry: profile.start()
    }

    Component {
        id: skeletonContent
        Column {
            objectName: "profileSkeleton"
            x: 16; y: 16
            width: parent ? parent.width - 32 : 0
            spacing: 16
            Row {
                spacing: 16
                Rectangle { width: 60; height: 60; radius: 30; color: AppTheme.shimmerBg }
                Column { anchors.verticalCenter: parent.verticalCenter; spacing: 8
                         Rectangle { width: 120; height: 20; radius: 6; color: AppTheme.shimmerBg }
                         Rectangle { width: 80; height: 16; radius: 6; color: AppTheme.shimmerHl } }
            }
            Repeater {
                model: 4
                delegate: Column {
                    spacing: 8
                    Rectangle { width: 200; height: 12; radius: 6; color: AppTheme.shimmerBg }
                    Row { spacing: 12; Repeater { model: 4; delegate: Rectangle { width: 60; height: 60; radius: 12; color: AppTheme.shimmerHl } } }
                }
            }
        }
    }

    Component {
        id: profileContent
        Flickable {
            id: scroll
            objectName: "profileScroll"
            contentHeight: column.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: column
                x: 16; y: 16
                width: scroll.width - 32
                spacing: 24

                Rectangle {
                    objectName: "actingBanner"
                    visible: profile.bannerText !== ""
                    width: parent.width; height: 44; radius: 8
                    color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.05)
                    border.width: AppTheme.hairline; border.color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.15)
                    Row {
                        anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                        spacing: 8
                        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/people.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                        AppText { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 24; text: profile.bannerText; size: 14; color: AppTheme.txtSecondary }
                    }
                }

                // The user card.
                CleanContainer {
                    width: parent.width
                    padding: 16
                    Row {
                        spacing: 16
                        // The ring: a diagonal gradient from the top left to the bottom right.
                        Shape {
                            id: ring
                            objectName: "avatarRing"
                            width: 68; height: 68
                            antialiasing: true
                            ShapePath {
                                strokeWidth: 0
                                strokeColor: "transparent"
                                fillGradient: LinearGradient {
                                    x1: 0; y1: 0; x2: ring.width; y2: ring.height
                                    GradientStop { position: 0; color: "#3D4A94" }
                                    GradientStop { position: 1; color: "#6A3D94" }
                                }
                                startX: ring.width; startY: ring.height / 2
                                PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2; radiusX: ring.width / 2; radiusY: ring.height / 2; startAngle: 0; sweepAngle: 360 }
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                width: 62; height: 62; radius: 31
                                color: AppTheme.bgCard
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 58; height: 58; radius: 29
                                    clip: true
                                    gradient: Gradient { orientation: Gradient.Horizontal
                                        GradientStop { position: 0; color: "#3D4A94" } GradientStop { position: 1; color: "#6A3D94" } }
                                    AppText { anchors.centerIn: parent; visible: avatarImage.status !== Image.Ready; text: profile.initial; size: 24; weight: 700; color: "white" }
                                    Image { id: avatarImage; anchors.fill: parent; source: profile.avatar; fillMode: Image.PreserveAspectCrop; visible: status === Image.Ready }
                                }
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            AppText { objectName: "profileName"; text: profile.name; size: 18; weight: 600; color: AppTheme.txtPrimary }
                            AppText { text: "Leader \u2022 Active"; size: 13; color: AppTheme.txtSecondary }
                        }
                    }
                    Item { visible: profile.introduction !== ""; width: 1; height: 12 }
                    AppText { objectName: "profileIntroduction"; visible: profile.introduction !== ""; width: parent.width; text: profile.introduction
                              wrapMode: Text.Wrap; elide: Text.ElideNone; size: 14; color: AppTheme.txtPrimary }
                }

                TextCardSection {
                    objectName: "researchSection"
                    visible: profile.showResearch
                    title: "WHAT I KNOW ABOUT YOU"
                    body: profile.researchPreview !== "" ? profile.researchPreview : "Tap to view and edit your research context..."
                    placeholder: profile.researchPreview === ""
                    onActivated: page.openResearch()
                }

                IconGridSection {
                    objectName: "trackSection"
                    visible: profile.showTrack
                    title: "WHAT DO YOU WANT ME TO TRACK FOR YOU?"
                    items: [{ icon: "news", label: "News", type: "news" }, { icon: "x", label: "Twitter", type: "twitter" },
                            { icon: "youtube", label: "YouTube", type: "youtube" }, { icon: "facebook", label: "Facebook", type: "facebook" },
                            { icon: "instagram", label: "Instagram", type: "instagram" }]
                    onActivated: function(item) { page.push("/profile/track/" + item.type) }
                }
                IconGridSection {
                    objectName: "contentSection"
                    visible: profile.showContent
                    title: "HOW SHOULD I CREATE CONTENT FOR YOU?"
                    enabled: profile.promptsLoaded
                    items: [{ icon: "x", label: "Tweet", key: "tweetCreationPrompt", title: "Tweet Creation" },
                            { icon: "linkedin", label: "LinkedIn", key: "linkedinPostCreationPrompt", title: "LinkedIn Post Creation" },
                            { icon: "media", label: "Poster", key: "posterCreationPrompt", title: "Poster Creation" },
                            { icon: "play", label: "Video", key: "videoCreationPrompt", title: "Video Creation" },
                            { icon: "special", label: "Meme", key: "memeCreationPrompt", title: "Meme Creation" }]
                    onActivated: function(item) { page.openInstructions(item.key, item.title) }
                }

                CategoryDivider { label: "WHAT MATTERS TO YOU" }

                Column {
                    objectName: "decisionsSection"
                    visible: profile.showDecisions
                    width: parent.width
                    spacing: 12
                    AppText { x: 4; text: "WHAT SHOULD I DO AUTOMATICALLY?"; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                    CleanContainer {
                        width: parent.width
                        padding: 16
                        SpinnerIndicator { visible: decisions.loading; anchors.horizontalCenter: parent.horizontalCenter; width: 20; height: 20 }
                        Column {
                            visible: !decisions.loading && decisions.previews.length > 0
                            width: parent.width
                            spacing: 12
                            Repeater {
                                model: decisions.previews
                                delegate: AbstractButton {
                                    id: decision
                                    required property var modelData
                                    objectName: "decisionPreview"
                                    width: parent.width
                                    height: decisionColumn.implicitHeight + 24
                                    focusPolicy: Qt.StrongFocus
                                    Accessible.name: modelData.description
                                    onClicked: page.push("/decisions/" + encodeURIComponent(modelData.id))
                                    Keys.onReturnPressed: clicked()
                                    background: Rectangle { radius: 12; color: AppTheme.subtleOverlayFor(AppTheme.isDark, decision.hovered ? 0.05 : 0.025); FocusRing { control: decision; ringRadius: 12 } }
                                    contentItem: Item {
                                        Column {
                                            id: decisionColumn
                                            x: 12; y: 12
                                            width: parent.width - 24
                                            spacing: 6
                                            // The status and priority chips, and the chevron at the far end.
                                            Item {
                                                width: parent.width
                                                height: Math.max(chips.height, chevron.height)
                                                Row {
                                                    id: chips
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    spacing: 6
                                                    Chip { text: decision.modelData.status; tone: decision.modelData.active ? "#0F7B0F" : "#CA5D00" }
                                                    Chip { text: decision.modelData.priority; tone: AppTheme.txtSecondary }
                                                }
                                                SvgIcon {
                                                    id: chevron
                                                    objectName: "decisionChevron"
                                                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                                    width: 16; height: 16
                                                    source: "assets/icons/ui_chevron_right.svg"
                                                    color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5)
                                                }
                                            }
                                            AppText { width: parent.width; text: decision.modelData.description; size: 15; weight: 500; color: AppTheme.txtPrimary; maximumLineCount: 1 }
                                            Row { width: parent.width
                                                  AppText { id: ifLabel; text: "IF: "; size: 13; weight: 600; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                                                  AppText { width: parent.width - ifLabel.width; text: decision.modelData.condition; size: 13; color: AppTheme.txtSecondary; maximumLineCount: 1 } }
                                            Row { width: parent.width
                                                  AppText { id: thenLabel; text: "THEN: "; size: 13; weight: 600; color: page.orange }
                                                  AppText { width: parent.width - thenLabel.width; text: decision.modelData.action; size: 13; color: AppTheme.txtSecondary; maximumLineCount: 1 } }
                                        }
                                    }
                                }
                            }
                        }
                        // The decisions could not be read: that, with Try again, not "No decisions yet".
                        FriendlyErrorView {
                            objectName: "decisionsFailed"
                            visible: !decisions.loading && decisions.errorMessage !== ""
                            width: parent.width
                            height: visible ? implicitHeight : 0
                            sideInset: 0
                            title: decisions.refused ? decisions.refusalTitle : "I couldn't load your decisions"
                            message: decisions.errorMessage
                            cta: decisions.refused ? "none" : "retry"
                            onRetry: decisions.start()
                        }
                        Column {
                            visible: !decisions.loading && decisions.errorMessage === "" && decisions.previews.length === 0
                            width: parent.width
                            spacing: 4
                            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28; source: "assets/icons/automated.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5) }
                            AppText { objectName: "noDecisions"; anchors.horizontalCenter: parent.horizontalCenter; text: "No decisions yet"; weight: 600; color: AppTheme.txtPrimary }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Create rules to automate actions"; size: 13; color: AppTheme.txtSecondary }
                        }
                        Item { width: 1; height: 12 }
                        AbstractButton {
                            id: decisionsLink
                            objectName: "decisionsLink"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: linkText.implicitWidth + 24; height: 32
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: linkText.text
                            onClicked: page.push("/decisions")
                            Keys.onReturnPressed: clicked()
                            background: Item { FocusRing { control: decisionsLink; ringRadius: 8 } }
                            contentItem: AppText { id: linkText; horizontalAlignment: Text.AlignHCenter; size: 14; weight: 500; color: page.orange
                                                   text: decisions.previews.length > 0 || decisions.errorMessage !== "" ? "View all decisions \u2192" : "Create a decision +" }
                        }
                    }
                }

                // The watched competitors are listed here once their section lands.
                Item { objectName: "competitorsSection"; width: parent.width; height: 1 }

                CategoryDivider { visible: profile.showRelevance; label: "ARCHIVED"; muted: true }
                TextCardSection {
                    objectName: "relevanceSection"
                    visible: profile.showRelevance
                    title: "WHAT MAKES SOMETHING RELEVANT FOR YOU?"
                    enabled: profile.promptsLoaded
                    body: !profile.promptsLoaded ? "Couldn't load this prompt."
                          : profile.prompts.relevancePrompt ? profile.prompts.relevancePrompt : "Tap to define what makes content relevant for you..."
                    placeholder: !profile.promptsLoaded || !profile.prompts.relevancePrompt
                    onActivated: page.openInstructions("relevancePrompt", "Relevance Prompt")
                }

                BrandFooter { width: parent.width }
            }
        }
    }

    component Chip: Rectangle {
        property alias text: chipLabel.text
        property color tone
        width: chipLabel.implicitWidth + 12; height: chipLabel.implicitHeight + 4; radius: 4
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
        AppText { id: chipLabel; anchors.centerIn: parent; size: 11; weight: 600; color: parent.tone }
    }
    component CategoryDivider: Column {
        property string label
        property bool muted: false
        readonly property color tone: muted ? AppTheme.withAlpha(AppTheme.txtSecondary, 0.55) : "#D97548"
        width: parent ? parent.width : 0
        spacing: 8
        Rectangle { width: parent.width; height: 1; color: Qt.rgba(parent.tone.r, parent.tone.g, parent.tone.b, 0.18 * parent.tone.a) }
        AppText { text: parent.label; size: 12; weight: 700; letterSpacing: 1.4; color: parent.tone }
    }
    component TextCardSection: Column {
        id: textSection
        property string title
        property string body
        property bool placeholder: false
        signal activated()
        width: parent ? parent.width : 0
        spacing: 12
        AppText { x: 4; text: textSection.title; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
        AbstractButton {
            id: textCard
            width: parent.width
            height: cardBox.implicitHeight
            focusPolicy: Qt.StrongFocus
            Accessible.name: textSection.title
            onClicked: textSection.activated()
            Keys.onReturnPressed: clicked()
            background: Item { FocusRing { control: textCard; ringRadius: 16 } }
            contentItem: CleanContainer {
                id: cardBox
                padding: 16
                AppText { objectName: "sectionBody"; width: parent.width; text: textSection.body; wrapMode: Text.Wrap; maximumLineCount: 5
                          size: 14; color: textSection.placeholder ? AppTheme.txtSecondary : AppTheme.txtPrimary }
                Item { width: 1; height: 8 }
                AppText { text: "See More"; size: 13; weight: 600; color: "#D97548" }
            }
        }
    }
    component IconGridSection: Column {
        id: gridSection
        property string title
        property var items: []
        signal activated(var item)
        width: parent ? parent.width : 0
        spacing: 12
        AppText { x: 4; text: gridSection.title; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
        CleanContainer {
            width: parent.width
            padding: 12
            // Four to a row, each cell a quarter of the card.
            Grid {
                id: grid
                width: parent.width
                columns: 4
                spacing: 8
                readonly property real cellWidth: Math.max(0, (width - (columns - 1) * spacing) / columns)
                Repeater {
                    model: gridSection.items
                    delegate: AbstractButton {
                        id: cell
                        required property var modelData
                        objectName: "gridItem_" + modelData.label
                        width: grid.cellWidth; height: 76
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: modelData.label
                        onClicked: gridSection.activated(modelData)
                        Keys.onReturnPressed: clicked()
                        background: Rectangle { radius: 12; color: cell.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: cell; ringRadius: 12 } }
                        contentItem: Column {
                            spacing: 6
                            topPadding: 10
                            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 24; height: 24; source: "assets/icons/" + cell.modelData.icon + ".svg"; color: AppTheme.txtPrimary }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: cell.modelData.label; size: 12; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }
    }
}
