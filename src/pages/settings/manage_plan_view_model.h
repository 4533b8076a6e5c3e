#pragma once
// The plan information page: the signed-in user's current plan (the free plan while none is
// known), and the fixed feature sections that compare the plans the service offers, with each
// cell's text worked out here. Informational: its only actions expand sections.
#include "models/json_reader.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QSet>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ManagePlanViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap currentPlan READ currentPlan CONSTANT)
    Q_PROPERTY(QStringList columns READ columns NOTIFY plansChanged)
    Q_PROPERTY(int currentColumn READ currentColumn NOTIFY plansChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY plansChanged)
    Q_PROPERTY(QVariantList expanded READ expanded NOTIFY expandedChanged)
    // The cell of a feature a plan includes; the page draws it as the theme's check icon.
    Q_PROPERTY(QString includedMark READ includedMark CONSTANT)
    // The cell of a feature a plan lacks.
    Q_PROPERTY(QString missingMark READ missingMark CONSTANT)
public:
    explicit ManagePlanViewModel(QObject* parent = nullptr);

    QVariantMap currentPlan() const { return _current; }
    static QString includedMark() { return QStringLiteral("\u2713"); }
    static QString missingMark() { return QStringLiteral("\u2014"); }
    QStringList columns() const;
    int currentColumn() const;
    QVariantList sections() const;
    QVariantList expanded() const;
    Q_INVOKABLE void toggleSection(int index);
    Q_INVOKABLE bool isExpanded(int index) const { return _expanded.contains(index); }

    // The plans of a reply: its "data" when the body is an object, the body when it is a list.
    static QList<ordered_json> plansOf(const ordered_json& body);
    // One plan per known tier, in tier order (first plan of each tier; other tiers dropped).
    static QList<ordered_json> orderedPlans(const QList<ordered_json>& plans);
    // The text of a plan's cell for a feature key.
    static QString featureValue(const ordered_json& plan, const QString& key);
    // "Mar 5, 2026".
    static QString planDate(const QDate& date);

signals:
    void plansChanged();
    void expandedChanged();

private:
    QList<ordered_json> _plans;  // ordered
    QVariantMap _current;
    QString _currentTier;
    QSet<int> _expanded;
};
