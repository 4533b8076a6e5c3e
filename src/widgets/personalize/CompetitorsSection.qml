import QtQuick
import App.Core
import App.Theme

// "WHO ARE YOUR COMPETITORS?": every tracked competitor account as one row (handle, platform
// tag, the person's name when it differs), its own one-channel add dialog, and a remove per
// account. `reload()` reads the list again, keeping the rows on screen until it comes; a list
// that could not be read says so, with Try again. A member who may not manage competitors reads
// the rows without an add or a remove.
Column {
    id: section
    objectName: "competitorsSection"
    property bool expanded: true
    property alias model: sectionModel
    spacing: 10

    function reload() { sectionModel.reload() }

    CompetitorsSectionModel { id: sectionModel }
    Component.onCompleted: sectionModel.reload()

    function openAdd() {
        if (!sectionModel.canManage) return
        const dialog = addDialog.createObject(section, { section: sectionModel })
        dialog.answered.connect(function() { dialog.destroy() })
        dialog.open()
    }
    Component { id: addDialog; CompetitorsSectionAddDialog {} }

    Item {
        width: parent.width
        height: addPill.height
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "WHO ARE YOUR COMPETITORS?"
            textStyle: "section"
            color: section.expanded ? AppTheme.txtSecondary : AppTheme.txtPrimary
        }
        TextActionButton {
            id: addPill
            objectName: "sectionAddPill"
            visible: sectionModel.canManage
            anchors.right: parent.right
            text: "+ Add"
            textColor: "#D97548"
            background: Rectangle { radius: 14; color: "transparent"; border.width: 1; border.color: "#D97548" }
            onClicked: section.openAdd()
        }
    }

    ElegantCard {
        objectName: "sectionSkeleton"
        visible: sectionModel.firstLoad && sectionModel.loading
        width: parent.width
        spacing: 8
        ShimmerLoader { width: 120; height: 10; borderRadius: 4 }
        ShimmerLoader { width: parent.width; height: 40; borderRadius: 4 }
        ShimmerLoader { width: 80; height: 10; borderRadius: 4 }
    }

    // The list could not be read: that, with Try again (none for a refusal), not "No competitors
    // added yet".
    FriendlyErrorView {
        objectName: "sectionError"
        visible: !sectionModel.loading && sectionModel.errorMessage !== ""
        width: parent.width
        height: visible ? implicitHeight : 0
        sideInset: 0
        title: sectionModel.refused ? sectionModel.refusalTitle : "I couldn't load your competitors"
        message: sectionModel.errorMessage
        cta: sectionModel.refused ? "none" : "retry"
        onRetry: sectionModel.reload()
    }

    ElegantCard {
        objectName: "sectionEmpty"
        visible: !(sectionModel.firstLoad && sectionModel.loading) && sectionModel.errorMessage === "" && sectionModel.rows.count === 0
        width: parent.width
        tappable: sectionModel.canManage
        onTapped: section.openAdd()
        spacing: 6
        AppText { text: "No competitors added yet"; color: AppTheme.txtSecondary }
        AppText { visible: sectionModel.canManage; text: "Add Competitor \u203A"; color: AppTheme.accent; weight: 600 }
    }

    ElegantCard {
        objectName: "sectionList"
        visible: !(sectionModel.firstLoad && sectionModel.loading) && sectionModel.rows.count > 0
        width: parent.width
        padding: 0
        spacing: 0
        Repeater {
            model: sectionModel.rows
            delegate: Column {
                id: row
                required property var modelData
                required property int index
                width: parent ? parent.width : 0
                ElegantDivider { visible: row.index > 0; x: section.expanded ? 18 : 16; width: parent.width - 2 * x }
                Item {
                    objectName: "sectionRow_" + row.index
                    width: parent.width
                    height: texts.implicitHeight + 20
                    Column {
                        id: texts
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 72
                        Row {
                            spacing: 8
                            AppText { objectName: "sectionHandle_" + row.index; text: row.modelData.handle; textFormat: Text.PlainText; weight: 600; color: AppTheme.txtPrimary }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: tag.implicitWidth + 10
                                height: 18
                                radius: 4
                                color: AppTheme.bgSecondary
                                AppText { id: tag; objectName: "sectionTag_" + row.index; anchors.centerIn: parent; text: row.modelData.tag; textFormat: Text.PlainText; textStyle: "labelSmall"; color: AppTheme.txtSecondary }
                            }
                        }
                        AppText { visible: row.modelData.showName; text: row.modelData.name; textFormat: Text.PlainText; textStyle: "bodySmall"; color: AppTheme.txtSecondary }
                    }
                    ShellIconButton {
                        objectName: "sectionRemove_" + row.index
                        visible: sectionModel.canManage
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        svgAsset: "assets/icons/ui_close.svg"
                        tint: AppTheme.txtSecondary
                        tip: "Remove"
                        Accessible.name: "Remove " + row.modelData.handle
                        onClicked: sectionModel.remove(row.modelData.id)
                    }
                }
            }
        }
        ElegantDivider { visible: sectionModel.canManage; width: parent.width }
        TextActionButton {
            objectName: "sectionAddRow"
            visible: sectionModel.canManage
            width: parent.width
            height: 44
            text: "Add Competitor \u203A"
            textColor: AppTheme.accent
            onClicked: section.openAdd()
        }
    }
}
