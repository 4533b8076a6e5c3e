/*
 * Settles approval requests from two sources: what the service stored and what the user just
 * answered. resolveOptimistically writes the answer into the card's metadata and keeps the same
 * fields in _optimisticResolutions under the interrupt id. A later processInterruptsInto lays them
 * over a loaded request that is pending or has no status, and forgets them once a loaded
 * settlement differs from them. The kind of an answer comes from its resume event or, without one,
 * from the answer text.
 */
#include "services/chat/chat_interrupt_rules.h"

#include "utils/app_clock.h"

namespace {
// Milliseconds are kept because this text, stored as resolvedAt, is later compared to tell our own
// overlay from a settlement by the service.
QString nowIso() { return AppClock::now().toString(Qt::ISODateWithMs); }
}  // namespace

ChatInterruptRules::OptimisticResolution ChatInterruptRules::deriveOptimisticResolution(const QString& action,
                                                                                        const std::optional<QString>& payloadKind,
                                                                                        const ChatResumeEvent* event)
{
    // Without an event the text decides: a batch of decisions first, then exactly APPROVE; other
    // text, lowercase approve included, reads as declined.
    if (!event) {
        if (auto batch = multiItemOutcome(action))
            return *batch;
        return {action == QLatin1String("APPROVE") ? QStringLiteral("approved") : QStringLiteral("declined"), std::nullopt};
    }
    switch (event->kind) {
    case ChatResumeEventKind::confirmProposalV1:
        // An absent payload kind equals neither literal, so the proposal reads as approved.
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

std::optional<ChatInterruptRules::OptimisticResolution> ChatInterruptRules::multiItemOutcome(const QString& answer)
{
    if (!answer.startsWith(QLatin1Char('{')))
        return std::nullopt;
    const ordered_json j = Json::parse(answer.toUtf8());
    // The order matters: value() throws on anything but an object, so the parse result and its
    // type are tested first.
    if (j.is_discarded() || !j.is_object() || j.value("type", ordered_json()) != "multi_item_decisions" ||
        !j.contains("decisions") || !j["decisions"].is_object())
        return std::nullopt;
    int approved = 0, declined = 0, rework = 0, other = 0;
    for (const auto& [id, entry] : j["decisions"].items()) {
        // An entry that is no object, or has no string decision, gives an empty text and counts as
        // other, so the four counts add up to the number of items.
        const std::string decision = entry.is_object() && entry.contains("decision") && entry["decision"].is_string()
                                         ? entry["decision"].get<std::string>()
                                         : std::string();
        if (decision == "approve")
            ++approved;
        else if (decision == "reject")
            ++declined;
        else if (decision == "rework")
            ++rework;
        else
            ++other;
    }
    // Every item the same way reads as that decision; a mix as an answer, its counts in the payload.
    QString kind = QStringLiteral("answered");
    // Two approvals give approved; two approvals and one rejection stay answered with counts 2, 1,
    // 0, 0. All rework, or no items at all, also stays answered.
    if (approved > 0 && declined == 0 && rework == 0 && other == 0)
        kind = QStringLiteral("approved");
    else if (declined > 0 && approved == 0 && rework == 0 && other == 0)
        kind = QStringLiteral("declined");
    ordered_json counts{{"approved", approved}, {"declined", declined}, {"rework", rework}, {"other", other}};
    return OptimisticResolution{kind, ordered_json{{"decisions", j["decisions"]}, {"counts", counts}}};
}

QList<Message> ChatInterruptRules::processInterrupts(const QList<Message>& list)
{
    QList<Message> out;
    out.reserve(list.size());
    processInterruptsInto(list, AppClock::now(), out);
    return out;
}

// Appends one message for each input, in the same order. Our own answer is tried first, then the
// service's settlement, then expiry, and the first that fits decides.
void ChatInterruptRules::processInterruptsInto(const QList<Message>& list, const QDateTime& now, QList<Message>& out)
{
    for (const Message& m : list) {
        if (!ChatTranscript::metaTypeIs(m, "interrupt")) {
            out << m;
            continue;
        }
        const auto& meta = m.meta();
        const auto* idField = Json::field(meta, "interruptId");
        // This id must equal the one resolveOptimistically stored under, else the overlay is not
        // found; the message id stands in when the metadata has none.
        const QString id = idField && idField->is_string() ? Json::qstr(idField->get_ref<const std::string&>()) : m.id;
        const auto* statusField = Json::field(meta, "interruptStatus");
        const std::optional<QString> status = statusField && statusField->is_string()
                                                  ? std::optional(Json::qstr(statusField->get_ref<const std::string&>()))
                                                  : std::nullopt;
        const auto overlay = _optimisticResolutions.constFind(id);
        // Tested before expiry, so a request already answered keeps its answer even when the
        // loaded copy is over an hour old and still PENDING.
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
            // Removal invalidates the overlay iterator, so nothing may read it after this.
            if (!ours)
                _optimisticResolutions.remove(id);
            out << m;
            continue;
        }
        if (!status) {
            out << m;
            continue;
        }
        // At 3600000 ms the request is still open, at 3600001 ms it expires. The EXPIRED status
        // then sends it through the settled branch on a later pass.
        if (m.createdAt.msecsTo(now) > interruptExpiryMs) {
            // Expired requests are settled: shown with the expiry text, never as an actionable card.
            ordered_json expired = meta;
            expired["interruptStatus"] = "EXPIRED";
            expired["resolutionKind"] = "expired";
            out << m.copyWith(
                {.content = QStringLiteral("⏰ This action has expired (no response within 1 hour)"), .metadata = expired});
            continue;
        }
        // A still open request gets its interruptId here, the field resolveOptimistically searches
        // by.
        out << m.copyWith(
            {.interruptId = idField && idField->is_string() ? id : m.id, .messageType = QStringLiteral("interrupt")});
    }
}

void ChatInterruptRules::supersedePendingInterrupts(ChatTranscript& transcript)
{
    // Only open requests give way to a new turn; settled ones keep their resolution and history.
    for (int i = 0; i < transcript.size(); ++i) {
        const Message& m = transcript.at(i);
        if (!m.isPendingInterrupt())
            continue;
        ordered_json meta = m.meta();
        meta["interruptStatus"] = "EXPIRED";
        meta["resolution"] = "superseded_by_new_message";
        meta["resolutionKind"] = "superseded";
        meta["resolvedAt"] = Json::sstr(nowIso());
        transcript.replace(i, m.copyWith({.metadata = meta}), MessageField::metadata);
    }
}

void ChatInterruptRules::resolveOptimistically(ChatTranscript& transcript, const QString& interruptId, const QString& action,
                                               const ChatResumeEvent* resumeEvent)
{
    ordered_json overlay = ordered_json::object();
    overlay["type"] = "interrupt";
    overlay["interruptStatus"] = "RESOLVED";
    const auto batch = multiItemOutcome(action);
    // This follows the answer text alone, while resolutionKind below follows the event when there
    // is one. A batch that was all declined is stored as rejected, a mixed one as answered.
    overlay["resolution"] = batch
                                ? Json::sstr(batch->kind == QLatin1String("declined") ? QStringLiteral("rejected") : *batch->kind)
                            : action == QLatin1String("APPROVE") ? "approved"
                                                                 : "rejected";
    overlay["resolvedAt"] = Json::sstr(nowIso());
    int found = -1;
    for (int i = 0; i < transcript.size(); ++i)
        if (transcript.at(i).interruptId == interruptId) {
            found = i;
            break;
        }
    // The kind needs the card's payloadKind, so without a card the overlay is stored with no kind
    // or payload.
    if (found >= 0) {
        const Message& m = transcript.at(found);
        const auto resolution = deriveOptimisticResolution(action, Json::optString(m.meta(), "payloadKind"), resumeEvent);
        if (resolution.kind)
            overlay["resolutionKind"] = Json::sstr(*resolution.kind);
        if (resolution.payload)
            overlay["resolutionPayload"] = *resolution.payload;
        ordered_json merged = m.meta();
        for (auto it = overlay.begin(); it != overlay.end(); ++it)
            merged[it.key()] = it.value();
        transcript.replace(found, m.copyWith({.metadata = merged}), MessageField::metadata);
    }
    // Stored after the card's kind and payload are in, and also when no card was found; a second
    // answer to the same id replaces the first.
    _optimisticResolutions.insert(interruptId, overlay);
}
