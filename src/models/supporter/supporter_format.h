#pragma once
// The texts and small decisions the supporter pages share, kept apart from the pages so they are
// tested as tables: which slug a pasted support link names, how long a support has lasted, how
// long ago a supporter joined, a supporter's initials, the card's QR image from its Base64 text,
// and the labels and colours of levels and statuses. Every function is pure: "now" is given.
#include "models/supporter/supporter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace SupporterFormat {

// The slug in a pasted support link, or none: ".../support/<slug>[/...]" and
// ".../supporters/<slug>" give <slug>; a path of one segment gives that segment; a bare word
// (no "/" and no ".") is the slug itself. Blank text, a host alone ("h.com") and other paths give
// none.
std::optional<QString> extractSlug(const QString& text);

// What follows "Supporting " on a leader's card: "since today", "for 3 days", "for 1 month",
// "for 2 years", or "recently" without a readable start.
QString supportDuration(const QString& createdAt, const QDateTime& now);

// How long ago a supporter joined: "N days ago" (from one whole day, "1 days ago" too), "N hours
// ago", else "Just now" (a time in the future too).
QString joinedAgo(const QDateTime& joined, const QDateTime& now);

// "Mar 5, 2024", in local time.
QString joinedDate(const QDateTime& when);

// The first letters of the first two words of a name split at single blanks; an empty word adds
// nothing, so an empty name gives "".
QString initials(const QString& name);
// The first letter of a name in capitals; "?" for an empty one.
QString firstLetter(const QString& name);

// The PNG bytes of a card's "qrCode": a leading "data:image...," is dropped, the rest must be
// valid standard Base64; none when it is empty or does not decode.
std::optional<QByteArray> qrImageBytes(const QString& qrCode);

// "Sensitive", "Regular", "Full"
QString levelLabel(SupportLevel level);
// The level names of the edit page: "Sensitive", "Regular", "Full (Office)".
QString editLevelLabel(const QString& wireLevel);
// The starting level of the edit page from a relation's category: "I" and "FULL" give "FULL",
// "II" and "REGULAR" "REGULAR", "SENSITIVE" itself; anything else "REGULAR".
QString levelOfCategory(const QString& category);
// #RRGGBB
QString levelColor(SupportLevel level);
QString statusColor(SupporterStatus status);

// "Mendara Card", or "Quorvel Card" for the Quorvel brand.
QString cardName();

}  // namespace SupporterFormat
