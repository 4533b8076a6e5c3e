#include "models/onboarding/team_invites.h"

#include "models/json_fields.h"
QList<TeamInviteRole> TeamInviteRoles::all() { return {TeamInviteRole::admin, TeamInviteRole::editor, TeamInviteRole::viewer}; }

QString TeamInviteRoles::label(TeamInviteRole role)
{
    switch (role) {
    case TeamInviteRole::admin: return QStringLiteral("Admin");
    case TeamInviteRole::viewer: return QStringLiteral("Viewer");
    case TeamInviteRole::editor: break;
    }
    return QStringLiteral("Editor");
}

QString TeamInviteRoles::wireValue(TeamInviteRole role)
{
    switch (role) {
    case TeamInviteRole::admin: return QStringLiteral("ADMIN");
    case TeamInviteRole::viewer: return QStringLiteral("VIEWER");
    case TeamInviteRole::editor: break;
    }
    return QStringLiteral("EDITOR");
}

std::optional<TeamInviteRole> TeamInviteRoles::fromWire(const QString& wire)
{
    for (const auto role : all())
        if (wireValue(role) == wire)
            return role;
    return std::nullopt;
}

ordered_json TeamInvite::toJson() const
{
    ordered_json j = ordered_json::object();
    j["email"] = Json::sstr(email);
    j["role"] = Json::sstr(TeamInviteRoles::wireValue(role));
    ordered_json modules = JsonFields::wireValue(moduleIds);
    j["moduleIds"] = std::move(modules);
    return j;
}

TeamInvitesSaveResult TeamInvitesSaveResult::fromJson(const ordered_json& j)
{
    TeamInvitesSaveResult r;
    if (!j.is_object())
        throw ModelParseError("the team invites answer is no map");
    if (const auto* invites = StrictJson::optObject(j, "teamInvites"))
        if (const auto* list = StrictJson::optList(*invites, "invites"))
            r.invitesStored = int(std::min<size_t>(list->size(), size_t(INT_MAX)));
    if (const auto* dispatch = StrictJson::optObject(j, "dispatch")) {
        r.emailsSent = StrictJson::optInteger(*dispatch, "sent");
        r.emailsFailed = StrictJson::optInteger(*dispatch, "failed");
        if (const auto* failures = StrictJson::optList(*dispatch, "failures"))
            for (const auto& f : *failures)
                if (f.is_object())
                    r.failures << TeamInviteDispatchFailure{StrictJson::string(f, "email"), StrictJson::string(f, "reason")};
    }
    return r;
}

namespace {
// The longest address the service mails, in characters.
constexpr qsizetype kMaxEmailChars = 254;

// An address the service takes for an invite: a name, one "@", a domain with a dot inside it
// (neither first nor last, never two together), no blanks or control characters.
bool mailableAddress(const QString& email)
{
    for (const QChar c : email)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return false;
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (at <= 0 || email.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    const QString domain = email.mid(at + 1);
    return domain.indexOf(QLatin1Char('.')) > 0 && !domain.endsWith(QLatin1Char('.')) && !domain.contains(QStringLiteral(".."));
}
}  // namespace

TeamInvitesCollected TeamInvitesForm::collect(const QList<TeamInviteRowInput>& rows)
{
    TeamInvitesCollected out;
    QList<TeamInvite> invites;
    bool anyError = false;
    for (const auto& row : rows) {
        const QString email = row.email.trimmed();
        QString error;
        if (email.isEmpty())
            error = QStringLiteral("Email is required");
        else if (email.toUcs4().size() > kMaxEmailChars)
            error = QStringLiteral("An address can be up to 254 characters");
        else if (!mailableAddress(email))
            error = QStringLiteral("Looks malformed");
        else
            invites << TeamInvite{email, row.role, {}};
        anyError = anyError || !error.isEmpty();
        out.rowErrors << error;
    }
    if (!anyError)
        out.invites = invites;
    return out;
}
