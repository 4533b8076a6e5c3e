#pragma once
// A page that can describe itself opens a new conversation about adding a goal: the page's
// snapshot (for the add-goal intent) rides along, and the composer starts with a begun sentence
// for the user to finish. Nothing is sent by itself.
#include "core/app_router.h"
#include "utils/conversation_handoff.h"

#include <functional>
#include <optional>

namespace ScreenContextDeeplinkButton {
using PageSnapshotBuilder = std::function<std::optional<ScreenSnapshot>(ScreenIntent intent, std::optional<QString> targetId)>;
inline const QString addGoalDraft = QStringLiteral("I'd like to add a goal — ");
ConversationHandoff addGoalHandoff(const PageSnapshotBuilder& builder);
// Pushes "/conversation/new" with the hand-off.
void summon(AppRouter* router, const PageSnapshotBuilder& builder);
}  // namespace ScreenContextDeeplinkButton
