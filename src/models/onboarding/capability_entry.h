#pragma once
// One capability of the module picker as the card uses it, and the card's pure rules: which
// entries show, in which section and order, and what "Continue" hands back and asks for.
#include "models/onboarding/walker_models.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

enum class CapabilityStatus { shipped, partial, comingSoon };

struct CapabilityEntry {
    QString id;
    QString displayName;
    QString description;
    CapabilityStatus status = CapabilityStatus::shipped;
    bool isUserPickable = true;
    bool requiresAssistedSetup = false;
    std::optional<QString> outcomeGroup;
    std::optional<QString> assistedCategory;
    bool defaultChecked = false;

    // "shipped", "partial", "coming-soon"; any other text is shipped.
    static CapabilityStatus statusFromWire(const QString& wire);
    static CapabilityEntry fromWire(const ModulePickerCatalogEntry& entry);
    // Greyed and not toggleable: coming soon without an assisted setup.
    bool isDisabled() const { return status == CapabilityStatus::comingSoon && !requiresAssistedSetup; }
    // Listed at all: user pickable, or coming soon.
    bool isShown() const { return isUserPickable || status == CapabilityStatus::comingSoon; }
    // Order inside a section: 0 default checked, 1 the others, 2 coming soon (whatever its default).
    int rank() const;
};

struct PickerSection {
    QString title;
    QList<CapabilityEntry> entries;
};

// One assisted-setup request that "Continue" makes.
struct AssistedConnectRequest {
    QString category;
    std::optional<QString> vendorNames;  // the trimmed note; none when blank
    bool operator==(const AssistedConnectRequest&) const = default;
};

struct PickerContinue {
    QStringList picked;                      // what the card hands back
    QList<AssistedConnectRequest> requests;  // one per assisted category, in pick order
};

namespace CapabilityPicker {
// The sections shown, in their fixed order, empty ones left out; each sorted by rank, keeping
// catalogue order among equal ranks.
QList<PickerSection> sections(const QList<CapabilityEntry>& entries);
// The ids picked when a catalogue arrives: every default-checked entry, in catalogue order, hidden
// and disabled ones too.
QStringList defaultPicks(const QList<CapabilityEntry>& entries);
// The picks after a tap on `entry`: unchanged for a disabled entry, else its id removed when there
// or appended at the end.
QStringList togglePick(const QStringList& picked, const CapabilityEntry& entry);
// "Continue": walks the picks in order; an id with no entry, or whose entry needs no assisted
// setup, joins `picked`; an assisted entry never does, and asks for its category (none: dropped).
// Two assisted entries of one category make one request, their notes joined by ", ".
PickerContinue handleContinue(const QList<CapabilityEntry>& entries, const QStringList& picked,
                              const QHash<QString, QString>& notes);
// The explanation and the hint under a picked assisted entry, by its category.
QString assistedExplanation(const std::optional<QString>& category);
QString assistedHint(const std::optional<QString>& category);
}  // namespace CapabilityPicker
