#include "services/supporter_service.h"

#include "services/console_log_service.h"
#include "services/dio_client.h"

namespace {
void logSupporterServiceLine(const char* text, const std::exception* e = nullptr)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + (e ? QString::fromUtf8(e->what()) : QString()));
}

// The card `read` answers; none, with `failure` and the reason logged, when it failed. With
// `raiseRefusal` a refusal is logged and thrown instead: it means the member may not, not no card.
QCoro::Task<std::optional<SupporterCard>> cardOrNone(QCoro::Task<std::optional<SupporterCard>> read, const char* failure,
                                                     bool raiseRefusal)
{
    try {
        co_return co_await std::move(read);
    } catch (const DioException& e) {
        logSupporterServiceLine(failure, &e);
        if (raiseRefusal && e.response && e.statusCode() == 403)
            throw;
    } catch (const std::exception& e) {
        logSupporterServiceLine(failure, &e);
    }
    co_return std::nullopt;
}
}  // namespace

QCoro::Task<std::optional<SupporterCard>> SupporterService::getQuorvelCard(bool raiseRefusal)
{
    return cardOrNone(_repository.getQuorvelCard(), "[SupporterService] Failed to get Quorvel Card: ", raiseRefusal);
}

QCoro::Task<std::optional<SupporterCard>> SupporterService::generateQuorvelCard(bool raiseRefusal)
{
    return cardOrNone(_repository.generateQuorvelCard(), "[SupporterService] Failed to generate Quorvel Card: ", raiseRefusal);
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
