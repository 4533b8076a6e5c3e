/*
 * Holds the messages of a chat in order and reports each change to an observer, if one is set.
 * Insertions, removals and resets are announced before the list changes and confirmed after it, so
 * row numbers in the first call refer to the old list; a replaced row is reported once,
 * afterwards. assign and update take a complete new list and turn it into small changes, falling
 * back to a reset when the rows do not line up. insertPage adds a page at either end while keeping
 * acknowledgements in front of broadcast reports across the join.
 */
#include "models/chat_transcript.h"

#include "utils/app_clock.h"

#include <QHash>
#include <QSet>

// Searches from the newest row back, so a recent message is found soon and the last of several
// rows with one id wins. Gives -1 when the id is absent.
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
    // An empty page would otherwise be announced as rows 0 to -1.
    if (older.isEmpty())
        return;
    if (_observer)
        _observer->transcriptAboutToInsert(0, int(older.size()) - 1);
    _messages = older + _messages;
    if (_observer)
        _observer->transcriptInserted();
}

// The row must exist. The message is stored before the observer is told, so an observer that reads
// the row sees the new content.
void ChatTranscript::replace(int row, const Message& m, MessageField fields)
{
    _messages[row] = m;
    if (_observer)
        _observer->transcriptChanged(row, fields);
}

void ChatTranscript::removeAt(int row)
{
    // Announced while the row is still there; the index must be valid, as nothing here checks it.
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
// Keeps "no attachments" (null) apart from an empty list ([]), so sameMessage treats the two as
// different.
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
    // New rows may only come in front: the rest must be the current rows, in order.
    const qsizetype added = list.size() - _messages.size();
    // A shorter list, or any new rows on an empty transcript, goes to a reset. With rows [c, d]
    // and list [a, b, c, d], added is 2 and list entries 2 and 3 must carry the ids c and d.
    bool sameRows = added >= 0 && (added == 0 || !_messages.isEmpty());
    for (qsizetype i = 0; sameRows && i < _messages.size(); ++i)
        sameRows = list.at(added + i).id == _messages.at(i).id;
    if (!sameRows) {
        reset(std::move(list));
        return;
    }
    if (added > 0) {
        if (_observer)
            _observer->transcriptAboutToInsert(0, int(added) - 1);
        QList<Message> merged;
        merged.reserve(list.size());
        // Only the new front entries are moved out; the others stay whole in `list` for the
        // comparison below.
        for (qsizetype i = 0; i < added; ++i)
            merged << std::move(list[i]);
        merged << std::move(_messages);
        _messages = std::move(merged);
        if (_observer)
            _observer->transcriptInserted();
    }
    // By now both lists have the same length and the same ids at each index, so rows differ only
    // in content.
    for (qsizetype i = added; i < list.size(); ++i)
        if (!sameMessage(list.at(i), _messages.at(i)))
            replace(int(i), list.at(i));
}

void ChatTranscript::update(QList<Message> list)
{
    QSet<QString> wanted;
    wanted.reserve(list.size());
    for (const auto& m : list)
        wanted.insert(m.id);
    // The rows both lists hold must keep their order; otherwise nothing of the old rows survives.
    {
        // Maps each id to its place in the new list, which makes the order check a single walk
        // over the current rows.
        QHash<QString, qsizetype> position;
        position.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            position.insert(list.at(i).id, i);
        qsizetype last = -1;
        for (const auto& m : _messages) {
            const auto it = position.constFind(m.id);
            if (it == position.cend())
                continue;
            // Rows [a, b] against list [b, a] give positions 1 then 0, so the order broke and the
            // list is reset. Equality counts too, which catches an id that stands twice in the
            // current rows.
            if (*it <= last) {
                reset(std::move(list));
                return;
            }
            last = *it;
        }
    }
    // Removals, each run of rows at once, from the end so the rows before keep their indices.
    for (int end = int(_messages.size()) - 1; end >= 0;) {
        if (wanted.contains(_messages.at(end).id)) {
            --end;
            continue;
        }
        // Grows the run backwards over unwanted rows: with [a, x, y, b] and x, y gone, end is 2,
        // first becomes 1, and rows 1 to 2 leave in one step.
        int first = end;
        while (first > 0 && !wanted.contains(_messages.at(first - 1).id))
            --first;
        if (_observer)
            _observer->transcriptAboutToRemove(first, end);
        _messages.remove(first, end - first + 1);
        if (_observer)
            _observer->transcriptRemoved();
        end = first - 1;
    }
    // What is left is the list's rows in order: insert the missing runs, replace the changed rows.
    qsizetype i = 0;
    // Rows before i already match the list. Each pass either settles row i or inserts the run
    // missing in front of it.
    while (i < list.size()) {
        if (i < _messages.size() && _messages.at(i).id == list.at(i).id) {
            if (!sameMessage(list.at(i), _messages.at(i)))
                replace(int(i), list.at(i));
            ++i;
            continue;
        }
        // With rows [a, d] and list [a, b, c, d], i is 1, next is d and end stops at 3, so b and c
        // go in as rows 1 to 2. Once the rows run out, everything left in the list is one run.
        const bool atEnd = i >= _messages.size();
        const QString next = atEnd ? QString() : _messages.at(i).id;
        qsizetype end = i;
        while (end < list.size() && (atEnd || list.at(end).id != next))
            ++end;
        if (_observer)
            _observer->transcriptAboutToInsert(int(i), int(end) - 1);
        // Opens the gap with blank messages in one shift and then fills it, which avoids moving
        // the rows behind it once per message. The observer is told of completion only after the
        // fill.
        _messages.insert(i, end - i, Message());
        for (qsizetype k = i; k < end; ++k)
            _messages[k] = std::move(list[k]);
        if (_observer)
            _observer->transcriptInserted();
        // Jumps past the inserted run, whose list entries have been moved from and must not be
        // read again.
        i = end;
    }
}

namespace {
bool inBroadcastStretch(const Message& m) { return ChatTranscript::isBroadcastProgress(m) || ChatTranscript::isSynthesisAck(m); }
}  // namespace

// Gives false, with the transcript untouched and the observer not called, when the join would need
// current rows to change places. The caller must then bring the page in another way. An empty page
// counts as done.
bool ChatTranscript::insertPage(QList<Message> page, bool atFront)
{
    orderBroadcastsInPlace(page);
    if (page.isEmpty())
        return true;
    const qsizetype n = _messages.size();
    // The seam: the page's run of reports and acknowledgements next to the current rows, and the
    // current rows' run next to the page. Ordered alone, each side is right everywhere else.
    qsizetype page0 = 0, page1 = 0, cur0 = 0, cur1 = 0;
    // Scans outward from the join. The page's run ends at its last row when it goes in front, and
    // starts at its first row when it goes behind.
    if (atFront) {
        page0 = page1 = page.size();
        while (page0 > 0 && inBroadcastStretch(page.at(page0 - 1)))
            --page0;
        while (cur1 < n && inBroadcastStretch(_messages.at(cur1)))
            ++cur1;
    } else {
        cur0 = cur1 = n;
        while (cur0 > 0 && inBroadcastStretch(_messages.at(cur0 - 1)))
            --cur0;
        while (page1 < page.size() && inBroadcastStretch(page.at(page1)))
            ++page1;
    }
    // One stretch in order: its acknowledgements, then its reports, each in the order they stood.
    struct Slot {
        bool fromPage;
        qsizetype index;
    };
    // Lists one side's acknowledgements or its reports, in order. Within a run every message is
    // one or the other, so "not a report" is enough to pick the acknowledgements.
    const auto sideSlots = [&](bool fromPage, qsizetype from, qsizetype to, bool acks) {
        QList<Slot> out;
        for (qsizetype i = from; i < to; ++i) {
            const Message& m = fromPage ? page.at(i) : _messages.at(i);
            if (isBroadcastProgress(m) != acks)
                out << Slot{fromPage, i};
        }
        return out;
    };
    const bool pageFirst = atFront;
    QList<Slot> seam;
    // Acknowledgements of both sides come first, then reports of both, and in each group the side
    // standing in front leads. Page [R1] before rows [A1, R2] gives A1, R1, R2.
    for (bool acks : {true, false}) {
        seam << sideSlots(pageFirst, pageFirst ? page0 : cur0, pageFirst ? page1 : cur1, acks);
        seam << sideSlots(!pageFirst, pageFirst ? cur0 : page0, pageFirst ? cur1 : page1, acks);
    }
    // The current rows must come out as cur0, cur0 + 1 and so on. A report standing before an
    // acknowledgement in the current run breaks that, and since this is tested before any
    // insertion, nothing has to be undone.
    qsizetype expected = cur0;
    for (const Slot& s : seam)
        if (!s.fromPage && s.index != expected++)
            return false;

    // The page's rows go in as runs, walking the rows from where the first one lands.
    QList<Slot> walk;
    if (atFront)
        for (qsizetype i = 0; i < page0; ++i)
            walk << Slot{true, i};
    walk << seam;
    if (!atFront)
        for (qsizetype i = page1; i < page.size(); ++i)
            walk << Slot{true, i};
    // Rows before cur0 are not part of the walk, so a page at the back starts counting there.
    // Current rows only advance the count; page rows are inserted at it.
    int row = int(atFront ? 0 : cur0);
    for (qsizetype i = 0; i < walk.size();) {
        if (!walk.at(i).fromPage) {
            ++row;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < walk.size() && walk.at(end).fromPage)
            ++end;
        const int count = int(end - i);
        if (_observer)
            _observer->transcriptAboutToInsert(row, row + count - 1);
        _messages.insert(row, count, Message());
        // Goes through the walk's index because the join can take page entries out of their page
        // order. Each entry appears once in the walk, so it is moved once.
        for (qsizetype k = i; k < end; ++k)
            _messages[row + (k - i)] = std::move(page[walk.at(k).index]);
        if (_observer)
            _observer->transcriptInserted();
        row += count;
        i = end;
    }
    return true;
}

// A count of zero or less does nothing; otherwise the whole range must lie inside the list.
void ChatTranscript::removeRows(int first, int count)
{
    if (count <= 0)
        return;
    if (_observer)
        _observer->transcriptAboutToRemove(first, first + count - 1);
    _messages.remove(first, count);
    if (_observer)
        _observer->transcriptRemoved();
}

// Decides whether assign and update report a row as changed. A field added to Message has to be
// added here too, or a change in it alone will not reach the transcript. Attachments come last
// because comparing them builds JSON for both sides.
bool ChatTranscript::sameMessage(const Message& a, const Message& b)
{
    return a.id == b.id && a.content == b.content && a.reasoning == b.reasoning && a.status == b.status &&
           a.direction == b.direction && a.type == b.type && a.messageType == b.messageType && a.interruptId == b.interruptId &&
           a.conversationId == b.conversationId && a.createdAt == b.createdAt && a.updatedAt == b.updatedAt &&
           a.senderName == b.senderName && a.sentBy == b.sentBy && a.metadata == b.metadata &&
           attachmentsJson(a) == attachmentsJson(b);
}

// Strictly rising even when the clock stands still or steps back: with last at 1000 and the clock
// at 1000 it gives 1001. The static is shared by every transcript, so ids built from it differ
// between conversations too.
qint64 ChatTranscript::uniqueMs()
{
    static qint64 last = 0;
    qint64 now = AppClock::msecsSinceEpoch();
    if (now <= last)
        now = last + 1;
    last = now;
    return now;
}

// Only builds the message; adding it to a transcript is left to the caller. Both timestamps come
// from one clock reading and start out equal.
Message ChatTranscript::assistantPlaceholder(const QString& conversationId)
{
    Message placeholder;
    placeholder.id = QStringLiteral("temp-ai-%1").arg(uniqueMs());
    placeholder.conversationId = conversationId;
    placeholder.direction = MessageDirection::INBOUND;
    placeholder.status = Status::PENDING;
    placeholder.metadata = ordered_json{{"role", "assistant"}};
    placeholder.createdAt = placeholder.updatedAt = AppClock::now();
    return placeholder;
}

// False when the metadata has no type or one that is not text.
bool ChatTranscript::metaTypeIs(const Message& m, const char* type)
{
    const auto* t = Json::field(m.meta(), "type");
    return t && t->is_string() && t->get_ref<const std::string&>() == type;
}

// Either mark is enough. A flag of false does not settle it, since the source is still looked at.
bool ChatTranscript::isBroadcastProgress(const Message& m)
{
    const auto& meta = m.meta();
    const auto* flag = Json::field(meta, "broadcastProgress");
    if (flag && flag->is_boolean() && flag->get<bool>())
        return true;
    const auto* source = Json::field(meta, "source");
    return source && source->is_string() && source->get_ref<const std::string&>() == "broadcast_service";
}

// Any assistant message that is neither a report nor an interrupt counts. Interrupts are
// recognised by metadata or by message type, and they end a stretch, so nothing is moved across
// them.
bool ChatTranscript::isSynthesisAck(const Message& m)
{
    return !metaTypeIs(m, "interrupt") && m.role() == QLatin1String("assistant") && !isBroadcastProgress(m) &&
           m.messageType != QLatin1String("interrupt");
}

// Works on a copy and leaves the argument as it was; fewer than two messages have no order to
// change.
QList<Message> ChatTranscript::applyBroadcastOrdering(const QList<Message>& list)
{
    if (list.size() < 2)
        return list;
    QList<Message> out = list;
    orderBroadcastsInPlace(out);
    return out;
}

void ChatTranscript::orderBroadcastsInPlace(QList<Message>& list)
{
    // Swapping each progress report with an acknowledgement right after it until nothing moves
    // comes to this: within every stretch made only of progress reports and acknowledgements, the
    // acknowledgements that follow a report move, in their order, in front of the reports, which
    // keep theirs. Any other message ends a stretch. One walk, moving only what moves.
    const qsizetype n = list.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isBroadcastProgress(list.at(i))) {
            ++i;
            continue;
        }
        // A stretch starting at its first report (acknowledgements before it stay where they are).
        const qsizetype start = i;
        qsizetype end = i;
        // Stays false for a stretch made only of reports, which is then left without moving
        // anything.
        bool anyAck = false;
        while (end < n && (isBroadcastProgress(list.at(end)) || isSynthesisAck(list.at(end)))) {
            anyAck = anyAck || !isBroadcastProgress(list.at(end));
            ++end;
        }
        if (anyAck) {
            QList<Message> reports;
            // Reports are set aside while acknowledgements close up towards the start: [R1, A1,
            // R2, A2] becomes A1, A2 in the first two places, with R1, R2 waiting.
            qsizetype write = start;
            for (qsizetype k = start; k < end; ++k) {
                if (isBroadcastProgress(list.at(k)))
                    reports << std::move(list[k]);
                else if (write != k)
                    list[write++] = std::move(list[k]);
                else
                    ++write;
            }
            // The places left after the last acknowledgement are exactly as many as the reports
            // set aside, so they fill the stretch to its end.
            for (Message& r : reports)
                list[write++] = std::move(r);
        }
        // The message at end belongs to neither group, so the search for the next report can go on
        // from there.
        i = end;
    }
}
