/*
 * Turns the service's JSON for briefs into records and back, and derives the short texts shown for
 * them. Parsing runs top down: DigestListResponse::fromJson finds the list and the pagination,
 * hands each entry to Digest::fromJson, and the strict helpers below read the single fields. A
 * wrong kind in a field that is read throws Json::FormatError, so one bad digest fails its whole
 * page. The display methods only read the record; the day labels depend on the date passed in.
 */
#include "models/digest.h"

#include "models/month_names.h"
#include "utils/app_clock.h"

#include <QRegularExpression>

namespace {

std::optional<QString> strictText(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_string())
        throw Json::FormatError(std::string("digest field \"") + key + "\" is not a text");
    return Json::qstr(f->get_ref<const std::string&>());
}

std::optional<QDateTime> strictTime(const ordered_json& j, const char* key)
{
    const auto text = strictText(j, key);
    if (!text)
        return std::nullopt;
    QDateTime t = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(*text, Qt::ISODate);
    if (!t.isValid())
        throw Json::FormatError(std::string("digest field \"") + key + "\" is not an ISO-8601 date");
    return t;
}

// Qt writes "Z" for a UTC time, the offset for an offset time and neither for a local one, so the
// text reads back with the same meaning.
ordered_json isoText(const QDateTime& t) { return Json::sstr(t.toString(Qt::ISODateWithMs)); }

std::optional<int> strictInt(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_number_integer())
        throw Json::FormatError(std::string("pagination field \"") + key + "\" is not an integer");
    // Checked while still wide: 3000000000 does not fit an int, so it throws here instead of
    // changing its value in the cast below.
    const auto n = Json::asInt(*f);
    if (!n || *n < INT_MIN || *n > INT_MAX)
        throw Json::FormatError(std::string("pagination field \"") + key + "\" is out of range");
    return int(*n);
}

}  // namespace

std::optional<Digest> Digest::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    Digest d;
    d.id = strictText(j, "id").value_or(QString());
    d.userId = strictText(j, "userId").value_or(QString());
    d.digestType = strictText(j, "digestType").value_or(QStringLiteral("MORNING"));
    d.content = strictText(j, "content").value_or(QString());
    d.audioUrl = strictText(j, "audioUrl");
    d.summary = strictText(j, "summary");
    d.createdAt = strictTime(j, "createdAt").value_or(AppClock::now());
    d.updatedAt = strictTime(j, "updatedAt");
    return d;
}

ordered_json Digest::toJson() const
{
    // Both branches are spelled as ordered_json so that they share a type; an unset value is
    // written as null, which keeps its key in the object.
    auto opt = [](const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); };
    return ordered_json{{"id", Json::sstr(id)},
                        {"userId", Json::sstr(userId)},
                        {"digestType", Json::sstr(digestType)},
                        {"content", Json::sstr(content)},
                        {"audioUrl", opt(audioUrl)},
                        {"summary", opt(summary)},
                        {"createdAt", isoText(createdAt)},
                        {"updatedAt", updatedAt ? isoText(*updatedAt) : ordered_json(nullptr)}};
}

QString Digest::timeOfDay() const
{
    const QTime t = createdAt.time();
    const int h = t.hour();
    // Midnight and noon both show 12: 0:05 gives "12:05 AM", 12:05 gives "12:05 PM" and 13:05
    // gives "1:05 PM".
    const int shown = h == 0 ? 12 : (h > 12 ? h - 12 : h);
    return QString::number(shown) + QLatin1Char(':') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) +
           (h < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString Digest::formattedDate() const { return formattedDate(AppClock::today()); }

QString Digest::formattedDate(const QDate& today) const
{
    // Calendar dates, not 24-hour steps back from midnight: the day after a daylight-saving
    // change still has a yesterday.
    const QDate day = createdAt.date();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return monthAbbreviation(day.month()) + QLatin1Char(' ') + QString::number(day.day());
}

QString Digest::contentPreview() const { return contentPreviewOf(content); }

QString Digest::contentPreviewOf(const QString& content)
{
    if (content.isEmpty())
        return {};
    // The heading marks need a whitespace after them, so "#tag" keeps its mark while "## Plan"
    // becomes "Plan". The expressions are static, so they are built once and reused by later
    // calls.
    static const QRegularExpression heading(QStringLiteral("#{1,6}\\s"));
    static const QRegularExpression stars(QStringLiteral("\\*{1,2}"));
    static const QRegularExpression ticks(QStringLiteral("`{1,3}"));
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\([^)]*\\)"));
    static const QRegularExpression feeds(QStringLiteral("\\n+"));
    QString text = content;
    text.remove(heading);
    text.remove(stars);
    text.remove(ticks);
    text.replace(link, QStringLiteral("\\1"));
    text.replace(feeds, QStringLiteral(" "));
    text = text.trimmed();
    // Measured after the marks are gone and the ends trimmed, so removed marks do not count
    // towards the limit: 101 characters become the first 100 plus "...", while exactly 100 stay
    // whole.
    if (text.size() > 100)
        text = text.left(100) + QStringLiteral("...");
    return text;
}

DigestPagination DigestPagination::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("pagination is not an object");
    DigestPagination p;
    p.page = strictInt(j, "page").value_or(1);
    p.totalPages = strictInt(j, "totalPages").value_or(1);
    strictInt(j, "total");
    strictInt(j, "limit");
    return p;
}

DigestListResponse DigestListResponse::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("digest history is not an object");
    const ordered_json* d = Json::field(j, "data");
    if (!d)
        d = &j;
    if (!d->is_object())
        throw Json::FormatError("digest history \"data\" is not an object");
    DigestListResponse out;
    const ordered_json* list = Json::field(*d, "digests");
    if (!list)
        list = Json::field(*d, "items");
    // No list under either key is accepted and leaves the digests empty; a list key holding
    // another kind is not.
    if (list) {
        if (!list->is_array())
            throw Json::FormatError("digest history list is not a list");
        for (const auto& item : *list) {
            auto digest = Digest::fromJson(item);
            // Digest::fromJson returns none only for an entry that is no object; a bad field
            // inside an object has already thrown from within it.
            if (!digest)
                throw Json::FormatError("a digest is not an object");
            out.digests << *digest;
        }
    }
    const ordered_json* pagination = Json::field(*d, "pagination");
    // Without "pagination" an empty object is parsed, which yields page 1 of 1 and therefore no
    // further pages.
    out.pagination = DigestPagination::fromJson(pagination ? *pagination : ordered_json::object());
    return out;
}
