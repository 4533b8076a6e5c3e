#include "pages/landing/leader/profile_decisions_model.h"

#include "repositories/decision_repository.h"
#include "utils/debug_print.h"

ProfileDecisionsModel::ProfileDecisionsModel(QObject* parent) : AsyncViewModel(parent)
{
    setLoading(true);
    setEmpty(true);
}

QVariantMap ProfileDecisionsModel::previewOf(const Decision& d)
{
    return {{QStringLiteral("id"), d.id},
            {QStringLiteral("status"), Decision::statusLabel(d.status)},
            {QStringLiteral("active"), d.status == DecisionStatus::ACTIVE},
            {QStringLiteral("priority"), Decision::priorityLabel(d.priority)},
            {QStringLiteral("description"), d.description},
            {QStringLiteral("condition"), d.conditionPreview()},
            {QStringLiteral("action"), d.actionPreview()}};
}

QCoro::Task<void> ProfileDecisionsModel::loadDecisions()
{
    // A failed read is the card's error with "Try again", never "No decisions yet".
    auto fetch = []() -> QCoro::Task<QList<Decision>> {
        try {
            DecisionRepository repository;
            auto page = co_await repository.getDecisions(PaginationParams(1, 3));
            co_return page.items;
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error fetching decisions: ") + QString::fromUtf8(e.what()));
            throw;
        }
    };
    auto apply = [this](QList<Decision> items) {
        _previews.clear();
        for (const auto& d : items.mid(0, 2))
            _previews << previewOf(d);
        setEmpty(_previews.isEmpty());
        emit changed();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure::orRefusal(loadFailedText));
    co_await std::move(task);
}
