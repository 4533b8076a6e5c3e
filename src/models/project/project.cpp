#include "models/project/project.h"

#include "models/month_names.h"
#include "models/wire_words.h"

#include <QStringList>
#include <cmath>

namespace {
// Text or absent (null counts as absent); another type throws.
std::optional<QString> optText(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    if (!f->is_string())
        throw Json::FormatError(std::string("project: \"") + key + "\" must be a text");
    return Json::qstr(f->get<std::string>());
}

// Any value in its text form (absent: none).
std::optional<QString> anyText(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f || f->is_null())
        return std::nullopt;
    return f->is_string() ? Json::qstr(f->get<std::string>()) : Json::qstr(f->dump());
}

std::optional<QDateTime> lenientDate(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::parseDateTime(Json::qstr(f->get<std::string>()));
}

qint64 wholeCount(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f || f->is_null())
        return 0;
    if (!f->is_number())
        throw Json::FormatError(std::string("project: count \"") + key + "\" must be a number");
    const double v = f->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        throw Json::FormatError(std::string("project: count \"") + key + "\" is out of range");
    return qint64(std::trunc(v));
}
constexpr WireWords::Word<ProjectStatus> kProjectWords[]{
    {ProjectStatus::active, "active"}, {ProjectStatus::done, "done"}, {ProjectStatus::abandoned, "abandoned"}};
}  // namespace

ProjectStatus ProjectStatusX::fromWire(const QString& text)
{
    return WireWords::valueOf(kProjectWords, text.toLower(), ProjectStatus::unknown);
}

QString ProjectStatusX::toWire(ProjectStatus status) { return WireWords::wordOf(kProjectWords, status, "active"); }

QString ProjectStatusX::label(ProjectStatus status)
{
    switch (status) {
    case ProjectStatus::active: return QStringLiteral("Active");
    case ProjectStatus::done: return QStringLiteral("Done");
    case ProjectStatus::abandoned: return QStringLiteral("Set aside");
    default: return QStringLiteral("Unknown");
    }
}

ProjectMemberCounts ProjectMemberCounts::fromJson(const ordered_json& j)
{
    ProjectMemberCounts c;
    c.note = wholeCount(j, "note");
    c.routine = wholeCount(j, "routine");
    c.sequence = wholeCount(j, "sequence");
    c.subject = wholeCount(j, "subject");
    c.task = wholeCount(j, "task");
    return c;
}

Project Project::fromJson(const ordered_json& j)
{
    Project p;
    p.id = anyText(j, "id").value_or(QString());
    if (const auto name = optText(j, "name"); name && !name->trimmed().isEmpty())
        p.name = *name;
    p.status = ProjectStatusX::fromWire(optText(j, "status").value_or(QString()));
    p.brief = optText(j, "brief");
    p.targetDate = optText(j, "targetDate");
    if (const auto* counts = Json::field(j, "memberCounts"); counts && counts->is_object())
        p.memberCounts = ProjectMemberCounts::fromJson(*counts);
    p.createdAt = lenientDate(j, "createdAt");
    p.updatedAt = lenientDate(j, "updatedAt");
    return p;
}

ProjectMember ProjectMember::fromJson(const ordered_json& j)
{
    ProjectMember m;
    m.id = anyText(j, "id");
    m.memberKind = optText(j, "memberKind").value_or(QString());
    m.memberId = optText(j, "memberId");
    m.memberName = optText(j, "memberName").value_or(QStringLiteral("Unnamed"));
    m.role = optText(j, "role");
    m.createdAt = lenientDate(j, "createdAt");
    return m;
}

ProjectContextFile ProjectContextFile::fromJson(const ordered_json& j)
{
    ProjectContextFile f;
    f.id = anyText(j, "id");
    f.name = optText(j, "name").value_or(QStringLiteral("Unnamed file"));
    f.url = optText(j, "url");
    f.mimeType = optText(j, "mimeType");
    if (const auto* size = Json::field(j, "sizeBytes"); size && size->is_number()) {
        const double v = size->get<double>();
        if (std::isfinite(v) && std::fabs(v) < 9.0e15)
            f.sizeBytes = qint64(std::trunc(v));
    }
    return f;
}

ProjectContext ProjectContext::fromJson(const ordered_json& j)
{
    ProjectContext c;
    if (const auto* files = Json::field(j, "files"); files && files->is_array())
        for (const auto& f : *files)
            if (f.is_object())
                c.files << ProjectContextFile::fromJson(f);
    c.summary = optText(j, "summary");
    return c;
}

namespace ProjectText {
QString formatDate(const QString& isoDate)
{
    QDate d = QDate::fromString(isoDate.left(10), Qt::ISODate);
    if (!d.isValid() || (isoDate.size() > 10 && !Json::parseDateTime(isoDate)))
        return isoDate;
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(monthAbbreviation(d.month())).arg(d.year());
}

QString metaLine(const Project& project)
{
    QStringList parts;
    if (project.targetDate)
        parts << QStringLiteral("Due ") + formatDate(*project.targetDate);
    const qint64 items = project.memberCounts ? project.memberCounts->total() : 0;
    if (items > 0)
        parts << QString::number(items) + (items == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
    return parts.join(QStringLiteral(" \u00B7 "));
}
}  // namespace ProjectText
