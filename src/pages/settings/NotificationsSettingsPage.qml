import QtQuick
import QtQuick.Controls.Basic
import App.Theme
import App.Views.Settings

// "/settings/notifications": per category the channels and the relevance threshold, the quiet
// hours and the digest times. Each change shows at once and is saved in the background (the view
// model gathers changes and sends one partial update); "Saving…" follows the first heading.
AppScaffold {
    id: page
    objectName: "notificationsSettingsPage"
    property var route: ({})
    title: "Notifications"
    showBack: true
    fullWidth: true

    readonly property NotificationsSettingsViewModel viewModel: NotificationsSettingsViewModel {}
    readonly property real columnWidth: expanded ? Math.max(0, Math.min(1280, width - 192)) : width - 32

    introCard: Component {
        PageIntroCard {
            cardId: "settings.notifications"
            eyebrow: "How loud should"
            title: "I be?"
            body: "Tell me how to reach you \u2014 by category, by channel, by hour. Quiet hours respected for everything except approvals and business alerts."
            example: "turn off push for raw feed posts but keep developments at high relevance scoring 8+."
        }
    }

    PageStates {
        id: states
        anchors.fill: parent
        viewModel: page.viewModel
        skeleton: skeletonView
        errorState: errorView
        content: page.viewModel.ready ? contentView : errorView
    }

    Component {
        id: skeletonView
        Item {
            objectName: "notificationsSkeleton"
            Column {
                width: page.columnWidth
                x: (parent.width - width) / 2
                topPadding: 16
                spacing: 12
                SkeletonBlock { width: 220; height: 14 }
                Repeater {
                    model: 4
                    ElegantCard {
                        width: parent.width
                        spacing: 10
                        SkeletonBlock { width: 180; height: 14 }
                        SkeletonBlock { width: Math.min(320, parent.width); height: 10 }
                        Repeater {
                            model: 3
                            Item {
                                width: parent.width; height: 22
                                SkeletonBlock { width: Math.min(200, parent.width - 60); height: 10; anchors.verticalCenter: parent.verticalCenter }
                                SkeletonBlock { width: 36; height: 18; radius: 9; anchors.right: parent.right }
                            }
                        }
                    }
                }
            }
        }
    }
    component SkeletonBlock: Rectangle { radius: 4; color: AppTheme.withAlpha(AppTheme.bdrNeutral, 0.25) }

    Component {
        id: errorView
        Item {
            ElegantCard {
                objectName: "notificationsError"
                width: page.columnWidth
                x: (parent.width - width) / 2
                y: 16
                accentColor: AppTheme.accent
                spacing: 8
                ElegantSectionLabel { text: "I had trouble loading your notification settings" }
                AppText {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: page.viewModel.errorMessage !== "" ? page.viewModel.errorMessage : "Something went sideways."
                    color: AppTheme.txtSecondary
                }
                TextActionButton { objectName: "notificationsRetry"; text: "Try again"; onClicked: page.viewModel.reload() }
            }
        }
    }

    component SectionHeading: Row {
        property alias text: label.text
        property bool saving: false
        spacing: 8
        topPadding: 8
        bottomPadding: 4
        ElegantSectionLabel { id: label; anchors.verticalCenter: parent.verticalCenter }
        SpinnerIndicator { visible: parent.saving; width: 12; height: 12; anchors.verticalCenter: parent.verticalCenter }
        AppText { objectName: "savingIndicator"; visible: parent.saving; text: "Saving\u2026"; size: 12; color: AppTheme.txtSecondary; anchors.verticalCenter: parent.verticalCenter }
    }

    component BreachCaption: Rectangle {
        objectName: "breachCaption"
        width: parent ? parent.width : 300
        height: breachText.implicitHeight + 20
        radius: 8
        color: AppTheme.withAlpha(AppTheme.accent, 0.10)
        SvgIcon { x: 10; y: 11; width: 16; height: 16; source: "assets/icons/ui_alert.svg"; color: AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent) }
        AppText {
            id: breachText
            x: 34; y: 10
            width: parent.width - 44
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            text: "These always reach you \u2014 even when quiet hours are on, even if you turn channels off."
            size: 13
            color: AppTheme.txtPrimary
        }
    }

    component ChannelSwitchRow: Item {
        id: channelRow
        property alias text: channelLabel.text
        property bool checked: false
        signal toggled(bool on)
        width: parent ? parent.width : 300
        height: 36
        AppText { id: channelLabel; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 64; color: AppTheme.txtPrimary; size: 14 }
        ElegantSwitch {
            id: toggle
            objectName: "switch_" + channelLabel.text
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: channelRow.checked
            focusPolicy: Qt.StrongFocus
            Accessible.name: channelLabel.text
            onToggled: channelRow.toggled(checked)
        }
    }

    component SuppressedChannelChip: AbstractButton {
        id: chip
        property bool selected: false
        property string glyph
        objectName: "chip_" + text
        checkable: false
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        implicitHeight: 34
        implicitWidth: chipRow.implicitWidth + 24
        Accessible.role: Accessible.CheckBox
        Accessible.checked: selected
        Accessible.name: text
        Keys.onSpacePressed: clicked()
        background: Rectangle {
            radius: 17
            color: chip.selected ? AppTheme.withAlpha(AppTheme.accent, 0.14) : "transparent"
            border.width: 1
            border.color: chip.selected ? AppTheme.accent : AppTheme.bdrLight
            Behavior on color { ColorAnimation { duration: 120 } }
            Behavior on border.color { ColorAnimation { duration: 120 } }
            FocusRing { control: chip; ringRadius: 17 }
        }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                SvgIcon { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; source: chip.selected ? "assets/icons/ui_check.svg" : chip.glyph; color: chip.selected ? (AppTheme.accentAdaptedFor(AppTheme.isDark, AppTheme.accent)) : AppTheme.txtSecondary }
                AppText { anchors.verticalCenter: parent.verticalCenter; text: chip.text; size: 13; weight: chip.selected ? Font.DemiBold : Font.Normal; color: AppTheme.txtPrimary }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // One flickable column, not a list view: every card is made once and stands among its
    // siblings in the order it is shown, so Tab walks the categories from the top, then the quiet
    // hours, then the digest (a list view makes its footer before its rows and puts the footer's
    // controls first in the keys' order).
    Component {
        id: contentView
        Flickable {
            id: list
            objectName: "notificationsList"
            clip: true
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // Tab walks the switches and sliders of every category; the list follows to show each.
            FocusFollower { flickable: list }
            Column {
                id: column
                width: list.width
                spacing: 12
                Item {
                    width: list.width
                    height: heading.height + 8 - parent.spacing
                    SectionHeading {
                        id: heading
                        objectName: "categoriesHeading"
                        x: (parent.width - page.columnWidth) / 2
                        text: "How would you like to hear from me?"
                        saving: page.viewModel.saving
                    }
                }
                Repeater {
                    model: page.viewModel.categories
                    delegate: Item {
                        id: cardSlot
                        required property var modelData
                        required property string key
                        width: list.width
                        height: card.height
                        ElegantCard {
                            id: card
                            objectName: "categoryCard_" + cardSlot.key
                            width: page.columnWidth
                            x: (parent.width - width) / 2
                            spacing: 6
                            AppText { width: parent.width; text: cardSlot.modelData.label; size: 16; weight: Font.DemiBold; color: AppTheme.txtPrimary }
                            AppText {
                                width: parent.width
                                visible: cardSlot.modelData.description !== ""
                                text: cardSlot.modelData.description
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                size: 13
                                color: AppTheme.txtSecondary
                            }
                            ChannelSwitchRow { text: "Send to phone"; checked: cardSlot.modelData.push; onToggled: (on) => page.viewModel.setChannel(cardSlot.key, "push", on) }
                            ChannelSwitchRow { text: "Email me"; checked: cardSlot.modelData.email; onToggled: (on) => page.viewModel.setChannel(cardSlot.key, "email", on) }
                            ChannelSwitchRow { text: "Show in my inbox"; checked: cardSlot.modelData.inApp; onToggled: (on) => page.viewModel.setChannel(cardSlot.key, "inApp", on) }
                            BreachCaption { visible: cardSlot.modelData.breaches }
                            Column {
                                visible: cardSlot.modelData.hasSlider
                                width: parent.width
                                spacing: 2
                                AppText {
                                    objectName: "relevanceText"
                                    width: parent.width
                                    text: "Only tell me about ones scoring " + cardSlot.modelData.score + " or higher"
                                    size: 13
                                    color: AppTheme.txtPrimary
                                }
                                ElegantSlider {
                                    id: slider
                                    objectName: "relevanceSlider"
                                    width: parent.width
                                    from: 5; to: 10; stepSize: 1
                                    snapMode: ElegantSlider.SnapAlways
                                    value: cardSlot.modelData.sliderValue
                                    focusPolicy: Qt.StrongFocus
                                    Accessible.name: "Relevance threshold"
                                    onMoved: page.viewModel.setRelevance(cardSlot.key, value)
                                    // The score being chosen, over the handle while it is dragged.
                                    AppToolTip {
                                        parent: slider.handle
                                        y: -implicitHeight - 6
                                        delay: 0
                                        visible: slider.pressed
                                        text: String(cardSlot.modelData.score)
                                    }
                                    FocusRing { control: slider; ringRadius: 8 }
                                }
                            }
                        }
                    }
                }
                Column {
                    id: settingsTail
                    width: list.width
                    bottomPadding: 32
                    spacing: 12
                    readonly property var quiet: page.viewModel.quietHours
                    readonly property var digest: page.viewModel.digest
                    Item {
                        width: parent.width; height: quietHeading.height
                        SectionHeading { id: quietHeading; x: (parent.width - page.columnWidth) / 2; text: "Quiet hours" }
                    }
                    Item {
                        width: parent.width; height: quietCard.height
                        ElegantCard {
                            id: quietCard
                            objectName: "quietHoursCard"
                            width: page.columnWidth
                            x: (parent.width - width) / 2
                            spacing: 10
                            ChannelSwitchRow { text: "Quiet hours"; checked: !!settingsTail.quiet.enabled; onToggled: (on) => page.viewModel.setQuietHoursEnabled(on) }
                            AppText { width: parent.width; wrapMode: Text.WordWrap; text: "I'll hold non-urgent notifications during this window."; size: 13; color: AppTheme.txtSecondary }
                            Row {
                                visible: !!settingsTail.quiet.enabled
                                spacing: 16
                                TimeField { label: "From"; hour: settingsTail.quiet.startHour || 0; minute: settingsTail.quiet.startMinute || 0; onPicked: (h, m) => page.viewModel.setQuietTime("start", h, m) }
                                TimeField { label: "Until"; hour: settingsTail.quiet.endHour || 0; minute: settingsTail.quiet.endMinute || 0; onPicked: (h, m) => page.viewModel.setQuietTime("end", h, m) }
                            }
                            AppText { visible: !!settingsTail.quiet.enabled; text: "What stays silent during the window"; size: 12; color: AppTheme.txtSecondary }
                            Row {
                                visible: !!settingsTail.quiet.enabled
                                spacing: 8
                                SuppressedChannelChip { text: "Phone push"; glyph: "assets/icons/ui_bell.svg"; selected: !!settingsTail.quiet.suppressPush; onClicked: page.viewModel.toggleSuppressedChannel("push") }
                                SuppressedChannelChip { text: "Email"; glyph: "assets/icons/ui_envelope.svg"; selected: !!settingsTail.quiet.suppressEmail; onClicked: page.viewModel.toggleSuppressedChannel("email") }
                            }
                            BreachCaption {}
                        }
                    }
                    Item {
                        width: parent.width; height: digestHeading.height
                        SectionHeading { id: digestHeading; x: (parent.width - page.columnWidth) / 2; text: "Daily digest" }
                    }
                    Item {
                        width: parent.width; height: digestCard.height
                        ElegantCard {
                            id: digestCard
                            objectName: "digestCard"
                            width: page.columnWidth
                            x: (parent.width - width) / 2
                            spacing: 10
                            ChannelSwitchRow { text: "Email digest"; checked: !!settingsTail.digest.emailEnabled; onToggled: (on) => page.viewModel.setDigestEnabled(on) }
                            AppText { width: parent.width; wrapMode: Text.WordWrap; text: "A summary of what I've been watching, delivered at the times that work for you."; size: 13; color: AppTheme.txtSecondary }
                            // The three fields share the card's width, at most 140 each, so the last
                            // one stays inside the card in a narrow column.
                            Row {
                                id: digestTimes
                                visible: !!settingsTail.digest.emailEnabled
                                width: parent.width
                                spacing: 16
                                readonly property real fieldWidth: Math.min(140, (width - 2 * spacing) / 3)
                                TimeField { width: digestTimes.fieldWidth; label: "Morning"; hour: settingsTail.digest.morningHour || 0; onPicked: (h, m) => page.viewModel.setDigestTime("morning", h, m) }
                                TimeField { width: digestTimes.fieldWidth; label: "Midday"; hour: settingsTail.digest.middayHour || 0; onPicked: (h, m) => page.viewModel.setDigestTime("midday", h, m) }
                                TimeField { width: digestTimes.fieldWidth; label: "Evening"; hour: settingsTail.digest.eveningHour || 0; onPicked: (h, m) => page.viewModel.setDigestTime("evening", h, m) }
                            }
                        }
                    }
                }
            }
        }
    }
}
