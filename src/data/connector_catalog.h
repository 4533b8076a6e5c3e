#pragma once
// The built-in catalogue of the 40 connectors of the accounts page, in nine groups whose order is
// the display order inside every section, with the two section tables (by function, by provider),
// the connectors that have a settings action, and the rules that read it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ConnectorItem {
    QString icon;
    QString title;
    QString subtitle;
    QString product;   // a product connector: its product key; else empty
    QString provider;  // with a product: the provider key it connects through
    QString platform;  // a provider connector: the provider's display name; else empty
    bool readOnly = false;
    QString function;     // key of its function section
    QString providerTag;  // key of its provider section

    bool isProduct() const { return !product.isEmpty(); }
    // The provider key: the product's provider, or providerKey of the platform.
    QString providerKey() const;
    // The key the connecting spinner and a connection's buttons follow: the product key, else the provider key.
    QString key() const { return isProduct() ? product : providerKey(); }
};

struct ConnectorSection {
    QString key;
    QString label;
};

namespace ConnectorCatalog {
// The nine groups in order; group 3 (index 2) is the business-tools group.
const QList<QList<ConnectorItem>>& groups();
QList<ConnectorItem> all();
// "function" or "provider": the sections in display order with their labels.
const QList<ConnectorSection>& sections(const QString& viewMode);
// The 22 connectors with a settings action.
const QStringList& settingsKeys();
// Whether the item shows a settings button: a product by its key, a provider by its lower-cased
// platform; read-only products never.
bool hasSettings(const ConnectorItem& item);
// The items grouped by the mode's field, each section's items in catalogue order; sections with no
// items left out.
QList<QPair<ConnectorSection, QList<ConnectorItem>>> grouped(const QString& viewMode);
// The catalogue title of a product key (groups 1 to 5 and 7); none for the others.
std::optional<QString> labelForProductKey(const QString& productKey);
// The title of a connection's first-time setup and dashboard subject: the catalogue title of the
// product, or of the provider connector, else the key itself.
QString titleFor(const QString& providerKey, const std::optional<QString>& productKey);
// "mail" and the other line-icon keys draw a glyph; the rest an SVG under assets/icons/.
bool isGlyphIcon(const QString& icon);
// The picture drawn for an icon key: "assets/icons/<name>.svg" of the app's icon set.
QString iconAsset(const QString& icon);
}  // namespace ConnectorCatalog
