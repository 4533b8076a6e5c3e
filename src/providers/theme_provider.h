#pragma once
#include "core/qml_properties.h"

#include <QObject>
#include <optional>
#include <QtQml/qqmlregistration.h>

// Observable theme-mode holder: "system", "light" or "dark", kept under "theme_mode".
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    WRITE_PROPERTY(QString, themeMode, setThemeMode, themeModeChanged, _mode)
public:
    explicit ThemeProvider(QObject* parent = nullptr);
    // Sets and stores the mode; an unknown name is ignored.
    Q_INVOKABLE void setThemeMode(const QString& mode);
    // system → light → dark → system.
    Q_INVOKABLE void cycle();
    // The top bar's toggle: every press from the system mode changes what the user sees. `shownDark`
    // is the look on screen. From the system mode it goes to the other look, then to the system's own
    // look chosen for good, then back to the system mode (system light: dark → light → system;
    // system dark: light → dark → system). Started in a chosen mode, it cycles as cycle() does.
    Q_INVOKABLE void toggleShown(bool shownDark);
    void _load();

signals:
    void themeModeChanged();

private:
    QString _mode = QStringLiteral("system");
    // The system's look when the toggle last left the system mode (none: not seen yet).
    std::optional<bool> _systemDark;
};
