#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Observable theme-mode holder: "system", "light" or "dark", kept under "theme_mode".
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(QString themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
public:
    explicit ThemeProvider(QObject* parent = nullptr);
    QString themeMode() const { return _mode; }
    // Sets and stores the mode; an unknown name is ignored.
    Q_INVOKABLE void setThemeMode(const QString& mode);
    // system → light → dark → system.
    Q_INVOKABLE void cycle();
    void _load();

signals:
    void themeModeChanged();

private:
    QString _mode = QStringLiteral("system");
};
