import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Common
import App.Views.Media
import App.Views.Speech
import App.Views.Tasks

// "/tasks/:id": one task edited in place: title and description, the meta strip (status,
// assignee, due date, priority, tags), what it waits on and blocks, its steps, files, updates,
// "+ Add an update" and its history.
PageScaffold {
    id: page
    objectName: "taskDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    readonly property var t: detail.task
    title: "Tasks"
    showBack: true
    actions: detail.hasTask ? [doneAction, moreAction] : []

    TaskDetailViewModel {
        id: detail
        onPickDependency: dependencySheet.open()
        onCloseRequested: {
            if (AppScope.router && AppScope.router.canPop)
                AppScope.router.pop()
            else if (AppScope.router)
                AppScope.router.go("/tasks")
        }
    }
    Component.onCompleted: detail.start(inputs.id || "")
    Component.onDestruction: detail.leave()
    Connections {
        target: detail.attachments
        function onMediaRequested(assets, index) { mediaViewer.show(assets, index) }
    }

    SingleEntityScreenContext {
        moduleId: "tasks.detail"
        contextTitle: "This task"
        record: detail.snapshotRecord
    }

    // The top bar's own buttons: the same size and icon size as its other actions.
    Component {
        id: doneAction
        ShellIconButton {
            objectName: "doneToggle"
            iconSize: 20
            // As last pressed while that press is out, so a second press reads as taking it back.
            svgAsset: detail.doneShown ? "assets/icons/ui_refresh.svg" : "assets/icons/ui_check.svg"
            tint: detail.doneShown ? AppTheme.txtSecondary : "#0F7B0F"
            tip: detail.doneShown ? "Reopen" : "Mark as done"
            onClicked: detail.toggleDone()
        }
    }
    Component {
        id: moreAction
        ShellIconButton {
            id: more
            objectName: "moreButton"
            iconSize: 20
            svgAsset: "assets/icons/ui_more.svg"
            tint: AppTheme.txtSecondary
            tip: "More"
            onClicked: page.openMenu(overflow, more)
        }
    }
    // The "More" menu opens under its button, ending where the button ends, so it stays clear of
    // the window's caption buttons.
    ElegantPopup {
        id: overflow
        objectName: "overflowMenu"
        align: "end"
        menuWidth: 200
        items: [{ value: "history", label: "View history" }].concat(page.t.cancelled ? [] : [{ value: "cancel", label: "Cancel task" }])
               .concat([{ value: "delete", label: "Delete", destructive: true }])
        onSelected: value => {
            if (value === "history") historySheet.open()
            else if (value === "cancel") detail.cancelTask()
            else if (value === "delete") detail.deleteTask()
        }
    }
    // [value, label] pairs as popup rows, the current value marked.
    function menuItems(pairs, current) {
        let rows = []
        for (let i = 0; i < pairs.length; ++i)
            rows.push({ value: pairs[i][0], label: pairs[i][1], selected: pairs[i][0] === current })
        return rows
    }
    function openMenu(menu, anchor) {
        menu.anchor = anchor
        menu.open()
    }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: Component { LoadingIndicator {} }
        content: contentView
        onRetry: detail.reload()
    }

    Component {
        id: contentView
        Flickable {
            id: scroller
            objectName: "taskDetailContent"
            contentHeight: column.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // The steps, files and updates Tab reaches below the first screen are scrolled into view.
            // A press on the page's empty parts takes the focus, so a text being edited commits.
            MouseArea {
                objectName: "contentBackground"
                width: scroller.width
                height: Math.max(scroller.height, scroller.contentHeight)
                onPressed: mouse => {
                    scroller.forceActiveFocus()
                    mouse.accepted = false
                }
            }
            Column {
                id: column
                x: Math.max(24, (scroller.width - 1280) / 2)
                y: 16
                width: Math.min(1280, scroller.width - 48)
                spacing: 18

                // What is typed in the title or the description is the view model's to keep when the
                // page is left; leaving closes the editors first, so what they hold is sent.
                Connections {
                    target: detail
                    function onCommitDrafts() {
                        titleField.commitEdit()
                        descriptionField.commitEdit()
                    }
                }
                // Title, edited in place.
                InlineText {
                    id: titleField
                    objectName: "titleField"
                    width: parent.width
                    text: detail.unsaved.title !== undefined ? detail.unsaved.title : page.t.title || ""
                    hint: "What needs to happen?"
                    textStyle: "headlineSmall"
                    size: UiLogic.isExpanded(page.Window.window ? page.Window.window.width : page.width) ? 38 : 30
                    weight: 700
                    maxLines: 2
                    onDraftChanged: detail.setDraft("title", editing, draft)
                    onEditingChanged: detail.setDraft("title", editing, draft)
                    onCommitted: value => detail.commitTitle(value)
                }

                Flow {
                    objectName: "metaStrip"
                    width: parent.width
                    spacing: 24
                    MetaField {
                        label: "Status"
                        MetaChip {
                            id: statusChip
                            objectName: "statusChip"
                            label: TaskVisuals.statusLabel(page.t.status || "")
                            tone: page.t.statusKey === "COMPLETED" ? "success" : page.t.statusKey === "IN_PROGRESS" ? "warning" : page.t.statusKey === "BLOCKED" ? "critical"
                                  : page.t.statusKey === "CANCELLED" ? "neutral" : "info"
                            Accessible.name: "Status: " + label
                            onClicked: page.openMenu(statusMenu, statusChip)
                        }
                    }
                    MetaField {
                        label: "Assigned to"
                        MetaValue { objectName: "assigneeValue"; text: page.t.assignee || ""; onClicked: assigneeSheet.open() }
                    }
                    MetaField {
                        label: "Due date"
                        MetaValue {
                            objectName: "dueValue"
                            text: page.t.hasDueDate ? page.t.dueText : "Not set"
                            muted: !page.t.hasDueDate
                            onClicked: {
                                duePicker.initialDate = page.t.hasDueDate ? page.t.dueDate : UiLogic.now()
                                duePicker.offerClear = page.t.hasDueDate
                                duePicker.open()
                            }
                        }
                    }
                    MetaField {
                        label: "Priority"
                        MetaChip {
                            id: priorityChip
                            objectName: "priorityChip"
                            label: page.t.priorityLabel || "Medium"
                            tone: page.t.priorityTone || "info"
                            Accessible.name: "Priority: " + label
                            onClicked: page.openMenu(priorityMenu, priorityChip)
                        }
                    }
                    MetaField {
                        label: "Tags"
                        Flow {
                            id: tagFlow
                            spacing: 6
                            width: Math.min(420, column.width)
                            Repeater {
                                model: page.t.tags || []
                                delegate: AbstractButton {
                                    id: tagChip
                                    required property var modelData
                                    required property int index
                                    objectName: "tag_" + modelData.tag
                                    enabled: modelData.own
                                    focusPolicy: modelData.own ? Qt.StrongFocus : Qt.NoFocus
                                    height: 24
                                    // A long tag is cut to the row rather than run off the page.
                                    width: Math.min(tagText.implicitWidth + 16, tagFlow.width)
                                    Accessible.name: modelData.own ? "Remove tag " + modelData.tag : modelData.tag
                                    onClicked: {
                                        // The keys go on to the next own tag, else the one before, else "+ tag".
                                        const tags = page.t.tags || []
                                        const mine = (from, step) => {
                                            for (let i = from; i >= 0 && i < tags.length; i += step)
                                                if (tags[i].own && tags[i].tag !== modelData.tag)
                                                    return "tag_" + tags[i].tag
                                            return ""
                                        }
                                        keys.handOn(mine(index + 1, 1) || mine(index - 1, -1) || "addTag")
                                        detail.removeTag(modelData.tag)
                                    }
                                    background: Rectangle { radius: 12; color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06); opacity: tagChip.modelData.own ? 1 : 0.7; FocusRing { control: tagChip; ringRadius: 12 } }
                                    contentItem: AppText { id: tagText; text: "#" + tagChip.modelData.tag; horizontalAlignment: Text.AlignHCenter; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                                }
                            }
                            MetaValue { objectName: "addTag"; text: page.t.hasTags ? "+ tag" : "Not tagged"; muted: true; onClicked: tagSheet.open() }
                        }
                    }
                }

                DependencySection { objectName: "waitingOn"; title: "Waiting on"; rows: detail.waitingOn; removable: true }
                DependencySection { objectName: "blocking"; title: "Blocking"; rows: detail.blocking; removable: false }

                InlineText {
                    id: descriptionField
                    objectName: "descriptionField"
                    width: parent.width
                    text: detail.unsaved.description !== undefined ? detail.unsaved.description : page.t.description || ""
                    hint: "Add context (optional)"
                    textStyle: "bodyLarge"
                    size: 17
                    minLines: 3
                    maxLines: 12
                    onDraftChanged: detail.setDraft("description", editing, draft)
                    onEditingChanged: detail.setDraft("description", editing, draft)
                    onCommitted: value => detail.commitDescription(value)
                }

                Column {
                    objectName: "stepsSection"
                    visible: detail.steps.length > 0
                    width: parent.width
                    spacing: 6
                    SectionTitle { text: "Steps" }
                    Repeater {
                        model: detail.steps
                        delegate: Item {
                            id: step
                            required property var modelData
                            width: column.width
                            height: 36
                            AbstractButton {
                                id: stepBox
                                // As last pressed while that press is out.
                                readonly property bool done: !!detail.stepsDoneShown[step.modelData.id]
                                objectName: "stepBox_" + step.modelData.id
                                width: 20; height: 20
                                anchors.verticalCenter: parent.verticalCenter
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: stepBox.done ? "Mark step not done" : "Mark step done"
                                onClicked: {
                                    keys.handOn(stepBox.objectName)
                                    detail.toggleStep(step.modelData.id)
                                }
                                background: Rectangle {
                                    radius: 5
                                    color: stepBox.done ? Qt.rgba(0x0F / 255, 0x7B / 255, 0x0F / 255, 0.15) : "transparent"
                                    border.width: 1.5
                                    border.color: stepBox.done ? "#0F7B0F" : AppTheme.bdrMedium
                                    FocusRing { control: stepBox; ringRadius: 5 }
                                }
                                contentItem: SvgIcon { visible: stepBox.done; anchors.centerIn: parent; width: 11; height: 11; source: "assets/icons/ui_check.svg"; color: "#0F7B0F" }
                            }
                            AbstractButton {
                                id: stepRow
                                objectName: "stepRow_" + step.modelData.id
                                x: 30
                                width: parent.width - 30
                                height: parent.height
                                focusPolicy: Qt.StrongFocus
                                Accessible.name: step.modelData.title
                                onClicked: page.openTask(step.modelData.id)
                                background: FocusRing { control: stepRow; ringRadius: 6 }
                                contentItem: Row {
                                    spacing: 8
                                    AppText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: step.modelData.title
                                        font.strikeout: step.modelData.closed
                                        opacity: step.modelData.closed ? 0.6 : 1
                                        color: AppTheme.txtPrimary
                                    }
                                    TaskToneChip {
                                        objectName: "stepChip_" + step.modelData.id
                                        visible: step.modelData.hasSteps
                                        anchors.verticalCenter: parent.verticalCenter
                                        label: step.modelData.percent + "%"
                                        tone: step.modelData.percent >= 100 ? "success" : "neutral"
                                    }
                                }
                            }
                        }
                    }
                }

                Column {
                    objectName: "filesSection"
                    visible: detail.attachments.count > 0
                    width: parent.width
                    spacing: 6
                    SectionTitle { text: "Files" }
                    ListView {
                        objectName: "fileStrip"
                        width: parent.width
                        height: 112
                        orientation: ListView.Horizontal
                        spacing: 10
                        clip: true
                        model: detail.attachments.files
                        delegate: TaskFileTile {
                            required property var modelData
                            file: modelData
                            playing: detail.attachments.playingId === modelData.id
                            onOpenRequested: detail.attachments.open(modelData.id)
                            onRemoveRequested: detail.attachments.remove(modelData.id)
                        }
                    }
                }

                Column {
                    objectName: "updatesSection"
                    visible: detail.notes.length > 0
                    width: parent.width
                    spacing: 8
                    SectionTitle { text: "Updates" }
                    Repeater {
                        model: detail.notes
                        delegate: Column {
                            required property var modelData
                            required property int index
                            width: column.width
                            spacing: 2
                            ElegantDivider { width: parent.width; visible: index > 0 }
                            AppText { width: parent.width; text: modelData.text; wrapMode: Text.Wrap; color: AppTheme.txtPrimary; lineHeightMode: Text.ProportionalHeight; lineHeight: 1.3 }
                            AppText { text: modelData.byline; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                        }
                    }
                }

                AbstractButton {
                    id: addUpdate
                    objectName: "addUpdate"
                    width: addText.implicitWidth + 8
                    height: 32
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: "Add an update"
                    onClicked: addSheet.open()
                    background: FocusRing { control: addUpdate; ringRadius: 6 }
                    contentItem: AppText { id: addText; text: "+ Add an update"; weight: 600; color: "#D97548" }
                }
            }
        }
    }

    // Every change of the task draws its steps and what it waits on anew: the keys on a step's
    // box just pressed come back to that box, and those on a "Remove" just pressed go to the
    // next one (or the description once none is left), rather than drop out of the page.
    KeysHandOn { id: keys; scope: page }
    Connections {
        target: detail
        enabled: keys.waiting
        function onChanged() { keys.recheck() }
    }

    function openTask(id) {
        if (AppScope.router)
            AppScope.router.push("/tasks/" + encodeURIComponent(id))
    }

    // ----- menus, pickers and sheets --------------------------------------------------------------
    ElegantPopup {
        id: statusMenu
        objectName: "detailStatusMenu"
        align: "start"
        menuWidth: 220
        items: page.menuItems([["PENDING", TaskVisuals.statusLabel("PENDING")], ["IN_PROGRESS", TaskVisuals.statusLabel("IN_PROGRESS")],
                               ["BLOCKED", TaskVisuals.statusLabel("BLOCKED")], ["COMPLETED", TaskVisuals.statusLabel("COMPLETED")]], page.t.statusKey)
        onSelected: value => detail.setStatus(value)
    }
    ElegantPopup {
        id: priorityMenu
        objectName: "priorityMenu"
        align: "start"
        menuWidth: 200
        items: page.menuItems([["HIGH", "High priority"], ["MEDIUM", "Medium priority"], ["LOW", "Low priority"]], page.t.priority)
        onSelected: value => detail.setPriority(value)
    }
    ElegantDatePicker {
        id: duePicker
        objectName: "detailDuePicker"
        firstDate: new Date(UiLogic.nowMs() - 365 * 86400000)
        lastDate: new Date(UiLogic.nowMs() + 1825 * 86400000)
        onAnswered: day => { if (day) detail.setDueDate(day) }
        onCleared: detail.clearDueDate()
    }
    ElegantModalSheet {
        id: assigneeSheet
        objectName: "detailAssigneeSheet"
        title: "Assign to"
        scrollable: true
        rowKeys: true
        onClosedWith: value => { if (value !== null && value !== undefined) detail.assign(value) }
        Repeater {
            model: detail.assigneeRows
            delegate: AbstractButton {
                id: arow
                required property var modelData
                objectName: "assignee_" + (modelData.id || "self")
                width: parent ? parent.width : 300
                height: modelData.subtitle ? 52 : 42
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.title
                onClicked: assigneeSheet.closeWith(modelData.id)
                background: Rectangle { radius: 8; color: arow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: arow; ringRadius: 8 } }
                contentItem: Item {
                    SvgIcon { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_person.svg"; color: AppTheme.txtSecondary }
                    Column {
                        x: 34
                        anchors.verticalCenter: parent.verticalCenter
                        AppText { text: arow.modelData.title; weight: arow.modelData.selected ? 600 : 400; color: AppTheme.txtPrimary }
                        AppText { visible: !!arow.modelData.subtitle; text: arow.modelData.subtitle || ""; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                    }
                    SvgIcon { visible: arow.modelData.selected; anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: "assets/icons/ui_check.svg"; color: "#D97548" }
                }
            }
        }
    }
    TextSheet { id: tagSheet; objectName: "tagSheet"; title: "Add tag"; hint: "e.g. q3, design"; startText: (detail.unsaved, detail.unsavedText("tag")); onDismissed: detail.forgetUnsaved("tag"); onSubmitted: text => detail.addTag(text) }
    TextSheet { id: stepSheet; objectName: "stepSheet"; title: "Add a step"; hint: "What needs to happen?"; startText: (detail.unsaved, detail.unsavedText("step")); onDismissed: detail.forgetUnsaved("step"); onSubmitted: text => detail.addStep(text) }
    TextSheet { id: noteSheet; objectName: "noteSheet"; title: "Add a note"; hint: "Jot down a note\u2026"; multiLine: true; startText: (detail.unsaved, detail.unsavedText("note")); onDismissed: detail.forgetUnsaved("note"); onSubmitted: text => detail.addNote(text) }
    ElegantModalSheet {
        id: addSheet
        objectName: "addSheet"
        title: "What would you like to add?"
        // The keys are on the first choice from the start, so that the arrows, Space and Return
        // choose at once: taken while the sheet slides in, and shown with the ring once it stands
        // (unless the arrows have moved them on meanwhile).
        onAboutToShow: addKinds.itemAt(0).focus = true
        onOpened: {
            for (let i = 1; i < addKinds.count; ++i) {
                if (addKinds.itemAt(i).activeFocus)
                    return
            }
            const first = addKinds.itemAt(0)
            if (first.activeFocus)
                first.focusReason = Qt.TabFocusReason
            else
                first.forceActiveFocus(Qt.TabFocusReason)
        }
        onClosedWith: kind => {
            if (kind === "step") {
                if (detail.beginAddStep()) stepSheet.open()
            } else if (kind === "dependency") detail.beginAddDependency()
            else if (kind === "note") noteSheet.open()
            else if (kind === "photo") photoSheet.open()
            else if (kind === "voice") voiceSheet.open()
            else if (kind === "file") fileDialog.open()
        }
        Repeater {
            id: addKinds
            model: [{ key: "step", label: "Step", icon: "ui_check" }, { key: "dependency", label: "Dependency", icon: "link" },
                    { key: "note", label: "Note", icon: "notes" }, { key: "photo", label: "Photo", icon: "ui_image" },
                    { key: "voice", label: "Voice note", icon: "ui_mic" }, { key: "file", label: "File", icon: "ui_document" }]
            delegate: AbstractButton {
                id: kindRow
                required property var modelData
                required property int index
                objectName: "add_" + modelData.key
                width: parent ? parent.width : 300
                height: 44
                focusPolicy: Qt.StrongFocus
                Accessible.name: modelData.label
                onClicked: addSheet.closeWith(modelData.key)
                // Up and Down step through the choices, stopping at either end.
                Keys.onUpPressed: if (index > 0) addKinds.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                Keys.onDownPressed: if (index < addKinds.count - 1) addKinds.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
                background: Rectangle { radius: 8; color: kindRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: kindRow; ringRadius: 8 } }
                contentItem: Row {
                    spacing: 12
                    leftPadding: 8
                    SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/" + kindRow.modelData.icon + ".svg"; color: AppTheme.txtSecondary }
                    AppText { anchors.verticalCenter: parent.verticalCenter; text: kindRow.modelData.label; color: AppTheme.txtPrimary }
                }
            }
        }
    }
    ElegantModalSheet {
        id: photoSheet
        objectName: "photoSheet"
        title: "Add a photo"
        onClosedWith: source => { if (source === "library") photoDialog.open() }
        AbstractButton {
            id: libraryRow
            objectName: "chooseFromLibrary"
            width: parent ? parent.width : 300
            height: 44
            focusPolicy: Qt.StrongFocus
            Accessible.name: "Choose from library"
            onClicked: photoSheet.closeWith("library")
            background: Rectangle { radius: 8; color: libraryRow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: libraryRow; ringRadius: 8 } }
            contentItem: Row {
                spacing: 12
                leftPadding: 8
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; source: "assets/icons/ui_image.svg"; color: AppTheme.txtSecondary }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: "Choose from library"; color: AppTheme.txtPrimary }
            }
        }
    }
    OpenFileDialog {
        id: photoDialog
        objectName: "photoDialog"
        title: "Choose from library"
        nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp *.heic *.heif)"]
        onAccepted: detail.attachments.uploadFile(selectedFile, "photo")
    }
    OpenFileDialog {
        id: fileDialog
        objectName: "fileDialog"
        title: "Choose a file"
        nameFilters: ["Documents (*.pdf *.doc *.docx *.xls *.xlsx *.csv *.txt *.ppt *.pptx)"]
        onAccepted: detail.attachments.uploadFile(selectedFile, "file")
    }
    ElegantModalSheet {
        id: voiceSheet
        objectName: "voiceSheet"
        title: "Record a voice note"
        Item {
            width: parent ? parent.width : 300
            height: 96
            Loader {
                anchors.centerIn: parent
                active: voiceSheet.visible
                sourceComponent: VoiceRecorderButton {
                    objectName: "voiceRecorder"
                    onRecorded: (path, durationMs) => { voiceSheet.close(); detail.attachments.upload(path, "voice") }
                    onCancelled: voiceSheet.close()
                }
            }
        }
    }
    ElegantModalSheet {
        id: historySheet
        objectName: "historySheet"
        title: "History"
        scrollable: true
        AppText {
            objectName: "historyEmpty"
            visible: detail.history.length === 0
            width: parent ? parent.width : 300
            topPadding: 6
            bottomPadding: 6
            text: "Nothing's happened yet."
            color: AppTheme.txtTertiary
        }
        Repeater {
            model: detail.history
            delegate: Column {
                required property var modelData
                width: parent ? parent.width : 300
                topPadding: 6
                bottomPadding: 6
                AppText { objectName: "historyLine"; width: parent.width; text: modelData.text; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
                AppText { text: modelData.when; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
            }
        }
    }
    T_DependencySheet { id: dependencySheet }
    MediaViewer { id: mediaViewer; objectName: "taskMediaViewer" }

    component T_DependencySheet: ElegantModalSheet {
        id: sheet
        objectName: "dependencySheet"
        title: "Wait on which task?"
        firstField: search
        onClosedWith: id => { if (id) detail.addDependency(id) }
        PageSearchField {
            id: search
            objectName: "dependencySearch"
            width: parent ? parent.width : 300
            hintText: "Search by title or description"
            text: detail.dependencyQuery
            onTextEdited: text => detail.dependencyQuery = text
            onCleared: detail.dependencyQuery = ""
        }
        Item {
            width: parent ? parent.width : 300
            height: Math.max(120, page.height * 0.75 - 140)
            ListView {
                id: candidates
                objectName: "dependencyRows"
                anchors.fill: parent
                clip: true
                model: detail.dependencyRows
                delegate: AbstractButton {
                    id: crow
                    required property var modelData
                    objectName: "candidate_" + modelData.id
                    width: ListView.view.width
                    height: 40
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.title
                    onClicked: sheet.closeWith(modelData.id)
                    background: Rectangle { radius: 8; color: crow.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: crow; ringRadius: 8 } }
                    contentItem: Row {
                        spacing: 8
                        TaskStatusPill { anchors.verticalCenter: parent.verticalCenter; status: crow.modelData.status }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: crow.modelData.title; color: AppTheme.txtPrimary }
                        AppText { anchors.verticalCenter: parent.verticalCenter; visible: crow.modelData.dueText.length > 0; text: crow.modelData.dueText; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                    }
                }
            }
            AppText { anchors.centerIn: parent; visible: candidates.count === 0; text: "No matches."; color: AppTheme.txtTertiary }
        }
    }

    component SectionTitle: AppText { textStyle: "labelSmall"; weight: 700; letterSpacing: 0.8; color: AppTheme.txtTertiary; text: "" ; font.capitalization: Font.AllUppercase }
    component MetaField: Column {
        property string label: ""
        spacing: 6
        AppText { text: parent.label.toUpperCase(); size: 10; weight: 600; letterSpacing: 0.6; color: AppTheme.txtTertiary }
    }
    // A tone chip that opens its menu on a click, or from the keyboard.
    component MetaChip: AbstractButton {
        id: mc
        property string label
        property string tone: "neutral"
        width: chipFace.width
        height: chipFace.height
        focusPolicy: Qt.StrongFocus
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: FocusRing { control: mc; ringRadius: 4 }
        contentItem: Item { TaskToneChip { id: chipFace; objectName: "chipFace"; label: mc.label; tone: mc.tone } }
    }
    component MetaValue: AbstractButton {
        id: mv
        property bool muted: false
        height: 24
        width: mvText.implicitWidth + 8
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle { radius: 4; color: mv.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05) : "transparent"; FocusRing { control: mv; ringRadius: 4 } }
        contentItem: AppText { id: mvText; text: mv.text; weight: mv.muted ? 400 : 500; color: mv.muted ? AppTheme.txtTertiary : AppTheme.txtPrimary }
    }
    component DependencySection: Column {
        id: section
        property string title: ""
        property var rows: []
        property bool removable: false
        visible: rows.length > 0
        width: parent ? parent.width : 300
        spacing: 6
        SectionTitle { text: section.title }
        Repeater {
            model: section.rows
            delegate: Item {
                id: ref
                required property var modelData
                required property int index
                width: section.width
                height: 34
                AbstractButton {
                    id: refRow
                    objectName: "dependencyRow_" + ref.modelData.id
                    width: parent.width - (remove.visible ? 36 : 0)
                    height: parent.height
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: ref.modelData.title
                    onClicked: page.openTask(ref.modelData.id)
                    background: FocusRing { control: refRow; ringRadius: 6 }
                    contentItem: Row {
                        spacing: 8
                        TaskStatusPill { anchors.verticalCenter: parent.verticalCenter; status: ref.modelData.status }
                        AppText { anchors.verticalCenter: parent.verticalCenter; text: ref.modelData.title; color: AppTheme.txtPrimary }
                        AppText { anchors.verticalCenter: parent.verticalCenter; visible: ref.modelData.dueText.length > 0; text: ref.modelData.dueText; textStyle: "labelSmall"; color: AppTheme.txtTertiary }
                    }
                }
                AbstractButton {
                    id: remove
                    objectName: "removeDependency_" + ref.modelData.id
                    visible: section.removable
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28; height: 28
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: "Remove"
                    AppToolTip { visible: remove.hovered; text: "Remove" }
                    onClicked: {
                        const next = section.rows[ref.index + 1] || section.rows[ref.index - 1]
                        keys.handOn(next ? "removeDependency_" + next.id : "descriptionField")
                        detail.removeDependency(ref.modelData.dependencyId)
                    }
                    background: Rectangle { radius: 14; color: remove.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"; FocusRing { control: remove; ringRadius: 14 } }
                    contentItem: SvgIcon { anchors.centerIn: parent; width: 12; height: 12; source: "assets/icons/ui_close.svg"; color: AppTheme.txtSecondary }
                }
            }
        }
    }
}
