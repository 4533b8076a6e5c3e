import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Settings

// "/settings/manage-plan": the current plan with its credit balance, then the feature sections
// that compare the plans the service offers (columns in tier order, the user's own in the accent
// colour). A section's header expands it; its information button explains it.
AppScaffold {
    id: page
    objectName: "managePlanPage"
    property var route: ({})
    title: "Manage Plan"
    showBack: true
    scrollable: true

    readonly property ManagePlanViewModel viewModel: ManagePlanViewModel {}
    readonly property var plan: viewModel.currentPlan
    readonly property color statusColor: plan.status === "ACTIVE" ? AppTheme.successClr
                                         : plan.status === "EXPIRED" ? AppTheme.errorText : AppTheme.warningClr

    function showInfo(section) {
        DialogService.openInfo(section.title, section.description, "Got it")
    }

    Column {
        width: Math.min(900, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 48
        spacing: 16

        CleanContainer {
            objectName: "currentPlanCard"
            width: parent.width
            padding: 20
            Column {
                width: parent.width
                spacing: 10
                Item {
                    width: parent.width; height: 28
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Your Plan"; size: 16; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        AppText { objectName: "planName"; anchors.verticalCenter: parent.verticalCenter; text: page.plan.planName; size: 15; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: chipText.implicitWidth + 16; height: 22; radius: 11
                            color: AppTheme.withAlpha(page.statusColor, 0.14)
                            AppText { id: chipText; objectName: "planStatus"; anchors.centerIn: parent; text: page.plan.statusText; size: 12; weight: Font.DemiBold; color: page.statusColor }
                        }
                    }
                }
                Item {
                    width: parent.width; height: 22
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: "Monthly Credits"; size: 14; color: AppTheme.txtSecondary }
                    AppText { objectName: "planCredits"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: page.plan.credits; size: 14; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                }
                Rectangle {
                    objectName: "creditBar"
                    width: parent.width; height: 8; radius: 4
                    color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3)
                    Rectangle { objectName: "creditBarFill"; width: parent.width * page.plan.fill; height: parent.height; radius: 4; color: AppTheme.accent }
                }
                AppText { visible: page.plan.bonus !== ""; text: page.plan.bonus; size: 13; color: AppTheme.txtSecondary }
                AppText { visible: page.plan.resets !== ""; text: page.plan.resets; size: 13; color: AppTheme.txtSecondary }
                AppText { visible: page.plan.periodEnds !== ""; text: page.plan.periodEnds; size: 13; color: AppTheme.txtSecondary }
            }
        }

        SpinnerIndicator {
            objectName: "plansSpinner"
            visible: page.viewModel.loading
            anchors.horizontalCenter: parent.horizontalCenter
            color: AppTheme.accent
        }

        Repeater {
            model: page.viewModel.loading ? [] : page.viewModel.sections
            CleanContainer {
                id: sectionCard
                required property var modelData
                required property int index
                readonly property bool open: page.viewModel.expanded.indexOf(index) >= 0
                objectName: "planSection_" + index
                width: parent.width
                padding: 4
                Column {
                    width: parent.width
                    ItemDelegate {
                        id: header
                        objectName: "sectionHeader"
                        width: parent.width
                        height: 52
                        focusPolicy: Qt.StrongFocus
                        hoverEnabled: true
                        Accessible.name: sectionCard.modelData.title
                        background: Rectangle { radius: 12; color: header.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: header; ringRadius: 12 } }
                        contentItem: Item {
                            SvgIcon { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; source: sectionCard.modelData.icon; color: AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent) }
                            // A long section name takes a second line in a narrow column rather than lose its end.
                            AppText { objectName: "sectionTitle"; x: 40; anchors.verticalCenter: parent.verticalCenter; width: infoButton.x - 8 - x; wrapMode: Text.WordWrap; maximumLineCount: 2; text: sectionCard.modelData.title; size: 15; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                            ToolButton {
                                id: infoButton
                                objectName: "sectionInfo"
                                anchors.right: chevron.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: 32; height: 32
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: "About " + sectionCard.modelData.title
                                contentItem: SvgIcon { width: 18; height: 18; source: "assets/icons/ui_info.svg"; color: AppTheme.txtSecondary }
                                background: Rectangle { radius: 16; color: infoButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"; FocusRing { control: infoButton; ringRadius: 16 } }
                                onClicked: page.showInfo(sectionCard.modelData)
                            }
                            SvgIcon { id: chevron; anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; source: sectionCard.open ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"; color: AppTheme.txtTertiary }
                        }
                        onClicked: page.viewModel.toggleSection(sectionCard.index)
                    }
                    Column {
                        visible: sectionCard.open
                        x: 12
                        width: parent.width - 24
                        bottomPadding: 12
                        spacing: 0
                        readonly property var availability: sectionCard.modelData.availability
                        readonly property var credits: sectionCard.modelData.credits
                        AppText { visible: parent.availability.length > 0; text: "Plan availability"; size: 12; weight: Font.DemiBold; color: AppTheme.txtTertiary; bottomPadding: 6 }
                        PlanRow {
                            visible: parent.availability.length > 0
                            heading: true
                            label: ""
                            cells: page.viewModel.columns
                        }
                        Repeater {
                            model: parent.availability
                            PlanRow {
                                required property var modelData
                                required property int index
                                shaded: index % 2 === 0
                                label: modelData.label
                                cells: modelData.cells
                            }
                        }
                        Item { visible: parent.availability.length > 0 && parent.credits.length > 0; width: 1; height: 16 }
                        AppText { visible: parent.credits.length > 0; text: "Credit usage"; size: 12; weight: Font.DemiBold; color: AppTheme.txtTertiary; bottomPadding: 6 }
                        CreditRow { visible: parent.credits.length > 0; heading: true; action: "Action"; credits: "Credits" }
                        Repeater {
                            model: parent.credits
                            CreditRow {
                                required property var modelData
                                required property int index
                                shaded: index % 2 === 0
                                action: modelData.action
                                credits: modelData.credits
                            }
                        }
                        AppText {
                            visible: parent.availability.length === 0 && parent.credits.length === 0
                            text: "Available on all plans"; size: 13; color: AppTheme.txtSecondary; topPadding: 4
                        }
                        AppText {
                            visible: parent.availability.length > 0 && parent.credits.length === 0
                            text: "No credit cost \u2014 included with your plan"; size: 13; color: AppTheme.txtSecondary; topPadding: 8
                        }
                    }
                }
            }
        }
    }

    component PlanRow: Rectangle {
        id: planRow
        property bool heading: false
        property bool shaded: false
        property string label
        property var cells: []
        width: parent ? parent.width : 400
        height: 36
        radius: 4
        color: shaded ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        readonly property real unit: width / (2 + Math.max(1, cells.length))
        AppText { x: 8; width: planRow.unit * 2 - 8; anchors.verticalCenter: parent.verticalCenter; text: planRow.label; size: 13; weight: planRow.heading ? Font.Bold : Font.Normal; color: AppTheme.txtPrimary }
        Repeater {
            model: planRow.cells
            AppText {
                required property var modelData
                required property int index
                readonly property bool current: index === page.viewModel.currentColumn
                readonly property bool included: !planRow.heading && modelData === page.viewModel.includedMark
                objectName: "planCell"
                x: planRow.unit * (2 + index)
                width: planRow.unit
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                // An included feature reads as the check icon; its text stays for the screen reader.
                text: modelData
                Accessible.name: included ? "Included" : text
                size: 13
                // A plan's name in a narrow column gets smaller rather than losing its end.
                fontSizeMode: planRow.heading ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 9
                weight: planRow.heading ? Font.Bold : Font.Normal
                color: planRow.heading ? (current ? AppTheme.accent : AppTheme.txtPrimary)
                       : included ? "transparent"
                       : modelData === page.viewModel.missingMark ? AppTheme.txtTertiary
                       : current ? AppTheme.accent : AppTheme.txtPrimary
                SvgIcon {
                    visible: parent.included
                    anchors.centerIn: parent
                    width: 16; height: 16
                    source: "assets/icons/ui_check.svg"
                    color: AppTheme.successClr
                }
            }
        }
    }
    component CreditRow: Rectangle {
        id: creditRow
        property bool heading: false
        property bool shaded: false
        property string action
        property string credits
        width: parent ? parent.width : 400
        height: 34
        radius: 4
        color: shaded ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
        AppText { x: 8; width: parent.width - 100; anchors.verticalCenter: parent.verticalCenter; text: creditRow.action; size: 13; weight: creditRow.heading ? Font.Bold : Font.Normal; color: AppTheme.txtPrimary }
        AppText { anchors.right: parent.right; anchors.rightMargin: 8; anchors.verticalCenter: parent.verticalCenter; text: creditRow.credits; size: 13; weight: creditRow.heading ? Font.Bold : Font.Normal; color: AppTheme.txtPrimary }
    }
}
