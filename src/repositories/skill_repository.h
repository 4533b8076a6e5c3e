#pragma once
// The skills catalogue on the service: listed, and one skill switched on or off by its key (one
// percent-encoded path segment). Failures are logged and thrown; the shared client's own error
// toast is kept off, the page says what failed.
#include "models/skill/skill_catalog_item.h"
#include "services/dio_client.h"

#include <QCoro/QCoroTask>
#include <QList>

class SkillRepository {
public:
    explicit SkillRepository(DioClient& client = DioClient::instance()) : _client(client) {}
    QCoro::Task<QList<SkillCatalogItem>> list();
    // The skill as the service holds it afterwards.
    QCoro::Task<SkillCatalogItem> setEnabled(QString key, bool value);

private:
    DioClient& _client;
};
