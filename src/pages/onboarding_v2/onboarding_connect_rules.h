#pragma once
// The rules the walker's three connect-and-pick pages decide by, free of any view: how a provider
// looks, whether an account counts as connected, when "Continue" works and what the hint says,
// which gaps are satisfied or covered, how an outcome type reads, and which picks a commit carries.
#include "models/oauth_connection.h"
#include "models/onboarding/onboarding_connect_models.h"
#include "models/onboarding/walker_models.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace ConnectRules {

// The look of a known provider: its name, brand colour and white icon on that colour, or (for the
// two neutral rows of the conditional page) a generic icon on a bordered square.
struct ProviderChrome {
    QString label;
    QString color;  // "#RRGGBB"; empty for a neutral row
    QString asset;  // empty for a neutral row
    bool neutral = false;
};
// The eleven brand rows; with `withNeutral`, also "google_workspace" and "microsoft".
std::optional<ProviderChrome> chromeFor(const QString& provider, bool withNeutral = false);
// "Account" for an empty key, else the key with its first character upper-cased.
QString fallbackName(const QString& key);
// Every "-" and "_" made a blank, then only the first character upper-cased.
QString humanize(const QString& type);

// A provider reached through another one's sign-in: the provider signed in with, the product sent,
// and the product whose state tells whether it is connected.
struct OAuthTarget {
    QString oauthProvider;
    QString productSent;
    QString productRead;
};
std::optional<OAuthTarget> oauthTargetFor(const QString& provider);

// Provider key to connected flag, from the provider-level list.
QHash<QString, bool> connectionMap(const QList<OAuthConnection>& connections);
bool isConnected(const QString& provider, const QHash<QString, bool>& map, const QList<ProductConnection>& products);
bool isLinkedIn(const QString& provider);

// The badge of a persona entry: "required", "group", "recommended" or "".
QString badgeOf(const PersonaConnectionEntry& entry);

// What the connect page's footer decides by.
struct ConnectInputs {
    bool loading = false;
    bool saving = false;
    bool linkedInPending = false;  // a page pick needed, not confirmed, no fetch running
};
bool canContinue(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected, const ConnectInputs& inputs);
QString continueHint(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected, bool linkedInPending);
// The providers of the connected entries, in entry order.
QStringList connectedProviders(const QList<PersonaConnectionEntry>& entries, const QList<bool>& connected);

// Gaps: the groups some connected native gap satisfies; whether every native gap is satisfied
// (false without gaps; assisted gaps never block); whether a native gap is covered by another.
QSet<QString> satisfiedGroups(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& map);
bool allGapsSatisfied(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& map);
bool isCovered(const ConditionalConnectionGap& gap, const QHash<QString, bool>& map, const QSet<QString>& satisfied);
// The providers of the connected native gaps, in gap order.
QStringList gapPicks(const QList<ConditionalConnectionGap>& gaps, const QHash<QString, bool>& map);
// The name of a native gap's tile and of an assisted one's.
QString gapName(const ConditionalConnectionGap& gap);
QString assistedName(const ConditionalConnectionGap& gap);
// The categories of the assisted gaps that arrived requested and have one.
QSet<QString> requestedCategories(const QList<ConditionalConnectionGap>& gaps);

// Achievements: the types of the ticked positions in the order ticked, empty types and repeats
// dropped (the first kept).
QStringList achievementPicks(const QList<AchievementProposalEntry>& proposals, const QList<int>& tickedInOrder);
// The intro line above the switch (empty from four proposals on) and the switch's sub-line.
QString achievementIntro(int count);
QString bmeaLine(int count);
// "green", "orange" or "" (no dot).
QString confidenceDot(double confidence);

}  // namespace ConnectRules
