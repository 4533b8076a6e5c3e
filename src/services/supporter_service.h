#pragma once
// The associates page's door to the supporter endpoints: the card calls and the supporters list
// raise failures (with a console line), the status change swallows them (false).
#include "repositories/supporter_repository.h"

class SupporterService {
public:
    // None only when the service answers that the leader has no card (or brought none back);
    // every failure is thrown.
    QCoro::Task<std::optional<SupporterCard>> getQuorvelCard();
    QCoro::Task<std::optional<SupporterCard>> generateQuorvelCard();
    // One page of 20, no level and no tags; the page to read is the caller's (1 first).
    QCoro::Task<PaginatedResponse<EnrichedSupporter>> getSupporters(int page = 1);
    // Ends the relation from the leader's side.
    QCoro::Task<bool> terminateSupporter(QString relationshipId);
    // True once the service answered "success"; false for a blank id (nothing sent), another
    // answer or a failure.
    QCoro::Task<bool> updateSupporterStatus(QString relationshipId, SupporterStatus status);

private:
    SupporterRepository _repository;
};
