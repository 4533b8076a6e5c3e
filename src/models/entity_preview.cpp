/*
 * Condenses the JSON body of one record into a title and a short status line.
 * EntityPreview::describe picks the reader for the link kind; that reader unwraps the envelope,
 * chooses a label or text for the status line and appends a date or count where it has one. An
 * envelope that does not fit yields none, while missing fields inside a fitting one usually fall
 * back to default words. No record is kept between calls, and the current year is passed in, so
 * the same body and year give the same result.
 */
#include "models/entity_preview.h"

#include "models/month_names.h"

namespace {
// Trimming here makes a blank text equal to a missing one for the isEmpty checks in the readers.
QString textField(const ordered_json& j, std::string_view key) { return Json::string(j, key).trimmed(); }

// The `data` object of a body, when there is one.
const ordered_json* dataOf(const ordered_json& body)
{
    const ordered_json* d = Json::field(body, "data");
    return d && d->is_object() ? d : nullptr;
}

// The `data` object of a {"status": "success"} body.
const ordered_json* successData(const ordered_json& body)
{
    if (Json::string(body, "status") != QLatin1String("success"))
        return nullptr;
    return dataOf(body);
}

// The comparison is exact, letter case included, so a caller must pass the case its table uses; an
// empty or unknown word gets the fallback.
QString labelOf(const QString& wire, std::initializer_list<std::pair<const char*, const char*>> table, const char* fallback)
{
    for (const auto& [w, label] : table)
        if (wire == QLatin1String(w))
            return QString::fromUtf8(label);
    return QString::fromUtf8(fallback);
}

std::optional<EntityDisplay> task(const ordered_json& body, int year)
{
    const ordered_json* d = dataOf(body);
    if (!d)
        return std::nullopt;
    // A missing status counts as PENDING, so the line starts with "Pending"; BLOCKED with a due
    // date of 5 March in the given year gives "Blocked - due 5 Mar".
    QString subtitle = EntityPreview::prettyTaskStatus(Json::string(*d, "status", QStringLiteral("PENDING")));
    if (const auto due = Json::optDateTime(*d, "dueDate"))
        subtitle += QStringLiteral(" - due ") + EntityPreview::shortDate(*due, year);
    return EntityDisplay{textField(*d, "title"), subtitle};
}

std::optional<EntityDisplay> goal(const ordered_json& body, int year)
{
    const ordered_json* d = dataOf(body);
    if (!d)
        return std::nullopt;
    QString subtitle = labelOf(Json::string(*d, "status"),
                               {{"pending", "Pending"},
                                {"active", "Active"},
                                {"off_pace", "Off pace"},
                                {"on_pace", "On pace"},
                                {"achieved", "Achieved"},
                                {"abandoned", "Abandoned"}},
                               "Pending");
    if (const auto end = Json::optDateTime(*d, "horizonEnd"))
        subtitle += QStringLiteral(" - by ") + EntityPreview::shortDate(*end, year);
    return EntityDisplay{textField(*d, "name"), subtitle};
}

std::optional<EntityDisplay> decision(const ordered_json& body)
{
    const ordered_json* d = successData(body);
    if (!d)
        return std::nullopt;
    QString subtitle = labelOf(Json::string(*d, "status"),
                               {{"ACTIVE", "Active"}, {"PAUSED", "Paused"}, {"COMPLETED", "Completed"}, {"ARCHIVED", "Archived"}},
                               "Active");
    // Zero, the value for a missing count, adds nothing; 1 reads "triggered once" and 3 reads
    // "triggered 3 times".
    const qint64 triggers = Json::integer(*d, "triggerCount", 0);
    if (triggers == 1)
        subtitle += QStringLiteral(" - triggered once");
    else if (triggers > 1)
        subtitle += QStringLiteral(" - triggered %1 times").arg(triggers);
    return EntityDisplay{textField(*d, "description"), subtitle};
}

std::optional<EntityDisplay> note(const ordered_json& body, int year)
{
    const ordered_json* d = successData(body);
    if (!d)
        return std::nullopt;
    bool playbook = false;
    // One tag with the prefix is enough. The colon is part of it, so a plain "playbook" tag does
    // not count.
    for (const QString& tag : Json::stringList(*d, "tags"))
        playbook = playbook || tag.startsWith(QLatin1String("playbook:"));
    QString title = textField(*d, "title");
    if (title.isEmpty())
        title = playbook ? QStringLiteral("Playbook") : QStringLiteral("Note");
    QString subtitle;
    // Takes the first line that is not blank and stops there; a line of 81 characters is cut to 80
    // plus "...", one of 80 stays whole.
    for (const QString& raw : Json::string(*d, "content").split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        subtitle = line.size() <= 80 ? line : line.left(80) + QStringLiteral("...");
        break;
    }
    // The subtitle is still empty here only when the content has no text at all, so the update
    // date stands in for it.
    if (subtitle.isEmpty())
        if (const auto updated = Json::optDateTime(*d, "updatedAt"))
            subtitle = QStringLiteral("Updated ") + EntityPreview::shortDate(*updated, year);
    // Added last so that the mark precedes either form of subtitle, the content line or the date.
    if (playbook)
        subtitle.prepend(QStringLiteral("Playbook · "));
    return EntityDisplay{title, subtitle};
}

std::optional<EntityDisplay> strategy(const ordered_json& body)
{
    const ordered_json* d = dataOf(body);
    if (!d)
        return std::nullopt;
    const QString subtitle = labelOf(Json::string(*d, "status"),
                                     {{"PENDING", "Draft"},
                                      {"ACTIVE", "Running"},
                                      {"PAUSED", "Paused"},
                                      {"ACHIEVED", "Reached the goal"},
                                      {"ABANDONED", "Stopped"},
                                      {"SUPERSEDED", "Replaced"}},
                                     "Draft");
    return EntityDisplay{textField(*d, "name"), subtitle};
}

std::optional<EntityDisplay> report(const ordered_json& body)
{
    // Two shapes are accepted: the report itself, known by a text "id" at the top, is tried before
    // the `data` envelope.
    const ordered_json* d = nullptr;
    if (body.is_object() && Json::field(body, "id") && Json::field(body, "id")->is_string())
        d = &body;
    else
        d = dataOf(body);
    if (!d)
        return std::nullopt;
    const QString anchor = textField(*d, "anchorSubjectName");
    QString title = textField(*d, "title");
    if (title.isEmpty())
        title = anchor.isEmpty() ? QStringLiteral("Report") : anchor;
    QString period = textField(*d, "periodLabel");
    if (period.isEmpty())
        period = labelOf(Json::string(*d, "period").toLower(),
                         {{"daily", "Daily"}, {"weekly", "Weekly"}, {"monthly", "Monthly"}, {"lifetime", "Lifetime"}}, "Report");
    // With anchor "Sales", no title, no label and period "WEEKLY", the title is "Sales" and the
    // subtitle "Sales - Weekly"; without the anchor they are "Report" and "Weekly".
    return EntityDisplay{title, anchor.isEmpty() ? period : anchor + QStringLiteral(" - ") + period};
}

std::optional<EntityDisplay> contact(const ordered_json& body)
{
    const ordered_json* d = dataOf(body);
    // The envelope comes first here, the reverse of report(); a bare contact needs an "id", of
    // whatever kind.
    if (!d && body.is_object() && Json::field(body, "id"))
        d = &body;
    if (!d)
        return std::nullopt;
    const QString organisation = textField(*d, "organization");
    QString subtitle;
    if (!organisation.isEmpty()) {
        const QString jobTitle = textField(*d, "title");
        subtitle = jobTitle.isEmpty() ? organisation : jobTitle + QStringLiteral(" at ") + organisation;
    } else {
        // Without an organisation, the first of these that holds text becomes the subtitle, so
        // their order is the preference; "title" is then not used.
        for (const char* key : {"email", "phone", "description"}) {
            subtitle = textField(*d, key);
            if (!subtitle.isEmpty())
                break;
        }
        if (subtitle.isEmpty())
            subtitle = QStringLiteral("Contact");
    }
    return EntityDisplay{textField(*d, "name"), subtitle};
}

std::optional<EntityDisplay> teamMember(const ordered_json& body)
{
    const ordered_json* d = successData(body);
    if (!d)
        return std::nullopt;
    QString name;
    // The first key that is present decides, even if its text is blank; the later keys are then
    // not tried, and the check below returns none.
    for (const char* key : {"name", "firstName", "email"})
        if (const auto* f = Json::field(*d, key)) {
            name = Json::asString(*f).value_or(QString()).trimmed();
            break;
        }
    if (name.isEmpty())
        return std::nullopt;
    QString subtitle = textField(*d, "role");
    if (subtitle.isEmpty())
        subtitle = textField(*d, "email");
    if (subtitle.isEmpty())
        subtitle = QStringLiteral("Team member");
    return EntityDisplay{name, subtitle};
}
}  // namespace

namespace EntityPreview {

// Lists the same eight kinds as describe(); a kind added to one needs its case in the other, or a
// fetched body would have no reader.
bool hasFetch(LinkKind kind)
{
    switch (kind) {
    case LinkKind::task:
    case LinkKind::goal:
    case LinkKind::decision:
    case LinkKind::note:
    case LinkKind::strategy:
    case LinkKind::report:
    case LinkKind::contact:
    case LinkKind::teamMember: return true;
    default: return false;
    }
}

QString shortDate(const QDateTime& date, int currentYear)
{
    const QDate d = date.date();
    QString out = QString::number(d.day()) + QLatin1Char(' ') + monthAbbreviation(d.month());
    if (d.year() != currentYear)
        out += QLatin1Char(' ') + QString::number(d.year());
    return out;
}

QString prettyTaskStatus(const QString& status)
{
    const QString s = status.toUpper();
    static const QHash<QString, QString> labels = {
        {QStringLiteral("PENDING"), QStringLiteral("Pending")},
        {QStringLiteral("IN_PROGRESS"), QStringLiteral("Working on it")},
        {QStringLiteral("BLOCKED"), QStringLiteral("Blocked")},
        {QStringLiteral("COMPLETED"), QStringLiteral("Done")},
        {QStringLiteral("CANCELLED"), QStringLiteral("Cancelled")},
    };
    if (labels.contains(s))
        return labels.value(s);
    if (s.isEmpty())
        return s;
    // An unlisted status still gets a readable form: "waiting" is upper-cased to "WAITING" above
    // and comes out as "Waiting".
    return s.left(1) + s.mid(1).toLower();
}

std::optional<EntityDisplay> describe(LinkKind kind, const ordered_json& body, int year)
{
    switch (kind) {
    case LinkKind::task: return task(body, year);
    case LinkKind::goal: return goal(body, year);
    case LinkKind::decision: return decision(body);
    case LinkKind::note: return note(body, year);
    case LinkKind::strategy: return strategy(body);
    case LinkKind::report: return report(body);
    case LinkKind::contact: return contact(body);
    case LinkKind::teamMember: return teamMember(body);
    default: return std::nullopt;
    }
}

}  // namespace EntityPreview
