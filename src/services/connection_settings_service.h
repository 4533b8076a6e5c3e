#pragma once
// The input-stream settings of one connection on the API base: read by connection id or by
// provider and product, written back whole, put on the dashboard, and synced on demand. No state.
#include "models/connection_stream_settings.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class DioException;

class ConnectionSettingsService {
public:
    // None when the service has no stream for it (a 404, or an answer that is no object); other
    // failures are logged and thrown.
    static QCoro::Task<std::optional<ConnectionStreamSettings>> fetchByConnectionId(QString connectionId);
    static QCoro::Task<std::optional<ConnectionStreamSettings>> fetchByProduct(QString provider,
                                                                               std::optional<QString> product = std::nullopt);
    // Writes the five editable values, all of them, in this order; answers what the service holds.
    static QCoro::Task<ConnectionStreamSettings> patch(QString streamId, QString webhookMode, int aggregationWindowMinutes,
                                                       int cadenceMinutes, QString status, QStringList watchedSurfaces);
    static QCoro::Task<AttachedWidget> attachWidget(QString streamId, QString subjectName);
    // Whether a failed read means the service has no such stream: its answer was a 404, whatever
    // the failure's words say (a host or a stored item named with "404" is no missing stream).
    static bool isMissingStream(const DioException& failure);
    // POST "/connections/<id>/sync-now"; throws on failure.
    static QCoro::Task<void> syncNow(QString connectionId);

    static ordered_json patchBody(const QString& webhookMode, int aggregationWindowMinutes, int cadenceMinutes,
                                  const QString& status, const QStringList& watchedSurfaces);
};
