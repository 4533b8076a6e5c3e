/*
 * Sends the dashboard's layout and catalogue requests and turns the answers into model objects.
 * Each method awaits the client through the DASHBOARD_REQUEST macro, which catches a DioException,
 * converts it with fromClientError and throws the result once the catch block has ended. An answer
 * that did arrive must then have status 200, and where its body is needed objectBody also requires
 * a JSON object before the model code reads it. Nothing is kept between calls.
 */
#include "services/dashboard_config_service.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {
// The failure of a request the client reported: the body's "message", else the client's own
// message, else the operation's fallback text.
DashboardConfigException fromClientError(const DioException& e, const QString& fallback)
{
    // Stays empty when no response came at all, which the log line below prints as "null".
    std::optional<int> status;
    QString message;
    if (e.response) {
        status = e.response->statusCode;
        const ordered_json body = e.response->json();
        // A "message" that is missing, or is not a string, leaves the text empty, so the next
        // source is tried.
        if (const auto* m = Json::field(body, "message"); m && m->is_string())
            message = Json::qstr(m->get_ref<const std::string&>());
    }
    if (message.isEmpty())
        message = e.message;
    if (message.isEmpty())
        message = fallback;
    debugPrint(QStringLiteral("[DashboardConfigService] ") + dioExceptionTypeName(e.type) + QLatin1Char(' ') +
               (status ? QString::number(*status) : QStringLiteral("null")) + QStringLiteral(": ") + message);
    return DashboardConfigException(message, status);
}

DashboardConfigException unexpected(int status)
{
    // A 204, for example, reads "Unexpected response (204)".
    return DashboardConfigException(QStringLiteral("Unexpected response (") + QString::number(status) + QLatin1Char(')'), status);
}

// The body object of a 200 answer; another status, or a body that is no object, fails.
ordered_json objectBody(const DioResponse& response)
{
    if (response.statusCode != 200)
        throw unexpected(response.statusCode);
    ordered_json body = response.json();
    // A list sent with status 200 therefore fails as "Unexpected response (200)".
    if (!body.is_object())
        throw unexpected(response.statusCode);
    return body;
}

}  // namespace

// Each request: a failure the client reports becomes a DashboardConfigException with the
// operation's fallback text. (The request stays inline in each coroutine: GCC 12 mishandles a
// request callable handed to a coroutine by value.)
#define DASHBOARD_REQUEST(response, call, fallback)             \
    std::optional<DashboardConfigException> failure;            \
    try {                                                       \
        response = co_await call;                               \
    } catch (const DioException& e) {                           \
        failure = fromClientError(e, QStringLiteral(fallback)); \
    }                                                           \
    if (failure)                                                \
        throw *failure;

QCoro::Task<DashboardConfig> DashboardConfigService::getConfig()
{
    DioResponse r;
    // The macro declares `failure` in the enclosing scope, so it can stand only once in a function
    // body.
    DASHBOARD_REQUEST(r, DioClient::instance().get(QStringLiteral("/dashboard/config")), "Couldn't load dashboard config")
    co_return DashboardConfig::fromJson(objectBody(r));
}

QCoro::Task<QList<WidgetCustomization>> DashboardConfigService::patchConfig(QList<WidgetCustomization> customizations)
{
    // Created as an array up front, so that an empty list is sent as [] and not as null, which a
    // default-made value would give.
    ordered_json list = ordered_json::array();
    for (const auto& c : customizations)
        list.push_back(c.toJson());
    ordered_json body = ordered_json::object();
    body["customizations"] = std::move(list);
    DioResponse r;
    DASHBOARD_REQUEST(r, DioClient::instance().patch(QStringLiteral("/dashboard/config"), body),
                      "Couldn't save dashboard changes")
    const ordered_json answer = objectBody(r);
    co_return WidgetCustomization::listFromJson(Json::field(answer, "customizations"));
}

QCoro::Task<void> DashboardConfigService::resetConfig()
{
    // Only the status is checked here: the body is not read, so an empty one is fine with a 200.
    DioResponse r;
    DASHBOARD_REQUEST(r, DioClient::instance().del(QStringLiteral("/dashboard/config/customizations")),
                      "Couldn't reset dashboard")
    if (r.statusCode != 200)
        throw unexpected(r.statusCode);
}

QCoro::Task<QList<CatalogEntry>> DashboardConfigService::getWidgetCatalog()
{
    DioResponse r;
    DASHBOARD_REQUEST(r, DioClient::instance().get(QStringLiteral("/dashboard/widget-catalog")), "Couldn't load widget catalog")
    const ordered_json body = objectBody(r);
    QList<CatalogEntry> entries;
    // A body without "entries" gives an empty catalogue. Nothing is caught in the loop, so an
    // entry whose parsing throws fails the whole call and no partial list is returned.
    if (const auto* list = Json::field(body, "entries")) {
        if (!list->is_array())
            WidgetJson::malformed("entries", "is not a list");
        for (const auto& e : *list)
            entries << CatalogEntry::fromJson(e);
    }
    co_return entries;
}

#undef DASHBOARD_REQUEST
