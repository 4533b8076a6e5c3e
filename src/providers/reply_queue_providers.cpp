/*
 * Turns a provider's JSON answer into a home widget whose subtitle says how many replies wait. The
 * three builders differ only in the constants, wording and flag they pass to one shared helper,
 * which does the counting and decides whether there is a widget. Nothing is kept between calls.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

namespace {
// The drafted replies when the action queue holds any, else the preview rows.
qint64 replyCount(const ordered_json& data)
{
    // An empty queue falls through to the previews: no queue items and 2 preview rows count as 2,
    // while 3 queue items and 5 rows count as 3.
    if (const ordered_json* queue = map(data, "actionQueue"))
        if (const ordered_json& items = list(*queue, "items"); !items.empty())
            return qint64(items.size());
    return qint64(list(data, "previewItems").size());
}

bool hasReplyContent(const ordered_json* data)
{
    // A queue counts by its presence, even with no items. This must agree with the test in
    // replyWidget, or a widget would be announced and then not built.
    return data && (!list(*data, "previewItems").empty() || map(*data, "actionQueue"));
}

std::optional<HomeWidget> replyWidget(const WidgetConstants& constants, const ordered_json* data, bool always,
                                      const char* singular, const char* plural, const char* tail)
{
    if (!data)
        return std::nullopt;
    const qint64 count = replyCount(*data);
    // With `always` unset, a zero count still gives a widget if the queue exists, so an emptied
    // queue reads "All caught up".
    if (!always && count == 0 && !map(*data, "actionQueue"))
        return std::nullopt;
    HomeWidget w = makeWidget(constants, data);
    w.subtitle = count < 1 ? QStringLiteral("All caught up")
                           : ProviderText::counted(count, QString::fromUtf8(singular), QString::fromUtf8(plural)) +
                                 QString::fromUtf8(tail);
    return w;
}
}  // namespace

bool EngagementQueueWidgetProvider::hasWidgetFor(const ordered_json* data) const { return hasReplyContent(data); }
bool MessagingQueueWidgetProvider::hasWidgetFor(const ordered_json* data) const { return hasReplyContent(data); }

std::optional<HomeWidget> EngagementQueueWidgetProvider::buildWidget(const ordered_json* data) const
{
    return replyWidget({"engagement_queue", WidgetType::info, WidgetPriority::high, "Public Comments", 57623, nullptr, 0xFFD97548,
                        nullptr, nullptr},
                       data, false, "comment", "comments", " · proposed replies ready");
}

std::optional<HomeWidget> MessagingQueueWidgetProvider::buildWidget(const ordered_json* data) const
{
    return replyWidget({"messaging_queue", WidgetType::info, WidgetPriority::high, "Direct Messages", 58381, nullptr, 0xFFD97548,
                        nullptr, nullptr},
                       data, false, "message", "messages", " · proposed replies ready");
}

std::optional<HomeWidget> ReviewsWidgetProvider::buildWidget(const ordered_json* data) const
{
    // `always` is true here: any non-null data gives a widget, even with nothing to count.
    return replyWidget(
        {"reviews_queue", WidgetType::info, WidgetPriority::high, "Reviews", 57718, nullptr, 0xFFD97548, nullptr, nullptr}, data,
        true, "review", "reviews", " · drafted replies ready");
}
