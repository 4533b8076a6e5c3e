import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Why a platform rejected a campaign, ad set or ad: a small warning icon with the plain-English
// reason as its tooltip; a click opens the details ("Heads up — there's an issue").
AbstractButton {
    id: indicator
    objectName: "rejectionIndicator"
    property var rejection: ({})
    readonly property string plain: rejection && rejection.plainEnglish ? rejection.plainEnglish : ""
    readonly property string suggested: rejection && rejection.suggestedAction ? rejection.suggestedAction : ""
    width: 20
    height: 20
    activeFocusOnTab: true
    hoverEnabled: true
    Accessible.name: "Heads up — there's an issue"
    ToolTipSlot { shown: indicator.hovered; delay: 400; text: indicator.suggested.length > 0 ? indicator.plain + "\n\nTry: " + indicator.suggested : indicator.plain }
    background: Item { FocusRing { control: indicator; ringRadius: 10 } }
    contentItem: SvgIcon { source: "assets/icons/ui_warning.svg"; color: AppTheme.accent }
    // The details are made when asked for: a table of thousands of campaigns carries one mark a
    // rejected row, and a dialog each would cost more than the rows.
    onClicked: {
        const dialog = detailsDialog.createObject(indicator)
        dialog.answered.connect(function() { dialog.destroy() })
        dialog.open()
    }

    Component {
        id: detailsDialog
        ElegantDialogFrame {
            id: details
            objectName: "rejectionDetails"
            maxWidth: 420
            // Return closes it, as its one button "Got it" does.
            onSubmitRequested: details.closeWith(true)
            Column {
                width: parent ? parent.width : 360
                spacing: 12
                Row {
                    spacing: 8
                    SvgIcon { width: 18; height: 18; source: "assets/icons/ui_warning.svg"; color: AppTheme.accent }
                    AppText { text: "Heads up — there's an issue"; weight: 600 }
                }
                AppText { width: parent.width; wrapMode: Text.Wrap; text: indicator.plain }
                AppText { visible: indicator.suggested.length > 0; text: "What I would try"; weight: 600; color: AppTheme.txtSecondary }
                AppText { visible: indicator.suggested.length > 0; width: parent.width; wrapMode: Text.Wrap; text: indicator.suggested }
                AppText {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "Platform code: " + (indicator.rejection && indicator.rejection.platformReason ? indicator.rejection.platformReason : "")
                    color: "#7D8590"
                }
                Row {
                    anchors.right: parent.right
                    TextActionButton { objectName: "gotIt"; text: "Got it"; onClicked: details.closeWith(true) }
                }
            }
        }
    }
}
