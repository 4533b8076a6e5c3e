#pragma once
// The personas a new owner picks from: under which account type each is offered, the profession
// code it sends, the promises its preview shows and the flavour lines rotated while the walker
// and the research work. Constant; the "Something else" persona stands outside the list.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct PersonaRole {
    QString id;
    QString label;
    QString professionType;
    QString icon;              // its line icon, an asset path
    QStringList promises;      // four
    QStringList flavorLines;   // six
    QStringList accountTypes;  // "self", "business" or both
};

namespace PersonaCatalog {
// The eleven personas, in catalogue order.
const QList<PersonaRole>& personaRoles();
// "Something else": id "freestyle", profession "OTHER", offered for both account types.
const PersonaRole& freestyleRole();
// "freestyle" gives the free-style persona; else the first persona with that id; none otherwise.
const PersonaRole* findRoleById(const std::optional<QString>& id);
// The personas offered for an account type ("self" or "business"), in catalogue order; never the
// free-style one.
QList<const PersonaRole*> rolesForType(const QString& accountType);
// The preview's heading: "What you'll get" for "Something else", else "What you'll get as a(n) <label>".
QString previewHeading(const QString& label);
// A website as the profile keeps it: trimmed, with "https://" in front unless it starts with
// "http://" or "https://"; a blank text gives none.
std::optional<QString> normalizeWebsite(const QString& text);
// Whether the profile takes a website so written: "http://" or "https://", then a dotted host name
// (letters, digits and "-", not at a label's ends) or localhost, an optional port of digits, and
// no blank, control character or user name anywhere. The service holds the website to this rule.
bool isAcceptedWebsite(const QString& address);
// Columns of the persona grid at a width: the count of roles (1 to 5) from 900 px, 3 from 620, else 2.
int gridColumns(int roleCount, double width);
}  // namespace PersonaCatalog
