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
    // The shell's colours are the design system's tokens; it keeps no palette of its own.
    QColor bg() const;
    QColor card() const;
    QColor txtPrimary() const;
    QColor txtSecondary() const;
    QColor txtTertiary() const;
    QColor border() const;
    QColor sidebarBorder() const;
    QColor hover() const;
    QColor accent() const;
    QColor error() const;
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
