#pragma once
// The engine of one chat view: the transcript of one conversation, posting turns and interrupt
// answers, reading the streamed answer, loading and paging, background polling, and the artifact
// signals of a turn. One instance per chat view; it notifies its observers on every change.
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "services/chat_stream_framer.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QNetworkReply;
class ChatService;

// The transcript as a list model for the views; it reads the service's list.
class ChatMessageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ChatService")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        ConversationIdRole,
        ContentRole,
        RoleRole,
        DirectionRole,
        StatusRole,
        MessageTypeRole,
        InterruptIdRole,
        PayloadKindRole,
        IsPendingInterruptRole,
        IsProgressRole,
        ReasoningRole,
        ReasoningStepsRole,
        ToolProgressRole,
        SuggestedPromptsRole,
        ArtifactsRole,
        ThinkingLabelRole,
        AttachmentsRole,
        SenderNameRole,
        CreatedAtRole,
        MetadataRole
    };
    explicit ChatMessageListModel(ChatService* service);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    Q_INVOKABLE QVariantMap get(int row) const;

signals:
    void countChanged();

private:
    friend class ChatService;
    ChatService* _service;
};

// Process-wide: every conversation id a stream assigns; observers hear only a changed value.
class ConversationIdNotifier : public QObject {
    Q_OBJECT
public:
    std::optional<QString> value() const { return _value; }
    void setValue(const QString& id)
    {
        if (_value == id)
            return;
        _value = id;
        emit valueChanged(id);
    }
signals:
    void valueChanged(const QString& conversationId);

private:
    std::optional<QString> _value;
};

class ChatService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChatMessageListModel* messages READ messageModel CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSending READ isSending NOTIFY changed)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY changed)
    Q_PROPERTY(QString conversationTitle READ conversationTitleText NOTIFY changed)
    Q_PROPERTY(QString workflowStatus READ workflowStatusText NOTIFY changed)
    Q_PROPERTY(QString pollingStatus READ pollingStatusText NOTIFY changed)
    Q_PROPERTY(bool hasMoreMessages READ hasMoreMessages NOTIFY changed)
    Q_PROPERTY(bool isLoadingOlder READ isLoadingOlder NOTIFY changed)
    Q_PROPERTY(QString streamingReasoning READ streamingReasoning NOTIFY changed)
    Q_PROPERTY(QVariantList toolProgress READ toolProgressVariant NOTIFY changed)
    Q_PROPERTY(QVariantMap screenSnapshot READ screenSnapshotVariant NOTIFY changed)
    Q_PROPERTY(QVariantMap setupSessionContext READ setupSessionContextVariant NOTIFY changed)
    Q_PROPERTY(QVariantList artifacts READ artifactsVariant NOTIFY artifactsChanged)
    Q_PROPERTY(QVariantMap artifactPreOpen READ artifactPreOpenVariant NOTIFY artifactPreOpenChanged)
public:
    static constexpr int pageSize = 50;
    static constexpr qint64 interruptExpiryMs = 3600000;

    explicit ChatService(QObject* parent = nullptr);
    ~ChatService() override;

    // ---- observable state ----
    const QList<Message>& messages() const { return _messages; }
    ChatMessageListModel* messageModel() { return &_model; }
    bool isLoading() const { return _isLoading; }
    bool isSending() const { return _isSending; }
    bool isStreaming() const { return _isStreaming; }
    std::optional<QString> error() const { return _error; }
    std::optional<QString> conversationId() const { return _conversationId; }
    std::optional<QString> conversationTitle() const { return _conversationTitle; }
    std::optional<QString> workflowStatus() const { return _workflowStatus; }
    std::optional<QString> pollingStatus() const { return _pollingStatus; }
    std::optional<ScreenSnapshot> screenSnapshot() const { return _screenSnapshot; }
    std::optional<SetupSessionContext> setupSessionContext() const { return _setupSessionContext; }
    bool hasMoreMessages() const { return _hasMoreMessages; }
    bool isLoadingOlder() const { return _isLoadingOlder; }
    bool isPolling() const { return _pollTimer != nullptr; }
    bool isDisposed() const { return _disposed; }
    // The artifacts first announced in the current turn; the latest pre-open signal.
    const QList<BoundArtifact>& artifactsNotifier() const { return _artifacts; }
    const std::optional<ArtifactPreOpenSignal>& artifactPreOpenNotifier() const { return _artifactPreOpen; }
    static ConversationIdNotifier& newConversationNotifier();

    QString errorText() const { return _error.value_or(QString()); }
    QString conversationIdText() const { return _conversationId.value_or(QString()); }
    QString conversationTitleText() const { return _conversationTitle.value_or(QString()); }
    QString workflowStatusText() const { return _workflowStatus.value_or(QString()); }
    QString pollingStatusText() const { return _pollingStatus.value_or(QString()); }
    QString streamingReasoning() const;
    QVariantList toolProgressVariant() const;
    QVariantMap screenSnapshotVariant() const;
    QVariantMap setupSessionContextVariant() const;
    QVariantList artifactsVariant() const;
    QVariantMap artifactPreOpenVariant() const;

    // ---- turns and answers (false when refused or failed; failures go to `error`) ----
    QCoro::Task<bool> sendMessage(QString text, QList<Attachment> attachments = {},
                                  std::optional<ScreenSnapshot> screenSnapshot = std::nullopt);
    QCoro::Task<bool> sendMessageStreamed(QString text, QList<Attachment> attachments = {},
                                          std::optional<ScreenSnapshot> screenSnapshot = std::nullopt);
    QCoro::Task<bool> sendInterruptResponse(QString interruptId, QString action, ChatResumeEventPtr resumeEvent = {});
    QCoro::Task<bool> sendQuestionResponse(QString interruptId, QStringList selectedValues,
                                           std::optional<QString> freeText = std::nullopt,
                                           std::optional<bool> confirmed = std::nullopt);
    QCoro::Task<bool> refineStrategyDraft(QString interruptId, QString instructions);
    QCoro::Task<bool> finalizeStrategyDraft(QString interruptId, std::optional<QString> name = std::nullopt,
                                            std::optional<QString> narrative = std::nullopt);

    // ---- loading, paging, retry, lifecycle ----
    QCoro::Task<void> loadMessages(bool skipIfStreaming = false);
    QCoro::Task<bool> loadOlderMessages();
    QCoro::Task<void> retry();
    QCoro::Task<void> initializeConversation(QString conversationId);
    void initializeNewChat();
    void seedScreenSnapshot(const ScreenSnapshot& snapshot);
    // Stops the stream and polling and silences the service; the destructor calls it.
    void release();

    // ---- view entry points (fire and forget) ----
    Q_INVOKABLE void send(const QString& text);
    Q_INVOKABLE void answerInterrupt(const QString& interruptId, const QString& action);
    Q_INVOKABLE void answerQuestion(const QString& interruptId, const QStringList& selectedValues, const QVariant& freeText = {},
                                    const QVariant& confirmed = {});
    Q_INVOKABLE void refineDraft(const QString& interruptId, const QString& instructions);
    Q_INVOKABLE void finalizeDraft(const QString& interruptId, const QString& name = {}, const QString& narrative = {});
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadOlder();
    Q_INVOKABLE void retryLast();
    Q_INVOKABLE void openConversation(const QString& conversationId);
    Q_INVOKABLE void startNewChat();

    // ---- pure rules (public for tests) ----
    static bool isBroadcastProgress(const Message& m);
    static bool isSynthesisAck(const Message& m);
    static QList<Message> applyBroadcastOrdering(const QList<Message>& list);
    static QString domainFromUrl(const QString& url);
    static QString redactedBodyForLog(const ordered_json& body);
    struct OptimisticResolution {
        std::optional<QString> kind;
        std::optional<ordered_json> payload;
    };
    static OptimisticResolution deriveOptimisticResolution(const QString& action, const std::optional<QString>& payloadKind,
                                                           const ChatResumeEvent* event);
    QList<Message> processInterrupts(const QList<Message>& list);
    QString respondUrl() const;

    // ---- stream entry points, also driven directly by tests without a network ----
    // Opens a stream state for an answer with this placeholder (appended to the list).
    void beginStreamForTesting();
    void processStreamBytes(QByteArrayView bytes);
    void processStreamEnd();
    void processStreamError(const QString& description);

signals:
    void changed();
    void artifactsChanged();
    void artifactPreOpenChanged();

private:
    friend class ChatMessageListModel;
    struct FailedSend {
        QList<Attachment> attachments;
        QString text;
        std::optional<ScreenSnapshot> screenSnapshot;
    };
    struct StreamOpen {
        QNetworkReply* reply = nullptr;
        QString failure;  // empty on success
    };
    enum class StreamKind { turn, interruptAnswer };

    void _notify();
    void _setError(const QString& e)
    {
        _error = e;
        _notify();
    }
    void _clearError()
    {
        _error.reset();
        _notify();
    }
    void _setWorkflowStatus(std::optional<QString> s)
    {
        _workflowStatus = std::move(s);
        _notify();
    }

    // Transcript edits, keeping the list model in step.
    void _appendMessage(const Message& m);
    void _replaceMessageAt(int index, const Message& m);
    void _removeMessageAt(int index);
    void _resetMessages(QList<Message> list);
    void _setNormalizedMessages(const QList<Message>& list);
    int _indexOf(const QString& id) const;
    int _turnIndex() const { return _streamPlaceholderId.isEmpty() ? -1 : _indexOf(_streamPlaceholderId); }

    QCoro::Task<QList<QPair<QByteArray, QByteArray>>> _getAuthHeaders();
    QCoro::Task<StreamOpen> _openStream(QByteArray body, QString failurePrefix);
    void _attachStream(QNetworkReply* reply, StreamKind kind);
    void _cancelStream();
    void _onReadyRead();
    void _onStreamFinished();
    void _dispatchFrames(const QList<ChatStreamFrame>& frames);
    void _processV2Chunk(const ordered_json& event);
    void _finishStreaming();
    void _captureArtifacts(const ordered_json& event);
    void _appendReasoningStep(const QString& messageId, const QString& message, const QString& icon);
    void _maybeEmitArtifactPreOpen(const ordered_json* data, const ordered_json& metadata);
    void _handleInterruptEvent(const ordered_json& event, const ordered_json& metadata);
    void _handleToolProgress(const ordered_json& metadata);
    void _handleFinalMessage(const ordered_json& event, const ordered_json& metadata);
    void _handleEntityChanged(const ordered_json& event);
    void _supersedePendingInterrupts();
    QCoro::Task<bool> _sendInterruptResponseToAPI(QString command, QString interruptId, QString action,
                                                  ChatResumeEventPtr resumeEvent);
    QList<Message> _withStreamingMessagesKept(QList<Message> loaded) const;

    void _startAsyncPolling(const ordered_json& spec);
    void _stopPolling();
    QCoro::Task<void> _pollTick();
    void _resumeBroadcastPollingIfNeeded(const QList<Message>& loaded);

    ChatMessageListModel _model;
    QList<BoundArtifact> _artifacts;
    std::optional<ArtifactPreOpenSignal> _artifactPreOpen;
    QList<Message> _messages;
    bool _isLoading = false;
    bool _isSending = false;
    bool _isStreaming = false;
    std::optional<QString> _error;
    std::optional<QString> _conversationId;
    std::optional<QString> _conversationTitle;
    std::optional<ScreenSnapshot> _screenSnapshot;
    std::optional<SetupSessionContext> _setupSessionContext;
    QPointer<QNetworkReply> _streamReply;  // the open answer stream
    StreamKind _streamKind = StreamKind::turn;
    std::optional<QString> _workflowStatus;
    ChatStreamFramer _framer;
    QString _streamPlaceholderId;
    int _currentPage = 1;
    int _totalMessages = 0;
    bool _hasMoreMessages = false;
    bool _isLoadingOlder = false;
    quint64 _loadGeneration = 0;  // a newer load or a rebind drops the reply of an older one
    QTimer* _pollTimer = nullptr;
    qint64 _pollStartedAt = 0;
    bool _pollInFlight = false;
    bool _disposed = false;
    std::optional<QString> _pollingStatus;
    struct PollRun {
        QString conversationId;
        qint64 maxDuration = 300000;
        QHash<QString, QString> seen;
        bool firstTick = true;
    } _poll;
    std::optional<FailedSend> _lastFailedSend;
    QHash<QString, ordered_json> _optimisticResolutions;
    QSet<QString> _turnArtifactIds;
    QSet<QString> _turnPreOpenedFileNames;
    bool _finalizing = false;  // a strategy commit is waiting for its reply
};
