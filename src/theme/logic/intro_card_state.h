#pragma once
// Whether one page intro card is hidden: read once from the preferences when the id is set,
// written once when the user hides it. `known` stays false until the stored flag is read, so the
// card never flashes up before it is known.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class IntroCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cardId READ cardId WRITE setCardId NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool dismissed READ dismissed NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
public:
    explicit IntroCardState(QObject* parent = nullptr) : QObject(parent) {}
    static QString prefsKey(const QString& id) { return QStringLiteral("pageIntroCard.dismissed.") + id; }

    QString cardId() const { return _id; }
    void setCardId(const QString& id);
    bool known() const { return _known; }
    bool dismissed() const { return _dismissed; }
    bool visible() const { return _known && !_dismissed; }
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    QString _id;
    bool _known = false;
    bool _dismissed = false;
};
