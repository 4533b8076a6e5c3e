#pragma once
// The rules of the activity page ("/your-activity"), apart from the page so that they read alone:
// the platform chips and their order, the filter, the count line, the card's texts and the route a
// card opens, and the grid's columns for a width.
#include "models/sm_account/sm_account.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace YourActivity {
// The five platforms the chip row offers, in their fixed order.
const QStringList& platforms();
// The chip's label of a key ("ALL" "All", "TWITTER" "Twitter / X", ...; any other the key itself).
QString platformLabel(const QString& key);
// The chip's icon name ("x" for Twitter, "activity" for any other key).
QString platformIcon(const QString& key);
// The card's icon and label, compared after upper-casing; the label of any other platform is the
// text as sent, its icon "account".
QString cardIcon(const QString& platform);
QString cardLabel(const QString& platform);
// "All" first, then the five platforms: those present among the accounts first, each group in the
// fixed order. Each chip: key, label, icon ("" for All).
QVariantList chips(const QList<SMAccount>& accounts);
QList<SMAccount> filtered(const QList<SMAccount>& accounts, const QString& selection);
// "3 connected accounts", "1 Facebook accounts" (no singular).
QString countLine(int count, const QString& selection);
// "/your-activity/<platform in lower case>/<platformUserId, else the record id>".
QString routeOf(const SMAccount& account);
// More than 900 wide: 3 columns; more than 500: 2; else 1.
int columnsFor(double width);
// One card: id, name, platformLabel, icon, status ("UNKNOWN" when none), active, route.
QVariantMap cardOf(const SMAccount& account);
}  // namespace YourActivity
