#pragma once
// What the walker's service-backed suites share: the owner's walk picked through the local
// service's hook, and a walker view model whose moves are recorded instead of routed.
#include "models/nlohmann_json.h"
#include "pages/onboarding_v2/onboarding_walker_view_model.h"
#include "signed_in_service.h"

#include <QTest>

// Picks the owner's walk (hook of the local service).
inline void pickWalk(const SignedInService& s, nlohmann::ordered_json body)
{
    body["brand"] = "mendara";
    body["userId"] = "usr-mendara-owner";
    const auto reply = s.service->request(MicroserviceHost::api, "POST", QStringLiteral("/__test/onboarding/walk"), body);
    QVERIFY2(reply.status == 200, reply.body.constData());
}

// A view model whose moves are recorded instead of routed.
struct Walker {
    OnboardingWalkerViewModel vm;
    QStringList moves;
    QVariant extra;
    int sessionRefreshes = 0;
    Walker()
    {
        vm.navigate = [this](const QString& route, const QVariant& e) {
            moves << route;
            extra = e;
        };
        vm.refreshSession = [this]() -> QCoro::Task<void> {
            ++sessionRefreshes;
            co_return;
        };
    }
    bool settled() const { return !vm.loading() && !vm.busy(); }
};

// The view the walker settles on once it has loaded (or moved on); "timeout" when it does not.
inline QString settledView(Walker& w)
{
    if (!QTest::qWaitFor([&] { return w.settled() && (w.vm.view() != QLatin1String("loading") || !w.moves.isEmpty()); }, 10000))
        return QStringLiteral("timeout");
    return w.vm.view();
}
