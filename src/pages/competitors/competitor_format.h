#pragma once
// How competitors read on the competitors page, their detail page and the profile hub's section:
// initials, channel counts, handles as shown, platform names and accents, the clean-up of a
// pasted profile URL or handle, relative times and the profile links (http and https only).
#include "models/competitor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

namespace CompetitorFormat {

// The platforms a competitor is added on, in the dialog's order: {wire, prefix shown, example}.
struct PlatformSpec {
    const char* wire;
    const char* prefix;
    const char* example;
};
const QList<PlatformSpec>& platformSpecs();

// Trimmed; the platform's profile URL prefix stripped (any case); one leading "@"; what follows a
// "?" or "#" dropped; trailing "/" removed.
QString normalizeHandle(const QString& platform, const QString& text);
// The same with trailing "/" kept: a field being typed into ("in/", "https://").
QString typedHandle(const QString& platform, const QString& text);
// "?" for a blank name; else the first letters of the first and (with two or more words) last word.
QString initials(const QString& name);
// "1 channel tracked", "3 channels tracked".
QString channelCount(int count);
// "2 channels tracked across 2 platforms".
QString trackedAcross(int channels, int platforms);
// The handle without a leading "in/" or "company/".
QString displayHandle(const QString& platformHandle);
// The accent colour by the upper-cased platform ("#0078D4" for any other).
QString accent(const QString& platform);
// "X", "LinkedIn", ...; any other value as received.
QString platformLabel(const QString& platform);
// The filter chip's label: "All", "X", "YouTube", "News", else the value itself.
QString chipLabel(const QString& filter);
// "Tweet", "News mention", "YouTube video", else "Post".
QString sourceLabel(const QString& source);
// "just now", "5m ago", "3h ago", "2d ago", "4w ago", "1mo ago".
QString relativeTime(const QDateTime& when, const QDateTime& now);
// Whole days of an hours window, halves away from zero (720 gives 30).
qint64 windowDays(qint64 hours);
// "Recent activity · last 30 days" tail: "· last 1 day", "· last 2 days".
QString activityHeading(qint64 days);
// The account's public profile, or an empty URL when the platform has none.
QUrl externalUrl(const CompetitorAccount& account);
// A link the app opens outside: only http and https with a host.
bool isOpenableLink(const QUrl& url);
// "Remove competitor?" body: "Stop tracking <name> across all <n> channel(s)?".
QString removeBody(const QString& name, int channels);
// "Added 1 channel", "Added 3 channels", "Added 2, 1 failed".
QString addedToast(int added, int failed);

}  // namespace CompetitorFormat
