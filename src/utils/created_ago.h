#pragma once
// The short age of a record in lists of documents: "Just now" under a minute (and for a time in
// the future or unknown), then whole minutes, hours or days: "5m ago", "3h ago", "2d ago".
#include <QDateTime>
#include <QString>

QString createdAgo(const QDateTime& created, const QDateTime& now);
