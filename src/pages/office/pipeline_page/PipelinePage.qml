import QtQuick
import App.Theme
import App.Views.Office

// "/pipeline": the prospects the assistant tracks, by next follow-up, read-only (they are logged
// and updated in chat). Pull down to load again. The cards take keyboard focus one by one so a
// keyboard user can walk the list; nothing on them acts.
PageScaffold {
    id: page
    objectName: "pipelinePage"
    property var route: ({})
    property alias viewModel: pipeline
    title: "Pipeline"
    showBack: true

    PipelinePageViewModel { id: pipeline }
    Component.onCompleted: pipeline.load()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "pipeline"
            eyebrow: "What is your"
            title: "Pipeline"
            body: "The people you are working toward a deal with, and where each one stands. Ask me in chat to log or update a prospect."
            example: "A prospect at day 7, waiting on a proposal, follow up Friday."
        }
        PageStates {
            width: parent.width
            height: parent.height - intro.height
            viewModel: pipeline
            skeleton: skeleton
            content: list
            emptyState: emptyView
            errorState: errorView
            onRetry: pipeline.load()
        }
    }

    // The empty and error views: one card, centred at a readable width.
    component CentredCard: CenteredOnDesktop {
        id: frame
        property string icon
        property color iconColor
        property real iconSize: 48
        property string heading
        property string text
        property bool retry: false
        ElegantCard {
            x: 16
            y: 24
            width: frame.contentWidth - 32
            spacing: 10
            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: frame.iconSize; height: width; source: "assets/icons/" + frame.icon + ".svg"; color: frame.iconColor }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: frame.heading; weight: 600; size: 16; color: AppTheme.txtPrimary }
            AppText { objectName: "pipelineNoticeText"; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: frame.text; color: AppTheme.txtSecondary }
            PrimaryButton { objectName: "pipelineRetry"; visible: frame.retry; anchors.horizontalCenter: parent.horizontalCenter; text: "Try again"; onClicked: pipeline.load() }
        }
    }

    Component {
        id: emptyView
        CentredCard {
            objectName: "pipelineEmpty"
            icon: "ui_chart"
            iconColor: Qt.rgba(0xD9 / 255, 0x75 / 255, 0x48 / 255, 0.6)
            heading: "No pipeline yet"
            text: "Tell me about a prospect in chat and I will start tracking it here."
        }
    }
    Component {
        id: errorView
        CentredCard {
            objectName: "pipelineError"
            icon: "ui_warning"
            iconColor: "#CA5D00"
            iconSize: 40
            heading: "I couldn't load your pipeline"
            text: pipeline.errorMessage
            retry: true
        }
    }
    Component {
        id: skeleton
        CenteredListView {
            id: bars
            objectName: "pipelineSkeleton"
            interactive: false
            spacing: 8
            model: 5
            delegate: ElegantCard {
                x: bars.rowX
                width: bars.rowWidth
                spacing: 8
                ShimmerLoader { width: 200; height: 18; borderRadius: 4 }
                ShimmerLoader { width: 260; height: 14; borderRadius: 4 }
            }
        }
    }
    Component {
        id: list
        CenteredListView {
            id: rows
            objectName: "pipelineList"
            spacing: 8
            model: pipeline.rows
            keyNavigationEnabled: true
            PullToRefresh { target: rows; onRefresh: pipeline.load() }
            // Tab and Shift+Tab go prospect by prospect, the prospects scrolled away too: the
            // chain of the cards made as they came into view skipped the ones out of sight.
            ListRowSteps { id: steps; list: rows }
            header: AppText {
                objectName: "pipelineHint"
                x: rows.rowX
                width: rows.rowWidth
                bottomPadding: 8
                text: "Read-only for now. Ask me in chat to log or update a prospect."
                color: AppTheme.txtTertiary
                size: 13
                wrapMode: Text.Wrap
            }
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                objectName: "prospect_" + index
                x: rows.rowX
                width: rows.rowWidth
                height: card.height
                activeFocusOnTab: true
                onActiveFocusChanged: if (activeFocus) rows.currentIndex = index
                Keys.onTabPressed: (event) => steps.step(index, 1, event)
                Keys.onBacktabPressed: (event) => steps.step(index, -1, event)
                Accessible.role: Accessible.ListItem
                Accessible.name: [modelData.name, modelData.overdue ? "Overdue" : "", modelData.stage, modelData.meta, modelData.next].filter(s => s !== "").join(", ")
                ElegantCard {
                    id: card
                    objectName: "prospectCard"
                    width: parent.width
                    spacing: 6
                    accentColor: row.modelData.overdue ? "#D97548" : "transparent"
                    Item {
                        width: parent.width
                        height: Math.max(nameText.implicitHeight, chips.height)
                        AppText {
                            id: nameText
                            objectName: "prospectName"
                            width: Math.min(implicitWidth, parent.width - (chips.width > 0 ? chips.width + 8 : 0))
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.name
                            weight: 600
                            color: AppTheme.txtPrimary
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        Row {
                            id: chips
                            x: nameText.width + 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            ElegantToneChip { objectName: "overdueChip"; visible: row.modelData.overdue; label: "Overdue"; tone: "warning" }
                            ElegantToneChip { objectName: "stageChip"; visible: row.modelData.stage !== ""; label: row.modelData.stage; tone: "neutral" }
                        }
                    }
                    AppText { objectName: "prospectMeta"; visible: row.modelData.meta !== ""; width: parent.width; text: row.modelData.meta; color: AppTheme.txtSecondary; size: 13; wrapMode: Text.Wrap }
                    AppText { objectName: "prospectNext"; visible: row.modelData.next !== ""; width: parent.width; text: row.modelData.next; color: AppTheme.txtTertiary; size: 12; wrapMode: Text.Wrap }
                }
                FocusRing { objectName: "prospectFocusRing"; control: row; ringRadius: 6 }
            }
        }
    }
}
