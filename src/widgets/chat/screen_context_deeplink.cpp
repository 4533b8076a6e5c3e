/*
 * Builds the add-goal hand-off, whose draft text is set with or without a snapshot, and pushes it
 * through the router if there is one.
 */
#include "widgets/chat/screen_context_deeplink.h"

namespace ScreenContextDeeplinkButton {

ConversationHandoff addGoalHandoff(const PageSnapshotBuilder& builder)
{
    ConversationHandoff handoff;
    if (builder) {
        handoff.screenSnapshot = builder(ScreenIntent::addGoal, std::nullopt);
        // Stamped again here, so the snapshot carries addGoal whatever intent the builder filled
        // in.
        if (handoff.screenSnapshot)
            handoff.screenSnapshot->intent = ScreenIntent::addGoal;
    }
    handoff.initialDraft = addGoalDraft;
    return handoff;
}

void summon(AppRouter* router, const PageSnapshotBuilder& builder)
{
    if (router)
        router->push(QStringLiteral("/conversation/new"), QVariant::fromValue(addGoalHandoff(builder)));
}

}  // namespace ScreenContextDeeplinkButton
