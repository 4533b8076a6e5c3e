#pragma once
// The completion page: what the walk set up, from its summary (none when the completion call
// failed: general texts and zero counts). It sends no request.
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
    Q_PROPERTY(QVariant completion READ completion WRITE setCompletion NOTIFY changed)
    Q_PROPERTY(QString heroLine READ heroLine NOTIFY changed)
    // Five rows of {count, title, detail}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    using QObject::QObject;
    QVariant completion() const { return _extra; }
    void setCompletion(const QVariant& extra);
    QString heroLine() const;
    QVariantList rows() const;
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
