#pragma once
// How one connection feeds the service: its input stream's kind, delivery mode, batching window,
// polling cadence, status and watched surfaces; and what the service did when asked to put the
// stream on the dashboard. Both read strictly: a present value of another JSON type throws.
#include "models/json_reader.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ConnectionStreamSettings {
    QString id;
    QString kind = QStringLiteral("WEBHOOK");
    QString provider;
    QString source;
    QString schemaTag;
    QString webhookMode = QStringLiteral("AGGREGATED");
    int aggregationWindowMinutes = 10;
    int cadenceMinutes = 60;
    QString status = QStringLiteral("ACTIVE");
    QStringList watchedSurfaces;

    bool isPollKind() const { return kind == QLatin1String("POLL") || kind == QLatin1String("CLOCK"); }
    bool isWebhookKind() const { return kind == QLatin1String("WEBHOOK") || kind == QLatin1String("PUSH"); }
    bool isAggregated() const { return webhookMode == QLatin1String("AGGREGATED"); }
    bool isFailed() const { return status == QLatin1String("FAILED"); }

    // The editable fields replaced where given; id, kind, provider, source, schemaTag and status kept.
    ConnectionStreamSettings copyWith(std::optional<QString> webhookMode = std::nullopt,
                                      std::optional<int> aggregationWindowMinutes = std::nullopt,
                                      std::optional<int> cadenceMinutes = std::nullopt,
                                      std::optional<QStringList> watchedSurfaces = std::nullopt) const;

    // Differs in what a save writes: mode, window, cadence, status, or the surfaces as sets.
    bool differsFrom(const ConnectionStreamSettings& other) const;

    // This read with the editable fields (mode, window, cadence, surfaces) `edited` changed from
    // `base`, the read those edits started from; the rest, status included, as this read has it.
    ConnectionStreamSettings withEditsOf(const ConnectionStreamSettings& base, const ConnectionStreamSettings& edited) const;

    static ConnectionStreamSettings fromJson(const ordered_json& j);
    bool operator==(const ConnectionStreamSettings&) const = default;
};

struct AttachedWidget {
    std::optional<QString> subjectId;
    std::optional<QString> subjectName;
    std::optional<bool> subjectCreated;
    std::optional<QString> widgetInstanceId;
    std::optional<QString> shapeId;
    QString outcome = QStringLiteral("created");

    // A widget placed now ("created", "attached", "cloned"), not one already there.
    bool isNew() const;
    static AttachedWidget fromJson(const ordered_json& j);
};
