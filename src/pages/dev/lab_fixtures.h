#pragma once
// What the onboarding lab's frame and first six steps read from QML: the personas, the steps and
// every fixture and small rule of those steps, as plain maps and lists. Nothing here calls a service.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class LabFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString assistantName READ assistantName CONSTANT)
public:
    explicit LabFixtures(QObject* parent = nullptr) : QObject(parent) {}
    static QString productName();
    static QString assistantName();

    // The frame.
    Q_INVOKABLE QVariantList personas() const;
    Q_INVOKABLE QVariantMap persona(const QString& id) const;  // empty when unknown
    Q_INVOKABLE bool isPersona(const QString& id) const;
    Q_INVOKABLE QVariantList steps() const;  // [{title, hint}]
    Q_INVOKABLE int stepColumnWidth(int step) const;
    // The persona menu's rows: {value, label, iconAsset, enabled, destructive, selected}.
    Q_INVOKABLE QVariantList personaMenuItems(const QString& currentId) const;
    Q_INVOKABLE QString personaGlyph(bool individual) const;
    // A fixture text set inside a styled title, markup escaped.
    Q_INVOKABLE QString escapeStyled(const QString& text) const { return text.toHtmlEscaped(); }
    // The file of the view of a step index in a mode (the welcome step has one per mode), beside
    // the page; "" (an empty box) for an index outside the ten or a view not built into the app.
    Q_INVOKABLE QString stepViewFile(int step, const QString& mode) const;

    // The shared cards. A mode is "fresh" or "reonboarding".
    Q_INVOKABLE bool askConnected(const QVariantMap& ask, const QString& mode) const;
    Q_INVOKABLE QString providerBrandColor(const QString& provider) const;  // "" for the secondary text colour

    // Steps 1 to 3.
    Q_INVOKABLE QString step1InitialPick(const QVariantMap& persona, const QString& mode) const;
    Q_INVOKABLE QString step2InitialPick(const QVariantMap& persona, const QString& mode) const;
    Q_INVOKABLE QVariantList verticalCatalogue(bool individual) const;  // [{key, icon, title, subtitle}]
    Q_INVOKABLE QStringList welcomePlaceholders(const QVariantMap& persona) const;
    // Whether a new input of a step re-seeds its picks: the persona id or the mode differs.
    Q_INVOKABLE bool inputsDiffer(const QString& oldId, const QString& oldMode, const QString& newId,
                                  const QString& newMode) const;

    // Research.
    Q_INVOKABLE QVariantList substepsFor(const QString& personaId, const QString& mode) const;
    Q_INVOKABLE QVariantList findingsFor(const QString& personaId) const;
    Q_INVOKABLE QString queuedGlyph() const;

    // Profile.
    Q_INVOKABLE QVariantMap profileFor(const QVariantMap& persona) const;

    // Goals.
    Q_INVOKABLE QVariantList goalsFor(const QString& personaId, const QString& mode) const;
    Q_INVOKABLE QString freeFormPlaceholder(const QString& personaId) const;
    Q_INVOKABLE QStringList seedGoalSelection(const QString& personaId, const QString& mode) const;
    Q_INVOKABLE QStringList toggledSelection(const QStringList& selection, const QString& id) const;
    Q_INVOKABLE QString goalContinueLabel(int count) const;
    Q_INVOKABLE QString goalCountLabel(int count) const;
};
