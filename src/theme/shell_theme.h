#pragma once
// What the shell's frames read from C++ besides the theme's tokens (those come from AppTheme):
// the brand marks, the version line and whether the force-update gate blocks.
#include "core/qml_properties.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ShellTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appName READ appName CONSTANT)
    // The assistant as the texts name it ("Nerio", "Quorvel").
    Q_PROPERTY(QString assistantName READ assistantName CONSTANT)
    Q_PROPERTY(QString brandId READ brandId CONSTANT)
    Q_PROPERTY(QString madeInText READ madeInText CONSTANT)
    CONSTANT_PROPERTY(bool, madeInIndia, brandId() == QLatin1String("quorvel"))
    COMPUTED_PROPERTY(QString, versionText, changed)
    COMPUTED_PROPERTY(bool, updateRequired, changed)
    Q_PROPERTY(bool production READ production CONSTANT)
public:
    static ShellTheme& instance();
    static ShellTheme* create(QQmlEngine*, QJSEngine*);

    QString appName() const;
    QString assistantName() const;
    QString brandId() const;
    QString madeInText() const;
    bool production() const;

signals:
    void changed();

private:
    ShellTheme();
};
