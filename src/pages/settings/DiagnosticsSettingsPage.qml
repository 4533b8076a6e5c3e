import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "/settings/diagnostics": the support actions. "Upload Logs" only for the admin and debug roles;
// "Copy" opens the copy sheet; "Contact us" and "New Flow" replace this page (no push), "New Flow"
// after the vertical onboarding state is cleared.
AppScaffold {
    id: page
    objectName: "diagnosticsSettingsPage"
    property var route: ({})
    title: "Diagnostics"
    showBack: true
    scrollable: true

    readonly property DiagnosticsSettingsViewModel viewModel: DiagnosticsSettingsViewModel {}
    readonly property var rows: {
        const all = [
            { key: "upload", glyph: "assets/icons/ui_upload.svg", title: "Upload Logs", subtitle: "Send recent device logs to support for debugging." },
            { key: "copy", glyph: "assets/icons/ui_copy.svg", title: "Copy", subtitle: "User ID, auth token, or version number." },
            { key: "contact", glyph: "assets/icons/ui_envelope.svg", title: "Contact us", subtitle: "Open the in-app contact form." },
            { key: "newFlow", glyph: "assets/icons/ui_rocket.svg", title: "New Flow", subtitle: "Re-enter the vertical onboarding prototype from step 1." }
        ]
        return viewModel.showsUploadLogs ? all : all.slice(1)
    }

    function openCopySheet() {
        const sheet = copySheet.createObject(page) as CopyOptionsSheet
        sheet.open()
        return sheet
    }
    function act(key) {
        if (key === "upload")
            DiagnosticsActions.uploadLogs(page)
        else if (key === "copy")
            openCopySheet()
        else if (key === "contact")
            AppScope.router.go("/settings/contact")
        else if (key === "newFlow")
            viewModel.startNewFlow()
    }

    Component { id: copySheet; CopyOptionsSheet { onClosed: destroy() } }

    Column {
        width: Math.min(600, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 12
        Repeater {
            model: page.rows
            SettingsNavCard {
                required property var modelData
                objectName: "diagRow_" + modelData.key
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.subtitle
                enabled: modelData.key !== "newFlow" || !page.viewModel.busy
                onClicked: page.act(modelData.key)
            }
        }
    }
}
