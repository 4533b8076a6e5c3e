// Every record's fromJson over one parsed value. A record may refuse the value (an exception or
// nullopt); it may not crash, read out of bounds or overflow.
#include "fuzz_input.h"
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/calendar/tracked_event.h"
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "models/pagination/pagination_models.h"
#include "models/screen_snapshot.h"
#include "models/session_context.h"
#include "models/subject.h"
#include "models/subscription_details.h"
#include "models/team_member.h"
#include "models/user.h"
#include "services/conversation_service.h"
#include "services/scope/scope_service.h"
#include "services/setup_session_service.h"

#include <cstddef>
#include <cstdint>

using FuzzInput::attempt;

// Hands one parsed value to each reader in turn, whatever the value looks like, so most readers
// meet data shaped for some other record. Each call sits in its own attempt, so a reader that
// throws a std::exception does not keep the later ones from running. The value is const and shared
// by all the calls, and none of them uses another's result, so their order does not matter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The whole input is the JSON text, with no leading byte set aside as a choice, so a plain
    // JSON file works unchanged as a corpus entry.
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    attempt([&] { (void)Attachment::fromJson(j); });
    attempt([&] { (void)BoundArtifact::fromJson(j); });
    attempt([&] { (void)TrackedEvent::fromJson(j); });
    // The record is written out only if it was read: when fromJson throws, toJson is skipped along
    // with it.
    attempt([&] { (void)Message::fromJson(j).toJson(); });
    attempt([&] { (void)Conversation::fromJson(j).toJson(); });
    attempt([&] { (void)PaginationMeta::fromJson(j); });
    // The row callback has to return a TeamMember, but TeamMember::fromJson may give none. Such a
    // row becomes a default TeamMember, so one refused row does not end the reading of the page.
    attempt([&] {
        (void)PaginatedResponse<TeamMember>::fromJson(PaginationDetail::extractData(j), [](const ordered_json& row) {
            return TeamMember::fromJson(row).value_or(TeamMember{});
        });
    });
    attempt([&] { (void)ScreenSnapshot::fromJson(j); });
    attempt([&] { (void)SessionContext::fromJson(j); });
    attempt([&] { (void)TeamMemberPermissions::fromJson(j); });
    attempt([&] { (void)Subject::fromJson(j); });
    attempt([&] { (void)SubscriptionDetails::fromJson(j); });
    attempt([&] { (void)TeamMember::fromJson(j); });
    attempt([&] { (void)User::fromJson(j).toJson(); });
    attempt([&] { (void)QuestionCardPayloadV1::fromJson(j); });
    attempt([&] { (void)QuestionCardResolutionPayload::fromJson(j); });
    attempt([&] { (void)StrategyDraftResolutionPayload::fromJson(j); });
    attempt([&] { (void)ChatEntityChangedSseEvent::fromJson(j); });
    // This reader takes a pointer. It points at the local value here, so the null case is not run
    // by this call.
    attempt([&] { (void)ManifestCadence::fromJson(&j); });
    attempt([&] { (void)ProposedActionManifest::fromJson(j); });
    attempt([&] { (void)ProposedSubjectManifest::fromJson(j); });
    attempt([&] { (void)ProposedDecisionManifest::fromJson(j); });
    attempt([&] { (void)SpawnedRoutineManifest::fromJson(j); });
    attempt([&] { (void)StrategyDraftPayloadV1::fromJson(j); });
    attempt([&] { (void)StrategyDraftPayloadV2::fromJson(j); });
    attempt([&] { (void)CommittedEntityRef::fromJson(j); });
    attempt([&] { (void)CommittedRoutineRef::fromJson(j); });
    attempt([&] { (void)CommittedStreamRef::fromJson(j); });
    attempt([&] { (void)SetupSessionContext::fromMetadata(j); });
    attempt([&] { (void)SetupSessionHandle::fromJson(j); });
    attempt([&] { (void)CanonicalConstituency::fromJson(j); });
    attempt([&] { (void)ConversationService::parseConversationList(j, PaginationParams(2, 20)); });
    attempt([&] { (void)ConversationService::parseConversation(j); });
    attempt([&] { (void)ConversationArtifactService::parseArtifacts(j); });
    return 0;
}
