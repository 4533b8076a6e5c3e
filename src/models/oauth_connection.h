#pragma once
// The register of connections to outside services as the auth base answers it: one provider-level
// connection, one product of a provider, one outside account under a product. Reading is strict
// about types: a value present with another JSON type throws, so a list holding one malformed
// element fails as a whole instead of showing a partial picture.
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

struct OAuthConnection {
    QString provider;
    bool connected = false;  // only the JSON literal true
    std::optional<QString> scope;
    std::optional<QDateTime> expiresAt;
    std::optional<QDateTime> lastUpdated;

    static OAuthConnection fromJson(const ordered_json& j);
};

struct ProductConnectionAccount {
    QString id;  // the connection id: disconnect, sync-now and the stream settings use it
    QString providerAccountId;
    std::optional<QString> accountLabel;

    // The account's first line: its label, else its id at the provider.
    QString displayName() const { return accountLabel ? *accountLabel : providerAccountId; }
    QVariantMap toVariant() const;
    static ProductConnectionAccount fromJson(const ordered_json& j);
    static ProductConnectionAccount fromVariant(const QVariantMap& m);
};

struct ProductConnection {
    QString product;
    QString provider;
    QString label;
    bool connected = false;
    int accountCount = 0;
    QList<ProductConnectionAccount> connections;  // only the elements that are objects

    static ProductConnection fromJson(const ordered_json& j);
};

namespace StrictJson {
// The text at `key`: none when absent or null; throws when present with another type.
std::optional<QString> optText(const ordered_json& j, const char* key);
QString text(const ordered_json& j, const char* key);
// True only for the literal true: "true" as text or 1 is false, not a failure.
bool literalTrue(const ordered_json& j, const char* key);
// A whole number (a real is truncated toward zero); throws for another type or one out of int range.
std::optional<int> optInt(const ordered_json& j, const char* key);
// An ISO-8601 timestamp; none when absent, null or unparsable; throws for a non-text.
std::optional<QDateTime> optTime(const ordered_json& j, const char* key);
}  // namespace StrictJson
