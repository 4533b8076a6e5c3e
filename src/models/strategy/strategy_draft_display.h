#pragma once
// What the strategy draft cards show, derived from the draft on every build: the accounts and
// topics a version-1 draft tracks, how often it checks, its action lines cut to a short form, and
// the name and description a version-2 lock-in hands over. Pure functions, no view.
#include "models/chat_substrate_contract.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace StrategyDraftDisplay {

struct Account {
    QString handle;
    QString platform;
};

struct Bullet {
    int index = 0;
    QString title;  // shown while closed
    QString body;   // shown while open
    std::optional<QString> meta;
    bool expandable = false;
};

// A list gives its trimmed non-empty texts, a text itself when not blank, anything else nothing.
QStringList coerceList(const ordered_json* value);
QList<Account> allAccounts(const StrategyDraftPayloadV1& draft);
QStringList allTopics(const StrategyDraftPayloadV1& draft);
std::optional<QString> accountsReasoning(const StrategyDraftPayloadV1& draft);
std::optional<QString> topicsReasoning(const StrategyDraftPayloadV1& draft);
// The smallest positive clamped cadence of the decisions, 0 for none.
qint64 minCadenceMinutes(const StrategyDraftPayloadV1& draft);
// "in near real-time", "every hour", "every few hours", "every day", "every week", "occasionally".
QString cadencePhrase(qint64 minutes);
// "these accounts and topics", "these accounts", "these topics" or "these for you".
QString cadenceObject(bool hasAccounts, bool hasTopics);
// The short form of an action text: its first sentence or clause when one ends early enough,
// else the text cut at 87 characters with "…".
QString summary(const QString& text);
QList<Bullet> bullets(const StrategyDraftPayloadV1& draft);
// "@handle" on twitter and linkedin, the handle as it is elsewhere.
QString displayHandle(const QString& platform, const QString& handle);
// The platform's brand colour as "#RRGGBB", empty for the secondary text colour.
QString platformColor(const QString& platform);
// The title: the goal summary, or "A plan I would put in motion".
QString heroTitle(const StrategyDraftPayloadV1& draft);

// Version 2: the trimmed field text, else the proposal's own, trimmed.
QString lockInName(const QString& typed, const StrategyDraftPayloadV2& draft);
QString lockInNarrative(const QString& typed, const StrategyDraftPayloadV2& draft);

struct EntityGroup {
    QString title;
    QList<QPair<QString, std::optional<QString>>> entries;  // text, detail
};
QList<EntityGroup> entityGroups(const StrategyDraftPayloadV2& draft);

// "<Brand> · just now" for the brand the app runs as.
QString ribbonCaption(const QString& brandId);

}  // namespace StrategyDraftDisplay
