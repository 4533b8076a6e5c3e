#pragma once
// The names a person reads for the permission wire keys and the team roles, and how many of a
// membership's permissions are on: the team context's rows show them as the permission checks do.
#include "models/session_context.h"

#include <QString>

class PermissionLabels {
public:
    // The display name of a snake_case permission key; an unknown key as it is.
    static QString permissionName(const QString& permission);
    // "Administrator", "Team Member", "Viewer" for the roles in any letter case; another as it is.
    static QString roleName(const QString& role);
    static int countEnabled(const TeamMemberPermissions& permissions);
};
