#pragma once
// The remarks a pampering strip shows: the JSON objects it is given, parsed (an object that does
// not parse is left out), filtered and capped by PamperingHookStrip::filterAndCap.
#include "core/qml_properties.h"
#include "models/onboarding/pampering_hook.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PamperingHookList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QVariantList, source, setSource, changed, _source)
    VALUE_PROPERTY(double, minConfidence, setMinConfidence, changed, _min)
    // [{text, source (trimmed)}]
    COMPUTED_PROPERTY(QVariantList, hooks, changed)
public:
    explicit PamperingHookList(QObject* parent = nullptr) : QObject(parent) {}
    void setSource(const QVariantList& source);

signals:
    void changed();

private:
    QVariantList _source;
    QList<PamperingHook> _parsed;
    double _min = 0.6;
};
