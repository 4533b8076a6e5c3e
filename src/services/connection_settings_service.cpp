/*
 * Reads and changes the input stream settings of a connection, attaches a widget to a stream and
 * starts a sync. The two lookups differ only in path and query and share one coroutine, which
 * turns a 404 into nullopt and logs and rethrows other failures. The writes prepare path and body
 * first, then await the request; those that return a model throw when the reply is not a JSON
 * object. Nothing is stored between calls.
 */
#include "services/connection_settings_service.h"

#include "models/json_fields.h"
#include "services/dio_client.h"
#include "utils/debug_print.h"

#include <stdexcept>

namespace {
// Paths and bodies are built outside the coroutines: GCC 12 mis-compiles braced lists in them.
QString streamPath(const QString& id) { return DioClient::path({QStringLiteral("bios"), QStringLiteral("input-streams"), id}); }
QString attachPath(const QString& id)
{
    return DioClient::path({QStringLiteral("bios"), QStringLiteral("input-streams"), id, QStringLiteral("attach-widget")});
}
QString syncPath(const QString& id) { return DioClient::path({QStringLiteral("connections"), id, QStringLiteral("sync-now")}); }
ordered_json subjectBody(const QString& name)
{
    ordered_json body = ordered_json::object();
    body["subjectName"] = Json::sstr(name);
    return body;
}

// A 404 here is the answer "not watching this one yet", which the page draws as its empty card;
// every other failure it draws as its error card. So the client's failure toast would only say
// again, or wrongly, what the page already says.
RequestOptions streamReadOptions() { return RequestOptions::quiet(); }

// Path and options are taken by value because the callers are plain functions whose locals are
// gone once they return the task. The operation name is only a pointer, so it must outlive the
// task, as a string literal does.
QCoro::Task<std::optional<ConnectionStreamSettings>> fetchStream(const char* operation, QString path, RequestOptions options)
{
    try {
        const DioResponse r = co_await DioClient::instance().get(path, options);
        const ordered_json j = r.json();
        // A reply that is not an object gives the same nullopt as a 404, without a log line.
        if (!j.is_object())
            co_return std::nullopt;
        co_return ConnectionStreamSettings::fromJson(j);
    } catch (const DioException& e) {
        // This handler must stay ahead of the general one, which would also catch a DioException
        // and so log and rethrow a plain 404.
        if (ConnectionSettingsService::isMissingStream(e))
            co_return std::nullopt;
        debugPrint(QStringLiteral("[ConnectionSettingsService] ") + QLatin1String(operation) + QStringLiteral(" error: ") +
                   QString::fromUtf8(e.what()));
        // The bare throw passes on the original exception, so the caller can still inspect its
        // type and response.
        throw;
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ConnectionSettingsService] ") + QLatin1String(operation) + QStringLiteral(" error: ") +
                   QString::fromUtf8(e.what()));
        // Throwing e by name here would slice it down to std::exception and lose the concrete
        // type.
        throw;
    }
}
}  // namespace

QCoro::Task<std::optional<ConnectionStreamSettings>> ConnectionSettingsService::fetchByConnectionId(QString connectionId)
{
    RequestOptions options = streamReadOptions();
    // The lookup value travels as a query parameter, so unlike the ids in the path helpers it is
    // no path segment.
    options.query = {{QStringLiteral("connectionId"), connectionId}};
    return fetchStream("fetchByConnectionId", QStringLiteral("/bios/input-streams/by-connection"), options);
}

QCoro::Task<std::optional<ConnectionStreamSettings>> ConnectionSettingsService::fetchByProduct(QString provider,
                                                                                               std::optional<QString> product)
{
    RequestOptions options = streamReadOptions();
    options.query = {{QStringLiteral("provider"), provider}};
    // A missing and an empty product send the same request, with the provider alone; otherwise the
    // query holds two pairs, provider first.
    if (product && !product->isEmpty())
        options.query.append({QStringLiteral("product"), *product});
    return fetchStream("fetchByProduct", QStringLiteral("/bios/input-streams/by-product"), options);
}

bool ConnectionSettingsService::isMissingStream(const DioException& failure)
{
    // The response is tested first because a timeout or refused connection has none. Those count
    // as failures, not as a missing stream: a 404 gives true, a 500 or no answer gives false.
    return failure.response && failure.response->statusCode == 404;
}

ordered_json ConnectionSettingsService::patchBody(const QString& webhookMode, int aggregationWindowMinutes, int cadenceMinutes,
                                                  const QString& status, const QStringList& watchedSurfaces)
{
    ordered_json surfaces = JsonFields::wireValue(watchedSurfaces);
    // The five fields are sent on each call, so a caller changing one must also pass the values it
    // wants for the other four. The outer braces become a JSON object because each entry is a pair
    // that starts with a string.
    return ordered_json{{"webhookMode", Json::sstr(webhookMode)},
                        {"aggregationWindowMinutes", aggregationWindowMinutes},
                        {"cadenceMinutes", cadenceMinutes},
                        {"status", Json::sstr(status)},
                        {"watchedSurfaces", surfaces}};
}

QCoro::Task<ConnectionStreamSettings> ConnectionSettingsService::patch(QString streamId, QString webhookMode,
                                                                       int aggregationWindowMinutes, int cadenceMinutes,
                                                                       QString status, QStringList watchedSurfaces)
{
    const QString path = streamPath(streamId);
    const ordered_json body = patchBody(webhookMode, aggregationWindowMinutes, cadenceMinutes, status, watchedSurfaces);
    // No options are passed, so the client's defaults apply here, unlike in the quiet reads and
    // attachWidget.
    const DioResponse r = co_await DioClient::instance().patch(path, body);
    const ordered_json j = r.json();
    // The return type has no empty state, so an unusable reply has to throw. The request has been
    // answered by then, so this exception does not prove that the settings stayed as they were.
    if (!j.is_object())
        throw std::runtime_error("Unexpected PATCH response shape");
    co_return ConnectionStreamSettings::fromJson(j);
}

QCoro::Task<AttachedWidget> ConnectionSettingsService::attachWidget(QString streamId, QString subjectName)
{
    const QString path = attachPath(streamId);
    const ordered_json body = subjectBody(subjectName);
    // Quiet: the settings page says itself that the tile is missing, and offers to try again.
    const DioResponse r = co_await DioClient::instance().post(path, body, RequestOptions::quiet());
    const ordered_json j = r.json();
    // As in patch, the throw concerns the reply and does not show that no widget was attached.
    if (!j.is_object())
        throw std::runtime_error("Unexpected attach-widget response shape");
    co_return AttachedWidget::fromJson(j);
}

QCoro::Task<void> ConnectionSettingsService::syncNow(QString connectionId)
{
    const QString path = syncPath(connectionId);
    // The reply is dropped unread: the caller learns only that the request did not throw, and
    // nothing about what the sync brought.
    co_await DioClient::instance().post(path);
}
