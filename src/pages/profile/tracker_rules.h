#pragma once
// The tracker pages' words and checks: the form's labels, hints and messages by type, the URL
// check, the creation body of each type, and the list page's titles and an item's name.
#include "models/json_reader.h"

#include <QString>
#include <QVariantMap>

namespace TrackerRules {
// "youtube" -> "Youtube": only the first letter upper-cased.
QString capitalised(const QString& type);
// "Add Youtube Tracker", "Track youtube content", "Add a youtube source to track for ...".
QString formTitle(const QString& type);
QString formHeading(const QString& type);
QString formSubheading(const QString& type);
// The URL field's label and hint of a type ("URL" and an example site for a type outside the six).
QString urlLabel(const QString& type);
QString urlHint(const QString& type);

// A web address: http or https with a host (a path is not needed). "/feed", "example.com/rss"
// and "javascript:/x" are refused.
bool isValidUrl(const QString& text);
// The messages under the fields (empty when the field passes). `expanded`: the wide layout, whose
// empty-URL message does not name the field.
QString nameError(const QString& name);
QString urlError(const QString& type, const QString& url, bool expanded);

// The creation body of a type from the fields as typed (trimmed here): {"name", "url",
// "description"} for news; the address alone under the type's key for the others.
ordered_json body(const QString& type, const QString& name, const QString& url, const QString& description);

// The list page: "Twitter Tracker", "Add twitter", "No twitter tracked", "Start tracking ...".
QString listTitle(const QString& type);
QString addTip(const QString& type);
QString emptyTitle(const QString& type);
QString emptyLine(const QString& type);
// The list's foot when a next page failed: "Couldn't load more twitter accounts".
QString loadMoreFailedText(const QString& type);
// An item's name in questions and toasts: "name", "screen_name", "title" or "feedName" (the first
// present and not empty), else "this item".
QString nameOf(const QVariantMap& item);
// Which card shows an item of the type: "news" or "social"; whether a tap opens its page.
QString cardOf(const QString& type);
bool opensDetail(const QString& type);
}  // namespace TrackerRules
