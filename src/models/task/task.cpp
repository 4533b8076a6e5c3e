#include "models/task/task.h"

#include "models/month_names.h"
#include "models/strict_json.h"
#include "utils/app_clock.h"

namespace {

using Json::field;

// A present value must be text; absent (or null) gives none.
std::optional<QString> taskRequiredText(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f)
        return std::nullopt;
    return StrictJson::stringOf(*f, key);
}

// Any JSON value in its text form; objects and lists in their JSON form.
std::optional<QString> taskTextForm(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f)
        return std::nullopt;
    if (auto s = Json::asString(*f))
        return s;
    return Json::qstr(f->dump());
}

// The digits of `s` from `at` for `n` places, or -1 when one of them is no digit.
int taskDigits(std::string_view s, std::size_t at, std::size_t n)
{
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// The form the service writes every time, "2026-01-02T09:00:00.000Z" (or without the
// milliseconds), read without the general ISO reader: a list of thousands of tasks has three
// such dates a task. Anything else (another form, a zone offset, spaces, a day or hour out of
// range) is none here and is left to the general reader, which gives the same value for these.
std::optional<QDateTime> taskServiceDate(std::string_view s)
{
    if ((s.size() != 24 && s.size() != 20) || s.back() != 'Z' || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':' || (s.size() == 24 && s[19] != '.'))
        return std::nullopt;
    const int y = taskDigits(s, 0, 4), mo = taskDigits(s, 5, 2), d = taskDigits(s, 8, 2);
    const int h = taskDigits(s, 11, 2), mi = taskDigits(s, 14, 2), sec = taskDigits(s, 17, 2);
    const int ms = s.size() == 24 ? taskDigits(s, 20, 3) : 0;
    if (y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || sec < 0 || ms < 0)
        return std::nullopt;
    const QDate date(y, mo, d);
    // 24:00 and a leap second are the general reader's to judge.
    if (!date.isValid() || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    return QDateTime(date, QTime(h, mi, sec, ms), Qt::UTC);
}

// A strictly parsed ISO-8601 date-time: absent gives none, anything else that is no such text
// fails the record.
std::optional<QDateTime> taskStrictDate(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (f && f->is_string())
        if (auto dt = taskServiceDate(f->get_ref<const std::string&>()))
            return dt;
    const auto text = taskRequiredText(j, key);
    if (!text)
        return std::nullopt;
    auto dt = Json::parseDateTime(*text);
    if (!dt)
        throw ModelParseError("format error: \"" + std::string(key) + "\" is no ISO-8601 date-time");
    return dt;
}

// An integer, a number truncated toward zero, or a decimal text; anything else reads 0.
qint64 taskLenientInt(const ordered_json& j, std::string_view key)
{
    const auto* f = field(j, key);
    if (!f || f->is_boolean())
        return 0;
    if (f->is_number())
        return Json::asInt(*f).value_or(0);
    if (f->is_string()) {
        bool ok = false;
        const qint64 n = Json::qstr(f->get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

// The list's non-empty texts in order; any other element, or a value that is no list, is dropped.
QStringList taskLenientTexts(const ordered_json& j, std::string_view key)
{
    QStringList out;
    for (const auto& v : Json::list(j, key))
        if (v.is_string() && !v.get_ref<const std::string&>().empty())
            out << Json::qstr(v.get_ref<const std::string&>());
    return out;
}

template <typename T, typename Read>
QList<T> taskObjectList(const ordered_json& j, std::string_view key, Read read)
{
    QList<T> out;
    for (const auto& v : Json::list(j, key))
        if (v.is_object())
            out << read(v);
    return out;
}

ordered_json taskOptionalText(const std::optional<QString>& s)
{
    return s ? ordered_json(Json::sstr(*s)) : ordered_json(nullptr);
}
QString taskIsoText(const QDateTime& dt) { return dt.toString(Qt::ISODateWithMs); }

}  // namespace

TaskRef TaskRef::fromJson(const ordered_json& j)
{
    TaskRef r;
    r.dependencyId = taskTextForm(j, "dependencyId").value_or(QString());
    r.id = taskTextForm(j, "id").value_or(QString());
    r.title = taskTextForm(j, "title").value_or(QString());
    r.status = taskTextForm(j, "status").value_or(QStringLiteral("PENDING"));
    if (const auto* d = field(j, "dueDate"); d && d->is_string() && !d->get_ref<const std::string&>().empty())
        r.dueDate = Json::parseDateTime(Json::qstr(d->get_ref<const std::string&>()));
    if (const auto* c = field(j, "completionPercent"); c && c->is_number())
        r.completionPercent = Json::asInt(*c);
    return r;
}

TaskHistoryEntry TaskHistoryEntry::fromJson(const ordered_json& j)
{
    TaskHistoryEntry e;
    e.id = taskTextForm(j, "id");
    e.taskId = taskTextForm(j, "taskId");
    e.userId = taskTextForm(j, "userId");
    e.userName = taskTextForm(j, "userName");
    e.changeType = taskTextForm(j, "changeType").value_or(QString());
    if (j.contains("oldValue"))
        e.oldValue = j.at("oldValue");
    if (j.contains("newValue"))
        e.newValue = j.at("newValue");
    e.comment = taskTextForm(j, "comment");
    e.createdAt = taskStrictDate(j, "createdAt").value_or(AppClock::now());
    return e;
}

TaskProgressNotePreview TaskProgressNotePreview::fromJson(const ordered_json& j)
{
    TaskProgressNotePreview p;
    p.comment = taskTextForm(j, "comment").value_or(QString());
    p.createdAt = taskStrictDate(j, "createdAt").value_or(AppClock::now());
    p.authorName = taskTextForm(j, "authorName");
    return p;
}

Task Task::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("a task must be an object");
    Task t;
    t.id = taskTextForm(j, "id").value_or(QString());
    t.title = taskRequiredText(j, "title").value_or(QString());
    t.description = taskRequiredText(j, "description");
    t.status = taskRequiredText(j, "status").value_or(QStringLiteral("PENDING"));
    t.priority = taskRequiredText(j, "priority").value_or(QStringLiteral("MEDIUM"));
    t.dueDate = taskStrictDate(j, "dueDate");
    t.assignedTo = taskRequiredText(j, "assignedTo");
    t.assignedBy = taskRequiredText(j, "assignedBy").value_or(QString());
    t.ownerId = taskRequiredText(j, "ownerId").value_or(QString());
    t.assignedToName = taskRequiredText(j, "assignedToName");
    t.assignedByName = taskRequiredText(j, "assignedByName");
    t.ownerName = taskRequiredText(j, "ownerName");
    t.updatedBy = taskRequiredText(j, "updatedBy");
    t.recordStatus = taskRequiredText(j, "recordStatus").value_or(QStringLiteral("ACTIVE"));
    // A missing date is the time of reading; the clock (a local time, so a look at the zone) is
    // read only then, not once for each of a list's thousands of tasks.
    const auto created = taskStrictDate(j, "createdAt");
    const auto updated = taskStrictDate(j, "updatedAt");
    const QDateTime readAt = created && updated ? QDateTime() : AppClock::now();
    t.createdAt = created.value_or(readAt);
    t.updatedAt = updated.value_or(readAt);
    if (const auto* n = field(j, "lastProgressNote"); n && n->is_object())
        t.lastProgressNote = TaskProgressNotePreview::fromJson(*n);
    if (const auto* h = field(j, "history"); h && h->is_array())
        t.history = taskObjectList<TaskHistoryEntry>(j, "history", &TaskHistoryEntry::fromJson);
    t.parentTaskId = taskTextForm(j, "parentTaskId");
    t.depth = taskLenientInt(j, "depth");
    t.completionPercent = taskLenientInt(j, "completionPercent");
    t.childCount = taskLenientInt(j, "childCount");
    t.attachments = taskObjectList<Attachment>(j, "attachments", &Task::attachmentFromDto);
    t.childTasks = taskObjectList<Task>(j, "childTasks", &Task::fromJson);
    t.tags = taskLenientTexts(j, "tags");
    t.effectiveTags = taskLenientTexts(j, "effectiveTags");
    t.dependsOn = taskObjectList<TaskRef>(j, "dependsOn", &TaskRef::fromJson);
    t.blocking = taskObjectList<TaskRef>(j, "blocking", &TaskRef::fromJson);
    return t;
}

Attachment Task::attachmentFromDto(const ordered_json& j)
{
    ordered_json copy = j;
    if (const auto* f = field(j, "fileType")) {
        QString type = Json::asString(*f).value_or(Json::qstr(f->dump())).toUpper();
        if (type == QLatin1String("ASSET") || type == QLatin1String("POSTER"))
            type = QStringLiteral("DOCUMENT");
        copy["fileType"] = Json::sstr(type);
    }
    return Attachment::fromJson(copy);
}

ordered_json Task::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["title"] = Json::sstr(title);
    j["description"] = taskOptionalText(description);
    j["status"] = Json::sstr(status.text());
    j["priority"] = Json::sstr(priority);
    j["dueDate"] = dueDate ? ordered_json(Json::sstr(taskIsoText(*dueDate))) : ordered_json(nullptr);
    j["assignedTo"] = taskOptionalText(assignedTo);
    j["assignedBy"] = Json::sstr(assignedBy);
    j["ownerId"] = Json::sstr(ownerId);
    j["assignedToName"] = taskOptionalText(assignedToName);
    j["assignedByName"] = taskOptionalText(assignedByName);
    j["ownerName"] = taskOptionalText(ownerName);
    j["updatedBy"] = taskOptionalText(updatedBy);
    j["recordStatus"] = Json::sstr(recordStatus);
    j["createdAt"] = Json::sstr(taskIsoText(createdAt));
    j["updatedAt"] = Json::sstr(taskIsoText(updatedAt));
    j["parentTaskId"] = taskOptionalText(parentTaskId);
    j["depth"] = depth;
    j["completionPercent"] = completionPercent;
    j["childCount"] = childCount;
    auto files = ordered_json::array();
    for (const auto& a : attachments)
        files.push_back(a.toJson());
    j["attachments"] = std::move(files);
    auto children = ordered_json::array();
    for (const auto& c : childTasks)
        children.push_back(c.toJson());
    j["childTasks"] = std::move(children);
    auto texts = [](const QStringList& l) {
        auto a = ordered_json::array();
        for (const auto& s : l)
            a.push_back(Json::sstr(s));
        return a;
    };
    j["tags"] = texts(tags);
    j["effectiveTags"] = texts(effectiveTags);
    return j;
}

Task Task::copyWith(std::optional<QString> newStatus, std::optional<qint64> newChildCount) const
{
    Task t = *this;
    if (newStatus)
        t.status = *newStatus;
    if (newChildCount)
        t.childCount = *newChildCount;
    return t;
}

namespace {
struct TaskStatusName {
    const char* text;
    TaskStatus::Kind kind;
};
// The texts that name one of the five, in any letter case; "DONE" as some senders write it.
constexpr TaskStatusName taskStatusNames[] = {{"PENDING", TaskStatus::pending},     {"IN_PROGRESS", TaskStatus::inProgress},
                                              {"BLOCKED", TaskStatus::blocked},     {"COMPLETED", TaskStatus::completed},
                                              {"CANCELLED", TaskStatus::cancelled}, {"DONE", TaskStatus::completed}};
}  // namespace

TaskStatus::TaskStatus(QString text) : _text(std::move(text)), _known(false)
{
    for (const auto& name : taskStatusNames)
        if (_text.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0) {
            _kind = name.kind;
            _known = true;
            return;
        }
}

QString TaskStatus::keyOf(Kind kind) { return QLatin1String(taskStatusNames[kind].text); }

QString TaskStatus::label() const
{
    if (_known) {
        switch (_kind) {
        case pending: return QStringLiteral("Not started");
        case inProgress: return QStringLiteral("Working on it");
        case blocked: return QStringLiteral("Stuck");
        case completed: return QStringLiteral("Done");
        case cancelled: return QStringLiteral("Cancelled");
        }
    }
    QStringList pieces = QString(_text).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (auto& p : pieces)
        if (!p.isEmpty())
            p = p.left(1).toUpper() + p.mid(1).toLower();
    return pieces.join(QLatin1Char(' '));
}

TaskStatusTone TaskStatus::tone() const
{
    switch (_kind) {
    case completed: return TaskStatusTone::green;
    case inProgress: return TaskStatusTone::blue;
    case blocked: return TaskStatusTone::red;
    case cancelled: return TaskStatusTone::tertiary;
    case pending: break;
    }
    return TaskStatusTone::secondary;
}

QString formatTaskStatus(const QString& status) { return TaskStatus(status).label(); }

QDate taskDueDay(const QDateTime& due) { return due.date(); }

std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& due, const QDateTime& now)
{
    if (!due || !due->isValid())
        return std::nullopt;
    // The day as written in the date against today's local day. Counted in calendar days: across
    // a change of clocks two local midnights are 23 or 25 hours apart, and whole 24-hour days would
    // call tomorrow "Today".
    const QDate day = taskDueDay(*due);
    const qint64 diff = now.toLocalTime().date().daysTo(day);
    if (diff == 0)
        return QStringLiteral("Today");
    if (diff == 1)
        return QStringLiteral("Tomorrow");
    if (diff == -1)
        return QStringLiteral("Yesterday");
    return QString::number(day.day()) + QLatin1Char(' ') + monthAbbreviation(day.month());
}

std::optional<QString> formatTaskDueDate(const std::optional<QDateTime>& due) { return formatTaskDueDate(due, AppClock::now()); }

TaskStatusTone taskStatusTone(const QString& status) { return TaskStatus(status).tone(); }

bool isTaskOverdue(const Task& task, const QDateTime& now)
{
    if (!task.dueDate || !task.dueDate->isValid())
        return false;
    if (task.status.kind() != TaskStatus::pending && task.status.kind() != TaskStatus::inProgress)
        return false;
    return taskDueDay(*task.dueDate) < now.toLocalTime().date();
}

bool isTaskOverdue(const Task& task) { return isTaskOverdue(task, AppClock::now()); }
