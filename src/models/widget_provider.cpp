#include "models/widget_provider.h"

namespace {
enum class Kind { text, list, number, object, boolean };
struct PreviewKey {
    const char* key;
    Kind kind;
};
constexpr PreviewKey kPreviewKeys[] = {
    {"shapeId", Kind::text},
    {"previewItems", Kind::list},
    {"previewRemainder", Kind::number},
    {"pendingMemoryCaptures", Kind::list},
    {"pendingMemoryCapturesCount", Kind::number},
    {"trackingHealth", Kind::list},
    {"trackingHealthCount", Kind::number},
    {"supportedSizes", Kind::list},
    {"previewVisual", Kind::object},
    {"suggestedActions", Kind::list},
    {"actionQueue", Kind::object},
    {"playbar", Kind::object},
    {"analysis", Kind::object},
    {"widgetInstance", Kind::object},
    // The settings of a widget the assistant set up (the tile's "Tune this widget").
    {"widgetInstanceId", Kind::text},
    {"synthesisFocus", Kind::text},
    {"actionPolicy", Kind::text},
    {"subject", Kind::object},
    {"supportsResync", Kind::boolean},
};
bool hasKind(const ordered_json& v, Kind kind)
{
    switch (kind) {
    case Kind::text: return v.is_string();
    case Kind::list: return v.is_array();
    case Kind::number: return v.is_number();
    case Kind::object: return v.is_object();
    case Kind::boolean: return v.is_boolean();
    }
    return false;
}
}  // namespace

std::optional<ordered_json> buildWidgetMetadata(const ordered_json* moduleData)
{
    if (!moduleData || !moduleData->is_object())
        return std::nullopt;
    ordered_json out = ordered_json::object();
    for (const auto& k : kPreviewKeys) {
        auto it = moduleData->find(k.key);
        if (it != moduleData->end() && hasKind(*it, k.kind))
            out[k.key] = *it;
    }
    if (out.empty())
        return std::nullopt;
    return out;
}
