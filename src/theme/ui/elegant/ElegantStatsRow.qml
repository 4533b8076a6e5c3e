import QtQuick
import QtQuick.Layouts

// Tiles sharing the width equally, 8 px apart (each tile fills an equal share).
RowLayout {
    spacing: 8
}
