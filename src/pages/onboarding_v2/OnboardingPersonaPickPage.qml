import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Settings

// "Are you setting this up for yourself or a business?": the account type, the persona for it
// (or "Something else"), a preview of what the persona gets with the optional business details,
// and "Continue" into the walker. The view model keeps the pick and commits it; while it saves the
// inputs stay as they were.
Item {
    id: page
    property var route
    readonly property alias viewModel: vm

    OnboardingPersonaPickViewModel { id: vm }
    // A field typed into keeps its own text: another account type empties the business name and
    // the website, and the fields, shown again with the next persona, show that too.
    Connections {
        target: vm
        function onFieldsChanged() {
            for (const [field, value] of [[businessName, vm.businessName], [businessWebsite, vm.website], [selfWebsite, vm.website]])
                if (field.text !== value)
                    field.text = value
        }
    }
    Component { id: skipMenu; OnboardingSkipAction {} }

    // As the page shows (after sign-in, or come back to by Back) the keys go to its first tile, or
    // the tile already picked, so Space or Enter chooses there rather than on nothing, where the
    // first Tab would land on the header's Back. Keys already on one of its controls stay.
    KeysOnFirstControl { id: firstControl }
    readonly property bool shownInWindow: visible && page.Window.window !== null
    onShownInWindowChanged: if (shownInWindow) Qt.callLater(page.keysOnShow) // qmllint disable type
    Component.onCompleted: if (shownInWindow) Qt.callLater(page.keysOnShow) // qmllint disable type
    function keysOnShow() {
        const held = page.Window.activeFocusItem
        if (held && held !== page && firstControl.within(held, content))
            return
        firstControl.give(content)
    }

    OnboardingChromeShell {
        id: chrome
        anchors.fill: parent
        showBack: true
        backAction: function () { if (AppScope.router) AppScope.router.go("/onboarding/welcome") }
        showSkip: true
        skipAction: skipMenu

        Flickable {
            id: flick
            anchors.fill: parent
            contentWidth: width
            // Clear of an on-screen keyboard while one is open.
            readonly property var keyboard: Qt.inputMethod
            contentHeight: content.height + 80 + (keyboard && keyboard.visible ? keyboard.keyboardRectangle.height : 0)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            // A field or tile reached with Tab is scrolled into view.
            FocusFollower { flickable: flick }

            Column {
                id: content
                readonly property real avail: flick.width
                width: Math.max(Math.min(avail, 720), Math.min(1320, (avail >= 1440 ? 0.6 : 0.8) * avail))
                x: (flick.width - width) / 2
                y: 40
                spacing: 28

                // The header.
                Column {
                    width: parent.width
                    spacing: 10
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Are you setting this up for yourself or a business?"
                        textStyle: "headlineSmall"
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Your answer shapes the Goals I will suggest and the way I speak to you. You can change this later."
                        textStyle: "bodyMedium"
                        color: AppTheme.txtSecondary
                        wrapMode: Text.WordWrap
                        maximumLineCount: 3
                    }
                }

                // The account type gate: side by side from 620 px, else stacked.
                Flow {
                    id: gate
                    readonly property bool sideBySide: content.avail >= 620
                    width: parent.width
                    spacing: 16
                    ChoiceTile {
                        objectName: "accountType-self"
                        width: gate.sideBySide ? (gate.width - gate.spacing) / 2 : gate.width
                        icon: "assets/icons/ui_person.svg"
                        title: "For myself"
                        subtitle: "Personal brand, my own audience, my own automations. Founder, leader, creator, public figure."
                        selected: vm.accountType === "self"
                        trailing: selected ? "assets/icons/ui_check.svg" : ""
                        enabled: !vm.busy
                        onTapped: vm.chooseAccountType("self")
                    }
                    ChoiceTile {
                        objectName: "accountType-business"
                        width: gate.sideBySide ? (gate.width - gate.spacing) / 2 : gate.width
                        icon: "assets/icons/business.svg"
                        title: "For a business"
                        subtitle: "A business, farm, restaurant, or store I run, even if it's just me running it."
                        selected: vm.accountType === "business"
                        trailing: selected ? "assets/icons/ui_check.svg" : ""
                        enabled: !vm.busy
                        onTapped: vm.chooseAccountType("business")
                    }
                }

                // The personas of the account type, then "Something else".
                Column {
                    id: rolesBlock
                    objectName: "rolesBlock"
                    visible: vm.accountType.length > 0
                    width: parent.width
                    spacing: 20
                    property string shownFor: vm.accountType
                    readonly property bool settled: !rolesIn.running
                    onShownForChanged: if (shownFor.length > 0) rolesIn.restart()
                    transform: Translate { id: rolesShift }
                    ParallelAnimation {
                        id: rolesIn
                        NumberAnimation { target: rolesBlock; property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutCubic }
                        NumberAnimation { target: rolesShift; property: "y"; from: rolesBlock.height * 0.04; to: 0; duration: 260; easing.type: Easing.OutCubic }
                    }
                    Flow {
                        id: grid
                        readonly property int columns: vm.columnsFor(vm.roles.count, width)
                        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
                        width: parent.width
                        spacing: 20
                        Repeater {
                            model: vm.roles
                            delegate: Rectangle {
                                id: roleTile
                                required property var modelData
                                readonly property bool selected: vm.pickedRoleId === modelData.id
                                readonly property bool isSelected: selected
                                readonly property bool dimmed: vm.pickedRoleId.length > 0 && !selected
                                objectName: "role-" + modelData.id
                                width: grid.tileWidth
                                height: 140
                                radius: 12
                                color: selected ? AppTheme.accent : AppTheme.bgCard
                                border.width: selected ? 0 : AppTheme.hairline
                                border.color: AppTheme.bdrLight
                                scale: selected ? 1.02 : 1
                                opacity: dimmed ? 0.42 : 1
                                activeFocusOnTab: true
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData.label
                                Behavior on color { ColorAnimation { duration: 200 } }
                                Behavior on scale { NumberAnimation { duration: 200 } }
                                Behavior on opacity { NumberAnimation { duration: 220 } }
                                Keys.onReturnPressed: if (!vm.busy) vm.pickRole(modelData.id)
                                Keys.onSpacePressed: if (!vm.busy) vm.pickRole(modelData.id)
                                SvgIcon {
                                    objectName: "personaIcon"
                                    x: 16
                                    y: 16
                                    width: 26
                                    height: 26
                                    source: roleTile.modelData.icon
                                    color: roleTile.selected ? "white" : AppTheme.accent
                                }
                                AppText {
                                    x: 16
                                    width: parent.width - 32
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 16
                                    text: roleTile.modelData.label
                                    textStyle: "bodyLarge"
                                    weight: Font.DemiBold
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    color: roleTile.selected ? "white" : AppTheme.txtPrimary
                                }
                                FocusRing { control: roleTile; ringRadius: 12 }
                                HoverHandler { cursorShape: vm.busy ? Qt.ArrowCursor : Qt.PointingHandCursor }
                                // A click takes the keys too (without the ring): left on the tile
                                // they had, a Space would pick that one again.
                                TapHandler {
                                    enabled: !vm.busy
                                    onTapped: {
                                        roleTile.forceActiveFocus(Qt.MouseFocusReason)
                                        vm.pickRole(roleTile.modelData.id)
                                    }
                                }
                            }
                        }
                    }
                    ChoiceTile {
                        objectName: "role-freestyle"
                        width: parent.width
                        icon: "assets/icons/ui_sparkles.svg"
                        title: "Something else"
                        subtitle: "None of these quite fit? Tell me what you do and I'll research your world, then shape your workspace around it."
                        selected: vm.pickedRoleId === "freestyle"
                        trailing: selected ? "assets/icons/ui_check.svg" : "assets/icons/ui_chevron_right.svg"
                        opacity: vm.pickedRoleId.length > 0 && !selected ? 0.42 : 1
                        Behavior on opacity { NumberAnimation { duration: 220 } }
                        enabled: !vm.busy
                        onTapped: vm.pickRole("freestyle")
                    }
                }

                // The preview of the picked persona.
                Rectangle {
                    id: preview
                    objectName: "previewCard"
                    readonly property var info: vm.preview
                    readonly property bool wide: width >= 620
                    visible: vm.pickedRoleId.length > 0
                    width: parent.width
                    height: previewBody.height + 48
                    radius: 12
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.accent, 0.6)
                    property string shownFor: vm.pickedRoleId
                    readonly property bool settled: !previewIn.running
                    onShownForChanged: if (shownFor.length > 0) previewIn.restart()
                    transform: Translate { id: previewShift }
                    ParallelAnimation {
                        id: previewIn
                        NumberAnimation { target: preview; property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutCubic }
                        NumberAnimation { target: previewShift; property: "y"; from: preview.height * 0.08; to: 0; duration: 260; easing.type: Easing.OutCubic }
                    }

                    Item {
                        id: previewBody
                        x: 24
                        y: 24
                        width: parent.width - 48
                        height: preview.wide ? Math.max(details.height, continueButton.height) : details.height + 16 + continueButton.height

                        Column {
                            id: details
                            width: preview.wide ? parent.width - continueButton.width - 24 : parent.width
                            spacing: 10
                            AppText {
                                objectName: "previewHeading"
                                width: parent.width
                                text: preview.info.heading || ""
                                textStyle: "headlineSmall"
                                size: 20
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                            }
                            Repeater {
                                model: preview.info.promises || []
                                delegate: Row {
                                    required property string modelData
                                    width: details.width
                                    spacing: 10
                                    Rectangle { width: 6; height: 6; radius: 3; color: AppTheme.accent; y: 8 }
                                    AppText {
                                        width: parent.width - 16
                                        text: parent.modelData
                                        textStyle: "bodyMedium"
                                        wrapMode: Text.WordWrap
                                        maximumLineCount: 3
                                    }
                                }
                            }
                            Item { width: 1; height: 6 }
                            // A business: its name and website. Enter in a website field ends the typing
                            // by handing the keys to "Continue", so they stay on a control the user sees.
                            Column {
                                visible: preview.info.business === true
                                width: parent.width
                                spacing: 8
                                AppText {
                                    text: "Tell us a bit about the business (optional)"
                                    textStyle: "labelLarge"
                                    color: AppTheme.txtSecondary
                                }
                                ElegantTextField {
                                    id: businessName
                                    objectName: "businessNameField"
                                    width: parent.width
                                    hint: "Business name"
                                    text: vm.businessName
                                    enabled: !vm.busy
                                    onEdited: (value) => vm.businessName = value
                                    onSubmitted: moveFocus(true)
                                }
                                ElegantTextField {
                                    id: businessWebsite
                                    objectName: "businessWebsiteField"
                                    width: parent.width
                                    hint: "Website (optional, e.g. yourbusiness.com)"
                                    text: vm.website
                                    errorText: vm.websiteError
                                    enabled: !vm.busy
                                    onEdited: (value) => vm.website = value
                                    onSubmitted: continueButton.forceActiveFocus(Qt.TabFocusReason)
                                    Component.onCompleted: editorItem.inputMethodHints = Qt.ImhUrlCharactersOnly
                                }
                            }
                            // An individual: a page about them.
                            Column {
                                visible: preview.info.self === true
                                width: parent.width
                                spacing: 8
                                AppText {
                                    text: "Have a website or a page about you? (optional)"
                                    textStyle: "labelLarge"
                                    color: AppTheme.txtSecondary
                                }
                                AppText {
                                    text: "I will read it to get to know you faster."
                                    textStyle: "bodySmall"
                                    color: AppTheme.txtTertiary
                                }
                                ElegantTextField {
                                    id: selfWebsite
                                    objectName: "selfWebsiteField"
                                    width: parent.width
                                    hint: "Your website or social page (optional)"
                                    text: vm.website
                                    errorText: vm.websiteError
                                    enabled: !vm.busy
                                    onEdited: (value) => vm.website = value
                                    onSubmitted: continueButton.forceActiveFocus(Qt.TabFocusReason)
                                    Component.onCompleted: editorItem.inputMethodHints = Qt.ImhUrlCharactersOnly
                                }
                            }
                            AppText {
                                id: previewError
                                objectName: "previewError"
                                visible: vm.errorMessage.length > 0
                                width: parent.width
                                text: vm.errorMessage
                                textStyle: "bodyMedium"
                                color: AppTheme.errorText
                                wrapMode: Text.WordWrap
                                // Under the fields, the message can come below the fold: it is
                                // brought into sight once the card has taken it into its layout.
                                Connections {
                                    target: vm
                                    function onErrorMessageChanged() {
                                        if (vm.errorMessage.length > 0)
                                            Qt.callLater(() => FocusInSight.reveal(previewError)) // qmllint disable type
                                    }
                                }
                            }
                        }
                        PrimaryButton {
                            id: continueButton
                            objectName: "continueButton"
                            x: preview.wide ? parent.width - width : 0
                            y: preview.wide ? (parent.height - height) / 2 : details.height + 16
                            width: preview.wide ? implicitWidth : parent.width
                            text: vm.busy ? "Saving\u2026" : "Continue"
                            enabled: !vm.busy
                            onClicked: vm.continueWithPick()
                        }
                    }
                }
            }
        }
    }

    // The account type tiles and "Something else": an icon tile, the title over the subtitle and
    // a trailing mark (line icons both); tinted and outlined in the accent while selected.
    component ChoiceTile: Rectangle {
        id: tile
        property string icon
        property string title
        property string subtitle
        property string trailing
        property bool selected: false
        readonly property bool isSelected: selected
        signal tapped()
        height: Math.max(72, tileTexts.implicitHeight + 32)
        radius: 12
        color: selected ? AppTheme.withAlpha(AppTheme.accent, 0.08) : AppTheme.bgCard
        // Whole pixels, as the account tiles: a pixel and a half drew uneven sides under the focus ring.
        border.width: selected ? 2 : AppTheme.hairline
        border.color: selected ? AppTheme.accent : AppTheme.bdrLight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: title
        Behavior on color { ColorAnimation { duration: 200 } }
        Keys.onReturnPressed: if (enabled) tapped()
        Keys.onSpacePressed: if (enabled) tapped()
        Rectangle {
            id: iconTile
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 10
            color: tile.selected ? AppTheme.withAlpha(AppTheme.accent, 0.18) : AppTheme.bgSecondary
            SvgIcon { anchors.centerIn: parent; width: 20; height: 20; source: tile.icon; color: tile.selected ? AppTheme.accent : AppTheme.txtSecondary }
        }
        Column {
            id: tileTexts
            anchors.left: iconTile.right
            anchors.leftMargin: 14
            anchors.right: mark.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppText { width: parent.width; text: tile.title; textStyle: "bodyLarge"; weight: Font.DemiBold }
            AppText {
                width: parent.width
                text: tile.subtitle
                textStyle: "bodySmall"
                color: AppTheme.txtSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 3
            }
        }
        SvgIcon {
            id: mark
            objectName: "tileMark"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            visible: tile.trailing !== ""
            source: tile.trailing
            color: AppTheme.accent
        }
        FocusRing { control: tile; ringRadius: 12 }
        HoverHandler { cursorShape: tile.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
        // A click takes the keys too (without the ring): left on the tile they had, a Space would
        // choose that one again.
        TapHandler {
            enabled: tile.enabled
            onTapped: {
                tile.forceActiveFocus(Qt.MouseFocusReason)
                tile.tapped()
            }
        }
    }
}
