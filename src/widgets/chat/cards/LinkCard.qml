import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme
import App.Views.Media

// The card of a link that stands alone in an answer: a record of the app with its live title and
// status (a skeleton while it loads, the link's own text when it cannot load), an image with its
// thumbnail, a video, a file, or the plain link.
Item {
    id: root
    property string href: ""
    property string label: ""
    readonly property alias card: link
    readonly property bool plain: link.cardType === "plain" || (link.cardType === "entity" && link.failed)

    implicitWidth: 420
    implicitHeight: plain ? plainLink.implicitHeight : row.implicitHeight

    LinkCardModel {
        id: link
        href: root.href
        label: root.label
        expanded: root.Window.width >= 840
        panel: AppScope.artifactPanel
        onMediaViewerRequested: url => viewer.show([MediaAssets.image(url)], 0)
    }

    CardRow {
        id: row
        objectName: "linkCardRow"
        visible: !root.plain
        iconSource: link.icon
        thumbnail: link.cardType === "image" ? root.href : ""
        title: link.cardType === "entity" ? link.title : link.name
        subtitle: link.subtitle
        affordance: link.affordance
        skeleton: link.cardType === "entity" && link.loading
        onClicked: link.open()
    }
    PlainLink {
        id: plainLink
        objectName: "plainLink"
        visible: root.plain
        label: root.label
        onClicked: link.open()
    }
    MediaViewer { id: viewer }
}
