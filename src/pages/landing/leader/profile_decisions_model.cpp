/*
 * Supplies the decisions card with its read and its row format; the base class's loadPreviews runs
 * the one with the other and is given the texts for a failure.
 */
#include "pages/landing/leader/profile_decisions_model.h"

#include "repositories/decision_repository.h"

ProfileDecisionsModel::ProfileDecisionsModel(QObject* parent) : FirstPagePreviewsModel(parent)
{
    // Loading and empty are both set at the start, as no decision has been read yet.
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
    auto read = [](PaginationParams first) -> QCoro::Task<PaginatedResponse<Decision>> {
        // The repository lives in the coroutine's frame, so it lasts until the awaited page has
        // come.
        DecisionRepository repository;
        auto page = co_await repository.getDecisions(first);
        co_return page;
    };
    auto task = loadPreviews<Decision>(read, &previewOf, QStringLiteral("Error fetching decisions: "), loadFailedText);
    co_await std::move(task);
}
