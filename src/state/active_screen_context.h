#pragma once
// The snapshot builder of the page now shown, with that page's route. A question sent from the
// page asks for a snapshot at that moment, so it shows the page as it is then.
#include "core/qml_properties.h"
#include "models/screen_snapshot.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

using ScreenSnapshotBuilderFn = std::function<std::optional<ScreenSnapshot>()>;
// Compared by identity: the same builder installed twice is one builder.
using ScreenSnapshotBuilder = std::shared_ptr<const ScreenSnapshotBuilderFn>;

inline ScreenSnapshotBuilder makeScreenSnapshotBuilder(ScreenSnapshotBuilderFn fn)
{
    return std::make_shared<const ScreenSnapshotBuilderFn>(std::move(fn));
}

class ActiveScreenContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    READ_PROPERTY(bool, hasBuilder, changed, bool(_builder))
    Q_PROPERTY(QString route READ routeText NOTIFY changed)
public:
    explicit ActiveScreenContext(QObject* parent = nullptr) : QObject(parent) {}

    // Installs the builder of the page now shown (none clears it) for its route; a builder
    // installed without a route answers for every path. The same builder for the same route
    // changes nothing; anything else notifies at once.
    void setBuilder(ScreenSnapshotBuilder builder, std::optional<QString> route = std::nullopt);
    // Clears the builder only while it is still `builder`: a page going away never removes the
    // builder of the page that replaced it.
    void clearBuilder(const ScreenSnapshotBuilder& builder);

    // The snapshot of the current builder for the path; none without a builder, when the builder
    // was installed for another route, or when the builder has nothing to say yet.
    std::optional<ScreenSnapshot> snapshotForRoute(const QString& path) const;
    Q_INVOKABLE QVariantMap snapshotJsonForRoute(const QString& path) const;

    const ScreenSnapshotBuilder& builder() const { return _builder; }
    std::optional<QString> route() const { return _route; }
    QString routeText() const { return _route.value_or(QString()); }

signals:
    void changed();

private:
    ScreenSnapshotBuilder _builder;
    std::optional<QString> _route;
};
