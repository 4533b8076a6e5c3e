#pragma once
// What the broadcast pages show of their records: relative dates and date-times in local time,
// the status badges' labels and colours, the platform's name, colour and glyph, and the rows a
// card or the saga page draws. Pure: the clock and the records come in.
#include "models/json_reader.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace BroadcastFormat {

// "Just now" under a minute (and for times ahead), "Nm ago", "Nh ago", "Nd ago" under a week,
// then "d/M/yyyy" of the local date; empty stays empty, an unreadable text is shown as it is.
QString relativeDate(const QString& iso, const QDateTime& now);
// "d/M/yyyy HH:mm" in local time; empty stays empty, an unreadable text is shown as it is.
QString dateTime(const QString& iso);
// The status as received with each "_" a blank.
QString statusLabel(const QString& status);
// "#RRGGBB" by status, compared in upper case; empty: the theme's secondary text colour.
QString sagaStatusColor(const QString& status);
QString postStatusColor(const QString& status);

struct Platform {
    QString name;
    QString color;
    QString icon;  // the provider's glyph asset; empty: the generic glyph
};
Platform platform(const QString& key);

// A card of the history (keyed by "key": the saga id, or the row's place when it has none).
QVariantMap sagaCard(const ordered_json& saga, const QDateTime& now, const QString& fallbackKey);
// A card of the requests list.
QVariantMap requestCard(const ordered_json& action, const QDateTime& now, const QString& fallbackKey);
// Page `page` of the service's items as the list's rows, each made by `card`, keyed
// "row-<page>-<index>" where the item names no key of its own.
using CardOf = std::function<QVariantMap(const ordered_json& item, const QDateTime& now, const QString& fallbackKey)>;
ListPage cardPage(const QList<ordered_json>& items, int totalPages, int page, int limit, const QDateTime& now,
                  const CardOf& card);
// The preview of a request: content's "text", else its "caption" when content is an object; else
// "contentPreview".
QString contentPreview(const ordered_json& action);
// The saga page's view of a record. `routeConversationId` wins when the route carries the query
// parameter at all (`routeHasConversation`), even empty.
QVariantMap sagaDetail(const ordered_json& saga, const QString& routeConversationId, bool routeHasConversation);
// The screen snapshot's envelope: "id" (the route's saga id), then status, title, message,
// platform and actionsCount when the record has them (not null).
ordered_json serialize(const QString& sagaId, const ordered_json& saga);
// The first letter of a name in upper case ("?" for none).
QString initialOf(const QString& name);

}  // namespace BroadcastFormat
