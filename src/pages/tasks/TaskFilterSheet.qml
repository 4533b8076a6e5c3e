import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Tasks

// "Filter & Sort" over a working copy of the page's filters, sort and direction: a bottom sheet at
// most 85 % of the window high, a centred dialog on the desktop. "Apply" hands them back; closing
// any other way drops them.
ElegantModalSheet {
    id: sheet
    objectName: "taskFilterSheet"
    dialogOnDesktop: true
    maxHeightFraction: 0.85
    scrollable: true
    title: "Filter & Sort"
    property var members: []
    property var availableTags: []
    signal applied(var state)
    readonly property var st: working.state

    function openWith(state) {
        working.reset(state)
        everOpened = true
        // Typing into the search ends its binding to the working copy: the search starts again
        // from the copy's (empty) one, as the members listed under it do.
        searchRestarted()
        open()
    }
    signal searchRestarted()

    TaskFilterSheetModel { id: working; members: sheet.members }

    titleActions: [
        TextActionButton {
            objectName: "clearAll"
            visible: working.showClearAll
            text: "Clear All"
            textColor: AppTheme.markedErrorText
            onClicked: working.clearAll()
        },
        CleanButton {
            objectName: "applyFilters"
            text: "Apply"
            onClicked: { sheet.applied(working.state); sheet.close() }
        }
    ]

    Loader {
        width: parent ? parent.width : 400
        // The sections are made the first time the sheet opens, not with the page: a page that is
        // never filtered never makes its chips, nor makes them again for each load's tags and
        // members. Made before the search restarts, so that it is there to restart.
        active: sheet.everOpened
        sourceComponent: sections
    }
    Component {
        id: sections
        // A press on the body's empty space takes the focus off the member search.
        Item {
            height: bodyColumn.implicitHeight
            MouseArea { anchors.fill: parent; onClicked: sheet.forceActiveFocus() }
            Connections {
                target: sheet
                function onSearchRestarted() { memberSearch.text = working.assigneeQuery }
            }
            Column {
                id: bodyColumn
                width: parent.width
                spacing: 10

                Title { text: "SORT BY" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [{ key: "dueDate", label: "Due Date" }, { key: "priority", label: "Priority" }, { key: "createdAt", label: "Created" }, { key: "alphabetical", label: "A-Z" }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "sort_" + modelData.key
                            readonly property bool current: sheet.st.sort === modelData.key
                            iconSource: current ? (sheet.st.ascending ? "assets/icons/ui_arrow_up.svg" : "assets/icons/ui_arrow_down.svg") : ""
                            text: modelData.label
                            filledTone: current ? AppTheme.primary : "transparent"
                            selected: current
                            onClicked: working.chooseSort(modelData.key)
                        }
                    }
                }
                Title { text: "STATUS" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [{ key: "PENDING", label: "Pending" }, { key: "IN_PROGRESS", label: "In Progress" }, { key: "BLOCKED", label: "Blocked" }, { key: "COMPLETED", label: "Completed" }, { key: "CANCELLED", label: "Cancelled" }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "status_" + modelData.key
                            readonly property color c: modelData.key === "COMPLETED" ? "#0F7B0F" : modelData.key === "IN_PROGRESS" ? "#0078D4" : modelData.key === "BLOCKED" ? "#E53E3E" : AppTheme.txtSecondary
                            selected: sheet.st.statuses.indexOf(modelData.key) >= 0
                            tint: c
                            iconSource: selected ? "assets/icons/ui_check.svg" : ""
                            text: modelData.label
                            onClicked: working.toggleStatus(modelData.key)
                        }
                    }
                }
                Title { text: "PRIORITY" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: ["HIGH", "MEDIUM", "LOW"]
                        delegate: Chip {
                            required property string modelData
                            objectName: "priority_" + modelData
                            selected: sheet.st.priorities.indexOf(modelData) >= 0
                            tint: modelData === "HIGH" ? "#E53E3E" : modelData === "MEDIUM" ? "#CA5D00" : "#0F7B0F"
                            dot: true
                            text: modelData
                            onClicked: working.togglePriority(modelData)
                        }
                    }
                }
                Title { text: "DUE DATE" }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: [{ key: "all", label: "All" }, { key: "overdue", label: "Overdue" }, { key: "today", label: "Today" }, { key: "thisWeek", label: "This Week" }, { key: "upcoming", label: "Upcoming" }]
                        delegate: Chip {
                            required property var modelData
                            objectName: "due_" + modelData.key
                            selected: sheet.st.dueDate === modelData.key
                            tint: AppTheme.primary
                            text: modelData.label
                            onClicked: working.chooseDueDate(modelData.key)
                        }
                    }
                }
                Title { text: "TAGS"; visible: sheet.availableTags.length > 0 }
                Flow {
                    objectName: "tagSection"
                    visible: sheet.availableTags.length > 0
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: sheet.availableTags
                        delegate: Chip {
                            required property string modelData
                            objectName: "tag_" + modelData
                            selected: sheet.st.tags.indexOf(modelData) >= 0
                            tint: AppTheme.primary
                            iconSource: selected ? "assets/icons/ui_check.svg" : ""
                            text: modelData
                            onClicked: working.toggleTag(modelData)
                        }
                    }
                }
                Title { text: "ASSIGNEE"; visible: sheet.members.length > 0 }
                Column {
                    objectName: "assigneeSection"
                    visible: sheet.members.length > 0
                    width: parent.width
                    spacing: 4
                    ElegantTextField {
                        id: memberSearch
                        objectName: "memberSearch"
                        width: parent.width
                        hint: "Search team members..."
                        prefixIcon: "assets/icons/ui_search.svg"
                        minBoxHeight: 40
                        verticalInset: 8
                        text: working.assigneeQuery
                        onEdited: value => working.assigneeQuery = value
                        onSubmitted: working.chooseFirstMatch()
                    }
                    MemberRow { objectName: "allMembers"; label: "All Team Members"; initial: ""; selected: sheet.st.assigneeId === ""; onClicked: working.chooseAssignee("") }
                    Repeater {
                        id: memberRepeater
                        // The member chosen by the keys keeps them: a choice makes the rows anew.
                        readonly property RowKeysKeeper rowKeys: RowKeysKeeper {}
                        model: working.memberRows
                        delegate: MemberRow {
                            id: memberRow
                            required property var modelData
                            objectName: "member_" + modelData.id
                            label: modelData.label
                            initial: modelData.initial
                            selected: modelData.selected
                            onClicked: {
                                memberRepeater.rowKeys.keep(visualFocus ? modelData.id : "")
                                working.chooseAssignee(modelData.id)
                            }
                            Component.onCompleted: memberRepeater.rowKeys.made(modelData.id, memberRow)
                        }
                    }
                    AppText { objectName: "moreMembers"; visible: text.length > 0; text: working.moreMembersText; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                }
            }
        }
    }

    component Title: AppText { textStyle: "labelSmall"; weight: 700; letterSpacing: 0.8; color: AppTheme.txtTertiary; topPadding: 6 }
    component Chip: AbstractButton {
        id: chip
        property bool selected: false
        property color tint: AppTheme.primary
        property color filledTone: "transparent"
        property bool dot: false
        // A line icon before the label (the sort's direction, a chosen filter's tick).
        property string iconSource
        height: 32
        // No wider than its row (a tag may be a sentence long): the label is cut with "…" to fit,
        // after the dot and the icon.
        readonly property real widest: parent ? parent.width : Infinity
        readonly property real labelRoom: widest - 24 - (dot ? 8 + 6 : 0) - (iconSource !== "" ? 14 + 6 : 0)
        width: Math.min(chipRow.implicitWidth + 24, widest)
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        Accessible.checked: selected
        readonly property bool filled: filledTone !== Qt.color("transparent")
        // A chosen chip's label in its tint; the dark card leaves the tints too dim for text, so
        // there the label is the primary text colour and the tint marks the border and the tick.
        readonly property color readableTint: AppTheme.isDark ? AppTheme.txtPrimary : tint
        background: Rectangle {
            radius: 16
            color: chip.filled ? chip.filledTone : chip.selected ? AppTheme.withAlpha(chip.tint, 0.12) : "transparent"
            border.width: 1
            border.color: chip.filled ? chip.filledTone : chip.selected ? AppTheme.accentTextFor(AppTheme.isDark, chip.tint) : AppTheme.bdrLight
            FocusRing { control: chip; ringRadius: 16 }
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle { visible: chip.dot; width: 8; height: 8; radius: 4; color: chip.tint; anchors.verticalCenter: parent.verticalCenter }
                SvgIcon {
                    visible: chip.iconSource !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14; height: 14
                    source: chip.iconSource
                    color: chip.filled ? "white" : chip.selected ? AppTheme.accentTextFor(AppTheme.isDark, chip.tint) : AppTheme.txtSecondary
                }
                AppText { objectName: "chipLabel"; width: Math.max(0, Math.min(implicitWidth, chip.labelRoom)); elide: Text.ElideRight; text: chip.text; textStyle: "labelMedium"; weight: 600; color: chip.filled ? "white" : chip.selected ? chip.readableTint : AppTheme.txtSecondary }
            }
        }
    }
    component MemberRow: AbstractButton {
        id: mrow
        property string label: ""
        property string initial: ""
        property bool selected: false
        width: parent ? parent.width : 300
        height: 40
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        Accessible.checked: selected
        background: Rectangle { radius: 8; color: mrow.selected ? AppTheme.accentBgTintFor(AppTheme.isDark, AppTheme.primary) : mrow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: mrow; ringRadius: 8 } }
        contentItem: Item {
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Rectangle {
                    width: 26; height: 26; radius: 13
                    color: AppTheme.bdrLight
                    AppText { anchors.centerIn: parent; visible: mrow.initial.length > 0; text: mrow.initial; weight: 600; color: AppTheme.txtSecondary }
                    SvgIcon { anchors.centerIn: parent; visible: mrow.initial.length === 0; width: 13; height: 13; source: "assets/icons/team.svg"; color: AppTheme.txtSecondary }
                }
                AppText { objectName: "memberLabel"; anchors.verticalCenter: parent.verticalCenter; text: mrow.label; color: mrow.selected && !AppTheme.isDark ? AppTheme.primary : AppTheme.txtPrimary; weight: mrow.selected ? 600 : 400 }
            }
            SvgIcon { visible: mrow.selected; anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_check.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, AppTheme.primary) }
        }
    }
}
