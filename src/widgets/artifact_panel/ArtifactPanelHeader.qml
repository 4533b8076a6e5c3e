import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The panel's 48 px header. With a document open: its format glyph (the title as tooltip; a
// click copies the document's link), a dot while edits are unsaved, then the actions the
// document allows: the Markdown preview/edit toggle, copy, save in place, download (a menu of
// formats for Markdown and CSV), More, and close. While a document loads or failed to load: its
// file name and close.
Item {
    id: header
    property var panel
    property ArtifactViewModeController modeController
    height: 48

    ArtifactPanelHeaderModel { id: model; panel: header.panel }

    // A button pressed from the keys that its own action hides (the ✓ while it saves) would leave
    // the keys nowhere: once the action is over they go back to it, or, when it stays disabled
    // (the ✓ with nothing left to save), to the control that stands for it (the Edit chip), with
    // the ring. A press by the mouse, a press whose button kept the keys, or keys the user has put
    // elsewhere meanwhile are left alone.
    QtObject {
        id: keysBack
        property Item pressed: null
        property Item standIn: null
        function pressing(button, standInItem) {
            pressed = button.activeFocus && button.visualFocus ? button : null
            standIn = standInItem || null
            settleLater()
        }
        function settleLater() { Qt.callLater(keysBack.settle) } // qmllint disable type
        function keysNowhere() {
            const active = header.Window.activeFocusItem
            if (!active)
                return true
            for (let i = header; i; i = i.parent)
                if (i === active)
                    return true
            return false
        }
        function settle() {
            if (!pressed)
                return
            if (pressed.activeFocus) {
                if (pressed.visible)
                    pressed = null
                return
            }
            if (model.saving || model.converting || model.moreBusy)
                return
            const button = pressed
            pressed = null
            if (!keysNowhere())
                return
            const next = button.visible && button.enabled ? button : standIn
            if (next && next.visible && next.enabled)
                next.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    Connections {
        target: model
        function onChanged() { keysBack.settleLater() }
    }

    // Loading or failed: the file name beside a document glyph.
    Row {
        objectName: "panelPlaceholderHeader"
        visible: model.layout === "placeholder"
        x: 14
        width: parent.width - 14 - closeButton.width - 10
        height: parent.height
        spacing: 10
        SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20
                  source: "assets/icons/ui_document.svg"; color: AppTheme.txtSecondary }
        AppText { objectName: "panelPlaceholderName"; anchors.verticalCenter: parent.verticalCenter
                  width: parent.width - 30; elide: Text.ElideRight; maximumLineCount: 1
                  textStyle: "labelLarge"; weight: Font.DemiBold; color: AppTheme.txtPrimary; text: model.placeholderName }
    }

    Row {
        objectName: "panelIdentity"
        visible: model.layout === "full"
        x: 8
        height: parent.height
        spacing: 4
        AbstractButton {
            id: glyphButton
            objectName: "panelGlyph"
            anchors.verticalCenter: parent.verticalCenter
            width: 32; height: 32
            hoverEnabled: true
            enabled: model.shareUrl !== ""
            focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
            Accessible.name: model.glyphTooltip
            onClicked: model.copyLink()
            background: Rectangle {
                radius: 6
                color: glyphButton.enabled && glyphButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : "transparent"
                FocusRing { control: glyphButton; ringRadius: 6 }
            }
            contentItem: Item {
                SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: model.glyphAsset; color: AppTheme.txtSecondary }
            }
            HoverHandler { id: glyphHover; cursorShape: glyphButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
            AppToolTip { objectName: "panelGlyphTip"; delay: 400; text: model.glyphTooltip
                         visible: model.linkCopied || glyphHover.hovered || glyphButton.visualFocus }
        }
        Item {
            objectName: "panelDirtyDot"
            visible: model.unsaved
            anchors.verticalCenter: parent.verticalCenter
            width: 16; height: 16
            Rectangle { anchors.centerIn: parent; width: 7; height: 7; radius: 3.5; color: AppTheme.warningClr }
            HoverHandler { id: dotHover }
            AppToolTip { delay: 400; visible: dotHover.hovered; text: "Unsaved changes" }
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        // Preview or edit of a Markdown document.
        Rectangle {
            objectName: "panelModeToggle"
            visible: model.layout === "full" && model.showModeToggle
            anchors.verticalCenter: parent.verticalCenter
            width: chips.width + 4; height: 28; radius: 14
            color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.05)
            Row {
                id: chips
                x: 2; anchors.verticalCenter: parent.verticalCenter
                ToggleChip { id: editChip; objectName: "panelEditChip"; label: "Edit"; iconAsset: "assets/icons/ui_edit.svg"
                             selected: header.modeController && header.modeController.editing
                             onTapped: if (header.modeController) header.modeController.editing = true }
                ToggleChip { objectName: "panelPreviewChip"; label: "Preview"; iconAsset: "assets/icons/ui_eye.svg"
                             selected: header.modeController && !header.modeController.editing
                             onTapped: if (header.modeController) header.modeController.editing = false }
            }
        }
        PanelChromeDivider { visible: model.layout === "full" && model.showModeToggle; anchors.verticalCenter: parent.verticalCenter }

        PanelIconButton {
            objectName: "panelCopyButton"
            visible: model.layout === "full" && model.showCopy
            tip: "Copy"; svgAsset: "assets/icons/ui_copy.svg"
            onClicked: model.copyContent()
        }

        // Save in place: a spinner while saving; otherwise enabled only with unsaved edits and a lease.
        PanelBusyIndicator { visible: model.layout === "full" && model.editable && model.saving }
        PanelIconButton {
            id: saveButton
            objectName: "panelSaveButton"
            visible: model.layout === "full" && model.editable && !model.saving
            enabled: model.saveEnabled
            tip: model.saveTooltip; svgAsset: "assets/icons/ui_check.svg"
            iconColor: AppTheme.accent
            onClicked: {
                keysBack.pressing(saveButton, editChip.visible ? editChip : downloadButton)
                model.save()
            }
        }

        PanelBusyIndicator { visible: model.layout === "full" && model.editable && model.converting }
        PanelIconButton {
            id: downloadButton
            objectName: "panelDownloadButton"
            visible: model.layout === "full" && model.editable && !model.converting
            enabled: !model.saving
            tip: "Download"; svgAsset: "assets/icons/export.svg"
            onClicked: {
                if (!model.downloadHasMenu) { model.download("native"); return }
                if (downloadMenu.shown) downloadMenu.dismiss()
                else downloadMenu.open()
            }
        }
        PanelChromeDivider { visible: model.layout === "full" && model.editable; anchors.verticalCenter: parent.verticalCenter }

        PanelBusyIndicator { visible: model.layout === "full" && model.editable && model.moreBusy }
        PanelIconButton {
            id: moreButton
            objectName: "panelMoreButton"
            visible: model.layout === "full" && model.editable && !model.moreBusy
            tip: "More"; svgAsset: "assets/icons/ui_more.svg"
            onClicked: {
                if (moreMenu.shown) { moreMenu.dismiss(); return }
                if (model.moreItems.length > 0) moreMenu.open()
            }
        }
        PanelChromeDivider { visible: model.layout === "full" && (model.showCopy || model.editable); anchors.verticalCenter: parent.verticalCenter }

        PanelIconButton {
            id: closeButton
            objectName: "panelCloseButton"
            visible: model.layout !== ""
            tip: "Close"; svgAsset: "assets/icons/ui_close.svg"
            onClicked: model.close()
        }
    }

    ElegantPopup {
        id: downloadMenu
        objectName: "panelDownloadMenu"
        anchor: downloadButton
        align: "end"
        menuWidth: 200
        items: model.downloadItems
        onSelected: (value) => model.download(value)
    }
    ElegantPopup {
        id: moreMenu
        objectName: "panelMoreMenu"
        anchor: moreButton
        menuWidth: 240
        items: model.moreItems
        onSelected: (value) => model.runMoreAction(value)
    }
    Component.onDestruction: { downloadMenu.dismiss(); moreMenu.dismiss() }

    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.sidebarBorderColor }

    // One chip of the preview/edit pill: its icon, its label as tooltip.
    component ToggleChip: AbstractButton {
        id: chip
        property string label
        property string iconAsset
        property bool selected: false
        signal tapped()
        width: 32; height: 24
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: label
        onClicked: if (!selected) tapped()
        background: Rectangle {
            radius: 12
            color: chip.selected ? AppTheme.bgCard : "transparent"
            FocusRing { control: chip; ringRadius: 12 }
        }
        contentItem: Item {
            SvgIcon {
                anchors.centerIn: parent
                width: 14; height: 14
                source: chip.iconAsset
                color: chip.selected ? AppTheme.accent : AppTheme.txtSecondary
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        AppToolTip { delay: 400; visible: chip.hovered; text: chip.label }
    }
}
