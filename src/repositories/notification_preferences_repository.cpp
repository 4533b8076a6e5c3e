#include "repositories/notification_preferences_repository.h"

#include "utils/debug_print.h"

namespace {
// The settings page tells every failure itself (its error card, its snack bar): the client's own
// failure toast would say it a second time, so every request here is quiet.

const ordered_json& envelopeData(const ordered_json& body)
{
    if (!body.is_object() || !NotificationPreferencesRepository::_statusOk(body))
        throw NotificationPreferencesException(NotificationPreferencesRepository::wrongShapeMessage);
    const auto it = body.find("data");
    if (it == body.end() || !it->is_object())
        throw NotificationPreferencesException(NotificationPreferencesRepository::wrongShapeMessage);
    return *it;
}

// The reply of `call` as `read` takes it. A failure is logged under `what`; one that says what went
// wrong already (a wrong shape) goes on as it is, any other comes out as `failedMessage`.
template <typename Reply>
QCoro::Task<Reply> prefsCall(QCoro::Task<DioResponse> call, Reply (*read)(const ordered_json&), const char* what,
                             QString failedMessage)
{
    const QString failed = QStringLiteral("[NotificationPreferencesRepository] ") + QLatin1String(what) +
                           QStringLiteral(" failed: ");
    QString failure;
    try {
        const DioResponse reply = co_await std::move(call);
        co_return read(reply.json());
    } catch (const NotificationPreferencesException& e) {
        debugPrint(failed + e.message);
        throw;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    debugPrint(failed + failure);
    throw NotificationPreferencesException(failedMessage);
}
}  // namespace

bool NotificationPreferencesRepository::_statusOk(const ordered_json& body)
{
    const auto it = body.find("status");
    if (it == body.end() || !it->is_string())
        return false;
    const auto& status = it->get_ref<const std::string&>();
    return status == "ok" || status == "success";
}

NotificationPreferencesResponse NotificationPreferencesRepository::parseFetchReply(const ordered_json& body)
{
    const ordered_json& data = envelopeData(body);
    NotificationPreferencesResponse out;
    if (const auto it = data.find("prefs"); it != data.end() && it->is_object())
        out.prefs = NotificationPrefs::fromJson(*it);
    if (const auto it = data.find("catalog"); it != data.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object())
                out.catalog << NotificationCategoryCatalogEntry::fromJson(entry);
    return out;
}

NotificationPrefs NotificationPreferencesRepository::parseUpdateReply(const ordered_json& body)
{
    const ordered_json& data = envelopeData(body);
    const auto it = data.find("prefs");
    if (it == data.end() || !it->is_object())
        throw NotificationPreferencesException(wrongShapeMessage);
    return NotificationPrefs::fromJson(*it);
}

QCoro::Task<NotificationPreferencesResponse> NotificationPreferencesRepository::fetch()
{
    return prefsCall(_client.get(path, RequestOptions::quiet()), &parseFetchReply, "fetch", fetchFailedMessage);
}

QCoro::Task<NotificationPrefs> NotificationPreferencesRepository::update(ordered_json patch)
{
    return prefsCall(_client.put(path, std::move(patch), RequestOptions::quiet()), &parseUpdateReply, "update",
                     updateFailedMessage);
}
