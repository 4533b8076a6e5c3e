import QtQuick
import App.Views.Contacts

// "/contacts/:id/edit"
ContactFormPage {
    objectName: "editContactPage"
    property var route: ({})
    contactId: route && route.inputs && route.inputs.id ? route.inputs.id : ""
}
