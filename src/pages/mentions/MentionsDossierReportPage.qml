import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reports

// "/mentions/reports/:reportId": one mentions dossier: totals, counters and the split by
// platform, the executive summary and its mentions; the pending view while it is compiled.
PageScaffold {
    id: page
    objectName: "mentionsDossierReportPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: dossier
    readonly property real columnWidth: Math.min(820, width - 48)
    title: dossier.title
    showBack: true
    actions: dossier.canDownloadPdf ? [pdfAction, refreshAction] : [refreshAction]

    MentionsDossierReportViewModel { id: dossier }
    Component.onCompleted: dossier.start(inputs.reportId || "")

    function toneColor(tone) {
        return tone === "green" ? "#0F7B0F" : tone === "red" ? "#E53E3E"
             : tone === "secondary" ? AppTheme.txtSecondary : AppTheme.txtTertiary
    }
    function dotColor(dot) {
        return dot === "positive" ? "#0F7B0F" : dot === "negative" ? "#E53E3E"
             : dot === "neutral" ? AppTheme.txtTertiary : AppTheme.withAlpha(AppTheme.txtTertiary, 0.4)
    }

    Component {
        id: pdfAction
        TopBarIconButton {
            objectName: "pdfButton"
            svgAsset: "assets/icons/ui_document.svg"
            tip: "Download PDF"
            onClicked: dossier.downloadPdf()
        }
    }
    Component {
        id: refreshAction
        TopBarIconButton {
            objectName: "refreshButton"
            svgAsset: "assets/icons/ui_refresh.svg"
            tip: "Refresh"
            onClicked: dossier.reload()
        }
    }

    PageStates {
        anchors.fill: parent
        viewModel: dossier
        skeleton: Component {
            Item {
                SpinnerIndicator { objectName: "dossierLoading"; anchors.centerIn: parent; width: 32; height: 32 }
            }
        }
        content: Component {
            Item {
                Column {
                    objectName: "dossierError"
                    visible: dossier.view === "error" || dossier.view === "noData"
                    anchors.centerIn: parent
                    width: Math.min(480, page.width - 48)
                    spacing: 10
                    SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: dossier.view === "noData" ? "No data" : "Could not load dossier"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                    AppText { visible: dossier.view === "error"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: dossier.loadError; color: AppTheme.txtSecondary }
                }
                Column {
                    objectName: "dossierPending"
                    visible: dossier.view === "pending" || dossier.view === "failed"
                    anchors.centerIn: parent
                    width: Math.min(480, page.width - 48)
                    spacing: 10
                    SpinnerIndicator { visible: dossier.view === "pending"; anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28 }
                    SvgIcon { visible: dossier.view === "failed"; anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/ui_alert.svg"; color: "#E53E3E" }
                    AppText { anchors.horizontalCenter: parent.horizontalCenter; text: dossier.statusHeading; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                    AppText { visible: dossier.view === "pending"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; text: "Mentions are being collected. Refresh to check progress."; color: AppTheme.txtSecondary }
                }
                Flickable {
                    id: flick
                    objectName: "dossierContent"
                    visible: dossier.view === "dossier"
                    anchors.fill: parent
                    clip: true
                    contentWidth: width
                    contentHeight: body.height + 48
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Column {
                        id: body
                        x: (flick.width - width) / 2
                        y: 16
                        width: page.columnWidth
                        spacing: 14
                        ElegantCard {
                            objectName: "dossierHeader"
                            width: parent.width
                            spacing: 12
                            Item {
                                width: parent.width
                                height: totalRow.implicitHeight
                                Row {
                                    id: totalRow
                                    spacing: 8
                                    AppText { objectName: "totalMentions"; text: dossier.totalText; size: 32; weight: 800; color: AppTheme.txtPrimary }
                                    AppText { anchors.baseline: parent.children[0].baseline; text: dossier.totalLabel; textStyle: "bodyMedium"; color: AppTheme.txtSecondary }
                                }
                                AppText { objectName: "completedDate"; visible: dossier.completedDate !== ""; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: dossier.completedDate; textStyle: "labelMedium"; color: AppTheme.txtTertiary }
                            }
                            Flow {
                                objectName: "counters"
                                visible: dossier.pills.length > 0
                                width: parent.width
                                spacing: 8
                                Repeater {
                                    model: dossier.pills
                                    Rectangle {
                                        id: pill
                                        required property var modelData
                                        objectName: "pill_" + modelData.label
                                        readonly property bool emphasised: modelData.emphasised
                                        readonly property color tone: page.toneColor(modelData.tone)
                                        // The red count's words on the dark card take the theme's red for
                                        // words, which the plain red's tint under them still carries at 4.5:1.
                                        readonly property color words: modelData.tone === "red" && AppTheme.isDark ? AppTheme.errorText : tone
                                        width: pillRow.implicitWidth + 20; height: 28; radius: 14
                                        color: emphasised ? AppTheme.withAlpha(tone, 0.10) : AppTheme.bgSecondary
                                        border.width: emphasised ? 1 : 0
                                        border.color: AppTheme.withAlpha(tone, 0.35)
                                        Row {
                                            id: pillRow
                                            anchors.centerIn: parent
                                            spacing: 5
                                            AppText { text: String(modelData.count); weight: 700; textStyle: "labelMedium"; color: pill.words }
                                            AppText { text: modelData.label; textStyle: "labelMedium"; color: pill.words }
                                        }
                                    }
                                }
                            }
                            Flow {
                                objectName: "platforms"
                                visible: dossier.platformChips.length > 0
                                width: parent.width
                                spacing: 6
                                Repeater {
                                    model: dossier.platformChips
                                    Rectangle {
                                        required property string modelData
                                        width: chipText.implicitWidth + 16; height: 24; radius: 12
                                        color: AppTheme.bgSecondary
                                        AppText { id: chipText; anchors.centerIn: parent; text: parent.modelData; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                                    }
                                }
                            }
                        }
                        ElegantCard {
                            objectName: "summaryCard"
                            visible: dossier.executiveSummary !== ""
                            width: parent.width
                            spacing: 8
                            AppText { text: "Executive Summary"; textStyle: "titleSmall"; weight: 700; color: AppTheme.txtPrimary }
                            AppText { width: parent.width; wrapMode: Text.WordWrap; text: dossier.executiveSummary; color: AppTheme.txtPrimary }
                        }
                        AppText {
                            visible: dossier.mentions.length === 0
                            text: "No mentions in this dossier."
                            color: AppTheme.txtSecondary
                        }
                        AppText {
                            objectName: "mentionsHeading"
                            visible: dossier.mentions.length > 0
                            text: dossier.mentionsHeading
                            textStyle: "titleSmall"; weight: 700
                            color: AppTheme.txtPrimary
                        }
                        Repeater {
                            model: dossier.mentions
                            AbstractButton {
                                id: tile
                                required property var modelData
                                required property int index
                                objectName: "mention_" + index
                                width: body.width
                                height: tileColumn.implicitHeight + 24
                                enabled: modelData.url !== ""
                                activeFocusOnTab: enabled
                                Accessible.name: modelData.author
                                onClicked: dossier.openMention(modelData.url)
                                Keys.onReturnPressed: if (enabled) clicked()
                                Keys.onEnterPressed: if (enabled) clicked()
                                background: Rectangle {
                                    radius: 8
                                    color: tile.hovered ? AppTheme.bgSecondary : AppTheme.bgCard
                                    border.width: 1
                                    border.color: AppTheme.bdrLight
                                    FocusRing { control: tile; ringRadius: 8 }
                                }
                                contentItem: Item {
                                    Column {
                                        id: tileColumn
                                        x: 14; y: 12
                                        width: tile.width - 28
                                        spacing: 6
                                        Row {
                                            spacing: 8
                                            Rectangle { objectName: "dot"; width: 8; height: 8; radius: 4; color: page.dotColor(tile.modelData.dot); anchors.verticalCenter: parent.verticalCenter }
                                            AppText { text: tile.modelData.author; weight: 700; color: AppTheme.txtPrimary }
                                            AppText { objectName: "metaLine"; text: tile.modelData.meta; textStyle: "labelSmall"; color: AppTheme.txtTertiary; anchors.verticalCenter: parent.verticalCenter }
                                        }
                                        AppText { visible: tile.modelData.content !== ""; width: parent.width; wrapMode: Text.WordWrap; text: tile.modelData.content; color: AppTheme.txtPrimary }
                                        AppText { visible: tile.modelData.rationale !== ""; width: parent.width; wrapMode: Text.WordWrap; italic: true; text: tile.modelData.rationale; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
