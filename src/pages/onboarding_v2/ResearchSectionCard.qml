import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import App.Core
import App.Theme
import App.Views.Settings

// One section of the research page: its title and description over the findings, a line each,
// to edit; "Looks right" while the text is the one generated, which collapses the section to a
// row that opens it again. A section that failed offers "Retry".
Item {
    id: card
    objectName: "researchSection-" + (section ? section.substepId : "")
    required property var section
    signal retry()
    signal confirm()
    signal expand()
    implicitHeight: section && section.confirmed ? collapsed.height : full.implicitHeight

    // Folding the card hides what had the keyboard ("Looks right", the editor), and opening it
    // hides the row that was pressed; a hidden item keeps the focus unseen. So the focus goes on
    // to what now shows in its place: the row once folded, the findings once opened, with the
    // ring only when the keys had brought it there (a click shows none).
    readonly property bool folded: !!(section && section.confirmed)
    function holdsFocus(part) {
        for (let item = card.Window.activeFocusItem; item; item = item.parent)
            if (item === part)
                return true
        return false
    }
    // A control tells by its visualFocus whether the keys brought it the focus; another item
    // unless a click gave it.
    function keysBrought(item) {
        if (!item)
            return false
        return item.visualFocus !== undefined ? item.visualFocus === true : !FocusArrivals.byPointer(item)
    }
    function reasonToPassOn() {
        return keysBrought(card.Window.activeFocusItem) ? Qt.TabFocusReason : Qt.MouseFocusReason
    }
    onFoldedChanged: {
        if (folded && holdsFocus(full)) {
            collapsed.forceActiveFocus(reasonToPassOn())
        } else if (!folded && holdsFocus(collapsed)) {
            const reason = reasonToPassOn()
            const next = editorLoader.item || collapsed.nextItemInFocusChain(true)
            if (next)
                next.forceActiveFocus(reason)
        }
    }

    AbstractButton {
        id: collapsed
        objectName: "sectionCollapsed"
        visible: card.section && card.section.confirmed
        width: card.width
        height: 52
        activeFocusOnTab: true
        Keys.onReturnPressed: clicked()
        Keys.onSpacePressed: clicked()
        onClicked: card.expand()
        Accessible.name: card.section ? card.section.title : ""
        background: Rectangle {
            radius: 10
            color: collapsed.hovered ? AppTheme.bgSecondary : AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight
            FocusRing { control: collapsed; ringRadius: 10 }
        }
        contentItem: Item {
            SvgIcon {
                id: tick
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 18; height: 18
                source: "assets/icons/ui_check.svg"
                color: AppTheme.accent
            }
            AppText {
                anchors.left: tick.right
                anchors.leftMargin: 10
                anchors.right: looksRightTag.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: card.section ? card.section.title : ""
                textStyle: "titleSmall"
                color: AppTheme.txtPrimary
            }
            AppText {
                id: looksRightTag
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Looks right"
                textStyle: "labelSmall"
                color: AppTheme.txtTertiary
            }
        }
    }

    ElegantCard {
        id: full
        visible: !(card.section && card.section.confirmed)
        width: card.width
        spacing: 10
        AppText {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: card.section ? card.section.title : ""
            textStyle: "titleMedium"
            color: AppTheme.txtPrimary
        }
        AppText {
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: card.section ? card.section.description : ""
            textStyle: "bodySmall"
            color: AppTheme.txtSecondary
        }
        // Loading.
        Item {
            visible: card.section && card.section.status === "loading"
            width: parent.width
            height: visible ? 136 : 0
            OnboardingSkeleton { objectName: "sectionSkeleton"; y: 8; width: parent.width; height: 120; interactive: false }
        }
        // Failed.
        Item {
            objectName: "sectionError"
            visible: card.section && card.section.status === "error"
            width: parent.width
            height: visible ? Math.max(errorText.implicitHeight, retryButton.implicitHeight) : 0
            AppText {
                id: errorText
                anchors.left: parent.left
                anchors.right: retryButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.Wrap
                text: "We couldn't load this section right now."
                textStyle: "bodySmall"
                color: AppTheme.errorText
            }
            TextActionButton {
                id: retryButton
                objectName: "sectionRetry"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Retry"
                textColor: AppTheme.accent
                onClicked: card.retry()
            }
        }
        // Ready: the findings, one per line. Made anew each time the section becomes ready, so
        // it starts from the section's text.
        Loader {
            id: editorLoader
            active: card.section && card.section.status === "ready"
            visible: active
            width: parent.width
            sourceComponent: ElegantTextField {
                objectName: "sectionEditor"
                width: editorLoader.width
                minLines: 4
                maxLines: 14
                hint: "No findings yet. Add what we missed, one per line."
                text: card.section.text
                readOnly: card.section.taken
                onEdited: (value) => card.section.text = value
            }
        }
        Item {
            visible: card.section && card.section.showLooksRight
            width: parent.width
            height: visible ? looksRight.implicitHeight : 0
            TextActionButton {
                id: looksRight
                objectName: "sectionLooksRight"
                anchors.right: parent.right
                text: "Looks right"
                textColor: AppTheme.accent
                onClicked: card.confirm()
            }
        }
    }
}
