import QtQuick
import App.Theme

// The panel's header: the document's title with its state (unsaved, saving, locked, read-only),
// the Markdown mode toggle, save in place, download, discard and close, each with its tooltip.
Rectangle {
    id: header
    property var panel
    property bool markdownEditing: false
    signal toggleMarkdownMode()
    readonly property bool open: panel ? panel.hasOpenArtifact : false
    readonly property bool buffer: open && (panel.kind === "csv" || panel.kind === "markdown" || panel.kind === "xlsx")
    readonly property string stateText: !open ? ""
        : panel.isSaving ? "Saving\u2026"
        : panel.leaseState === "acquiring" ? "Preparing for editing\u2026"
        : panel.leaseState === "locked" ? "Locked by another editor"
        : panel.isDirty ? "Unsaved changes"
        : ""
    height: 52
    color: "transparent"

    Column {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - actions.width - 32
        AppText { objectName: "panelTitle"; width: parent.width; text: header.panel ? header.panel.title : ""
                  textStyle: "labelLarge"; weight: Font.DemiBold; color: AppTheme.txtPrimary }
        AppText { objectName: "panelState"; width: parent.width; visible: text !== ""; text: header.stateText
                  textStyle: "labelSmall"; color: header.panel && header.panel.isDirty ? "#D97548" : AppTheme.txtSecondary }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        ShellIconButton {
            objectName: "panelModeToggle"
            visible: header.open && header.panel.kind === "markdown"
            glyph: header.markdownEditing ? "\uD83D\uDC41" : "\u270E"; iconSize: 14; tint: AppTheme.txtSecondary
            tip: header.markdownEditing ? "Preview" : "Edit"
            onClicked: header.toggleMarkdownMode()
        }
        ShellIconButton {
            objectName: "panelSaveButton"
            visible: header.buffer && header.panel.kind !== "xlsx"
            enabled: header.panel && header.panel.canSaveToSource && header.panel.leaseState === "holding"
                     && header.panel.isDirty && !header.panel.isSaving
            opacity: enabled ? 1 : 0.4
            glyph: "\u2713"; iconSize: 15; tint: AppTheme.txtSecondary
            tip: !header.panel || !header.panel.canSaveToSource ? "This copy can't be saved back; download it instead"
                 : header.panel.leaseState === "locked" ? "Locked by another editor" : "Save"
            onClicked: header.panel.save()
        }
        ShellIconButton {
            objectName: "panelDownloadButton"
            visible: header.open
            glyph: "\u2913"; iconSize: 15; tint: AppTheme.txtSecondary
            tip: "Download"
            onClicked: header.panel.download()
        }
        ShellIconButton {
            objectName: "panelDiscardButton"
            visible: header.buffer && header.panel.isDirty
            glyph: "\u21BA"; iconSize: 15; tint: AppTheme.txtSecondary
            tip: "Discard changes"
            onClicked: header.panel.discard()
        }
        ShellIconButton {
            objectName: "panelCloseButton"
            glyph: "\u2715"; iconSize: 13; tint: AppTheme.txtSecondary
            tip: "Close"
            onClicked: header.panel.requestClose()
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.sidebarBorderColor }
}
