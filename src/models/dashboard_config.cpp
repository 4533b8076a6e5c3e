/*
 * Reads the dashboard layout and the catalogue entries from JSON and writes single layout entries
 * back. DashboardConfig::fromJson passes its list through WidgetCustomization::listFromJson to
 * WidgetCustomization::fromJson, and a failure in one entry leaves through all of them, so there
 * is no partly read layout. Missing identifiers and orders fail, while sizes and groups fall back
 * to a default.
 */
#include "models/dashboard_config.h"

using namespace WidgetJson;

QString WidgetEnums::name(WidgetSizeOption v)
{
    switch (v) {
    case WidgetSizeOption::small: return QStringLiteral("small");
    case WidgetSizeOption::medium: return QStringLiteral("medium");
    case WidgetSizeOption::large: return QStringLiteral("large");
    }
    return {};
}

QString WidgetEnums::name(CatalogGroup v)
{
    switch (v) {
    case CatalogGroup::general: return QStringLiteral("general");
    case CatalogGroup::operating: return QStringLiteral("operating");
    case CatalogGroup::watching: return QStringLiteral("watching");
    }
    return {};
}

WidgetSizeOption WidgetEnums::sizeOptionFromName(const QString& name)
{
    if (name == QLatin1String("small"))
        return WidgetSizeOption::small;
    if (name == QLatin1String("large"))
        return WidgetSizeOption::large;
    return WidgetSizeOption::medium;
}

WidgetCustomization WidgetCustomization::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        malformed("customizations", "holds an entry that is not a map");
    WidgetCustomization c;
    c.shapeId = requiredText(j, "shapeId");
    // A size that is missing or not text reads as medium and does not fail the entry, unlike the
    // order below.
    const auto* size = at(j, "size");
    c.size = (size && size->is_string()) ? WidgetEnums::sizeOptionFromName(Json::qstr(size->get_ref<const std::string&>()))
                                         : WidgetSizeOption::medium;
    const auto* order = at(j, "order");
    // malformed does not return, which is why the order can be dereferenced afterwards.
    if (!order || !order->is_number())
        malformed("order", "is required and must be a number");
    c.order = numberToInt(*order);
    c.hidden = boolOr(j, "hidden", false);
    return c;
}

ordered_json WidgetCustomization::toJson() const
{
    return ordered_json{
        {"shapeId", Json::sstr(shapeId)}, {"size", Json::sstr(WidgetEnums::name(size))}, {"order", order}, {"hidden", hidden}};
}

QList<WidgetCustomization> WidgetCustomization::listFromJson(const ordered_json* list)
{
    QList<WidgetCustomization> out;
    // A null pointer stands for an absent key and gives an empty list; a value that is present but
    // not a list fails.
    if (!list)
        return out;
    if (!list->is_array())
        malformed("customizations", "is not a list");
    for (const auto& v : *list)
        out << fromJson(v);
    return out;
}

DashboardConfig DashboardConfig::fromJson(const ordered_json& j)
{
    DashboardConfig c;
    c.seedLayoutId = requiredText(j, "seedLayoutId");
    c.customizations = WidgetCustomization::listFromJson(at(j, "customizations"));
    return c;
}

CatalogEntry CatalogEntry::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        malformed("entries", "holds an entry that is not a map");
    CatalogEntry e;
    e.shapeId = requiredText(j, "shapeId");
    e.moduleId = text(j, "moduleId");
    // shapeId is read first because it doubles as the title when none is given.
    e.title = text(j, "title").value_or(e.shapeId);
    if (const auto* g = at(j, "group"); g && g->is_string()) {
        const std::string& v = g->get_ref<const std::string&>();
        // Group words are matched exactly; others, such as "Operating", become general.
        e.group = v == "operating" ? CatalogGroup::operating : (v == "watching" ? CatalogGroup::watching : CatalogGroup::general);
    }
    if (const auto* m = list(j, "matches"))
        for (const auto& v : *m)
            e.matches << anyAsText(&v);
    return e;
}
