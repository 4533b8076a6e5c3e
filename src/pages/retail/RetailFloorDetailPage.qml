import QtQuick
import App.Views.Floor

// "/retail/zone/:zoneId": a zone of the demo mall's concourse.
FloorZonePage {
    objectName: "retailFloorDetailPage"
    kind: "retail"
}
