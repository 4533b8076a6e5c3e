#pragma once
// The competitor registry: a competitor person tracked through one or more social accounts
// ("channels"), the person with its recent public activity, and the flat row of one tracked
// account that lists and the audit launcher use.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Each fromJson throws Json::FormatError when a key holds another kind of value than its own (a
// number as a handle, "accounts" that is no list): one malformed entry fails the whole answer.
struct CompetitorAccount {
    QString id;
    QString platform;        // as received; upper-cased wherever compared
    QString platformHandle;  // for LinkedIn a path: "in/<name>" or "company/<name>"
    std::optional<QString> label;
    std::optional<QString> displayName;
    std::optional<QString> platformUsername;
    static CompetitorAccount fromJson(const ordered_json& j);
};

struct Competitor;

struct CompetitorPerson {
    QString competitorUserId;
    QString name;
    QList<CompetitorAccount> accounts;
    // The accounts' platforms upper-cased, distinct, in first-occurrence order.
    QStringList platforms() const;
    QList<Competitor> toFlatRows() const;
    static CompetitorPerson fromJson(const ordered_json& j);
};

struct CompetitorActivityItem {
    QString title;
    QString source;  // "NEW_TWEET", "NEW_NEWS", "NEW_YOUTUBE_VIDEO", ...
    QString platform;
    std::optional<QString> sourceUrl;
    QDateTime createdAt = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);  // the epoch when unreadable
    static CompetitorActivityItem fromJson(const ordered_json& j);
};

struct CompetitorDetail {
    CompetitorPerson person;  // read from the same object
    QList<CompetitorActivityItem> activity;
    qint64 activityWindowHours = 720;
    static CompetitorDetail fromJson(const ordered_json& j);
};

// One tracked account of a person, built by the client.
struct Competitor {
    QString id;  // the account's id
    QString competitorUserId;
    QString platform;  // as received
    QString handle;
    QString name;  // the person's
};
