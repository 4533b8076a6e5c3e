import QtQuick
import App.Core
import App.Theme

// A chip of the ratify step: a branded platform in its brand colour with the platform's logo, any
// other key (news, business apps, custom setups, topics) neutral with its own glyph.
Rectangle {
    id: chip
    property var chip: ({ label: "", branded: false, color: "", colorDark: "", icon: "", iconTinted: false })
    readonly property string brandHex: (AppTheme.isDark ? chip.chip.colorDark : chip.chip.color) || ""
    readonly property color brand: brandHex.length > 0 ? brandHex : AppTheme.txtSecondary
    objectName: "ratifyChip"
    width: chipRow.implicitWidth + 24
    height: chipRow.implicitHeight + 16
    radius: height / 2
    color: chip.chip.branded ? AppTheme.withAlpha(brand, 0.09) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.05)
    border.width: AppTheme.hairline
    border.color: chip.chip.branded ? AppTheme.withAlpha(brand, 0.22) : AppTheme.withAlpha(AppTheme.txtTertiary, 0.18)
    Row {
        id: chipRow
        anchors.centerIn: parent
        spacing: 6
        SvgIcon {
            objectName: "chipIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: chip.chip.icon
            color: chip.chip.branded && chip.chip.iconTinted ? AppTheme.withAlpha(chip.brand, 0.95) : AppTheme.txtSecondary
        }
        AppText {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.chip.label
            size: 13
            weight: Font.DemiBold
            color: chip.chip.branded ? AppTheme.withAlpha(chip.brand, 0.95) : AppTheme.txtPrimary
        }
    }
}
