#pragma once
// What the assistant can be told to watch on each connected outside service.
#include <QList>
#include <QString>
#include <optional>

struct TrackingSurface {
    QString key;             // the wire value in a connection's watched-surface list
    QString label;           // row title
    QString description;     // shown under the label
    bool defaultOn = false;  // selected when a connection is first set up

    bool operator==(const TrackingSurface& other) const = default;
};

// The catalogue: product key → its surfaces in display order.
const QList<QPair<QString, QList<TrackingSurface>>>& trackingSurfaceCatalogue();

// The product's list when the product is given and catalogued, else the provider's, else empty.
QList<TrackingSurface> trackingSurfacesFor(const std::optional<QString>& productKey, const QString& providerKey);
