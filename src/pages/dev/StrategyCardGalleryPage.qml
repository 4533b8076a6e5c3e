import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Chat
import App.Views.Dev

// "/_dev/strategy-card": the chat's strategy ratification card over built-in drafts, picked by a
// row of chips, with a note under the card on what the draft exercises. Nothing reaches the
// service: the card's two buttons only show a one-second snack bar naming the button.
PageScaffold {
    id: page
    objectName: "strategyCardGalleryPage"
    property var route: ({})
    readonly property alias gallery: gallery
    title: "Strategy card \u2014 design sandbox"
    actions: []

    StrategyCardGalleryModel { id: gallery }

    Flickable {
        id: scroller
        objectName: "galleryScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: 24
            y: 16
            width: scroller.width - 48

            Flow {
                objectName: "fixturePicker"
                width: parent.width
                spacing: 8
                Repeater {
                    model: gallery.labels
                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        required property int index
                        readonly property bool selected: index === gallery.selectedIndex
                        objectName: "fixtureChip-" + index
                        text: modelData
                        leftPadding: 12
                        rightPadding: 12
                        topPadding: 8
                        bottomPadding: 8
                        hoverEnabled: true
                        activeFocusOnTab: true
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: gallery.select(index)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        background: Rectangle {
                            radius: height / 2
                            color: chip.selected ? AppTheme.withAlpha("#D97548", 0.12)
                                                 : chip.pressed ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.12)
                                                 : chip.hovered ? AppTheme.withAlpha(AppTheme.txtTertiary, 0.06) : AppTheme.bgCard
                            border.width: 0.6
                            border.color: chip.selected ? AppTheme.withAlpha("#D97548", 0.40) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.20)
                            FocusRing { control: chip; ringRadius: parent.radius }
                        }
                        contentItem: AppText {
                            objectName: "chipLabel"
                            text: chip.text
                            size: 13
                            weight: chip.selected ? 600 : 500
                            color: chip.selected ? "#D97548" : AppTheme.txtPrimary
                        }
                    }
                }
            }

            Item { width: 1; height: 20 }

            Item {
                width: parent.width
                height: cardHolder.height
                Item {
                    id: cardHolder
                    x: (parent.width - width) / 2
                    width: Math.min(720, parent.width)
                    height: card.implicitHeight
                    StrategyDraftRatificationCardV3 {
                        id: card
                        model: gallery.card
                        busy: false
                        width: cardHolder.width
                        onLockIn: snack.show("Lock it in tapped")
                        onTweak: snack.show("Tweak something tapped")
                    }
                }
            }

            Item { width: 1; height: 24 }

            Item {
                width: parent.width
                height: notesBox.visible ? notesBox.height : 0
                Rectangle {
                    id: notesBox
                    objectName: "fixtureNotes"
                    visible: gallery.notes.length > 0
                    x: (parent.width - width) / 2
                    width: Math.min(720, parent.width)
                    height: notesText.implicitHeight + 24
                    radius: 8
                    color: AppTheme.withAlpha(AppTheme.txtTertiary, 0.05)
                    AppText {
                        id: notesText
                        objectName: "fixtureNotesText"
                        x: 12
                        y: 12
                        width: parent.width - 24
                        text: gallery.notes
                        size: 13
                        italic: true
                        color: AppTheme.txtSecondary
                        wrapMode: Text.Wrap
                        elide: Text.ElideNone
                    }
                }
            }
        }
    }

    // The gallery's snack bar: the button's name for one second, then gone.
    Rectangle {
        id: snack
        objectName: "gallerySnack"
        property string message
        readonly property alias hideAfterMs: snackTimer.interval
        function show(text) { message = text; visible = true; snackTimer.restart() }
        visible: false
        z: 10
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        height: 48
        radius: 8
        color: AppTheme.isDark ? "#EDEDED" : "#323232"
        AppText {
            objectName: "gallerySnackText"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            text: snack.message
            size: 14
            color: AppTheme.isDark ? "#1A1A1A" : "white"
        }
        Timer { id: snackTimer; objectName: "gallerySnackTimer"; interval: 1000; onTriggered: snack.visible = false }
    }
}
