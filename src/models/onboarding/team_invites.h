#pragma once
// The team invites the owner sends during onboarding and what the service says it did with them.
#include "models/strict_json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class TeamInviteRole { admin, editor, viewer };

namespace TeamInviteRoles {
// In menu order: Admin, Editor, Viewer.
QList<TeamInviteRole> all();
QString label(TeamInviteRole role);
QString wireValue(TeamInviteRole role);
// The role of a wire value ("ADMIN", "EDITOR", "VIEWER"); none for anything else.
std::optional<TeamInviteRole> fromWire(const QString& wire);
}  // namespace TeamInviteRoles

struct TeamInvite {
    QString email;
    TeamInviteRole role = TeamInviteRole::editor;
    QStringList moduleIds;
    ordered_json toJson() const;
};

struct TeamInviteDispatchFailure {
    QString email;
    QString reason;
};

struct TeamInvitesSaveResult {
    int invitesStored = 0;
    std::optional<qint64> emailsSent;
    std::optional<qint64> emailsFailed;
    QList<TeamInviteDispatchFailure> failures;
    // Read strictly: a present part of another type throws ModelParseError.
    static TeamInvitesSaveResult fromJson(const ordered_json& j);
};

// One row as the owner typed it, and what checking it found.
struct TeamInviteRowInput {
    QString email;
    TeamInviteRole role = TeamInviteRole::editor;
};

struct TeamInvitesCollected {
    // One per row, in order: empty, "Email is required", "Looks malformed" (an address the service
    // would not mail) or "An address can be up to 254 characters".
    QStringList rowErrors;
    // The invites, in row order; none when any row has an error.
    std::optional<QList<TeamInvite>> invites;
};

namespace TeamInvitesForm {
TeamInvitesCollected collect(const QList<TeamInviteRowInput>& rows);
}
