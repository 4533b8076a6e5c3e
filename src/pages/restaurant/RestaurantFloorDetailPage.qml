import QtQuick
import App.Views.Floor

// "/restaurant/zone/:zoneId": a zone of the demo restaurant's floor.
FloorZonePage {
    objectName: "restaurantFloorDetailPage"
    kind: "restaurant"
}
