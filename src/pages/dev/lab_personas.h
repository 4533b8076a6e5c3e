#pragma once
// The onboarding lab's built-in personas and its ten steps: constants the design sandbox renders,
// never read from or sent to the service.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// A first onboarding with empty answers, or a returning user's with answers prefilled.
enum class OnboardingMode { fresh, reonboarding };

QString onboardingModeName(OnboardingMode mode);         // "fresh" or "reonboarding"
OnboardingMode onboardingModeFrom(const QString& name);  // anything but "reonboarding" is fresh

// One account the assistant asks to read.
struct ConnectionAsk {
    QString provider;  // "linkedin", "twitter", ..., or "unsupported" for a source set up by an engineer
    QString label;
    QString reason;
    bool needsHelp = false;
    std::optional<QString> handle;  // the account already connected, shown when reonboarding
};

struct Persona {
    QString id;
    QString label;
    bool isIndividual = true;
    QString name;
    QString descriptor;
    QString headline;
    QString stage;
    QString currentStrategy;
    QString currentRhythm;
    QString vertical;
    QList<ConnectionAsk> connections;
};

struct LabStep {
    QString title;
    QString hint;
};

// The ten personas in menu order.
const QList<Persona>& labPersonas();
// The persona of that id, or null.
const Persona* labPersonaById(const QString& id);
// The ten steps; the strategize step's hint names the running brand's assistant.
QList<LabStep> labSteps();

// The width the frame gives a step: 1040 for the goals step (index 5), else 720.
int labStepColumnWidth(int step);

// An ask shows as connected only when reonboarding and it has a handle.
bool labAskConnected(const ConnectionAsk& ask, OnboardingMode mode);
// The brand colour of a provider key compared exactly (#AARRGGBB), or empty for the secondary text colour.
QString labProviderBrandColor(const QString& provider);

// The running brand's names as the lab's texts show them: "Mendara" or "Quorvel", "Nerio" or "Quorvel".
QString labProductName();
QString labAssistantName();

// The QML form of the records: plain maps with the fields' own names ("handle" is "" when absent).
QVariantMap connectionAskToVariant(const ConnectionAsk& ask);
QVariantMap personaToVariant(const Persona& persona);
Persona personaFromVariant(const QVariantMap& map);
ConnectionAsk connectionAskFromVariant(const QVariantMap& map);
