import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Contacts

// "/contacts/:id": one contact's profile, channels, addresses, links, special days with their
// countdown, tags and lists; edit, add to lists, remove from a list, delete.
AppScaffold {
    id: page
    objectName: "contactDetailPage"
    property var route: ({})
    readonly property var inputs: route && route.inputs ? route.inputs : ({})
    property alias viewModel: detail
    readonly property var c: detail.contact
    // The cards' width: the body's, which at desktop widths is the scaffold's centred column.
    readonly property real cardWidth: (expanded && !fullWidth ? contentWidth : width) - 32
    title: "Contact"
    showBack: true
    scrollable: false
    actions: detail.loading ? [spinnerAction] : detail.hasContact ? contactActions : []
    // Only what the member may do: editing and deleting, adding to lists.
    readonly property var contactActions: {
        const out = []
        if (detail.canEdit) out.push(editAction)
        if (detail.canChangeLists) out.push(listAction)
        if (detail.canEdit) out.push(deleteAction)
        return out
    }

    ContactDetailViewModel {
        id: detail
        onPushRoute: function(location) { if (AppScope.router) AppScope.router.push(location) }
        onClosePage: if (AppScope.router) AppScope.router.pop()
        onListsOffered: function(lists) { listSheet.offer(lists) }
    }
    Component.onCompleted: detail.start(inputs.id || "")

    SingleEntityScreenContext {
        id: screenContext
        moduleId: "contacts.detail"
        Component.onCompleted: detail.bindScreenContext(screenContext)
    }

    Component { id: spinnerAction; SpinnerIndicator { width: 20; height: 20 } }
    Component { id: editAction; TopBarIconButton { objectName: "editButton"; svgAsset: "assets/icons/ui_edit.svg"; tip: "Edit"; onClicked: detail.edit() } }
    Component { id: listAction; TopBarIconButton { objectName: "addToListButton"; svgAsset: "assets/icons/ui_plus.svg"; tip: "Add to list"; onClicked: detail.offerLists() } }
    Component { id: deleteAction; TopBarIconButton { objectName: "deleteButton"; svgAsset: "assets/icons/ui_trash.svg"; tip: "Delete"; onClicked: detail.remove() } }

    PageStates {
        anchors.fill: parent
        viewModel: detail
        skeleton: skeleton
        content: body
        errorTitle: "Failed to load contact"
        retryText: "Retry"
        onRetry: detail.reload()
    }

    Component {
        id: skeleton
        Column {
            objectName: "contactSkeleton"
            spacing: 16
            topPadding: 16
            ElegantCard {
                x: 16; width: page.cardWidth
                Column {
                    spacing: 10
                    ShimmerLoader { width: 72; height: 72; borderRadius: 36 }
                    ShimmerLoader { width: 180; height: 14; borderRadius: 4 }
                    ShimmerLoader { width: 120; height: 10; borderRadius: 4 }
                }
            }
            ElegantCard {
                x: 16; width: page.cardWidth
                Column {
                    spacing: 12
                    Repeater {
                        model: 4
                        delegate: Row {
                            spacing: 10
                            ShimmerLoader { width: 32; height: 32; borderRadius: 8 }
                            Column { spacing: 6; ShimmerLoader { width: 60; height: 8; borderRadius: 4 } ShimmerLoader { width: page.cardWidth - 108; height: 10; borderRadius: 4 } }
                        }
                    }
                }
            }
        }
    }

    component Section: ElegantCard {
        id: section
        property string heading
        default property alias rows: sectionColumn.data
        x: 16
        width: page.cardWidth
        Column {
            id: sectionColumn
            width: parent.width
            spacing: 10
            AppText { text: section.heading; textStyle: "labelMedium"; weight: 600; color: AppTheme.txtSecondary }
        }
    }

    Component {
        id: body
        Flickable {
            id: flick
            objectName: "contactBody"
            contentHeight: cards.height + 32
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            PullToRefresh { target: flick; onRefresh: detail.reload() }
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: cards
                y: 16
                width: flick.width
                spacing: 16

                ElegantCard {
                    objectName: "profileHeader"
                    x: 16; width: page.cardWidth
                    Column {
                        width: parent.width
                        spacing: 8
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 72; height: 72; radius: 36
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: "#3D4A94" }
                                GradientStop { position: 1; color: "#6A3D94" }
                            }
                            AppText { objectName: "initials"; anchors.centerIn: parent; text: page.c.initials || ""; color: "white"; size: 24; weight: 700 }
                        }
                        // A name of any length stays inside the card: wrapped, then cut after three lines.
                        AppText {
                            objectName: "contactName"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            text: page.c.name || ""
                            weight: 700
                            textStyle: "titleMedium"
                            color: AppTheme.txtPrimary
                        }
                        AppText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            visible: (page.c.displayTitle || "") !== ""
                            text: page.c.displayTitle || ""
                            color: AppTheme.txtSecondary
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: chipText.implicitWidth + 20; height: 24; radius: 12
                            color: page.c.isPublic ? AppTheme.withAlpha("#0078D4", 0.12) : AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06)
                            AppText { id: chipText; anchors.centerIn: parent; text: page.c.isPublic ? "Public" : "Private"; textStyle: "labelSmall"; color: page.c.isPublic ? "#0078D4" : AppTheme.txtSecondary }
                        }
                    }
                }

                Section {
                    heading: "About"
                    visible: (page.c.description || "") !== ""
                    AppText { width: parent.width; text: page.c.description || ""; wrapMode: Text.Wrap; color: AppTheme.txtPrimary }
                }

                Section {
                    objectName: "contactInfo"
                    heading: "CONTACT INFO"
                    visible: (page.c.info || []).length > 0
                    Repeater {
                        model: page.c.info || []
                        delegate: Row {
                            required property var modelData
                            spacing: 10
                            Rectangle {
                                width: 32; height: 32; radius: 8
                                // The brand tints are for a light card; the dark theme lifts them to stay legible.
                                color: AppTheme.accentBgTintFor(AppTheme.isDark, modelData.tint)
                                SvgIcon { objectName: "infoIcon_" + modelData.label; anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/" + modelData.icon + ".svg"; color: AppTheme.accentTextFor(AppTheme.isDark, modelData.tint) }
                            }
                            Column {
                                AppText { text: modelData.label; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                                AppText { text: modelData.value; color: AppTheme.txtPrimary }
                            }
                        }
                    }
                }

                Section {
                    heading: "Addresses"
                    visible: (page.c.addresses || []).length > 0
                    Repeater {
                        model: page.c.addresses || []
                        delegate: Column {
                            required property var modelData
                            AppText { text: modelData.label; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                            AppText { text: modelData.line; color: AppTheme.txtPrimary }
                        }
                    }
                }

                Section {
                    heading: "Web & Social"
                    visible: (page.c.web || []).length > 0
                    Repeater {
                        model: page.c.web || []
                        delegate: Row {
                            required property var modelData
                            spacing: 10
                            SvgIcon {
                                width: 18; height: 18
                                anchors.verticalCenter: parent.verticalCenter
                                source: "assets/icons/" + (modelData.glyph !== "" ? modelData.glyph : "link") + ".svg"
                                color: modelData.tint !== "" ? AppTheme.accentTextFor(AppTheme.isDark, modelData.tint) : AppTheme.txtSecondary
                            }
                            Column {
                                AppText { text: modelData.label; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                                AppText {
                                    width: page.cardWidth - 88
                                    text: modelData.value
                                    elide: Text.ElideRight
                                    color: modelData.kind === "social" && modelData.tint !== "" ? AppTheme.accentTextFor(AppTheme.isDark, modelData.tint) : AppTheme.txtPrimary
                                }
                            }
                        }
                    }
                }

                Section {
                    objectName: "specialDays"
                    heading: "Special Days"
                    visible: (page.c.specialDays || []).length > 0
                    Repeater {
                        model: page.c.specialDays || []
                        delegate: Row {
                            required property var modelData
                            spacing: 10
                            Rectangle { width: 32; height: 32; radius: 8; color: AppTheme.accentBgTintFor(AppTheme.isDark, modelData.tint); SvgIcon { anchors.centerIn: parent; width: 16; height: 16; source: "assets/icons/star.svg"; color: AppTheme.accentTextFor(AppTheme.isDark, modelData.tint) } }
                            Column {
                                AppText { text: modelData.name; weight: 600; color: AppTheme.txtPrimary }
                                AppText { text: modelData.date; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                            }
                            Rectangle {
                                visible: modelData.badge !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                width: badgeText.implicitWidth + 16; height: 22; radius: 11
                                color: modelData.warning ? AppTheme.withAlpha("#CA5D00", 0.12) : AppTheme.withAlpha("#0F7B0F", 0.12)
                                AppText { id: badgeText; objectName: "countdown"; anchors.centerIn: parent; text: modelData.badge; textStyle: "labelSmall"; weight: 600; color: modelData.warning ? "#CA5D00" : "#0F7B0F" }
                            }
                        }
                    }
                }

                Section {
                    heading: "TAGS"
                    visible: (page.c.tags || []).length > 0
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: page.c.tags || []
                            delegate: Rectangle {
                                required property string modelData
                                width: tagText.implicitWidth + 16; height: 24; radius: 12
                                color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06)
                                AppText { id: tagText; anchors.centerIn: parent; text: modelData; textStyle: "labelSmall"; color: AppTheme.txtPrimary }
                            }
                        }
                    }
                }

                Section {
                    objectName: "listsSection"
                    heading: "LISTS"
                    CleanButton { objectName: "addListButton"; visible: detail.canChangeLists; text: "Add"; onClicked: detail.offerLists() }
                    Flow {
                        width: parent.width
                        spacing: 6
                        visible: (page.c.lists || []).length > 0
                        Repeater {
                            model: page.c.lists || []
                            delegate: Rectangle {
                                id: listChip
                                required property var modelData
                                width: chipRow.implicitWidth + 16; height: 28; radius: 14
                                color: AppTheme.withAlpha(AppTheme.primary, 0.1)
                                Row {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    AppText { text: listChip.modelData.name; textStyle: "labelSmall"; color: AppTheme.primaryText; anchors.verticalCenter: parent.verticalCenter }
                                    AbstractButton {
                                        id: removeMark
                                        objectName: "removeList_" + listChip.modelData.id
                                        visible: listChip.modelData.mayRemove
                                        width: 18; height: 18
                                        activeFocusOnTab: true
                                        Accessible.name: "Remove from " + listChip.modelData.name
                                        onClicked: detail.removeFromList(listChip.modelData.id, listChip.modelData.name)
                                        contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 11; height: 11; source: "assets/icons/ui_close.svg"; color: AppTheme.primaryText } }
                                        background: FocusRing { control: removeMark; ringRadius: 9 }
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        visible: (page.c.lists || []).length === 0
                        width: parent.width; height: 44; radius: 8
                        color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04)
                        AppText { objectName: "noLists"; anchors.centerIn: parent; text: detail.noListsText; color: AppTheme.txtSecondary }
                    }
                }
            }
        }
    }

    AddToListsSheet { id: listSheet; onChosen: function(ids) { detail.addToLists(ids) } }
}
