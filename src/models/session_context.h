#pragma once
// What the signed-in user may do: own workspace, supported leaders, team memberships with their
// permission flags, and a plan summary. Read from GET "/auth/me".
//
// Parsing is strict on types: a value of the wrong JSON type (a number where a text is expected, a
// text where a bool is expected) fails the parse of the whole context, so the client never acts on
// a half-read set of permissions. Missing values take the defaults documented per field.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The 61 permission flags of a team membership, in record and wire order: field name, wire key.
#define TEAM_MEMBER_PERMISSION_FLAGS(X)                                  \
    X(aiChat, "ai_chat")                                                 \
    X(contentManagement, "content_management")                           \
    X(contentApproval, "content_approval")                               \
    X(teamManagement, "team_management")                                 \
    X(teamView, "team_view")                                             \
    X(taskManagement, "task_management")                                 \
    X(taskView, "task_view")                                             \
    X(calendarManagement, "calendar_management")                         \
    X(calendarView, "calendar_view")                                     \
    X(analyticsAccess, "analytics_access")                               \
    X(analyticsExport, "analytics_export")                               \
    X(analyticsView, "analytics_view")                                   \
    X(socialMediaManagement, "social_media_management")                  \
    X(socialMediaView, "social_media_view")                              \
    X(socialMediaAccountsManagement, "social_media_accounts_management") \
    X(notesManagement, "notes_management")                               \
    X(notesView, "notes_view")                                           \
    X(filesManagement, "files_management")                               \
    X(filesView, "files_view")                                           \
    X(supportersManagement, "supporters_management")                     \
    X(supportersView, "supporters_view")                                 \
    X(contactsManagement, "contacts_management")                         \
    X(contactsView, "contacts_view")                                     \
    X(contactListsManagement, "contact_lists_management")                \
    X(contactListsView, "contact_lists_view")                            \
    X(mandatesManagement, "mandates_management")                         \
    X(mandatesView, "mandates_view")                                     \
    X(goalsManagement, "goals_management")                               \
    X(goalsView, "goals_view")                                           \
    X(competitorsManagement, "competitors_management")                   \
    X(competitorsView, "competitors_view")                               \
    X(profileView, "profile_view")                                       \
    X(profileManage, "profile_manage")                                   \
    X(researchManagement, "research_management")                         \
    X(researchView, "research_view")                                     \
    X(promptsManagement, "prompts_management")                           \
    X(promptsView, "prompts_view")                                       \
    X(digestView, "digest_view")                                         \
    X(messagingView, "messaging_view")                                   \
    X(messagingManagement, "messaging_management")                       \
    X(reviewsView, "reviews_view")                                       \
    X(reviewsManage, "reviews_manage")                                   \
    X(strategiesView, "strategies_view")                                 \
    X(strategiesManagement, "strategies_management")                     \
    X(subjectsView, "subjects_view")                                     \
    X(subjectsManagement, "subjects_management")                         \
    X(adsView, "ads_view")                                               \
    X(adsManagement, "ads_management")                                   \
    X(engagementView, "engagement_view")                                 \
    X(engagementManagement, "engagement_management")                     \
    X(playbookView, "playbook_view")                                     \
    X(playbookManagement, "playbook_management")                         \
    X(memoryView, "memory_view")                                         \
    X(memoryManagement, "memory_management")                             \
    X(leadersView, "leaders_view")                                       \
    X(leaderSupportView, "leader_support_view")                          \
    X(leaderSupportManage, "leader_support_manage")                      \
    X(brandKitView, "brand_kit_view")                                    \
    X(brandKitManagement, "brand_kit_management")                        \
    X(skillUsage, "skill_usage")                                         \
    X(skillManagement, "skill_management")

// The permission record of one team membership: 61 flags, each true, false or unset. Only true
// grants. No defaults: a flag the wire does not give stays unset.
struct TeamMemberPermissions {
#define TMP_FIELD(name, key) std::optional<bool> name;
    TEAM_MEMBER_PERMISSION_FLAGS(TMP_FIELD)
#undef TMP_FIELD

    // One flag of the record: its wire key, its field name and where it lives.
    struct Flag {
        const char* wireKey;
        const char* fieldName;
        std::optional<bool> TeamMemberPermissions::*member;
    };
    static constexpr int flagCount = 61;
    static const std::array<Flag, flagCount>& flags();
    // The 61 wire keys in record order.
    static const QStringList& wireKeys();
    static bool isWireKey(const QString& name);

    // Each flag from its snake_case key; when that is absent or null, from the camelCase field
    // name. A present value that is neither a bool nor null fails the parse (nullopt).
    static std::optional<TeamMemberPermissions> fromJson(const ordered_json& j);
    // All 61 snake_case keys in record order, each true, false or null.
    ordered_json toJson() const;

    // The flag named by its wire key (exact, case-sensitive); nullopt for unset or an unknown name.
    std::optional<bool> flag(const QString& wireKey) const;
    // Sets the flag named by its wire key; false when the name is no wire key.
    bool setFlag(const QString& wireKey, std::optional<bool> value);
    // True only when the name is a wire key and that flag is exactly true.
    bool hasPermission(const QString& wireKey) const;
    // Wire keys of the flags that are exactly true, in record order.
    QStringList grantedKeys() const;

    bool operator==(const TeamMemberPermissions&) const = default;
};

// A membership in a leader's team; every team is named by its leader.
struct SessionTeamMembership {
    QString operatorId;  // "operatorId" when non-empty, else "leaderId"
    QString leaderId;
    QString leaderName;
    QString leaderEmail;
    QString role = QStringLiteral("MEMBER");  // ADMIN, MEMBER or VIEWER
    bool isPrimary = false;
    TeamMemberPermissions permissions;  // all unset when the wire has none: nothing granted
    QDateTime joinedAt;                 // the time of parsing when the wire has none

    static std::optional<SessionTeamMembership> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    bool operator==(const SessionTeamMembership&) const = default;
};

// The user's own workspace.
struct OwnWorkspace {
    bool onboardingComplete = false;
    std::optional<QString> onboardingStep;

    static std::optional<OwnWorkspace> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    bool operator==(const OwnWorkspace&) const = default;
};

// A leader the user supports.
struct SupporterOf {
    QString operatorId;

    static std::optional<SupporterOf> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    bool operator==(const SupporterOf&) const = default;
};

// Plan summary inside the session; informational only.
struct SubscriptionInfo {
    QString status = QStringLiteral("INACTIVE");
    QString features = QStringLiteral("ALL");
    bool isComp = false;

    static std::optional<SubscriptionInfo> fromJson(const ordered_json& j);
    ordered_json toJson() const;
    bool operator==(const SubscriptionInfo&) const = default;
};

struct SessionContext {
    QString userId;
    SubscriptionInfo subscription;
    bool hasOwnWorkspace = false;
    std::optional<OwnWorkspace> ownWorkspace;
    QList<SupporterOf> supporterOf;
    // The memberships. The wire may leave the list out altogether; `hasTeamMemberships` says
    // whether it was present (toJson writes null when not). Readers treat absent and empty alike.
    QList<SessionTeamMembership> teamMemberships;
    bool hasTeamMemberships = false;

    // nullopt when a value has the wrong JSON type or the body is not an object.
    static std::optional<SessionContext> fromJson(const ordered_json& j);
    // The six keys in wire order; "ownWorkspace" and "teamMemberships" null when absent.
    ordered_json toJson() const;

    // The first membership whose leader id equals `leaderId`; nullptr for none or an empty id.
    const SessionTeamMembership* membershipFor(const QString& leaderId) const;
    // Whether the user may act for `leaderId`: a non-empty id that some membership holds. The
    // HTTP client sends delegation headers only for such a leader.
    bool canActFor(const QString& leaderId) const { return membershipFor(leaderId) != nullptr; }
    // The own workspace exists and has finished onboarding.
    bool isOwnWorkspaceOnboarded() const { return ownWorkspace && ownWorkspace->onboardingComplete; }

    bool operator==(const SessionContext&) const = default;
};
