#pragma once
// One "module-update" event of the dashboard stream: a module's freshly computed data.
#include "models/widget_json.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct DashboardModuleUpdate {
    QString module;
    std::optional<QString> shapeId;
    ordered_json data = ordered_json::object();
    QString hash;  // empty when the server sent none
    QDateTime computedAt;

    // Throws WidgetPayloadError when "module" is no text, "data" no object or "computedAt" no
    // readable ISO-8601 text.
    static DashboardModuleUpdate fromJson(const ordered_json& j)
    {
        DashboardModuleUpdate u;
        if (!j.is_object())
            WidgetJson::malformed("module-update", "is not a map");
        u.module = WidgetJson::requiredText(j, "module");
        u.shapeId = WidgetJson::text(j, "shapeId");
        const auto* data = WidgetJson::object(j, "data");
        if (!data)
            WidgetJson::malformed("data", "is required and must be a map");
        u.data = *data;
        u.hash = WidgetJson::textOr(j, "hash", {});
        const auto parsed = Json::parseDateTime(WidgetJson::requiredText(j, "computedAt"));
        if (!parsed)
            WidgetJson::malformed("computedAt", "is not an ISO-8601 date-time");
        u.computedAt = *parsed;
        return u;
    }
};
