/*
 * Turns review records and their reply drafts into structs and back, and gives the labels under
 * which a provider is shown. Reading goes through the ReviewWire helpers, which accept a second
 * key spelling and put empty text, zero or no value where nothing usable was sent. Writing uses
 * camel-case keys only and leaves out optional fields that hold nothing, so a record read with
 * snake-case keys comes out with camel-case ones. A review's state has no field of its own: it is
 * worked out from the response text and the draft on each call.
 */
#include "models/review/review.h"

#include <algorithm>
#include <climits>

// Named, not anonymous: the models build as one unity source.
namespace ReviewWire {

// The camel-case key's value, else the snake-case key's (null counts as absent).
const ordered_json* pick(const ordered_json& j, std::string_view camel, std::string_view snake = {})
{
    if (const auto* v = Json::field(j, camel))
        return v;
    // An empty `snake` means the key has one spelling only, so the search ends here.
    return snake.empty() ? nullptr : Json::field(j, snake);
}

QString textOf(const ordered_json& j, std::string_view camel, std::string_view snake = {})
{
    const auto* v = pick(j, camel, snake);
    // An absent key and a value that gives no text both end as an empty string; fields that must
    // tell missing from empty go through optTextOf.
    return v ? Json::asString(*v).value_or(QString()) : QString();
}

std::optional<QString> optTextOf(const ordered_json& j, std::string_view camel, std::string_view snake = {})
{
    const auto* v = pick(j, camel, snake);
    return v ? Json::asString(*v) : std::nullopt;
}

// Dates are read as text; a text that is no ISO-8601 date-time gives none.
std::optional<QDateTime> dateOf(const ordered_json& j, std::string_view camel, std::string_view snake)
{
    const auto text = optTextOf(j, camel, snake);
    return text ? Json::parseDateTime(*text) : std::nullopt;
}

// An integer as it is; anything else read as decimal text, 0 when that fails (so 4.0 gives 0).
int ratingOf(const ordered_json& j)
{
    const auto* v = Json::field(j, "rating");
    if (!v)
        return 0;
    if (v->is_number_integer()) {
        // is_number_integer also holds for unsigned numbers, and one above the signed range would
        // turn negative in get<long long>. Capping it at INT_MAX first avoids that:
        // 18446744073709551615 gives 2147483647, while -5 takes the signed branch and stays -5.
        const auto n = v->is_number_unsigned() ? qint64(std::min<unsigned long long>(v->get<unsigned long long>(), INT_MAX))
                                               : v->get<long long>();
        return int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
    }
    bool ok = false;
    // The text "4" gives 4; "4.5" makes toInt fail and so gives 0.
    const int n = Json::asString(*v).value_or(QString()).toInt(&ok);
    return ok ? n : 0;
}

std::string iso(const QDateTime& dt) { return Json::sstr(dt.toString(Qt::ISODateWithMs)); }

}  // namespace ReviewWire

ReviewDraft ReviewDraft::fromJson(const ordered_json& j)
{
    ReviewDraft d;
    d.pendingActionId = ReviewWire::textOf(j, "pendingActionId", "pending_action_id");
    d.draftReplyText = ReviewWire::textOf(j, "draftReplyText", "draft_reply_text");
    // Assigned only when the key gives a text, so that a draft sent without a status keeps the
    // default "PENDING".
    if (const auto status = ReviewWire::optTextOf(j, "status"))
        d.status = *status;
    d.createdAt = ReviewWire::dateOf(j, "createdAt", "created_at");
    return d;
}

ordered_json ReviewDraft::toJson() const
{
    ordered_json j{{"pendingActionId", Json::sstr(pendingActionId)},
                   {"draftReplyText", Json::sstr(draftReplyText)},
                   {"status", Json::sstr(status)}};
    if (createdAt)
        j["createdAt"] = ReviewWire::iso(*createdAt);
    return j;
}

Review Review::fromJson(const ordered_json& j)
{
    Review r;
    r.reviewId = ReviewWire::textOf(j, "reviewId", "review_id");
    r.provider = ReviewWire::textOf(j, "provider");
    r.vendorAccountId = ReviewWire::textOf(j, "vendorAccountId", "vendor_account_id");
    r.subjectId = ReviewWire::textOf(j, "subjectId", "subject_id");
    r.subjectName = ReviewWire::textOf(j, "subjectName", "subject_name");
    r.rating = ReviewWire::ratingOf(j);
    r.title = ReviewWire::optTextOf(j, "title");
    r.body = ReviewWire::textOf(j, "body");
    r.authorName = ReviewWire::optTextOf(j, "authorName", "author_name");
    r.vendorCreatedAt = ReviewWire::dateOf(j, "vendorCreatedAt", "vendor_created_at");
    r.vendorUpdatedAt = ReviewWire::dateOf(j, "vendorUpdatedAt", "vendor_updated_at");
    r.vendorUrl = ReviewWire::optTextOf(j, "vendorUrl", "vendor_url");
    r.surface = ReviewWire::optTextOf(j, "surface");
    r.territory = ReviewWire::optTextOf(j, "territory");
    if (const auto language = ReviewWire::optTextOf(j, "language"))
        r.language = *language;
    r.appVersion = ReviewWire::optTextOf(j, "appVersion", "app_version");
    r.responseText = ReviewWire::optTextOf(j, "responseText", "response_text");
    // A draft that is no object is ignored and does not fail the review. An empty object still
    // makes a draft, with empty texts, and hasDraft() counts it.
    if (const auto* d = Json::field(j, "draft"); d && d->is_object())
        r.draft = ReviewDraft::fromJson(*d);
    return r;
}

ordered_json Review::toJson() const
{
    ordered_json j{{"reviewId", Json::sstr(reviewId)},
                   {"provider", Json::sstr(provider)},
                   {"vendorAccountId", Json::sstr(vendorAccountId)},
                   {"subjectId", Json::sstr(subjectId)},
                   {"subjectName", Json::sstr(subjectName)},
                   {"rating", rating}};
    if (title)
        j["title"] = Json::sstr(*title);
    // ordered_json keeps insertion order, so the body is added here to follow the title; without a
    // title it comes right after the rating.
    j["body"] = Json::sstr(body);
    if (authorName)
        j["authorName"] = Json::sstr(*authorName);
    if (vendorCreatedAt)
        j["vendorCreatedAt"] = ReviewWire::iso(*vendorCreatedAt);
    if (vendorUpdatedAt)
        j["vendorUpdatedAt"] = ReviewWire::iso(*vendorUpdatedAt);
    // Each pair holds a key and a pointer to an optional member, hence two dereferences: `*value`
    // is the optional, `**value` its text.
    for (const auto& [key, value] : {std::pair{"vendorUrl", &vendorUrl}, {"surface", &surface}, {"territory", &territory}})
        if (*value)
            j[key] = Json::sstr(**value);
    j["language"] = Json::sstr(language);
    if (appVersion)
        j["appVersion"] = Json::sstr(*appVersion);
    if (responseText)
        j["responseText"] = Json::sstr(*responseText);
    if (draft)
        j["draft"] = draft->toJson();
    return j;
}

bool Review::hasVendorResponse() const { return responseText && !responseText->trimmed().isEmpty(); }

QString Review::state() const
{
    // A published reply outranks a draft: with both, the state is "replied". A response of spaces
    // only does not count, so the same review would then be "drafted".
    if (hasVendorResponse())
        return QStringLiteral("replied");
    return hasDraft() ? QStringLiteral("drafted") : QStringLiteral("new");
}

QString ReviewProvider::listLabel(const QString& provider)
{
    // Compared exactly, unlike in detailName: "App_Store_Connect" gives an empty label here but
    // "App Store" there.
    if (provider == googleBusiness)
        return QStringLiteral("Google Business Profile");
    if (provider == appStore)
        return QStringLiteral("App Store");
    if (provider == playStore)
        return QStringLiteral("Play Store");
    return {};
}

QString ReviewProvider::detailName(const QString& provider)
{
    const QString p = provider.toLower();
    if (p == googleBusiness)
        return QStringLiteral("Google Business");
    if (p == appStore)
        return QStringLiteral("App Store");
    if (p == playStore)
        return QStringLiteral("Play Store");
    // The value as it was passed in, not the lower-cased copy, so an unlisted provider keeps its
    // capitals.
    return provider;
}
