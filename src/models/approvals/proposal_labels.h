#pragma once
// The plain words the proposal cards show for what a proposal carries: channel keys, the channels
// an extension adds, a stream's kind and cadence, adapter kinds and providers, the candidates of a
// source and where a connect row leads. Pure functions; the cards' view data is built from them.
#include "models/approvals/proposal_specs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ProposalLabels {

// "twitter.layer2" → "Twitter (filter out)", "LinkedIn.Layer3" → "LinkedIn (alerts)", "reddit" →
// "Reddit"; an entry starting with "." stays as it is; a blank entry gives "".
QString humanReadableBoundTo(const QString& key);
// "I'm extending “Launch watch” — adding Twitter (filter out) and News." (or "this rule" without
// a name, "a new channel" without labels).
QString extendBadgeText(const std::optional<QString>& extendsMandateName, const QStringList& boundToAddenda);

// "day", "2 days", "90 min", "hour", "25 hours": a cadence in minutes.
QString cadenceWords(qint64 minutes);
// The kind chip of a stream: "Push when ready", "Check every hour", "Check on a cadence", ...
QString describeWithCadence(InputStreamKind kind, const std::optional<qint64>& cadenceMinutes);
// The read-only cadence: "Every hour (default)" without one, else "Every " + cadenceWords.
QString readOnlyCadence(const std::optional<qint64>& cadenceMinutes);
// A poll cadence as typed: an integer of at least 1, else none (blank, letters, 0 or below).
std::optional<qint64> typedCadence(const QString& text);
// How a webhook stream handles bursts; the default window names the brand's assistant.
QString aggregationText(const std::optional<InputStreamWebhookMode>& mode, const std::optional<qint64>& windowMinutes);
// The assistant of the brand the app runs as: "Nerio" for Mendara, "Quorvel" for Quorvel.
QString assistantName();

// The provider's label as the source field shows it ("Meta Ads"), and its hint while editing.
QString providerChipLabel(InputStreamProvider provider);
QString providerHint(InputStreamProvider provider);
// A connection's provider by its wire name, any case: "META_ADS" → "Meta Ads", "" → "this vendor",
// "acme_crm" → "Acme Crm".
QString connectionProviderLabel(const QString& provider);
// A source adapter's kind, any case: "operator_csv" → "CSV upload", "" → "Source", others in words.
QString adapterKindLabel(const QString& adapterKind);
// "my_thing" → "My Thing": each piece's first character upper-cased, the rest unchanged.
QString wordsOf(const QString& snake);

// The candidate chosen at start: the most confident (ties: the earlier), when its id is not empty.
std::optional<QString> preselectedCandidate(const QList<SourceAdapterCandidate>& candidatesInPayloadOrder);
// 0.875 → "88%" (halves away from zero).
QString confidencePercent(double confidence);

// A playbook rule's anchor: "Subject " + the first eight characters of the id + "…", or
// "Generic (applies broadly)" without one.
QString anchorText(const std::optional<QString>& subjectId);
// "No sunset date set", or "From 5 Jan 2026", "Until 7 Mar 2026", both joined by "  ·  ".
QString validityText(const std::optional<PlaybookValidity>& validity);
// 7 Mar 2026.
QString shortDate(const QDateTime& date);

// "a, , b," → {"a", "b"}.
QStringList splitAliases(const QString& text);

// Where a connect row leads: a web address (http or https only) for the browser, else an in-app
// route: a single-slash path as given, anything else (also "//host") the accounts page.
struct ConnectTarget {
    QString externalUrl;  // empty: none
    QString route;        // where to go when there is no address or the browser could not open it
};
ConnectTarget connectTarget(const QString& oauthInitiateUrl);

}  // namespace ProposalLabels
