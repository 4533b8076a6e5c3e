#include "models/home_widget.h"

#include "models/json_variant.h"

using namespace WidgetJson;

QString WidgetEnums::name(WidgetType v) { return v == WidgetType::alert ? QStringLiteral("alert") : QStringLiteral("info"); }
QString WidgetEnums::name(WidgetPriority v)
{
    switch (v) {
    case WidgetPriority::low: return QStringLiteral("low");
    case WidgetPriority::medium: return QStringLiteral("medium");
    case WidgetPriority::high: return QStringLiteral("high");
    }
    return {};
}

bool HomeWidget::supportsResync() const
{
    if (!metadata)
        return false;
    const auto* v = at(*metadata, "supportsResync");
    return v && v->is_boolean() && v->get<bool>();
}

std::optional<QString> HomeWidget::shapeId() const
{
    if (!metadata)
        return std::nullopt;
    const auto* v = at(*metadata, "shapeId");
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
        return std::nullopt;
    return Json::qstr(v->get_ref<const std::string&>());
}

ordered_json HomeWidget::toJson() const
{
    auto orNull = [](const std::optional<QString>& v) -> ordered_json {
        return v ? ordered_json(Json::sstr(*v)) : ordered_json();
    };
    return ordered_json{{"id", Json::sstr(id)},
                        {"type", Json::sstr(WidgetEnums::name(type))},
                        {"priority", Json::sstr(WidgetEnums::name(priority))},
                        {"title", Json::sstr(title)},
                        {"subtitle", orNull(subtitle)},
                        {"description", orNull(description)},
                        {"icon", icon},
                        {"color", color},
                        {"actionLabel", orNull(actionLabel)},
                        {"actionRoute", orNull(actionRoute)},
                        {"action", nullptr},
                        {"isDismissible", isDismissible},
                        {"createdAt", Json::sstr(createdAt.toLocalTime().toString(Qt::ISODateWithMs))},
                        {"dismissedAt", nullptr},
                        {"metadata", metadata ? *metadata : ordered_json()},
                        {"isFresh", isFresh}};
}

QVariantMap HomeWidget::toVariantMap() const
{
    QVariantMap map = Json::toVariant(toJson()).toMap();
    map.insert(QStringLiteral("iconAsset"), iconAsset ? QVariant(*iconAsset) : QVariant());
    map.insert(QStringLiteral("shapeId"), shapeId() ? QVariant(*shapeId()) : QVariant());
    map.insert(QStringLiteral("supportsResync"), supportsResync());
    return map;
}

namespace {
const ordered_json& metadataOf(const HomeWidget& w)
{
    static const ordered_json empty = ordered_json::object();
    return (w.metadata && w.metadata->is_object()) ? *w.metadata : empty;
}
template <typename T>
QList<T> objectsOf(const HomeWidget& w, const char* key)
{
    QList<T> out;
    if (const auto* l = list(metadataOf(w), key))
        for (const auto& v : *l)
            if (v.is_object())
                out << T::fromJson(v);
    return out;
}
template <typename T>
std::optional<T> objectOf(const HomeWidget& w, const char* key)
{
    if (const auto* o = object(metadataOf(w), key))
        return T::fromJson(*o);
    return std::nullopt;
}
}  // namespace

QList<HomeWidgetPreviewItem> HomeWidgetPreview::previewItems(const HomeWidget& w)
{
    return objectsOf<HomeWidgetPreviewItem>(w, "previewItems");
}
qint64 HomeWidgetPreview::previewRemainder(const HomeWidget& w) { return intOr(metadataOf(w), "previewRemainder", 0); }
QList<HomeWidgetPreviewItem> HomeWidgetPreview::pendingMemoryCaptures(const HomeWidget& w)
{
    return objectsOf<HomeWidgetPreviewItem>(w, "pendingMemoryCaptures");
}
QList<HomeWidgetPreviewItem> HomeWidgetPreview::trackingHealth(const HomeWidget& w)
{
    return objectsOf<HomeWidgetPreviewItem>(w, "trackingHealth");
}
std::set<WidgetTileSize> HomeWidgetPreview::supportedSizes(const HomeWidget& w)
{
    const auto* l = list(metadataOf(w), "supportedSizes");
    if (!l || l->empty())
        return {WidgetTileSize::small};
    std::set<WidgetTileSize> out;
    for (const auto& v : *l)
        if (v.is_string())
            out.insert(WidgetEnums::tileSizeFromName(Json::qstr(v.get_ref<const std::string&>())));
    return out;
}
std::optional<HomeWidgetPreviewVisual> HomeWidgetPreview::previewVisual(const HomeWidget& w)
{
    return objectOf<HomeWidgetPreviewVisual>(w, "previewVisual");
}
QList<SuggestedAction> HomeWidgetPreview::suggestedActions(const HomeWidget& w)
{
    return objectsOf<SuggestedAction>(w, "suggestedActions");
}
std::optional<ActionQueue> HomeWidgetPreview::actionQueue(const HomeWidget& w) { return objectOf<ActionQueue>(w, "actionQueue"); }
std::optional<HomeWidgetPlaybar> HomeWidgetPreview::playbar(const HomeWidget& w)
{
    return objectOf<HomeWidgetPlaybar>(w, "playbar");
}
std::optional<HomeWidgetAnalysis> HomeWidgetPreview::analysis(const HomeWidget& w)
{
    return objectOf<HomeWidgetAnalysis>(w, "analysis");
}
