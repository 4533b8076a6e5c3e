import QtQuick
import QtQuick.Controls
import App.Core
import App.Theme

// The strip above an answer. While the assistant works: a breathing monogram, a capsule naming
// the current step or status, the latest earlier steps with chips for the sources being read, and
// a spinner. Once settled: the thinking time, which opens to every step, the reasoning and the
// sources. What to draw is worked out in C++ (ChatTools.reasoningBox); this file only draws it.
Item {
    id: root
    property string reasoning: ""
    property var steps: []
    property var sources: []
    property string statusMessage: ""
    property string durationLabel: ""
    property bool isStreaming: false
    property bool hasContent: false
    property bool expanded: false
    readonly property var box: ChatTools.reasoningBox({ reasoning: reasoning, steps: steps, sources: sources,
                                                        statusMessage: statusMessage, durationLabel: durationLabel,
                                                        isStreaming: isStreaming, hasContent: hasContent, expanded: expanded })
    readonly property bool live: box.live === true
    readonly property string form: box.form
    function markColor(mark) {
        return mark === "failed" ? AppTheme.withAlpha(AppTheme.warmTextMutedClr, 0.4)
             : mark === "inFlight" ? AppTheme.warmTextBodyClr : AppTheme.warmTextMutedClr
    }
    // A finished source's line icon; one still being fetched draws a dot instead.
    function markIcon(mark) { return mark === "failed" ? "assets/icons/ui_close.svg" : "assets/icons/ui_check.svg" }

    visible: form !== "none"
    implicitHeight: form === "none" ? 0 : content.implicitHeight + 12

    // The live timeline's rows, keyed by their step's place in the whole list: a row already shown
    // keeps its delegate (and so never animates again) while later steps arrive and the shown
    // window moves on; only rows that appear are new.
    ListModel { id: timelineRows }
    function syncTimeline() {
        const rows = root.box.timeline || []
        const keys = rows.map(r => r.index)
        for (let i = timelineRows.count - 1; i >= 0; --i)
            if (keys.indexOf(timelineRows.get(i).key) < 0)
                timelineRows.remove(i)
        for (let j = 0; j < rows.length; ++j) {
            const r = rows[j]
            const entry = { key: r.index, message: r.message, icon: r.icon, connector: r.connector }
            if (j < timelineRows.count && timelineRows.get(j).key === r.index)
                timelineRows.set(j, entry)
            else
                timelineRows.insert(j, entry)
        }
    }
    onBoxChanged: syncTimeline()
    Component.onCompleted: syncTimeline()

    Item {
        id: monogram
        width: 32; height: 32
        visible: root.form !== "none"
        // The brand mark (the brand sets ship no monogram file: the sparkles line icon stands in).
        SvgIcon {
            anchors.centerIn: parent
            width: 24; height: 24
            source: "assets/icons/ui_sparkles.svg"
            color: root.live ? (AppTheme.isDark ? AppTheme.txtSecondary : AppTheme.withAlpha(AppTheme.primary, 0.7)) : AppTheme.txtTertiary
            opacity: root.live ? breath.value : 1
        }
        QtObject { id: breath; property real value: 1 }
        SequentialAnimation {
            running: root.live
            loops: Animation.Infinite
            onRunningChanged: if (!running) breath.value = 1
            NumberAnimation { target: breath; property: "value"; from: 1.0; to: 0.3; duration: 1000; easing.type: Easing.InOutQuad }
            NumberAnimation { target: breath; property: "value"; from: 0.3; to: 1.0; duration: 1000; easing.type: Easing.InOutQuad }
        }
    }

    Column {
        id: content
        anchors { left: monogram.right; leftMargin: 10; right: parent.right }
        spacing: 0

        // The minimal status line: no detail, only a status.
        Item {
            visible: root.form === "minimal"
            width: parent.width
            height: visible ? 32 : 0
            ShimmerText {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.live
                text: root.box.minimalText || ""
                baseColor: AppTheme.warmTextMutedClr
                size: 13
                weight: Font.Medium
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.live
                text: root.box.minimalText || ""
                size: 13; weight: Font.Medium
                color: AppTheme.warmTextMutedClr
            }
        }

        AbstractButton {
            id: capsule
            objectName: "reasoningCapsule"
            visible: root.form === "full"
            width: parent.width
            height: visible ? 34 : 0
            enabled: root.box.expandable === true
            focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
            Accessible.name: root.box.capsuleText || ""
            onClicked: root.expanded = !root.expanded
            background: Rectangle {
                radius: 8
                color: AppTheme.withAlpha(AppTheme.warmSurfaceMutedClr, 0.5)
                border.width: AppTheme.hairline
                border.color: AppTheme.warmBorderSubtleClr
                FocusRing { control: capsule; ringRadius: 8 }
            }
            contentItem: Item {
                AppText {
                    id: capsuleText
                    objectName: "capsuleText"
                    anchors { left: parent.left; leftMargin: 12; right: chevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    visible: !root.live
                    text: root.box.capsuleText || ""
                    size: 13; weight: Font.Medium; letterSpacing: -0.1
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.txtTertiary
                }
                ShimmerText {
                    anchors { left: parent.left; leftMargin: 12; right: chevron.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    visible: root.live
                    text: root.box.capsuleText || ""
                    baseColor: AppTheme.warmTextMutedClr
                    size: 13
                    weight: Font.Medium
                }
                SvgIcon {
                    id: chevron
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 14; height: 14
                    visible: capsule.enabled
                    source: root.expanded ? "assets/icons/ui_chevron_up.svg" : "assets/icons/ui_chevron_down.svg"
                    color: AppTheme.txtTertiary
                }
            }
        }

        // The live timeline: earlier steps, then the source chips.
        Column {
            visible: root.live && ((root.box.timeline || []).length > 0 || (root.box.chips || []).length > 0)
            topPadding: 8
            width: parent.width
            Repeater {
                model: timelineRows
                delegate: TrailRow {
                    required property var model
                    objectName: "timelineRow"
                    width: parent.width
                    message: model.message
                    icon: model.icon
                    connector: model.connector
                    animateEntry: true
                }
            }
            Flow {
                visible: (root.box.chips || []).length > 0
                x: 24
                width: parent.width - 24
                spacing: 6
                Repeater {
                    model: root.box.chips || []
                    delegate: Rectangle {
                        required property var modelData
                        width: Math.min(120, chipRow.implicitWidth + 12)
                        objectName: "sourceChip"
                        height: 20
                        radius: 6
                        color: AppTheme.warmSurfaceMutedClr
                        border.width: AppTheme.hairline
                        border.color: AppTheme.withAlpha(AppTheme.warmBorderSubtleClr, 0.6)
                        Row {
                            id: chipRow
                            x: 6; anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            // A source still being fetched shows a pulsing dot, the others their mark.
                            Item {
                                visible: modelData.mark === "inFlight"
                                width: 6; height: 12
                                anchors.verticalCenter: parent.verticalCenter
                                Rectangle {
                                    objectName: "pulsingDot"
                                    anchors.centerIn: parent
                                    width: 5; height: 5; radius: 2.5
                                    color: root.markColor("inFlight")
                                    SequentialAnimation on opacity {
                                        running: modelData.mark === "inFlight"
                                        loops: Animation.Infinite
                                        NumberAnimation { from: 0.4; to: 1.0; duration: 800; easing.type: Easing.InOutQuad }
                                        NumberAnimation { from: 1.0; to: 0.4; duration: 800; easing.type: Easing.InOutQuad }
                                    }
                                }
                            }
                            SvgIcon {
                                visible: modelData.mark !== "inFlight"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 10; height: 10
                                source: root.markIcon(modelData.mark)
                                color: root.markColor(modelData.mark)
                            }
                            AppText {
                                width: Math.min(implicitWidth, 120 - 12 - 14)
                                text: modelData.label
                                size: 11
                                elide: Text.ElideRight
                                color: modelData.mark === "failed" ? AppTheme.withAlpha(AppTheme.warmTextMutedClr, 0.5) : AppTheme.warmTextBodyClr
                            }
                        }
                    }
                }
                AbstractButton {
                    id: overflowChip
                    visible: (root.box.overflow || 0) > 0
                    width: overflowText.implicitWidth + 12
                    height: 20
                    focusPolicy: Qt.StrongFocus
                    onClicked: root.expanded = !root.expanded
                    background: Rectangle {
                        radius: 6
                        color: AppTheme.warmSurfaceMutedClr
                        border.width: AppTheme.hairline
                        border.color: AppTheme.withAlpha(AppTheme.warmBorderSubtleClr, 0.6)
                        FocusRing { control: overflowChip; ringRadius: 6 }
                    }
                    contentItem: AppText { id: overflowText; text: "+" + (root.box.overflow || 0); size: 11; horizontalAlignment: Text.AlignHCenter
                                           verticalAlignment: Text.AlignVCenter; color: AppTheme.warmTextBodyClr }
                }
            }
        }

        SpinnerIndicator {
            visible: root.live && root.form === "full"
            width: 12; height: visible ? 12 : 0
            strokeWidth: 1.2
            color: AppTheme.withAlpha(AppTheme.warmTextMutedClr, 0.4)
            y: 6
        }

        // After the turn, opened: every step (or the reasoning as bullets), the reasoning, the sources.
        Column {
            objectName: "reasoningDetail"
            visible: !root.live && root.expanded && root.form === "full"
            topPadding: 8
            width: parent.width
            spacing: 2
            Repeater {
                model: root.box.expandedSteps || []
                delegate: TrailRow {
                    required property var modelData
                    width: parent.width
                    message: modelData.message
                    icon: modelData.icon
                    connector: modelData.connector
                }
            }
            Repeater {
                model: root.box.bulletLines || []
                delegate: Row {
                    required property string modelData
                    spacing: 10
                    Rectangle { width: 4; height: 4; radius: 2; y: 9; color: AppTheme.withAlpha(AppTheme.warmTextMutedClr, 0.5) }
                    AppText { width: content.width - 14; text: modelData; size: 13; letterSpacing: -0.15; wrapMode: Text.Wrap
                              color: AppTheme.warmTextMutedClr }
                }
            }
            TextEdit {
                visible: root.reasoning.length > 0
                x: 24
                width: parent.width - 24
                text: root.reasoning
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                activeFocusOnPress: false
                wrapMode: TextEdit.Wrap
                color: AppTheme.warmTextMutedClr
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.letterSpacing: -0.15
                height: visible ? Math.min(implicitHeight, 8 * 13 * 1.5) : 0
                clip: true
            }
            Column {
                visible: root.sources.length > 0
                topPadding: 8
                width: parent.width
                spacing: 2
                AppText { text: root.box.sourcesHeader || ""; size: 11; weight: Font.Medium; letterSpacing: 0.6; color: AppTheme.warmTextMutedClr }
                Repeater {
                    model: root.box.sourceRows || []
                    delegate: Row {
                        required property var modelData
                        spacing: 8
                        Item {
                            width: 12; height: 16
                            SvgIcon {
                                visible: modelData.mark !== "inFlight"
                                anchors.centerIn: parent
                                width: 12; height: 12
                                source: root.markIcon(modelData.mark)
                                color: root.markColor(modelData.mark)
                            }
                            Rectangle {
                                visible: modelData.mark === "inFlight"
                                anchors.centerIn: parent
                                width: 5; height: 5; radius: 2.5
                                color: root.markColor(modelData.mark)
                            }
                        }
                        AppText {
                            width: content.width - 20
                            text: modelData.label + (modelData.title.length > 0 ? " " + modelData.title : "")
                            size: 13
                            elide: Text.ElideRight
                            color: modelData.mark === "failed" ? AppTheme.withAlpha(AppTheme.warmTextMutedClr, 0.6) : AppTheme.warmTextBodyClr
                        }
                    }
                }
            }
        }
    }
}
