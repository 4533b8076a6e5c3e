#pragma once
// The view models behind the approval cards of a conversation: the typed approval card, the
// batch card, the question card and the plain card. Each reads its interrupt message from the
// conversation's ChatService (or from a message given directly), keeps the operator's unsent
// answer in the service's ApprovalDraftStore and answers through the service.
#include "models/approvals/multi_item_hitl.h"
#include "models/approvals/payload_kind_registry.h"
#include "services/chat_service.h"
#include "view_models/approvals/approval_draft_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class InterruptCardModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ChatService* service READ service WRITE setService NOTIFY sourceChanged)
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY sourceChanged)
    Q_PROPERTY(QVariantMap message READ messageVariant WRITE setMessageVariant NOTIFY sourceChanged)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY changed)
    Q_PROPERTY(QString proposalId READ proposalId NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool actionable READ actionable NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString cardKind READ cardKind NOTIFY changed)
public:
    explicit InterruptCardModel(QObject* parent = nullptr);

    ChatService* service() const { return _service; }
    void setService(ChatService* service);
    QString messageId() const { return _messageId; }
    void setMessageId(const QString& id);
    QVariantMap messageVariant() const { return _messageVariant; }
    void setMessageVariant(const QVariantMap& message);
    // The message itself, for callers in C++.
    void setMessage(const Message& message);

    bool hasMessage() const { return _message.has_value(); }
    const std::optional<Message>& currentMessage() const { return _message; }
    QString proposalId() const { return _message ? Approvals::proposalIdOf(*_message) : QString(); }
    QString content() const { return _message ? _message->content : QString(); }
    // A card answers only a pending interrupt it can read; a settled one never.
    virtual bool actionable() const { return _message && !Approvals::isSettledInterrupt(*_message); }
    bool busy() const;
    // Which card the transcript shows for the message now (see ApprovalCards::name).
    QString cardKind() const;

    ApprovalDraftStore* store() const;

signals:
    void sourceChanged();
    void changed();

protected:
    virtual void refresh() {}
    void setBusy(bool busy);
    void resolve();

private:
    void _onStoreChanged(const QString& interruptId);
    void _onRowsChanged(const QModelIndex& first, const QModelIndex& last);
    void _onRowsMoved();
    QPointer<ChatService> _service;
    QString _messageId;
    QVariantMap _messageVariant;
    std::optional<Message> _directMessage;
    std::optional<Message> _message;
    ApprovalDraftStore* _ownStore = nullptr;
    QList<QMetaObject::Connection> _serviceConnections;
};

// The typed approval card: header, the kind's body, and Approve and Decline.
class HitlInterruptCardModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString payloadKind READ payloadKind WRITE setPayloadKind NOTIFY changed)
    Q_PROPERTY(bool handled READ handled NOTIFY changed)
    Q_PROPERTY(QString unhandledText READ unhandledText NOTIFY changed)
    Q_PROPERTY(QString cardType READ cardType NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString fallbackSentence READ fallbackSentence NOTIFY changed)
    Q_PROPERTY(bool showsFallback READ showsFallback NOTIFY changed)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit HitlInterruptCardModel(QObject* parent = nullptr);

    QString payloadKind() const;
    void setPayloadKind(const QString& kind);
    bool handled() const { return _entry != nullptr; }
    QString unhandledText() const;
    QString cardType() const { return _body.cardType; }
    QString heading() const { return _body.heading; }
    QString fallbackSentence() const { return _body.fallbackSentence; }
    bool showsFallback() const { return handled() && _body.showsFallback(); }
    bool canApprove() const { return actionable() && _body.canApprove(); }
    bool actionable() const override { return handled() && InterruptCardModel::actionable(); }
    QVariantList entries() const;
    int entryCount() const { return int(_body.entries.size()); }
    int revision() const { return _revision; }

    // The current value of an embedded card's field: the operator's edit, else the start value.
    Q_INVOKABLE QString field(int entry, const QString& name) const;
    Q_INVOKABLE void setField(int entry, const QString& name, const QString& value);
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
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString ruleName READ ruleName NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(bool showBlanket READ showBlanket NOTIFY changed)
    Q_PROPERTY(bool expandedLayout READ expandedLayout WRITE setExpandedLayout NOTIFY changed)
    Q_PROPERTY(bool showBanner READ showBanner NOTIFY changed)
    // QML has no 64-bit integer type; a double holds every count a user could review exactly.
    Q_PROPERTY(double totalActions READ totalActionsForView NOTIFY changed)
    Q_PROPERTY(QString csvUrl READ csvUrl NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(bool allDecided READ allDecided NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
public:
    explicit MultiItemHitlCardModel(QObject* parent = nullptr);

    QString caption() const { return MultiItemHitl::caption(int(_items.size())); }
    QString ruleName() const;
    QString header() const;
    bool showBlanket() const { return _items.size() >= 2; }
    bool expandedLayout() const { return _expandedLayout; }
    void setExpandedLayout(bool expanded);
    bool showBanner() const { return MultiItemHitl::showsBanner(_items, _expandedLayout); }
    qint64 totalActions() const { return MultiItemHitl::computeTotalActions(_items); }
    double totalActionsForView() const { return static_cast<double>(totalActions()); }
    QString csvUrl() const { return MultiItemHitl::findCsvUrl(_items).value_or(QString()); }
    QVariantList items() const;
    bool allDecided() const;
    bool canSubmit() const { return actionable() && allDecided(); }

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
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY changed)
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(int minSelections READ minSelections NOTIFY changed)
    Q_PROPERTY(int maxSelections READ maxSelections NOTIFY changed)
    Q_PROPERTY(bool allowFreeText READ allowFreeText NOTIFY changed)
public:
    explicit QuestionCardMessageModel(QObject* parent = nullptr);
    bool valid() const { return _payload.has_value(); }
    QString fallbackText() const;
    QString kind() const;
    QString question() const { return _payload ? _payload->question : QString(); }
    QVariantList options() const;
    int minSelections() const { return _payload ? int(std::clamp<qint64>(_payload->minSelections.value_or(0), 0, 1000)) : 0; }
    int maxSelections() const { return _payload ? int(std::clamp<qint64>(_payload->maxSelections.value_or(0), 0, 1000)) : 0; }
    bool allowFreeText() const { return _payload && _payload->allowFreeText; }
    bool actionable() const override { return valid() && InterruptCardModel::actionable(); }

    // response: {selectedValues, freeText?, confirmed?} as the question card hands it over.
    Q_INVOKABLE void submit(const QVariantMap& response) { submitTask(response); }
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
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    explicit ChatInterruptCardModel(QObject* parent = nullptr) : InterruptCardModel(parent) {}
    QString text() const { return content().trimmed(); }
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
