/*
 * Converts conversation JSON into records and back, and answers questions about a message by
 * reading its metadata on demand. Conversation::fromJson hands each entry of "messages" to
 * Message::fromJson and catches its ModelParseError, so a bad entry costs one message and not the
 * page. Unknown enum words fall back to a default, while a wrong container type usually throws.
 * The message accessors keep no parsed state: they go through Message::meta() on each call, so
 * they follow whatever metadata the record holds.
 */
#include "models/conversation.h"

#include "models/strict_json.h"
#include "utils/debug_print.h"
#include "utils/app_clock.h"

#include <cmath>

namespace {
// Shared by each message without usable metadata. The static lifetime lets Message::meta() return
// a reference that stays valid after the call.
const ordered_json& emptyObject()
{
    static const ordered_json e = ordered_json::object();
    return e;
}

// Both an absent text and a word that WireEnum::fromName has no value for end in the fallback, so
// a new word from the service does not fail the parse. For example, an unknown "status" reads as
// ACTIVE.
template <typename E>
E enumOr(const std::optional<QString>& text, E fallback)
{
    if (!text)
        return fallback;
    return WireEnum::fromName<E>(*text).value_or(fallback);
}

// Copies the object entries in their order and drops the others: [{"a":1}, 3, {"b":2}] gives two
// entries. Callers can therefore look up keys without checking the type again.
QList<ordered_json> objectEntries(const ordered_json& meta, std::string_view key)
{
    QList<ordered_json> out;
    for (const auto& e : Json::list(meta, key))
        if (e.is_object())
            out << e;
    return out;
}
}  // namespace

// ---- Message ----

Message Message::fromJson(const ordered_json& j)
{
    // Throwing here is what makes Conversation::fromJson count the entry as skipped.
    if (!j.is_object())
        throw ModelParseError("type error: a message must be an object");
    Message m;
    m.id = StrictJson::string(j, "id");
    m.conversationId = StrictJson::string(j, "conversationId");
    m.content = StrictJson::string(j, "content");
    m.reasoning = StrictJson::optString(j, "reasoning");
    m.sentBy = StrictJson::optString(j, "sentBy");
    m.senderName = StrictJson::optString(j, "senderName");
    // One clock reading serves both dates, so a message that carries neither gets equal values
    // instead of an updatedAt slightly after createdAt.
    const QDateTime now = AppClock::now();
    m.createdAt = StrictJson::optDateTime(j, "createdAt").value_or(now);
    m.updatedAt = StrictJson::optDateTime(j, "updatedAt").value_or(now);
    // Without the field, attachments stays unset; an empty list sets it to an empty list. toJson
    // keeps the two apart by writing the key only when it is set.
    if (const auto* att = Json::field(j, "attachments")) {
        if (!att->is_array())
            throw ModelParseError("type error: \"attachments\" must be a list");
        QList<Attachment> list;
        for (const auto& a : *att) {
            if (!a.is_object())
                throw ModelParseError("type error: an attachment must be an object");
            list << Attachment::fromJson(a);
        }
        m.attachments = list;
    }

    // The raw word is kept beside the enum because it also feeds messageType below, where it
    // survives even if enumOr could not map it and type became TEXT.
    const auto typeText = StrictJson::optString(j, "type");
    m.type = enumOr(typeText, MessageType::TEXT);
    m.status = enumOr(StrictJson::optString(j, "status"), Status::ACTIVE);
    const auto messageTypeText = StrictJson::optString(j, "messageType");
    // "type" wins over "messageType": with "interrupt" in the first and "progress" in the second,
    // the record holds "interrupt". isProgress, isMultiItemInterrupt and isPendingInterrupt
    // compare against this text, not against the enum.
    m.messageType = typeText ? typeText : messageTypeText;

    // The type is checked before the field is copied or searched below. The pointer refers into j
    // and is only used while j is alive.
    const auto* metaField = Json::field(j, "metadata");
    if (metaField && !metaField->is_object())
        throw ModelParseError("type error: \"metadata\" must be an object");

    // Direction: explicit, else from the role (only "user" is outbound).
    if (const auto dir = StrictJson::optString(j, "direction")) {
        // A direction word that is not known reads as OUTBOUND; the role is not consulted in that
        // case.
        m.direction = enumOr(dir, MessageDirection::OUTBOUND);
    } else {
        // A message with no role at all also counts as outbound, while a role that is present but
        // not text counts as inbound.
        const ordered_json* role = Json::field(j, "role");
        if (!role || (role->is_string() && role->get<std::string>() == "user"))
            m.direction = MessageDirection::OUTBOUND;
        else
            m.direction = MessageDirection::INBOUND;
    }

    // Message::artifacts() looks only in the metadata, so a top-level list is moved there and
    // replaces any "artifacts" the metadata already had. The test is on the list as received: [1,
    // 2] is not empty, so it still replaces the old list, with an empty one.
    const auto& topArtifacts = Json::list(j, "artifacts");
    if (!topArtifacts.empty()) {
        // Starts from a copy so that the other metadata keys are kept, or from an empty object
        // when the message has no metadata.
        ordered_json merged = metaField ? *metaField : ordered_json::object();
        ordered_json list = ordered_json::array();
        for (const auto& a : topArtifacts)
            if (a.is_object())
                list.push_back(a);
        merged["artifacts"] = std::move(list);
        m.metadata = std::move(merged);
    } else if (metaField) {
        m.metadata = *metaField;
    }
    // Reads the metadata as received, not the merged copy; without metadata the id stays unset.
    if (metaField)
        m.interruptId = StrictJson::optString(*metaField, "interruptId");
    return m;
}

// Absence is written in two ways. Metadata, messageType and interruptId appear as null when unset,
// while reasoning, attachments, sentBy and senderName are left out altogether.
ordered_json Message::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["conversationId"] = Json::sstr(conversationId);
    j["content"] = Json::sstr(content);
    j["type"] = Json::sstr(WireEnum::name(type));
    j["direction"] = Json::sstr(WireEnum::name(direction));
    j["metadata"] = metadata ? *metadata : ordered_json(nullptr);
    j["status"] = Json::sstr(WireEnum::name(status));
    j["createdAt"] = Json::sstr(StrictJson::isoString(createdAt));
    j["updatedAt"] = Json::sstr(StrictJson::isoString(updatedAt));
    j["messageType"] = messageType ? ordered_json(Json::sstr(*messageType)) : ordered_json(nullptr);
    j["interruptId"] = interruptId ? ordered_json(Json::sstr(*interruptId)) : ordered_json(nullptr);
    if (reasoning)
        j["reasoning"] = Json::sstr(*reasoning);
    if (attachments) {
        ordered_json list = ordered_json::array();
        for (const auto& a : *attachments)
            list.push_back(a.toJson());
        j["attachments"] = std::move(list);
    }
    if (sentBy)
        j["sentBy"] = Json::sstr(*sentBy);
    if (senderName)
        j["senderName"] = Json::sstr(*senderName);
    return j;
}

// Changes is taken by value, so its contents can be moved into the copy. An unset field means
// "keep", so an optional field cannot be cleared back to unset this way. updatedAt does not
// advance by itself; a caller that wants a new date has to pass one.
Message Message::copyWith(Changes c) const
{
    Message m = *this;
    if (c.content)
        m.content = std::move(*c.content);
    if (c.conversationId)
        m.conversationId = std::move(*c.conversationId);
    if (c.interruptId)
        m.interruptId = std::move(c.interruptId);
    if (c.messageType)
        m.messageType = std::move(c.messageType);
    // A JSON null counts as no change here, so it cannot wipe the existing metadata.
    if (c.metadata && !c.metadata->is_null())
        m.metadata = std::move(c.metadata);
    if (c.reasoning)
        m.reasoning = std::move(c.reasoning);
    if (c.status)
        m.status = *c.status;
    if (c.updatedAt)
        m.updatedAt = *c.updatedAt;
    return m;
}

// The object check matters because copyWith stores any value that is not null, even a list or a
// number. The reference points into this message, so it must not be kept after the message is gone
// or its metadata is replaced.
const ordered_json& Message::meta() const { return metadata && metadata->is_object() ? *metadata : emptyObject(); }

// A text role in the metadata wins and is returned as it stands; otherwise the direction decides.
// A top-level role is not stored, it only shaped the direction: "system" without a "direction" is
// parsed as inbound and comes back as "assistant".
QString Message::role() const
{
    if (const auto* r = Json::field(meta(), "role"); r && r->is_string())
        return Json::qstr(r->get_ref<const std::string&>());
    return direction == MessageDirection::OUTBOUND ? QStringLiteral("user") : QStringLiteral("assistant");
}

// Blank prompts are dropped, but the kept ones are not trimmed: [" Hi ", "  ", 4] gives [" Hi "].
QStringList Message::suggestedPrompts() const
{
    QStringList out;
    for (const auto& v : Json::list(meta(), "suggestedPrompts"))
        if (v.is_string()) {
            const QString s = Json::qstr(v.get_ref<const std::string&>());
            if (!s.trimmed().isEmpty())
                out << s;
        }
    return out;
}

std::optional<qint64> Message::thinkingDuration() const
{
    const auto* v = Json::field(meta(), "thinkingDuration");
    if (!v)
        return std::nullopt;
    if (v->is_number_integer())
        return Json::asInt(*v);
    // Rounding comes before the conversion because truncation alone would lose the fraction:
    // 1499.6 becomes 1500, not 1499.
    if (v->is_number_float())
        return Json::truncated(std::round(v->get<double>()));
    // Other types give no value, so a text such as "1500" is not read as a number.
    return std::nullopt;
}

QString Message::thinkingLabelFor(qint64 ms)
{
    // Rounds to whole seconds before splitting into minutes, so the label cannot show 60 seconds:
    // 59600 ms becomes 60 s and reads "Thought for 1m". 125000 ms gives 2 and 5, "Thought for 2m
    // 5s".
    const qint64 s = qint64(std::llround(double(ms) / 1000.0));
    if (s < 60)
        return QStringLiteral("Thought for %1s").arg(s);
    const qint64 m = s / 60;
    const qint64 r = s % 60;
    return r == 0 ? QStringLiteral("Thought for %1m").arg(m) : QStringLiteral("Thought for %1m %2s").arg(m).arg(r);
}

std::optional<QString> Message::thinkingDurationLabel() const
{
    const auto d = thinkingDuration();
    if (!d)
        return std::nullopt;
    return thinkingLabelFor(*d);
}

QList<ordered_json> Message::toolProgressSources() const { return objectEntries(meta(), "toolProgressSources"); }

QList<BoundArtifact> Message::artifacts() const
{
    QList<BoundArtifact> out;
    for (const auto& a : Json::list(meta(), "artifacts")) {
        if (!a.is_object())
            continue;
        // The try sits inside the loop so that a failing entry drops only itself and the later
        // ones are still read.
        try {
            out << BoundArtifact::fromJson(a);
        } catch (const ModelParseError&) {
            // an unreadable entry is not shown
        }
    }
    return out;
}

// Only the first letter is raised and underscores become spaces: "web_search_tool" gives "Web
// search tool".
QString Message::humanizeToolName(const QString& name)
{
    if (name.isEmpty())
        return name;
    QStringList parts = name.split(QLatin1Char('_'));
    QString first = parts.takeFirst();
    // A name that starts with an underscore splits into an empty first part, and indexing that
    // would be out of range.
    if (!first.isEmpty())
        first[0] = first[0].toUpper();
    if (parts.isEmpty())
        return first;
    return first + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

// The first match wins, so the order of the tests is part of the result: "search_news" gives
// "search" and "post_stats" gives "post", not "analytics". The name is lowered first, so new
// needles must be written in lower case.
QString Message::toolIcon(const QString& name)
{
    const QString n = name.toLower();
    auto has = [&](const char* s) { return n.contains(QLatin1String(s)); };
    if (has("search"))
        return QStringLiteral("search");
    if (has("news"))
        return QStringLiteral("news");
    if (has("social") || has("twitter"))
        return QStringLiteral("social");
    if (has("calendar") || has("event"))
        return QStringLiteral("calendar");
    if (has("contact"))
        return QStringLiteral("contact");
    if (has("task"))
        return QStringLiteral("task");
    if (has("post") || has("broadcast"))
        return QStringLiteral("post");
    if (has("analytic") || has("stat"))
        return QStringLiteral("analytics");
    return QStringLiteral("settings");
}

// Recorded steps take precedence; without them the steps are derived from the tool calls. A call
// with the tool "web_search" becomes a step with the message "Web search" and the icon "search".
QList<ordered_json> Message::reasoningSteps() const
{
    const auto steps = objectEntries(meta(), "reasoningSteps");
    // Tested after filtering, so a list that holds no objects also falls through to the tool
    // calls.
    if (!steps.isEmpty())
        return steps;
    QList<ordered_json> out;
    for (const auto& call : Json::list(meta(), "toolCalls")) {
        if (!call.is_object())
            continue;
        const QString tool = Json::string(call, "tool");
        ordered_json step = ordered_json::object();
        step["message"] = Json::sstr(humanizeToolName(tool));
        step["icon"] = Json::sstr(toolIcon(tool));
        out << step;
    }
    return out;
}

bool Message::isProgress() const
{
    // An unset messageType compares unequal to a word, so no separate check is needed. The
    // metadata type is a second way to mark progress.
    if (messageType == QLatin1String("progress"))
        return true;
    const auto* t = Json::field(meta(), "type");
    return t && t->is_string() && t->get<std::string>() == "progress";
}

QList<ordered_json> Message::multiItemHitlItems() const { return objectEntries(meta(), "items"); }

bool Message::isMultiItemInterrupt() const
{
    // Both conditions are needed: an interrupt whose "items" has no object entry is not a
    // multi-item one.
    return messageType == QLatin1String("interrupt") && !multiItemHitlItems().isEmpty();
}

std::optional<ordered_json> Message::multiItemMandateContext() const
{
    const auto* v = Json::field(meta(), "mandateContext");
    if (v && v->is_object())
        return *v;
    return std::nullopt;
}

std::optional<QString> Message::multiItemHeader() const
{
    const auto* v = Json::field(meta(), "header");
    if (v && v->is_string())
        return Json::qstr(v->get_ref<const std::string&>());
    return std::nullopt;
}

bool Message::isPendingInterrupt() const
{
    if (messageType != QLatin1String("interrupt"))
        return false;
    const auto* s = Json::field(meta(), "interruptStatus");
    // An interrupt without a status is still pending. A status that is not text, or is spelled
    // other than exactly "PENDING", is not.
    return !s || (s->is_string() && s->get<std::string>() == "PENDING");
}

// ---- SetupSessionContext ----

QString SetupSessionContext::kindLabel() const
{
    // fromMetadata accepts an empty kind, so the label needs its own fallback. Otherwise only the
    // first letter changes: "strategy" gives "Strategy".
    if (kind.isEmpty())
        return QStringLiteral("Setup");
    return kind.left(1).toUpper() + kind.mid(1);
}

SetupSessionContext SetupSessionContext::fromMetadata(const ordered_json& metadata)
{
    SetupSessionContext c;
    // The goal and strategy names sit one level down in "context", whereas kind and originHint are
    // read from the metadata itself.
    const auto& context = Json::object(metadata, "context");
    // Empty text is treated as absent, so a caller only has to test whether the optional is set.
    auto nonEmpty = [](const ordered_json& j, std::string_view key) -> std::optional<QString> {
        const auto* v = Json::field(j, key);
        if (v && v->is_string() && !v->get_ref<const std::string&>().empty())
            return Json::qstr(v->get_ref<const std::string&>());
        return std::nullopt;
    };
    // When there is no text kind, the record keeps its default, "strategy".
    if (const auto* k = Json::field(metadata, "kind"); k && k->is_string())
        c.kind = Json::qstr(k->get_ref<const std::string&>());
    c.originHint = nonEmpty(metadata, "originHint");
    c.goalName = nonEmpty(context, "goalName");
    c.existingStrategyName = nonEmpty(context, "existingStrategyName");
    return c;
}

// ---- Conversation ----

Conversation Conversation::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw ModelParseError("type error: a conversation must be an object");
    Conversation c;
    c.id = StrictJson::string(j, "id");
    c.userId = StrictJson::string(j, "userId");
    c.title = StrictJson::string(j, "title");
    // An unknown source becomes OTHERS, and setupSessionContext() then gives nothing for this
    // conversation.
    c.source = enumOr(StrictJson::optString(j, "source"), ConversationSource::OTHERS);
    c.sourceUrl = StrictJson::optString(j, "sourceUrl");
    c.sourceId = StrictJson::optString(j, "sourceId");
    c.status = enumOr(StrictJson::optString(j, "status"), Status::ACTIVE);
    const QDateTime now = AppClock::now();
    c.createdAt = StrictJson::optDateTime(j, "createdAt").value_or(now);
    c.updatedAt = StrictJson::optDateTime(j, "updatedAt").value_or(now);
    // messages stays unset without the field, which differs from an empty page: toJson writes null
    // for the first and [] for the second.
    if (const auto* msgs = Json::field(j, "messages")) {
        if (!msgs->is_array())
            throw ModelParseError("type error: \"messages\" must be a list");
        QList<Message> list;
        list.reserve(qsizetype(msgs->size()));
        // Counts positions in the received list from 0, including the skipped ones. If only the
        // third of five entries is bad, the log says #2, the list holds four messages and
        // skippedMessages is 1.
        int index = 0;
        for (const auto& m : *msgs) {
            // One unreadable message must not hide the rest of the conversation.
            try {
                list << Message::fromJson(m);
            } catch (const ModelParseError& e) {
                ++c.skippedMessages;
                // The id and the error text go in through one arg call, so a "%3" inside the id is
                // not taken for a placeholder.
                debugPrint(QStringLiteral("[Conversation] Skipping malformed message #%1 of %2: %3")
                               .arg(index)
                               .arg(c.id, QString::fromUtf8(e.what())));
            }
            ++index;
        }
        c.messages = std::move(list);
    }
    // Counters the chat keeps as int: a value beyond that fails the conversation.
    constexpr qint64 maxCount = std::numeric_limits<int>::max();
    c.totalMessages = StrictJson::optInteger(j, "totalMessages", 0, maxCount);
    c.page = StrictJson::optInteger(j, "page", 0, maxCount);
    c.limit = StrictJson::optInteger(j, "limit", 0, maxCount);
    // A value that is not a list is ignored, but a bad entry inside a list fails the whole
    // conversation. Message::artifacts() is more lenient and drops such entries.
    if (const auto* arts = Json::field(j, "openArtifacts"); arts && arts->is_array()) {
        for (const auto& a : *arts) {
            if (!a.is_object())
                throw ModelParseError("type error: an open artifact must be an object");
            c.openArtifacts << BoundArtifact::fromJson(a);
        }
    }
    // Metadata of another type is ignored here, whereas Message::fromJson throws for it.
    if (const auto* meta = Json::field(j, "metadata"); meta && meta->is_object())
        c.metadata = *meta;
    return c;
}

// skippedMessages is not written, and the skipped messages are missing from the list, so the
// output can hold fewer messages than the page that was read.
ordered_json Conversation::toJson() const
{
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(id);
    j["userId"] = Json::sstr(userId);
    j["title"] = Json::sstr(title);
    j["source"] = Json::sstr(sourceAsString());
    j["sourceUrl"] = sourceUrl ? ordered_json(Json::sstr(*sourceUrl)) : ordered_json(nullptr);
    j["sourceId"] = sourceId ? ordered_json(Json::sstr(*sourceId)) : ordered_json(nullptr);
    j["status"] = Json::sstr(WireEnum::name(status));
    j["createdAt"] = Json::sstr(StrictJson::isoString(createdAt));
    j["updatedAt"] = Json::sstr(StrictJson::isoString(updatedAt));
    if (messages) {
        ordered_json list = ordered_json::array();
        for (const auto& m : *messages)
            list.push_back(m.toJson());
        j["messages"] = std::move(list);
    } else {
        j["messages"] = nullptr;
    }
    if (totalMessages)
        j["totalMessages"] = *totalMessages;
    if (page)
        j["page"] = *page;
    if (limit)
        j["limit"] = *limit;
    if (!openArtifacts.isEmpty()) {
        ordered_json list = ordered_json::array();
        for (const auto& a : openArtifacts)
            list.push_back(a.toJson());
        j["openArtifacts"] = std::move(list);
    }
    if (metadata)
        j["metadata"] = *metadata;
    return j;
}

std::optional<SetupSessionContext> Conversation::setupSessionContext() const
{
    // The source alone is not enough: the metadata must exist and, below, name a kind that is not
    // empty. The default kind of SetupSessionContext is therefore not used on this path.
    if (source != ConversationSource::SETUP_SESSION || !metadata)
        return std::nullopt;
    const auto* kind = Json::field(*metadata, "kind");
    if (!kind || !kind->is_string() || kind->get_ref<const std::string&>().empty())
        return std::nullopt;
    return SetupSessionContext::fromMetadata(*metadata);
}

std::optional<ScreenSnapshot> Conversation::screenSnapshot() const
{
    if (!metadata)
        return std::nullopt;
    const auto* snap = Json::field(*metadata, "screenSnapshot");
    if (!snap || !snap->is_object())
        return std::nullopt;
    // A snapshot that fails its parse is reported as none, so the conversation stays usable
    // without it.
    try {
        return ScreenSnapshot::fromJson(*snap);
    } catch (const ModelParseError&) {
        return std::nullopt;
    }
}
