import QtQuick
import QtQuick.Controls.Basic
import App.Core
import App.Theme

// Numbered page buttons under a paged list: "Prev", a window of pages with "…" gaps, "Next".
// Nothing at all when there is one page or none. `pageRequested(page)` asks for a page.
Item {
    id: footer
    property int currentPage: 1
    property int totalPages: 1
    signal pageRequested(int page)
    implicitWidth: flow.implicitWidth + 48
    implicitHeight: totalPages <= 1 ? 0 : flow.implicitHeight + 24
    visible: totalPages > 1

    component PageButton: AbstractButton {
        id: pageButton
        property bool active: false
        property string label
        enabled: true
        hoverEnabled: true
        activeFocusOnTab: enabled && !active
        leftPadding: 12; rightPadding: 12; topPadding: 6; bottomPadding: 6
        Accessible.name: label
        contentItem: AppText {
            text: pageButton.label
            textStyle: "labelMedium"
            weight: pageButton.active ? 600 : 500
            color: pageButton.active ? AppTheme.primaryText : pageButton.enabled ? AppTheme.txtPrimary : AppTheme.withAlpha(AppTheme.txtTertiary, 0.4)
            horizontalAlignment: Text.AlignHCenter
        }
        background: Rectangle {
            radius: 4
            color: pageButton.active ? Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.1)
                 : pageButton.enabled && pageButton.pressed ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.08)
                 : pageButton.enabled && pageButton.hovered ? AppTheme.subtleOverlayFor(AppTheme.isDark, 0.04) : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
            FocusRing { control: pageButton; ringRadius: 4 }
        }
        HoverHandler { cursorShape: pageButton.enabled && !pageButton.active ? Qt.PointingHandCursor : Qt.ArrowCursor }
    }

    Flow {
        id: flow
        x: 24
        y: 12
        width: Math.min(implicitW, footer.width - 48)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        readonly property real implicitW: {
            let w = 0
            for (let i = 0; i < children.length; ++i) w += children[i].width + (i > 0 ? spacing : 0)
            return w
        }
        PageButton {
            objectName: "prevButton"
            label: "Prev"
            enabled: footer.currentPage > 1
            onClicked: footer.pageRequested(footer.currentPage - 1)
        }
        Repeater {
            model: UiLogic.windowedPages(footer.currentPage, footer.totalPages)
            delegate: Item {
                id: entry
                required property int modelData
                width: modelData === 0 ? gap.implicitWidth + 12 : button.implicitWidth
                height: button.implicitHeight
                AppText {
                    id: gap
                    objectName: "pageGap"
                    visible: entry.modelData === 0
                    anchors.centerIn: parent
                    text: "…"
                    textStyle: "bodySmall"
                    color: AppTheme.txtTertiary
                }
                PageButton {
                    id: button
                    objectName: "page" + entry.modelData
                    visible: entry.modelData !== 0
                    label: "" + entry.modelData
                    active: entry.modelData === footer.currentPage
                    onClicked: if (!active) footer.pageRequested(entry.modelData)
                }
            }
        }
        PageButton {
            objectName: "nextButton"
            label: "Next"
            enabled: footer.currentPage < footer.totalPages
            onClicked: footer.pageRequested(footer.currentPage + 1)
        }
    }
}
