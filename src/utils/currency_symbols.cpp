/*
 * Looks a currency code up in a fixed table, ignoring letter case. Symbols are not unique (USD and
 * MXN share one, as do JPY and CNY), so a code cannot be recovered from its symbol.
 */
#include "utils/currency_symbols.h"

#include <QHash>

QString currencySymbol(const QString& code)
{
    // Built once, on the first call; keys must be upper case to be found.
    static const QHash<QString, QString> symbols{
        {QStringLiteral("USD"), QStringLiteral("$")},   {QStringLiteral("CAD"), QStringLiteral("C$")},
        {QStringLiteral("AUD"), QStringLiteral("A$")},  {QStringLiteral("EUR"), QStringLiteral("€")},
        {QStringLiteral("GBP"), QStringLiteral("£")},   {QStringLiteral("INR"), QStringLiteral("₹")},
        {QStringLiteral("JPY"), QStringLiteral("¥")},   {QStringLiteral("CNY"), QStringLiteral("¥")},
        {QStringLiteral("KRW"), QStringLiteral("₩")},   {QStringLiteral("BRL"), QStringLiteral("R$")},
        {QStringLiteral("MXN"), QStringLiteral("$")},   {QStringLiteral("CHF"), QStringLiteral("CHF")},
        {QStringLiteral("SGD"), QStringLiteral("S$")},  {QStringLiteral("HKD"), QStringLiteral("HK$")},
        {QStringLiteral("AED"), QStringLiteral("د.إ")}, {QStringLiteral("SAR"), QStringLiteral("﷼")},
    };
    const QString upper = code.toUpper();
    // The second argument is the fallback: "usd" gives "$", while "sek" gives "SEK".
    return symbols.value(upper, upper);
}
