/*
 * Builds the card that sums up the health of connected accounts from a stat grid in the module's
 * preview. hasWidgetFor decides whether such a grid is there, and buildWidget calls it first, then
 * reduces the grid to three counts that set the subtitle and the colour.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

bool VendorHealthWidgetProvider::hasWidgetFor(const ordered_json* data) const
{
    if (!data)
        return false;
    const ordered_json* visual = map(*data, "previewVisual");
    // An absent kind compares unequal to the text, so it gives false like any other kind.
    return visual && text(*visual, "kind") == QStringLiteral("statGrid");
}

std::optional<HomeWidget> VendorHealthWidgetProvider::buildWidget(const ordered_json* data) const
{
    // This check also guards the loop below, which dereferences the "previewVisual" map without
    // testing it again.
    if (!hasWidgetFor(data))
        return std::nullopt;
    qint64 healthy = 0, attention = 0, broken = 0;
    for (const auto& stat : list(*map(*data, "previewVisual"), "stats")) {
        if (!stat.is_object())
            continue;
        // Labels are compared in lower case, and a stat with another label is ignored. If a label
        // occurs twice, the later value replaces the earlier one.
        const QString label = text(stat, "label").value_or(QString()).toLower();
        bool ok = false;
        // The value is turned into text before parsing, so a count may come as a number or as a
        // string; text that is not a whole number counts as 0.
        qint64 value = WidgetJson::anyAsText(Json::field(stat, "value")).toLongLong(&ok);
        if (!ok)
            value = 0;
        if (label == QLatin1String("healthy"))
            healthy = value;
        else if (label == QLatin1String("attention"))
            attention = value;
        else if (label == QLatin1String("broken"))
            broken = value;
    }
    HomeWidget w = makeWidget({"vendor_health", WidgetType::info, WidgetPriority::medium, "Vendor Health", 58239,
                               "assets/icons/social-media.svg", 0xFF0F7B0F, "Manage", "/settings/accounts"},
                              data);
    // The healthy count is shown just when nothing needs care. With 5 healthy, 1 broken and 2
    // needing attention the text is "1 broken · 2 need attention".
    if (broken == 0 && attention == 0) {
        w.subtitle = healthy == 0
                         ? QStringLiteral("No connected accounts yet")
                         : ProviderText::counted(healthy, QStringLiteral("account healthy"), QStringLiteral("accounts healthy"));
    } else if (broken > 0 && attention > 0) {
        w.subtitle = QString::number(broken) + QStringLiteral(" broken · ") + QString::number(attention) +
                     QStringLiteral(" need attention");
    } else if (broken < 1) {
        w.subtitle = ProviderText::counted(attention, QStringLiteral("account needs attention"),
                                           QStringLiteral("accounts need attention"));
    } else {
        w.subtitle = ProviderText::counted(broken, QStringLiteral("account broken"), QStringLiteral("accounts broken"));
    }
    // The worst state sets the colour: broken outranks attention, and attention outranks healthy.
    w.color = broken >= 1 ? 0xFFE53E3E : (attention >= 1 ? 0xFFCA5D00 : 0xFF0F7B0F);
    return w;
}
