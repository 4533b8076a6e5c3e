#pragma once
// The view models behind the approval cards of a conversation: the typed approval card, the
// batch card, the question card and the plain card. Each reads its interrupt message from the
// conversation's ChatService (or from a message given directly), keeps the operator's unsent
// answer in the conversation's ApprovalDraftStore and answers through the service.
#include "core/qml_properties.h"
#include "models/approvals/multi_item_hitl.h"
#include "models/approvals/payload_kind_registry.h"
#include "models/service_text_limits.h"
#include "services/chat_service.h"
#include "view_models/approvals/approval_draft_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class InterruptCardModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    WRITE_PROPERTY(ChatService*, service, setService, sourceChanged, _service)
    WRITE_PROPERTY(QString, messageId, setMessageId, sourceChanged, _messageId)
    Q_PROPERTY(QVariantMap message READ messageVariant WRITE setMessageVariant NOTIFY sourceChanged)
    READ_PROPERTY(bool, hasMessage, changed, _message.has_value())
    READ_PROPERTY(QString, proposalId, changed, _message ? Approvals::proposalIdOf(*_message) : QString())
    READ_PROPERTY(QString, content, changed, _message ? _message->content : QString())
    Q_PROPERTY(bool actionable READ actionable NOTIFY changed)
    COMPUTED_PROPERTY(bool, busy, changed)
    // Which card the transcript shows for the message now (see ApprovalCards::name).
    COMPUTED_PROPERTY(QString, cardKind, changed)
public:
    explicit InterruptCardModel(QObject* parent = nullptr);

    void setService(ChatService* service);
    void setMessageId(const QString& id);
    QVariantMap messageVariant() const { return _messageVariant; }
    void setMessageVariant(const QVariantMap& message);
    // The message itself, for callers in C++.
    void setMessage(const Message& message);

    const std::optional<Message>& currentMessage() const { return _message; }
    // A card answers only a pending interrupt it can read; a settled one never.
    virtual bool actionable() const { return _message && !Approvals::isSettledInterrupt(*_message); }

    ApprovalDraftStore* store() const;

signals:
    void sourceChanged();
    void changed();

protected:
    // Sends the card's answer for proposal `id` through the chat service, the proposal marked busy
    // in the draft store meanwhile; false without a service. Nothing of the card is touched once
    // the send began: the card may be gone when it ends.
    using Send = std::function<QCoro::Task<bool>(ChatService& service, QString id)>;
    QCoro::Task<bool> sendWhileBusy(QString id, Send send);
    virtual void refresh() {}
    void setBusy(bool busy);
    void resolve();

private:
    void _onStoreChanged(const QString& interruptId);
    // Listens to the store the card's answers are kept in now.
    void _followStore();
    void _onRowsChanged(const QModelIndex& first, const QModelIndex& last);
    void _onRowsMoved();
    QPointer<ChatService> _service;
    QString _messageId;
    QVariantMap _messageVariant;
    std::optional<Message> _directMessage;
    std::optional<Message> _message;
    ApprovalDraftStore* _ownStore = nullptr;
    QPointer<ApprovalDraftStore> _followed;
    QMetaObject::Connection _storeConnection;
    QList<QMetaObject::Connection> _serviceConnections;
};

// The typed approval card: header, the kind's body, and Approve and Decline.
class HitlInterruptCardModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payloadKind READ payloadKind WRITE setPayloadKind NOTIFY changed)
    READ_PROPERTY(bool, handled, changed, _entry != nullptr)
    COMPUTED_PROPERTY(QString, unhandledText, changed)
    READ_PROPERTY(QString, cardType, changed, _body.cardType)
    READ_PROPERTY(QString, heading, changed, _body.heading)
    READ_PROPERTY(QString, fallbackSentence, changed, _body.fallbackSentence)
    READ_PROPERTY(bool, showsFallback, changed, handled() && _body.showsFallback())
    READ_PROPERTY(bool, canApprove, changed, actionable() && _body.canApprove())
    COMPUTED_PROPERTY(QVariantList, entries, changed)
    READ_PROPERTY(int, entryCount, changed, int(_body.entries.size()))
    READ_PROPERTY(int, revision, changed, _revision)
public:
    explicit HitlInterruptCardModel(QObject* parent = nullptr);

    QString payloadKind() const;
    void setPayloadKind(const QString& kind);
    bool actionable() const override { return handled() && InterruptCardModel::actionable(); }

    // The current value of an embedded card's field: the operator's edit, else the start value.
    Q_INVOKABLE QString field(int entry, const QString& name) const;
    Q_INVOKABLE void setField(int entry, const QString& name, const QString& value);
    // The most characters a field takes, as the service holds what an answer carries: a name or
    // a title 2,000, any other text 100,000. A longer one would be refused on Approve.
    Q_INVOKABLE static int fieldLimit(const QString& name);
    static constexpr int maxNameChars = ServiceTextLimits::nameChars;
    static constexpr int maxTextChars = ServiceTextLimits::textChars;
    // A summary line of an embedded card ("targetSummary" ...) as its fields now stand, edits
    // included; the entry's own line for kinds whose summaries follow no field.
    Q_INVOKABLE QString summary(int entry, const QString& key) const;
    Q_INVOKABLE void approve() { approveTask(); }
    Q_INVOKABLE void decline() { declineTask(); }

    // The events Approve and Decline would send now (none for an unhandled kind).
    ChatResumeEventPtr confirmEvent() const;
    ChatResumeEventPtr cancelEvent() const;
    QCoro::Task<bool> approveTask();
    QCoro::Task<bool> declineTask();

signals:
    // Every answer the card sends, before it goes to the service.
    void responded(const QString& action, const QVariantMap& resumeEvent);

protected:
    void refresh() override;

private:
    QCoro::Task<bool> _answer(QString action, ChatResumeEventPtr event);
    std::optional<ChatPayloadKind> _kind() const;
    QString _kindOverride;
    const PayloadKindEntry* _entry = nullptr;
    HitlPayloadController _controller;
    ProposalBody _body;
    int _revision = 0;
};

// A batch of proposed actions decided one by one and answered together.
class ArtifactPanelController;
class MultiItemHitlCardModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, caption, changed, MultiItemHitl::caption(int(_items.size())))
    COMPUTED_PROPERTY(QString, ruleName, changed)
    COMPUTED_PROPERTY(QString, header, changed)
    READ_PROPERTY(bool, showBlanket, changed, _items.size() >= 2)
    VALUE_PROPERTY(bool, expandedLayout, setExpandedLayout, changed, _expandedLayout)
    READ_PROPERTY(bool, showBanner, changed, MultiItemHitl::showsBanner(_items, _expandedLayout))
    // QML has no 64-bit integer type; a double holds every count a user could review exactly.
    Q_PROPERTY(double totalActions READ totalActionsForView NOTIFY changed)
    READ_PROPERTY(QString, csvUrl, changed, MultiItemHitl::findCsvUrl(_items).value_or(QString()))
    COMPUTED_PROPERTY(QVariantList, items, changed)
    COMPUTED_PROPERTY(bool, allDecided, changed)
    READ_PROPERTY(bool, canSubmit, changed, actionable() && allDecided())
public:
    explicit MultiItemHitlCardModel(QObject* parent = nullptr);

    qint64 totalActions() const { return MultiItemHitl::computeTotalActions(_items); }
    double totalActionsForView() const { return static_cast<double>(totalActions()); }

    Q_INVOKABLE void setDecision(const QString& itemId, const QString& decision);
    Q_INVOKABLE void setBlanket(const QString& decision);
    Q_INVOKABLE QString feedback(const QString& itemId) const;
    Q_INVOKABLE void setFeedback(const QString& itemId, const QString& text);
    Q_INVOKABLE void toggleExpanded(const QString& itemId);
    Q_INVOKABLE void submit() { submitTask(); }
    // "Review all N posts": the batch's review spreadsheet opens in the artifact panel (the app's,
    // or `panel` when given). A failed open closes the panel unless a newer load began meanwhile,
    // and says so while the card lives.
    Q_INVOKABLE void openReview(ArtifactPanelController* panel = nullptr);
    QCoro::Task<void> openReviewTask(ArtifactPanelController* panel);

    QString answerText() const;
    QCoro::Task<bool> submitTask();

signals:
    void submitted(const QString& interruptId, const QString& answer);

protected:
    void refresh() override;

private:
    MultiItemDecisions* _decisions() const;
    QList<MultiItemHitlItem> _items;
    bool _expandedLayout = false;
};

// A question from the assistant, answered with an answer-question event.
class QuestionCardMessageModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, valid, changed, _payload.has_value())
    COMPUTED_PROPERTY(QString, fallbackText, changed)
    COMPUTED_PROPERTY(QString, kind, changed)
    READ_PROPERTY(QString, question, changed, _payload ? _payload->question : QString())
    COMPUTED_PROPERTY(QVariantList, options, changed)
    READ_PROPERTY(int, minSelections, changed,
                  _payload ? int(std::clamp<qint64>(_payload->minSelections.value_or(0), 0, 1000)) : 0)
    READ_PROPERTY(int, maxSelections, changed,
                  _payload ? int(std::clamp<qint64>(_payload->maxSelections.value_or(0), 0, 1000)) : 0)
    READ_PROPERTY(bool, allowFreeText, changed, _payload && _payload->allowFreeText)
public:
    explicit QuestionCardMessageModel(QObject* parent = nullptr);
    bool actionable() const override { return valid() && InterruptCardModel::actionable(); }

    // response: {selectedValues, freeText?, confirmed?} as the question card hands it over.
    Q_INVOKABLE void submit(const QVariantMap& response) { submitTask(response); }
    // The answer begun on this question and not sent ({selected, text}), kept by the
    // conversation: a card made again for it (scrolled back into view) takes it up. Null when
    // nothing was picked or typed.
    Q_INVOKABLE QVariant keptAnswer() const;
    Q_INVOKABLE void keepAnswer(const QStringList& selected, const QString& text);
    QCoro::Task<bool> submitTask(QVariantMap response);

signals:
    void responded(const QVariantMap& resumeEvent);

protected:
    void refresh() override;

private:
    std::optional<QuestionCardPayloadV1> _payload;
    QString _reason;
};

// The plain approval card: the assistant's text, Approve and Decline as bare answers.
class ChatInterruptCardModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, text, changed, content().trimmed())
public:
    explicit ChatInterruptCardModel(QObject* parent = nullptr) : InterruptCardModel(parent) {}
    Q_INVOKABLE void approve() { _respond(Approvals::plainApprove()); }
    Q_INVOKABLE void decline() { _respond(Approvals::plainReject()); }

signals:
    void responded(const QString& interruptId, const QString& action);

private:
    void _respond(const QString& action);
};

// The slot of one transcript message: follows the message's own row and says which card it takes.
class InterruptCardSlotModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit InterruptCardSlotModel(QObject* parent = nullptr) : InterruptCardModel(parent) {}
};

// Which card the transcript shows for a message: "none", "resolvedBar", "typed", "question",
// "strategyDraft", "multiItem" or "plain".
class ApprovalCards {
public:
    static QString name(Approvals::InterruptCard card);
};
