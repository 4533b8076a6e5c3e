/*
 * Shows the transcript to views as rows and roles and, as its observer, turns edits into model
 * signals. Streamed content and reasoning gather in _tokenRow and _tokenFields until
 * flushTokenNotice announces them, at the next frame or by timer. That notice leaves out the
 * content role and records the debt in _contentOwedRow, which flushContentNotice or the row's next
 * other edit pays. Both fields hold row numbers, so they must be settled before rows are inserted,
 * removed or reset.
 */
#include "services/chat/chat_message_list_model.h"

#include "models/json_variant.h"
#include "services/frame_pacing.h"

ChatMessageListModel::ChatMessageListModel(QObject* parent) : QAbstractListModel(parent)
{
    _transcript.setObserver(this);
    _tokenTimer.setSingleShot(true);
    connect(&_tokenTimer, &QTimer::timeout, this, &ChatMessageListModel::flushTokenNotice);
}

// Detached before the members go, so the transcript cannot call into a half-destroyed model.
ChatMessageListModel::~ChatMessageListModel() { _transcript.setObserver(nullptr); }

int ChatMessageListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : _transcript.size(); }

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
            {MetadataRole, "metadata"},
            {ContentLengthRole, "contentLength"}};
}

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _transcript.size())
        return {};
    const Message& m = _transcript.at(index.row());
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
    // Counted in UTF-16 units; this is what a view sees change while the content role is held
    // back.
    case ContentLengthRole: return int(m.content.size());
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

// Copies each role of the row, whole content and metadata included, into a map keyed by role name;
// a row out of range gives an empty map.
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

QList<int> ChatMessageListModel::rolesFor(MessageField fields)
{
    // Qt reads an empty role list in dataChanged as every role; callers must not mistake it for no
    // change.
    if (fields == MessageField::all)
        return {};
    QList<int> roles;
    if (fields & MessageField::content)
        roles << ContentRole << ContentLengthRole;
    if (fields & MessageField::reasoning)
        roles << ReasoningRole;
    if (fields & MessageField::metadata)
        roles << RoleRole << PayloadKindRole << IsPendingInterruptRole << IsProgressRole << ReasoningStepsRole << ToolProgressRole
              << SuggestedPromptsRole << ArtifactsRole << ThinkingLabelRole << MetadataRole;
    if (fields & MessageField::status)
        roles << StatusRole << IsPendingInterruptRole;
    if (fields & MessageField::identity)
        roles << IdRole << ConversationIdRole << MessageTypeRole << InterruptIdRole << IsPendingInterruptRole << IsProgressRole;
    // std::unique drops only neighbours, hence the sort: status with identity lists
    // IsPendingInterruptRole twice and leaves it once.
    std::sort(roles.begin(), roles.end());
    roles.erase(std::unique(roles.begin(), roles.end()), roles.end());
    return roles;
}

void ChatMessageListModel::flushTokenNotice()
{
    _tokenTimer.stop();
    if (_tokenRow < 0)
        return;
    const QModelIndex mi = index(_tokenRow);
    QList<int> roles = rolesFor(_tokenFields);
    // Content maps to two roles, so the length role remains after the removal; an emptied list
    // would announce every role.
    if (roles.removeAll(ContentRole) > 0) {
        // Only one row can be owed, so another row's debt is paid before this one takes its place.
        if (_contentOwedRow >= 0 && _contentOwedRow != _tokenRow)
            flushContentNotice();
        _contentOwedRow = _tokenRow;
    }
    // Cleared before the signal, so tokens that a slot adds during it start a new batch and are
    // not wiped.
    _tokenRow = -1;
    _tokenFields = MessageField::none;
    _sinceTokenNotice.start();
    emit dataChanged(mi, mi, roles);
}

void ChatMessageListModel::flushContentNotice()
{
    if (_contentOwedRow < 0)
        return;
    const QModelIndex mi = index(_contentOwedRow);
    _contentOwedRow = -1;
    emit dataChanged(mi, mi, {ContentRole});
}

// A waiting announcement names its row by index: it goes out before rows move.
void ChatMessageListModel::transcriptAboutToInsert(int first, int last)
{
    // The order counts: announcing the tokens may create the content debt that the second call
    // pays.
    flushTokenNotice();
    flushContentNotice();
    beginInsertRows({}, first, last);
}
void ChatMessageListModel::transcriptInserted()
{
    endInsertRows();
    emit countChanged();
}
void ChatMessageListModel::transcriptAboutToRemove(int first, int last)
{
    flushTokenNotice();
    flushContentNotice();
    beginRemoveRows({}, first, last);
}
void ChatMessageListModel::transcriptRemoved()
{
    endRemoveRows();
    emit countChanged();
}
void ChatMessageListModel::transcriptAboutToReset()
{
    // This can leave a content debt behind, so the owed row is cleared after it and not before.
    flushTokenNotice();
    _contentOwedRow = -1;  // every role of every row is read again
    beginResetModel();
}
void ChatMessageListModel::transcriptReset()
{
    endResetModel();
    emit countChanged();
}
void ChatMessageListModel::transcriptChanged(int row, MessageField fields)
{
    // Only a change of nothing but content or reasoning may wait; content together with status
    // does not count as a token.
    const bool token = fields == MessageField::content || fields == MessageField::reasoning ||
                       fields == (MessageField::content | MessageField::reasoning);
    // Tokens for another row flush the earlier row's and then wait below as a new batch.
    if (!token || (_tokenRow >= 0 && _tokenRow != row)) {
        // Anything else goes out at once, after the tokens before it.
        flushTokenNotice();
        if (!token) {
            const QModelIndex mi = index(row);
            QList<int> roles = rolesFor(fields);
            // The row's other change ends its streamed run: its content goes out with it.
            if (row == _contentOwedRow) {
                _contentOwedRow = -1;
                // Adding to an empty list would narrow every role down to content alone.
                if (!roles.isEmpty() && !roles.contains(ContentRole))
                    roles << ContentRole;
            }
            emit dataChanged(mi, mi, roles);
            return;
        }
    }
    _tokenRow = row;
    // Fields add up: content and then reasoning on one row before the flush go out as one signal.
    _tokenFields = _tokenFields | fields;
    if (_tokenTimer.isActive() || _frameQueued)
        return;
    if (FramePacing::atNextFrameStart) {
        // Paced by the window: the tokens go out as its next frame starts, and that frame draws them.
        _frameQueued = true;
        FramePacing::atNextFrameStart(this, [this] {
            // Reset before the flush, so tokens arriving during it can queue another frame. When
            // an earlier flush took the tokens, this one finds no row and does nothing.
            _frameQueued = false;
            flushTokenNotice();
        });
        return;
    }
    // Before the first notice the wait counts as served, so the first token goes out at once.
    // After 5 ms the timer runs for the remaining 11; after 16 there is no wait.
    const qint64 since = _sinceTokenNotice.isValid() ? _sinceTokenNotice.elapsed() : tokenNoticeMs;
    if (since >= tokenNoticeMs)
        flushTokenNotice();
    else
        _tokenTimer.start(int(tokenNoticeMs - since));
}
