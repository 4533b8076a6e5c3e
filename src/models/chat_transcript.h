#pragma once
// The transcript of one conversation: its messages, oldest first, and the edits a chat view makes
// to it. Plain value code: an observer (the list model the views read) hears each edit with the
// rows and fields it touched, so a streamed token reports one field of one row.
#include "models/conversation.h"

#include <QList>
#include <QString>

// Which parts of a message an edit changed; the list model turns them into its roles.
enum class MessageField : unsigned {
    none = 0,
    content = 1u << 0,
    reasoning = 1u << 1,
    metadata = 1u << 2,  // and everything read from it (reasoning steps, sources, prompts, artifacts)
    status = 1u << 3,
    identity = 1u << 4,  // id, conversation id, message type, interrupt id
    all = ~0u,
};
inline MessageField operator|(MessageField a, MessageField b) { return MessageField(unsigned(a) | unsigned(b)); }
inline bool operator&(MessageField a, MessageField b) { return (unsigned(a) & unsigned(b)) != 0; }

class ChatTranscriptObserver {
public:
    virtual ~ChatTranscriptObserver() = default;
    virtual void transcriptAboutToInsert(int first, int last) = 0;
    virtual void transcriptInserted() = 0;
    virtual void transcriptAboutToRemove(int first, int last) = 0;
    virtual void transcriptRemoved() = 0;
    virtual void transcriptAboutToReset() = 0;
    virtual void transcriptReset() = 0;
    virtual void transcriptChanged(int row, MessageField fields) = 0;
};

class ChatTranscript {
public:
    const QList<Message>& messages() const { return _messages; }
    int size() const { return int(_messages.size()); }
    bool isEmpty() const { return _messages.isEmpty(); }
    const Message& at(int row) const { return _messages.at(row); }
    // The row of a message id, searched from the end where a turn's messages sit; -1 when absent.
    int indexOf(const QString& id) const;

    void append(const Message& m);
    void prepend(const QList<Message>& older);
    void replace(int row, const Message& m, MessageField fields = MessageField::all);
    void removeAt(int row);
    void removeRows(int first, int count);
    void reset(QList<Message> list);
    // Puts a whole list in place. When it holds the same messages in the same order, after any
    // number of new ones in front (an older page), the new ones are inserted and only the rows that
    // differ are replaced, so a view keeps its rows (and its scroll position); otherwise the list is
    // reset.
    void assign(QList<Message> list);
    // Puts a whole list in place row by row, matched by id: rows the list lacks are removed, rows
    // it adds are inserted where they stand, rows that differ are replaced, and the rest are left
    // alone, so a view keeps its rows and the reader's place. Only when the rows both hold stand
    // in another order is the list reset.
    void update(QList<Message> list);
    // Puts a page of rows in front of the current ones (an older page) or after them (a newer
    // one). The page comes normalised on its own apart from the broadcast ordering, which this
    // applies to it and then to the one stretch of reports and acknowledgements that meets at the
    // seam; the result is the list that ordering the whole would give. The current rows are not
    // replaced and keep their order among themselves: the page's rows are inserted around them,
    // so a view keeps its delegates and the reader's place. When the current rows at the seam
    // would have to change their order (they were not ordered), nothing changes and this answers
    // false.
    bool insertPage(QList<Message> page, bool atFront);
    // Edits a message in place (the hot path of a long answer) and reports the fields given.
    template <typename Edit>
    void edit(int row, MessageField fields, Edit&& change)
    {
        change(_messages[row]);
        if (_observer)
            _observer->transcriptChanged(row, fields);
    }

    void setObserver(ChatTranscriptObserver* observer) { _observer = observer; }

    // Ordering: a run of broadcast progress reports followed by the assistant's acknowledgement
    // shows the acknowledgement first.
    static bool isBroadcastProgress(const Message& m);
    static bool isSynthesisAck(const Message& m);
    static QList<Message> applyBroadcastOrdering(const QList<Message>& list);
    // The same ordering on the list itself, in one pass.
    static void orderBroadcastsInPlace(QList<Message>& list);
    // The metadata's "type" is this text.
    static bool metaTypeIs(const Message& m, const char* type);
    // The fields a view shows are equal.
    static bool sameMessage(const Message& a, const Message& b);

    // Epoch milliseconds, unique within the process, so that ids made in one millisecond differ.
    static qint64 uniqueMs();
    // The optimistic assistant message a turn's answer streams into.
    static Message assistantPlaceholder(const QString& conversationId);

private:
    QList<Message> _messages;
    ChatTranscriptObserver* _observer = nullptr;
};
