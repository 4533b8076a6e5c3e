#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The app-wide floating composer state.
class FloatingComposerSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit FloatingComposerSession(QObject* parent = nullptr) : QObject(parent) {}
};
