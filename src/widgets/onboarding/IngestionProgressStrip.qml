import QtQuick
import App.Core
import App.Theme
import App.Views.Settings

// "What I am learning": one row per connected source with what the service is doing with it,
// polled while some source is queued or learning. Nothing while there is no source to show.
Item {
    id: strip
    objectName: "ingestionProgressStrip"
    property bool active: true
    property int intervalMs: 4000
    readonly property alias statuses: poller.statuses
    readonly property alias polling: poller.polling

    visible: poller.statuses.length > 0
    implicitWidth: 360
    implicitHeight: visible ? column.implicitHeight + 16 : 0

    IngestionProgressStripModel {
        id: poller
        intervalMs: strip.intervalMs
    }
    // The interval is in place before the first poll goes out.
    Component.onCompleted: poller.active = Qt.binding(() => strip.active)

    Column {
        id: column
        x: 24
        y: 8
        width: strip.width - 48
        spacing: 8
        AppText {
            text: "What I am learning"
            textStyle: "labelSmall"
            color: AppTheme.txtTertiary
        }
        Rectangle {
            width: parent.width
            height: rows.implicitHeight
            radius: 8
            color: AppTheme.bgCard
            border.width: 0.6
            border.color: AppTheme.bdrLight
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: poller.rows
                    delegate: Column {
                        id: connectorRow
                        required property string connector
                        required property string name
                        required property bool active
                        required property bool done
                        required property string icon
                        required property bool first
                        width: rows.width
                        Rectangle {
                            visible: !connectorRow.first
                            width: parent.width
                            height: 1
                            color: AppTheme.dividerClr
                        }
                        Item {
                            objectName: "ingestion-row-" + connectorRow.connector
                            width: parent.width
                            height: 40
                            SvgIcon {
                                id: icon
                                x: 12
                                width: 20
                                height: 20
                                anchors.verticalCenter: parent.verticalCenter
                                source: connectorRow.icon.length > 0 ? connectorRow.icon : "assets/icons/ui_group.svg"
                                color: AppTheme.txtSecondary
                            }
                            AppText {
                                objectName: "ingestion-name"
                                anchors.left: icon.right
                                anchors.leftMargin: 10
                                anchors.right: mark.left
                                anchors.rightMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: connectorRow.name
                                textStyle: "bodyMedium"
                                color: connectorRow.active ? AppTheme.txtPrimary
                                     : connectorRow.done ? AppTheme.txtSecondary : AppTheme.txtTertiary
                            }
                            Item {
                                id: mark
                                objectName: connectorRow.active ? "ingestion-spinner"
                                          : connectorRow.done ? "ingestion-check" : "ingestion-empty"
                                width: 14
                                height: 14
                                anchors.right: parent.right
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                SpinnerIndicator {
                                    anchors.fill: parent
                                    visible: connectorRow.active
                                    color: AppTheme.accent
                                    strokeWidth: 2
                                }
                                SvgIcon {
                                    anchors.centerIn: parent
                                    visible: connectorRow.done
                                    width: 13
                                    height: 13
                                    source: "assets/icons/ui_check.svg"
                                    color: AppTheme.accent
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
