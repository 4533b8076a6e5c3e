#pragma once
// The onboarding pages' options menu: skip for now (nothing sent), or complete the onboarding as
// "don't show again" or "finished already"; either way the user lands on the breakpoint home.
#include "core/qml_properties.h"
#include "repositories/onboarding_repository.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class OnboardingSkip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, busy, busyChanged, _busy)
public:
    explicit OnboardingSkip(QObject* parent = nullptr) : QObject(parent) {}
    // "skip_now", "dont_show" or "finished".
    Q_INVOKABLE void choose(const QString& value);
    QCoro::Task<void> _complete(QString reason);

signals:
    void busyChanged();

private:
    void _goHome();
    bool _busy = false;
    OnboardingRepository _repository;
};
