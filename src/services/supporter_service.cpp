#include "services/supporter_service.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {
void logSupporterServiceLine(const char* text, const std::exception* e = nullptr)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + (e ? QString::fromUtf8(e->what()) : QString()));
}

// The card `read` answers: none only for the service's own "no card yet" answer. Any failure
// (a refusal, a server error, no answer at all) is logged and thrown, so the caller shows it
// rather than offering a first card to a leader who may already have one: generating one
// retires the old card's link.
QCoro::Task<std::optional<SupporterCard>> cardOrThrow(QCoro::Task<std::optional<SupporterCard>> read, const char* failure)
{
    try {
        co_return co_await std::move(read);
    } catch (const std::exception& e) {
        logSupporterServiceLine(failure, &e);
        throw;
    }
}
}  // namespace

QCoro::Task<std::optional<SupporterCard>> SupporterService::getQuorvelCard()
{
    return cardOrThrow(_repository.getQuorvelCard(), "[SupporterService] Failed to get Quorvel Card: ");
}

QCoro::Task<std::optional<SupporterCard>> SupporterService::generateQuorvelCard()
{
    return cardOrThrow(_repository.generateQuorvelCard(), "[SupporterService] Failed to generate Quorvel Card: ");
}

QCoro::Task<PaginatedResponse<EnrichedSupporter>> SupporterService::getSupporters(int page)
{
    try {
        auto task = _repository.getSupporters(PaginationParams(page, 20));
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        logSupporterServiceLine("[SupporterService] Failed to get supporters: ", &e);
        throw;
    }
}

QCoro::Task<bool> SupporterService::terminateSupporter(QString relationshipId)
{
    auto task = updateSupporterStatus(relationshipId, SupporterStatus::terminated);
    co_return co_await std::move(task);
}

QCoro::Task<bool> SupporterService::updateSupporterStatus(QString relationshipId, SupporterStatus status)
{
    if (relationshipId.trimmed().isEmpty()) {
        logSupporterServiceLine("[SupporterService] Supporter ID cannot be empty");
        co_return false;
    }
    try {
        auto task = _repository.updateSupporterStatus(relationshipId, status);
        co_return (co_await std::move(task)).has_value();
    } catch (const std::exception& e) {
        logSupporterServiceLine("[SupporterService] Failed to update supporter status: ", &e);
    }
    co_return false;
}
