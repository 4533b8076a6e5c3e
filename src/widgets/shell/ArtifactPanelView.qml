import QtQuick
import App.Core
import App.Theme
import App.Views

// The document panel inside the shell's slot: the header with the document's actions, the lock,
// read-only and error banners, and the viewer of the open document (or the loading and error
// placeholders while nothing is open).
Rectangle {
    id: view
    objectName: "artifactPanelView"
    readonly property var panel: AppScope.artifactPanel
    readonly property bool open: panel ? panel.hasOpenArtifact : false
    readonly property string kind: panel ? panel.kind : ""
    readonly property bool editable: kind === "csv" || kind === "markdown" || kind === "xlsx"
    property bool markdownEditing: false
    color: AppTheme.bgCard
    Rectangle { width: 1; height: parent.height; color: AppTheme.sidebarBorderColor }

    ArtifactPanelHeader {
        id: header
        objectName: "artifactPanelHeader"
        width: parent.width
        panel: view.panel
        markdownEditing: view.markdownEditing
        onToggleMarkdownMode: view.markdownEditing = !view.markdownEditing
    }

    Column {
        id: banners
        anchors.top: header.bottom
        width: parent.width
        PanelBanner {
            objectName: "leaseLockedBanner"
            width: parent.width
            visible: view.open && view.editable && view.panel.leaseState === "locked"
            warning: true
            text: view.panel ? view.panel.lockedMessage : ""
        }
        PanelBanner {
            objectName: "readOnlySourceBanner"
            width: parent.width
            visible: view.open && view.editable && !view.panel.canSaveToSource && view.panel.isDirty
                     && view.panel.leaseState !== "locked"
            text: "Changes here stay in this panel until you download or save a copy."
        }
        PanelBanner {
            objectName: "panelErrorBanner"
            width: parent.width
            visible: view.open && view.panel.error !== ""
            warning: true
            glyph: "\u26A0"
            text: view.panel ? view.panel.error : ""
        }
    }

    Item {
        id: body
        anchors.top: banners.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        Column {
            objectName: "panelLoadingPlaceholder"
            anchors.centerIn: parent
            visible: !view.open && view.panel && view.panel.isLoading
            spacing: 12
            SpinnerIndicator { anchors.horizontalCenter: parent.horizontalCenter }
            AppText { textStyle: "bodySmall"; color: AppTheme.txtSecondary
                      text: "Loading " + (view.panel && view.panel.title !== "" ? view.panel.title : "Document") + "\u2026" }
        }
        Column {
            objectName: "panelErrorPlaceholder"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: !view.open && view.panel && !view.panel.isLoading && view.panel.error !== ""
            spacing: 10
            AppText { anchors.horizontalCenter: parent.horizontalCenter; text: "\u26A0"; size: 28; color: AppTheme.warningClr }
            AppText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; elide: Text.ElideNone
                      textStyle: "bodySmall"; color: AppTheme.txtSecondary; text: view.panel ? view.panel.error : "" }
        }

        // Keyed by the content object: another document always gets a fresh viewer.
        Loader {
            id: viewer
            anchors.fill: parent
            active: view.open
            property var artifact: view.panel ? view.panel.artifact : null
            onArtifactChanged: { active = false; active = Qt.binding(function() { return view.open }) }
            sourceComponent: view.kind === "csv" ? csvViewer
                           : view.kind === "markdown" ? markdownViewer
                           : view.kind === "xlsx" ? xlsxViewer
                           : mediaViewer
        }
        Component { id: csvViewer; CsvGridView { buffer: viewer.artifact } }
        Component { id: markdownViewer; MarkdownArtifactView { buffer: viewer.artifact; editing: view.markdownEditing } }
        Component { id: xlsxViewer; XlsxSheetView { buffer: viewer.artifact } }
        Component { id: mediaViewer; DownloadOnlyView { panel: view.panel } }
    }

    // A new Markdown document opens in preview, an empty one in the editor.
    Connections {
        target: view.panel
        function onChanged() { view.markdownEditing = view.panel.kind === "markdown" && view.panel.markdownIsEmpty }
        enabled: false
    }
}
