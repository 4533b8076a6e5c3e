import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reports

// "/reports/by-subject", "/reports/by-goal", "/reports/mentions", "/reports/social": the memos
// per subject (by state and district) or per goal, or the special reports of one kind. The
// mentions face compiles a fresh dossier on the operator for a chosen period.
PageScaffold {
    id: page
    objectName: "reportsPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: reports
    readonly property real columnWidth: Math.min(820, width - 48)
    title: reports.title

    ReportsPageViewModel {
        id: reports
        kind: page.inputs.kind || "subjects"
        onPushRoute: location => { if (AppScope.router) AppScope.router.push(location) }
    }
    ScreenContextRegistrar { id: screenContext; Component.onCompleted: reports.bindScreenContext(screenContext) }
    Component.onCompleted: reports.start()

    ElegantPopup {
        id: periodMenu
        objectName: "periodMenu"
        align: "end"
        menuWidth: 260
        items: reports.periods
        onSelected: value => reports.compile(value)
    }
    function pickPeriod(anchorItem) {
        if (reports.busy)
            return
        periodMenu.anchor = anchorItem
        periodMenu.open()
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: reports.introKey
            eyebrow: "What are"
            title: "REPORTS"
            body: reports.introBody
            example: reports.introExample
        }
        PageStates {
            id: states
            width: parent.width
            height: parent.height - (intro.shown ? intro.height : 0)
            viewModel: reports
            skeleton: Component {
                Column {
                    objectName: "reportsLoading"
                    x: (page.width - page.columnWidth) / 2
                    y: 16
                    spacing: 12
                    Repeater {
                        model: 3
                        Rectangle { width: page.columnWidth; height: 96; radius: 6; color: AppTheme.bgCard }
                    }
                }
            }
            errorState: Component {
                Item {
                    ElegantCard {
                        objectName: "reportsError"
                        x: (parent.width - width) / 2
                        y: 32
                        width: Math.min(480, page.width - 48)
                        spacing: 12
                        AppText { width: parent.width; text: "I couldn't load your reports."; weight: 600; size: 15; color: AppTheme.txtPrimary; horizontalAlignment: Text.AlignHCenter }
                        TextActionButton {
                            objectName: "reportsRetry"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Try again"
                            onClicked: reports.reload()
                        }
                    }
                }
            }
            emptyState: Component {
                Item {
                    ElegantCard {
                        objectName: "reportsEmpty"
                        x: (parent.width - width) / 2
                        y: 32
                        width: Math.min(480, page.width - 48)
                        spacing: 10
                        AppText { text: "NOTHING HERE YET"; size: 11; weight: 700; letterSpacing: 0.8; color: AppTheme.txtTertiary }
                        AppText { width: parent.width; text: reports.emptyText; wrapMode: Text.WordWrap; color: AppTheme.txtSecondary }
                        CompileButton {
                            id: emptyCompile
                            objectName: "emptyCompile"
                            visible: reports.canCompile
                            compiling: reports.busy
                            onClicked: page.pickPeriod(emptyCompile)
                        }
                    }
                }
            }
            content: Component {
                Flickable {
                    id: flick
                    objectName: "reportsContent"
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
                        spacing: 16

                        ElegantCard {
                            objectName: "compileBar"
                            visible: reports.canCompile
                            width: parent.width
                            Item {
                                width: parent.width
                                height: Math.max(barText.implicitHeight, barCompile.implicitHeight)
                                AppText {
                                    id: barText
                                    width: parent.width - barCompile.width - 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Want a fresh dossier on top of these?"
                                    wrapMode: Text.WordWrap
                                    color: AppTheme.txtPrimary
                                }
                                CompileButton {
                                    id: barCompile
                                    objectName: "barCompile"
                                    anchors.right: parent.right
                                    compiling: reports.busy
                                    onClicked: page.pickPeriod(barCompile)
                                }
                            }
                        }

                        // The dossiers or audits.
                        Repeater {
                            model: reports.special ? reports.specialCards : []
                            delegate: Item {
                                id: specialCard
                                required property var modelData
                                objectName: "special_" + modelData.id
                                width: body.width
                                height: specialColumn.implicitHeight + 28
                                Rectangle { anchors.fill: parent; radius: 6; color: AppTheme.bgCard; border.width: 1; border.color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.18) }
                                Rectangle { width: 4; height: parent.height - 8; x: 4; y: 4; radius: 2; color: specialCard.modelData.color }
                                Column {
                                    id: specialColumn
                                    x: 20
                                    y: 14
                                    width: parent.width - 20 - 40
                                    spacing: 4
                                    AppText { text: specialCard.modelData.capabilityLabel; textFormat: Text.PlainText; size: 11; weight: 600; color: AppTheme.txtTertiary }
                                    AppText { width: parent.width; text: specialCard.modelData.title; textFormat: Text.PlainText; weight: 600; size: 15; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; color: AppTheme.txtPrimary }
                                    AppText { width: parent.width; visible: specialCard.modelData.subtitle !== ""; text: specialCard.modelData.subtitle; textFormat: Text.PlainText; size: 13; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; color: AppTheme.txtSecondary }
                                }
                                SvgIcon { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
                                ReportTapArea { onActivated: reports.openSpecial(specialCard.modelData.detailRoute) }
                            }
                        }

                        // Subjects: one section per state, closed at first.
                        Repeater {
                            model: reports.kind === "subjects" ? reports.sections : null
                            delegate: Column {
                                id: section
                                required property string name
                                required property string countLabel
                                required property bool open
                                objectName: "section_" + name
                                width: body.width
                                spacing: 8
                                Item {
                                    objectName: "sectionHeader_" + section.name
                                    width: parent.width
                                    height: 56
                                    Rectangle { anchors.fill: parent; radius: 6; color: AppTheme.bgCard }
                                    Column {
                                        x: 16
                                        anchors.verticalCenter: parent.verticalCenter
                                        AppText { text: section.name; textFormat: Text.PlainText; weight: 600; size: 15; color: AppTheme.txtPrimary }
                                        AppText { text: section.countLabel; size: 12; color: AppTheme.txtSecondary }
                                    }
                                    SvgIcon {
                                        anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
                                        width: 18; height: 18
                                        source: section.open ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                                        color: AppTheme.txtSecondary
                                    }
                                    ReportTapArea { objectName: "sectionToggle"; Accessible.name: section.name; onActivated: reports.toggleSection(section.name) }
                                }
                                Loader {
                                    width: parent.width
                                    active: section.open
                                    visible: active
                                    sourceComponent: Column {
                                        width: section.width
                                        spacing: 10
                                        Repeater {
                                            model: reports.districtsOf(section.name)
                                            delegate: Column {
                                                id: district
                                                required property var modelData
                                                width: section.width
                                                spacing: 8
                                                AppText { text: district.modelData.district; textFormat: Text.PlainText; size: 12; weight: 600; color: AppTheme.txtTertiary; leftPadding: 4 }
                                                Repeater {
                                                    model: district.modelData.cards
                                                    delegate: ReportStripGroup {
                                                        required property var modelData
                                                        width: section.width
                                                        card: modelData
                                                        onOpenReport: id => reports.openReport(id)
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        // Subjects without a region, after the sections; or the goals.
                        Repeater {
                            model: reports.kind === "subjects" ? reports.plainCards : reports.kind === "goals" ? reports.goalCards : []
                            delegate: ReportStripGroup {
                                required property var modelData
                                objectName: "card_" + modelData.id
                                width: body.width
                                card: modelData
                                onOpenReport: id => reports.openReport(id)
                            }
                        }
                    }
                }
            }
        }
    }
}
