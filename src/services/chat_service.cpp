#include "services/chat_service.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "models/json_variant.h"
#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "services/auth_service.h"
#include "services/conversation_service.h"
#include "services/dio_client.h"
#include "services/preferences.h"
#include "services/secure_store.h"
#include "services/entity_changes.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace {
const ordered_json& emptyObject()
{
    static const ordered_json e = ordered_json::object();
    return e;
}

// Epoch milliseconds, unique within the process so that ids made in one millisecond differ.
qint64 uniqueMs()
{
    static qint64 last = 0;
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now <= last)
        now = last + 1;
    last = now;
    return now;
}

QString nowIso() { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs); }

bool metaTypeIs(const Message& m, const char* type)
{
    const auto* t = Json::field(m.meta(), "type");
    return t && t->is_string() && t->get_ref<const std::string&>() == type;
}

std::optional<QString> strictText(const ordered_json* j, std::string_view key)
{
    return j ? StrictJson::optString(*j, key) : std::nullopt;
}

QString boolText(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? Json::qstr(f->dump()) : QStringLiteral("null");
}

// Resolves when the reply's headers are in or the reply has ended, whichever comes first.
class ReplyGate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

QCoro::Task<void> waitForHeaders(QNetworkReply* reply)
{
    if (reply->isFinished() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_return;
    ReplyGate gate;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &gate, &ReplyGate::opened);
    QObject::connect(reply, &QNetworkReply::finished, &gate, &ReplyGate::opened);
    co_await qCoro(&gate, &ReplyGate::opened);
}

const QRegularExpression& completionPattern()
{
    static const QRegularExpression re(QStringLiteral("Completed|Failed|Partial"));
    return re;
}
}  // namespace

// ---------------------------------------------------------------- list model

ChatMessageListModel::ChatMessageListModel(ChatService* service) : QAbstractListModel(service), _service(service) {}

int ChatMessageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_service->_messages.size());
}

QHash<int, QByteArray> ChatMessageListModel::roleNames() const
{
    return {{IdRole, "messageId"},
            {ConversationIdRole, "conversationId"},
            {ContentRole, "content"},
            {RoleRole, "role"},
            {DirectionRole, "direction"},
            {StatusRole, "status"},
            {MessageTypeRole, "messageType"},
            {InterruptIdRole, "interruptId"},
            {PayloadKindRole, "payloadKind"},
            {IsPendingInterruptRole, "isPendingInterrupt"},
            {IsProgressRole, "isProgress"},
            {ReasoningRole, "reasoning"},
            {ReasoningStepsRole, "reasoningSteps"},
            {ToolProgressRole, "toolProgressSources"},
            {SuggestedPromptsRole, "suggestedPrompts"},
            {ArtifactsRole, "artifacts"},
            {ThinkingLabelRole, "thinkingLabel"},
            {AttachmentsRole, "attachments"},
            {SenderNameRole, "senderName"},
            {CreatedAtRole, "createdAt"},
            {MetadataRole, "metadata"}};
}

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _service->_messages.size())
        return {};
    const Message& m = _service->_messages.at(index.row());
    auto list = [](const QList<ordered_json>& items) {
        QVariantList out;
        for (const auto& i : items)
            out << Json::toVariant(i);
        return out;
    };
    switch (role) {
    case IdRole: return m.id;
    case ConversationIdRole: return m.conversationId;
    case ContentRole: return m.content;
    case RoleRole: return m.role();
    case DirectionRole: return WireEnum::name(m.direction);
    case StatusRole: return WireEnum::name(m.status);
    case MessageTypeRole: return m.messageType.value_or(QString());
    case InterruptIdRole: return m.interruptId.value_or(QString());
    case PayloadKindRole: return Json::string(m.meta(), "payloadKind");
    case IsPendingInterruptRole: return m.isPendingInterrupt();
    case IsProgressRole: return m.isProgress();
    case ReasoningRole: return m.reasoning.value_or(QString());
    case ReasoningStepsRole: return list(m.reasoningSteps());
    case ToolProgressRole: return list(m.toolProgressSources());
    case SuggestedPromptsRole: return m.suggestedPrompts();
    case ArtifactsRole: {
        QVariantList out;
        for (const auto& a : m.artifacts())
            out << Json::toVariant(a.toJson());
        return out;
    }
    case ThinkingLabelRole: return m.thinkingDurationLabel().value_or(QString());
    case AttachmentsRole: {
        QVariantList out;
        for (const auto& a : m.attachments.value_or(QList<Attachment>{}))
            out << Json::toVariant(a.toJson());
        return out;
    }
    case SenderNameRole: return m.senderName.value_or(QString());
    case CreatedAtRole: return m.createdAt;
    case MetadataRole: return Json::toVariant(m.meta());
    default: return {};
    }
}

QVariantMap ChatMessageListModel::get(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= rowCount())
        return out;
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.insert(QString::fromLatin1(it.value()), data(index(row), it.key()));
    return out;
}

// ---------------------------------------------------------------- construction

ChatService::ChatService(QObject* parent) : QObject(parent), _model(this) {}

ChatService::~ChatService() { release(); }

ConversationIdNotifier& ChatService::newConversationNotifier()
{
    static ConversationIdNotifier* notifier = new ConversationIdNotifier();
    return *notifier;
}

void ChatService::release()
{
    if (_disposed)
        return;
    _disposed = true;
    _cancelStream();
    _stopPolling();
    _artifacts.clear();
    _artifactPreOpen.reset();
}

void ChatService::_notify()
{
    if (!_disposed)
        emit changed();
}

QString ChatService::respondUrl() const { return EnvConfig::aiBaseUrl() + QStringLiteral("/conversation/respond"); }

// ---------------------------------------------------------------- observable extras

QString ChatService::streamingReasoning() const
{
    const int i = _turnIndex();
    return i < 0 ? QString() : _messages.at(i).reasoning.value_or(QString());
}

QVariantList ChatService::toolProgressVariant() const
{
    QVariantList out;
    const int i = _turnIndex();
    if (i >= 0)
        for (const auto& s : _messages.at(i).toolProgressSources())
            out << Json::toVariant(s);
    return out;
}

QVariantMap ChatService::screenSnapshotVariant() const
{
    return _screenSnapshot ? Json::toVariant(_screenSnapshot->toJson()).toMap() : QVariantMap();
}

QVariantMap ChatService::setupSessionContextVariant() const
{
    QVariantMap m;
    if (!_setupSessionContext)
        return m;
    m.insert(QStringLiteral("kind"), _setupSessionContext->kind);
    m.insert(QStringLiteral("kindLabel"), _setupSessionContext->kindLabel());
    m.insert(QStringLiteral("originHint"), _setupSessionContext->originHint.value_or(QString()));
    m.insert(QStringLiteral("goalName"), _setupSessionContext->goalName.value_or(QString()));
    m.insert(QStringLiteral("existingStrategyName"), _setupSessionContext->existingStrategyName.value_or(QString()));
    return m;
}

QVariantList ChatService::artifactsVariant() const
{
    QVariantList out;
    for (const auto& a : _artifacts)
        out << Json::toVariant(a.toJson());
    return out;
}

QVariantMap ChatService::artifactPreOpenVariant() const
{
    QVariantMap m;
    if (!_artifactPreOpen)
        return m;
    m.insert(QStringLiteral("fileName"), _artifactPreOpen->fileName);
    m.insert(QStringLiteral("kind"), _artifactPreOpen->kind);
    if (_artifactPreOpen->summary)
        m.insert(QStringLiteral("summary"), *_artifactPreOpen->summary);
    return m;
}

// ---------------------------------------------------------------- transcript edits

int ChatService::_indexOf(const QString& id) const
{
    // The turn's messages sit at the end: search from there.
    for (int i = int(_messages.size()) - 1; i >= 0; --i)
        if (_messages.at(i).id == id)
            return i;
    return -1;
}

void ChatService::_appendMessage(const Message& m)
{
    const int row = int(_messages.size());
    _model.beginInsertRows({}, row, row);
    _messages.append(m);
    _model.endInsertRows();
    emit _model.countChanged();
}

void ChatService::_replaceMessageAt(int index, const Message& m)
{
    _messages[index] = m;
    const QModelIndex mi = _model.index(index);
    emit _model.dataChanged(mi, mi);
}

void ChatService::_removeMessageAt(int index)
{
    _model.beginRemoveRows({}, index, index);
    _messages.removeAt(index);
    _model.endRemoveRows();
    emit _model.countChanged();
}

void ChatService::_resetMessages(QList<Message> list)
{
    _model.beginResetModel();
    _messages = std::move(list);
    _model.endResetModel();
    emit _model.countChanged();
}

void ChatService::_setNormalizedMessages(const QList<Message>& list)
{
    _resetMessages(applyBroadcastOrdering(processInterrupts(list)));
}

// ---------------------------------------------------------------- ordering rules

bool ChatService::isBroadcastProgress(const Message& m)
{
    const auto& meta = m.meta();
    const auto* flag = Json::field(meta, "broadcastProgress");
    if (flag && flag->is_boolean() && flag->get<bool>())
        return true;
    const auto* source = Json::field(meta, "source");
    return source && source->is_string() && source->get_ref<const std::string&>() == "broadcast_service";
}

bool ChatService::isSynthesisAck(const Message& m)
{
    return !metaTypeIs(m, "interrupt") && m.role() == QLatin1String("assistant") && !isBroadcastProgress(m) &&
           m.messageType != QLatin1String("interrupt");
}

QList<Message> ChatService::applyBroadcastOrdering(const QList<Message>& list)
{
    if (list.size() < 2)
        return list;
    // Only runs of progress followed by an acknowledgement move; skip the work when none exists.
    bool any = false;
    for (const auto& m : list)
        if (isBroadcastProgress(m)) {
            any = true;
            break;
        }
    if (!any)
        return list;
    QList<Message> out = list;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < out.size(); ++i) {
            if (isBroadcastProgress(out.at(i)) && isSynthesisAck(out.at(i + 1))) {
                out.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
    return out;
}

QString ChatService::domainFromUrl(const QString& url)
{
    const QUrl u(url);
    const QString host = u.host();
    if (!u.isValid() || host.isEmpty())
        return url;
    QString h = host;
    const int w = h.indexOf(QLatin1String("www."));
    if (w >= 0)
        h.remove(w, 4);
    return h;
}

QString ChatService::redactedBodyForLog(const ordered_json& body)
{
    static const QRegularExpression urlQuery(QStringLiteral("(https?://[^\\s?#\"]+)\\?[^\\s\"]*"));
    std::function<void(ordered_json&, bool)> walk = [&](ordered_json& v, bool inAttachment) {
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (inAttachment && (it.key() == "url" || it.key() == "downloadUrl") && it.value().is_string())
                    it.value() = "[redacted]";
                else
                    walk(it.value(), it.key() == "attachments");
            }
        } else if (v.is_array()) {
            for (auto& e : v)
                walk(e, inAttachment);
        } else if (v.is_string()) {
            QString s = Json::qstr(v.get_ref<const std::string&>());
            if (s.contains(QLatin1String("://")) && s.contains(QLatin1Char('?'))) {
                s.replace(urlQuery, QStringLiteral("\\1?[redacted]"));
                v = Json::sstr(s);
            }
        }
    };
    ordered_json copy = body;
    walk(copy, false);
    return Json::qstr(copy.dump());
}

// ---------------------------------------------------------------- interrupts

ChatService::OptimisticResolution ChatService::deriveOptimisticResolution(const QString& action,
                                                                          const std::optional<QString>& payloadKind,
                                                                          const ChatResumeEvent* event)
{
    if (!event)
        return {action == QLatin1String("APPROVE") ? QStringLiteral("approved") : QStringLiteral("declined"), std::nullopt};
    switch (event->kind) {
    case ChatResumeEventKind::confirmProposalV1:
        if (payloadKind == QLatin1String("strategy-draft-v1") || payloadKind == QLatin1String("strategy-draft-v2"))
            return {QStringLiteral("finalized"), std::nullopt};
        return {QStringLiteral("approved"), std::nullopt};
    case ChatResumeEventKind::cancelProposalV1: return {QStringLiteral("declined"), std::nullopt};
    case ChatResumeEventKind::refineProposalV1: {
        ordered_json p = ordered_json::object();
        p["instructions"] = Json::sstr(static_cast<const RefineProposalEventV1*>(event)->instructions);
        return {QStringLiteral("refined"), p};
    }
    case ChatResumeEventKind::confirmPrerequisiteV1: return {QStringLiteral("approved"), std::nullopt};
    case ChatResumeEventKind::cancelPrerequisiteV1: return {QStringLiteral("declined"), std::nullopt};
    case ChatResumeEventKind::answerQuestionV1:
        return {QStringLiteral("answered"), static_cast<const AnswerQuestionEventV1*>(event)->response()};
    }
    return {};
}

QList<Message> ChatService::processInterrupts(const QList<Message>& list)
{
    QList<Message> out;
    out.reserve(list.size());
    const QDateTime now = QDateTime::currentDateTime();
    for (const Message& m : list) {
        if (!metaTypeIs(m, "interrupt")) {
            out << m;
            continue;
        }
        const auto& meta = m.meta();
        const auto* idField = Json::field(meta, "interruptId");
        const QString id = idField && idField->is_string() ? Json::qstr(idField->get_ref<const std::string&>()) : m.id;
        const auto* statusField = Json::field(meta, "interruptStatus");
        const std::optional<QString> status = statusField && statusField->is_string()
                                                  ? std::optional(Json::qstr(statusField->get_ref<const std::string&>()))
                                                  : std::nullopt;
        const auto overlay = _optimisticResolutions.constFind(id);
        if ((!status || *status == QLatin1String("PENDING")) && overlay != _optimisticResolutions.cend()) {
            ordered_json merged = meta;
            for (auto it = overlay->begin(); it != overlay->end(); ++it)
                merged[it.key()] = it.value();
            out << m.copyWith({.metadata = merged});
            continue;
        }
        if (status && *status != QLatin1String("PENDING")) {
            // The service settled it; our own overlay written into the list is not the service's word.
            const bool ours = overlay != _optimisticResolutions.cend() &&
                              Json::string(meta, "resolvedAt") == Json::string(*overlay, "resolvedAt") &&
                              Json::string(meta, "interruptStatus") == Json::string(*overlay, "interruptStatus");
            if (!ours)
                _optimisticResolutions.remove(id);
            out << m;
            continue;
        }
        if (!status) {
            out << m;
            continue;
        }
        if (m.createdAt.msecsTo(now) > interruptExpiryMs) {
            // Expired requests are settled: shown with the expiry text, never as an actionable card.
            ordered_json expired = meta;
            expired["interruptStatus"] = "EXPIRED";
            expired["resolutionKind"] = "expired";
            out << m.copyWith(
                {.content = QStringLiteral("⏰ This action has expired (no response within 1 hour)"), .metadata = expired});
            continue;
        }
        out << m.copyWith(
            {.interruptId = idField && idField->is_string() ? id : m.id, .messageType = QStringLiteral("interrupt")});
    }
    return out;
}

void ChatService::_supersedePendingInterrupts()
{
    // Only open requests give way to a new turn; settled ones keep their resolution and history.
    for (int i = 0; i < _messages.size(); ++i) {
        const Message& m = _messages.at(i);
        if (!m.isPendingInterrupt())
            continue;
        ordered_json meta = m.meta();
        meta["interruptStatus"] = "EXPIRED";
        meta["resolution"] = "superseded_by_new_message";
        meta["resolutionKind"] = "superseded";
        meta["resolvedAt"] = Json::sstr(nowIso());
        _replaceMessageAt(i, m.copyWith({.metadata = meta}));
    }
}

// ---------------------------------------------------------------- headers and the stream request

QCoro::Task<QList<QPair<QByteArray, QByteArray>>> ChatService::_getAuthHeaders()
{
    QList<QPair<QByteArray, QByteArray>> headers;
    co_await DioClient::instance().ensureValidToken();
    const auto token = co_await SecureStore::instance().read(QStringLiteral("access_token"));
    headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token.value_or(QString()).toUtf8()));
    headers.append(qMakePair(QByteArray("x-client-type"), QByteArray("MOBILE")));
    headers.append(qMakePair(QByteArray("X-Brand"), BrandConfig::brand().toUtf8()));
    try {
        const auto& context = AuthService::instance().sessionContext();
        if (context) {
            const auto leader = Preferences::instance().getString(QStringLiteral("lastLeaderId"));
            if (leader && !leader->isEmpty()) {
                headers.append(qMakePair(QByteArray("X-Quorvel-Effected-Id"), leader->toUtf8()));
                headers.append(qMakePair(QByteArray("X-Quorvel-Effector-Id"), context->userId.toUtf8()));
            }
        }
    } catch (const std::exception& e) {
        debugPrint(QStringLiteral("[ChatService] ⚠️ Failed to add delegation headers: ") + QString::fromUtf8(e.what()));
    }
    co_return headers;
}

QCoro::Task<ChatService::StreamOpen> ChatService::_openStream(QByteArray body, QString failurePrefix)
{
    QPointer<ChatService> self(this);
    const auto headers = co_await _getAuthHeaders();
    if (!self)
        co_return StreamOpen{nullptr, QStringLiteral("released")};
    QNetworkRequest request{QUrl(respondUrl())};
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "text/event-stream");
    if (_conversationId)
        request.setRawHeader("x-conversation-id", _conversationId->toUtf8());
    QNetworkReply* reply = DioClient::instance().network().post(request, body);
    co_await waitForHeaders(reply);
    if (!self) {
        reply->abort();
        reply->deleteLater();
        co_return StreamOpen{nullptr, QStringLiteral("released")};
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        const QString description = reply->errorString();
        reply->abort();
        reply->deleteLater();
        co_return StreamOpen{nullptr, description};
    }
    if (status != 200) {
        if (!reply->isFinished())
            co_await qCoro(reply).waitForFinished();
        const QString text = QString::fromUtf8(reply->readAll());
        reply->deleteLater();
        co_return StreamOpen{nullptr, QStringLiteral("Exception: ") + failurePrefix + QString::number(status) +
                                          QStringLiteral(", body: ") + text};
    }
    co_return StreamOpen{reply, {}};
}

void ChatService::_attachStream(QNetworkReply* reply, StreamKind kind)
{
    _streamReply = reply;
    _streamKind = kind;
    _framer.reset();
    connect(reply, &QNetworkReply::readyRead, this, &ChatService::_onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &ChatService::_onStreamFinished);
    if (reply->bytesAvailable() > 0)
        _onReadyRead();
    if (_streamReply == reply && reply->isFinished())
        _onStreamFinished();
}

void ChatService::_cancelStream()
{
    if (!_streamReply)
        return;
    QNetworkReply* reply = _streamReply.data();
    _streamReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void ChatService::_onReadyRead()
{
    if (!_streamReply)
        return;
    processStreamBytes(_streamReply->readAll());
}

void ChatService::_onStreamFinished()
{
    QNetworkReply* reply = _streamReply.data();
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        const QString description = reply->errorString();
        const QByteArray rest = reply->readAll();
        if (!rest.isEmpty())
            processStreamBytes(rest);
        if (_streamReply == reply)
            processStreamError(description);
        return;
    }
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty())
        processStreamBytes(rest);
    if (_streamReply == reply)
        processStreamEnd();
}

void ChatService::beginStreamForTesting()
{
    _isSending = false;
    _isStreaming = true;
    _turnArtifactIds.clear();
    _turnPreOpenedFileNames.clear();
    _framer.reset();
    Message placeholder;
    placeholder.id = QStringLiteral("temp-ai-%1").arg(uniqueMs());
    placeholder.conversationId = _conversationId.value_or(QString());
    placeholder.direction = MessageDirection::INBOUND;
    placeholder.status = Status::PENDING;
    placeholder.metadata = ordered_json{{"role", "assistant"}};
    placeholder.createdAt = placeholder.updatedAt = QDateTime::currentDateTime();
    _streamPlaceholderId = placeholder.id;
    _appendMessage(placeholder);
    _notify();
}

void ChatService::processStreamBytes(QByteArrayView bytes)
{
    if (_streamPlaceholderId.isEmpty() && !_isStreaming)
        return;
    const auto frames = _framer.feed(bytes);
    if (_framer.hasDecodeError()) {
        processStreamError(QStringLiteral("FormatException: the answer stream is not valid UTF-8"));
        return;
    }
    _dispatchFrames(frames);
}

void ChatService::processStreamEnd()
{
    if (!_isStreaming)
        return;
    // The last event may end without a line break; it is still an event of this answer.
    const auto frames = _framer.finish();
    if (_framer.hasDecodeError()) {
        processStreamError(QStringLiteral("FormatException: the answer stream is not valid UTF-8"));
        return;
    }
    _dispatchFrames(frames);
    if (_isStreaming)
        _finishStreaming();
}

void ChatService::processStreamError(const QString& description)
{
    if (!_isStreaming)
        return;
    if (_streamKind == StreamKind::interruptAnswer) {
        debugPrint(QStringLiteral("[ChatService] Interrupt response stream error: ") + description);
        _error = QStringLiteral("Error receiving interrupt response: ") + description;
    } else {
        debugPrint(QStringLiteral("[ChatService] Stream error: ") + description);
        _error = QStringLiteral("Error receiving response: ") + description;
    }
    _finishStreaming();
}

void ChatService::_dispatchFrames(const QList<ChatStreamFrame>& frames)
{
    for (const auto& frame : frames) {
        if (frame.kind == ChatStreamFrame::done) {
            _finishStreaming();
            return;  // the rest of this chunk belongs to no turn
        }
        if (frame.kind == ChatStreamFrame::invalid) {
            debugPrint(QStringLiteral("[ChatService] Error parsing JSON: ") + frame.error + QStringLiteral(", line: ") +
                       frame.line);
            continue;
        }
        try {
            _processV2Chunk(frame.json);
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("[ChatService] Error parsing JSON: ") + QString::fromUtf8(e.what()) +
                       QStringLiteral(", line: ") + frame.line);
        }
    }
}

// ---------------------------------------------------------------- event dispatch

void ChatService::_processV2Chunk(const ordered_json& event)
{
    const auto* metaField = Json::field(event, "metadata");
    if (metaField && !metaField->is_object())
        throw ModelParseError("type error: \"metadata\" must be a map");
    const ordered_json& meta = metaField ? *metaField : emptyObject();
    const auto type = StrictJson::optString(event, "type");
    const auto metaType = StrictJson::optString(meta, "type");
    const auto* dataField = Json::field(meta, "data");
    const ordered_json* data = dataField && dataField->is_object() ? dataField : nullptr;

    // 1. A conversation id for a new conversation.
    if (type == QLatin1String("meta") && Json::field(event, "conversationId")) {
        const QString id = StrictJson::string(event, "conversationId");
        _conversationId = id;
        debugPrint(QStringLiteral("[ChatService] Received conversation ID: ") + id);
        newConversationNotifier().setValue(id);
        return;
    }
    // 2. The service stored an interrupt: reload to show it.
    if (type == QLatin1String("interrupt_created")) {
        debugPrint(QStringLiteral("[ChatService] interrupt_created — id: %1, kind: %2")
                       .arg(Json::string(event, "interruptId"), Json::string(event, "payloadKind")));
        _setWorkflowStatus(std::nullopt);
        loadMessages();
        return;
    }
    if (type == QLatin1String("entity_changed")) {
        _handleEntityChanged(event);
        return;
    }
    if (type == QLatin1String("message") || metaType == QLatin1String("message")) {
        _handleFinalMessage(event, meta);
        return;
    }
    if (metaType == QLatin1String("artifacts")) {
        _captureArtifacts(event);
        return;
    }
    if (metaType == QLatin1String("suggestedPrompts")) {
        const auto* suggestions = Json::field(meta, "suggestions");
        if (suggestions && suggestions->is_array()) {
            ordered_json texts = ordered_json::array();
            for (const auto& s : *suggestions)
                if (s.is_string())
                    texts.push_back(s);
            const int i = _turnIndex();
            if (!texts.empty() && i >= 0) {
                ordered_json m = _messages.at(i).meta();
                m["suggestedPrompts"] = std::move(texts);
                _replaceMessageAt(i, _messages.at(i).copyWith({.metadata = m}));
            }
        }
        _notify();
        return;
    }
    if (type == QLatin1String("interrupt") || metaType == QLatin1String("interrupt")) {
        _handleInterruptEvent(event, meta);
        return;
    }
    if (metaType == QLatin1String("status") || metaType == QLatin1String("node_transition")) {
        const auto message = StrictJson::optString(meta, "message");
        const int i = _turnIndex();
        if (message && !message->isEmpty() && i >= 0) {
            const QString icon =
                strictText(data, "icon").value_or(StrictJson::optString(meta, "icon").value_or(QStringLiteral("settings")));
            _appendReasoningStep(_streamPlaceholderId, *message, icon);
        }
        const auto* d = data ? Json::field(*data, "thinkingDuration") : nullptr;
        if (const auto ms = d && d->is_number() ? Json::truncated(std::round(d->get<double>())) : std::nullopt) {
            const int j = _turnIndex();
            if (j >= 0) {
                ordered_json m = _messages.at(j).meta();
                m["thinkingDuration"] = *ms;
                _replaceMessageAt(j, _messages.at(j).copyWith({.metadata = m}));
            }
        }
        _setWorkflowStatus(message);
        return;
    }
    if (metaType == QLatin1String("progress")) {
        Message progress;
        progress.id = QStringLiteral("progress-%1").arg(uniqueMs());
        progress.conversationId = _conversationId.value_or(QString());
        progress.content = StrictJson::string(meta, "message");
        progress.direction = MessageDirection::INBOUND;
        progress.status = Status::ACTIVE;
        progress.metadata = meta;
        progress.createdAt = progress.updatedAt = QDateTime::currentDateTime();
        progress.messageType = QStringLiteral("progress");
        _appendMessage(progress);
        _notify();
        return;
    }
    if (metaType == QLatin1String("complete")) {
        _setWorkflowStatus(std::nullopt);
        if (const auto* poll = Json::field(meta, "poll")) {
            if (!poll->is_object())
                throw ModelParseError("type error: \"poll\" must be a map");
            _startAsyncPolling(*poll);
        }
        return;
    }
    if (metaType == QLatin1String("thinking")) {
        const QString label = StrictJson::optString(event, "text")
                                  .value_or(StrictJson::optString(meta, "message").value_or(QStringLiteral("Thinking...")));
        const QString icon =
            strictText(data, "icon").value_or(StrictJson::optString(meta, "icon").value_or(QStringLiteral("thinking")));
        _appendReasoningStep(_streamPlaceholderId, label, icon);
        _setWorkflowStatus(label);
        return;
    }
    if (metaType == QLatin1String("tool_execution")) {
        const QString tool =
            strictText(data, "toolName").value_or(StrictJson::optString(meta, "toolName").value_or(QStringLiteral("tool")));
        const QString label = StrictJson::optString(event, "text")
                                  .value_or(
                                      StrictJson::optString(meta, "message").value_or(QStringLiteral("Working on ") + tool));
        const QString icon =
            strictText(data, "icon").value_or(StrictJson::optString(meta, "icon").value_or(QStringLiteral("settings")));
        _appendReasoningStep(_streamPlaceholderId, label, icon);
        _setWorkflowStatus(label);
        if (tool == QLatin1String("create_artifact"))
            _maybeEmitArtifactPreOpen(data, meta);
        return;
    }
    if (metaType == QLatin1String("tool_progress")) {
        _handleToolProgress(meta);
        return;
    }
    const auto text = StrictJson::optString(event, "text");
    if (metaType == QLatin1String("llm_token") && text && !text->isEmpty()) {
        const int i = _turnIndex();
        if (i < 0)
            return;
        debugPrint(QStringLiteral("[ChatService] llm_token - isSynthesis: %1, sourceNode: %2, text.length: %3")
                       .arg(boolText(meta, "isSynthesis"), Json::string(meta, "sourceNode", QStringLiteral("null")))
                       .arg(text->size()));
        // Tokens are the hot path of a long answer: append in place instead of copying the record.
        Message& m = _messages[i];
        const auto* synth = Json::field(meta, "isSynthesis");
        m.conversationId = _conversationId.value_or(QString());
        if (synth && synth->is_boolean() && synth->get<bool>())
            m.content += *text;
        else
            m.reasoning = m.reasoning.value_or(QString()) + *text;
        const QModelIndex mi = _model.index(i);
        emit _model.dataChanged(mi, mi);
        _notify();
        return;
    }
    // Plain text and error events.
    if (text && !text->isEmpty() && !metaField) {
        const int i = _turnIndex();
        if (i >= 0) {
            const Message& m = _messages.at(i);
            _replaceMessageAt(i,
                              m.copyWith({.content = m.content + *text, .conversationId = _conversationId.value_or(QString())}));
        }
        _notify();
    }
    if (const auto* err = Json::field(event, "error")) {
        _error = Json::asString(*err).value_or(Json::qstr(err->dump()));
        _finishStreaming();
    }
}

void ChatService::_appendReasoningStep(const QString& messageId, const QString& message, const QString& icon)
{
    if (messageId.isEmpty())
        return;
    const int i = _indexOf(messageId);
    if (i < 0)
        return;
    ordered_json meta = _messages.at(i).meta();
    ordered_json steps = ordered_json::array();
    for (const auto& s : Json::list(meta, "reasoningSteps"))
        if (s.is_object())
            steps.push_back(s);
    steps.push_back(ordered_json{{"message", Json::sstr(message)}, {"icon", Json::sstr(icon)}});
    meta["reasoningSteps"] = std::move(steps);
    _replaceMessageAt(i, _messages.at(i).copyWith({.metadata = meta}));
}

void ChatService::_maybeEmitArtifactPreOpen(const ordered_json* data, const ordered_json& metadata)
{
    const auto status = data && Json::field(*data, "status") ? strictText(data, "status")
                                                             : StrictJson::optString(metadata, "status");
    if (status && *status != QLatin1String("executing"))
        return;
    const auto* args = data ? Json::field(*data, "args") : nullptr;
    if (!args || !args->is_object())
        return;
    const auto fileName = StrictJson::optString(*args, "fileName");
    const auto kind = StrictJson::optString(*args, "kind");
    if (!fileName || fileName->isEmpty() || !kind || kind->isEmpty())
        return;
    if (_turnPreOpenedFileNames.contains(*fileName))
        return;
    _turnPreOpenedFileNames.insert(*fileName);
    const auto* summaryField = Json::field(*args, "summary");
    std::optional<QString> summary;
    if (summaryField && summaryField->is_string())
        summary = Json::qstr(summaryField->get_ref<const std::string&>());
    debugPrint(QStringLiteral("[ChatService] artifact pre-open: fileName=%1 kind=%2 summary=%3")
                   .arg(*fileName, *kind, summary ? QStringLiteral("<set>") : QStringLiteral("<none>")));
    _artifactPreOpen = ArtifactPreOpenSignal{*fileName, *kind, summary};
    if (!_disposed)
        emit artifactPreOpenChanged();
}

void ChatService::_handleEntityChanged(const ordered_json& event)
{
    const auto change = ChatEntityChangedSseEvent::fromJson(event);
    if (!change) {
        debugPrint(QStringLiteral("[ChatService] Skipping malformed entity_changed: ") + Json::qstr(event.dump()));
        return;
    }
    debugPrint(QStringLiteral("[ChatService] entity_changed — kind: %1, ids: [%2]")
                   .arg(change->entityKind, change->entityIds.join(QStringLiteral(", "))));
    if (change->entityKind == QLatin1String("goal"))
        EntityChanges::instance().announce(EntityChanges::Kind::goals);
    else if (change->entityKind == QLatin1String("source-adapter"))
        EntityChanges::instance().announce(EntityChanges::Kind::sourceAdapters);
    else if (change->entityKind == QLatin1String("subject"))
        EntityChanges::instance().announce(EntityChanges::Kind::subjects);
    else
        debugPrint(QStringLiteral("[ChatService] entity_changed kind \"%1\" has no list-page subscriber yet — ignoring.")
                       .arg(change->entityKind));
}

void ChatService::_handleFinalMessage(const ordered_json& event, const ordered_json& metadata)
{
    const int i = _turnIndex();
    const QString current = i >= 0 ? _messages.at(i).content : QString();
    const QString text = StrictJson::string(event, "text");
    if (const auto* breakdown = Json::field(metadata, "toolCallBreakdown"))
        debugPrint(QStringLiteral("[ChatService] tool_call_breakdown for this turn: ") + Json::qstr(breakdown->dump()));
    if (const auto* arts = Json::field(metadata, "artifacts")) {
        if (arts->is_array()) {
            QStringList names;
            for (const auto& a : *arts) {
                QString n = Json::string(a, "fileName");
                if (n.isEmpty())
                    n = Json::string(a, "artifactId", QStringLiteral("?"));
                names << n;
            }
            debugPrint(QStringLiteral("[ChatService] artifacts in final message metadata: %1 item(s) — [%2]")
                           .arg(arts->size())
                           .arg(names.join(QStringLiteral(", "))));
        } else {
            debugPrint(QStringLiteral("[ChatService] artifacts field present but non-List shape: ") +
                       QString::fromLatin1(arts->type_name()));
        }
    }
    if (const auto* top = Json::field(event, "artifacts"); top && top->is_array())
        debugPrint(QStringLiteral("[ChatService] artifacts at top-level (legacy shape): %1 item(s)").arg(top->size()));
    debugPrint(
        QStringLiteral("[ChatService] type:message received - aiIndex: %1, currentContent.isEmpty: %2, messageText.length: %3")
            .arg(i)
            .arg(current.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(text.size()));
    if (i >= 0 && current.isEmpty() && !text.isEmpty()) {
        _replaceMessageAt(i, _messages.at(i).copyWith({.content = text, .conversationId = _conversationId.value_or(QString())}));
        _notify();
    }
    _captureArtifacts(event);
}

void ChatService::_handleInterruptEvent(const ordered_json& event, const ordered_json& metadata)
{
    ordered_json base = metadata.is_object() ? metadata : ordered_json::object();
    const ordered_json data = Json::object(base, "data");
    auto lacks = [&](const char* key) { return !Json::field(base, key); };
    for (const char* key :
         {"payloadKind", "interruptId", "batchId", "headline", "proposalEffectedUserId", "proposalEffectorUserId"})
        if (lacks(key))
            if (const auto* v = Json::field(data, key); v && v->is_string())
                base[key] = *v;
    if (lacks("payload"))
        if (const auto* v = Json::field(data, "payload"))
            base["payload"] = *v;
    if (lacks("prerequisiteInterruptIds"))
        if (const auto* v = Json::field(data, "prerequisiteInterruptIds"); v && v->is_array())
            base["prerequisiteInterruptIds"] = *v;
    if (lacks("proposalIsActingOnBehalf"))
        if (const auto* v = Json::field(data, "proposalIsActingOnBehalf"); v && v->is_boolean())
            base["proposalIsActingOnBehalf"] = *v;
    const auto* idField = Json::field(base, "interruptId");

    Message interrupt;
    interrupt.id = QStringLiteral("interrupt-%1").arg(uniqueMs());
    interrupt.conversationId = _conversationId.value_or(QString());
    interrupt.content = StrictJson::string(event, "text");
    interrupt.direction = MessageDirection::INBOUND;
    interrupt.status = Status::ACTIVE;
    interrupt.metadata = base;
    interrupt.createdAt = interrupt.updatedAt = QDateTime::currentDateTime();
    interrupt.messageType = QStringLiteral("interrupt");
    if (idField && idField->is_string())
        interrupt.interruptId = Json::qstr(idField->get_ref<const std::string&>());
    const int i = _turnIndex();
    if (i >= 0)
        _replaceMessageAt(i, interrupt);
    else
        _appendMessage(interrupt);
    _workflowStatus.reset();
    _finishStreaming();  // an interrupt ends the turn
    _notify();
}

void ChatService::_handleToolProgress(const ordered_json& metadata)
{
    const auto* dataField = Json::field(metadata, "data");
    const ordered_json* data = dataField && dataField->is_object() ? dataField : nullptr;
    const auto stage = strictText(data, "stage");
    const auto url = strictText(data, "url");
    const auto domain = strictText(data, "source_domain");
    const auto target = strictText(data, "target");
    const bool hasUrl = url && !url->isEmpty();
    if (!stage || (!hasUrl && !domain && !target))
        return;
    const int i = _turnIndex();
    if (i < 0)
        return;
    const QString key = hasUrl ? *url
                               : Json::string(*data, "tool", QStringLiteral("tool")) + QLatin1Char(':') +
                                     (domain ? *domain : *target);
    const QString label = domain ? *domain : target ? *target : hasUrl ? domainFromUrl(*url) : QStringLiteral("source");
    ordered_json entry = ordered_json::object();
    entry["key"] = Json::sstr(key);
    entry["label"] = Json::sstr(label);
    entry["state"] = Json::sstr(*stage);
    if (hasUrl)
        entry["url"] = Json::sstr(*url);
    if (const auto* t = Json::field(*data, "title"))
        entry["title"] = *t;
    if (const auto* r = Json::field(*data, "reason"))
        entry["reason"] = *r;

    ordered_json meta = _messages.at(i).meta();
    ordered_json sources = ordered_json::array();
    bool merged = false;
    for (const auto& s : Json::list(meta, "toolProgressSources")) {
        if (!s.is_object())
            continue;
        if (!merged && Json::string(s, "key") == key) {
            ordered_json updated = s;
            for (auto it = entry.begin(); it != entry.end(); ++it)
                updated[it.key()] = it.value();
            sources.push_back(std::move(updated));
            merged = true;
        } else {
            sources.push_back(s);
        }
    }
    if (!merged)
        sources.push_back(entry);
    meta["toolProgressSources"] = std::move(sources);
    _replaceMessageAt(i, _messages.at(i).copyWith({.metadata = meta}));
    _notify();
}

// ---------------------------------------------------------------- end of turn and artifacts

void ChatService::_finishStreaming()
{
    _cancelStream();
    _streamPlaceholderId.clear();
    _isStreaming = false;
    _isSending = false;
    _framer.reset();
    _workflowStatus.reset();
    QList<Message> settled;
    settled.reserve(_messages.size());
    for (const Message& m : _messages) {
        if (m.status != Status::PENDING) {
            settled << m;
            continue;
        }
        const bool noReasoning = !m.reasoning || m.reasoning->isEmpty();
        if (m.content.isEmpty() && noReasoning && !metaTypeIs(m, "interrupt"))
            continue;  // a placeholder that received nothing
        if (m.direction == MessageDirection::INBOUND && m.content.isEmpty() && !noReasoning)
            debugPrint(
                QStringLiteral(
                    "[ChatService] ⚠️ AI message has reasoning but no content after streaming. id: %1, reasoning.length: %2")
                    .arg(m.id)
                    .arg(m.reasoning->size()));
        settled << m.copyWith({.status = Status::ACTIVE});
    }
    _setNormalizedMessages(settled);
    _notify();
}

void ChatService::_captureArtifacts(const ordered_json& event)
{
    const ordered_json& meta = Json::object(event, "metadata");
    const auto* top = Json::field(event, "artifacts");
    const auto* metaArts = Json::field(meta, "artifacts");
    const auto* breakdown = Json::field(meta, "toolCallBreakdown");
    debugPrint(
        QStringLiteral(
            "[ChatService] _captureArtifacts called: metaType=%1 topLevelArtifacts=%2 metaArtifacts=%3 toolCallBreakdown=%4")
            .arg(Json::string(meta, "type", QStringLiteral("null")),
                 top && top->is_array() ? QStringLiteral("true") : QStringLiteral("false"),
                 metaArts && metaArts->is_array() ? QStringLiteral("true") : QStringLiteral("false"),
                 breakdown ? Json::qstr(breakdown->dump()) : QStringLiteral("<none>")));
    const ordered_json* list = top && top->is_array() ? top : metaArts && metaArts->is_array() ? metaArts : nullptr;
    if (!list || list->empty())
        return;
    QList<BoundArtifact> read;
    for (const auto& item : *list)
        if (item.is_object())
            read << BoundArtifact::fromJson(item);
    if (read.isEmpty())
        return;

    const int i = _turnIndex();
    if (i >= 0) {
        ordered_json m = _messages.at(i).meta();
        ordered_json merged = ordered_json::array();
        QSet<QString> seen;
        for (const auto& e : Json::list(m, "artifacts"))
            if (e.is_object()) {
                merged.push_back(e);
                seen.insert(Json::string(e, "artifactId"));
            }
        for (const auto& a : read)
            if (!seen.contains(a.artifactId)) {
                seen.insert(a.artifactId);
                merged.push_back(a.toJson());
            }
        m["artifacts"] = std::move(merged);
        _replaceMessageAt(i, _messages.at(i).copyWith({.metadata = m}));
        _notify();
    }
    QList<BoundArtifact> fresh;
    for (const auto& a : read)
        if (!_turnArtifactIds.contains(a.artifactId)) {
            _turnArtifactIds.insert(a.artifactId);
            fresh << a;
        }
    if (fresh.isEmpty())
        return;
    QStringList items;
    for (const auto& a : fresh)
        items << a.kind + QLatin1Char(':') + a.fileName;
    debugPrint(
        QStringLiteral("[ChatService] artifacts arrived (%1 new): %2").arg(fresh.size()).arg(items.join(QStringLiteral(", "))));
    _artifacts = fresh;
    if (!_disposed)
        emit artifactsChanged();
}

// ---------------------------------------------------------------- posting a turn

QCoro::Task<bool> ChatService::sendMessage(QString text, QList<Attachment> attachments,
                                           std::optional<ScreenSnapshot> screenSnapshot)
{
    co_return co_await sendMessageStreamed(std::move(text), std::move(attachments), std::move(screenSnapshot));
}

QCoro::Task<bool> ChatService::sendMessageStreamed(QString text, QList<Attachment> attachments,
                                                   std::optional<ScreenSnapshot> screenSnapshot)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || _isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    _isSending = true;
    _isStreaming = true;
    _error.reset();
    _workflowStatus = QStringLiteral("Thinking...");
    _turnArtifactIds.clear();
    _turnPreOpenedFileNames.clear();
    _notify();
    _supersedePendingInterrupts();

    const QDateTime now = QDateTime::currentDateTime();
    const QString convId = _conversationId.value_or(QString());
    Message user;
    user.id = QStringLiteral("temp-user-%1").arg(uniqueMs());
    user.conversationId = convId;
    user.content = trimmed;
    user.direction = MessageDirection::OUTBOUND;
    user.status = Status::PENDING;
    user.metadata = ordered_json{{"role", "user"}};
    user.createdAt = user.updatedAt = now;
    user.attachments = attachments;
    Message placeholder;
    placeholder.id = QStringLiteral("temp-ai-%1").arg(uniqueMs());
    placeholder.conversationId = convId;
    placeholder.direction = MessageDirection::INBOUND;
    placeholder.status = Status::PENDING;
    placeholder.metadata = ordered_json{{"role", "assistant"}};
    placeholder.createdAt = placeholder.updatedAt = now;

    ordered_json history = ordered_json::array();
    for (const Message& m : _messages)
        history.push_back(ordered_json{{"role", Json::sstr(m.role())}, {"content", Json::sstr(m.content)}});
    history.push_back(ordered_json{{"role", "user"}, {"content", Json::sstr(trimmed)}});
    _appendMessage(user);
    _notify();

    ordered_json body = ordered_json::object();
    body["history"] = std::move(history);
    body["command"] = Json::sstr(trimmed);
    body["conversationId"] = _conversationId ? ordered_json(Json::sstr(*_conversationId)) : ordered_json(nullptr);
    if (!_conversationId && screenSnapshot) {
        body["screenSnapshot"] = screenSnapshot->toJson();
        debugPrint(QStringLiteral("[SnapshotDebug] ChatService: First-turn screenSnapshot attached (source: %1, modules: %2)")
                       .arg(screenSnapshot->source)
                       .arg(screenSnapshot->modules.size()));
    } else if (!screenSnapshot) {
        debugPrint(QStringLiteral("[SnapshotDebug] ChatService: sendMessage called with screenSnapshot=NULL (conversationId=%1)")
                       .arg(_conversationId.value_or(QStringLiteral("null"))));
    } else {
        debugPrint(QStringLiteral("[SnapshotDebug] ChatService: Dropping screenSnapshot — conversation already has id %1 "
                                  "(locked-snapshot contract)")
                       .arg(*_conversationId));
    }
    if (!attachments.isEmpty()) {
        debugPrint(QStringLiteral("[ChatService] Received %1 attachment(s):").arg(attachments.size()));
        for (const auto& a : attachments)
            debugPrint(QStringLiteral("[ChatService]   \"%1\" status=%2, url=%3, isUploaded=%4")
                           .arg(a.fileName, Attachment::uploadStatusName(a.status),
                                a.url ? QStringLiteral("[redacted]") : QStringLiteral("null"),
                                a.isUploaded() ? QStringLiteral("true") : QStringLiteral("false")));
    }
    ordered_json uploaded = ordered_json::array();
    for (const auto& a : attachments)
        if (a.isUploaded())
            uploaded.push_back(a.toJson());
    if (!attachments.isEmpty())
        debugPrint(QStringLiteral("[ChatService] %1 uploaded attachment(s) will be sent").arg(uploaded.size()));
    if (!uploaded.empty())
        body["attachments"] = std::move(uploaded);
    debugPrint(QStringLiteral("[ChatService] Sending request to %1 with body: %2").arg(respondUrl(), redactedBodyForLog(body)));

    QPointer<ChatService> self(this);
    StreamOpen open;
    try {
        open = co_await _openStream(Json::dump(body), QStringLiteral("Failed to stream response: "));
    } catch (const std::exception& e) {
        open.failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return false;
    if (_disposed) {
        if (open.reply) {
            open.reply->abort();
            open.reply->deleteLater();
        }
        co_return false;
    }
    if (!open.failure.isEmpty()) {
        for (const QString& id : {user.id, placeholder.id})
            if (const int i = _indexOf(id); i >= 0)
                _removeMessageAt(i);
        _lastFailedSend = FailedSend{attachments, text, screenSnapshot};
        _error = QStringLiteral("Failed to send message: ") + open.failure;
        debugPrint(QStringLiteral("[ChatService] Error sending streamed message: ") + open.failure);
        _finishStreaming();
        _isSending = false;
        _notify();
        co_return false;
    }
    _streamPlaceholderId = placeholder.id;
    _appendMessage(placeholder);
    _notify();
    _attachStream(open.reply, StreamKind::turn);
    _isSending = false;
    _notify();
    co_return true;
}

// ---------------------------------------------------------------- interrupt answers

QCoro::Task<bool> ChatService::sendInterruptResponse(QString interruptId, QString action, ChatResumeEventPtr resumeEvent)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Sending interrupt response: %1 for %2").arg(action, interruptId));
    const QString command = action == QLatin1String("APPROVE")  ? QStringLiteral("HITL_ACTION::APPROVE")
                            : action == QLatin1String("REJECT") ? QStringLiteral("HITL_ACTION::REJECT")
                                                                : action;
    _notify();
    co_return co_await _sendInterruptResponseToAPI(command, interruptId, action, std::move(resumeEvent));
}

QCoro::Task<bool> ChatService::sendQuestionResponse(QString interruptId, QStringList selectedValues,
                                                    std::optional<QString> freeText, std::optional<bool> confirmed)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Sending question-card response for ") + interruptId);
    _notify();
    auto event = std::make_shared<AnswerQuestionEventV1>(interruptId, std::move(selectedValues), std::move(freeText), confirmed);
    co_return co_await _sendInterruptResponseToAPI(QStringLiteral("HITL_ACTION::APPROVE"), interruptId, QStringLiteral("APPROVE"),
                                                   event);
}

QCoro::Task<bool> ChatService::refineStrategyDraft(QString interruptId, QString instructions)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Refining strategy draft for ") + interruptId);
    auto event = std::make_shared<RefineProposalEventV1>(interruptId, std::move(instructions));
    co_return co_await _sendInterruptResponseToAPI(QStringLiteral("HITL_ACTION::REJECT"), interruptId, QStringLiteral("REJECT"),
                                                   event);
}

QCoro::Task<bool> ChatService::finalizeStrategyDraft(QString interruptId, std::optional<QString> name,
                                                     std::optional<QString> narrative)
{
    if (_isSending || _isStreaming || _finalizing || _disposed)
        co_return false;
    if (!_conversationId) {
        _setError(QStringLiteral("No active conversation — cannot finalize strategy."));
        co_return false;
    }
    _stopPolling();
    debugPrint(QStringLiteral("[ChatService] Finalizing strategy draft for ") + interruptId);
    // While the commit is in flight no other turn or answer may start: the confirmation that
    // follows needs the stream slot.
    _finalizing = true;
    QPointer<ChatService> self(this);
    ordered_json body = ordered_json::object();
    if (name && !name->trimmed().isEmpty())
        body["name"] = Json::sstr(name->trimmed());
    if (narrative && !narrative->trimmed().isEmpty())
        body["narrative"] = Json::sstr(narrative->trimmed());
    const QString url = EnvConfig::apiBaseUrl() + QStringLiteral("/setup/sessions/") +
                        DioClient::encodePathSegment(*_conversationId) + QStringLiteral("/commit");
    QString failure;
    bool committed = false;
    try {
        const auto headers = co_await _getAuthHeaders();
        if (!self)
            co_return false;
        QNetworkRequest request{QUrl(url)};
        for (const auto& [k, v] : headers)
            request.setRawHeader(k, v);
        request.setRawHeader("Content-Type", "application/json");
        QNetworkReply* reply = DioClient::instance().network().post(request, Json::dump(body));
        co_await qCoro(reply).waitForFinished();
        reply->deleteLater();
        if (!self)
            co_return false;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString text = QString::fromUtf8(reply->readAll());
        if (status == 0) {
            failure = reply->errorString();
            debugPrint(QStringLiteral("[ChatService] commit error: ") + failure);
            _error = QStringLiteral("Failed to commit strategy: ") + failure;
        } else if (status != 200) {
            failure = QStringLiteral("%1 %2").arg(status).arg(text);
            debugPrint(QStringLiteral("[ChatService] commit failed: ") + failure);
            _error = QStringLiteral("Failed to commit strategy: ") + failure;
        } else {
            committed = true;
        }
    } catch (const std::exception& e) {
        if (!self)
            co_return false;
        failure = QString::fromUtf8(e.what());
        debugPrint(QStringLiteral("[ChatService] commit error: ") + failure);
        _error = QStringLiteral("Failed to commit strategy: ") + failure;
    }
    _finalizing = false;
    if (!committed || _disposed) {
        _notify();
        co_return false;
    }
    auto event = std::make_shared<ConfirmProposalEventV1>(interruptId);
    co_return co_await _sendInterruptResponseToAPI(QStringLiteral("HITL_ACTION::APPROVE"), interruptId, QStringLiteral("APPROVE"),
                                                   event);
}

QCoro::Task<bool> ChatService::_sendInterruptResponseToAPI(QString command, QString interruptId, QString action,
                                                           ChatResumeEventPtr resumeEvent)
{
    _isSending = true;
    _isStreaming = true;
    _error.reset();
    _workflowStatus = QStringLiteral("Processing...");
    _turnArtifactIds.clear();
    _turnPreOpenedFileNames.clear();
    _notify();

    Message placeholder;
    placeholder.id = QStringLiteral("temp-ai-%1").arg(uniqueMs());
    placeholder.conversationId = _conversationId.value_or(QString());
    placeholder.direction = MessageDirection::INBOUND;
    placeholder.status = Status::PENDING;
    placeholder.metadata = ordered_json{{"role", "assistant"}};
    placeholder.createdAt = placeholder.updatedAt = QDateTime::currentDateTime();

    ordered_json body = ordered_json::object();
    body["history"] = ordered_json::array();
    body["command"] = Json::sstr(command);
    body["conversationId"] = _conversationId ? ordered_json(Json::sstr(*_conversationId)) : ordered_json(nullptr);
    body["isInterruptResponse"] = true;
    body["interruptId"] = Json::sstr(interruptId);
    if (resumeEvent)
        body["resumeEvent"] = resumeEvent->toJson();
    debugPrint(QStringLiteral("[ChatService] Sending interrupt response to %1 with empty history").arg(respondUrl()));

    QPointer<ChatService> self(this);
    StreamOpen open;
    try {
        open = co_await _openStream(Json::dump(body), QStringLiteral("Failed to stream interrupt response: "));
    } catch (const std::exception& e) {
        open.failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return false;
    if (_disposed) {
        if (open.reply) {
            open.reply->abort();
            open.reply->deleteLater();
        }
        co_return false;
    }
    if (!open.failure.isEmpty()) {
        if (const int i = _indexOf(placeholder.id); i >= 0)
            _removeMessageAt(i);
        _error = QStringLiteral("Failed to send interrupt response: ") + open.failure;
        debugPrint(QStringLiteral("[ChatService] Error sending interrupt response: ") + open.failure);
        _finishStreaming();
        _isSending = false;
        _notify();
        co_return false;
    }

    ordered_json overlay = ordered_json::object();
    overlay["type"] = "interrupt";
    overlay["interruptStatus"] = "RESOLVED";
    overlay["resolution"] = action == QLatin1String("APPROVE") ? "approved" : "rejected";
    overlay["resolvedAt"] = Json::sstr(nowIso());
    int found = -1;
    for (int i = 0; i < _messages.size(); ++i)
        if (_messages.at(i).interruptId == interruptId) {
            found = i;
            break;
        }
    if (found >= 0) {
        const Message& m = _messages.at(found);
        const auto resolution = deriveOptimisticResolution(action, Json::optString(m.meta(), "payloadKind"), resumeEvent.get());
        if (resolution.kind)
            overlay["resolutionKind"] = Json::sstr(*resolution.kind);
        if (resolution.payload)
            overlay["resolutionPayload"] = *resolution.payload;
        ordered_json merged = m.meta();
        for (auto it = overlay.begin(); it != overlay.end(); ++it)
            merged[it.key()] = it.value();
        _replaceMessageAt(found, m.copyWith({.metadata = merged}));
    }
    _optimisticResolutions.insert(interruptId, overlay);
    _notify();

    _streamPlaceholderId = placeholder.id;
    _appendMessage(placeholder);
    _notify();
    _attachStream(open.reply, StreamKind::interruptAnswer);
    _isSending = false;
    _notify();
    co_return true;
}

// ---------------------------------------------------------------- loading and paging

QList<Message> ChatService::_withStreamingMessagesKept(QList<Message> loaded) const
{
    // A reload while an answer streams keeps the turn's local messages, so that the rest of the
    // stream still has its assistant message to write into.
    if (!_isStreaming || _streamPlaceholderId.isEmpty())
        return loaded;
    const int p = _indexOf(_streamPlaceholderId);
    if (p < 0)
        return loaded;
    QSet<QString> ids;
    for (const auto& m : loaded)
        ids.insert(m.id);
    for (int i = 0; i < p; ++i) {
        const Message& m = _messages.at(i);
        if (m.status != Status::PENDING || !m.id.startsWith(QLatin1String("temp-user-")) || ids.contains(m.id))
            continue;
        // The service may already hold this turn's user message.
        bool stored = false;
        for (int k = int(loaded.size()) - 1; k >= 0 && k >= int(loaded.size()) - 3; --k)
            if (loaded.at(k).role() == QLatin1String("user") && loaded.at(k).content == m.content)
                stored = true;
        if (!stored)
            loaded << m;
    }
    if (!ids.contains(_streamPlaceholderId))
        loaded << _messages.at(p);
    return loaded;
}

QCoro::Task<void> ChatService::loadMessages(bool skipIfStreaming)
{
    if (!_conversationId || _disposed)
        co_return;
    const quint64 generation = ++_loadGeneration;
    const bool initial = _messages.isEmpty();
    if (initial) {
        _isLoading = true;
        _notify();
    }
    _clearError();
    QPointer<ChatService> self(this);
    const ConversationFetch fetch = co_await ConversationService::fetchConversation(*_conversationId, 1, pageSize);
    if (!self || _disposed)
        co_return;
    if (generation != _loadGeneration)
        co_return;  // a newer load or a rebind owns the transcript now
    if (skipIfStreaming && _isStreaming) {
        if (initial) {
            _isLoading = false;
            _notify();
        }
        co_return;
    }
    if (fetch.outcome != ConversationFetch::found || !fetch.conversation->messages) {
        _error = fetch.outcome == ConversationFetch::failed ? QStringLiteral("Conversation could not be loaded")
                                                            : QStringLiteral("Conversation not found");
    } else {
        try {
            const Conversation& c = *fetch.conversation;
            const QList<Message>& received = *c.messages;
            _conversationTitle = c.title;
            _totalMessages = int(c.totalMessages.value_or(received.size()));
            _currentPage = 1;
            _hasMoreMessages = received.size() < _totalMessages;
            _screenSnapshot = c.screenSnapshot();
            _setupSessionContext = c.setupSessionContext();
            _setNormalizedMessages(_withStreamingMessagesKept(received));
            _notify();
            _resumeBroadcastPollingIfNeeded(received);
        } catch (const std::exception& e) {
            _error = QStringLiteral("Failed to load messages");
            debugPrint(QStringLiteral("[ChatService] Error loading messages: ") + QString::fromUtf8(e.what()));
        }
    }
    if (initial)
        _isLoading = false;
    _notify();
}

QCoro::Task<bool> ChatService::loadOlderMessages()
{
    if (!_conversationId || !_hasMoreMessages || _isLoadingOlder || _disposed)
        co_return false;
    _isLoadingOlder = true;
    _notify();
    const int next = _currentPage + 1;
    const quint64 generation = _loadGeneration;
    QPointer<ChatService> self(this);
    const ConversationFetch fetch = co_await ConversationService::fetchConversation(*_conversationId, next, pageSize);
    if (!self)
        co_return false;
    auto done = [this](bool result) {
        _isLoadingOlder = false;
        _notify();
        return result;
    };
    if (_disposed || generation != _loadGeneration)
        co_return done(false);
    if (fetch.outcome == ConversationFetch::failed) {
        debugPrint(QStringLiteral("[ChatService] Error loading older messages: ") + fetch.error);
        co_return done(false);
    }
    if (!fetch.conversation || !fetch.conversation->messages || fetch.conversation->messages->isEmpty()) {
        _hasMoreMessages = false;
        _notify();
        co_return done(false);
    }
    _currentPage = next;
    // Messages that arrived since the first page shift the service's pages: drop what is shown.
    QSet<QString> shown;
    for (const auto& m : _messages)
        shown.insert(m.id);
    QList<Message> older;
    for (const auto& m : *fetch.conversation->messages)
        if (m.id.isEmpty() || !shown.contains(m.id)) {
            older << m;
            if (!m.id.isEmpty())
                shown.insert(m.id);
        }
    older = applyBroadcastOrdering(processInterrupts(older));
    if (!older.isEmpty()) {
        _model.beginInsertRows({}, 0, int(older.size()) - 1);
        _messages = older + _messages;
        _model.endInsertRows();
        emit _model.countChanged();
    }
    _hasMoreMessages = qint64(next) * pageSize < _totalMessages;
    _notify();
    co_return done(true);
}

QCoro::Task<void> ChatService::retry()
{
    if (_lastFailedSend) {
        FailedSend again = *_lastFailedSend;
        _lastFailedSend.reset();
        co_await sendMessageStreamed(again.text, again.attachments, again.screenSnapshot);
    } else if (_conversationId) {
        co_await loadMessages();
    }
}

QCoro::Task<void> ChatService::initializeConversation(QString conversationId)
{
    _conversationId = conversationId;
    _lastFailedSend.reset();
    _optimisticResolutions.clear();
    co_await loadMessages();
}

void ChatService::initializeNewChat()
{
    ++_loadGeneration;
    _conversationId.reset();
    _screenSnapshot.reset();
    _setupSessionContext.reset();
    _lastFailedSend.reset();
    _resetMessages({});
    _optimisticResolutions.clear();
    _error.reset();
    _isLoading = false;
    _notify();
}

void ChatService::seedScreenSnapshot(const ScreenSnapshot& snapshot)
{
    _screenSnapshot = snapshot;
    _notify();
}

// ---------------------------------------------------------------- polling

void ChatService::_startAsyncPolling(const ordered_json& spec)
{
    _stopPolling();
    const qint64 interval = StrictJson::optInteger(spec, "interval").value_or(5000);
    const qint64 maxDuration = StrictJson::optInteger(spec, "maxDuration").value_or(300000);
    const QString reason = StrictJson::string(spec, "reason");
    const auto convId = StrictJson::optString(spec, "conversationId");
    if (!convId)
        return;
    _pollStartedAt = QDateTime::currentMSecsSinceEpoch();
    _pollingStatus = reason.contains(QLatin1String("broadcast")) ? QStringLiteral("Waiting for broadcast results...")
                     : reason.contains(QLatin1String("email"))   ? QStringLiteral("Waiting for email delivery...")
                                                                 : QStringLiteral("Waiting for results...");
    _notify();
    _poll = PollRun{*convId, maxDuration, {}, true};
    for (const auto& m : _messages)
        _poll.seen.insert(m.id, m.content);
    _pollTimer = new QTimer(this);
    _pollTimer->setInterval(int(std::clamp<qint64>(interval, 0, INT_MAX)));
    connect(_pollTimer, &QTimer::timeout, this, [this] { _pollTick(); });
    _pollTimer->start();
}

void ChatService::_stopPolling()
{
    if (_pollTimer) {
        _pollTimer->stop();
        _pollTimer->deleteLater();
        _pollTimer = nullptr;
    }
    _pollStartedAt = 0;
    _pollInFlight = false;
    if (_pollingStatus) {
        _pollingStatus.reset();
        _notify();
    }
}

QCoro::Task<void> ChatService::_pollTick()
{
    if (_pollInFlight || _disposed || !_pollTimer)
        co_return;
    _pollInFlight = true;
    QPointer<QTimer> run(_pollTimer);
    if (QDateTime::currentMSecsSinceEpoch() - _pollStartedAt > _poll.maxDuration) {
        _stopPolling();
        co_return;
    }
    QPointer<ChatService> self(this);
    std::optional<Conversation> conversation;
    try {
        conversation = co_await ConversationService::getConversationById(_poll.conversationId);
    } catch (const std::exception& e) {
        if (self)
            debugPrint(QStringLiteral("[ChatService] Polling error: ") + QString::fromUtf8(e.what()));
    }
    if (!self)
        co_return;
    // Released, or this polling run was stopped or replaced while the fetch was out.
    if (_disposed || !run || run != _pollTimer) {
        if (run == _pollTimer)
            _pollInFlight = false;
        co_return;
    }
    _pollInFlight = false;
    if (!conversation || !conversation->messages)
        co_return;
    bool changed = false;
    const bool firstTick = _poll.firstTick;
    _poll.firstTick = false;
    for (const Message& m : *conversation->messages) {
        if (m.id.isEmpty() || m.content.isEmpty() || !isBroadcastProgress(m))
            continue;
        const auto seen = _poll.seen.constFind(m.id);
        const bool isNew = seen == _poll.seen.cend();
        const bool isChanged = !isNew && *seen != m.content;
        _poll.seen.insert(m.id, m.content);
        if (!_isStreaming && (isNew || isChanged)) {
            const int i = _indexOf(m.id);
            if (i >= 0) {
                const Message& old = _messages.at(i);
                _replaceMessageAt(i, old.copyWith({.content = m.content, .metadata = m.metadata, .updatedAt = m.updatedAt}));
            } else {
                QList<Message> list = _messages;
                list << m;
                _setNormalizedMessages(list);
            }
            changed = true;
        }
        if ((firstTick || isNew || isChanged) && completionPattern().match(m.content).hasMatch()) {
            _stopPolling();
            if (changed)
                _notify();
            if (!_isStreaming && _conversationId)
                loadMessages(true);
            co_return;
        }
    }
    if (changed)
        _notify();
}

void ChatService::_resumeBroadcastPollingIfNeeded(const QList<Message>& loaded)
{
    if (!_conversationId)
        return;
    for (const auto& m : loaded) {
        if (!isBroadcastProgress(m))
            continue;
        if (!m.content.contains(QLatin1String("Completed")) && !m.content.contains(QLatin1String("Failed")) &&
            !m.content.contains(QLatin1String("Partial"))) {
            ordered_json spec = ordered_json::object();
            spec["conversationId"] = Json::sstr(*_conversationId);
            spec["interval"] = 5000;
            spec["maxDuration"] = 300000;
            spec["reason"] = "broadcast_pending";
            _startAsyncPolling(spec);
            return;
        }
    }
}

// ---------------------------------------------------------------- view entry points

void ChatService::send(const QString& text) { sendMessage(text); }
void ChatService::answerInterrupt(const QString& interruptId, const QString& action)
{
    sendInterruptResponse(interruptId, action);
}
void ChatService::answerQuestion(const QString& interruptId, const QStringList& selectedValues, const QVariant& freeText,
                                 const QVariant& confirmed)
{
    std::optional<QString> text;
    if (freeText.isValid() && !freeText.isNull())
        text = freeText.toString();
    std::optional<bool> yes;
    if (confirmed.isValid() && !confirmed.isNull())
        yes = confirmed.toBool();
    sendQuestionResponse(interruptId, selectedValues, text, yes);
}
void ChatService::refineDraft(const QString& interruptId, const QString& instructions)
{
    refineStrategyDraft(interruptId, instructions);
}
void ChatService::finalizeDraft(const QString& interruptId, const QString& name, const QString& narrative)
{
    finalizeStrategyDraft(interruptId, name.isEmpty() ? std::nullopt : std::optional(name),
                          narrative.isEmpty() ? std::nullopt : std::optional(narrative));
}
void ChatService::reload() { loadMessages(); }
void ChatService::loadOlder() { loadOlderMessages(); }
void ChatService::retryLast() { retry(); }
void ChatService::openConversation(const QString& conversationId) { initializeConversation(conversationId); }
void ChatService::startNewChat() { initializeNewChat(); }

#include "chat_service.moc"
