import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Home
import App.Views.Common

// "/unified-home/ccc", the command center: recent conversations, analytics and reports, the
// latest audit and digest with its player, the office, people, notification and settings menus
// and a diagnostics corner, each section by the acting team's flags. A section whose read failed
// says so, with "Try again", instead of reading as empty.
Rectangle {
    id: page
    objectName: "cccPage"
    property var route: ({})
    color: AppTheme.bg
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property string orange: "#D97548"
    readonly property color blue: "#0078D4"

    function push(location) { if (AppScope.router) AppScope.router.push(location) }
    function go(location) { if (AppScope.router) AppScope.router.go(location) }
    function activate(row) {
        if (row.action === "theme") ccc.cycleTheme()
        else if (row.action === "logout") ccc.logout()
        else if (row.action === "onboarding") ccc.restartOnboarding()
        else if (row.action === "analytics") ccc.openAnalytics(row.label, row.route, row.connected)
        else if (row.route) push(row.route)
    }

    CccViewModel {
        id: ccc
        objectName: "cccViewModel"
        onPushRoute: function(location) { page.push(location) }
        onGoRoute: function(location) { page.go(location) }
    }
    HubConversationsModel { id: conversations; objectName: "hubConversations" }
    HubAuditModel { id: audit; objectName: "hubAudit" }
    HubDigestModel { id: digest; objectName: "hubDigest" }
    Component.onCompleted: { conversations.start(); digest.start(); ccc.start(); audit.start() }

    DragHandler {
        target: null
        yAxis.enabled: false
        // The carousel's and lists' own drags come first.
        grabPermissions: PointerHandler.CanTakeOverFromHandlersOfDifferentType | PointerHandler.ApprovesTakeOverByAnything
        enabled: page.windowWidth < 840
        onActiveChanged: if (!active && HomeSurfaceRules.swipesHome(centroid.velocity.x, page.windowWidth)) page.go(ccc.homeRoute)
    }

    // The app bar.
    Item {
        id: appBar
        width: parent.width
        height: 56
        AbstractButton {
            id: back
            objectName: "backButton"
            x: 8; anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Back"
            onClicked: page.go(ccc.homeRoute)
            Keys.onReturnPressed: clicked()
            background: Rectangle { radius: 20; color: back.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                                    FocusRing { control: back; ringRadius: 20 } }
            contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/ui_chevron_left.svg"; color: AppTheme.txtPrimary } }
        }
        AppText { anchors { left: back.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                  text: "Your Command & Control Center"; size: 17; weight: 600; color: AppTheme.txtPrimary }
    }

    Flickable {
        id: scroll
        objectName: "cccScroll"
        anchors { top: appBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        // The room for the composer is kept from the window's foot, where the composer floats: the
        // shell may end the page above it already, and that part is not kept twice.
        contentHeight: column.implicitHeight + 16 + HomeSurfaceRules.hubBodyClearance(FloatingComposerMetrics.height,
                                                                                      ShellChromeState.pageBottomInset)
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: 16; y: 16
            width: scroll.width - 32
            spacing: 0

            // Team banner.
            Rectangle {
                objectName: "actingBanner"
                visible: ccc.bannerText !== ""
                width: parent.width
                height: 44
                radius: 8
                color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.05)
                border.width: AppTheme.hairline; border.color: Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.15)
                Row {
                    anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                    spacing: 8
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/people.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, "#6A3D94") }
                    AppText { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 24; text: ccc.bannerText; size: 14; weight: 300; color: AppTheme.txtSecondary }
                }
            }
            Item { visible: ccc.isTeamMember; width: 1; height: 16 }

            // Conversations.
            Column {
                objectName: "conversationsSection"
                visible: ccc.showConversations
                width: parent.width
                AppText { x: 4; text: "CONVERSATIONS"; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                Item { width: 1; height: 12 }
                CleanContainer {
                    width: parent.width
                    padding: 16
                    Item {
                        visible: conversations.loading
                        width: parent.width; height: 72
                        SpinnerIndicator { anchors.centerIn: parent; width: 24; height: 24 }
                    }
                    // The list could not be read: that, with Try again, not "No conversations yet".
                    FriendlyErrorView {
                        objectName: "conversationsFailed"
                        visible: !conversations.loading && conversations.errorMessage !== ""
                        width: parent.width
                        height: visible ? implicitHeight : 0
                        sideInset: 0
                        title: conversations.refused ? conversations.refusalTitle : "I couldn't load your conversations"
                        message: conversations.errorMessage
                        cta: conversations.refused ? "none" : "retry"
                        onRetry: conversations.start()
                    }
                    Column {
                        visible: !conversations.loading && conversations.errorMessage === "" && conversations.previews.length === 0
                        width: parent.width
                        topPadding: 24; bottomPadding: 24
                        spacing: 8
                        SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; source: "assets/icons/conversation.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.5) }
                        AppText { objectName: "noConversations"; anchors.horizontalCenter: parent.horizontalCenter; text: "No conversations yet"; size: 16; color: AppTheme.txtSecondary }
                    }
                    Column {
                        visible: !conversations.loading && conversations.previews.length > 0
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: conversations.previews
                            delegate: AbstractButton {
                                id: preview
                                required property var modelData
                                objectName: "conversationPreview"
                                width: parent.width
                                height: previewColumn.implicitHeight + 24
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: modelData.title
                                onClicked: page.push("/conversation/" + encodeURIComponent(modelData.id))
                                Keys.onReturnPressed: clicked()
                                background: Rectangle { radius: 8; color: preview.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
                                                        FocusRing { control: preview; ringRadius: 8 } }
                                contentItem: Item {
                                    Column {
                                        id: previewColumn
                                        x: 4; anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 8
                                        spacing: 4
                                        // One line each, even for a message of several lines.
                                        AppText { width: parent.width; text: preview.modelData.title; size: 16; weight: 500; color: AppTheme.txtPrimary; maximumLineCount: 1 }
                                        AppText { width: parent.width; text: preview.modelData.subtitle; size: 14; weight: 300; color: AppTheme.txtSecondary; maximumLineCount: 1 }
                                    }
                                }
                            }
                        }
                    }
                    Item { width: 1; height: 16 }
                    LinkRow { text: "View all conversations"; onActivated: page.push("/content") }
                }
                Item { width: 1; height: 24 }
            }

            // Analytics and the audit.
            HubSection {
                objectName: "analyticsSection"
                visible: ccc.showAnalytics && ccc.errorMessage === ""
                title: "ANALYTICS"
                rows: ccc.analyticsRows
                onRowActivated: function(row) { page.activate(row) }
            }
            // Which accounts are connected could not be read: that, with Try again, rather than
            // every platform as not connected.
            Column {
                visible: ccc.showAnalytics && ccc.errorMessage !== ""
                width: parent.width
                AppText { x: 4; text: "ANALYTICS"; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                Item { width: 1; height: 12 }
                FriendlyErrorView {
                    objectName: "analyticsFailed"
                    width: parent.width
                    sideInset: 0
                    title: "I couldn't load your connected accounts"
                    message: ccc.errorMessage
                    cta: "retry"
                    onRetry: ccc.start()
                }
            }
            Item { visible: ccc.showAnalytics; width: 1; height: 24 }
            Column {
                objectName: "auditSection"
                visible: ccc.showAnalytics
                width: parent.width
                AppText { x: 4; text: "AUDIT & COMPETITIVE INTELLIGENCE"; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
                Item { width: 1; height: 12 }
                // The latest audit could not be read: that, with Try again, not "No audits yet".
                FriendlyErrorView {
                    objectName: "auditFailed"
                    visible: !audit.loading && audit.errorMessage !== ""
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    sideInset: 0
                    title: audit.refused ? audit.refusalTitle : "I couldn't load your latest audit"
                    message: audit.errorMessage
                    cta: audit.refused ? "none" : "retry"
                    onRetry: audit.start()
                }
                AbstractButton {
                    id: auditCard
                    objectName: "auditCard"
                    visible: audit.loading || audit.errorMessage === ""
                    width: parent.width
                    height: auditBox.implicitHeight
                    enabled: !audit.loading
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: audit.hasAudit ? "Latest Audit" : "No audits yet"
                    onClicked: page.push("/audit")
                    Keys.onReturnPressed: clicked()
                    background: Item { FocusRing { control: auditCard; ringRadius: 16 } }
                    contentItem: CleanContainer {
                        id: auditBox
                        padding: 20
                        Column {
                            visible: audit.loading
                            width: parent.width
                            spacing: 10
                            Rectangle { width: 100; height: 10; radius: 4; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.1) }
                            Rectangle { width: parent.width; height: 32; radius: 4; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.06) }
                        }
                        Item {
                            visible: !audit.loading
                            width: parent.width
                            height: 40
                            Rectangle {
                                id: auditTile
                                width: 34; height: 34; radius: 8
                                anchors.verticalCenter: parent.verticalCenter
                                color: "#F7FAFF"
                                border.width: 1; border.color: Qt.rgba(0x8D / 255, 0xAD / 255, 0xE0 / 255, 0.3)
                                SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/audit.svg"; color: "#2C6ECB" }
                            }
                            Column {
                                anchors { left: auditTile.right; leftMargin: 12; right: auditTrail.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                spacing: 2
                                AppText { objectName: "auditTitle"; width: parent.width; text: audit.hasAudit ? "Latest Audit" : "No audits yet"; size: 14; weight: 500; color: AppTheme.txtPrimary }
                                AppText { width: parent.width; text: audit.hasAudit ? audit.dateRange : "Generate your first intelligence audit"; size: 14; weight: 300; color: AppTheme.txtSecondary }
                            }
                            Row {
                                id: auditTrail
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 4
                                Repeater {
                                    model: audit.chips
                                    delegate: Rectangle {
                                        required property string modelData
                                        objectName: "auditChip"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: chipText.implicitWidth + 12; height: chipText.implicitHeight + 4
                                        radius: 4
                                        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.05)
                                        AppText { id: chipText; anchors.centerIn: parent; text: parent.modelData; size: 10; color: AppTheme.txtSecondary }
                                    }
                                }
                                SvgIcon { width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.3) }
                            }
                        }
                        Item { visible: !audit.loading && audit.summary !== ""; width: 1; height: 12 }
                        AppText {
                            objectName: "auditSummary"
                            visible: !audit.loading && audit.summary !== ""
                            width: parent.width
                            text: audit.summary
                            size: 14; weight: 300
                            lineHeightFactor: 1.55
                            wrapMode: Text.Wrap; maximumLineCount: 2
                            color: AppTheme.withAlpha(AppTheme.txtPrimary, 0.7)
                        }
                    }
                }
                Item { width: 1; height: 24 }
            }

            Repeater {
                model: ccc.sections
                delegate: Column {
                    id: menu
                    required property var modelData
                    required property int index
                    width: column.width
                    // The digests sit between REPORTS ON and PEOPLE.
                    HubSection {
                        title: menu.modelData.title
                        rows: menu.modelData.rows
                        themeMode: ccc.themeMode
                        onRowActivated: function(row) { page.activate(row) }
                    }
                    Item { width: 1; height: 24 }
                    Loader {
                        active: menu.modelData.title === "REPORTS ON" && ccc.showDigests
                        width: parent.width
                        sourceComponent: digestSection
                    }
                    // The 24 of a PEOPLE section left out stays.
                    Item { visible: menu.modelData.title === "REPORTS ON" && !ccc.sections.some(function(s) { return s.title === "PEOPLE" }); width: 1; height: 24 }
                }
            }

            // Diagnostics.
            HubSection {
                objectName: "diagnosticsSection"
                title: "DIAGNOSTICS"
                rows: ccc.showUploadLogs ? [{ icon: "ui_upload", label: "Upload Logs", action: "upload" }, { icon: "ui_copy", label: "Copy", action: "copy" }]
                                         : [{ icon: "ui_copy", label: "Copy", action: "copy" }]
                onRowActivated: function(row) {
                    if (row.action === "upload") DiagnosticsActions.uploadLogsFromCommandCenter(page)
                    else page.openCopySheet()
                }
            }
            Item { width: 1; height: 32 }
            BrandFooter { objectName: "brandFooter"; width: parent.width }
            Item { width: 1; height: 16 }
        }
    }

    Component {
        id: digestSection
        Column {
            objectName: "digestSection"
            width: parent ? parent.width : 0
            AppText { x: 4; text: "DIGESTS"; size: 12; weight: 500; letterSpacing: 1.0; color: AppTheme.txtSecondary }
            Item { width: 1; height: 12 }
            CleanContainer {
                width: parent.width
                AbstractButton {
                    id: digestHeader
                    objectName: "digestHeader"
                    width: parent.width; height: 72
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: digest.digestName
                    onClicked: page.push("/digest/latest")
                    Keys.onReturnPressed: clicked()
                    background: Item { FocusRing { control: digestHeader; ringRadius: 16 } }
                    contentItem: Item {
                        Rectangle {
                            id: articleTile
                            x: 16; anchors.verticalCenter: parent.verticalCenter
                            width: 40; height: 40; radius: 10
                            color: AppTheme.accentBgTintFor(AppTheme.isDark, page.blue)
                            SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: "assets/icons/article.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, page.blue) }
                        }
                        Column {
                            anchors { left: articleTile.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                            spacing: 2
                            AppText { objectName: "digestName"; text: digest.digestName; size: 16; weight: 600; color: AppTheme.txtPrimary }
                            AppText { text: "Your early morning digest"; size: 12; weight: 300; color: AppTheme.txtSecondary }
                        }
                        SvgIcon { anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                                  width: 20; height: 20; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.4) }
                    }
                }
                // The latest digest could not be read: that, with Try again, instead of a player
                // with nothing to play.
                FriendlyErrorView {
                    objectName: "digestFailed"
                    visible: !digest.loading && digest.errorMessage !== ""
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    sideInset: 0
                    title: digest.refused ? digest.refusalTitle : "I couldn't load your latest digest"
                    message: digest.errorMessage
                    cta: digest.refused ? "none" : "retry"
                    onRetry: digest.start()
                }
                Rectangle {
                    objectName: "digestPlayer"
                    visible: digest.loading || digest.errorMessage === ""
                    width: parent.width; height: 48
                    color: Qt.rgba(0, 0x78 / 255, 0xD4 / 255, 0.03)
                    AbstractButton {
                        id: playButton
                        objectName: "digestPlay"
                        x: 12; anchors.verticalCenter: parent.verticalCenter
                        width: 28; height: 28
                        enabled: digest.hasDigest
                        opacity: digest.hasDigest ? 1 : 0.5
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: digest.playing ? "Pause" : "Play"
                        onClicked: digest.togglePlayPause()
                        Keys.onReturnPressed: if (enabled) digest.togglePlayPause()
                        background: Rectangle { radius: 14; color: page.blue; FocusRing { control: playButton; ringRadius: 14 } }
                        contentItem: Item {
                            SpinnerIndicator { anchors.fill: parent; anchors.margins: 6; visible: digest.audioBusy || digest.generatingAudio; color: "white" }
                            SvgIcon { anchors.fill: parent; anchors.margins: 8; visible: !(digest.audioBusy || digest.generatingAudio)
                                      source: digest.playing ? "assets/icons/pause.svg" : "assets/icons/play.svg"; color: "white" }
                        }
                    }
                    Row {
                        visible: digest.showTimes
                        anchors { left: playButton.right; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 8
                        AppText { id: elapsed; objectName: "digestElapsed"; text: digest.elapsedText; size: 15; weight: 500; color: AppTheme.accentTextFor(AppTheme.isDark, page.blue) }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - elapsed.width - total.width - 16; height: 3; radius: 2
                            color: AppTheme.withAlpha(AppTheme.accentTextFor(AppTheme.isDark, page.blue), 0.2)
                            Rectangle { width: parent.width * digest.progress; height: parent.height; radius: 2; color: AppTheme.accentTextFor(AppTheme.isDark, page.blue) }
                        }
                        AppText { id: total; objectName: "digestTotal"; text: digest.totalText; size: 15; color: AppTheme.withAlpha(AppTheme.accentTextFor(AppTheme.isDark, page.blue), 0.7) }
                    }
                    AppText {
                        objectName: "digestStatus"
                        visible: !digest.showTimes
                        anchors { left: playButton.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                        text: digest.statusText
                        size: 15; color: AppTheme.withAlpha(AppTheme.accentTextFor(AppTheme.isDark, page.blue), 0.7)
                    }
                }
                Rectangle { width: parent.width; height: 0.5; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.2) }
                Item {
                    width: parent.width; height: 44
                    LinkRow { anchors.centerIn: parent; text: "See earlier Digests"; onActivated: page.push("/digests") }
                }
            }
            Item { width: 1; height: 24 }
        }
    }

    // The shared "Copy" sheet: the id support asks for (the leader's while acting for one), the
    // auth token and the version.
    function openCopySheet() {
        const sheet = copySheet.createObject(page) as CopyOptionsSheet
        sheet.open()
        return sheet
    }
    Component { id: copySheet; CopyOptionsSheet { onClosed: destroy() } }

    component LinkRow: AbstractButton {
        id: link
        signal activated()
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: linkRow.implicitWidth + 16; height: 32
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        onClicked: activated()
        Keys.onReturnPressed: activated()
        background: Item { FocusRing { control: link; ringRadius: 8 } }
        contentItem: Item {
            Row {
                id: linkRow
                anchors.centerIn: parent
                spacing: 4
                AppText { text: link.text; size: 14; weight: 500; color: page.orange }
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/arrow_right.svg"; color: AppTheme.withAlpha(page.orange, 0.8) }
            }
        }
    }
}
