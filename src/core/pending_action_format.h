#pragma once
// How a pending action (a draft the service holds for a person's approval) reads: its type and
// status, who may decide it, and the exact texts of budgets, changes, ratings, dates and
// recipient mixes that the inbox and the detail page show. Pure functions over the raw record.
#include "models/json_reader.h"
#include "models/session_context.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace PendingActionFormat {

// "APPROVED", "REJECTED" and "EXPIRED" end an action; "SUPERSEDED" (replaced by a newer draft)
// is not final but can no longer be answered either.
bool isFinalStatus(const QString& status);
bool isAnswerable(const QString& status);
QString statusOf(const ordered_json& record);
// The upper-cased "actionType"; "BROADCAST_POST" when absent.
QString actionTypeOf(const ordered_json& record);
// The object entries of payload.recipients.
QList<ordered_json> recipientsOf(const ordered_json& record);
const ordered_json& payloadOf(const ordered_json& record);

// The permission flag a team member needs to decide an action of this kind (a send to several
// recipients counts as a broadcast).
QString approvalFlagFor(const ordered_json& record);
// The same flag by the upper-cased action type alone (a "DM_REPLY", a "REVIEW_REPLY", ...), for
// places that know an action's kind but not its record.
QString approvalFlagForType(const QString& actionType);
// Without a current team (the user's own account) every right holds; otherwise the current
// membership's flag for the action's kind decides.
bool mayDecide(const ordered_json& record, const std::optional<TeamMemberPermissions>& teamPermissions);

// A JSON number as a real; a text parsed as a decimal number; anything else, and anything that is
// not a finite number, 0.
double toDouble(const ordered_json& value);
QString withThousandsSeparators(qint64 n);
// A daily budget: "$1,234.50/day" in USD; other currencies carry their symbol when they have
// one ("€25/day"), else their code ("25 NOK/day"). Cents are rounded before formatting.
QString formatBudget(const QString& currency, double amount);
// An amount without the "/day", in the same currency form.
QString formatAmount(const QString& currency, double amount);

struct ToneChip {
    QString label;
    QString tone;  // "success", "warning", "info", "neutral"
    bool operator==(const ToneChip&) const = default;
};
// The change of one budget shift: "+25%" / "−42%" (U+2212) against a positive current budget,
// else the absolute change in the currency ("+$10.00").
ToneChip shiftChip(const QString& currency, double current, double proposed);
// The change of an ad set's daily budget: "No change", "New", "+39%", "−12%".
ToneChip adSpendDeltaChip(double current, double proposed);
QString adPlatformLabel(const QString& platform);
QString adSetLabel(const QString& name, const QString& id);
// Over 80 characters: the first 79 (trailing blanks dropped) and "…".
QString truncated(const QString& text);

// "★★★☆☆"; the rating clamped to 0..5; "—" without a rating.
QString starRating(std::optional<qint64> rating);
std::optional<qint64> intFromPayload(const ordered_json& value);
std::optional<double> confidenceFromPayload(const ordered_json& value);
// "12 WHATSAPP · 30 EMAIL": entries with a positive count, their integer part, in map order.
QString formatChannelMix(const ordered_json& mix);
QString recipientCountLine(int total, int approved);

QString humanizeClassification(const QString& text);
QString composeSenderLine(const QString& name, const QString& organisation);
// "3d ago" under a week, else "2025-03-05" (local time).
QString humanizeReviewDate(const QString& text, const QDateTime& now);
// The inbox's relative date: "Just now", "5m ago", "3h ago", "2d ago", else "5/3/2025".
QString inboxDate(const QString& text, const QDateTime& now);
QString stringifyPayload(const ordered_json* value);
QString shortId(const QString& id);
QString reviewProviderLabel(const QString& provider);

// The inbox row of one record.
struct Projection {
    QString icon;  // icon name of the theme's glyph set
    QString label;
    QString subtitle;
};
Projection project(const ordered_json& record);

enum class InboxFilter { engagement, messaging, adSpend, budgetShift, all };
InboxFilter parseFilter(const QString& text);
QString filterLabel(InboxFilter filter);
QString filterActionType(InboxFilter filter);  // empty for all
QString filterKey(InboxFilter filter);
QList<InboxFilter> allFilters();

// The chip under "What I would do next" of a calendar action.
ToneChip suggestedActionChip(const QString& suggestion);
QStringList conflictTitles(const ordered_json& value);

}  // namespace PendingActionFormat
