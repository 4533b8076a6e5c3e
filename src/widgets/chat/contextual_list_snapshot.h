#pragma once
// What a list page tells the assistant about the list on screen: while it exists, it keeps a
// one-module snapshot builder of its items registered with the active screen context (without a
// route, so the last list to register is the one sent). Going away it clears the registration only
// while it is still its own, so a list that closes after another page registered leaves that
// page's snapshot in place.
#include "core/qml_properties.h"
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
    WRITE_PROPERTY(QVariantList, items, setItems, paramsChanged, _items)
    WRITE_PROPERTY(QString, source, setSource, paramsChanged, _source)
    WRITE_PROPERTY(QString, moduleId, setModuleId, paramsChanged, _moduleId)
    WRITE_PROPERTY(QString, title, setTitle, paramsChanged, _title)
    WRITE_PROPERTY(QString, envelopeKey, setEnvelopeKey, paramsChanged, _envelopeKey)
    // The module's summary for a non-empty list (empty: none).
    WRITE_PROPERTY(QString, summary, setSummary, paramsChanged, _summary)
    WRITE_PROPERTY(QString, emptySummary, setEmptySummary, paramsChanged, _emptySummary)
    WRITE_PROPERTY(ActiveScreenContext*, context, setContext, paramsChanged, _context)
public:
    explicit ContextualListSnapshot(QObject* parent = nullptr);
    ~ContextualListSnapshot() override;

    void setItems(const QVariantList& v);
    void setSource(const QString& v);
    void setModuleId(const QString& v);
    void setTitle(const QString& v);
    void setEnvelopeKey(const QString& v);
    void setSummary(const QString& v);
    void setEmptySummary(const QString& v);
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
