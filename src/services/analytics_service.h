#pragma once
// The user's social accounts as the analytics rows need them: which platforms are connected.
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

class AnalyticsService {
public:
    explicit AnalyticsService(DioClient& client = DioClient::instance()) : _client(client) {}
    // The lower-case platform names of the active social accounts; empty on any failure (logged).
    QCoro::Task<QSet<QString>> getConnectedPlatforms();
    // The same set read from an answer's body ("data" a list, or a map holding "items" or
    // "accounts").
    static QSet<QString> connectedIn(const ordered_json& body);

private:
    DioClient& _client;
};
