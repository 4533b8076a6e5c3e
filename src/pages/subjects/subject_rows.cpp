/*
 * Turns Subject records into display data: a sorted list, a map of texts for one row, and a
 * smaller JSON object for one subject. row() gathers what tone(), aliasesPreview() and
 * metadataLines() return, while snapshotItem() reads the record directly. The functions share no
 * state and leave the subject they are given unchanged.
 */
#include "pages/subjects/subject_rows.h"

#include "models/json_fields.h"
#include "models/approvals/proposal_specs.h"

#include <algorithm>

namespace SubjectRows {

QList<Subject> sortedByName(QList<Subject> subjects)
{
    // Lower-casing puts "apple" before "Banana"; a plain comparison would put the capital first.
    std::stable_sort(subjects.begin(), subjects.end(),
                     [](const Subject& a, const Subject& b) { return a.name.toLower() < b.name.toLower(); });
    return subjects;
}

QString aliasesPreview(const QStringList& aliases)
{
    const QString joined = aliases.join(QStringLiteral(", "));
    // A text of 80 characters stays whole, while one of 81 becomes 77 plus the ellipsis, 78 in
    // all. The cut may fall inside an alias.
    return joined.size() > 80 ? joined.left(77) + QStringLiteral("…") : joined;
}

QString tone(const QString& category)
{
    switch (SubjectEnums::categoryFromString(category)) {
    case SubjectSpecCategory::SELF: return QStringLiteral("success");
    case SubjectSpecCategory::PHENOMENON:
    case SubjectSpecCategory::EVENT: return QStringLiteral("info");
    default: return QStringLiteral("neutral");
    }
}

QVariantList metadataLines(const Subject& subject)
{
    QVariantList out;
    // Metadata is optional and may be any JSON value; only an object has keys to serve as labels.
    if (!subject.metadata || !subject.metadata->is_object())
        return out;
    for (auto it = subject.metadata->begin(); it != subject.metadata->end(); ++it) {
        const ordered_json& v = it.value();
        if (v.is_null())
            continue;
        // A text is taken as it is. Any other value goes through asString, and what that cannot
        // turn into text is shown as compact JSON, such as {"a":1}.
        QString value = v.is_string() ? Json::qstr(v.get_ref<const std::string&>())
                                      : Json::asString(v).value_or(Json::qstr(v.dump()));
        // Only texts are tested for blankness, so 0 or false keeps its line.
        if (v.is_string() && value.trimmed().isEmpty())
            continue;
        out << QVariantMap{{QStringLiteral("label"), Json::qstr(it.key())}, {QStringLiteral("value"), value}};
    }
    return out;
}

QVariantMap row(const Subject& subject)
{
    // An absent id and an empty one both count as none. The first test must come first, as it
    // guards the dereference.
    const bool hasCanonical = subject.canonicalId && !subject.canonicalId->isEmpty();
    const bool hasMetadata = subject.metadata && subject.metadata->is_object() && !subject.metadata->empty();
    return {{QStringLiteral("id"), subject.id},
            {QStringLiteral("name"), subject.name.isEmpty() ? QStringLiteral("(Untitled)") : subject.name},
            {QStringLiteral("categoryLabel"), SubjectEnums::label(SubjectEnums::categoryFromString(subject.category))},
            {QStringLiteral("tone"), tone(subject.category)},
            {QStringLiteral("aliasesPreview"), aliasesPreview(subject.aliases)},
            {QStringLiteral("hasMore"), hasCanonical || hasMetadata},
            {QStringLiteral("canonicalId"), hasCanonical ? *subject.canonicalId : QString()},
            {QStringLiteral("metadataLines"), metadataLines(subject)}};
}

ordered_json snapshotItem(const Subject& subject)
{
    ordered_json item = ordered_json::object();
    item["id"] = Json::sstr(subject.id);
    // The stored name, even when empty: "(Untitled)" belongs to the row only.
    item["name"] = Json::sstr(subject.name);
    item["category"] = Json::sstr(SubjectEnums::label(SubjectEnums::categoryFromString(subject.category)));
    // The key is left out when there are no aliases, instead of being sent as an empty array.
    if (!subject.aliases.isEmpty()) {
        ordered_json aliases = JsonFields::wireValue(subject.aliases);
        item["aliases"] = std::move(aliases);
    }
    return item;
}

QString summary(int count)
{
    // Only 1 takes the singular, so 0 gives "0 subjects".
    return count == 1 ? QStringLiteral("1 subject") : QString::number(count) + QStringLiteral(" subjects");
}

}  // namespace SubjectRows
