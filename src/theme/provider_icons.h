#pragma once
#include <QString>

// The icon asset of a provider or platform key ("LinkedIn" → "assets/icons/linkedin.svg"); an empty
// or unknown key gives `fallback` (which may itself be empty: none).
QString providerIconAsset(const QString& provider, const QString& fallback = QString());
