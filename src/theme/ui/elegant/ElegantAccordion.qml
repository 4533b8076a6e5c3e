import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A card whose header folds a body open and closed over 220 ms. Uncontrolled by default; set
// `controlled` with `expanded` to let the parent decide (a tap then only reports the wish
// through expansionChanged). The body stays built while folded, but hidden: Tab passes over its
// controls, which only the open section offers (keys held inside it fall back to the section).
FocusScope {
    id: accordion
    property string title
    property bool controlled: false
    property bool expanded: false
    property real headerPadding: 16
    property real bodyPadding: 16
    property Component leading
    property Component trailing
    default property alias body: bodyColumn.data
    signal expansionChanged(bool expanded)

    property bool _expanded: expanded
    property real _progress: _expanded ? 1 : 0
    Behavior on _progress { id: progressAnim; enabled: false; NumberAnimation { duration: 220; easing.type: Easing.InOutQuad } }
    Component.onCompleted: progressAnim.enabled = true
    onExpandedChanged: if (controlled) _expanded = expanded

    implicitWidth: 320
    implicitHeight: card.height
    activeFocusOnTab: true

    function toggle() {
        if (controlled) {
            expansionChanged(!_expanded)
        } else {
            _expanded = !_expanded
            expansionChanged(_expanded)
        }
    }
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()
    Keys.onSpacePressed: toggle()

    ElegantCard {
        id: card
        width: parent.width
        height: header.height + bodyClip.height
        padding: 0
        elevation: "standard"

        AbstractButton {
            id: header
            objectName: "accordionHeader"
            width: card.width
            height: headerRow.height + 2 * accordion.headerPadding
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            background: Rectangle {
                objectName: "accordionFocusMark"
                radius: 6
                color: header.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : header.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
                border.width: accordion.activeFocus ? 2 : 0
                // On the dark card the faded indigo all but vanishes: there the mark takes the
                // focus ring's full accent, as every other control's ring does.
                border.color: AppTheme.isDark ? AppTheme.accent : AppTheme.withAlpha(AppTheme.primary, 0.6)
            }
            onClicked: accordion.toggle()
            Item {
                id: headerRow
                x: accordion.headerPadding
                y: accordion.headerPadding
                width: parent.width - 2 * accordion.headerPadding
                // The loaded items' own sizes: a loader re-announces its size whenever the row's
                // height (which a wrapped title sets) moves it.
                readonly property real leadWidth: leadingLoader.item ? (leadingLoader.item as Item).width : 0
                readonly property real leadHeight: leadingLoader.item ? (leadingLoader.item as Item).height : 0
                readonly property real trailWidth: trailingLoader.item ? (trailingLoader.item as Item).width + 12 : 0
                readonly property real trailHeight: trailingLoader.item ? (trailingLoader.item as Item).height : 0
                // Where the leading chips would leave the title less than 160 pixels (a decision's
                // status and priority in a 900 px window), they take a line of their own above
                // the title, which then wraps across the header instead of into a sliver.
                readonly property bool leadAbove: leadingLoader.item !== null
                                                  && width - 26 - trailWidth - (leadWidth + 12) < 160
                readonly property real lineTop: leadAbove ? leadHeight + 8 : 0
                height: lineTop + Math.max(titleLabel.implicitHeight, 18, trailHeight, leadAbove ? 0 : leadHeight)
                readonly property real lineMiddle: lineTop + (height - lineTop) / 2
                Loader {
                    id: leadingLoader
                    sourceComponent: accordion.leading
                    y: headerRow.leadAbove ? 0 : headerRow.lineMiddle - headerRow.leadHeight / 2
                }
                AppText {
                    id: titleLabel
                    objectName: "accordionTitle"
                    x: headerRow.leadWidth > 0 && !headerRow.leadAbove ? headerRow.leadWidth + 12 : 0
                    width: chevron.x - 8 - headerRow.trailWidth - x
                    y: headerRow.lineMiddle - height / 2
                    text: accordion.title
                    // A long title takes more lines rather than lose its end, up to a bound that
                    // keeps an overlong one from making a page-high header.
                    wrapMode: Text.Wrap
                    maximumLineCount: 12
                    textStyle: "bodyMedium"
                    weight: 600
                    color: AppTheme.txtPrimary
                }
                Loader {
                    id: trailingLoader
                    sourceComponent: accordion.trailing
                    x: chevron.x - 8 - (item ? (item as Item).width : 0)
                    y: headerRow.lineMiddle - headerRow.trailHeight / 2
                }
                SvgIcon {
                    id: chevron
                    objectName: "chevron"
                    x: parent.width - width
                    y: headerRow.lineMiddle - height / 2
                    width: 18; height: 18
                    source: "assets/icons/ui_chevron_down.svg"
                    color: AppTheme.txtSecondary
                    rotation: 180 * Math.min(1, accordion._progress * (2 - accordion._progress))
                }
            }
        }
        Item {
            id: bodyClip
            objectName: "accordionBody"
            y: header.height
            width: card.width
            height: bodyContent.height * accordion._progress
            // Shown from the moment it opens, and while it folds; once folded shut its controls are
            // no stop.
            visible: accordion._expanded || accordion._progress > 0
            clip: true
            Column {
                id: bodyContent
                width: parent.width
                ElegantDivider { width: parent.width }
                Column {
                    id: bodyColumn
                    x: accordion.bodyPadding
                    width: parent.width - 2 * accordion.bodyPadding
                    topPadding: accordion.bodyPadding
                    bottomPadding: accordion.bodyPadding
                }
            }
        }
    }
}
