#pragma once
// Whether one page intro card is hidden: read once from the preferences when the id is set,
// written once when the user hides it. `known` stays false until the stored flag is read, so the
// card never flashes up before it is known.
#include "core/qml_properties.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class IntroCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, cardId, setCardId, changed, _id)
    READ_PROPERTY(bool, known, changed, _known)
    READ_PROPERTY(bool, dismissed, changed, _dismissed)
    READ_PROPERTY(bool, visible, changed, _known && !_dismissed)
public:
    explicit IntroCardState(QObject* parent = nullptr) : QObject(parent) {}
    static QString prefsKey(const QString& id) { return QStringLiteral("pageIntroCard.dismissed.") + id; }

    void setCardId(const QString& id);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    QString _id;
    bool _known = false;
    bool _dismissed = false;
};
