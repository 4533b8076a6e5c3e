#pragma once
// How a page tells the screen context what it shows. It installs a builder that makes the
// snapshot at the moment a question is sent, once, just after the page first showed:
// - SingleEntityScreenContext for a detail page: its one record as a single module;
// - ScreenContextRegistrar for a list or tool page: the page builds the whole snapshot.
// When the page goes away it clears the builder only if it is still its own.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "models/screen_snapshot.h"
#include "state/active_screen_context.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ScreenContextMixin : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    // The context to register with; the app's own when not set.
    WRITE_PROPERTY(ActiveScreenContext*, context, setContext, contextChanged, _context.data())
    READ_PROPERTY(bool, registered, registeredChanged, bool(_kept))
public:
    explicit ScreenContextMixin(QObject* parent = nullptr);
    ~ScreenContextMixin() override;

    void setContext(ActiveScreenContext* context);

    void classBegin() override {}
    // Schedules the registration for just after the page first shows.
    void componentComplete() override;
    // The registration itself (path of the current route, else `route`).
    void registerNow(const std::optional<QString>& route);
    // The page's state ends: clears the builder when it is still this page's.
    void dispose();

    virtual std::optional<ScreenSnapshot> buildSnapshot() const { return std::nullopt; }

signals:
    void contextChanged();
    void registeredChanged();

private:
    QPointer<ActiveScreenContext> _context;
    QPointer<ActiveScreenContext> _kept;
    ScreenSnapshotBuilder _builder;
    bool _disposed = false;
};

class SingleEntityScreenContext : public ScreenContextMixin {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, moduleId, setModuleId, changed, _moduleId)
    WRITE_PROPERTY(QString, contextTitle, setContextTitle, changed, _title.isEmpty() ? defaultContextTitle(_moduleId) : _title)
    // The page's record as its own serialisation (a map), or null while it loads.
    WRITE_PROPERTY(QVariant, record, setRecord, changed, _record)
public:
    using ScreenContextMixin::ScreenContextMixin;

    void setContextTitle(const QString& title);
    void setRecord(const QVariant& record);
    // For pages whose view model serialises in C++ (keeps the record's key order); none while
    // the record is missing. Takes the place of `record`. `owner` is the view model that
    // serialises: the context may be asked after it has gone (the two are torn down apart), and
    // then answers none without calling it.
    void setSerializer(const QObject* owner, std::function<std::optional<ordered_json>()> serialize)
    {
        _serializer = owner;
        _serialize = std::move(serialize);
    }

    std::optional<ScreenSnapshot> buildSnapshot() const override;

    // "This " and the kind of record in English: "updates.detail" gives "This update",
    // "strategies.detail" "This strategy", "contact_lists.detail" "This contact list".
    static QString defaultContextTitle(const QString& moduleId);
    static ScreenSnapshot snapshotOf(const QString& moduleId, const QString& title, const ordered_json& envelope);

signals:
    void changed();

private:
    QString _moduleId;
    QString _title;
    QVariant _record;
    QPointer<const QObject> _serializer;
    std::function<std::optional<ordered_json>()> _serialize;
};

class ScreenContextRegistrar : public ScreenContextMixin {
    Q_OBJECT
    QML_ELEMENT
    // An object with an invokable buildScreenSnapshot() answering the snapshot as a map (empty: none).
    WRITE_PROPERTY(QObject*, provider, setProvider, changed, _provider.data())
public:
    using ScreenContextMixin::ScreenContextMixin;
    void setProvider(QObject* p);
    // For C++ pages: the page's own buildScreenSnapshot.
    void setBuildScreenSnapshot(std::function<std::optional<ScreenSnapshot>()> build) { _build = std::move(build); }

    std::optional<ScreenSnapshot> buildSnapshot() const override;

signals:
    void changed();

private:
    QPointer<QObject> _provider;
    std::function<std::optional<ScreenSnapshot>()> _build;
};
