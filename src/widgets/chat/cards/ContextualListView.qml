import QtQuick
import App.Core
import App.Theme

// Wraps a list page's list: draws exactly its child and, while it is shown, offers the assistant a
// one-module snapshot of the items (see ContextualListSnapshot).
Item {
    id: view
    default property alias child: holder.data
    property alias items: registration.items
    property alias source: registration.source
    property alias moduleId: registration.moduleId
    property alias title: registration.title
    property alias envelopeKey: registration.envelopeKey
    property alias summary: registration.summary
    property alias emptySummary: registration.emptySummary
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    ContextualListSnapshot {
        id: registration
        context: AppScope.screenContext
    }
    Item { id: holder; anchors.fill: parent }
}
