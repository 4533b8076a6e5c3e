/*
 * Builds the cash position widget, whose subtitle is the first preview item's title, or an
 * invitation to connect a source when there are no previews.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

std::optional<HomeWidget> CashPositionWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const ordered_json& previews = list(*data, "previewItems");
    HomeWidget w = makeWidget(
        {"cash_position", WidgetType::info, WidgetPriority::high, "Cash Position", 57860, nullptr, 0xFFD97548, nullptr, nullptr},
        data);
    // front() below needs the non-empty list that this test ensures.
    if (previews.empty())
        w.subtitle = QStringLiteral("Connect Razorpay or Zoho Books and I'll start tracking cash for you.");
    else
        w.subtitle =
            text(entryMap(previews.front(), "previewItems"), "title").value_or(QStringLiteral("Waiting on your first snapshot"));
    return w;
}
