#pragma once
// Who may make the leader's supporter card, on the card page and the associates' Bot tab alike:
// generating it, or making it anew, takes the right to manage the supporters. The service refuses
// a new card to a member who may only view them; they copy and share the card there is.
#include "core/permission_utils.h"

#include <QString>

namespace SupporterCardRights {

inline bool mayGenerate() { return PermissionUtils::hasPermission(QStringLiteral("supporters_management")); }

}  // namespace SupporterCardRights
