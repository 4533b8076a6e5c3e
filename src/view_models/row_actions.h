#pragma once
// What list pages with a menu on each row share: the menu's items, the row's name as a toast
// quotes it, and the toasts of an action on one row.
#include "view_models/async_view_model.h"

#include <QVariantList>
#include <QVariantMap>

namespace RowActions {

// One item of a row's menu, as the page's menu reads it: {value, label, destructive}.
inline QVariantMap menuItem(const char* value, const char* label, bool destructive = false)
{
    return {{QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), QString::fromLatin1(label)},
            {QStringLiteral("destructive"), destructive}};
}

// The name of the row whose "id" is `id`, between double quotes ("" when no row has it).
inline QString quotedName(const QVariantList& rows, const QString& id)
{
    QString name;
    for (const auto& row : rows)
        if (row.toMap().value(QStringLiteral("id")).toString() == id)
            name = row.toMap().value(QStringLiteral("name")).toString();
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The toasts of an action on a row: `title` and "I <done> <subject>." when it worked,
// "I couldn't <verb> that" and "Please try again." when it did not.
inline AsyncViewModel::Outcome outcome(const QString& title, const char* verb, const char* done, const QString& subject)
{
    AsyncViewModel::Outcome o;
    o.successTitle = title;
    o.failTitle = QStringLiteral("I couldn't ") + QString::fromLatin1(verb) + QStringLiteral(" that");
    o.failText = QStringLiteral("Please try again.");
    o.successText = QStringLiteral("I ") + QString::fromLatin1(done) + QLatin1Char(' ') + subject + QLatin1Char('.');
    return o;
}

}  // namespace RowActions
