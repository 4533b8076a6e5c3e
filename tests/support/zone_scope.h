#pragma once
// Runs a block under another time zone, then restores the machine's.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : _old(qgetenv("TZ")), _had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (_had)
            qputenv("TZ", _old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    QByteArray _old;
    bool _had;
};
