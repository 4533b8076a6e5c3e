import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// One preview row of a tile: its leading mark, title and subtitle, the trailing glyph and text,
// and the chevron that opens its detail blocks below it.
Column {
    id: rowView
    property var row: ({})
    property color accent: AppTheme.accent
    property var audio: null
    property bool tappable: true
    property bool expanded: false
    signal tapped()
    signal toggleAudio()
    // The keys handed to the row go to its line, the part that takes them.
    function forceActiveFocus(reason) { line.forceActiveFocus(reason) }
    width: parent ? parent.width : 0
    // The colour a tone's words are drawn in: the critical tone's plain red stands out by about
    // 3.3:1 on the dark card, so its words read in the theme's red for words there, made light
    // enough for the wash under a hovered row or an expansion, the lightest they sit on; the dots
    // and bars keep the plain tone.
    readonly property color wash: Qt.tint(AppTheme.bgCard, AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03))
    function words(tone) {
        if (!Qt.colorEqual(tone, "#E53E3E"))
            return tone
        return AppTheme.isDark ? AppTheme.legibleOn(AppTheme.errorText, rowView.wash) : AppTheme.markedErrorText
    }

    AbstractButton {
        id: line
        width: parent.width
        height: Math.max(36, content.implicitHeight + 16)
        focusPolicy: rowView.tappable ? Qt.StrongFocus : Qt.NoFocus
        enabled: rowView.tappable
        hoverEnabled: true
        Accessible.name: rowView.row.title || ""
        onClicked: rowView.tapped()
        Keys.onReturnPressed: rowView.tapped()
        background: Rectangle {
            color: line.hovered && line.enabled ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03) : "transparent"
            FocusRing { control: line; ringRadius: 4; anchors.margins: 0 }
        }
        contentItem: Item {
            Row {
                id: content
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                LeadingMark {
                    id: leading
                    anchors.verticalCenter: parent.verticalCenter
                    leading: rowView.row.leading || ({})
                    accent: rowView.accent
                    row: rowView.row
                    audio: rowView.audio
                    onToggleAudio: rowView.toggleAudio()
                }
                Item { width: 12; height: 1 }
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    width: content.width - leading.width - 12 - glyph.width - trailing.width - chevron.width
                    spacing: 2
                    AppText { width: parent.width; text: rowView.row.title || ""; size: 14; color: AppTheme.txtPrimary }
                    AppText { width: parent.width; visible: !!rowView.row.hasSubtitle; text: rowView.row.subtitle || ""; size: 13; color: AppTheme.txtSecondary }
                }
                Item {
                    id: glyph
                    readonly property var spec: rowView.row.glyph || ({})
                    width: spec.kind ? 8 + 15 : 0
                    height: 15
                    anchors.verticalCenter: parent.verticalCenter
                    SvgIcon {
                        x: 8; width: 14; height: 14
                        visible: glyph.spec.kind === "svg" || (glyph.spec.kind === "named" && AppTheme.providerIconAsset(glyph.spec.name || "") !== "")
                        source: glyph.spec.kind === "svg" ? glyph.spec.asset : AppTheme.providerIconAsset(glyph.spec.name || "")
                        color: AppTheme.txtTertiary
                    }
                    TileGlyph {
                        x: 8; width: 15; height: 15
                        visible: glyph.spec.kind === "named" && AppTheme.providerIconAsset(glyph.spec.name || "") === ""
                        code: glyph.spec.name === "forum" ? 0xF028C : glyph.spec.name === "work" ? 0xF00D6 : 0xF0219
                        size: 15
                    }
                }
                Item {
                    id: trailing
                    width: (rowView.row.trailingText || "") !== "" ? 8 + trailingText.implicitWidth : 0
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    AppText {
                        id: trailingText
                        objectName: "rowTrailingText"
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowView.row.trailingText || ""
                        size: 13
                        weight: 500
                        color: rowView.row.trailingColor !== undefined && rowView.row.trailingColor !== null ? rowView.words(rowView.row.trailingColor) : AppTheme.txtSecondary
                    }
                }
                Item {
                    id: chevron
                    width: rowView.row.expandable ? 4 + 26 : 0
                    height: 26
                    anchors.verticalCenter: parent.verticalCenter
                    TileIconButton {
                        visible: !!rowView.row.expandable
                        x: 4; width: 26; height: 26
                        code: 0xF0140
                        tip: rowView.expanded ? "Collapse" : "Expand"
                        spin: rowView.expanded ? 180 : 0
                        onClicked: rowView.expanded = !rowView.expanded
                    }
                }
            }
        }
    }

    // The detail blocks, lined up under the row's text.
    Rectangle {
        visible: rowView.expanded && !!rowView.row.expandable
        width: parent.width
        height: visible ? blocks.implicitHeight + 20 : 0
        color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.03)
        Column {
            id: blocks
            x: 34; y: 8
            width: parent.width - 34 - 16
            spacing: 12
            Repeater {
                model: rowView.row.blocks || []
                delegate: Loader {
                    required property var modelData
                    width: blocks.width
                    sourceComponent: modelData.kind === "meter" ? meterBlock : modelData.kind === "rows" ? rowsBlock : textBlock
                    property var block: modelData
                }
            }
        }
    }

    Component {
        id: textBlock
        Column {
            spacing: 3
            AppText { visible: (block.label || "") !== ""; text: block.label || ""; size: 11; weight: 600; letterSpacing: 0.4; color: AppTheme.txtTertiary }
            AppText { width: parent.width; text: block.value || ""; size: 13; color: AppTheme.txtSecondary; wrapMode: Text.Wrap; elide: Text.ElideNone; lineHeightFactor: 1.4 }
        }
    }
    Component {
        id: meterBlock
        Column {
            id: meterColumn
            spacing: 4
            readonly property color tone: block.color !== undefined && block.color !== null ? block.color : AppTheme.txtSecondary
            Item {
                width: parent.width; height: 16
                AppText { anchors.left: parent.left; text: block.label || ""; size: 11; weight: 600; letterSpacing: 0.4; color: AppTheme.txtTertiary }
                AppText { objectName: "meterPercent"; anchors.right: parent.right; text: block.percent || ""; size: 13; weight: 600; color: rowView.words(meterColumn.tone) }
            }
            Rectangle {
                width: parent.width; height: 4; radius: 2
                color: AppTheme.subtleOverlayFor(AppTheme.isDark, 0.1)
                Rectangle { objectName: "meterFill"; width: parent.width * (block.fraction || 0); height: 4; radius: 2; color: meterColumn.tone }
            }
        }
    }
    Component {
        id: rowsBlock
        Column {
            spacing: 8
            Repeater {
                model: block.rows || []
                delegate: Row {
                    required property var modelData
                    spacing: 8
                    Item {
                        width: modelData.leading.kind === "svg" ? 16 : 6
                        height: 16
                        Rectangle {
                            visible: modelData.leading.kind === "dot"
                            y: 3 + 2; width: 6; height: 6; radius: 3
                            color: modelData.leading.useAccent ? rowView.accent
                                 : (modelData.leading.color !== undefined && modelData.leading.color !== null ? modelData.leading.color : AppTheme.txtSecondary)
                        }
                        SvgIcon { visible: modelData.leading.kind === "svg"; y: 2; width: 16; height: 16; source: modelData.leading.asset || ""; color: AppTheme.txtTertiary }
                    }
                    Column {
                        width: blocks.width - 24
                        spacing: 2
                        AppText { width: parent.width; text: modelData.title || ""; size: 13; color: AppTheme.txtPrimary; wrapMode: Text.Wrap; maximumLineCount: 2; lineHeightFactor: 1.3 }
                        AppText { visible: modelData.subtitle !== undefined && modelData.subtitle !== null; width: parent.width; text: modelData.subtitle || ""; size: 12; color: AppTheme.txtTertiary; wrapMode: Text.Wrap; elide: Text.ElideNone }
                    }
                }
            }
        }
    }
}
