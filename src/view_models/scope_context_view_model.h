#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The operated subject of the current team.
class ScopeContextViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
public:
    explicit ScopeContextViewModel(QObject* parent = nullptr) : QObject(parent) {}
};
