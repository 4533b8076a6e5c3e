#pragma once
// Keeps one dashboard tile's module in the dashboard's screen context while the tile is shown.
// Each scope registers as itself, so two tiles of one module never remove each other's entry.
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
    Q_PROPERTY(QString moduleId READ moduleId WRITE setModuleId NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QVariant summary READ summary WRITE setSummary NOTIFY changed)
    Q_PROPERTY(int previewItemCount READ previewItemCount WRITE setPreviewItemCount NOTIFY changed)
    Q_PROPERTY(int previewRemainder READ previewRemainder WRITE setPreviewRemainder NOTIFY changed)
    Q_PROPERTY(QVariant metadata READ metadata WRITE setMetadata NOTIFY changed)
public:
    explicit ScreenContextScope(QObject* parent = nullptr);
    ~ScreenContextScope() override;

    QString moduleId() const { return _moduleId; }
    void setModuleId(const QString& id);
    QString title() const { return _title; }
    void setTitle(const QString& t);
    QVariant summary() const { return _summary; }
    void setSummary(const QVariant& s);
    int previewItemCount() const { return _items; }
    void setPreviewItemCount(int n);
    int previewRemainder() const { return _remainder; }
    void setPreviewRemainder(int n);
    QVariant metadata() const { return _metadata; }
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
