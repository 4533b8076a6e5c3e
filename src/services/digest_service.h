#pragma once
// The name of the digest slot of an hour of the day.
#include <QString>

class DigestService {
public:
    // Hours 6-9 "Early Morning Brief", 10-13 "Late Morning Brief", 14-19 "Afternoon Brief",
    // others "Evening Brief".
    static QString digestNameForHour(int hour);
    // The name for the current local hour.
    static QString getCurrentDigestName();
};
