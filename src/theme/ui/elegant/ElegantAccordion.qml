import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// A card whose header folds a body open and closed over 220 ms. Uncontrolled by default; set
// `controlled` with `expanded` to let the parent decide (a tap then only reports the wish
// through expansionChanged). The body stays built while folded.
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
                radius: 6
                color: header.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.06) : header.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
                border.width: accordion.activeFocus ? 2 : 0
                border.color: AppTheme.withAlpha(AppTheme.primary, 0.6)
            }
            onClicked: accordion.toggle()
            Item {
                id: headerRow
                x: accordion.headerPadding
                y: accordion.headerPadding
                width: parent.width - 2 * accordion.headerPadding
                height: Math.max(titleLabel.implicitHeight, 18, leadingLoader.item ? leadingLoader.item.height : 0,
                                trailingLoader.item ? trailingLoader.item.height : 0)
                Loader { id: leadingLoader; sourceComponent: accordion.leading; anchors.verticalCenter: parent.verticalCenter }
                AppText {
                    id: titleLabel
                    objectName: "accordionTitle"
                    // The loaded items' own widths: a loader re-announces its size whenever the
                    // row's height (which a wrapped title sets) moves it.
                    x: leadingLoader.item ? leadingLoader.item.width + 12 : 0
                    width: chevron.x - 8 - (trailingLoader.item ? trailingLoader.item.width + 12 : 0) - x
                    anchors.verticalCenter: parent.verticalCenter
                    text: accordion.title
                    // Beside leading chips in a narrow column (a decision's status and priority)
                    // the title has little room: it takes more lines rather than lose its end,
                    // up to a bound that keeps an overlong title from making a page-high header.
                    wrapMode: Text.Wrap
                    maximumLineCount: 12
                    textStyle: "bodyMedium"
                    weight: 600
                    color: AppTheme.txtPrimary
                }
                Loader {
                    id: trailingLoader
                    sourceComponent: accordion.trailing
                    x: chevron.x - 8 - width
                    anchors.verticalCenter: parent.verticalCenter
                }
                SvgIcon {
                    id: chevron
                    objectName: "chevron"
                    x: parent.width - width
                    anchors.verticalCenter: parent.verticalCenter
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
