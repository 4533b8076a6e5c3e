import QtQuick
import App.Views.Contacts

// "/contacts/new"
ContactFormPage {
    objectName: "newContactPage"
    property var route: ({})
}
