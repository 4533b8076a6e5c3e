/*
 * Builds the calendar queue, inbox queue and today widgets, which share one rule: the analysis
 * headline is the subtitle, and the number of previews stands in when there is none. The three
 * hasWidgetFor methods ask hasHeadlineContent, while the three buildWidget methods pass their
 * constants and wordings to headlineWidget. Today then adjusts the title of the widget it gets
 * back.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

namespace {
// Preview rows or an analysis: what the three headline modules show.
bool hasHeadlineContent(const ordered_json* data)
{
    // An analysis counts by being present, even without a headline; the subtitle then falls back
    // to the preview count.
    return data && (!list(*data, "previewItems").empty() || map(*data, "analysis"));
}

// The analysis headline, trimmed, when there is one; else none.
std::optional<QString> headline(const ordered_json& data)
{
    // A headline of blanks is treated like a missing one, so it cannot blank out the subtitle.
    if (const auto* analysis = map(data, "analysis"))
        if (const auto h = text(*analysis, "headline"); h && !h->trimmed().isEmpty())
            return h->trimmed();
    return std::nullopt;
}

qint64 previewCount(const ordered_json& data) { return qint64(list(data, "previewItems").size()); }

// The module's widget: the analysis headline under its title, else how many previews wait (`none`
// when there are none).
std::optional<HomeWidget> headlineWidget(const WidgetConstants& constants, const ordered_json* data, const QString& none,
                                         const QString& one, const QString& many)
{
    // Data is the sole condition here; the content test of hasWidgetFor is not repeated.
    if (!data)
        return std::nullopt;
    const qint64 n = previewCount(*data);
    // The count is worked out even when a headline replaces it, so "previewItems" of a wrong type
    // fails in either case. Without a headline, 1 preview in the inbox reads "1 email ready for
    // your decision" and 3 read "3 emails ready for your decision".
    const QString count = n == 0 ? none : ProviderText::counted(n, one, many);
    HomeWidget w = makeWidget(constants, data);
    w.subtitle = headline(*data).value_or(count);
    return w;
}
}  // namespace

bool CalendarQueueWidgetProvider::hasWidgetFor(const ordered_json* data) const { return hasHeadlineContent(data); }
bool InboxQueueWidgetProvider::hasWidgetFor(const ordered_json* data) const { return hasHeadlineContent(data); }
bool TodayBriefingWidgetProvider::hasWidgetFor(const ordered_json* data) const { return hasHeadlineContent(data); }

std::optional<HomeWidget> CalendarQueueWidgetProvider::buildWidget(const ordered_json* data) const
{
    return headlineWidget({"calendar_queue", WidgetType::info, WidgetPriority::high, "Calendar decisions", 57591,
                           "assets/icons/calendar.svg", 0xFFD97548, "Review", "/pending-actions?filter=calendar"},
                          data, QStringLiteral("Nothing waiting"), QStringLiteral("calendar decision ready"),
                          QStringLiteral("calendar decisions ready"));
}

std::optional<HomeWidget> InboxQueueWidgetProvider::buildWidget(const ordered_json* data) const
{
    return headlineWidget({"inbox_queue", WidgetType::info, WidgetPriority::high, "Inbox queue", 57615, nullptr, 0xFFD97548,
                           "Review", "/pending-actions?filter=email"},
                          data, QStringLiteral("Inbox is clear"), QStringLiteral("email ready for your decision"),
                          QStringLiteral("emails ready for your decision"));
}

// Today's own title, when the module gives one, in place of "Today".
std::optional<HomeWidget> TodayBriefingWidgetProvider::buildWidget(const ordered_json* data) const
{
    auto w = headlineWidget({"today_briefing", WidgetType::info, WidgetPriority::medium, "Today", 57443,
                             "assets/icons/calendar.svg", 0xFFD97548, "See full day", "/calendar/today"},
                            data, QStringLiteral("Nothing scheduled"), QStringLiteral("block today"),
                            QStringLiteral("blocks today"));
    // headlineWidget returns nothing just for null data, so this return also protects the
    // dereference of `data` below.
    if (!w)
        return w;
    // A title of blanks is ignored and "Today" stays.
    if (const auto title = text(*data, "title"); title && !title->trimmed().isEmpty())
        w->title = title->trimmed();
    return w;
}
