#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Observable state of the vertical-onboarding prototype.
class VerticalOnboardingProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit VerticalOnboardingProvider(QObject* parent = nullptr) : QObject(parent) {}
};
