#pragma once
// The three-letter English month names the cards' dates are written with.
#include <QLatin1String>

// "Jan" for 1 ... "Dec" for 12.
inline QLatin1String monthAbbreviation(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QLatin1String(names[(month - 1 + 12) % 12]);
}
