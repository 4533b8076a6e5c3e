#pragma once
// Reads and writes the dashboard layout and reads the widget catalogue over the shared HTTP
// client. Bodies are bare JSON objects; only the status 200 counts as success, and every failure
// becomes a DashboardConfigException (a body of the wrong shape fails with its parse error).
#include "models/dashboard_config.h"

#include <QCoro/QCoroTask>
#include <QList>

class DashboardConfigService {
public:
    virtual ~DashboardConfigService() = default;
    virtual QCoro::Task<DashboardConfig> getConfig();
    // Answers the layout as the service stored it.
    virtual QCoro::Task<QList<WidgetCustomization>> patchConfig(QList<WidgetCustomization> customizations);
    virtual QCoro::Task<void> resetConfig();
    virtual QCoro::Task<QList<CatalogEntry>> getWidgetCatalog();
};
