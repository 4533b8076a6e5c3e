#pragma once
#include <QString>

// The symbol of an ISO 4217 code (any letter case); a code without one comes back upper-cased.
QString currencySymbol(const QString& code);
