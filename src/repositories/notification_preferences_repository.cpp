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
    QString failure;
    try {
        const DioResponse reply = co_await _client.get(path, RequestOptions::quiet());
        co_return parseFetchReply(reply.json());
    } catch (const NotificationPreferencesException& e) {
        debugPrint(QStringLiteral("[NotificationPreferencesRepository] fetch failed: ") + e.message);
        throw;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    debugPrint(QStringLiteral("[NotificationPreferencesRepository] fetch failed: ") + failure);
    throw NotificationPreferencesException(fetchFailedMessage);
}

QCoro::Task<NotificationPrefs> NotificationPreferencesRepository::update(ordered_json patch)
{
    QString failure;
    try {
        const DioResponse reply = co_await _client.put(path, patch, RequestOptions::quiet());
        co_return parseUpdateReply(reply.json());
    } catch (const NotificationPreferencesException& e) {
        debugPrint(QStringLiteral("[NotificationPreferencesRepository] update failed: ") + e.message);
        throw;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    debugPrint(QStringLiteral("[NotificationPreferencesRepository] update failed: ") + failure);
    throw NotificationPreferencesException(updateFailedMessage);
}
