#include "services/connectivity_service.h"

#include "utils/debug_print.h"

#include <QNetworkInformation>

ConnectivityService& ConnectivityService::instance()
{
    static ConnectivityService* service = new ConnectivityService();
    return *service;
}

bool ConnectivityService::isDisconnectedReading(const QStringList& kinds)
{
    if (kinds.isEmpty())
        return true;
    for (const QString& k : kinds)
        if (k != QLatin1String("none"))
            return false;
    return true;
}

QStringList ConnectivityService::currentReading() const
{
    auto* info = QNetworkInformation::instance();
    if (!info)
        return {QStringLiteral("unknown")};
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return {QStringLiteral("none")};
    case QNetworkInformation::Reachability::Unknown: return {QStringLiteral("unknown")};
    default: break;
    }
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return {QStringLiteral("ethernet")};
    case QNetworkInformation::TransportMedium::WiFi: return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Cellular: return {QStringLiteral("mobile")};
    case QNetworkInformation::TransportMedium::Bluetooth: return {QStringLiteral("bluetooth")};
    default: return {QStringLiteral("other")};
    }
}

QCoro::Task<void> ConnectivityService::init()
{
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        debugPrint(QStringLiteral("[ConnectivityService] No connectivity backend on this platform; treating as connected"));
    _isDisconnected = isDisconnectedReading(currentReading());
    debugPrint(QStringLiteral("[ConnectivityService] Initial state: ") +
               (_isDisconnected ? QStringLiteral("disconnected") : QStringLiteral("connected")));
    if (!_monitoring) {
        _monitoring = true;
        if (auto* info = QNetworkInformation::instance()) {
            connect(info, &QNetworkInformation::reachabilityChanged, this, [this] { applyReading(currentReading()); });
            connect(info, &QNetworkInformation::transportMediumChanged, this, [this] { applyReading(currentReading()); });
        }
    }
    debugPrint(QStringLiteral("[ConnectivityService] Started monitoring connectivity"));
    co_return;
}

void ConnectivityService::applyReading(const QStringList& kinds)
{
    const bool disconnected = isDisconnectedReading(kinds);
    debugPrint(QStringLiteral("[ConnectivityService] Connectivity changed: [") + kinds.join(QStringLiteral(", ")) +
               QStringLiteral("] (disconnected: ") + (disconnected ? QStringLiteral("true") : QStringLiteral("false")) +
               QLatin1Char(')'));
    const bool changed = disconnected != _isDisconnected;
    _isDisconnected = disconnected;
    if (changed)
        emit connectivityChanged(disconnected);
}
