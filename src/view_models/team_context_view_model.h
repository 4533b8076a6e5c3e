#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The leader being acted for.
class TeamContextViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit TeamContextViewModel(QObject* parent = nullptr) : QObject(parent) {}
};
