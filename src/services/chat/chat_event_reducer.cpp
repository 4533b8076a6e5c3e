/*
 * Applies one event of an answer's stream at a time: reduce() takes the first branch that fits the
 * event's type or its metadata's type, edits the transcript, and puts what is left for the caller
 * into a ChatEventOutcome. Edits to the answer go to the turn's placeholder row, found anew by its
 * id; without that row they are dropped. ChatTurn keeps what must last from one event to the next,
 * such as the conversation id and the artifacts already announced or pre-opened. Once streaming is
 * over, settle() makes the pending rows active and leaves out the empty ones.
 */
#include "services/chat/chat_event_reducer.h"

#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <QUrl>
#include <cmath>

namespace {
// A row the stream adds on its own (an interrupt card, a progress line): inbound, active, stamped
// now, with an id made of its type and a unique time.
Message inboundEventRow(const QString& type, const QString& conversationId, const QString& content, const ordered_json& metadata)
{
    Message row;
    row.id = type + QStringLiteral("-%1").arg(ChatTranscript::uniqueMs());
    row.conversationId = conversationId;
    row.content = content;
    row.direction = MessageDirection::INBOUND;
    row.status = Status::ACTIVE;
    row.metadata = metadata;
    row.createdAt = row.updatedAt = AppClock::now();
    row.messageType = type;
    return row;
}

// A static object, so that reduce() can bind a reference to it when an event has no metadata,
// without a copy or a dangling temporary.
const ordered_json& emptyObject()
{
    static const ordered_json e = ordered_json::object();
    return e;
}

// A null object reads as a missing key, which lets callers chain value_or() to the same key one
// level up; a value of the wrong type still throws.
std::optional<QString> strictText(const ordered_json* j, std::string_view key)
{
    return j ? StrictJson::optString(*j, key) : std::nullopt;
}

QString boolText(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    return f ? Json::qstr(f->dump()) : QStringLiteral("null");
}

// Gives -1 when the turn has no placeholder. The row is looked up for each event because an index
// kept between events could go stale as rows are added or replaced.
int turnRow(const ChatTranscript& t, const ChatTurn& turn)
{
    return turn.placeholderId.isEmpty() ? -1 : t.indexOf(turn.placeholderId);
}

// The change works on a copy of the metadata, and one replace() then puts it in the row and names
// metadata as the only field that differs. `row` must be a valid index, so callers test turnRow()
// first.
void editTurnMeta(ChatTranscript& t, int row, const std::function<void(ordered_json&)>& change)
{
    ordered_json meta = t.at(row).meta();
    change(meta);
    t.replace(row, t.at(row).copyWith({.metadata = std::move(meta)}), MessageField::metadata);
}

void appendReasoningStep(ChatTranscript& t, const ChatTurn& turn, const QString& message, const QString& icon)
{
    const int i = turnRow(t, turn);
    if (i < 0)
        return;
    editTurnMeta(t, i, [&](ordered_json& meta) {
        // The list is rebuilt from its object entries, and the new step goes last. Equal steps are
        // not merged: the same message sent twice gives two steps.
        ordered_json steps = ordered_json::array();
        for (const auto& s : Json::list(meta, "reasoningSteps"))
            if (s.is_object())
                steps.push_back(s);
        steps.push_back(ordered_json{{"message", Json::sstr(message)}, {"icon", Json::sstr(icon)}});
        meta["reasoningSteps"] = std::move(steps);
    });
}

// Works in two passes with separate memories: the row's metadata decides what is merged into the
// row, turn.announcedArtifactIds decides what is announced. With a1 in the row and already
// announced, an event bringing a1 and a2 adds and announces only a2. The announcement needs no
// row, so it is made even when the turn has none.
void captureArtifacts(ChatTranscript& t, ChatTurn& turn, const ordered_json& event, ChatEventOutcome& out)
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
    // A top-level array wins over the one in metadata even when it is empty, and then nothing is
    // captured.
    const ordered_json* list = top && top->is_array() ? top : metaArts && metaArts->is_array() ? metaArts : nullptr;
    if (!list || list->empty())
        return;
    QList<BoundArtifact> read;
    for (const auto& item : *list)
        if (item.is_object())
            read << BoundArtifact::fromJson(item);
    if (read.isEmpty())
        return;

    if (const int i = turnRow(t, turn); i >= 0)
        editTurnMeta(t, i, [&](ordered_json& m) {
            ordered_json merged = ordered_json::array();
            QSet<QString> seen;
            for (const auto& e : Json::list(m, "artifacts"))
                if (e.is_object()) {
                    merged.push_back(e);
                    seen.insert(Json::string(e, "artifactId"));
                }
            // Recording each id as it is added also drops repeats within one event. Object entries
            // the row already had are kept as they are, even if two share an id.
            for (const auto& a : read)
                if (!seen.contains(a.artifactId)) {
                    seen.insert(a.artifactId);
                    merged.push_back(a.toJson());
                }
            m["artifacts"] = std::move(merged);
        });
    QList<BoundArtifact> fresh;
    for (const auto& a : read)
        if (!turn.announcedArtifactIds.contains(a.artifactId)) {
            turn.announcedArtifactIds.insert(a.artifactId);
            fresh << a;
        }
    if (fresh.isEmpty())
        return;
    QStringList items;
    for (const auto& a : fresh)
        items << a.kind + QLatin1Char(':') + a.fileName;
    debugPrint(
        QStringLiteral("[ChatService] artifacts arrived (%1 new): %2").arg(fresh.size()).arg(items.join(QStringLiteral(", "))));
    out.announcedArtifacts = fresh;
}

void preOpenArtifact(ChatTurn& turn, const ordered_json* data, const ordered_json& metadata, ChatEventOutcome& out)
{
    // A status in `data` counts before the one in metadata. A missing status passes; one other
    // than executing opens nothing.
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
    if (turn.preOpenedFileNames.contains(*fileName))
        return;
    // The name is recorded only after both fields proved usable, so an event with incomplete
    // arguments doesn't block a later complete one for the same file.
    turn.preOpenedFileNames.insert(*fileName);
    const auto* summaryField = Json::field(*args, "summary");
    std::optional<QString> summary;
    if (summaryField && summaryField->is_string())
        summary = Json::qstr(summaryField->get_ref<const std::string&>());
    debugPrint(QStringLiteral("[ChatService] artifact pre-open: fileName=%1 kind=%2 summary=%3")
                   .arg(*fileName, *kind, summary ? QStringLiteral("<set>") : QStringLiteral("<none>")));
    out.preOpen = ArtifactPreOpenSignal{*fileName, *kind, summary};
}

void finalMessage(ChatTranscript& t, ChatTurn& turn, const ordered_json& event, const QString& text, const ordered_json& metadata,
                  ChatEventOutcome& out)
{
    const int i = turnRow(t, turn);
    const QString current = i >= 0 ? t.at(i).content : QString();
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
    // The final text only fills a row that has no content yet. After tokens built up "Hello", the
    // final message leaves that text as it is, so the answer doesn't appear twice.
    if (i >= 0 && current.isEmpty() && !text.isEmpty())
        t.replace(i, t.at(i).copyWith({.content = text, .conversationId = turn.conversationId}),
                  MessageField::content | MessageField::identity);
    captureArtifacts(t, turn, event, out);
}

void interrupt(ChatTranscript& t, const ChatTurn& turn, const QString& text, const ordered_json& metadata, ChatEventOutcome& out)
{
    ordered_json base = metadata.is_object() ? metadata : ordered_json::object();
    // A copy, not a reference: the lines below add keys to base, and an ordered_json object keeps
    // its members in a vector that may move when it grows.
    const ordered_json data = Json::object(base, "data");
    auto lacks = [&](const char* key) { return !Json::field(base, key); };
    // Fields nested under "data" are lifted to the top level, where a value already present wins:
    // a headline in both places keeps the top one. The type is checked here, so a headline sent as
    // a number is left where it is rather than throwing.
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
    // Looked up after the last insertion into base, because adding a key could leave this pointer
    // dangling.
    const auto* idField = Json::field(base, "interruptId");

    Message card = inboundEventRow(QStringLiteral("interrupt"), turn.conversationId, text, base);
    if (idField && idField->is_string())
        card.interruptId = Json::qstr(idField->get_ref<const std::string&>());
    // What the answer said before it asked ("I can track that as a goal.") stays above the card;
    // a placeholder that said nothing gives its place to the card.
    const int i = turnRow(t, turn);
    // When the card takes the placeholder's place, the placeholder's id leaves the transcript with
    // it, so turnRow() no longer finds a row for this turn and later tokens are dropped.
    if (i >= 0 && t.at(i).content.trimmed().isEmpty())
        t.replace(i, card);
    else
        t.append(card);
    // An empty status is assigned explicitly; events that leave the status alone, such as
    // progress, don't assign the field at all.
    out.workflowStatus = std::optional<QString>();
    out.endTurn = true;  // an interrupt ends the turn
}

void toolProgress(ChatTranscript& t, const ChatTurn& turn, const ordered_json& metadata)
{
    const auto* dataField = Json::field(metadata, "data");
    const ordered_json* data = dataField && dataField->is_object() ? dataField : nullptr;
    const auto stage = strictText(data, "stage");
    const auto url = strictText(data, "url");
    const auto domain = strictText(data, "source_domain");
    const auto target = strictText(data, "target");
    const bool hasUrl = url && !url->isEmpty();
    // Needs a stage and something to name the source by. This guard also makes the later reads of
    // *domain and *target valid: without a URL, at least one of the two is set.
    if (!stage || (!hasUrl && !domain && !target))
        return;
    const int i = turnRow(t, turn);
    if (i < 0)
        return;
    // The key ties the events of one source together: the URL if there is one, else tool and
    // source, so tool search with domain docs gives search:docs. The domain goes before the
    // target.
    const QString key = hasUrl ? *url
                               : Json::string(*data, "tool", QStringLiteral("tool")) + QLatin1Char(':') +
                                     (domain ? *domain : *target);
    const QString label = domain   ? *domain
                          : target ? *target
                          : hasUrl ? ChatEventReducer::domainFromUrl(*url)
                                   : QStringLiteral("source");
    ordered_json entry = ordered_json::object();
    entry["key"] = Json::sstr(key);
    entry["label"] = Json::sstr(label);
    entry["state"] = Json::sstr(*stage);
    if (hasUrl)
        entry["url"] = Json::sstr(*url);
    if (const auto* title = Json::field(*data, "title"))
        entry["title"] = *title;
    if (const auto* reason = Json::field(*data, "reason"))
        entry["reason"] = *reason;

    editTurnMeta(t, i, [&](ordered_json& meta) {
        ordered_json sources = ordered_json::array();
        bool merged = false;
        for (const auto& s : Json::list(meta, "toolProgressSources")) {
            if (!s.is_object())
                continue;
            // The source keeps its place in the list, and fields this event didn't send keep their
            // older values. A first event with a title and a second with only a new stage leave
            // one entry with that title and the new state.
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
    });
}
}  // namespace

namespace ChatEventReducer {

ChatEventOutcome reduce(ChatTranscript& t, ChatTurn& turn, const ordered_json& event, const std::optional<QString>& decodedText)
{
    ChatEventOutcome out;
    // Read where it is used: an event of another kind with a "text" of the wrong type still applies.
    const auto eventText = [&] { return decodedText ? decodedText : StrictJson::optString(event, "text"); };
    // Metadata and both types are read before the first edit, so an event malformed there throws
    // with the transcript and the turn unchanged.
    const auto* metaField = Json::field(event, "metadata");
    if (metaField && !metaField->is_object())
        throw ModelParseError("type error: \"metadata\" must be a map");
    const ordered_json& meta = metaField ? *metaField : emptyObject();
    const auto type = StrictJson::optString(event, "type");
    const auto metaType = StrictJson::optString(meta, "type");
    const auto* dataField = Json::field(meta, "data");
    const ordered_json* data = dataField && dataField->is_object() ? dataField : nullptr;

    // A conversation id for a new conversation.
    if (type == QLatin1String("meta") && Json::field(event, "conversationId")) {
        // Kept in the turn as well, so that rows made or given text by later events carry the new
        // id.
        const QString id = StrictJson::string(event, "conversationId");
        turn.conversationId = id;
        out.assignedConversationId = id;
        debugPrint(QStringLiteral("[ChatService] Received conversation ID: ") + id);
        return out;
    }
    // The service stored an interrupt: reload to show it.
    if (type == QLatin1String("interrupt_created")) {
        debugPrint(QStringLiteral("[ChatService] interrupt_created — id: %1, kind: %2")
                       .arg(Json::string(event, "interruptId"), Json::string(event, "payloadKind")));
        out.workflowStatus = std::optional<QString>();
        out.reload = true;
        return out;
    }
    if (type == QLatin1String("entity_changed")) {
        out.entityChanged = ChatEntityChangedSseEvent::fromJson(event);
        if (!out.entityChanged)
            debugPrint(QStringLiteral("[ChatService] Skipping malformed entity_changed: ") + Json::qstr(event.dump()));
        return out;
    }
    if (type == QLatin1String("message") || metaType == QLatin1String("message")) {
        finalMessage(t, turn, event, eventText().value_or(QString()), meta, out);
        return out;
    }
    if (metaType == QLatin1String("artifacts")) {
        captureArtifacts(t, turn, event, out);
        return out;
    }
    if (metaType == QLatin1String("suggestedPrompts")) {
        const auto* suggestions = Json::field(meta, "suggestions");
        if (suggestions && suggestions->is_array()) {
            ordered_json texts = ordered_json::array();
            for (const auto& s : *suggestions)
                if (s.is_string())
                    texts.push_back(s);
            // The new prompts take the place of earlier ones; a list without a single string
            // leaves those as they were.
            if (const int i = turnRow(t, turn); !texts.empty() && i >= 0)
                editTurnMeta(t, i, [&](ordered_json& m) { m["suggestedPrompts"] = std::move(texts); });
        }
        return out;
    }
    if (type == QLatin1String("interrupt") || metaType == QLatin1String("interrupt")) {
        interrupt(t, turn, eventText().value_or(QString()), meta, out);
        return out;
    }
    if (metaType == QLatin1String("status") || metaType == QLatin1String("node_transition")) {
        const auto message = StrictJson::optString(meta, "message");
        if (message && !message->isEmpty()) {
            const QString icon =
                strictText(data, "icon").value_or(StrictJson::optString(meta, "icon").value_or(QStringLiteral("settings")));
            appendReasoningStep(t, turn, *message, icon);
        }
        // Independent of the message, so an event with only a duration still records it. A value
        // of 1499.6 is stored as 1500.
        const auto* d = data ? Json::field(*data, "thinkingDuration") : nullptr;
        // A duration out of range is no duration: rounding it would overflow.
        if (const auto ms = d && d->is_number() ? Json::truncated(std::round(d->get<double>())) : std::nullopt)
            if (const int j = turnRow(t, turn); j >= 0)
                editTurnMeta(t, j, [&](ordered_json& m) { m["thinkingDuration"] = *ms; });
        out.workflowStatus = message;
        return out;
    }
    if (metaType == QLatin1String("progress")) {
        t.append(inboundEventRow(QStringLiteral("progress"), turn.conversationId, StrictJson::string(meta, "message"), meta));
        return out;
    }
    if (metaType == QLatin1String("complete")) {
        out.workflowStatus = std::optional<QString>();
        if (const auto* poll = Json::field(meta, "poll")) {
            if (!poll->is_object())
                throw ModelParseError("type error: \"poll\" must be a map");
            out.poll = *poll;
        }
        return out;
    }
    if (metaType == QLatin1String("thinking")) {
        // The event's text wins, then the metadata message, then the default. value_or() evaluates
        // its argument regardless, so a message of the wrong type throws even when there is text.
        const QString label = eventText().value_or(
            StrictJson::optString(meta, "message").value_or(QStringLiteral("Thinking...")));
        const QString icon =
            strictText(data, "icon").value_or(StrictJson::optString(meta, "icon").value_or(QStringLiteral("thinking")));
        appendReasoningStep(t, turn, label, icon);
        out.workflowStatus = label;
        return out;
    }
    if (metaType == QLatin1String("tool_execution")) {
        const QString tool =
            strictText(data, "toolName").value_or(StrictJson::optString(meta, "toolName").value_or(QStringLiteral("tool")));
        const QString label = eventText().value_or(
            StrictJson::optString(meta, "message").value_or(QStringLiteral("Working on ") + tool));
        const QString icon =
            strictText(data, "icon").value_or(StrictJson::optString(meta, "icon").value_or(QStringLiteral("settings")));
        appendReasoningStep(t, turn, label, icon);
        out.workflowStatus = label;
        if (tool == QLatin1String("create_artifact"))
            preOpenArtifact(turn, data, meta, out);
        return out;
    }
    if (metaType == QLatin1String("tool_progress")) {
        toolProgress(t, turn, meta);
        return out;
    }
    // The text is read strictly here for the events still left. A token with empty text isn't
    // appended to any row but goes on to the error check.
    const auto text = eventText();
    if (metaType == QLatin1String("llm_token") && text && !text->isEmpty()) {
        const int i = turnRow(t, turn);
        if (i < 0)
            return out;
        debugPrint(QStringLiteral("[ChatService] llm_token - isSynthesis: %1, sourceNode: %2, text.length: %3")
                       .arg(boolText(meta, "isSynthesis"), Json::string(meta, "sourceNode", QStringLiteral("null")))
                       .arg(text->size()));
        // Tokens are the hot path of a long answer: append in place instead of copying the record,
        // and report only the field that grew.
        const auto* synth = Json::field(meta, "isSynthesis");
        // Only a boolean true sends the token to the answer. A false, a missing field or the
        // string "true" sends it to the reasoning.
        const bool answer = synth && synth->is_boolean() && synth->get<bool>();
        // Identity is reported only when the id really differs, for example for the first token
        // after a meta event assigned one; the tokens after it report a single field.
        const bool idChanges = t.at(i).conversationId != turn.conversationId;
        const MessageField grew = answer ? MessageField::content : MessageField::reasoning;
        t.edit(i, idChanges ? grew | MessageField::identity : grew, [&](Message& m) {
            m.conversationId = turn.conversationId;
            // Appended to the row's own buffer, which grows in place: a new string per token
            // would copy the whole text each time.
            if (answer)
                m.content += *text;
            else if (m.reasoning)
                *m.reasoning += *text;
            else
                m.reasoning = *text;
        });
        return out;
    }
    // Plain text and error events.
    if (text && !text->isEmpty() && !metaField)
        if (const int i = turnRow(t, turn); i >= 0) {
            // Reached only without a metadata field: text that comes with metadata of a type no
            // branch knows is not appended.
            const Message& m = t.at(i);
            t.replace(i, m.copyWith({.content = m.content + *text, .conversationId = turn.conversationId}),
                      MessageField::content | MessageField::identity);
        }
    if (const auto* err = Json::field(event, "error")) {
        // An error that asString() gives no text for is passed on as its JSON dump. Text of the
        // same event has been appended by now and stays in the row.
        out.error = Json::asString(*err).value_or(Json::qstr(err->dump()));
        out.endTurn = true;
    }
    return out;
}

// Builds a new list and leaves the input as it is. Rows that aren't pending pass through
// unchanged, so settling a list a second time gives the same rows.
QList<Message> settle(const QList<Message>& messages)
{
    QList<Message> settled;
    settled.reserve(messages.size());
    for (const Message& m : messages) {
        if (m.status != Status::PENDING) {
            settled << m;
            continue;
        }
        // Reasoning alone is enough to keep a row: with empty content and "Let me check" as
        // reasoning it becomes active, and an inbound one is logged.
        const bool noReasoning = !m.reasoning || m.reasoning->isEmpty();
        if (m.content.isEmpty() && noReasoning && !ChatTranscript::metaTypeIs(m, "interrupt"))
            continue;  // a placeholder that received nothing
        if (m.direction == MessageDirection::INBOUND && m.content.isEmpty() && !noReasoning)
            debugPrint(
                QStringLiteral(
                    "[ChatService] ⚠️ AI message has reasoning but no content after streaming. id: %1, reasoning.length: %2")
                    .arg(m.id)
                    .arg(m.reasoning->size()));
        Message done = m.copyWith({.status = Status::ACTIVE});
        // A streamed text grew by appends and may have twice its length in room: the settled
        // row keeps only its text.
        const auto trim = [](QString& text) {
            // squeeze() reallocates and copies, so it runs only when more than an eighth is spare:
            // a text of 800 characters is squeezed at a capacity of 1600 but not at 880, as the
            // limit is 900. QString is copy-on-write, so the row in `messages` keeps its buffer.
            if (text.capacity() > text.size() + text.size() / 8)
                text.squeeze();
        };
        trim(done.content);
        if (done.reasoning)
            trim(*done.reasoning);
        settled << done;
    }
    return settled;
}

// Text that doesn't parse as a URL with a host, such as a bare word, is returned as it came, so a
// source still has a label to show.
QString domainFromUrl(const QString& url)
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
}  // namespace ChatEventReducer
