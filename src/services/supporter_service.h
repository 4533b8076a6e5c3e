#pragma once
// The associates page's door to the supporter endpoints: the card calls and the status change
// swallow failures (none or false, with a console line; the card calls may raise a refusal), the
// supporters list raises them.
#include "repositories/supporter_repository.h"

class SupporterService {
public:
    // `raiseRefusal`: a refusal (403) is thrown rather than read as no card, for a caller that
    // tells the member they may not.
    QCoro::Task<std::optional<SupporterCard>> getQuorvelCard(bool raiseRefusal = false);
    QCoro::Task<std::optional<SupporterCard>> generateQuorvelCard(bool raiseRefusal = false);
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
