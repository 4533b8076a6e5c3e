/*
 * Picks the brief whose period ended last before a given hour and reads its name from a fixed slot
 * table. The hour bounds follow the "to" times in that table, so the two must change together. The
 * calls for the current time take the hour from AppClock and go through the same steps.
 */
#include "services/digest_service.h"

#include "utils/app_clock.h"

#include <QTime>

const ordered_json& DigestService::slotTable()
{
    static const ordered_json table = [] {
        auto slot = [](const char* name, const char* from, const char* to, bool crosses, const char* description) {
            return ordered_json{{"name", name},
                                {"timeRange", {{"from", from}, {"to", to}, {"crossesMidnight", crosses}}},
                                {"description", description}};
        };
        // Each element is a pair led by a string, which makes the JSON library build an object;
        // one element of another shape would turn the table into an array.
        return ordered_json{
            {"EARLY_MORNING", slot("Early Morning Brief", "20:00", "06:00", true,
                                   "Your overnight update covering events from 8PM yesterday to 6AM today")},
            {"LATE_MORNING", slot("Late Morning Brief", "06:00", "10:00", false, "Your morning catchup from 6AM to 10AM")},
            {"AFTERNOON", slot("Afternoon Brief", "06:00", "14:00", false, "Your midday summary from 6AM to 2PM")},
            {"EVENING", slot("Evening Brief", "06:00", "20:00", false, "Your daily wrap-up from 6AM to 8PM")},
        };
    }();
    return table;
}

QString DigestService::digestTypeForHour(int hour)
{
    // At 09:00 the range 20:00 to 06:00 is the last complete one; LATE_MORNING runs until 10:00
    // and is chosen from then on.
    if (hour >= 6 && hour < 10)
        return QStringLiteral("EARLY_MORNING");
    if (hour >= 10 && hour < 14)
        return QStringLiteral("LATE_MORNING");
    if (hour >= 14 && hour < 20)
        return QStringLiteral("AFTERNOON");
    // Reached by 20 to 23 and by 0 to 5: at 02:00 the overnight range is still open.
    return QStringLiteral("EVENING");
}

QString DigestService::nameOfType(const QString& digestType)
{
    const auto* entry = Json::field(slotTable(), Json::sstr(digestType));
    const auto name = entry ? Json::optString(*entry, "name") : std::nullopt;
    return name ? *name : QStringLiteral("Daily Brief");
}

QString DigestService::getCurrentDigestType() { return digestTypeForHour(AppClock::now().time().hour()); }

QString DigestService::getCurrentDigestName() { return nameOfType(getCurrentDigestType()); }
