#pragma once
// Keeps one dashboard tile's module in the dashboard's screen context while the tile is shown.
// Each scope registers as itself, so two tiles of one module never remove each other's entry.
#include "core/qml_properties.h"
#include "models/screen_snapshot.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ScreenContextRegistry;

class ScreenContextScope : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    WRITE_PROPERTY(QString, moduleId, setModuleId, changed, _moduleId)
    WRITE_PROPERTY(QString, title, setTitle, changed, _title)
    WRITE_PROPERTY(QVariant, summary, setSummary, changed, _summary)
    WRITE_PROPERTY(int, previewItemCount, setPreviewItemCount, changed, _items)
    WRITE_PROPERTY(int, previewRemainder, setPreviewRemainder, changed, _remainder)
    WRITE_PROPERTY(QVariant, metadata, setMetadata, changed, _metadata)
public:
    explicit ScreenContextScope(QObject* parent = nullptr);
    ~ScreenContextScope() override;

    void setModuleId(const QString& id);
    void setTitle(const QString& t);
    void setSummary(const QVariant& s);
    void setPreviewItemCount(int n);
    void setPreviewRemainder(int n);
    void setMetadata(const QVariant& m);

    void classBegin() override {}
    void componentComplete() override;

    // A tile's module: title, subtitle as summary, preview items plus remainder as the count,
    // a copy of the metadata (an empty object without any).
    static ScreenSnapshotModule moduleFor(const QString& moduleId, const QString& title, const std::optional<QString>& subtitle,
                                          qint64 previewItems, qint64 previewRemainder, const ordered_json& metadata);

    void setRegistryForTesting(ScreenContextRegistry* registry) { _registry = registry; }

signals:
    void changed();

private:
    void reregister(const QString& previousId);
    ScreenContextRegistry& registry() const;

    bool _complete = false;
    ScreenContextRegistry* _registry = nullptr;
    QString _moduleId;
    QString _title;
    QVariant _summary;
    int _items = 0;
    int _remainder = 0;
    QVariant _metadata;
};
