#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Holder of the current page's snapshot builder.
class ActiveScreenContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit ActiveScreenContext(QObject* parent = nullptr) : QObject(parent) {}
};
