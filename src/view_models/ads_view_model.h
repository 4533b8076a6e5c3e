#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Observable state of the ads pages.
class AdsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit AdsViewModel(QObject* parent = nullptr) : QObject(parent) {}
};
