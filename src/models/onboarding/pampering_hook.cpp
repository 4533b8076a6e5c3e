#include "models/onboarding/pampering_hook.h"

PamperingHook PamperingHook::fromJson(const ordered_json& j)
{
    PamperingHook hook;
    hook.text = StrictJson::string(j, "text");
    hook.confidence = StrictJson::optNumber(j, "confidence").value_or(0.0);
    if (hook.confidence > 1)
        hook.confidence /= 100.0;
    hook.source = StrictJson::string(j, "source");
    return hook;
}

QList<PamperingHook> PamperingHook::listFrom(const ordered_json& list)
{
    QList<PamperingHook> out;
    if (!list.is_array())
        return out;
    for (const auto& e : list) {
        if (!e.is_object())
            continue;
        try {
            out << fromJson(e);
        } catch (const ModelParseError&) {
            // One malformed remark does not hide the others.
        }
    }
    return out;
}

QList<PamperingHook> PamperingHookStrip::filterAndCap(const QList<PamperingHook>& hooks, double minConfidence)
{
    QList<PamperingHook> kept;
    for (const auto& hook : hooks) {
        if (!(hook.confidence >= minConfidence))  // a NaN never passes
            continue;
        kept << hook;
        if (kept.size() == 3)
            break;
    }
    return kept;
}
