#pragma once
// What the onboarding lab's connection, strategize, ratify and dashboard steps show, handed to
// their QML as plain maps and lists: the fixtures of each persona, the texts that change with the
// mode, and the look of the ratify step's chips. Every text naming the product or the assistant
// follows the running brand. Reads constants only.
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class LabLaterStepFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList composingCaptions READ composingCaptions CONSTANT)
    Q_PROPERTY(QString composingTitle READ composingTitle CONSTANT)
    Q_PROPERTY(QString ratifyRibbonCaption READ ratifyRibbonCaption CONSTANT)
    Q_PROPERTY(QString warmingUpTitle READ warmingUpTitle CONSTANT)
public:
    explicit LabLaterStepFixtures(QObject* parent = nullptr) : QObject(parent) {}

    // Connections: [{goalName, heading, asks: [{provider, label, reason, needsHelp, handle}]}].
    Q_INVOKABLE QVariantList goalConnections(const QString& personaId) const;
    Q_INVOKABLE bool goalConnectionsHaveAsks(const QString& personaId) const;
    Q_INVOKABLE QString connectionsLead(const QString& mode) const;
    Q_INVOKABLE QString nothingNewNote(const QString& mode) const;

    // Strategize: [{question, options, defaultIndex, reasoning, source}].
    Q_INVOKABLE QVariantList questionsFor(const QString& personaId) const;
    Q_INVOKABLE QString currentGoalName(const QString& personaId) const;
    Q_INVOKABLE QString composingLead(const QString& mode) const;
    QStringList composingCaptions() const;
    QString composingTitle() const;

    // Ratify: the config as a map with the chips' look resolved (see ratify_step in the .cpp).
    Q_INVOKABLE QVariantMap ratifyConfig(const QString& personaId) const;
    QString ratifyRibbonCaption() const;
    // A chip: {label, branded, color ("" for the theme's secondary text), colorDark (the colour on
    // the dark theme), icon, iconTinted}.
    Q_INVOKABLE QVariantMap chip(const QString& platform, const QString& label) const;
    // The glyph of a neutral key ("news", "keyword", "trend", ...), one more for any other.
    Q_INVOKABLE QString neutralIcon(const QString& key) const;

    // Dashboard: {subjects: [{title, lines, icon, iconIsAsset}], draft}.
    Q_INVOKABLE QVariantMap reportContent(const QString& personaId) const;
    QString warmingUpTitle() const;
    // {title, lead, footer, first} of the report-landed surface for the mode.
    Q_INVOKABLE QVariantMap reportLandedTexts(const QString& mode) const;
};
