import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reports

// "/audit/:reportId": one audit: the waiting view while it is produced (read again every 10
// seconds), the failure, "Report not found", or the report with its overview and, for two or
// more audited users, one tab per user. A read that fails says so, with Try Again, over what is
// shown.
PageScaffold {
    id: page
    objectName: "auditDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    readonly property real columnWidth: Math.min(860, width - 48)
    title: "Audit Report"
    showBack: true
    actions: detail.canDownloadPdf ? [pdfAction, refreshAction] : [refreshAction]

    AuditDetailViewModel { id: detail }
    SingleEntityScreenContext {
        id: screenContext
        moduleId: "audit.detail"
        contextTitle: "This audit"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }
    Component.onCompleted: detail.start(inputs.reportId || "")

    Component {
        id: pdfAction
        TopBarIconButton {
            objectName: "pdfButton"
            svgAsset: "assets/icons/ui_document.svg"
            tip: "Download PDF"
            onClicked: detail.downloadPdf()
        }
    }
    Component {
        id: refreshAction
        TopBarIconButton {
            objectName: "refreshButton"
            svgAsset: "assets/icons/ui_refresh.svg"
            tip: "Refresh"
            onClicked: detail.reload()
        }
    }

    Component {
        id: skeletonView
        Column {
            objectName: "auditDetailLoading"
            x: (page.width - page.columnWidth) / 2
            y: 16
            spacing: 12
            ShimmerLoader { width: 220; height: 22; borderRadius: 4 }
            ShimmerLoader { width: page.columnWidth; height: 140; borderRadius: 8 }
            ShimmerLoader { width: page.columnWidth; height: 140; borderRadius: 8 }
        }
    }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        // A refresh keeps the view it has until the answer lands.
        skeleton: detail.hasReport ? bodyView : skeletonView
        content: bodyView
        onRetry: detail.reload()
    }

    Component {
        id: bodyView
        Item {
            Column {
                objectName: "auditNotFound"
                visible: detail.view === "notFound"
                anchors.centerIn: parent
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; source: "assets/icons/ui_alert.svg"; color: AppTheme.txtTertiary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Report not found"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                PrimaryButton {
                    objectName: "goBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Go Back"
                    onClicked: if (AppScope.router) AppScope.router.pop()
                }
            }
            Column {
                objectName: "auditProcessing"
                visible: detail.view === "processing"
                anchors.centerIn: parent
                width: Math.min(420, page.width - 48)
                spacing: 12
                SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32 }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Generating audit..."; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: "This may take a few minutes. The page will refresh automatically."; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
            }
            Column {
                objectName: "auditFailed"
                visible: detail.view === "failed"
                anchors.centerIn: parent
                width: Math.min(480, page.width - 48)
                spacing: 12
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Audit Failed"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                AppText { visible: detail.errorText !== ""; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: detail.errorText; color: AppTheme.txtSecondary }
            }
            Item {
                objectName: "auditReport"
                visible: detail.view === "report"
                anchors.fill: parent

                Column {
                    id: header
                    x: (parent.width - page.columnWidth) / 2
                    y: 16
                    width: page.columnWidth
                    spacing: 12
                    Row {
                        objectName: "statusHeader"
                        spacing: 10
                        Rectangle {
                            width: statusText.implicitWidth + 14; height: 22; radius: 11
                            color: AppTheme.withAlpha(detail.statusTone, 0.12)
                            AppText { id: statusText; anchors.centerIn: parent; text: detail.status; size: 11; weight: 700; color: detail.statusTone }
                        }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: detail.dateRange; textStyle: "labelMedium"; color: AppTheme.txtPrimary }
                        AppText { anchors.verticalCenter: parent.verticalCenter; visible: detail.usersLabel !== ""; text: detail.usersLabel; textStyle: "labelMedium"; color: AppTheme.txtSecondary }
                    }
                    Flickable {
                        objectName: "tabBar"
                        visible: detail.tabs.length > 0
                        width: parent.width
                        height: visible ? 40 : 0
                        contentWidth: tabRow.implicitWidth
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        Row {
                            id: tabRow
                            spacing: 4
                            Repeater {
                                model: detail.tabs
                                AbstractButton {
                                    id: tab
                                    required property string modelData
                                    required property int index
                                    objectName: "tab_" + index
                                    height: 38
                                    width: tabLabel.implicitWidth + 28
                                    activeFocusOnTab: true
                                    Accessible.name: modelData
                                    onClicked: detail.currentTab = index
                                    Keys.onReturnPressed: if (enabled) clicked()
                                    Keys.onEnterPressed: if (enabled) clicked()
                                    background: Rectangle {
                                        color: "transparent"
                                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: detail.currentTab === tab.index ? AppTheme.accent : "transparent" }
                                        FocusRing { control: tab; ringRadius: 4 }
                                    }
                                    contentItem: Item {
                                        AppText { id: tabLabel; anchors.centerIn: parent; text: tab.modelData; weight: 600; color: detail.currentTab === tab.index ? AppTheme.accent : AppTheme.txtSecondary }
                                    }
                                }
                            }
                        }
                    }
                }

                Flickable {
                    id: flick
                    objectName: "reportScroll"
                    anchors.top: header.bottom
                    anchors.topMargin: 12
                    anchors.bottom: parent.bottom
                    width: parent.width
                    clip: true
                    contentWidth: width
                    contentHeight: reportBody.height + 32
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Column {
                        id: reportBody
                        x: (flick.width - width) / 2
                        width: page.columnWidth
                        spacing: 12
                        readonly property bool tabbed: detail.tabs.length > 0
                        readonly property bool showOverview: !tabbed || detail.currentTab === 0
                        readonly property var ov: detail.overview

                        Column {
                            objectName: "overview"
                            visible: reportBody.showOverview && detail.hasAnalysis
                            width: parent.width
                            spacing: 12
                            AppText { visible: !!reportBody.ov.teaser; width: parent.width; wrapMode: Text.WordWrap; text: reportBody.ov.teaser || ""; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
                            ElegantAccordion {
                                objectName: "briefing"
                                width: parent.width
                                title: "Executive Briefing"
                                expanded: true
                                AppText { width: parent.width - 32; wrapMode: Text.WordWrap; text: reportBody.ov.briefing || ""; color: AppTheme.txtPrimary }
                            }
                            ElegantAccordion {
                                objectName: "competitive"
                                visible: !!reportBody.ov.hasCompetitive
                                width: parent.width
                                title: "Competitive Analysis"
                                AppText { visible: !!reportBody.ov.verdict; width: parent.width - 32; wrapMode: Text.WordWrap; text: reportBody.ov.verdict || ""; color: AppTheme.txtPrimary }
                                AppText { visible: (reportBody.ov.overlap || []).length > 0; text: "Narrative Overlap"; textStyle: "labelMedium"; weight: 700; color: AppTheme.txtPrimary }
                                Repeater {
                                    model: reportBody.ov.overlap || []
                                    Rectangle {
                                        required property var modelData
                                        visible: !modelData.blank
                                        width: reportBody.width - 32
                                        height: visible ? overlapCol.implicitHeight + 20 : 0
                                        radius: 6; color: "transparent"; border.width: 1; border.color: AppTheme.bdrLight
                                        Column {
                                            id: overlapCol
                                            x: 10; y: 10; width: parent.width - 20; spacing: 4
                                            AppText { width: parent.width; wrapMode: Text.WordWrap; text: modelData.topic || ""; weight: 700; color: AppTheme.txtPrimary }
                                            AppText { visible: !!modelData.insight; width: parent.width; wrapMode: Text.WordWrap; text: modelData.insight || ""; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                                        }
                                    }
                                }
                            }
                        }
                        AuditUserSections {
                            objectName: "userSections"
                            width: parent.width
                            model: !reportBody.tabbed ? detail.firstUserSections
                                   : detail.currentTab > 0 ? detail.sectionsOfTab(detail.currentTab) : []
                        }
                    }
                }
            }
        }
    }
}
