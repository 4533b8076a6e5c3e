/*
 * Merges messages and approval cells into one list ordered by time, and turns action names into
 * approval calls. Entries carry an index into their source list, not a copy.
 */
#include "widgets/conversation/data_sources/conversation_data_source.h"

#include <algorithm>

QList<TranscriptEntry> interleaveTranscript(const QList<ConversationMessage>& messages, const QList<HitlInterruptCell>& cells)
{
    QList<TranscriptEntry> entries;
    entries.reserve(messages.size() + cells.size());
    const int messageCount = int(messages.size());
    for (int i = 0; i < messageCount; ++i)
        entries << TranscriptEntry{false, i, messages.at(i).createdAt, i};
    for (int i = 0; i < int(cells.size()); ++i)
        entries << TranscriptEntry{true, i, cells.at(i).createdAt, messageCount + i};
    // std::sort is not stable, so sequence settles equal times. With 3 messages the cells start at
    // 3, which puts messages first.
    std::sort(entries.begin(), entries.end(), [](const TranscriptEntry& a, const TranscriptEntry& b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt < b.createdAt;
        return a.sequence < b.sequence;
    });
    return entries;
}

void ConversationDataSource::act(const QString& id, const QString& action)
{
    // Other action names are ignored.
    if (action == QLatin1String("approve"))
        handleHitlAction(id, HitlAction::approve);
    else if (action == QLatin1String("reject"))
        handleHitlAction(id, HitlAction::reject);
}
