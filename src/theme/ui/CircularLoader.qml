import QtQuick
import App.Core
import App.Theme

// The 22 px accent spinner of the loading dialog: a 30 % track and a 108° arc that starts at the
// top and turns clockwise through 288° in each 1200 ms cycle, then starts again at the top.
ArcSpinner {
    id: loader
    width: 22
    height: 22
    color: AppTheme.accent
    trackColor: AppTheme.withAlpha(AppTheme.accent, 77 / 255)
    strokeWidth: 2
    turn: 0.8
    sweepDegrees: 108
    NumberAnimation on v { from: 0; to: 1; duration: 1200; loops: Animation.Infinite; running: loader.visible }
}
