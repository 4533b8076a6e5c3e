import QtQuick
import App.Theme

// A form section: a standard card with padding 16 holding its controls in a column.
ElegantCard {
    padding: 16
    elevation: "standard"
}
