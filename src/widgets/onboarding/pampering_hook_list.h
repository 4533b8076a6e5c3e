#pragma once
// The remarks a pampering strip shows: the JSON objects it is given, parsed (an object that does
// not parse is left out), filtered and capped by PamperingHookStrip::filterAndCap.
#include "models/onboarding/pampering_hook.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PamperingHookList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(double minConfidence READ minConfidence WRITE setMinConfidence NOTIFY changed)
    // [{text, source (trimmed)}]
    Q_PROPERTY(QVariantList hooks READ hooks NOTIFY changed)
public:
    explicit PamperingHookList(QObject* parent = nullptr) : QObject(parent) {}
    QVariantList source() const { return _source; }
    void setSource(const QVariantList& source);
    double minConfidence() const { return _min; }
    void setMinConfidence(double min);
    QVariantList hooks() const;

signals:
    void changed();

private:
    QVariantList _source;
    QList<PamperingHook> _parsed;
    double _min = 0.6;
};
