#pragma once
// The records the onboarding walker's endpoints answer with. Every record is an immutable value
// read by fromJson from a decoded object: lenient about missing keys (null counts as missing),
// strict about types: a present key of another JSON type throws ModelParseError, which fails the
// operation that parsed it. Lists of records keep only their object elements, lists of texts only
// their strings, unless a record says otherwise.
#include "models/strict_json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// A reply of the wrong shape, or a step that cannot go on. Its text form, what the onboarding
// pages show in their error views, is "Bad state: " followed by the message.
class WalkerStateError : public std::runtime_error {
public:
    explicit WalkerStateError(const QString& message)
        : std::runtime_error(("Bad state: " + message).toStdString()), _message(message)
    {}
    const QString& message() const { return _message; }
    QString toString() const { return QStringLiteral("Bad state: ") + _message; }

private:
    QString _message;
};

enum class WalkerSubstepKind { module, research, meta };
// "module", "research" and "meta"; anything else, and none, is meta.
WalkerSubstepKind walkerSubstepKindFromWire(const QString& wire);
QString walkerSubstepKindWire(WalkerSubstepKind kind);

struct WalkerProgress {
    qint64 completed = 0;
    qint64 total = 0;
    static WalkerProgress fromJson(const ordered_json& j);
};

struct WalkerCurrentSubstep {
    QString moduleId;
    QString substepId;
    WalkerSubstepKind kind = WalkerSubstepKind::meta;
    QString answerType = QStringLiteral("text");  // the wire value
    std::optional<QString> title;
    std::optional<QString> description;
    ordered_json config = ordered_json::object();
    // "moduleId" and "substepId" are required.
    static WalkerCurrentSubstep fromJson(const ordered_json& j);
};

struct WalkerState {
    std::optional<WalkerCurrentSubstep> currentSubstep;  // none: nothing left to ask
    WalkerProgress progress;
    static WalkerState fromJson(const ordered_json& j);
};

struct SubstepCandidate {
    QString id;
    QString label;
    double confidence = 0;  // 0..1; a value that is no number gives 0
    static SubstepCandidate fromJson(const ordered_json& j);
};

struct OperatesCandidate {
    QString name;
    std::optional<QString> canonicalId;
    static OperatesCandidate fromJson(const ordered_json& j);
};

struct OperatesCandidates {
    QString categoryHint = QStringLiteral("OTHER");
    QString discoveryMode = QStringLiteral("DISCOVERED");
    std::optional<QString> state;
    QList<OperatesCandidate> candidates;
    bool isCanonical() const { return discoveryMode == QLatin1String("CANONICAL_PICKER"); }
    static OperatesCandidates fromJson(const ordered_json& j);
};

struct SubstepGenerateResult {
    QList<SubstepCandidate> candidates;
    QList<ordered_json> pamperingHooks;  // as sent; the pages that show them read them
    std::optional<QString> summary;
    std::optional<OperatesCandidates> operatesCandidates;
    QString source = QStringLiteral("catalog-defaults");
    static SubstepGenerateResult fromJson(const ordered_json& j);
};

struct WalkerCompletion {
    QStringList modulesActivated;  // every element must be a string
    qint64 mandatesCount = 0;
    qint64 subjectsCount = 0;
    qint64 streamsCount = 0;
    qint64 connectionsCount = 0;
    std::optional<QString> firstBriefingAt;
    static WalkerCompletion fromJson(const ordered_json& j);
};

struct IdentityHintHandle {
    QString platform;
    QString handle;
    static IdentityHintHandle fromJson(const ordered_json& j);
};

struct IdentityHint {
    std::optional<QString> name;
    QList<IdentityHintHandle> handles;
    std::optional<QString> website;
    std::optional<QString> roleLabel;
    bool isEmpty() const { return !name && !website && !roleLabel && handles.isEmpty(); }
    // Reads the object under the reply's "data"; none or null gives the empty hint.
    static IdentityHint fromJson(const ordered_json& reply);
};

struct LinkedInCompanyOption {
    QString slug;
    QString displayName;
    bool isCompany = false;
    std::optional<QString> logoUrl;
    static LinkedInCompanyOption fromJson(const ordered_json& j);
};

struct LinkedInCompanyAnchor {
    bool needsSelection = false;
    QList<LinkedInCompanyOption> options;
    std::optional<QString> target;
    static LinkedInCompanyAnchor fromJson(const ordered_json& j);
};

struct ResearchSubstepEntry {
    QString id;  // required
    QString title;
    std::optional<QString> description;
    static ResearchSubstepEntry fromJson(const ordered_json& j);
};

struct ModulePickerCatalogEntry {
    QString id;
    QString displayName;
    QString userFacingDescription;
    QString status = QStringLiteral("shipped");
    bool defaultChecked = false;
    bool isUserPickable = true;
    QStringList professionFit;
    std::optional<QStringList> cadenceOptions;  // none when absent; else the string elements
    std::optional<QString> outcomeGroup;
    bool requiresAssistedSetup = false;
    std::optional<QString> assistedCategory;
    static ModulePickerCatalogEntry fromJson(const ordered_json& j);
};

struct ModulePickerCatalog {
    QList<ModulePickerCatalogEntry> entries;
    static ModulePickerCatalog fromJson(const ordered_json& j);
};

struct PersonaConnectionEntry {
    QString provider;
    bool recommended = false;
    std::optional<QString> rationale;
    // A text, a copied object, or none.
    std::optional<QString> requirementText;
    std::optional<ordered_json> requirementMap;
    bool isRequired() const { return requirementText && *requirementText == QLatin1String("required"); }
    std::optional<QString> atLeastOneOfGroup() const;
    static PersonaConnectionEntry fromJson(const ordered_json& j);
};

struct IngestionConnectorStatus {
    QString connector;
    QString state = QStringLiteral("not_started");
    QString label;
    bool isActive() const { return state == QLatin1String("queued") || state == QLatin1String("learning"); }
    bool isDone() const { return state == QLatin1String("done"); }
    static IngestionConnectorStatus fromJson(const ordered_json& j);
};

namespace WalkerJson {
// The object elements of the list under `key` read by `read`; a present key that is no list fails.
template <typename T, typename Read>
QList<T> records(const ordered_json& j, std::string_view key, Read read)
{
    QList<T> out;
    if (const auto* list = StrictJson::optList(j, key))
        for (const auto& e : *list)
            if (e.is_object())
                out << read(e);
    return out;
}
// The string elements of the list under `key`; a present key that is no list fails.
QStringList texts(const ordered_json& j, std::string_view key);
}  // namespace WalkerJson
