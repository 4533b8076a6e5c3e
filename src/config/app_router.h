#pragma once
// Navigation of the whole app. This holder keeps the current location; the route table, the
// global redirect and the guards live beside it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root view")
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
public:
    // The router of the whole app, made by the root view at start and on every app restart.
    static AppRouter* createRouter(QObject* parent);
    // The router the root view currently shows (null before the root view exists).
    static AppRouter* current();

    QString location() const { return _location; }
    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});

signals:
    void locationChanged();

protected:
    explicit AppRouter(QObject* parent);
    QString _location = QStringLiteral("/login");
};
