#include "services/digest_service.h"

#include "utils/app_clock.h"

#include <QTime>

QString DigestService::digestNameForHour(int hour)
{
    if (hour >= 6 && hour <= 9)
        return QStringLiteral("Early Morning Brief");
    if (hour >= 10 && hour <= 13)
        return QStringLiteral("Late Morning Brief");
    if (hour >= 14 && hour <= 19)
        return QStringLiteral("Afternoon Brief");
    return QStringLiteral("Evening Brief");
}

QString DigestService::getCurrentDigestName() { return digestNameForHour(AppClock::now().time().hour()); }
