import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Dashboard

// The narrow home's widgets one large card at a time: a header with the position, the chevrons
// and the breathing monogram, the cards paged sideways (each 92 % of the width, so the
// neighbours show at the sides), a static skeleton card while the first load has nothing yet,
// and a pull-down on a card to refresh.
Item {
    id: carousel
    objectName: "mobileWidgetCarousel"
    property var vm: null                 // the page's view model: tiles, taps and dismissals
    property int count: vm ? vm.count : 0
    property bool isLoading: false
    property bool isStreaming: false
    property string monogram: ""
    property int currentPage: 0
    readonly property bool compiling: CarouselRules.compiling(count, isLoading)
    readonly property bool breathing: CarouselRules.breathing(isLoading, isStreaming)
    signal refreshRequested()
    visible: count > 0 || isLoading

    // From the card the header counts (the list may not have laid out its first card yet).
    function goNext() { pages.currentIndex = Math.min(currentPage + 1, count - 1) }
    function goPrev() { pages.currentIndex = Math.max(currentPage - 1, 0) }

    // Puts the card the header counts where the list's range places it. Cards laid out just as the
    // list gets its width (a restart: the kept widgets are there as the window settles) keep the
    // start the list worked out with no range yet, the first card at the very edge, and
    // positionViewAtIndex stops at that start: the card is moved to its place by hand.
    function placeCurrentPage() {
        if (pages.width <= 0 || pages.count <= currentPage)
            return
        pages.positionViewAtIndex(currentPage, ListView.Center)
        pages.currentIndex = currentPage
        const card = pages.itemAtIndex(currentPage)
        if (card)
            pages.contentX = card.x - pages.preferredHighlightBegin
    }

    // Once the list has taken its new width and its cards theirs.
    Timer { id: placeAfterLayout; interval: 0; onTriggered: carousel.placeCurrentPage() }

    onCountChanged: {
        const page = CarouselRules.clampedPage(currentPage, count)
        if (page !== currentPage) {
            currentPage = page
            Qt.callLater(function() { if (pages && pages.count > page) pages.positionViewAtIndex(page, ListView.Center) })
        }
    }

    Row {
        id: header
        objectName: "carouselHeader"
        anchors.horizontalCenter: parent.horizontalCenter
        height: 40
        spacing: 0
        leftPadding: 8; rightPadding: 8; topPadding: 4; bottomPadding: 4
        ChevronButton {
            objectName: "previousInsight"
            visible: !carousel.compiling
            glyph: "assets/icons/ui_chevron_left.svg"
            tip: "Previous insight"
            active: CarouselRules.previousEnabled(carousel.currentPage, carousel.count)
            onActivated: carousel.goPrev()
        }
        Item { width: carousel.compiling ? 0 : 6; height: 1 }
        SvgIcon {
            id: mark
            objectName: "carouselMonogram"
            anchors.verticalCenter: parent.verticalCenter
            width: 32; height: 32
            source: carousel.monogram
            color: carousel.breathing ? (AppTheme.isDark ? AppTheme.txtSecondary : Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.8))
                                      : AppTheme.withAlpha(AppTheme.txtPrimary, 0.85)
            opacity: carousel.breathing ? breath : 1
            property real breath: 1
            SequentialAnimation {
                running: carousel.breathing
                loops: Animation.Infinite
                NumberAnimation { target: mark; property: "breath"; from: 0.3; to: 1.0; duration: 4000; easing.type: Easing.InOutQuad }
                NumberAnimation { target: mark; property: "breath"; from: 1.0; to: 0.3; duration: 4000; easing.type: Easing.InOutQuad }
                onRunningChanged: if (!running) mark.breath = 1
            }
        }
        Item { width: 10; height: 1 }
        AppText {
            objectName: "carouselLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: CarouselRules.label(carousel.currentPage, carousel.count, carousel.isLoading, carousel.isStreaming)
            size: 15; weight: 500
            letterSpacing: 1.6
            color: AppTheme.txtSecondary
        }
        Item { width: carousel.compiling ? 0 : 6; height: 1 }
        ChevronButton {
            objectName: "nextInsight"
            visible: !carousel.compiling
            glyph: "assets/icons/ui_chevron_right.svg"
            tip: "Next insight"
            active: CarouselRules.nextEnabled(carousel.currentPage, carousel.count)
            onActivated: carousel.goNext()
        }
    }

    Item {
        id: body
        anchors { top: header.bottom; topMargin: 6; left: parent.left; right: parent.right; bottom: parent.bottom }

        MobileSkeletonCard {
            anchors.fill: parent
            anchors.leftMargin: 8 + parent.width * 0.04
            anchors.rightMargin: 8 + parent.width * 0.04
            anchors.topMargin: 4; anchors.bottomMargin: 4
            visible: carousel.compiling
        }

        ListView {
            id: pages
            objectName: "carouselPages"
            anchors.fill: parent
            visible: !carousel.compiling
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: width * 0.04
            preferredHighlightEnd: width * 0.96
            highlightMoveDuration: 280
            // The card after the next one is made ahead, between frames, while the list is still:
            // the card that slides in never has to be made in the middle of its slide.
            cacheBuffer: width
            boundsBehavior: Flickable.StopAtBounds
            clip: false
            // Pages added or taken away at the end: a change of the count keeps the card shown.
            model: CarouselPagesModel { count: carousel.count }
            onCurrentIndexChanged: if (currentIndex >= 0 && currentIndex !== carousel.currentPage) carousel.currentPage = currentIndex
            onPreferredHighlightBeginChanged: placeAfterLayout.restart()
            // A scope of its own: the list hands the focus to the card it makes current, and the
            // card passes it on to the control the keys reached in it, instead of taking it itself.
            delegate: FocusScope {
                id: card
                required property int index
                width: pages.width * 0.92
                height: pages.height
                readonly property var tile: carousel.vm ? carousel.vm.tileAt(index, height - 8, carousel.vm.revision) : ({})
                // The keys moved into this card (Tab from the one before, Shift+Tab from the one
                // after): it becomes the current one and slides in as the chevrons bring it.
                onActiveFocusChanged: if (activeFocus) pages.currentIndex = index
                opacity: tile.dismissing ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 300 } }
                Flickable {
                    id: scroller
                    objectName: "cardScroller"
                    anchors.fill: parent
                    anchors.leftMargin: 8; anchors.rightMargin: 8; anchors.topMargin: 4; anchors.bottomMargin: 4
                    contentHeight: Math.max(height + 1, tileLoader.implicitHeight)
                    boundsBehavior: Flickable.DragOverBounds
                    flickableDirection: Flickable.VerticalFlick
                    clip: true
                    PullToRefresh { target: scroller; onRefresh: carousel.refreshRequested() }
                    // A card comes into the list while the one before it slides away: its tile is
                    // made between frames, a slice at a time, not in the middle of one.
                    Loader {
                        id: tileLoader
                        objectName: "cardTileLoader"
                        width: scroller.width
                        height: scroller.height
                        asynchronous: true
                        sourceComponent: WidgetTile {
                            tile: card.tile
                            vm: carousel.vm
                            sectioned: true
                            fillHeight: true
                        }
                    }
                }
            }
        }

        // The pull-to-refresh indicator while a refresh runs.
        Rectangle {
            objectName: "carouselRefreshing"
            visible: carousel.vm ? carousel.vm.refreshing : false
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 36; height: 36; radius: 18
            color: AppTheme.bgCard
            SpinnerIndicator { anchors.centerIn: parent; width: 20; height: 20 }
        }
    }

    component ChevronButton: AbstractButton {
        id: chevron
        property string glyph
        property string tip
        property bool active: false
        signal activated()
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: 36; height: 36
        opacity: active ? 0.55 : 0
        enabled: active
        focusPolicy: active ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: tip
        Behavior on opacity { NumberAnimation { duration: 200 } }
        onClicked: activated()
        Keys.onReturnPressed: activated()
        background: Item { FocusRing { control: chevron; ringRadius: 18 } }
        contentItem: Item { SvgIcon { anchors.centerIn: parent; width: 22; height: 22; source: chevron.glyph; color: AppTheme.txtSecondary } }
        AppToolTip { visible: chevron.hovered && chevron.active; text: chevron.tip }
    }
}
