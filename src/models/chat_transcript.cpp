#include "models/chat_transcript.h"

int ChatTranscript::indexOf(const QString& id) const
{
    for (int i = int(_messages.size()) - 1; i >= 0; --i)
        if (_messages.at(i).id == id)
            return i;
    return -1;
}

void ChatTranscript::append(const Message& m)
{
    const int row = int(_messages.size());
    if (_observer)
        _observer->transcriptAboutToInsert(row, row);
    _messages.append(m);
    if (_observer)
        _observer->transcriptInserted();
}

void ChatTranscript::prepend(const QList<Message>& older)
{
    if (older.isEmpty())
        return;
    if (_observer)
        _observer->transcriptAboutToInsert(0, int(older.size()) - 1);
    _messages = older + _messages;
    if (_observer)
        _observer->transcriptInserted();
}

void ChatTranscript::replace(int row, const Message& m, MessageField fields)
{
    _messages[row] = m;
    if (_observer)
        _observer->transcriptChanged(row, fields);
}

void ChatTranscript::removeAt(int row)
{
    if (_observer)
        _observer->transcriptAboutToRemove(row, row);
    _messages.removeAt(row);
    if (_observer)
        _observer->transcriptRemoved();
}

void ChatTranscript::reset(QList<Message> list)
{
    if (_observer)
        _observer->transcriptAboutToReset();
    _messages = std::move(list);
    if (_observer)
        _observer->transcriptReset();
}

namespace {
ordered_json attachmentsJson(const Message& m)
{
    if (!m.attachments)
        return nullptr;
    ordered_json out = ordered_json::array();
    for (const auto& a : *m.attachments)
        out.push_back(a.toJson());
    return out;
}
}  // namespace

void ChatTranscript::assign(QList<Message> list)
{
    bool sameRows = list.size() == _messages.size();
    for (int i = 0; sameRows && i < list.size(); ++i)
        sameRows = list.at(i).id == _messages.at(i).id;
    if (!sameRows) {
        reset(std::move(list));
        return;
    }
    for (int i = 0; i < list.size(); ++i)
        if (!sameMessage(list.at(i), _messages.at(i)))
            replace(i, list.at(i));
}

bool ChatTranscript::sameMessage(const Message& a, const Message& b)
{
    return a.id == b.id && a.content == b.content && a.reasoning == b.reasoning && a.status == b.status &&
           a.direction == b.direction && a.type == b.type && a.messageType == b.messageType && a.interruptId == b.interruptId &&
           a.conversationId == b.conversationId && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt &&
           a.senderName == b.senderName && a.sentBy == b.sentBy && a.metadata == b.metadata &&
           attachmentsJson(a) == attachmentsJson(b);
}

qint64 ChatTranscript::uniqueMs()
{
    static qint64 last = 0;
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now <= last)
        now = last + 1;
    last = now;
    return now;
}

Message ChatTranscript::assistantPlaceholder(const QString& conversationId)
{
    Message placeholder;
    placeholder.id = QStringLiteral("temp-ai-%1").arg(uniqueMs());
    placeholder.conversationId = conversationId;
    placeholder.direction = MessageDirection::INBOUND;
    placeholder.status = Status::PENDING;
    placeholder.metadata = ordered_json{{"role", "assistant"}};
    placeholder.createdAt = placeholder.updatedAt = QDateTime::currentDateTime();
    return placeholder;
}

bool ChatTranscript::metaTypeIs(const Message& m, const char* type)
{
    const auto* t = Json::field(m.meta(), "type");
    return t && t->is_string() && t->get_ref<const std::string&>() == type;
}

bool ChatTranscript::isBroadcastProgress(const Message& m)
{
    const auto& meta = m.meta();
    const auto* flag = Json::field(meta, "broadcastProgress");
    if (flag && flag->is_boolean() && flag->get<bool>())
        return true;
    const auto* source = Json::field(meta, "source");
    return source && source->is_string() && source->get_ref<const std::string&>() == "broadcast_service";
}

bool ChatTranscript::isSynthesisAck(const Message& m)
{
    return !metaTypeIs(m, "interrupt") && m.role() == QLatin1String("assistant") && !isBroadcastProgress(m) &&
           m.messageType != QLatin1String("interrupt");
}

QList<Message> ChatTranscript::applyBroadcastOrdering(const QList<Message>& list)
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
