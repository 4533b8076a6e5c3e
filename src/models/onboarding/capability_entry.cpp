#include "models/onboarding/capability_entry.h"

#include <QHash>
#include <algorithm>

CapabilityStatus CapabilityEntry::statusFromWire(const QString& wire)
{
    if (wire == QLatin1String("partial"))
        return CapabilityStatus::partial;
    if (wire == QLatin1String("coming-soon"))
        return CapabilityStatus::comingSoon;
    return CapabilityStatus::shipped;
}

CapabilityEntry CapabilityEntry::fromWire(const ModulePickerCatalogEntry& entry)
{
    CapabilityEntry e;
    e.id = entry.id;
    e.displayName = entry.displayName;
    e.description = entry.userFacingDescription;
    e.status = statusFromWire(entry.status);
    e.isUserPickable = entry.isUserPickable;
    e.requiresAssistedSetup = entry.requiresAssistedSetup;
    e.outcomeGroup = entry.outcomeGroup;
    e.assistedCategory = entry.assistedCategory;
    e.defaultChecked = entry.defaultChecked;
    return e;
}

int CapabilityEntry::rank() const
{
    if (status == CapabilityStatus::comingSoon)
        return 2;
    return defaultChecked ? 0 : 1;
}

namespace CapabilityPicker {

QList<PickerSection> sections(const QList<CapabilityEntry>& entries)
{
    static const QList<std::pair<QString, QString>> groups = {
        {QStringLiteral("listening"), QStringLiteral("STAY ON TOP OF WHAT'S BEING SAID")},
        {QStringLiteral("presence"), QStringLiteral("SHOW UP WHERE YOUR AUDIENCE LIVES")},
        {QStringLiteral("operational"), QStringLiteral("WATCH WHAT'S HAPPENING ON THE GROUND")},
        {QStringLiteral("business"), QStringLiteral("STAY ON TOP OF YOUR NUMBERS")},
    };
    QList<PickerSection> out;
    for (const auto& [group, title] : groups)
        out << PickerSection{title, {}};
    out << PickerSection{QStringLiteral("MORE WAYS WE HELP"), {}};
    for (const auto& e : entries) {
        if (!e.isShown())
            continue;
        qsizetype at = groups.size();
        for (qsizetype i = 0; i < groups.size(); ++i)
            if (e.outcomeGroup && *e.outcomeGroup == groups[i].first)
                at = i;
        out[at].entries << e;
    }
    for (auto& section : out)
        std::stable_sort(section.entries.begin(), section.entries.end(),
                         [](const CapabilityEntry& a, const CapabilityEntry& b) { return a.rank() < b.rank(); });
    out.erase(std::remove_if(out.begin(), out.end(), [](const PickerSection& s) { return s.entries.isEmpty(); }), out.end());
    return out;
}

QStringList defaultPicks(const QList<CapabilityEntry>& entries)
{
    QStringList picked;
    for (const auto& e : entries)
        if (e.defaultChecked && !picked.contains(e.id))
            picked << e.id;
    return picked;
}

QStringList togglePick(const QStringList& picked, const CapabilityEntry& entry)
{
    if (entry.isDisabled())
        return picked;
    QStringList next = picked;
    if (!next.removeAll(entry.id))
        next << entry.id;
    return next;
}

PickerContinue handleContinue(const QList<CapabilityEntry>& entries, const QStringList& picked,
                              const QHash<QString, QString>& notes)
{
    QHash<QString, const CapabilityEntry*> byId;
    for (const auto& e : entries)
        byId.insert(e.id, &e);
    PickerContinue out;
    QHash<QString, qsizetype> requestOf;  // category -> index in out.requests
    for (const auto& id : picked) {
        const CapabilityEntry* e = byId.value(id, nullptr);
        if (!e || !e->requiresAssistedSetup) {
            out.picked << id;
            continue;
        }
        if (!e->assistedCategory)
            continue;
        const QString note = notes.value(id).trimmed();
        const QString& category = *e->assistedCategory;
        if (auto it = requestOf.constFind(category); it != requestOf.cend()) {
            auto& request = out.requests[*it];
            if (!note.isEmpty())
                request.vendorNames = request.vendorNames ? *request.vendorNames + QStringLiteral(", ") + note : note;
            continue;
        }
        requestOf.insert(category, out.requests.size());
        out.requests << AssistedConnectRequest{category, note.isEmpty() ? std::nullopt : std::optional<QString>(note)};
    }
    return out;
}

QString assistedExplanation(const std::optional<QString>& category)
{
    const QString c = category.value_or(QString());
    if (c == QLatin1String("erp"))
        return QStringLiteral(
            "Your accounting or ERP tool needs a special setup. Tell us which one you use and our team will connect it for you.");
    if (c == QLatin1String("crm"))
        return QStringLiteral(
            "Your customer database needs a special setup. Tell us which one you use and our team will connect it for you.");
    if (c == QLatin1String("pos"))
        return QStringLiteral(
            "Your billing or POS system needs a special setup. Tell us which one you use and our team will connect it for you.");
    if (c == QLatin1String("camera_iot"))
        return QStringLiteral("Cameras need a special setup. Our engineering team will reach out to help you get connected.");
    return QStringLiteral("This needs a special setup. Tell us more and our team will reach out to connect it for you.");
}

QString assistedHint(const std::optional<QString>& category)
{
    const QString c = category.value_or(QString());
    if (c == QLatin1String("erp"))
        return QStringLiteral("Which accounting or ERP tool do you use? e.g. Zoho Books, QuickBooks, Tally.");
    if (c == QLatin1String("crm"))
        return QStringLiteral("Which CRM or customer tool do you use? e.g. Zoho CRM, HubSpot, Salesforce.");
    if (c == QLatin1String("pos"))
        return QStringLiteral("Which billing or POS system do you use?");
    if (c == QLatin1String("camera_iot"))
        return QStringLiteral(
            "Tell us what you'd like to keep an eye on, like footfall, staff activity, or specific behaviour to watch for.");
    return QStringLiteral("Tell us which tool you use, or what you need.");
}

}  // namespace CapabilityPicker
