import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Profile

// "/profile/playbooks" ("What I know about you"): the rules the assistant honours, in their eight
// sections, searched and narrowed by category as the user types; a rule is edited in place or
// removed from its menu; "Teach me a rule" hands the composer its opening words.
PageScaffold {
    id: page
    objectName: "playbooksPage"
    property var route: ({})
    property alias viewModel: rules
    title: "What I know about you"
    showBack: true

    PlaybooksPageViewModel { id: rules }
    Component.onCompleted: rules.start()

    Column {
        anchors.fill: parent
        PageIntroCard {
            id: intro
            x: Math.max(16, (parent.width - 1280) / 2)
            width: Math.min(1280, parent.width - 32)
            cardId: "profile.playbooks"
            eyebrow: "What are"
            title: "Playbooks"
            body: "Rules and preferences I follow across our conversations. Things you'd tell a new EA on day one."
            example: "\"Never schedule meetings before 11am\" or \"Never quote prices to vendors I haven't worked with before.\""
        }
        Item {
            id: filterHeader
            objectName: "playbookFilters"
            visible: rules.showFilters
            width: parent.width
            height: visible ? 86 : 0
            ElegantFilterBar {
                id: filterBar
                x: Math.max(16, (parent.width - 1280) / 2)
                y: 8
                width: Math.min(1280, parent.width - 32)
                PageSearchField {
                    id: search
                    objectName: "playbookSearch"
                    width: filterBar.width - 24 - category.width - 8
                    height: 46
                    hintText: "Search your rules"
                    onTextEdited: t => rules.setSearch(t)
                    onCleared: rules.setSearch("")
                }
                ElegantDropdownButton {
                    id: category
                    objectName: "categoryDropdown"
                    width: Math.min(320, filterBar.width / 3)
                    height: 46
                    label: rules.categoryLabel
                    onClicked: categoryMenu.open()
                    ElegantPopup {
                        id: categoryMenu
                        objectName: "categoryMenu"
                        anchor: category
                        align: "end"
                        menuWidth: 260
                        items: rules.categoryItems
                        onSelected: value => rules.setCategory(value)
                    }
                }
            }
        }
        Item {
            id: listArea
            width: parent.width
            height: page.height - y
            // Keys that fall to the list from a rule (its Save disabled while it saves, the rule
            // removed) go back to that rule's menu, or to the row now in its place, instead of
            // staying on the list, where the next Tab would start again from its top.
            ListFocusKeeper { area: listArea }
            Column {
                objectName: "playbookPlaceholders"
                visible: rules.showPlaceholders
                x: Math.max(16, (parent.width - 1280) / 2)
                width: Math.min(1280, parent.width - 32)
                spacing: 12
                topPadding: 8
                Repeater {
                    model: rules.showPlaceholders ? 4 : 0
                    delegate: ElegantCard {
                        width: parent.width
                        spacing: 10
                        Rectangle { width: 180; height: 14; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.3) }
                        Rectangle { width: parent.width; height: 12; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.2) }
                        Rectangle { width: 220; height: 12; radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.2) }
                    }
                }
            }
            Flickable {
                id: errorFlick
                anchors.fill: parent
                visible: !rules.showPlaceholders && rules.errorMessage !== ""
                contentHeight: errorCard.height + 32
                boundsBehavior: Flickable.DragOverBounds
                PullToRefresh { target: errorFlick; onRefresh: rules.reload() }
                ElegantCard {
                    id: errorCard
                    objectName: "playbookError"
                    x: Math.max(16, (parent.width - 1280) / 2)
                    y: 16
                    width: Math.min(1280, errorFlick.width - 32)
                    accentColor: AppTheme.accent
                    Item {
                        width: parent.width
                        height: 20
                        SvgIcon { width: 18; height: 18; source: "assets/icons/ui_warning.svg"; color: AppTheme.accent }
                        AppText { x: 26; text: rules.errorMessage; color: AppTheme.txtPrimary }
                    }
                }
            }
            ListView {
                id: list
                objectName: "playbookList"
                anchors.fill: parent
                visible: !rules.showPlaceholders && rules.errorMessage === ""
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                model: rules.rows
                bottomMargin: 24
                readonly property real rowX: Math.max(16, (width - 1280) / 2)
                readonly property real rowWidth: Math.min(1280, width - 32)
                PullToRefresh { target: list; onRefresh: rules.reload() }
                header: Column {
                    x: list.rowX
                    width: list.rowWidth
                    spacing: 12
                    topPadding: 8
                    bottomPadding: 12
                    ElegantCard {
                        objectName: "playbookListIntro"
                        width: parent.width
                        spacing: 6
                        Row {
                            spacing: 8
                            SvgIcon { width: 18; height: 18; source: "assets/icons/notes.svg"; color: AppTheme.accent }
                            AppText { text: "What I'm honoring for you"; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
                        }
                        AppText {
                            width: parent.width
                            text: "Below are the durable rules and preferences I've been honoring across our conversations. Edit a rule, remove one that no longer fits, or teach me a new one in chat \u2014 I'll honor any change right away."
                            color: AppTheme.txtSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                    ElegantCard {
                        objectName: "playbookEmpty"
                        visible: rules.isEmpty
                        width: parent.width
                        spacing: 8
                        AppText { text: "I haven't learned any rules yet"; textStyle: "bodyLarge"; weight: 600; color: AppTheme.txtPrimary }
                        AppText {
                            width: parent.width
                            text: "I'll capture rules as you tell me things \u2014 \"I prefer email over Slack\", \"Never schedule before 10 AM\". Or type one below to add it now."
                            color: AppTheme.txtSecondary
                            wrapMode: Text.Wrap
                        }
                        PrimaryButton { objectName: "teachRule"; text: "Teach me a rule"; onClicked: rules.teachRule() }
                    }
                    AppText {
                        objectName: "playbookNoMatch"
                        visible: rules.noMatch
                        text: "No rules match your search or filter."
                        color: AppTheme.txtSecondary
                    }
                }
                delegate: PlaybookRow {
                    x: list.rowX
                    width: list.rowWidth
                    viewModel: rules
                }
            }
        }
    }
}
