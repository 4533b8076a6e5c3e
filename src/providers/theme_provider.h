#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Observable theme-mode holder: "system", "light" or "dark".
class ThemeProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(QString themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
public:
    explicit ThemeProvider(QObject* parent = nullptr);
    QString themeMode() const { return _mode; }
    void setThemeMode(const QString& mode);

signals:
    void themeModeChanged();

private:
    QString _mode = QStringLiteral("system");
};
