// The service's wall clock and the dates of its seed. The clock is the real one moved by --now (or
// APP_CLOCK_NOW, as the client reads it), so a test states the day it runs on and client and
// service agree on "today". The seed is written as on kSeedDay; at each seeding its dates move by
// the days from that day to the service's own today, so the demo's "due tomorrow" stays tomorrow,
// and its moments keep their time of day on the service's local clock, so yesterday's stays past.
#include "service.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ls {

namespace {

using namespace std::chrono;

// The day the seed files and seed generators were written against.
constexpr year_month_day kSeedDay{year{2026}, month{12}, day{17}};

std::atomic<long long> g_offsetMs{0};

long long realMillis() { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); }

bool digits(const std::string& s, size_t at, size_t n)
{
    if (at + n > s.size()) return false;
    for (size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int number(const std::string& s, size_t at, size_t n) { return std::atoi(s.substr(at, n).c_str()); }

std::optional<year_month_day> civilDay(const std::string& s)
{
    if (!digits(s, 0, 4) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2) || s[7] != '-' || !digits(s, 8, 2))
        return std::nullopt;
    const year_month_day ymd{year{number(s, 0, 4)}, month{unsigned(number(s, 5, 2))}, day{unsigned(number(s, 8, 2))}};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

// Whether the rest of a text after its "YYYY-MM-DD" is a time of day with an optional zone: the
// seed's dates, never a word that happens to begin with digits.
bool timeOfDay(const std::string& s)
{
    if (s.size() == 10) return true;
    if (s[10] != 'T' || !digits(s, 11, 2) || s.size() < 16 || s[13] != ':' || !digits(s, 14, 2)) return false;
    size_t i = 16;
    if (i < s.size() && s[i] == ':') {
        if (!digits(s, i + 1, 2)) return false;
        i += 3;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
    if (i == s.size()) return true;
    if (s[i] == 'Z') return i + 1 == s.size();
    if (s[i] != '+' && s[i] != '-') return false;
    const std::string zone = s.substr(i + 1);
    return (zone.size() == 4 && digits(zone, 0, 4)) ||
           (zone.size() == 5 && digits(zone, 0, 2) && zone[2] == ':' && digits(zone, 3, 2));
}

std::string dayText(year_month_day d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()), unsigned(d.day()));
    return buf;
}

// The service's local wall clock at a second (the service runs in the zone of the client beside it).
std::tm localFields(std::time_t t)
{
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

year_month_day dayOf(const std::tm& tm)
{
    return year_month_day{year{tm.tm_year + 1900}, month{unsigned(tm.tm_mon + 1)}, day{unsigned(tm.tm_mday)}};
}

// The local calendar day of an instant.
year_month_day localDay(long long epochMs) { return dayOf(localFields(static_cast<std::time_t>(epochMs / 1000))); }

}  // namespace

std::optional<long long> parseInstantMs(const std::string& text)
{
    const auto d = civilDay(text);
    if (!d || !timeOfDay(text)) return std::nullopt;
    if (text.size() == 10) {
        // A bare day: its local noon.
        std::tm tm{};
        tm.tm_year = int(d->year()) - 1900;
        tm.tm_mon = int(unsigned(d->month())) - 1;
        tm.tm_mday = int(unsigned(d->day()));
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        return static_cast<long long>(std::mktime(&tm)) * 1000;
    }
    const int hour = number(text, 11, 2), minute = number(text, 14, 2);
    const int second = text.size() > 16 && text[16] == ':' ? number(text, 17, 2) : 0;
    size_t i = text.size() > 16 && text[16] == ':' ? 19 : 16;
    long long ms = 0;
    if (i < text.size() && text[i] == '.') {
        size_t j = i + 1;
        long long scale = 100;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ms += (text[j] - '0') * scale;
            scale /= 10;
            ++j;
        }
        i = j;
    }
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    if (i == text.size()) {
        // No zone: local time.
        std::tm tm{};
        tm.tm_year = int(d->year()) - 1900;
        tm.tm_mon = int(unsigned(d->month())) - 1;
        tm.tm_mday = int(unsigned(d->day()));
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return static_cast<long long>(std::mktime(&tm)) * 1000 + ms;
    }
    long long zoneMinutes = 0;
    if (text[i] != 'Z') {
        const std::string zone = text.substr(i + 1);
        const int zh = number(zone, 0, 2), zm = number(zone, zone.size() == 5 ? 3 : 2, 2);
        zoneMinutes = (text[i] == '-' ? -1 : 1) * (zh * 60 + zm);
    }
    const long long days = sys_days{*d}.time_since_epoch().count();
    return ((days * 86400 + hour * 3600 + minute * 60 + second) - zoneMinutes * 60) * 1000 + ms;
}

int compareTimeTexts(const std::string& a, const std::string& b)
{
    // One order for any mix, as a sort needs: no text, then times by their instants, then any
    // other text by its characters.
    const auto x = a.empty() ? std::nullopt : parseInstantMs(a);
    const auto y = b.empty() ? std::nullopt : parseInstantMs(b);
    const int rankA = a.empty() ? 0 : (x ? 1 : 2), rankB = b.empty() ? 0 : (y ? 1 : 2);
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    if (rankA == 1) {
        const long long p = x.value_or(0), q = y.value_or(0);
        return p < q ? -1 : (p > q ? 1 : 0);
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void setClockNow(long long epochMs) { g_offsetMs = epochMs - realMillis(); }

bool setClockFromEnvironment()
{
    const char* text = std::getenv("APP_CLOCK_NOW");
    if (!text || !*text) return true;
    const auto at = parseInstantMs(text);
    if (!at) return false;
    setClockNow(*at);
    return true;
}

long long nowMillis() { return realMillis() + g_offsetMs.load(); }

long long nowSeconds() { return nowMillis() / 1000; }

int seedDayShift() { return int((sys_days{localDay(nowMillis())} - sys_days{kSeedDay}).count()); }

namespace {

// An instant as the wall clock of a zone `zoneMinutes` east of UTC reads it: "YYYY-MM-DDTHH:MM:SS".
std::string wallClockText(long long epochMs, long long zoneMinutes)
{
    const long long seconds = epochMs / 1000 - (epochMs % 1000 < 0 ? 1 : 0) + zoneMinutes * 60;
    const long long dayCount = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const long long inDay = seconds - dayCount * 86400;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%sT%02lld:%02lld:%02lld", dayText(year_month_day{sys_days{days{dayCount}}}).c_str(),
                  inDay / 3600, inDay / 60 % 60, inDay % 60);
    return buf;
}

}  // namespace

std::string isoFromMillis(long long epochMs)
{
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03dZ", int((epochMs % 1000 + 1000) % 1000));
    return wallClockText(epochMs, 0) + fraction;
}

std::string nowIso() { return isoFromMillis(nowMillis()); }

namespace {

// The instant at which the service's local wall clock reads that day and time of day.
long long localWallClockMs(year_month_day d, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = int(d.year()) - 1900;
    tm.tm_mon = int(unsigned(d.month())) - 1;
    tm.tm_mday = int(unsigned(d.day()));
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm)) * 1000;
}

// The service's local offset from UTC, in minutes, at an instant.
long long localOffsetMinutes(long long epochMs)
{
    const std::time_t t = static_cast<std::time_t>(epochMs / 1000 - (epochMs % 1000 < 0 ? 1 : 0));
    const std::tm tm = localFields(t);
    const long long asUtc = sys_days{dayOf(tm)}.time_since_epoch().count() * 86400LL + tm.tm_hour * 3600 + tm.tm_min * 60 +
                            tm.tm_sec;
    return (asUtc - static_cast<long long>(t)) / 60;
}

// Where the zone marker of a zoned seed text begins (after its seconds and fraction); npos when
// the text names no zone.
size_t zoneAt(const std::string& s)
{
    size_t i = s.size() > 16 && s[16] == ':' ? 19 : 16;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
    return i < s.size() ? i : std::string::npos;
}

// Fields the app reads as a calendar day as written (a task's due day is stored as that day's
// UTC noon; an event's, an occasion's or a validity's day is shown in the zone it names): they
// move by whole days and keep their text, whatever the service's zone.
bool isCalendarDayField(const std::string& key)
{
    static const char* const keys[] = {"dueDate", "date", "follow_up_date", "last_touch_date", "horizonEnd", "from", "until"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

std::string seedCalendarDay(const std::string& text)
{
    const auto d = civilDay(text);
    if (!d || !timeOfDay(text)) return text;
    return dayText(year_month_day{sys_days{*d} + days{seedDayShift()}}) + text.substr(10);
}

std::string seedDate(const std::string& text)
{
    const auto d = civilDay(text);
    if (!d || !timeOfDay(text)) return text;
    const size_t zone = text.size() > 10 ? zoneAt(text) : std::string::npos;
    // A bare day or a local time is the user's wall clock already: it moves by whole days. So does
    // a time written in an offset of its own: it names its zone, and the app shows it as written.
    if (zone == std::string::npos) return seedCalendarDay(text);
    const std::string marker = text.substr(zone);
    const bool utc = marker == "Z" || marker == "+00:00" || marker == "+0000" || marker == "-00:00" || marker == "-0000";
    if (!utc) return seedCalendarDay(text);
    // A moment in UTC is written as a user at UTC saw it on the seed's day: "yesterday at noon" is
    // "...T12:00:00Z". Moved by whole days alone it would keep its UTC time, and east of UTC+12
    // yesterday's noon would be today at one in the morning, still to come after midnight; west of
    // UTC-12 a "tomorrow" would have passed. It keeps its wall-clock time on the service's local
    // clock instead and is written in that clock's offset, so the app, which shows many times as
    // written, shows the same text in every zone, and what was past stays past.
    const int hour = number(text, 11, 2), minute = number(text, 14, 2);
    const bool hasSeconds = text.size() > 16 && text[16] == ':';
    const int second = hasSeconds ? number(text, 17, 2) : 0;
    const long long moved = localWallClockMs(year_month_day{sys_days{*d} + days{seedDayShift()}}, hour, minute, second);
    const long long offsetMinutes = localOffsetMinutes(moved);
    const std::string written = wallClockText(moved, offsetMinutes);
    // Seconds and fraction as the text had them: the moves are whole minutes, the fraction stays.
    std::string out = written.substr(0, hasSeconds ? 19 : 16) + text.substr(hasSeconds ? 19 : 16, zone - (hasSeconds ? 19 : 16));
    if (offsetMinutes == 0) return out + marker;
    char buf[8];
    const long long a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buf, sizeof buf, marker.size() == 5 ? "%c%02lld%02lld" : "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                  a / 60, a % 60);
    return out + buf;
}

void shiftSeedDates(Json& value)
{
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.size() >= 10 && s[4] == '-') value = seedDate(s);
    } else if (value.is_object()) {
        // A religious or patriotic day comes back on its month and day each year (Christmas on 25
        // December, whatever the year written): its day is the occasion's own, not one relative to
        // the seed's today, so it stays as written.
        const auto type = value.find("type");
        const bool yearly = type != value.end() && type->is_string() && (*type == "RELIGIOUS" || *type == "PATRIOTIC");
        for (auto it = value.begin(); it != value.end(); ++it) {
            Json& item = it.value();
            if (yearly && it.key() == "date") continue;
            if (item.is_string() && isCalendarDayField(it.key())) {
                const std::string& s = item.get_ref<const std::string&>();
                if (s.size() >= 10 && s[4] == '-') item = seedCalendarDay(s);
            } else {
                shiftSeedDates(item);
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value) shiftSeedDates(item);
    }
}

bool isCalendarDay(const std::string& text) { return text.size() == 10 && civilDay(text).has_value(); }

std::string localDayFromToday(int offsetDays)
{
    return dayText(year_month_day{sys_days{localDay(nowMillis())} + days{offsetDays}});
}

int localWeekday() { return int(weekday{sys_days{localDay(nowMillis())}}.c_encoding()); }

}  // namespace ls
