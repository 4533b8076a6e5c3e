#pragma once
// Leaving the signed-out contact page: back to the page below when there is one, else to the
// dashboard when a user was signed in as the page opened, else to sign-in.
#include "core/qml_properties.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ContactPageExit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(bool, signedInAtStart, _signedInAtStart)
public:
    explicit ContactPageExit(QObject* parent = nullptr);
    // Where leaving goes when there is nothing to pop.
    QString fallbackLocation() const;
    Q_INVOKABLE void leave();

private:
    bool _signedInAtStart = false;
};
