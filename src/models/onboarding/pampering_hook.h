#pragma once
// An encouraging remark the service attached to a substep ("Your posts on X get twice the
// replies"), with how sure it is and where it comes from.
#include "models/strict_json.h"

#include <QList>
#include <QString>

struct PamperingHook {
    QString text;
    double confidence = 0;  // 0..1
    QString source;
    // A missing key or null takes the default; a present value of another type throws
    // ModelParseError. A confidence above 1 is a percentage (85 becomes 0.85).
    static PamperingHook fromJson(const ordered_json& j);
    // The JSON objects of `list` parsed as hooks (anything that is not an array gives none); an
    // object that does not parse is left out.
    static QList<PamperingHook> listFrom(const ordered_json& list);
};

namespace PamperingHookStrip {
// What the strip shows: in order, the hooks whose confidence is at least `minConfidence`, at most
// three. Empty texts are not filtered out here.
QList<PamperingHook> filterAndCap(const QList<PamperingHook>& hooks, double minConfidence = 0.6);
}  // namespace PamperingHookStrip
