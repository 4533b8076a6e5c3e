#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Controller of the side artifact panel.
class ArtifactPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit ArtifactPanelController(QObject* parent = nullptr) : QObject(parent) {}
};
