/*
 * Translates between QML and the lab's C++ fixtures. On the way in, a mode string becomes an
 * OnboardingMode and a persona or ask map becomes its struct; the lab functions then do the work.
 * On the way out, structs become maps under fixed keys, and optional values that are not set
 * become empty strings. The object keeps no state of its own, so calls can come in any order. The
 * keys are the contract with the QML side: renaming one here still compiles, but a reader of the
 * old key gets undefined.
 */
#include "lab_fixtures.h"

#include "lab_personas.h"
#include "lab_profile_fixtures.h"
#include "lab_research_fixtures.h"
#include "lab_step_fixtures.h"

#include <QFile>

QString LabFixtures::productName() { return labProductName(); }

QString LabFixtures::assistantName() { return labAssistantName(); }

QVariantList LabFixtures::personas() const
{
    QVariantList list;
    for (const Persona& p : labPersonas())
        list << personaToVariant(p);
    return list;
}

// The lookup gives a null pointer for an unknown id, so it is tested before it is followed; QML
// gets an empty map, not null.
QVariantMap LabFixtures::persona(const QString& id) const
{
    const Persona* p = labPersonaById(id);
    return p ? personaToVariant(*p) : QVariantMap();
}

bool LabFixtures::isPersona(const QString& id) const { return labPersonaById(id) != nullptr; }

QVariantList LabFixtures::steps() const
{
    QVariantList list;
    for (const LabStep& s : labSteps())
        list << QVariantMap{{QStringLiteral("title"), s.title}, {QStringLiteral("hint"), s.hint}};
    return list;
}

int LabFixtures::stepColumnWidth(int step) const { return labStepColumnWidth(step); }

QString LabFixtures::personaGlyph(bool individual) const
{
    return individual ? QStringLiteral("assets/icons/ui_person.svg") : QStringLiteral("assets/icons/business.svg");
}

// The index counts from 0, and the number in a file name is not the index plus one throughout:
// index 2 is the welcome step and index 3 the research step, and both files begin with "Step3".
// From index 3 on, number and index agree, so index 9 gives the "Step9" file.
QString LabFixtures::stepViewFile(int step, const QString& mode) const
{
    // The position in this list is the step index, so the order has to follow that of the steps.
    static const QStringList files = {
        QStringLiteral("Step1BusinessOrSelf.qml"),
        QStringLiteral("Step2LineOfActivity.qml"),
        QStringLiteral("Step3WelcomeFresh.qml"),
        QStringLiteral("Step3ResearchContent.qml"),
        QStringLiteral("Step4ProfileFinalizeContent.qml"),
        QStringLiteral("Step5GoalPickContent.qml"),
        QStringLiteral("Step6ConnectionGrantsContent.qml"),
        QStringLiteral("Step7NerioComposesContent.qml"),
        QStringLiteral("Step8RatifyContent.qml"),
        QStringLiteral("Step9DashboardWarmingUpContent.qml"),
    };
    // This has to come before at(), which must not be called with an index outside the list.
    if (step < 0 || step >= files.size())
        return {};
    QString file = files.at(step);
    // The list holds the fresh welcome view; only index 2 has a second file, so the mode changes
    // nothing for the other steps.
    if (step == 2 && onboardingModeFrom(mode) == OnboardingMode::reonboarding)
        file = QStringLiteral("Step3WelcomeBack.qml");
    // The test uses the full resource path, but the bare file name is returned, because the page
    // loads it from its own folder.
    return QFile::exists(QStringLiteral(":/App/Views/Dev/pages/dev/") + file) ? file : QString();
}

// The selected mark is worked out per row by comparing ids. An empty or unknown current id
// therefore gives the full menu with no row marked.
QVariantList LabFixtures::personaMenuItems(const QString& currentId) const
{
    QVariantList items;
    for (const Persona& p : labPersonas())
        items << QVariantMap{{QStringLiteral("value"), p.id},
                             {QStringLiteral("label"), p.label},
                             {QStringLiteral("iconAsset"), personaGlyph(p.isIndividual)},
                             {QStringLiteral("enabled"), true},
                             {QStringLiteral("destructive"), false},
                             {QStringLiteral("selected"), p.id == currentId}};
    return items;
}

bool LabFixtures::askConnected(const QVariantMap& ask, const QString& mode) const
{
    return labAskConnected(connectionAskFromVariant(ask), onboardingModeFrom(mode));
}

QString LabFixtures::providerBrandColor(const QString& provider) const { return labProviderBrandColor(provider); }

// The persona arrives as the map that persona() or personas() gave to QML and is turned back into
// a struct, so the map must still hold the keys that personaFromVariant() reads. The other calls
// that take a persona map rely on the same round trip.
QString LabFixtures::step1InitialPick(const QVariantMap& persona, const QString& mode) const
{
    return labStep1InitialPick(personaFromVariant(persona), onboardingModeFrom(mode));
}

QString LabFixtures::step2InitialPick(const QVariantMap& persona, const QString& mode) const
{
    return labStep2InitialPick(personaFromVariant(persona), onboardingModeFrom(mode));
}

QVariantList LabFixtures::verticalCatalogue(bool individual) const
{
    QVariantList list;
    for (const LabVerticalOption& o : labVerticalCatalogue(individual))
        list << QVariantMap{{QStringLiteral("key"), o.key},
                            {QStringLiteral("icon"), o.icon},
                            {QStringLiteral("title"), o.title},
                            {QStringLiteral("subtitle"), o.subtitle}};
    return list;
}

// The two texts are told apart by position alone: the name's placeholder is at 0 and the work's at
// 1.
QStringList LabFixtures::welcomePlaceholders(const QVariantMap& persona) const
{
    const auto [name, work] = labWelcomePlaceholders(personaFromVariant(persona));
    return {name, work};
}

// The ids are compared as text, the modes only after parsing, so two mode strings that parse to
// the same mode do not count as a change.
bool LabFixtures::inputsDiffer(const QString& oldId, const QString& oldMode, const QString& newId, const QString& newMode) const
{
    return oldId != newId || onboardingModeFrom(oldMode) != onboardingModeFrom(newMode);
}

QVariantList LabFixtures::substepsFor(const QString& personaId, const QString& mode) const
{
    QVariantList list;
    for (const LabSubstep& s : labSubstepsFor(personaId, onboardingModeFrom(mode))) {
        // The status goes out as a name, not as the enum's number, so reordering the enum cannot
        // change what QML compares with.
        list << QVariantMap{{QStringLiteral("label"), s.label},
                            {QStringLiteral("status"), labSubstepStatusName(s.status)},
                            {QStringLiteral("source"), s.source.value_or(QString())},
                            {QStringLiteral("icon"), s.icon.value_or(QString())},
                            {QStringLiteral("note"), s.note.value_or(QString())}};
    }
    return list;
}

QVariantList LabFixtures::findingsFor(const QString& personaId) const
{
    QVariantList list;
    for (const LabFinding& f : labFindingsFor(personaId))
        list << QVariantMap{
            {QStringLiteral("eyebrow"), f.eyebrow}, {QStringLiteral("title"), f.title}, {QStringLiteral("body"), f.body}};
    return list;
}

QString LabFixtures::queuedGlyph() const { return labQueuedGlyph(); }

QVariantMap LabFixtures::profileFor(const QVariantMap& persona) const
{
    const LabProfileFixture f = labProfileFor(personaFromVariant(persona));
    return {{QStringLiteral("tone"), f.tone},
            {QStringLiteral("sample"), f.sample},
            {QStringLiteral("position"), f.position},
            {QStringLiteral("oneLine"), f.oneLine},
            {QStringLiteral("pillars"), f.pillars},
            {QStringLiteral("shape"), f.shape},
            {QStringLiteral("currentPlan"), f.currentPlan}};
}

// A goal without a tailored scope gets "" for it, so QML can test that text directly; whether the
// goal is tailored at all is a separate flag.
QVariantList LabFixtures::goalsFor(const QString& personaId, const QString& mode) const
{
    QVariantList list;
    for (const LabGoal& g : labGoalsFor(personaId, onboardingModeFrom(mode)))
        list << QVariantMap{{QStringLiteral("id"), g.id},
                            {QStringLiteral("title"), g.title},
                            {QStringLiteral("why"), g.why},
                            {QStringLiteral("tailored"), g.tailored},
                            {QStringLiteral("tailoredScope"), g.tailoredScope.value_or(QString())},
                            {QStringLiteral("currentlyRunning"), g.currentlyRunning}};
    return list;
}

QString LabFixtures::freeFormPlaceholder(const QString& personaId) const { return labFreeFormPlaceholder(personaId); }

QStringList LabFixtures::seedGoalSelection(const QString& personaId, const QString& mode) const
{
    return labSeedGoalSelection(personaId, onboardingModeFrom(mode));
}

// The list passed in stays as it is. The toggled one is the return value, and the caller has to
// store it for the change to last.
QStringList LabFixtures::toggledSelection(const QStringList& selection, const QString& id) const
{
    return labToggledSelection(selection, id);
}

QString LabFixtures::goalContinueLabel(int count) const { return labGoalContinueLabel(count); }

QString LabFixtures::goalCountLabel(int count) const { return labGoalCountLabel(count); }
