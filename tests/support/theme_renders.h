#pragma once
// Renders a window in the light and the dark theme, for a person to look at: saved as
// <dir>/<stem>_light.png and <dir>/<stem>_dark.png; the theme is left to follow the system.
#include "theme/app_theme.h"

#include <QQuickWindow>
#include <QtTest/QtTest>

namespace apptest {
inline void saveInBothThemes(QQuickWindow* window, const QString& dir, const QString& stem)
{
    for (const bool dark : {false, true}) {
        AppTheme::instance().setModeOverride(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QTest::qWait(300);  // pictures for a person only, checked by nobody: the theme's fades end first
        window->grabWindow().save(dir + QLatin1Char('/') + stem + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")) +
                                  QStringLiteral(".png"));
    }
    AppTheme::instance().setModeOverride(QString());
}
}  // namespace apptest
