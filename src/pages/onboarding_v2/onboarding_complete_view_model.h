#pragma once
// The completion page: what the walk set up, from its summary (none when the completion call
// failed: general texts and zero counts). It sends no request.
#include "core/qml_properties.h"
#include "models/onboarding/walker_models.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class OnboardingCompleteViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The route's extra: a WalkerCompletion, or anything else for none.
    WRITE_PROPERTY(QVariant, completion, setCompletion, changed, _extra)
    COMPUTED_PROPERTY(QString, heroLine, changed)
    // Five rows of {count, title, detail}.
    COMPUTED_PROPERTY(QVariantList, rows, changed)
public:
    using QObject::QObject;
    void setCompletion(const QVariant& extra);
    Q_INVOKABLE void openDashboard();

    static QString heroLineFor(const std::optional<WalkerCompletion>& summary, const QDateTime& now);
    // "today at 7:30 AM", "tomorrow at 9:05 PM", "Friday at 7:30 AM" (local time).
    static QString briefingTime(const QDateTime& at, const QDateTime& now);

signals:
    void changed();

private:
    QVariant _extra;
    std::optional<WalkerCompletion> _summary;
};
