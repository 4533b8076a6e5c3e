import QtQuick
import App.Core
import App.Theme

// "Contact us": its own action when given, else the contact page for the signed-in or signed-out user.
TopBarIconButton {
    property var pressAction: null
    objectName: "helpAction"
    svgAsset: "assets/icons/help.svg"
    tip: "Contact us"
    onClicked: {
        const given = pressAction
        if (given)
            given()
        else if (AppScope.router)
            AppScope.router.push(AppScope.router.signedIn ? "/settings/contact" : "/contact")
    }
}
