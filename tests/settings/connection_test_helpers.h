#pragma once
// What the connection suites share: waiting for a task, and the local service's journal by path.
#include "local_service_fixture.h"
#include "wait_for.h"

#include <QList>
#include <QString>

namespace connectiontest {
template <typename T>
T wait(QCoro::Task<T>&& task)
{
    return apptest::waitForOrThrow(std::move(task));
}
inline void wait(QCoro::Task<void>&& task) { apptest::waitForOrThrow(std::move(task)); }
// The journal's requests of `method` to `path`, oldest first.
inline QList<nlohmann::ordered_json> requestsTo(LocalServiceFixture& s, const QString& method, const QString& path)
{
    QList<nlohmann::ordered_json> out;
    for (const auto& e : s.journal())
        if (e.value("method", std::string()) == method.toStdString() && e.value("path", std::string()) == path.toStdString())
            out << e;
    return out;
}
}  // namespace connectiontest
