#pragma once
// "Broadcast Details" ("/broadcast/saga/:sagaId"): one saga with its posts, loaded once (and again
// from "Try Again"); the link back to its conversation, the live posts' links, and the snapshot
// the assistant is told about ("broadcasts.detail").
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "view_models/async_view_model.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class BroadcastSagaViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QVariantMap, detail, detailChanged, _detail)
    READ_PROPERTY(bool, hasRecord, detailChanged, _record.has_value())
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load broadcast details");

    explicit BroadcastSagaViewModel(QObject* parent = nullptr);

    const std::optional<ordered_json>& record() const { return _record; }
    QString sagaId() const { return _sagaId; }

    // The route's saga id and conversation id (`hasConversation`: the query names it at all).
    Q_INVOKABLE void start(const QString& sagaId, const QString& conversationId, bool hasConversation);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openConversation();
    // Opens a post's live address in the browser, only when it is an http or https address.
    Q_INVOKABLE bool openLivePost(const QString& url);
    Q_INVOKABLE void bindScreenContext(SingleEntityScreenContext* context);
    // The envelope of the snapshot; none until the saga is loaded.
    std::optional<ordered_json> serialize() const;

signals:
    void detailChanged();
    void pushRoute(const QString& location);

private:
    QString _sagaId;
    QString _routeConversationId;
    bool _routeHasConversation = false;
    std::optional<ordered_json> _record;
    QVariantMap _detail;
};
