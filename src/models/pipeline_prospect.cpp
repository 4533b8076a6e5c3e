#include "models/pipeline_prospect.h"

#include <initializer_list>

namespace {
// The first key whose value, as text and trimmed, is not empty.
std::optional<QString> firstText(const ordered_json& row, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto* f = Json::field(row, key);
        if (!f || f->is_null())
            continue;
        QString text;
        if (f->is_string())
            text = Json::qstr(f->get<std::string>());
        else if (f->is_number() || f->is_boolean())
            text = Json::qstr(f->dump());
        else
            continue;
        text = text.trimmed();
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

// A date as written: a date alone or a date and time, with or without a zone. Text that is no
// date gives none (the next key is not tried).
std::optional<QDateTime> firstDate(const ordered_json& row, std::initializer_list<const char*> keys)
{
    const auto text = firstText(row, keys);
    if (!text)
        return std::nullopt;
    QDateTime parsed = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(*text, Qt::ISODate);
    if (!parsed.isValid()) {
        const QDate day = QDate::fromString(*text, Qt::ISODate);
        if (day.isValid())
            parsed = day.startOfDay();
    }
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}
}  // namespace

PipelineProspect PipelineProspect::fromRow(const ordered_json& row)
{
    PipelineProspect p;
    if (auto name = firstText(row, {"contact_name", "prospect_key", "name", "prospect"}))
        p.name = *name;
    p.company = firstText(row, {"company", "organization", "account"});
    p.stage = firstText(row, {"stage", "status"});
    p.nextFollowUp = firstDate(row, {"next_follow_up_date", "next_follow_up", "follow_up_date"});
    p.lastTouch = firstDate(row, {"last_touch", "last_touch_date", "last_contacted"});
    p.nextAction = firstText(row, {"next_action", "action", "next_step"});
    return p;
}

bool PipelineProspect::isOverdue(const QDateTime& now) const
{
    return nextFollowUp && nextFollowUp->date() < now.toLocalTime().date();
}
