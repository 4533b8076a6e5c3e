#pragma once
// How the task suites count what reached the local service since its journal was cleared.
#include "local_service_fixture.h"
#include "models/json_reader.h"

// The `method` requests to exactly `path`.
inline int requestsTo(LocalServiceFixture& service, const char* method, const QString& path)
{
    int n = 0;
    for (const auto& e : service.journal())
        if (Json::string(e, "method") == QLatin1String(method) && Json::string(e, "path") == path)
            ++n;
    return n;
}
