#pragma once
// The short age of a record in lists of documents: "Just now" under a minute (and for a time in
// the future or unknown), then whole minutes, hours or days: "5m ago", "3h ago", "2d ago".
#include <QDateTime>
#include <QString>

QString createdAgo(const QDateTime& created, const QDateTime& now);

// The same words for an age in seconds, for lists that switch to a date past some age of their
// own: "Just now" under a minute (a negative age too), else "5m ago", "3h ago", "2d ago".
QString agoText(qint64 seconds);
