import QtQuick

// Placeholder so the module has a type until the design system's controls land.
Item {}
