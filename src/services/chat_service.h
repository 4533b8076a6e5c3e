#pragma once
// The engine of one chat view: the transcript of one conversation, posting turns and interrupt
// answers, reading the streamed answer, loading and paging, background polling, and the artifact
// signals of a turn. One instance per chat view. The work is done by its parts (the list model
// that owns the transcript, the stream client, the event reducer, the interrupt rules and the
// broadcast poller); this class sequences them and tells its observers what changed, property
// by property.
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "services/chat/broadcast_poller.h"
#include "services/chat/chat_event_reducer.h"
#include "services/chat/chat_interrupt_rules.h"
#include "services/chat/chat_message_list_model.h"
#include "services/chat/chat_stream_client.h"
#include "services/chat/chat_stream_framer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>

struct ConversationFetch;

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
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY isStreamingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The error came from loading the conversation (the transcript has nothing to show); every
    // other error belongs to a turn and is shown beside the input, over the transcript as it is.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY errorChanged)
    // The last turn's answer broke off (it stalled or its stream failed): retryLast asks again.
    Q_PROPERTY(bool canRetryTurn READ canRetryTurn NOTIFY errorChanged)
    // How long an answer may send nothing before it ends with an error.
    Q_PROPERTY(int stallTimeoutMs READ stallTimeoutMs WRITE setStallTimeoutMs NOTIFY stallTimeoutChanged)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY conversationIdChanged)
    Q_PROPERTY(QString conversationTitle READ conversationTitleText NOTIFY conversationTitleChanged)
    // The loaded conversation's own record: when it was created and where it came from.
    Q_PROPERTY(QDateTime conversationCreatedAt READ conversationCreatedAt NOTIFY conversationRecordChanged)
    Q_PROPERTY(QString conversationSource READ conversationSource NOTIFY conversationRecordChanged)
    Q_PROPERTY(QString workflowStatus READ workflowStatusText NOTIFY workflowStatusChanged)
    Q_PROPERTY(QString pollingStatus READ pollingStatusText NOTIFY pollingStatusChanged)
    Q_PROPERTY(bool hasMoreMessages READ hasMoreMessages NOTIFY pagingChanged)
    Q_PROPERTY(bool isLoadingOlder READ isLoadingOlder NOTIFY pagingChanged)
    // The reader paged far back and the newest pages left the transcript; they come back through
    // loadNewer, one page at a time, or at once through showNewest.
    Q_PROPERTY(bool hasNewerMessages READ hasNewerMessages NOTIFY pagingChanged)
    Q_PROPERTY(bool isLoadingNewer READ isLoadingNewer NOTIFY pagingChanged)
    Q_PROPERTY(QString streamingReasoning READ streamingReasoning NOTIFY streamingReasoningChanged)
    Q_PROPERTY(QVariantList toolProgress READ toolProgressVariant NOTIFY toolProgressChanged)
    Q_PROPERTY(QVariantMap screenSnapshot READ screenSnapshotVariant NOTIFY screenSnapshotChanged)
    Q_PROPERTY(QVariantMap setupSessionContext READ setupSessionContextVariant NOTIFY setupSessionContextChanged)
    Q_PROPERTY(QVariantList artifacts READ artifactsVariant NOTIFY artifactsChanged)
    Q_PROPERTY(QVariantMap artifactPreOpen READ artifactPreOpenVariant NOTIFY artifactPreOpenChanged)
public:
    static constexpr int pageSize = 50;
    // How many pages the transcript holds at most while the reader pages through a long
    // conversation: pages far from the view leave it and are fetched again when wanted.
    static constexpr int windowPages = 8;
    // The longest text the service takes in a message, in characters: the composers stop there.
    static constexpr qsizetype maxMessageChars = 100000;
    // What a turn tells the service of the conversation (which keeps the whole of it itself): the
    // newest messages, at most historyLimit of them, in what the request's other fields leave of
    // turnBodyBytes; well inside what the service takes in one request (500 items in a list,
    // 384 KiB), where a command of maxMessageChars in any script (300 KB at most) still fits.
    static constexpr int historyLimit = 100;
    static constexpr qsizetype turnBodyBytes = 256 * 1024;
    static constexpr qint64 interruptExpiryMs = ChatInterruptRules::interruptExpiryMs;
    static constexpr int defaultStallTimeoutMs = 60000;
    // An answer event longer than this is read on a worker thread: reading a 10 MB event took
    // the window 1-2 s. Smaller ones are read where they arrive.
    static constexpr qsizetype offThreadEventChars = 256 * 1024;
    // The metadata key of an answer that ended before the assistant finished it, and its values.
    static constexpr const char* endedEarlyKey = "endedEarly";
    static constexpr const char* endedStopped = "stopped";
    static constexpr const char* endedStalled = "stalled";
    // The stream broke off or the service ended it with an error.
    static constexpr const char* endedFailed = "failed";

    explicit ChatService(QObject* parent = nullptr);
    ~ChatService() override;

    // ---- observable state ----
    const QList<Message>& messages() const { return _model.transcript().messages(); }
    ChatMessageListModel* messageModel() { return &_model; }
    bool isLoading() const { return _isLoading; }
    bool isSending() const { return _isSending; }
    bool isStreaming() const { return _isStreaming; }
    std::optional<QString> error() const { return _error; }
    bool loadFailed() const { return _error && _loadFailed; }
    bool canRetryTurn() const { return _error && _retryOffered && _lastFailedSend.has_value(); }
    int stallTimeoutMs() const { return _stallTimeoutMs; }
    void setStallTimeoutMs(int ms);
    std::optional<QString> conversationId() const { return _conversationId; }
    std::optional<QString> conversationTitle() const { return _conversationTitle; }
    std::optional<QString> workflowStatus() const { return _workflowStatus; }
    std::optional<QString> pollingStatus() const { return _poller.status(); }
    std::optional<ScreenSnapshot> screenSnapshot() const { return _screenSnapshot; }
    std::optional<SetupSessionContext> setupSessionContext() const { return _setupSessionContext; }
    bool hasMoreMessages() const { return _hasMoreMessages; }
    bool isLoadingOlder() const { return _isLoadingOlder; }
    bool hasNewerMessages() const { return _newestPage > 1; }
    bool isLoadingNewer() const { return _isLoadingNewer; }
    bool isPolling() const { return _poller.isPolling(); }
    bool isDisposed() const { return _disposed; }
    // The artifacts first announced in the current turn; the latest pre-open signal.
    const QList<BoundArtifact>& artifactsNotifier() const { return _artifacts; }
    const std::optional<ArtifactPreOpenSignal>& artifactPreOpenNotifier() const { return _artifactPreOpen; }
    static ConversationIdNotifier& newConversationNotifier();

    QString errorText() const { return _error.value_or(QString()); }
    QString conversationIdText() const { return _conversationId.value_or(QString()); }
    QString conversationTitleText() const { return _conversationTitle.value_or(QString()); }
    QDateTime conversationCreatedAt() const { return _conversationCreatedAt; }
    QString conversationSource() const { return _conversationSource; }
    QString workflowStatusText() const { return _workflowStatus.value_or(QString()); }
    QString pollingStatusText() const { return pollingStatus().value_or(QString()); }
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
    // The next newer page of a transcript whose newest pages left it.
    QCoro::Task<bool> loadNewerMessages();
    // Brings the newest page back when it left the transcript (the rest of the window goes).
    QCoro::Task<void> showNewestMessages();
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
    Q_INVOKABLE void loadNewer();
    Q_INVOKABLE void showNewest();
    Q_INVOKABLE void retryLast();
    // Stops the answer being written: the stream is dropped, what arrived stays, marked stopped.
    Q_INVOKABLE void stopAnswer();
    Q_INVOKABLE void openConversation(const QString& conversationId);
    Q_INVOKABLE void startNewChat();

    // ---- pure rules (public for tests) ----
    static bool isBroadcastProgress(const Message& m) { return ChatTranscript::isBroadcastProgress(m); }
    static bool isSynthesisAck(const Message& m) { return ChatTranscript::isSynthesisAck(m); }
    static QList<Message> applyBroadcastOrdering(const QList<Message>& list)
    {
        return ChatTranscript::applyBroadcastOrdering(list);
    }
    static QString domainFromUrl(const QString& url) { return ChatEventReducer::domainFromUrl(url); }
    static QString redactedBodyForLog(const ordered_json& body);
    using OptimisticResolution = ChatInterruptRules::OptimisticResolution;
    static OptimisticResolution deriveOptimisticResolution(const QString& action, const std::optional<QString>& payloadKind,
                                                           const ChatResumeEvent* event)
    {
        return ChatInterruptRules::deriveOptimisticResolution(action, payloadKind, event);
    }
    QList<Message> processInterrupts(const QList<Message>& list) { return _interrupts.processInterrupts(list); }
    QString respondUrl() const;

    // ---- stream entry points, also driven directly by tests without a network ----
    // Opens a stream state for an answer with this placeholder (appended to the list).
    void beginStreamForTesting();
    void processStreamBytes(QByteArrayView bytes);
    void processStreamEnd();
    void processStreamError(const QString& description);

signals:
    void isLoadingChanged();
    void isSendingChanged();
    void isStreamingChanged();
    void errorChanged();
    void conversationIdChanged();
    void conversationTitleChanged();
    void conversationRecordChanged();
    void workflowStatusChanged();
    void pollingStatusChanged();
    void pagingChanged();  // hasMoreMessages, isLoadingOlder, hasNewerMessages, isLoadingNewer
    void streamingReasoningChanged();
    void toolProgressChanged();
    void screenSnapshotChanged();
    void setupSessionContextChanged();
    void artifactsChanged();
    void artifactPreOpenChanged();
    void stallTimeoutChanged();

private:
    struct FailedSend {
        QList<Attachment> attachments;
        QString text;
        std::optional<ScreenSnapshot> screenSnapshot;
    };
    enum class StreamKind { turn, interruptAnswer };

    // Each setter writes one field and tells its observers when the value changed, never after
    // release.
    template <typename T>
    void _set(T& field, T value, void (ChatService::*signal)());
    void _setLoading(bool v) { _set(_isLoading, v, &ChatService::isLoadingChanged); }
    void _setSending(bool v) { _set(_isSending, v, &ChatService::isSendingChanged); }
    void _setStreaming(bool v) { _set(_isStreaming, v, &ChatService::isStreamingChanged); }
    void _setError(const QString& e, bool fromLoad = false, bool offerRetry = false);
    void _clearError() { _setError(QString()); }
    void _setWorkflowStatus(std::optional<QString> s)
    {
        _set(_workflowStatus, std::move(s), &ChatService::workflowStatusChanged);
    }
    void _clearWorkflowStatus() { _setWorkflowStatus(std::nullopt); }
    void _setConversationId(std::optional<QString> id);
    void _setLoadingOlder(bool v) { _set(_isLoadingOlder, v, &ChatService::pagingChanged); }
    void _setHasMoreMessages(bool v) { _set(_hasMoreMessages, v, &ChatService::pagingChanged); }
    void _setLoadingNewer(bool v) { _set(_isLoadingNewer, v, &ChatService::pagingChanged); }
    void _setNewestPage(int page) { _set(_newestPage, page, &ChatService::pagingChanged); }
    // The window of pages: which page each row the service gave came from, and dropping the
    // pages furthest from the reader once it holds more than windowPages.
    void _notePage(const QList<Message>& rows, int page);
    // A page of the open conversation; nothing when the service was disposed or a newer load
    // began while it was asked for (the caller checks that it still exists itself).
    QCoro::Task<std::optional<ConversationFetch>> _fetchPage(int page);
    // The rows of a fetched page not shown yet (rows without an id always count as new), each once:
    // messages that arrived since the first page shift the service's pages.
    QList<Message> _rowsNotShown(const QList<Message>& page) const;
    void _insertPage(const QList<Message>& rows, int page, bool atFront);
    void _resetPages(const QList<Message>& newest);
    void _dropNewestPages();
    void _dropOldestPages();
    // The rows of this session that left with the newest pages and that `page` holds no copy of.
    QList<Message> _keptRowsNotIn(const QList<Message>& page) const;
    static bool _pageHoldsCopy(const QList<Message>& page, const Message& m);
    // A turn starts from the newest end: it comes back first when the window left it.
    QCoro::Task<bool> _atNewestEnd();
    void _emit(void (ChatService::*signal)());

    ChatTranscript& _transcript() { return _model.transcript(); }
    void _setNormalizedMessages(const QList<Message>& list);
    int _turnIndex() const { return _turn.placeholderId.isEmpty() ? -1 : _model.transcript().indexOf(_turn.placeholderId); }
    void _beginTurn(const QString& workflowStatus);
    void _setTurnPlaceholder(const QString& id);
    void _onRowsChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

    void _attachStream(QNetworkReply* reply, StreamKind kind);
    // Opens the stream of a turn's answer. Empty when the service went, was disposed or the turn was
    // stopped while it opened (a reply then is let go, and `takenWhenStopped` says the service had
    // taken the request); a refused open comes back with its failure.
    QCoro::Task<std::optional<ChatStreamClient::StreamOpen>> _openTurnStream(QByteArray body, QString failurePrefix, quint64 turn,
                                                                             bool* takenWhenStopped = nullptr);
    // The answer's placeholder joins the transcript and the opened stream writes into it.
    void _beginAnswer(const Message& placeholder, QNetworkReply* reply, StreamKind kind);
    // What the stream delivered, applied strictly in order: while a long event is read off the
    // main thread, the events, the end and the errors that came after it wait behind it.
    struct StreamStep {
        enum Kind { events, bodyEnd, failure };
        Kind kind = events;
        QList<ChatStreamFrame> frames;
        QString error;
    };
    void _queueStep(StreamStep step);
    void _runSteps();
    void _readOffThread(const QString& line);
    void _onEventRead(quint64 generation, const std::optional<ChatStreamFrame>& frame);
    void _endStream();
    void _failStream(const QString& description);
    void _dispatchFrames(const QList<ChatStreamFrame>& frames);
    void _apply(const ChatEventOutcome& outcome);
    void _handleEntityChanged(const ChatEntityChangedSseEvent& change);
    void _finishStreaming();
    // A new conversation is named by the service with its first turn: the name is read once that
    // turn's answer has ended, so the page's title follows it. A service may name it a while
    // after the answer: while the name is missing it is read again after each of these waits
    // (one reading at a time; a turn ending meanwhile starts none of its own).
    QCoro::Task<void> _readTitleIfMissing();
    static constexpr std::array<int, 3> titleRetryMs{2000, 5000, 15000};
    bool _readingTitle = false;
    void _onStalled();
    // Marks the answer being written as ended before the assistant finished it.
    void _markTurnEnded(const char* how);
    // Merges a fresh newest page into the transcript: older pages stay, and rows the client holds
    // that the page lacks (cards of this session) stay where they stand.
    QList<Message> _mergedWithNewestPage(const QList<Message>& page) const;
    QCoro::Task<bool> _sendInterruptResponseToAPI(QString command, QString interruptId, QString action,
                                                  ChatResumeEventPtr resumeEvent);
    QList<Message> _withStreamingMessagesKept(QList<Message> loaded) const;

    void _startAsyncPolling(const ordered_json& request) { _poller.start(request, messages()); }
    void _stopPolling() { _poller.stop(); }
    void _onReportChanged(const Message& report);
    void _resumeBroadcastPollingIfNeeded(const QList<Message>& loaded);

    ChatMessageListModel _model;
    ChatStreamClient _stream;
    ChatStreamFramer _framer;
    ChatInterruptRules _interrupts;
    BroadcastPoller _poller;
    ChatTurn _turn;
    StreamKind _streamKind = StreamKind::turn;

    QList<BoundArtifact> _artifacts;
    std::optional<ArtifactPreOpenSignal> _artifactPreOpen;
    bool _isLoading = false;
    bool _isSending = false;
    bool _isStreaming = false;
    std::optional<QString> _error;
    std::optional<QString> _conversationId;
    std::optional<QString> _conversationTitle;
    QDateTime _conversationCreatedAt;
    QString _conversationSource;
    std::optional<ScreenSnapshot> _screenSnapshot;
    std::optional<SetupSessionContext> _setupSessionContext;
    std::optional<QString> _workflowStatus;
    int _currentPage = 1;  // the oldest page shown
    int _newestPage = 1;   // the newest page shown
    bool _isLoadingNewer = false;
    QHash<QString, int> _pageOf;  // the page each row the service gave came from
    QList<Message> _keptNewest;   // rows of this session that left with the newest pages
    int _totalMessages = 0;
    bool _hasMoreMessages = false;
    bool _isLoadingOlder = false;
    quint64 _loadGeneration = 0;  // a newer load or a rebind drops the reply of an older one
    bool _disposed = false;
    std::optional<FailedSend> _lastFailedSend;
    std::optional<FailedSend> _turnRequest;  // what the turn being answered asked
    bool _loadFailed = false;
    bool _retryOffered = false;
    quint64 _turnGeneration = 0;  // a stop retires the turn whose stream is still opening
    int _stallTimeoutMs = defaultStallTimeoutMs;
    QTimer _stallTimer;
    // Hands the pages a finished answer freed back to the system once its views settled.
    QTimer _releaseTimer;
    QList<StreamStep> _waitingSteps;
    bool _reading = false;           // a long event is being read off the main thread
    quint64 _streamGeneration = 0;   // an ended stream drops the event still being read for it
    bool _finalizing = false;        // a strategy commit is waiting for its reply
    QSet<QString> _committedDrafts;  // strategy drafts whose setup session committed
};
