import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme
import App.Views.Tasks

// "Filter & Sort": a bottom sheet at most 85 % of the window high over a working copy of the
// page's filters, sort and direction. "Apply" hands them back; closing any other way drops them.
T.Popup {
    id: sheet
    objectName: "taskFilterSheet"
    property var members: []
    property var availableTags: []
    signal applied(var state)
    readonly property var st: working.state

    function openWith(state) {
        working.reset(state)
        open()
    }
    // The sections are made the first time the sheet opens, not with the page: a page that is
    // never filtered never makes its chips.
    property bool sectionsMade: false
    onAboutToShow: sectionsMade = true

    TaskFilterSheetModel { id: working; members: sheet.members }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(640, parent.width) : 640
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height : 0
    height: parent ? Math.min(panel.implicitHeight, parent.height * 0.85) : panel.implicitHeight
    padding: 0
    background: null
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.2) }

    contentItem: Item {
        id: panel
        implicitHeight: 76 + body.implicitHeight + 24
        Rectangle { anchors.fill: parent; radius: 16; color: AppTheme.bgCard }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 16; color: AppTheme.bgCard }
        Rectangle { x: (parent.width - 36) / 2; y: 10; width: 36; height: 4; radius: 2; color: AppTheme.withAlpha(AppTheme.bdrMedium, 0.5) }
        AppText { x: 20; y: 28; text: "Filter & Sort"; textStyle: "headlineSmall"; weight: 700; color: AppTheme.txtPrimary }
        Row {
            anchors { right: parent.right; rightMargin: 16; top: parent.top; topMargin: 22 }
            spacing: 8
            TextActionButton {
                objectName: "clearAll"
                visible: working.showClearAll
                text: "Clear All"
                textColor: "#E53E3E"
                onClicked: working.clearAll()
            }
            CleanButton {
                objectName: "applyFilters"
                text: "Apply"
                onClicked: { sheet.applied(working.state); sheet.close() }
            }
        }
        Flickable {
            id: scroller
            y: 68
            width: parent.width
            height: parent.height - y
            contentHeight: body.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            MouseArea { width: scroller.width; height: scroller.contentHeight; onClicked: sheet.forceActiveFocus() }
            Loader {
                id: body
                x: 20
                width: scroller.width - 40
                active: sheet.sectionsMade
                sourceComponent: sections
            }
        }
    }

    Component {
        id: sections
        Column {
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
                TextField {
                    id: search
                    objectName: "memberSearch"
                    width: parent.width
                    placeholderText: "Search team members..."
                    text: working.assigneeQuery
                    onTextEdited: working.assigneeQuery = text
                    font.family: AppTheme.fontFamily
                    color: AppTheme.txtPrimary
                    placeholderTextColor: AppTheme.txtTertiary
                    leftPadding: 32
                    background: Rectangle {
                        radius: 8
                        color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04)
                        border.width: search.activeFocus ? 2 : 1
                        border.color: search.activeFocus ? AppTheme.accent : AppTheme.bdrLight
                        SvgIcon { x: 10; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_search.svg"; color: AppTheme.txtTertiary }
                    }
                }
                MemberRow { objectName: "allMembers"; label: "All Team Members"; initial: ""; selected: sheet.st.assigneeId === ""; onClicked: working.chooseAssignee("") }
                Repeater {
                    model: working.memberRows
                    delegate: MemberRow {
                        required property var modelData
                        objectName: "member_" + modelData.id
                        label: modelData.label
                        initial: modelData.initial
                        selected: modelData.selected
                        onClicked: working.chooseAssignee(modelData.id)
                    }
                }
                AppText { objectName: "moreMembers"; visible: text.length > 0; text: working.moreMembersText; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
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
        width: chipRow.implicitWidth + 24
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        Accessible.checked: selected
        readonly property bool filled: filledTone !== Qt.color("transparent")
        background: Rectangle {
            radius: 16
            color: chip.filled ? chip.filledTone : chip.selected ? AppTheme.withAlpha(chip.tint, 0.12) : "transparent"
            border.width: 1
            border.color: chip.filled ? chip.filledTone : chip.selected ? chip.tint : AppTheme.bdrLight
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
                    color: chip.filled ? "white" : chip.selected ? chip.tint : AppTheme.txtSecondary
                }
                AppText { text: chip.text; textStyle: "labelMedium"; weight: 600; color: chip.filled ? "white" : chip.selected ? chip.tint : AppTheme.txtSecondary }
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
        background: Rectangle { radius: 8; color: mrow.selected ? AppTheme.withAlpha(AppTheme.primary, 0.10) : mrow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"; FocusRing { control: mrow; ringRadius: 8 } }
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
                AppText { anchors.verticalCenter: parent.verticalCenter; text: mrow.label; color: mrow.selected ? AppTheme.primary : AppTheme.txtPrimary; weight: mrow.selected ? 600 : 400 }
            }
            SvgIcon { visible: mrow.selected; anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_check.svg"; color: AppTheme.primary }
        }
    }
}
