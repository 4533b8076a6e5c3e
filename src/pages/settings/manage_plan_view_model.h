#pragma once
// The plan information page: the signed-in user's current plan (the free plan while none is
// known), and the fixed feature sections that compare the plans the service offers, with each
// cell's text worked out here. Informational: its only actions expand sections.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "models/subscription_details.h"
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
    READ_PROPERTY(QVariantMap, currentPlan, currentPlanChanged, _current)
    COMPUTED_PROPERTY(QStringList, columns, plansChanged)
    COMPUTED_PROPERTY(int, currentColumn, plansChanged)
    COMPUTED_PROPERTY(QVariantList, sections, plansChanged)
    COMPUTED_PROPERTY(QVariantList, expanded, expandedChanged)
    // The cell of a feature a plan includes; the page draws it as the theme's check icon.
    Q_PROPERTY(QString includedMark READ includedMark CONSTANT)
    // The cell of a feature a plan lacks.
    Q_PROPERTY(QString missingMark READ missingMark CONSTANT)
public:
    explicit ManagePlanViewModel(QObject* parent = nullptr);

    static QString includedMark() { return QStringLiteral("\u2713"); }
    static QString missingMark() { return QStringLiteral("\u2014"); }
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
    void currentPlanChanged();
    void plansChanged();
    void expandedChanged();

private:
    void showPlan(const std::optional<SubscriptionDetails>& known);

    QList<ordered_json> _plans;  // ordered
    QVariantMap _current;
    QString _currentTier;
    QSet<int> _expanded;
};
