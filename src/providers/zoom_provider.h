#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Observable desktop zoom holder.
class ZoomProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit ZoomProvider(QObject* parent = nullptr) : QObject(parent) {}
};
