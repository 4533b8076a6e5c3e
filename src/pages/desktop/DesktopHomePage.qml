import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The landing page of conversation mode at desktop widths: the brand mark and four prompts. A
// prompt only fills the floating composer's draft; sending is the composer's.
Rectangle {
    id: page
    objectName: "desktopHomePage"
    property var route: ({})
    color: AppTheme.bg
    readonly property var presets: [
        { id: "social_media", title: "What is happening on Social Media?", prompt: "What is happening on Social Media?" },
        { id: "team_review", title: "What's my team doing?", prompt: "What's my team doing?" },
        { id: "analytics_overview", title: "Get me analytics from last week", prompt: "Get me analytics from last week" },
        { id: "supporters_overview", title: "How is our supporter base doing?", prompt: "How is our supporter base doing?" }
    ]
    PageScaffold { anchors.fill: parent; hideMiddleToggles: false }

    // The page is a new conversation's start: what the user types goes into the composer. Asked
    // after the turn that made the page, as the shell's frame takes the focus when it is made.
    function composerTakesTheKeys() { if (AppScope.composer) AppScope.composer.requestFocus() }
    Timer { id: keysToComposer; interval: 0; onTriggered: page.composerTakesTheKeys() }
    Component.onCompleted: keysToComposer.start()

    Column {
        id: content
        width: Math.min(920, parent.width - 64)
        anchors.horizontalCenter: parent.horizontalCenter
        // Flexible space above and below in the ratio 3 to 2.
        y: Math.max(0, (parent.height - height) * 0.6)
        SvgIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96; height: 96
            source: ShellViewState.monogramAsset
            color: AppTheme.txtPrimary
            opacity: 0.5
        }
        Item { width: 1; height: 56 }
        Grid {
            id: grid
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            columnSpacing: 16
            rowSpacing: 14
            readonly property real tileWidth: (Math.min(680, content.width) - columnSpacing) / 2
            // Two lines of the tile's text with its 12 px above and below: in a narrow main pane
            // the 3.8 ratio alone would leave room for one line, and a prompt would be cut there.
            readonly property real twoLineHeight: Math.ceil(tileFont.height) * 2 + 24
            FontMetrics { id: tileFont; font.pixelSize: 15 }
            Repeater {
                model: page.presets
                delegate: AbstractButton {
                    id: tile
                    required property var modelData
                    objectName: "prompt_" + modelData.id
                    width: grid.tileWidth
                    height: Math.max(width / 3.8, grid.twoLineHeight)
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.title
                    background: Item {
                        ElegantShadow {
                            target: card
                            radius: 16
                            visible: !AppTheme.isDark
                            shadows: tile.hovered ? [{ color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.07), dx: 0, dy: 3, blur: 16, spread: 0 }]
                                                  : [{ color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03), dx: 0, dy: 1, blur: 6, spread: 0 }]
                        }
                        Rectangle {
                            id: card
                            anchors.fill: parent
                            radius: 16
                            color: AppTheme.bgCard
                            border.width: AppTheme.hairline
                            border.color: AppTheme.withAlpha(AppTheme.bdrNeutral, tile.hovered ? 0.20 : 0.10)
                            Behavior on border.color { ColorAnimation { duration: 150 } }
                        }
                        FocusRing { control: tile; ringRadius: 16 }
                    }
                    contentItem: Text {
                        objectName: "promptTitle"
                        textFormat: Text.PlainText
                        leftPadding: 18; rightPadding: 18; topPadding: 12; bottomPadding: 12
                        text: tile.modelData.title
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppTheme.txtPrimary
                        font.pixelSize: 15
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    // The draft is replaced, never appended to, and the composer takes the keys
                    // with it, so Return sends it.
                    onClicked: {
                        if (AppScope.composer && AppScope.composer.draft !== undefined)
                            AppScope.composer.draft = modelData.prompt
                        page.composerTakesTheKeys()
                    }
                }
            }
        }
    }
}
