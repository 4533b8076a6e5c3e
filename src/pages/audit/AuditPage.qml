import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Reports

// "/audit": a new social-media audit over a chosen range, with or without competitors, above the
// recent audits; a card opens its audit.
PageScaffold {
    id: page
    objectName: "auditPage"
    property var route: ({})
    property alias viewModel: audit
    readonly property real columnWidth: Math.min(820, width - 48)
    title: "Competitive Intelligence"
    showBack: true
    actions: [refreshAction]

    AuditPageViewModel {
        id: audit
        onPushRoute: location => { if (AppScope.router) AppScope.router.push(location) }
    }
    ScreenContextRegistrar { id: screenContext; Component.onCompleted: audit.bindScreenContext(screenContext) }
    Component.onCompleted: audit.start()

    Component {
        id: refreshAction
        TopBarIconButton {
            objectName: "refreshButton"
            svgAsset: "assets/icons/ui_refresh.svg"
            tip: "Refresh"
            onClicked: audit.reload()
        }
    }

    ElegantDatePicker {
        id: startPicker
        objectName: "startPicker"
        heading: "Start of the audited period"
        onAnswered: day => { if (day) audit.pickStart(day); page.refocusPickerField() }
    }
    ElegantDatePicker {
        id: endPicker
        objectName: "endPicker"
        heading: "End of the audited period"
        onAnswered: day => { if (day) audit.pickEnd(day); page.refocusPickerField() }
    }
    // The field that opened a picker takes the focus back when it closes, so the keyboard goes on
    // from there.
    property Item pickerField: null
    function refocusPickerField() {
        if (pickerField)
            pickerField.forceActiveFocus(Qt.TabFocusReason)
        pickerField = null
    }
    function openPicker(picker, bounds, field) {
        pickerField = field || null
        picker.firstDate = bounds.first
        picker.lastDate = bounds.last
        picker.initialDate = bounds.initial
        picker.selectedDate = bounds.initial
        picker.open()
    }

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            width: parent.width
            cardId: "audit"
            eyebrow: "What is your"
            title: "SM audit"
            body: "A point-in-time scan of your social accounts and your competitors' — what's working, what's missing."
            example: "your competitors are posting 4× more than you on Instagram; you're missing a YouTube presence entirely."
        }
        PageStates {
            width: parent.width
            height: parent.height - (intro.shown ? intro.height : 0)
            viewModel: audit
            skeleton: Component {
                Column {
                    objectName: "auditLoading"
                    x: (page.width - page.columnWidth) / 2
                    y: 16
                    spacing: 12
                    ShimmerLoader { width: page.columnWidth; height: 300; borderRadius: 8 }
                    Repeater {
                        model: 3
                        ShimmerLoader { width: page.columnWidth; height: 84; borderRadius: 8 }
                    }
                }
            }
            errorState: Component {
                FriendlyErrorView {
                    objectName: "auditListError"
                    message: audit.errorMessage
                    onRetry: audit.reload()
                }
            }
            content: Component {
                Flickable {
                    id: flick
                    objectName: "auditContent"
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
                            objectName: "auditForm"
                            width: parent.width
                            spacing: 14
                            Row {
                                width: parent.width
                                spacing: 12
                                SvgIcon { width: 28; height: 28; source: "assets/icons/audit.svg"; color: AppTheme.infoClr; anchors.verticalCenter: parent.verticalCenter }
                                Column {
                                    width: parent.width - 40
                                    AppText { width: parent.width; wrapMode: Text.WordWrap; text: "New Intelligence Audit"; textStyle: "titleMedium"; weight: 700; color: AppTheme.txtPrimary }
                                    AppText { width: parent.width; wrapMode: Text.WordWrap; text: "AI-powered competitive analysis across your social presence"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                                }
                            }
                            AppText { text: "Analysis Period"; textStyle: "labelMedium"; weight: 600; color: AppTheme.txtSecondary }
                            Flow {
                                width: parent.width
                                spacing: 8
                                Repeater {
                                    model: audit.presets
                                    AuditChoiceChip {
                                        required property var modelData
                                        objectName: "preset_" + modelData.key
                                        label: modelData.label
                                        selected: audit.preset === modelData.key
                                        onClicked: audit.selectPreset(modelData.key)
                                    }
                                }
                            }
                            Row {
                                visible: audit.customShown
                                spacing: 10
                                AuditChoiceChip {
                                    id: startField
                                    objectName: "startField"
                                    label: audit.startLabel
                                    markIcon: "assets/icons/ui_calendar.svg"
                                    onClicked: page.openPicker(startPicker, audit.startPickerBounds(), startField)
                                }
                                AppText { text: "—"; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.txtTertiary }
                                AuditChoiceChip {
                                    id: endField
                                    objectName: "endField"
                                    label: audit.endLabel
                                    markIcon: "assets/icons/ui_calendar.svg"
                                    onClicked: page.openPicker(endPicker, audit.endPickerBounds(), endField)
                                }
                            }
                            AbstractButton {
                                id: includeRow
                                objectName: "includeCompetitors"
                                width: parent.width
                                height: 40
                                enabled: audit.competitorsAvailable
                                opacity: enabled ? 1 : 0.5
                                activeFocusOnTab: true
                                Accessible.name: "Include competitor analysis"
                                Accessible.checkable: true
                                Accessible.checked: audit.includeCompetitors
                                onClicked: audit.toggleIncludeCompetitors()
                                Keys.onReturnPressed: if (enabled) clicked()
                                Keys.onEnterPressed: if (enabled) clicked()
                                background: Rectangle { radius: 6; color: "transparent"; FocusRing { control: includeRow; ringRadius: 6 } }
                                contentItem: Item {
                                    SvgIcon { id: peopleIcon; width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/people.svg"; color: AppTheme.txtSecondary }
                                    AppText { anchors.left: peopleIcon.right; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; text: "Include competitor analysis"; color: AppTheme.txtPrimary }
                                    Rectangle {
                                        objectName: "includeMark"
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 20; height: 20; radius: 10
                                        color: audit.includeCompetitors ? AppTheme.accent : "transparent"
                                        border.width: 1.5
                                        border.color: audit.includeCompetitors ? AppTheme.accent : AppTheme.bdrMedium
                                        SvgIcon { anchors.centerIn: parent; visible: audit.includeCompetitors; color: "white"; width: 12; height: 12; source: "assets/icons/ui_check.svg" }
                                    }
                                }
                            }
                            Column {
                                objectName: "competitorBox"
                                visible: audit.includeCompetitors && audit.hasCompetitors
                                width: parent.width
                                spacing: 8
                                Item {
                                    width: parent.width
                                    height: selectLink.height
                                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Competitors"; textStyle: "labelMedium"; weight: 600; color: AppTheme.txtSecondary }
                                    TextActionButton {
                                        id: selectLink
                                        objectName: "selectAll"
                                        anchors.right: parent.right
                                        text: audit.selectLinkText
                                        textColor: AppTheme.accent
                                        onClicked: audit.toggleAll()
                                    }
                                }
                                Flow {
                                    width: parent.width
                                    spacing: 8
                                    Repeater {
                                        model: audit.competitorChips
                                        AuditChoiceChip {
                                            required property var modelData
                                            objectName: "competitor_" + modelData.index
                                            label: modelData.name + "  " + modelData.platform
                                            markIcon: selected ? "assets/icons/ui_check.svg" : "assets/icons/ui_radio_off.svg"
                                            selected: audit.selectedIds.indexOf(modelData.competitorUserId) >= 0
                                            onClicked: audit.toggleCompetitor(modelData.competitorUserId)
                                        }
                                    }
                                }
                            }
                            AppText {
                                objectName: "noCompetitorsNote"
                                visible: (audit.includeCompetitors && !audit.hasCompetitors) || !audit.competitorsAvailable
                                width: parent.width
                                wrapMode: Text.WordWrap
                                // A read that failed says so: it is no sign of an empty registry.
                                text: audit.competitorsNote !== "" ? audit.competitorsNote
                                                                   : "No competitors configured. All active competitors will be included automatically."
                                textStyle: "bodySmall"
                                color: AppTheme.txtSecondary
                            }
                            AbstractButton {
                                id: generate
                                objectName: "generateAudit"
                                width: parent.width
                                height: 48
                                enabled: !audit.busy
                                activeFocusOnTab: true
                                Accessible.name: "Generate Intelligence Audit"
                                onClicked: audit.triggerAudit()
                                Keys.onReturnPressed: if (enabled) clicked()
                                Keys.onEnterPressed: if (enabled) clicked()
                                background: Rectangle {
                                    radius: 8
                                    opacity: generate.enabled ? 1 : 0.7
                                    gradient: Gradient {
                                        orientation: Gradient.Horizontal
                                        GradientStop { position: 0; color: "#3D4A94" }
                                        GradientStop { position: 1; color: "#6A3D94" }
                                    }
                                    FocusRing { control: generate; ringRadius: 8 }
                                }
                                contentItem: Item {
                                    SpinnerIndicator { objectName: "generateSpinner"; visible: audit.busy; anchors.centerIn: parent; width: 18; height: 18; color: "white" }
                                    AppText { visible: !audit.busy; anchors.centerIn: parent; text: "Generate Intelligence Audit"; weight: 600; color: "white" }
                                }
                            }
                        }

                        AppText {
                            visible: audit.reportCards.length > 0
                            text: "PAST AUDITS"
                            size: 11; weight: 700; letterSpacing: 0.8
                            color: AppTheme.txtTertiary
                        }
                        Repeater {
                            model: audit.reportCards
                            AbstractButton {
                                id: card
                                required property var modelData
                                objectName: "report_" + modelData.id
                                width: body.width
                                height: cardColumn.implicitHeight + 28
                                activeFocusOnTab: true
                                Accessible.name: modelData.statusLabel + " " + modelData.period
                                onClicked: audit.openReport(modelData.id)
                                Keys.onReturnPressed: if (enabled) clicked()
                                Keys.onEnterPressed: if (enabled) clicked()
                                background: Rectangle {
                                    radius: 8
                                    color: card.hovered ? AppTheme.bgSecondary : AppTheme.bgCard
                                    border.width: 1
                                    border.color: AppTheme.bdrLight
                                    FocusRing { control: card; ringRadius: 8 }
                                }
                                contentItem: Item {
                                    Column {
                                        id: cardColumn
                                        x: 16; y: 14
                                        width: card.width - 32
                                        spacing: 8
                                        Item {
                                            width: parent.width
                                            height: 20
                                            Row {
                                                spacing: 8
                                                anchors.verticalCenter: parent.verticalCenter
                                                Rectangle { width: 8; height: 8; radius: 4; color: card.modelData.tone; anchors.verticalCenter: parent.verticalCenter }
                                                AppText { text: card.modelData.statusLabel; textStyle: "labelMedium"; weight: 600; color: card.modelData.tone }
                                                AppText { text: card.modelData.period; textStyle: "labelMedium"; color: AppTheme.txtPrimary }
                                                SvgIcon { visible: card.modelData.userCount > 0; width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; source: "assets/icons/people.svg"; color: AppTheme.txtTertiary }
                                                AppText { visible: card.modelData.userCount > 0; text: String(card.modelData.userCount); textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                                            }
                                            SvgIcon { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_chevron_right.svg"; color: AppTheme.txtTertiary }
                                        }
                                        AppText {
                                            visible: card.modelData.summary !== ""
                                            width: parent.width
                                            text: card.modelData.summary
                                            wrapMode: Text.WordWrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            textStyle: "bodySmall"
                                            color: AppTheme.txtSecondary
                                        }
                                        Flow {
                                            visible: card.modelData.platforms.length > 0
                                            width: parent.width
                                            spacing: 6
                                            Repeater {
                                                model: card.modelData.platforms
                                                Rectangle {
                                                    required property string modelData
                                                    width: tag.implicitWidth + 12; height: 20; radius: 4
                                                    color: AppTheme.bgSecondary
                                                    AppText { id: tag; anchors.centerIn: parent; text: parent.modelData; size: 11; color: AppTheme.txtSecondary }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        Column {
                            objectName: "auditEmpty"
                            visible: audit.reportCards.length === 0
                            width: parent.width
                            spacing: 8
                            topPadding: 24
                            SvgIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; source: "assets/icons/audit.svg"; color: AppTheme.txtTertiary; opacity: 0.5 }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "No audits yet"; textStyle: "titleSmall"; weight: 600; color: AppTheme.txtPrimary }
                            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "Your intelligence reports will appear here"; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                        }
                    }
                }
            }
        }
    }
}
