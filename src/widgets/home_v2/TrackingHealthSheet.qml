import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Core
import App.Theme

// "Tracker check-in": a tracker that went quiet or keeps failing; the silence is expected, the
// tracker is paused, or it is reported as broken. closedWith("acknowledged" | "paused" |
// "reportedBroken"), or null when closed without a decision. Pause and report are off for a member
// who may not change the account's trackers.
ElegantModalSheet {
    id: sheet
    objectName: "trackingHealthSheet"
    property alias model: checkIn
    title: "Tracker check-in"
    scrollable: true
    onAboutToHide: checkIn.dismiss()
    // The keys start on the first button the user may press: Space or Return answers at once, and
    // opened from the keys it shows its ring.
    firstField: primary.enabled ? primary : firstText.enabled ? firstText : secondText
    // While a pause or a report is on its way the sheet stays: it closes with it, and the row
    // leaves its tile.
    closePolicy: checkIn.busy ? T.Popup.NoAutoClose
                 : typedInto ? T.Popup.CloseOnEscape : T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

    TrackingHealthSheetModel {
        id: checkIn
        onDecided: function(decision) { sheet.closeWith(decision) }
    }

    AppText { width: parent.width; text: checkIn.title; size: 14; weight: 600; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 4 }
    AppText { width: parent.width; text: checkIn.subtitle; size: 12; color: AppTheme.txtSecondary }
    Item { width: 1; height: 16 }
    AppText { objectName: "trackerHeading"; width: parent.width; text: checkIn.heading; size: 16; weight: 600; lineHeightFactor: 1.4; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 8 }
    AppText { width: parent.width; text: checkIn.body; size: 16; lineHeightFactor: 1.4; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 12; visible: checkIn.showsLastError }
    Rectangle {
        objectName: "trackerLastError"
        visible: checkIn.showsLastError
        width: parent.width
        height: lastErrorText.implicitHeight + 24
        radius: 6
        color: "#0AD85548"
        border.width: 1
        border.color: "#1FD85548"
        AppText {
            id: lastErrorText
            x: 12; y: 12
            width: parent.width - 24
            text: "Last error: " + checkIn.lastError
            font.family: AppTheme.monoFontFamily
            size: 12; color: AppTheme.txtPrimary
            wrapMode: Text.Wrap; elide: Text.ElideNone
        }
    }
    Item { width: 1; height: 12; visible: checkIn.error !== "" }
    AppText { objectName: "trackerError"; visible: checkIn.error !== ""; width: parent.width; text: checkIn.error; size: 12; weight: 500; color: "#CA5D00"; wrapMode: Text.Wrap; elide: Text.ElideNone }
    Item { width: 1; height: 20 }
    PrimaryButton {
        id: primary
        objectName: "trackerPrimary"
        width: parent.width
        // The quiet variant keeps its label while a pause or report is under way.
        text: checkIn.busy && checkIn.broken ? "" : checkIn.primaryLabel
        enabled: !checkIn.busy && checkIn.primaryAllowed
        onClicked: checkIn.press(0)
        SpinnerIndicator { anchors.centerIn: parent; visible: checkIn.busy && checkIn.broken; width: 16; height: 16; color: "white" }
        // A failed pause or report is told by a toast too: it stands clear of the buttons, which
        // try again, instead of lying over them at the sheet's foot.
        ToastClearArea {}
    }
    Item { width: 1; height: 8 }
    TextActionButton {
        id: firstText
        objectName: "trackerFirst"
        width: parent.width
        text: checkIn.firstLabel
        enabled: !checkIn.busy && checkIn.firstAllowed
        textColor: checkIn.firstAllowed ? AppTheme.txtPrimary : AppTheme.txtTertiary
        onClicked: checkIn.press(1)
        ToastClearArea {}
    }
    Item { width: 1; height: 4 }
    TextActionButton {
        id: secondText
        objectName: "trackerSecond"
        width: parent.width
        text: checkIn.secondLabel
        enabled: !checkIn.busy && checkIn.secondAllowed
        textColor: checkIn.secondAllowed ? AppTheme.txtSecondary : AppTheme.txtTertiary
        onClicked: checkIn.press(2)
        ToastClearArea {}
    }
}
