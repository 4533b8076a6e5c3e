#pragma once
// What the shell's frames read from C++: the colours of the theme in force (from the theme
// provider of the current app scope), the brand marks and whether the force-update gate blocks.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ThemeProvider;

class ShellTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor bg READ bg NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor txtPrimary READ txtPrimary NOTIFY changed)
    Q_PROPERTY(QColor txtSecondary READ txtSecondary NOTIFY changed)
    Q_PROPERTY(QColor txtTertiary READ txtTertiary NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor sidebarBorder READ sidebarBorder NOTIFY changed)
    Q_PROPERTY(QColor hover READ hover NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString brandId READ brandId CONSTANT)
    Q_PROPERTY(QString madeInText READ madeInText CONSTANT)
    Q_PROPERTY(bool madeInIndia READ madeInIndia CONSTANT)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    Q_PROPERTY(bool updateRequired READ updateRequired NOTIFY changed)
    Q_PROPERTY(bool production READ production CONSTANT)
public:
    static ShellTheme& instance();
    static ShellTheme* create(QQmlEngine*, QJSEngine*);

    bool isDark() const;
    QColor bg() const { return isDark() ? QColor(0x10, 0x10, 0x12) : QColor(0xF7, 0xF4, 0xEE); }
    QColor card() const { return isDark() ? QColor(0x1B, 0x1B, 0x1F) : QColor(0xFF, 0xFF, 0xFF); }
    QColor txtPrimary() const { return isDark() ? QColor(0xE8, 0xE8, 0xEA) : QColor(0x1F, 0x1D, 0x1A); }
    QColor txtSecondary() const { return isDark() ? QColor(0xA8, 0xA8, 0xAE) : QColor(0x5E, 0x59, 0x52); }
    QColor txtTertiary() const { return isDark() ? QColor(0x76, 0x76, 0x7C) : QColor(0x8E, 0x88, 0x7E); }
    QColor border() const { return isDark() ? QColor(0x3A, 0x3A, 0x40) : QColor(0xD8, 0xD1, 0xC4); }
    QColor sidebarBorder() const { return isDark() ? QColor(0x26, 0x26, 0x2B) : QColor(0xE6, 0xE0, 0xD4); }
    QColor hover() const { return isDark() ? QColor(255, 255, 255, 18) : QColor(0, 0, 0, 14); }
    QColor accent() const { return QColor(0xD9, 0x75, 0x48); }
    QColor error() const { return QColor(0xE5, 0x3E, 0x3E); }
    QString appName() const;
    QString brandId() const;
    bool madeInIndia() const { return brandId() == QLatin1String("quorvel"); }
    QString madeInText() const;
    QString versionText() const;
    bool updateRequired() const;
    bool production() const;

signals:
    void changed();

private:
    ShellTheme();
    void watchTheme();
    QPointer<ThemeProvider> _theme;
};
