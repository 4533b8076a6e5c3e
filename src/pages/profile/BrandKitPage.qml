import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import App.Core
import App.Theme
import App.Views.Profile

// "/profile/brand-kit": the user's brand kits, each card opening into its form, a new kit's form,
// and the card menu (Edit, Set as default, Remove). Pulling the list down loads it again; a failed
// load shows the page states' error with "Try again", since a mouse cannot pull.
PageScaffold {
    id: page
    objectName: "brandKitPage"
    property var route: ({})
    property alias viewModel: kits
    title: "Brand Kit"
    showBack: true

    BrandKitPageViewModel {
        id: kits
        onPickRequested: (key, slot, nameFilters, multiple) => {
            picker.key = key
            picker.slot = slot
            picker.nameFilters = nameFilters
            picker.fileMode = multiple ? FileDialog.OpenFiles : FileDialog.OpenFile
            picker.open()
        }
    }
    Component.onCompleted: kits.start()

    OpenFileDialog {
        id: picker
        objectName: "kitFilePicker"
        property string key
        property string slot
        title: "Choose a file"
        onAccepted: kits.filesPicked(key, slot, fileMode === FileDialog.OpenFiles ? selectedFiles : [selectedFile])
    }

    Flickable {
        id: flick
        objectName: "brandKitFlick"
        anchors.fill: parent
        contentHeight: body.height + 48
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        PullToRefresh { target: flick; onRefresh: kits.reload() }

        Column {
            id: body
            x: Math.max(16, (flick.width - 1280) / 2)
            width: Math.min(1280, flick.width - 32)
            spacing: 12
            topPadding: 8

            PageIntroCard {
                width: parent.width
                cardId: "brand-kit"
                eyebrow: "What is a"
                title: "Brand Kit"
                body: "Your logo, colors, and templates, so everything " + ShellTheme.assistantName + " creates looks like you. Add a kit for each brand or product line you run, and mark one as your default."
                example: "Your letterhead for proposals, your deck template for pitches."
            }
            PageStates {
                id: states
                objectName: "kitsStates"
                width: body.width
                // As tall as what it shows (its first child is the Loader of the phase).
                readonly property var shownItem: children.length > 0 && children[0].item ? children[0].item : null
                height: shownItem ? shownItem.implicitHeight + noticeRoom : 0
                viewModel: kits
                retryText: "Try again"
                onRetry: kits.reload()
                // A silent reload keeps the list on screen.
                skeleton: kits.showPlaceholders ? placeholders : kitListComponent
                content: kitListComponent
            }
        }
    }

    Component {
        id: placeholders
        Column {
            spacing: 12
            Repeater {
                model: 3
                delegate: ShimmerListItem { objectName: "kitPlaceholder"; width: body.width }
            }
        }
    }

    Component {
        id: kitListComponent
        Column {
            id: kitList
            objectName: "kitsContent"
            width: body.width
            spacing: 12

            Repeater {
                model: kits.kits
                delegate: ElegantCard {
                    id: card
                    required property var modelData
                    required property int index
                    readonly property string kitId: modelData.id
                    readonly property bool open: !!modelData.open
                    objectName: "kitCard_" + index
                    width: kitList.width
                    padding: 0
                    AbstractButton {
                        id: header
                        objectName: "kitHeader_" + card.index
                        width: parent.width
                        height: 56
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: card.modelData.name
                        onClicked: kits.toggleExpand(card.kitId)
                        background: Rectangle {
                            color: header.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
                            radius: 6
                            FocusRing { control: header; ringRadius: 6 }
                        }
                        contentItem: Item {
                            AppText {
                                id: kitName
                                objectName: "kitName_" + card.index
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, parent.width - 200)
                                text: card.modelData.name
                                textStyle: "bodyLarge"
                                weight: 600
                                color: AppTheme.txtPrimary
                                elide: Text.ElideRight
                                HoverHandler { id: nameHover }
                                AppToolTip { visible: nameHover.hovered; delay: 500; text: card.modelData.name }
                            }
                            ElegantToneChip {
                                objectName: "defaultChip_" + card.index
                                visible: !!card.modelData.isDefault
                                x: kitName.x + kitName.width + 8
                                anchors.verticalCenter: parent.verticalCenter
                                label: "Default"
                                tone: "neutral"
                            }
                            Row {
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                ShellIconButton {
                                    id: more
                                    objectName: "kitMore_" + card.index
                                    visible: kits.canManage
                                    iconSize: 18
                                    svgAsset: "assets/icons/ui_more.svg"
                                    tip: "More"
                                    onClicked: menu.open()
                                    ElegantPopup {
                                        id: menu
                                        objectName: "kitMenu_" + card.index
                                        anchor: more
                                        align: "end"
                                        menuWidth: 200
                                        items: menu.shown ? kits.menuFor(card.kitId) : []
                                        onSelected: value => kits.menuChosen(card.kitId, value)
                                    }
                                }
                                SvgIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 16; height: 16
                                    source: card.open ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                                    color: AppTheme.txtSecondary
                                }
                            }
                        }
                    }
                    ElegantDivider { visible: card.open; width: parent.width }
                    Loader {
                        width: parent.width
                        active: card.open && !!kits.editorFor(card.kitId)
                        // A Loader keeps the height of the form it showed: a folded card would
                        // stand as tall as its form, blank.
                        visible: active
                        sourceComponent: BrandKitEditor {
                            objectName: "editor-" + card.kitId
                            width: card.width
                            key: card.kitId
                            editor: kits.editorFor(card.kitId)
                            viewModel: kits
                            editable: kits.canManage
                            // The form, with the keys on its Cancel, goes: they go on to the
                            // kit's header, with their ring when a key pressed Cancel.
                            onCancelRequested: {
                                const reason = FocusArrivals.lastPressByPointer() ? Qt.OtherFocusReason : Qt.TabFocusReason
                                kits.toggleExpand(card.kitId)
                                header.forceActiveFocus(reason)
                            }
                        }
                    }
                }
            }
            ElegantCard {
                id: newCard
                objectName: "newKitCard"
                visible: kits.newFormOpen
                width: kitList.width
                padding: 0
                AppText { x: 16; height: 48; verticalAlignment: Text.AlignVCenter; text: "New brand kit"; textStyle: "bodyLarge"; weight: 600; color: AppTheme.accent }
                ElegantDivider { width: parent.width }
                Loader {
                    width: parent.width
                    active: kits.newFormOpen
                    onLoaded: (item as BrandKitEditor).takeKeys()
                    sourceComponent: BrandKitEditor {
                        objectName: "editor-_new"
                        width: newCard.width
                        key: "_new"
                        editor: kits.newKit
                        viewModel: kits
                        editable: true
                        // The form, with the keys on its Cancel, goes: they go back to "Add
                        // brand kit", with their ring when a key pressed Cancel.
                        onCancelRequested: {
                            const reason = FocusArrivals.lastPressByPointer() ? Qt.OtherFocusReason : Qt.TabFocusReason
                            kits.closeNewForm()
                            if (addKitButton.visible)
                                addKitButton.forceActiveFocus(reason)
                        }
                    }
                }
            }
            ElegantCard {
                objectName: "kitsEmpty"
                visible: kits.showEmptyState
                width: kitList.width
                spacing: 8
                AppText { text: "No brand kits yet"; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
                AppText {
                    width: parent.width
                    text: "Add your first kit and " + ShellTheme.assistantName + " will use it whenever it creates something on your behalf."
                    color: AppTheme.txtSecondary
                    wrapMode: Text.Wrap
                }
                PrimaryButton {
                    objectName: "emptyAddKit"
                    visible: kits.canManage
                    text: "Add brand kit"
                    onClicked: kits.openNewForm()
                }
            }
            PrimaryButton {
                id: addKitButton
                objectName: "addKit"
                visible: kits.canManage && !kits.newFormOpen
                text: "Add brand kit"
                onClicked: kits.openNewForm()
            }
        }
    }
}
