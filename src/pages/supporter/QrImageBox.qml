import QtQuick
import App.Core
import App.Theme
import App.Views.Supporters

// A card's QR picture in a framed box: the Base64 "qrCode" when it holds a picture, else the
// picture at `fallbackUrl` when one is given and loads, else a faint placeholder.
Rectangle {
    id: box
    property string qrCode
    property string fallbackUrl
    property real side: 200
    readonly property string shows: qr.valid ? "qr" : (fallback.status === Image.Ready ? "fallback" : "placeholder")
    implicitWidth: side + 24
    implicitHeight: side + 24
    radius: 12
    color: "white"
    border.width: 1
    border.color: AppTheme.bdrLight

    SupporterQrImage {
        id: qr
        objectName: "qrImage"
        anchors.centerIn: parent
        width: box.side
        height: box.side
        qrCode: box.qrCode
        visible: valid
    }
    Image {
        id: fallback
        objectName: "qrFallback"
        anchors.centerIn: parent
        width: box.side
        height: box.side
        fillMode: Image.PreserveAspectFit
        source: !qr.valid && box.fallbackUrl !== "" ? box.fallbackUrl : ""
        visible: box.shows === "fallback"
    }
    SvgIcon {
        objectName: "qrPlaceholder"
        anchors.centerIn: parent
        visible: box.shows === "placeholder"
        width: 56
        height: 56
        source: "assets/icons/qr_code.svg"
        color: AppTheme.withAlpha(AppTheme.txtSecondary, 0.35)
    }
}
