import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Goals

// "/strategies/:id": a draft as a proposal to accept, any other strategy with its sections; the
// actions menu and the controls only for those who manage strategies.
PageScaffold {
    id: page
    objectName: "strategyDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    // The strategy as the view model lays it out for the page: a map whose keys the linter cannot see.
    readonly property var strategy: detail.strategy
    title: detail.title
    showBack: true
    actions: detail.phase !== "loading" && page.strategy.id !== undefined && detail.canManage ? [menuAction] : []

    StrategyDetailViewModel {
        id: detail
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
        onGoBack: if (AppScope.router) AppScope.router.pop()
    }
    SingleEntityScreenContext { moduleId: "strategies.detail"; contextTitle: "This strategy"; record: detail.snapshotRecord }
    Component.onCompleted: detail.start(inputs.id ? String(inputs.id) : "")

    Component {
        id: menuAction
        ShellIconButton {
            id: menuButton
            objectName: "strategyActions"
            svgAsset: "assets/icons/ui_more.svg"
            iconSize: 18
            tint: AppTheme.txtSecondary
            tip: "Strategy actions"
            onClicked: menuPopup.open()
            ElegantPopup {
                id: menuPopup
                objectName: "strategyMenu"
                anchor: menuButton
                align: "end"
                menuWidth: 200
                items: detail.menuItems
                onSelected: (value) => detail.run(value)
            }
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: body.implicitHeight + 48
        clip: true
        Column {
            id: body
            x: Math.max(24, (flick.width - width) / 2)
            y: 16
            width: Math.min(880, flick.width - 48)
            spacing: 16

            ElegantCard {
                objectName: "detailSkeleton"
                visible: detail.phase === "loading"
                width: parent.width
                spacing: 10
                ShimmerLoader { width: 220; height: 16; borderRadius: 4 }
                ShimmerLoader { width: parent.width; height: 12; borderRadius: 4 }
                ShimmerLoader { width: parent.width; height: 12; borderRadius: 4 }
            }
            ElegantCard {
                objectName: "detailError"
                visible: detail.phase === "error"
                width: parent.width
                accentColor: AppTheme.accent
                spacing: 10
                ElegantSectionLabel { text: "I had trouble loading this strategy" }
                AppText { width: parent.width; text: detail.errorMessage; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                Item { width: parent.width; height: retry.height; CleanButton { id: retry; objectName: "retryButton"; anchors.right: parent.right; text: "Retry"; onClicked: detail.reload() } }
            }
            Column {
                objectName: "detailMissing"
                visible: detail.phase === "missing"
                width: parent.width
                spacing: 10
                topPadding: 48
                SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 48; height: 48; source: "assets/icons/target.svg"; color: AppTheme.txtTertiary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "This strategy isn't here anymore"; textStyle: "titleMedium"; weight: 600; color: AppTheme.txtPrimary }
                AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "It may have been archived or replaced."; color: AppTheme.txtSecondary }
                CleanButton { objectName: "backToStrategies"; anchors.horizontalCenter: parent.horizontalCenter; text: "Back to strategies"; onClicked: if (AppScope.router) AppScope.router.pop() }
            }
            StrategyProposalCard {
                visible: detail.phase === "draft"
                width: parent.width
                strategy: detail.strategy
                scopeChips: detail.proposalScope
                cadenceLines: detail.proposalCadenceLines
                canManage: detail.canManage
                accepting: detail.busy
                onAccept: detail.run("activate")
                onSkip: if (AppScope.router) AppScope.router.pop()
            }
            // The full layout.
            Item {
                visible: detail.phase === "full"
                width: parent.width
                height: headerName.implicitHeight
                AppText { id: headerName; objectName: "headerName"; width: parent.width - headerChip.width - 12; text: page.strategy.name || ""; textStyle: "titleLarge"; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                ElegantToneChip { id: headerChip; objectName: "headerStatus"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; label: page.strategy.statusLabel || ""; tone: page.strategy.statusTone || "neutral" }
            }
            TextActionButton {
                objectName: "restrategizeLink"
                visible: detail.phase === "full" && detail.canManage && page.strategy.hasGoals === true
                text: "Restrategize  ↻"
                textColor: AppTheme.accent
                onClicked: detail.restrategize()
            }
            ElegantCard {
                objectName: "narrativeCard"
                visible: detail.phase === "full"
                width: parent.width
                spacing: 8
                ElegantSectionLabel { text: "Here's how I'm getting you there" }
                AppText { width: parent.width; text: (page.strategy.narrative || "").length > 0 ? page.strategy.narrative : "Narrative coming soon."; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
            }
            ElegantCard {
                objectName: "scopeCard"
                visible: detail.phase === "full" || detail.phase === "draft"
                width: parent.width
                spacing: 10
                ElegantSectionLabel { text: "What I am tracking for you" }
                Repeater {
                    model: detail.scopes
                    delegate: Column {
                        id: scope
                        required property var modelData
                        objectName: "scope-" + modelData.key
                        width: parent.width
                        spacing: 6
                        AbstractButton {
                            id: header
                            objectName: "scopeHeader-" + scope.modelData.key
                            width: parent.width
                            implicitHeight: 32
                            enabled: scope.modelData.canOpen
                            activeFocusOnTab: scope.modelData.canOpen
                            Keys.onReturnPressed: clicked()
                            Keys.onSpacePressed: clicked()
                            onClicked: detail.toggleScope(scope.modelData.key)
                            background: FocusRing { control: header; ringRadius: 6 }
                            contentItem: Item {
                                AppText { anchors.verticalCenter: parent.verticalCenter; text: scope.modelData.title; weight: 600; color: AppTheme.txtPrimary }
                                Row {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    AppText { objectName: "scopeCount"; text: scope.modelData.countText; textStyle: "bodySmall"; color: scope.modelData.empty ? AppTheme.txtTertiary : AppTheme.txtSecondary }
                                    SvgIcon { visible: scope.modelData.canOpen; width: 16; height: 16; source: scope.modelData.open ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"; color: AppTheme.txtSecondary }
                                }
                            }
                        }
                        Rectangle { visible: scope.modelData.open; width: parent.width; height: 1; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3) }
                        Repeater {
                            model: scope.modelData.open ? scope.modelData.references : []
                            delegate: AbstractButton {
                                id: ref
                                required property var modelData
                                objectName: "reference-" + modelData.id
                                width: scope.width
                                implicitHeight: 30
                                activeFocusOnTab: true
                                Keys.onReturnPressed: clicked()
                                onClicked: detail.openReference(scope.modelData.prefix, modelData.id)
                                background: FocusRing { control: ref; ringRadius: 6 }
                                contentItem: Item {
                                    AppText { x: 8; anchors.verticalCenter: parent.verticalCenter; text: ref.modelData.name; color: AppTheme.txtPrimary }
                                    AppText { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: "›"; color: AppTheme.accent }
                                }
                            }
                        }
                    }
                }
                Column {
                    objectName: "checkIn"
                    visible: detail.cadenceLines.length > 0
                    width: parent.width
                    spacing: 6
                    Rectangle { width: parent.width; height: 1; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3) }
                    ElegantSectionLabel { text: "When I'll check in" }
                    Repeater { model: detail.cadenceLines; delegate: ElegantBulletRow { required property string modelData; text: modelData } }
                }
            }
            ElegantCard {
                objectName: "approvalsCard"
                visible: detail.phase === "full"
                width: parent.width
                tappable: true
                onTapped: detail.openApprovals()
                Row {
                    width: parent.width
                    spacing: 12
                    Rectangle { width: 36; height: 36; radius: 8; color: AppTheme.withAlpha(AppTheme.primary, 0.12); SvgIcon { anchors.centerIn: parent; width: 18; height: 18; source: "assets/icons/ui_approval.svg"; color: AppTheme.primaryText } }
                    Column {
                        width: parent.width - 80
                        AppText { text: "Approvals waiting"; weight: 600; color: AppTheme.txtPrimary }
                        AppText { width: parent.width; text: "I'll draft; you approve. Tap to see what's queued."; textStyle: "bodySmall"; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "›"; color: AppTheme.txtSecondary }
                }
            }
            ElegantCard {
                objectName: "reviewCard"
                visible: detail.phase === "full"
                width: parent.width
                spacing: 6
                ElegantSectionLabel { text: "How it's tracking" }
                Repeater { model: detail.reviewLines; delegate: ElegantBulletRow { required property string modelData; text: modelData } }
            }
            ElegantCard {
                objectName: "supersessionCard"
                visible: detail.phase === "full" && page.strategy.hasParent === true
                width: parent.width
                tappable: true
                color: AppTheme.withAlpha(AppTheme.toneColor("info"), 0.08)
                onTapped: detail.openParent()
                Row {
                    width: parent.width
                    spacing: 10
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: "assets/icons/ui_info.svg"; color: AppTheme.toneColor("info") }
                    AppText { width: parent.width - 50; anchors.verticalCenter: parent.verticalCenter; text: "Replaces an earlier strategy. Tap to see what it looked like."; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "›"; color: AppTheme.txtSecondary }
                }
            }
            Item {
                visible: detail.phase === "full" && detail.controlLabel.length > 0
                width: parent.width
                height: controlButton.height
                PrimaryButton { id: controlButton; objectName: "controlButton"; anchors.right: parent.right; text: detail.controlLabel; enabled: !detail.busy; onClicked: detail.control() }
            }
        }
    }
}
