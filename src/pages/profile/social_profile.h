#pragma once
// One tracked social account read from the item the tracking backend sent: each platform names
// its fields differently, so the item is first made into one common profile (title, subtitle,
// description, avatar, stats line), which the list's card and the detail page's header draw.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace SocialProfile {
// The platform of a tracker type ("facebook", "instagram", "twitter", "youtube", "reddit"); ""
// for any other.
QString platformOf(const QString& type);

// {"title", "subtitle" (absent when none), "description", "avatar", "stats" (absent when none),
// "icon" (the platform's icon asset), "expandable" (facebook and instagram with a description),
// "initial" (the title's first character, upper-cased)}.
QVariantMap normalize(const QVariantMap& item, const QString& platform);
// The header's stats: [{"label", "value"}] for "Followers" (followerCount), "Fans" (likeCount,
// facebook) and "Posts" (postCount, instagram), each only when its key is present. A whole
// number above 0 reads in the count format ("12.5K"), anything else as received ("0", "1.2M").
QVariantList headerStats(const QVariantMap& item, const QString& platform);
// The header's subtitle: the profile's, unless it is a count ("Followers: ...", "Subscribers: ...").
QString headerSubtitle(const QVariantMap& profile);
// Whether the description shows its "more" toggle: longer than 120 characters, or more than one line.
bool needsToggle(const QString& description);
}  // namespace SocialProfile
