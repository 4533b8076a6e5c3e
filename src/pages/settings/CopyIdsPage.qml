import QtQuick
import App.Theme
import App.Views.Settings

// "/settings/diagnostics/copy": the user ID, the auth token (twelve bullets, never the token) and
// the version, each copied with one tap. A row without a value shows "—" and does not react; the
// token row shows a spinner while the token is read, and ignores taps meanwhile.
AppScaffold {
    id: page
    objectName: "copyIdsPage"
    property var route: ({})
    title: "Copy IDs"
    showBack: true
    scrollable: true

    readonly property CopyIdsViewModel viewModel: CopyIdsViewModel {}

    Column {
        width: Math.min(600, parent.width - 32)
        x: (parent.width - width) / 2
        topPadding: 16
        bottomPadding: 24
        spacing: 12
        Repeater {
            model: page.viewModel.rows
            SettingsNavCard {
                id: copyRow
                required property var modelData
                readonly property bool rowBusy: modelData.key === "token" && page.viewModel.busy
                objectName: "copyRow_" + modelData.key
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.value
                subtitleTabular: true
                enabled: modelData.enabled
                opacity: enabled ? 1 : 0.6
                trailing: Component {
                    Item {
                        width: 20; height: 20
                        SpinnerIndicator {
                            objectName: "copyRowSpinner"
                            anchors.fill: parent
                            visible: copyRow.rowBusy
                        }
                        SvgIcon {
                            objectName: "copyRowIcon"
                            anchors.fill: parent
                            visible: !copyRow.rowBusy && copyRow.enabled
                            source: "assets/icons/ui_copy.svg"
                            color: AppTheme.txtSecondary
                        }
                    }
                }
                onClicked: page.viewModel.copy(modelData.key)
            }
        }
    }
}
