/*
 * Builds a widget for a module described by the provider's own fields (id, title, icon, noun,
 * priority) instead of fixed constants. hasWidgetFor accepts three kinds of content, and
 * buildWidget picks the subtitle by the same three, in the same order: preview items, stat grid,
 * analysis.
 */
#include "providers/widget_providers.h"

#include "utils/app_clock.h"

using namespace ProviderJson;

namespace {
bool isStatGridWithStats(const ordered_json& data)
{
    // A visual of another shape or kind counts as "no grid" instead of failing; only "stats" of a
    // wrong type fails, through list.
    const auto* visual = Json::field(data, "previewVisual");
    if (!visual || !visual->is_object())
        return false;
    const auto* kind = Json::field(*visual, "kind");
    if (!kind || !kind->is_string() || kind->get_ref<const std::string&>() != "statGrid")
        return false;
    return !list(*visual, "stats").empty();
}
}  // namespace

WidgetPriority GenericListWidgetProvider::widgetPriorityFor(int priority)
{
    // From 12 up is high, 7 to 11 is medium, and 6 or less is low.
    if (priority >= 12)
        return WidgetPriority::high;
    if (priority >= 7)
        return WidgetPriority::medium;
    return WidgetPriority::low;
}

bool GenericListWidgetProvider::hasWidgetFor(const ordered_json* data) const
{
    if (!data)
        return false;
    const auto* analysis = Json::field(*data, "analysis");
    return !list(*data, "previewItems").empty() || isStatGridWithStats(*data) || (analysis && analysis->is_object());
}

std::optional<HomeWidget> GenericListWidgetProvider::buildWidget(const ordered_json* data) const
{
    // This also rules out null, so the reads below may dereference `data`.
    if (!hasWidgetFor(data))
        return std::nullopt;
    const qint64 n = qint64(list(*data, "previewItems").size());
    HomeWidget w;
    w.id = _moduleId;
    w.type = WidgetType::info;
    w.priority = widgetPriorityFor(_priority);
    w.title = _title;
    w.icon = _icon;
    w.color = 0xFFD97548;
    w.isDismissible = true;
    w.createdAt = AppClock::now();
    w.metadata = buildWidgetMetadata(data);
    w.isFresh = true;
    if (n > 0) {
        const qint64 remainder = numberCount(*data, "previewRemainder");
        // With 4 items, a remainder of 6 and the noun "posts" the text is "Showing 4 of 10 posts".
        // The cap keeps the sum from overflowing.
        w.subtitle = remainder > 0
                         ? QStringLiteral("Showing %1 of %2 ").arg(n).arg(n + std::min<qint64>(remainder, 1LL << 53)) + _noun
                         : QString::number(n) + QLatin1Char(' ') + _noun;
    } else if (isStatGridWithStats(*data)) {
        // The field can be dereferenced here because isStatGridWithStats has just found it.
        w.subtitle = QString::number(list(*Json::field(*data, "previewVisual"), "stats").size()) + QStringLiteral(" signals");
    } else {
        w.subtitle = QStringLiteral("Synthesis");
    }
    return w;
}
