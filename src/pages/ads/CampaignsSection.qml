import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// The campaigns of the ads page: a sortable table of the visible campaigns with their chips, a
// row tap that opens the campaign, and, with "ads_management", the actions menu of each row.
Column {
    id: section
    objectName: "campaignsSection"
    property AdsViewModel vm
    property int sortColumn: -1
    property string sortDirection: ""
    signal sortRequested(int column, string direction)
    spacing: 10

    readonly property color muted: "#7D8590"
    readonly property string filterLabel: {
        const chips = vm ? vm.platformChips : []
        for (let i = 0; i < chips.length; ++i)
            if (chips[i].value === (vm ? vm.platform : ""))
                return chips[i].label
        return ""
    }
    readonly property var rows: vm ? (vm.campaignsRevision, vm.sortedCampaigns(sortColumn, sortDirection)) : []

    ElegantSectionLabel { text: section.filterLabel.length > 0 ? section.filterLabel + " campaigns" : "Your campaigns" }

    Item {
        width: parent.width
        height: inner.height
        opacity: section.vm && section.vm.isRefreshing ? 0.55 : 1
        enabled: !(section.vm && section.vm.isRefreshing)
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Column {
            id: inner
            width: parent.width
            ElegantCard {
                objectName: "emptyCampaigns"
                width: parent.width
                visible: section.rows.length === 0
                AppText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: section.filterLabel.length > 0 ? "Nothing is running on " + section.filterLabel + " in this window."
                                                         : "No ads are running across your connected platforms right now. Launch a campaign on Meta, Google or LinkedIn and I'll keep an eye on it for you."
                }
            }
            // Below the width the seven figures need, the table keeps that width and scrolls sideways,
            // so the campaign names stay readable on a narrow window.
            Flickable {
                id: tableScroller
                width: parent.width
                height: table.height
                visible: section.rows.length > 0
                contentWidth: table.width
                contentHeight: table.height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentWidth > width
                clip: true
                // Shown while the table is wider than the window: the reader sees it scrolls.
                ScrollBar.horizontal: ScrollBar {
                    objectName: "campaignTableScrollBar"
                    policy: tableScroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                // By keyboard: a control Tab reaches in the hidden part (a kebab, a column header)
                // is scrolled into view; with the table itself focused, Left and Right scroll it.
                activeFocusOnTab: interactive
                Keys.onLeftPressed: contentX = Math.max(0, contentX - 80)
                Keys.onRightPressed: contentX = Math.min(Math.max(0, contentWidth - width), contentX + 80)
                FocusRing { control: tableScroller; ringRadius: 6 }
                function reveal(item) {
                    if (!interactive || !item)
                        return
                    let p = item
                    while (p && p !== contentItem)
                        p = p.parent
                    if (!p)
                        return
                    const left = item.mapToItem(contentItem, 0, 0).x
                    const right = left + item.width
                    if (left - 16 < contentX)
                        contentX = Math.max(0, left - 16)
                    else if (right + 16 > contentX + width)
                        contentX = Math.min(Math.max(0, contentWidth - width), right + 16 - width)
                }
                Connections {
                    target: tableScroller.Window.window
                    function onActiveFocusItemChanged() { tableScroller.reveal(tableScroller.Window.activeFocusItem) }
                }
            ElegantTable {
                id: table
                objectName: "campaignTable"
                width: Math.max(tableScroller.width, 920)
                visible: section.rows.length > 0
                rows: section.rows
                rowLabelRole: "rowLabel"
                // Every row has room for the name and the chips row under it, so the table knows
                // its height without building its rows.
                rowHeight: Math.ceil(nameProbe.implicitHeight + 4 + Math.max(chipProbe.implicitHeight, 20)) + 24
                sortColumn: section.sortColumn
                sortDirection: section.sortDirection
                columns: {
                    const cols = [{ label: "Campaign", size: "flex", flex: 4, role: "name", sortable: true },
                                  { label: "Account", size: "flex", flex: 2, role: "accountText", sortable: true },
                                  { label: "Platform", size: "content", role: "platform", sortable: true },
                                  { label: "Created", size: "fixed", width: 110, role: "createdText", sortable: true },
                                  { label: "Impressions", size: "fixed", width: 110, role: "impressionsText", align: "right", sortable: true },
                                  { label: "Spend", size: "fixed", width: 100, role: "spendText", align: "right", sortable: true },
                                  { label: "CTR", size: "fixed", width: 80, role: "ctrText", align: "right", sortable: true }]
                    if (section.vm && section.vm.canManage)
                        cols.push({ label: "", size: "fixed", width: 36, role: "actions", align: "center" })
                    return cols
                }
                onSortChanged: function(column, direction) { if (column < 7) section.sortRequested(column, direction) }
                onRowTapped: function(row) {
                    if (AppScope.router)
                        AppScope.router.push(section.vm.campaignLocation(row), section.vm.campaignExtra(row))
                }
                cellDelegate: Component {
                    Loader {
                        width: parent ? parent.width : 0
                        readonly property var row: modelData
                        readonly property var col: column
                        sourceComponent: col.role === "name" ? nameCell
                                       : col.role === "platform" ? platformCell
                                       : col.role === "actions" ? kebabCell
                                       : col.role === "accountText" ? accountCell
                                       : textCell
                    }
                }
            }
            }
        }
    }

    // A figure or a date: plain text. The account's cell alone shows its full text on hover, so
    // only it carries a hover area (a table of thousands of rows pays for every item of a cell).
    Component {
        id: textCell
        AppText {
            readonly property var rowData: row
            readonly property var colData: col
            width: parent ? parent.width : 100
            text: rowData[colData.role] === undefined || rowData[colData.role] === null || rowData[colData.role] === "" ? "—" : "" + rowData[colData.role]
            textStyle: "bodySmall"
            horizontalAlignment: colData.align === "right" ? Text.AlignRight : Text.AlignLeft
            color: text === "—" ? section.muted
                 : colData.role === "ctrText" && rowData.ctrTone !== "neutral" ? AppTheme.toneColor(rowData.ctrTone)
                 : colData.role === "createdText" ? AppTheme.txtSecondary : AppTheme.txtPrimary
        }
    }
    Component {
        id: accountCell
        AppText {
            id: accountText
            readonly property var rowData: row
            width: parent ? parent.width : 100
            // Over the row's tap area, so its hover reaches the tooltip (a click still opens the row).
            Component.onCompleted: section.liftCell(accountText)
            text: rowData.accountText ? rowData.accountText : "—"
            textStyle: "bodySmall"
            elide: Text.ElideRight
            maximumLineCount: 1
            color: rowData.accountText ? AppTheme.txtPrimary : section.muted
            ToolTipSlot { shown: hover.containsMouse && accountText.truncated; text: accountText.text }
            MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
        }
    }
    Component {
        id: nameCell
        Column {
            id: nameColumn
            readonly property var rowData: row
            width: parent ? parent.width : 200
            spacing: 4
            // Lifted above the row's tap area like the menu's cell, so the rejection mark takes its
            // click and the chips their hover; a tap elsewhere on the cell still opens the campaign.
            Component.onCompleted: section.liftCell(nameColumn)
            AppText { width: parent.width; text: rowData.name && rowData.name.length > 0 ? rowData.name : "(untitled)"; textStyle: "bodySmall"; weight: 600 }
            Row {
                spacing: 6
                visible: !!rowData.statusLabel || rowData.locked
                ElegantToneChip {
                    objectName: "lockedChip"
                    visible: rowData.locked
                    label: "Locked"
                    tone: "critical"
                    ToolTipSlot {
                        shown: lockHover.containsMouse
                        delay: 400
                        text: rowData.accountLockReason ? rowData.accountLockReason
                                : rowData.platform === "meta" ? "Meta isn't accepting edits on this ad account right now. Open Business Manager → Account Settings to check."
                                : rowData.platform === "google" ? "Google has this Ads account in a non-editable state. Open Google Ads → Tools → Account Status to check."
                                : rowData.platform === "linkedin" ? "LinkedIn has this ad account in a non-editable state. Open Campaign Manager to check."
                                : "The ad account is in a non-editable state on " + rowData.platform + "."
                    }
                    MouseArea { id: lockHover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                }
                ElegantToneChip { visible: !rowData.locked && !!rowData.statusLabel; label: rowData.statusLabel || ""; tone: rowData.statusTone || "neutral" }
                Loader {
                    active: !!nameColumn.rowData.rejection
                    visible: active
                    sourceComponent: RejectionIndicator { rejection: nameColumn.rowData.rejection || ({}) }
                }
            }
        }
    }
    Component {
        id: platformCell
        ElegantToneChip { label: row.platformLabel || "Meta"; tone: "neutral" }
    }
    Component {
        id: kebabCell
        AbstractButton {
            id: kebab
            readonly property var rowData: row
            objectName: "kebab_" + rowData.id
            width: 28
            height: 28
            activeFocusOnTab: true
            Accessible.name: "Campaign actions"
            background: Item { FocusRing { control: kebab; ringRadius: 6 } }
            contentItem: SvgIcon { source: "assets/icons/ui_more.svg"; color: section.muted }
            // The table's row-wide tap area lies over its cells: the menu's cell is lifted above it,
            // so a tap on the kebab opens the menu instead of the campaign.
            Component.onCompleted: section.liftCell(kebab)
            onClicked: {
                menu.campaign = rowData
                menu.anchor = kebab
                menu.items = [{ value: "edit", label: "Edit in Ads Manager" },
                              { value: "pause", label: "Pause", enabled: rowData.bucket === "active" && !rowData.locked },
                              { value: "resume", label: "Resume", enabled: rowData.bucket !== "active" && !rowData.locked },
                              { value: "adjustBudget", label: "Adjust budget", enabled: !rowData.locked },
                              { value: "changeSchedule", label: "Change schedule", enabled: !rowData.locked },
                              { value: "setDayparting", label: "Time-of-day windows", enabled: !rowData.locked },
                              { value: "delete", label: "Delete", destructive: true, enabled: !rowData.locked }]
                menu.open()
            }
        }
    }

    AppText { id: nameProbe; visible: false; text: "Campaign"; textStyle: "bodySmall"; weight: 600 }
    ElegantToneChip { id: chipProbe; visible: false; label: "Active" }

    ElegantPopup {
        id: menu
        objectName: "campaignMenu"
        property var campaign: ({})
        onSelected: function(value) { section.act(value, campaign) }
    }

    Component { id: budgetDialog; BudgetDialog {} }
    Component { id: scheduleDialog; ScheduleDialog {} }
    Component { id: daypartingDialog; DaypartingDialog {} }

    // Raises the table cell that holds `item` (its loader's loader's parent) over the row's tap area.
    function liftCell(item) {
        let cell = item.parent
        for (let i = 0; i < 2 && cell; ++i)
            cell = cell.parent
        if (cell)
            cell.z = 2
    }

    function openDialog(component, campaign, missingText) {
        if (!campaign.adAccountId) {
            ToastQueue.showToast(missingText, "", "error")
            return
        }
        const dialog = component.createObject(section, { campaign: campaign, vm: section.vm })
        dialog.answered.connect(function() { dialog.destroy() })
        dialog.open()
    }

    function act(value, campaign) {
        if (value === "edit") vm.openEditor(campaign)
        else if (value === "pause") vm.pause(campaign)
        else if (value === "resume") vm.resume(campaign)
        else if (value === "delete") vm.remove(campaign)
        else if (value === "adjustBudget") openDialog(budgetDialog, campaign, "I can't update the budget — the ad account context didn't come through.")
        else if (value === "changeSchedule") openDialog(scheduleDialog, campaign, "I can't change the schedule — the ad account context didn't come through.")
        else if (value === "setDayparting") openDialog(daypartingDialog, campaign, "I can't set the dayparting — the ad account context didn't come through.")
    }
}
