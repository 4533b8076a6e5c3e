#pragma once
// What a list page tells the assistant about the list on screen: while it exists, it keeps a
// one-module snapshot builder of its items registered with the active screen context (without a
// route, so the last list to register is the one sent). Going away it clears the registration only
// while it is still its own, so a list that closes after another page registered leaves that
// page's snapshot in place.
#include "state/active_screen_context.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ContextualListSnapshot : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The items as the JSON objects the snapshot carries, in list order.
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY paramsChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY paramsChanged)
    Q_PROPERTY(QString moduleId READ moduleId WRITE setModuleId NOTIFY paramsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY paramsChanged)
    Q_PROPERTY(QString envelopeKey READ envelopeKey WRITE setEnvelopeKey NOTIFY paramsChanged)
    // The module's summary for a non-empty list (empty: none).
    Q_PROPERTY(QString summary READ summary WRITE setSummary NOTIFY paramsChanged)
    Q_PROPERTY(QString emptySummary READ emptySummary WRITE setEmptySummary NOTIFY paramsChanged)
    Q_PROPERTY(ActiveScreenContext* context READ context WRITE setContext NOTIFY paramsChanged)
public:
    explicit ContextualListSnapshot(QObject* parent = nullptr);
    ~ContextualListSnapshot() override;

    QVariantList items() const { return _items; }
    void setItems(const QVariantList& v);
    QString source() const { return _source; }
    void setSource(const QString& v);
    QString moduleId() const { return _moduleId; }
    void setModuleId(const QString& v);
    QString title() const { return _title; }
    void setTitle(const QString& v);
    QString envelopeKey() const { return _envelopeKey; }
    void setEnvelopeKey(const QString& v);
    QString summary() const { return _summary; }
    void setSummary(const QString& v);
    QString emptySummary() const { return _emptySummary; }
    void setEmptySummary(const QString& v);
    ActiveScreenContext* context() const { return _context; }
    void setContext(ActiveScreenContext* context);

    ScreenSnapshot buildSnapshot() const;
    // Registers now (QML registers after the first frame on its own).
    void registerNow();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paramsChanged();

private:
    void changed();

    QVariantList _items;
    QString _source;
    QString _moduleId;
    QString _title;
    QString _envelopeKey;
    QString _summary;
    QString _emptySummary;
    QPointer<ActiveScreenContext> _context;
    ScreenSnapshotBuilder _builder;
    bool _complete = false;
};
