/*
 * Builds the constituency heat map widget, which exists only while there are preview items, and
 * whose subtitle tells how many are shown out of how many.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

bool ConstituencyHeatMapWidgetProvider::hasWidgetFor(const ordered_json* data) const
{
    return data && !list(*data, "previewItems").empty();
}

std::optional<HomeWidget> ConstituencyHeatMapWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!hasWidgetFor(data))
        return std::nullopt;
    const qint64 n = qint64(list(*data, "previewItems").size());
    const qint64 remainder = numberCount(*data, "previewRemainder");
    HomeWidget w = makeWidget({"party_constituency_heat_map", WidgetType::info, WidgetPriority::high, "Constituency Heat Map",
                               57576, "assets/icons/region.svg", 0xFFD97548, nullptr, nullptr, false},
                              data);
    // With 5 previews and a remainder of 7 the text is "Showing 5 of 12 constituencies". The cap
    // at 2^53 keeps the sum within qint64.
    w.subtitle = remainder > 0
                     ? QStringLiteral("Showing %1 of %2 constituencies").arg(n).arg(n + std::min<qint64>(remainder, 1LL << 53))
                     : QString::number(n) + QStringLiteral(" constituencies");
    return w;
}
