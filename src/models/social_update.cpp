/*
 * Reads one feed item from several spellings of its keys into a SocialUpdate and writes it back
 * under one set of names. fromJson takes the first present key of each group as text, whatever its
 * JSON kind, and falls back to defaults where a value is missing or unusable. Keys outside
 * kKnownUpdateKeys are kept in extraFields, which feedPlatform reads and toJson writes out again.
 * That table therefore decides what survives a round trip as sent.
 */
#include "models/social_update.h"

#include "models/month_names.h"
#include "utils/app_clock.h"

#include <array>

namespace {

// Keys listed here are left out of extraFields. "platform" must stay off the list, or feedPlatform
// would find nothing. Other keys that fromJson reads but that are missing here, such as "id" or
// "content", end up both in their field and in extraFields.
constexpr std::array<const char*, 17> kKnownUpdateKeys = {"url",
                                                          "title",
                                                          "story",
                                                          "publishedAt",
                                                          "published_at",
                                                          "isFresh",
                                                          "contentType",
                                                          "processingStatus",
                                                          "relevanceScore",
                                                          "relevanceReason",
                                                          "source",
                                                          "category",
                                                          "engagement",
                                                          "imageUrl",
                                                          "image_url",
                                                          "image",
                                                          "media_url"};

// A present (non-null) value as text whatever its JSON kind.
std::optional<QString> textForm(const ordered_json& j, const char* key)
{
    // A number or a boolean gives its JSON spelling, 42 as "42" and true as "true"; an object or
    // array gives its whole JSON text.
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (const auto s = Json::asString(*f))
        return s;
    return Json::qstr(f->dump());
}

// The order of `keys` is the order of preference; the search stops at the first present one,
// whether or not its text is usable to the caller.
std::optional<QString> firstText(const ordered_json& j, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (auto v = textForm(j, key))
            return v;
    return std::nullopt;
}

// Gives an invalid QDateTime when neither form fits, so the caller must test isValid().
QDateTime parseUpdateTime(const QString& text)
{
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t;
}

bool isKnownUpdateKey(const std::string& key)
{
    for (const char* k : kKnownUpdateKeys)
        if (key == k)
            return true;
    return false;
}

// Writes an explicit null for no value, so the key is still there in the output.
ordered_json optText(const std::optional<QString>& v) { return v ? ordered_json(Json::sstr(*v)) : ordered_json(nullptr); }

}  // namespace

SocialUpdate SocialUpdate::fromJson(const ordered_json& item, int position)
{
    if (!item.is_object())
        throw Json::FormatError("feed item is not an object");
    SocialUpdate u;
    // The made-up id depends on the clock: the item at position 3, read at millisecond
    // 1700000000000, becomes "1700000000000-3", and reading it again later gives another id.
    if (const auto id = firstText(item, {"id", "_id", "uuid"}))
        u.id = *id;
    else
        u.id = QString::number(AppClock::msecsSinceEpoch()) + QLatin1Char('-') + QString::number(position);
    u.url = textForm(item, "url").value_or(QString());
    u.title = textForm(item, "title").value_or(QString());
    u.story = firstText(item, {"story", "content", "text"}).value_or(QString());
    // Only the first present date key counts: a value that does not parse is not passed over.
    u.publishedAt = AppClock::now();
    // With "publishedAt": "soon" and a good "createdAt", the text "soon" is chosen, fails to
    // parse, and the time stays at now.
    if (const auto when = firstText(item, {"publishedAt", "published_at", "createdAt", "created_at", "timestamp", "date"}))
        if (const QDateTime t = parseUpdateTime(*when); t.isValid())
            u.publishedAt = t;
    const auto* fresh = Json::field(item, "isFresh");
    // Only a JSON true counts; the text "true" or the number 1 reads as not fresh. The kind is
    // tested before get<bool>(), which throws on other kinds.
    u.isFresh = fresh && fresh->is_boolean() && fresh->get<bool>();
    // A word that names no content type ends as TEXT, without trying the later keys.
    if (const auto type = firstText(item, {"contentType", "type", "platform", "source"}))
        u.contentType = ContentTypeExtension::fromJson(*type).value_or(ContentType::TEXT);
    if (const auto status = textForm(item, "processingStatus"))
        u.processingStatus = ContentProcessingStatusExtension::fromJson(*status);
    if (const auto score = textForm(item, "relevanceScore")) {
        bool ok = false;
        const double d = score->toDouble(&ok);
        if (ok && std::isfinite(d))
            u.relevanceScore = d;
    }
    u.relevanceReason = textForm(item, "relevanceReason");
    u.source = textForm(item, "source");
    u.category = textForm(item, "category");
    u.imageUrl = firstText(item, {"imageUrl", "image_url", "image", "media_url"});
    // Missing engagement stays unset, but one of another kind fails the item; toJson writes the
    // object back as it came.
    if (const auto* engagement = Json::field(item, "engagement")) {
        if (!engagement->is_object())
            throw Json::FormatError("feed item \"engagement\" is not an object");
        u.engagement = *engagement;
    }
    ordered_json extra = ordered_json::object();
    for (auto it = item.begin(); it != item.end(); ++it)
        if (!isKnownUpdateKey(it.key()))
            extra[it.key()] = it.value();
    // Left unset when empty, so feedPlatform and toJson can skip it.
    if (!extra.empty())
        u.extraFields = std::move(extra);
    return u;
}

ordered_json SocialUpdate::toJson() const
{
    ordered_json j{{"id", Json::sstr(id)},
                   {"url", Json::sstr(url)},
                   {"title", Json::sstr(title)},
                   {"story", Json::sstr(story)},
                   {"publishedAt", Json::sstr(publishedAt.toString(Qt::ISODateWithMs))},
                   {"isFresh", isFresh},
                   {"contentType", Json::sstr(platform())},
                   {"relevanceScore", relevanceScore ? ordered_json(*relevanceScore) : ordered_json(nullptr)},
                   {"relevanceReason", optText(relevanceReason)},
                   {"source", optText(source)},
                   {"category", optText(category)}};
    // Unlike the nullable fields above, these three are left out when unset instead of being
    // written as null.
    if (processingStatus)
        j["processingStatus"] = Json::sstr(ContentProcessingStatusExtension::toJson(*processingStatus));
    if (imageUrl)
        j["imageUrl"] = Json::sstr(*imageUrl);
    if (engagement)
        j["engagement"] = *engagement;
    // Written last, so an extra key replaces one of the same name set above: an id sent as the
    // number 7 is held as the text "7" but goes out as 7 again.
    if (extraFields)
        for (auto it = extraFields->begin(); it != extraFields->end(); ++it)
            j[it.key()] = it.value();
    return j;
}

// Relies on fromJson having left "platform" among the extra keys.
QString SocialUpdate::feedPlatform() const { return extraFields ? Json::string(*extraFields, "platform") : QString(); }

QString SocialUpdate::formattedDate() const
{
    // Pads to two digits, 5 to "05".
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QDate d = publishedAt.date();
    const QTime t = publishedAt.time();
    return two(d.day()) + QLatin1Char(' ') + monthAbbreviation(d.month()) + QStringLiteral(" @ ") + two(t.hour()) +
           QLatin1Char(':') + two(t.minute());
}
