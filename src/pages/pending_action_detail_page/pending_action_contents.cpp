/*
 * Turns a pending action's JSON record, with the page's current State, into a list of QVariantMap
 * blocks tagged by "type" for a view to draw. build asks contentKind for the layout, and that
 * layout reads the payload or the record, adds its cards and closes with answer buttons or a block
 * saying why there are none. Buttons and links hold action strings; nothing here carries them out
 * or changes the record or the state. The list is therefore a plain result of its two inputs and
 * has to be built again when either changes. The exported helpers for post parts, recipient keys
 * and thread locations are the ones the layouts use themselves.
 */
#include "pages/pending_action_detail_page/pending_action_contents.h"

#include "core/pending_action_format.h"

#include <QHash>
#include <QUrl>
#include <cmath>
#include <functional>

using namespace PendingActionFormat;

namespace PendingActionContents {

namespace {

using Map = QVariantMap;
using List = QVariantList;

QString text(const ordered_json& j, std::string_view key) { return Json::string(j, key); }
// The first of `keys` whose value is present (not null), as text; a present empty text counts.
QString firstOf(const ordered_json& j, std::initializer_list<std::string_view> keys, const QString& fallback = {})
{
    // Presence decides, not content: with keys title and summary, a record of title "" and summary
    // "Sync" gives "", and the fallback is not used either. A present value that cannot be read as
    // text also gives an empty string.
    for (auto k : keys)
        if (const auto* v = Json::field(j, k))
            return Json::asString(*v).value_or(QString());
    return fallback;
}
// Reads a JSON array as texts. A null pointer or a value that is no array gives an empty list;
// null and empty elements are dropped, and an element with no text form is written as its JSON. So
// ["Sales", null, ""] becomes one entry, "Sales".
QStringList stringList(const ordered_json* value)
{
    QStringList out;
    if (!value || !value->is_array())
        return out;
    for (const auto& e : *value) {
        const QString s = e.is_null() ? QString() : Json::asString(e).value_or(Json::qstr(e.dump()));
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

const ordered_json& emptyObject()
{
    // Static, so that callers can bind a const reference to it in a conditional expression without
    // copying the other operand or outliving the object.
    static const ordered_json empty = ordered_json::object();
    return empty;
}

Map block(const QString& type, Map fields = {})
{
    // Inserted last, so the block's type wins over a "type" entry that `fields` might hold.
    // `fields` is taken by value, so the caller's map stays as it was.
    fields.insert(QStringLiteral("type"), type);
    return fields;
}
// The subtitle is put in upper case here, so callers pass platform or organizer names as they are
// stored. The badge takes the status unchanged.
Map header(const QString& title, const QString& icon, const QString& subtitle, const QString& badge)
{
    return block(QStringLiteral("header"), {{QStringLiteral("title"), title},
                                            {QStringLiteral("icon"), icon},
                                            {QStringLiteral("subtitle"), subtitle.toUpper()},
                                            {QStringLiteral("badge"), badge}});
}
// `items` holds blocks of the same shape as the outer list, so a card nests them. The accent stays
// empty except on cards that ask for attention before approval, which pass "warning".
Map card(const QString& title, const List& items, const QString& accent = {})
{
    return block(QStringLiteral("card"),
                 {{QStringLiteral("title"), title}, {QStringLiteral("items"), items}, {QStringLiteral("accent"), accent}});
}
Map textBlock(const QString& value, const QString& style = QStringLiteral("body"))
{
    return block(QStringLiteral("text"), {{QStringLiteral("text"), value}, {QStringLiteral("style"), style}});
}
Map box(const QString& value, const QString& label = {})
{
    return block(QStringLiteral("box"), {{QStringLiteral("text"), value}, {QStringLiteral("label"), label}});
}
Map kv(const QString& label, const QString& value)
{
    return block(QStringLiteral("kv"), {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
}
// An empty value adds no row. Layouts rely on this in two ways: they can pass optional payload
// fields without testing them, and a list that is still empty afterwards tells them to leave out
// the whole card.
void addKv(List& items, const QString& label, const QString& value)
{
    if (!value.isEmpty())
        items << kv(label, value);
}
// A chip has no "type" because it does not stand in a list of blocks by itself: it goes inside a
// chips block or the "chip" field of a shift row. The same holds for button, whose maps go inside
// a buttons block.
Map chip(const ToneChip& c, bool filled = false)
{
    return {{QStringLiteral("label"), c.label}, {QStringLiteral("tone"), c.tone}, {QStringLiteral("filled"), filled}};
}
Map chips(const List& list) { return block(QStringLiteral("chips"), {{QStringLiteral("chips"), list}}); }
// `action` is a name for the page to act on, sometimes with an argument after a colon, as in
// "download:images". Renaming one here means renaming it where the page handles it.
Map button(const QString& label, const QString& action, const QString& style, bool enabled, const QString& icon = {})
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("action"), action},
            {QStringLiteral("style"), style},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("icon"), icon}};
}
Map buttons(const List& list, const QString& layout = QStringLiteral("row"))
{
    return block(QStringLiteral("buttons"), {{QStringLiteral("buttons"), list}, {QStringLiteral("layout"), layout}});
}
Map notice(const QString& title, const QString& value, const QString& tone = QStringLiteral("neutral"))
{
    return block(QStringLiteral("notice"),
                 {{QStringLiteral("title"), title}, {QStringLiteral("text"), value}, {QStringLiteral("tone"), tone}});
}

// The final-status card.
Map finalCard(const QString& status)
{
    // Approved and rejected are named; whatever else arrives is shown as expired. The caller
    // therefore has to test isFinalStatus first, and a further final status needs its own branch
    // here or it will read as an expiry.
    if (status == QLatin1String("APPROVED"))
        return block(QStringLiteral("status"), {{QStringLiteral("text"), QStringLiteral("This action has been approved")},
                                                {QStringLiteral("icon"), QStringLiteral("ui_check")},
                                                {QStringLiteral("color"), QStringLiteral("#0F7B0F")}});
    if (status == QLatin1String("REJECTED"))
        return block(QStringLiteral("status"), {{QStringLiteral("text"), QStringLiteral("This action was declined")},
                                                {QStringLiteral("icon"), QStringLiteral("ui_close")},
                                                {QStringLiteral("color"), QStringLiteral("#E53E3E")}});
    return block(QStringLiteral("status"), {{QStringLiteral("text"), QStringLiteral("This action has expired")},
                                            {QStringLiteral("icon"), QStringLiteral("clock")},
                                            {QStringLiteral("color"), QString()}});
}

// What stands where the answer buttons would: the final status, a superseded draft, a missing
// right; none when the buttons are shown.
std::optional<Map> noAnswer(const QString& status, const State& state)
{
    // The order matters: the outcome and the replacement are told to everyone, and the missing
    // right is mentioned only while the action could still be decided. With the right tested
    // first, a member without it would never see that the action was approved.
    if (isFinalStatus(status))
        return finalCard(status);
    if (status == QLatin1String("SUPERSEDED"))
        return notice(QStringLiteral("Replaced by a newer draft"),
                      QStringLiteral("A fresher draft took this one's place, so it can no longer be sent or declined."));
    if (!state.mayDecide)
        return notice(QStringLiteral("Not yours to decide"),
                      QStringLiteral("Your role on this team doesn't include approving this kind of action. The leader "
                                     "or a member with that permission will see it."));
    return std::nullopt;
}

// The on-screen copy the service will not receive: shown, and approving is off while it is.
void addRenewedCopy(List& blocks, const State& state)
{
    // Tests whether a copy is there, not whether it has text, so an empty renewed copy still shows
    // this card. approvalOpen makes the same test, which keeps the warning and the disabled
    // approve button in step.
    if (!state.renewedCopy)
        return;
    blocks << card(QStringLiteral("The new copy you asked for"),
                   {box(*state.renewedCopy),
                    notice(QString(),
                           QStringLiteral("This copy is only on your screen: approving would send the stored "
                                          "draft, so approving is off while it is shown."),
                           QStringLiteral("warning")),
                    buttons({button(QStringLiteral("Back to the stored draft"), QStringLiteral("discardCopy"),
                                    QStringLiteral("outlined"), !state.busy)})},
                   QStringLiteral("warning"));
}

// Declining is tied to the busy flag alone, since it sends no draft text: with a renewed copy on
// screen the approve button is off while Decline still works.
bool approvalOpen(const State& state) { return !state.busy && !state.renewedCopy; }
QString primaryLabel(const State& state, const QString& label, const QString& busyLabel = QStringLiteral("Sending..."))
{
    // Changes the wording only; whether the button can be pressed is decided separately through
    // its enabled value.
    return state.busy ? busyLabel : label;
}

// The shared approve-and-decline row.
Map approveRejectRow(const State& state, const QString& label)
{
    return buttons({button(primaryLabel(state, label), QStringLiteral("approve"), QStringLiteral("primary"), approvalOpen(state)),
                    button(QStringLiteral("Decline"), QStringLiteral("decline"), QStringLiteral("outlined"), !state.busy)});
}

void addFooter(List& blocks, const QString& status, const State& state, const Map& answers)
{
    // Adds exactly one block. The caller has built `answers` by then in either case, so building
    // it must not depend on the action still being open.
    if (auto other = noAnswer(status, state))
        blocks << *other;
    else
        blocks << answers;
}

// The end of a card answered by approving or declining: the renewed copy when one is shown, then
// the two buttons, or what stands instead of them once the action is answered.
List closedWithApproval(List blocks, const QString& status, const State& state, const QString& approveLabel)
{
    // The renewed copy comes right before the footer, so its warning stands next to the approve
    // button that it turns off. Layouts with their own buttons repeat this order by calling
    // addRenewedCopy and then their footer.
    addRenewedCopy(blocks, state);
    addFooter(blocks, status, state, approveRejectRow(state, approveLabel));
    return blocks;
}

// ----- replies --------------------------------------------------------------------------------

List emailContent(const ordered_json& record, const State& state)
{
    // payloadOf gives a reference that is read through the whole layout, so the record has to stay
    // alive and unchanged until the blocks are built. What goes into the blocks are values of
    // their own.
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    List blocks;
    blocks << header(text(p, "subject").isEmpty() ? QStringLiteral("(no subject)") : text(p, "subject"),
                     QStringLiteral("ui_envelope"), text(p, "platform").isEmpty() ? QStringLiteral("GMAIL") : text(p, "platform"),
                     status);
    // The message card gathers whatever the payload has about the received mail, from sender to
    // snippet, and is left out when none of it is there.
    List message;
    const QString sender = composeSenderLine(firstOf(p, {"senderDisplayName", "fromName"}), text(p, "senderOrganization"));
    if (!sender.isEmpty())
        message << textBlock(sender, QStringLiteral("heading"));
    if (!text(p, "senderTitle").isEmpty())
        message << textBlock(text(p, "senderTitle"), QStringLiteral("secondary"));
    if (!text(p, "fromAddress").isEmpty())
        message << textBlock(text(p, "fromAddress"), QStringLiteral("secondary"));
    if (!text(p, "receivedAt").isEmpty())
        message << textBlock(humanizeReviewDate(text(p, "receivedAt"), state.now), QStringLiteral("time"));
    if (!text(p, "snippet").isEmpty())
        message << box(text(p, "snippet"));
    // A missing count is passed on as JSON null, so one path covers missing and unreadable values,
    // both ending as 0. Zero or less shows no line, 1 gives "1 earlier message in this thread" and
    // 3 gives "3 earlier messages in this thread".
    const qint64 earlier =
        intFromPayload(Json::field(p, "threadContextCount") ? *Json::field(p, "threadContextCount") : ordered_json()).value_or(0);
    if (earlier > 0)
        message << textBlock(earlier == 1 ? QStringLiteral("1 earlier message in this thread")
                                          : QString::number(earlier) + QStringLiteral(" earlier messages in this thread"),
                             QStringLiteral("secondary"));
    if (!message.isEmpty())
        blocks << card(QString(), message);

    List seeing;
    // One of the two texts is added in either case, so this card, unlike the message card above,
    // is never empty and needs no test.
    if (!text(p, "reasoningSummary").isEmpty())
        seeing << textBlock(text(p, "reasoningSummary"));
    else
        seeing << textBlock(QStringLiteral("I drafted a reply for this thread — review it below before sending."),
                            QStringLiteral("secondary"));
    List tags;
    if (!text(p, "classification").isEmpty())
        tags << chip({humanizeClassification(text(p, "classification")), QStringLiteral("info")});
    // The confidence is a fraction shown as a whole percent. It is rounded before the cast because
    // the product can fall just short: 0.29 * 100 is 28.999999999999996 as a double, which a plain
    // cast would show as 28 instead of 29.
    const auto* conf = Json::field(p, "classificationConfidence");
    if (const auto c = conf ? confidenceFromPayload(*conf) : std::nullopt)
        tags << chip({QStringLiteral("Confidence ") + QString::number(qint64(std::round(*c * 100))) + QStringLiteral("%"),
                      QStringLiteral("neutral")});
    if (!tags.isEmpty())
        seeing << chips(tags);
    blocks << card(QStringLiteral("What I am seeing"), seeing);

    List next;
    // The sent reply needs both a final status and a stored response text. A final action without
    // that text takes the other branch, where the editor's enabled value follows isAnswerable.
    if (isFinalStatus(status) && !text(p, "responseText").isEmpty()) {
        next << textBlock(QStringLiteral("I sent this reply"), QStringLiteral("strong")) << box(text(p, "responseText"));
        if (!text(p, "respondedAt").isEmpty())
            next << textBlock(QStringLiteral("Sent ") + humanizeReviewDate(text(p, "respondedAt"), state.now),
                              QStringLiteral("secondary"));
    } else {
        // The editor block carries a hint and an enabled flag but no text: the draft being edited
        // is held in the state, and this layout reads it further down just to decide about the
        // send button.
        next << textBlock(QStringLiteral("Here's the reply I drafted — edit anything you'd like to change."),
                          QStringLiteral("secondary"))
             << block(QStringLiteral("editor"), {{QStringLiteral("hint"), QStringLiteral("Your reply")},
                                                 {QStringLiteral("enabled"), !state.busy && isAnswerable(status)}});
    }
    blocks << card(QStringLiteral("What I would do next"), next);
    // A draft of nothing but spaces or line breaks counts as empty, so Send stays off. This card
    // shows no renewed copy, so the button depends on the busy flag and the editor's text instead
    // of approvalOpen.
    const bool hasText = !state.emailDraft.trimmed().isEmpty();
    addFooter(blocks, status, state,
              buttons({button(primaryLabel(state, QStringLiteral("Send reply")), QStringLiteral("approveEmail"),
                              QStringLiteral("primary"), !state.busy && hasText),
                       button(QStringLiteral("Skip"), QStringLiteral("decline"), QStringLiteral("outlined"), !state.busy)}));
    return blocks;
}

// Shows the review as a rating row, small facts as chips and the body, then the drafted reply in a
// card of its own. Several fields are looked up under two names, and the first one present is
// taken.
List reviewContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    List blocks;
    blocks << header(QStringLiteral("Reply to review"), QStringLiteral("star"), reviewProviderLabel(text(p, "provider")), status);
    List review;
    // The rating may be missing or unreadable; both reach starRating as an empty optional, so the
    // row is drawn in any case and still carries the subject and the author.
    const auto* rating = Json::field(p, "rating");
    review << block(QStringLiteral("rating"),
                    {{QStringLiteral("stars"), starRating(rating ? intFromPayload(*rating) : std::nullopt)},
                     {QStringLiteral("title"), text(p, "subjectName")},
                     {QStringLiteral("subtitle"), firstOf(p, {"reviewAuthor", "authorName"})}});
    List details;
    // Compared in lower case, so "iOS" and "IOS" match too. A surface other than these two adds no
    // chip.
    const QString surface = text(p, "surface").toLower();
    if (surface == QLatin1String("ios"))
        details << chip({QStringLiteral("iOS"), QStringLiteral("neutral")});
    else if (surface == QLatin1String("android"))
        details << chip({QStringLiteral("Android"), QStringLiteral("neutral")});
    if (!text(p, "territory").isEmpty())
        details << chip({text(p, "territory").toUpper(), QStringLiteral("neutral")});
    const QString when = firstOf(p, {"reviewCreatedAt", "vendorCreatedAt"});
    if (!when.isEmpty())
        details << chip({humanizeReviewDate(when, state.now), QStringLiteral("neutral")});
    if (!details.isEmpty())
        review << chips(details);
    // An empty body is taken to mean a rating without words and gets an italic line of its own, so
    // the card never shows an empty box.
    const QString body = firstOf(p, {"reviewBody", "body"});
    review << (body.isEmpty() ? textBlock(QStringLiteral("(no review text — star rating only)"), QStringLiteral("italic"))
                              : box(body));
    if (!text(p, "vendorUrl").isEmpty())
        review << textBlock(text(p, "vendorUrl"), QStringLiteral("secondary"));
    blocks << card(QString(), review);
    const QString draft = firstOf(p, {"draftReplyText", "replyText"});
    blocks << card(QStringLiteral("My drafted reply"),
                   {draft.isEmpty() ? textBlock(QStringLiteral("(no draft text)"), QStringLiteral("italic")) : box(draft)});
    return closedWithApproval(std::move(blocks), status, state, QStringLiteral("Send reply"));
}

// Chooses between two middles, the drafted text or the template card, from the platform and the
// message mode. The label of the approve button follows the same choice, so both have to keep
// using needsTemplate.
List dmContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    List blocks;
    blocks << header(QStringLiteral("Direct message reply"), QStringLiteral("ui_send"), text(p, "platform"), status);
    const QString mode = text(p, "messageMode");
    // Both conditions are needed: the platform in any letter case and the mode exactly as written.
    // Another platform with the mode "template-required" still shows its draft, though the send
    // mode row names the template rule.
    const bool needsTemplate = text(p, "platform").toLower() == QLatin1String("whatsapp") &&
                               mode == QLatin1String("template-required");
    List thread;
    addKv(thread, QStringLiteral("Thread ID"), text(p, "threadId"));
    if (!mode.isEmpty()) {
        // Starts as the raw mode, so a value unknown here is shown as it came instead of
        // vanishing.
        QString shown = mode;
        if (mode == QLatin1String("freeform"))
            shown = QStringLiteral("Freeform reply (within 24h window)");
        else if (mode == QLatin1String("template-required"))
            shown = QStringLiteral("Template required (outside 24h window)");
        else if (mode == QLatin1String("window-closed"))
            shown = QStringLiteral("Window closed");
        thread << kv(QStringLiteral("Send mode"), shown);
    }
    // The button appears only when a location can be built, that is, when the payload has a thread
    // id that is not blank. It stays enabled while a request runs, because opening the thread
    // answers nothing.
    if (threadLocation(record))
        thread << buttons(
            {button(QStringLiteral("Open thread"), QStringLiteral("openThread"), QStringLiteral("outlined"), true)});
    if (!thread.isEmpty())
        blocks << card(QStringLiteral("Thread"), thread);
    if (needsTemplate) {
        blocks << card(
            QStringLiteral("Pick a template"),
            {notice(QString(), QStringLiteral("Outside the 24-hour reply window. Pick an approved WhatsApp template to use.")),
             buttons({button(QStringLiteral("Choose"), QStringLiteral("chooseTemplate"), QStringLiteral("outlined"), false)})});
    } else {
        const QString draft = text(p, "draftText");
        blocks << card(QStringLiteral("My drafted reply"),
                       {draft.isEmpty() ? textBlock(QStringLiteral("(no draft text)"), QStringLiteral("italic")) : box(draft)});
    }
    return closedWithApproval(std::move(blocks), status, state,
                              needsTemplate ? QStringLiteral("Send template") : QStringLiteral("Send reply"));
}

// The comment's author, id and post are all optional; with none of them the first card is dropped
// and the header is followed directly by the draft.
List commentContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    List blocks;
    blocks << header(QStringLiteral("Comment reply"), QStringLiteral("ui_copy"), text(p, "platform"), status);
    List comment;
    addKv(comment, QStringLiteral("From"), text(p, "commentAuthor"));
    addKv(comment, QStringLiteral("Comment"), text(p, "commentId"));
    addKv(comment, QStringLiteral("On post"), text(p, "parentPostId"));
    if (!comment.isEmpty())
        blocks << card(QStringLiteral("The comment you are replying to"), comment);
    const QString draft = text(p, "draftText");
    blocks << card(QStringLiteral("My drafted reply"),
                   {draft.isEmpty() ? textBlock(QStringLiteral("(no draft text)"), QStringLiteral("italic")) : box(draft)});
    return closedWithApproval(std::move(blocks), status, state, QStringLiteral("Send reply"));
}

// Makes no assumption about the payload's fields: it prints the whole payload as text. The reason
// is read from the record itself here, whereas the budget layouts read theirs from the payload.
List genericContent(const ordered_json& record, const State& state)
{
    const QString status = statusOf(record);
    List blocks;
    blocks << header(QStringLiteral("Action"), QStringLiteral("ui_approval"), QString(), status);
    List proposing;
    if (!text(record, "reason").isEmpty())
        proposing << textBlock(text(record, "reason"));
    proposing << box(stringifyPayload(Json::field(record, "payload")));
    blocks << card(QStringLiteral("What I am proposing"), proposing);
    return closedWithApproval(std::move(blocks), status, state, QStringLiteral("Approve"));
}

// ----- decision drafts ------------------------------------------------------------------------

List decisionContent(const ordered_json& record, const State& state)
{
    // This layout reads its payload strictly as strings and can hold the approval back until the
    // user has answered a question. It writes out its own footer because it also offers Refine and
    // needs that extra condition.
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    // Governs the choices of the quick check. The footer makes its own decision through noAnswer,
    // so for an action that is closed or not the user's to decide, the question stays readable but
    // cannot be answered.
    const bool open = isAnswerable(status) && state.mayDecide;
    List blocks;
    List first;
    List tags;
    // Takes a field only when it is a JSON string; a number, an object or a missing field reads as
    // empty. The values below are trimmed where they are tested or shown as chips, while the draft
    // body is kept exactly as stored.
    const auto strField = [&](std::string_view key) {
        const auto* v = Json::field(p, key);
        return v && v->is_string() ? Json::qstr(v->get<std::string>()) : QString();
    };
    if (!strField("channel").trimmed().isEmpty())
        tags << chip({strField("channel").trimmed().toUpper(), QStringLiteral("neutral")});
    if (!strField("artifactKind").trimmed().isEmpty())
        tags << chip({strField("artifactKind").trimmed(), QStringLiteral("neutral")});
    if (!tags.isEmpty())
        first << chips(tags);
    first << textBlock(QStringLiteral("Draft ready for your review"), QStringLiteral("title"));
    const QString body = strField("draftBody");
    first << textBlock(QStringLiteral("How I would respond"), QStringLiteral("section"));
    first << (body.isEmpty() ? textBlock(QStringLiteral("(no draft body)"), QStringLiteral("italic"))
                             : block(QStringLiteral("markdown"), {{QStringLiteral("text"), body}}));
    blocks << card(QString(), first);

    // The quick check: one of a few options before the draft may go out. A check without a
    // question or without options cannot be answered, so it does not hold the approval back.
    const auto* ambiguity = Json::field(p, "ambiguity");
    QString question;
    QStringList options;
    // An ambiguity that is not an object is ignored. The question is trimmed, so a blank one
    // counts as none; options that are not strings are skipped, and the rest keep their order and
    // exact text.
    if (ambiguity && ambiguity->is_object()) {
        const auto* q = Json::field(*ambiguity, "question");
        question = q && q->is_string() ? Json::qstr(q->get<std::string>()).trimmed() : QString();
        if (const auto* o = Json::field(*ambiguity, "options"); o && o->is_array())
            for (const auto& e : *o)
                if (e.is_string())
                    options << Json::qstr(e.get<std::string>());
    }
    // A question with options ["A", "B"] holds the approval until one is chosen. The same question
    // without options shows a note and holds nothing, and options without a question show no card
    // at all.
    const bool checkAnswerable = !question.isEmpty() && !options.isEmpty();
    if (!question.isEmpty()) {
        List check{textBlock(question)};
        if (options.isEmpty()) {
            check << textBlock(QStringLiteral("(no options provided)"), QStringLiteral("italic"));
        } else {
            List choices;
            // The option's full text is both its identity and the argument of its action. An
            // option may itself contain a colon, so the part after the first colon is the whole
            // text. With nothing chosen, no option compares equal and none is selected.
            for (const auto& o : options)
                choices << Map{{QStringLiteral("label"), o},
                               {QStringLiteral("selected"), state.chosenOption == o},
                               {QStringLiteral("action"), QStringLiteral("choose:") + o}};
            check << block(QStringLiteral("choices"),
                           {{QStringLiteral("options"), choices}, {QStringLiteral("enabled"), open && !state.busy}});
        }
        blocks << card(QStringLiteral("A quick check first"), check, QStringLiteral("warning"));
    }

    // The main decision comes first, then the contributing ones in their order, without repeats:
    // decisionId "d1" with contributing ["d2", "d1", "d2"] gives d1 and d2. A main id that is
    // blank is left out.
    QStringList ids;
    const auto* primary = Json::field(p, "decisionId");
    if (primary && primary->is_string() && !Json::qstr(primary->get<std::string>()).trimmed().isEmpty())
        ids << Json::qstr(primary->get<std::string>());
    if (const auto* more = Json::field(p, "contributingDecisionIds"); more && more->is_array())
        for (const auto& e : *more)
            if (e.is_string() && !ids.contains(Json::qstr(e.get<std::string>())))
                ids << Json::qstr(e.get<std::string>());
    if (!ids.isEmpty()) {
        List links;
        // The label has a shortened id for reading, the action the full one, since the route has
        // to name the decision exactly.
        for (const auto& id : ids)
            links << block(QStringLiteral("link"), {{QStringLiteral("label"), QStringLiteral("Decision ") + shortId(id)},
                                                    {QStringLiteral("action"), QStringLiteral("route:/decisions/") + id}});
        blocks << card(QStringLiteral("Decisions behind this draft"), links);
    }
    addRenewedCopy(blocks, state);

    // Any chosen option will do; which one it is does not matter here. Approving further needs a
    // draft body, no request under way and no renewed copy, while Decline and Refine wait for the
    // busy flag alone.
    const bool resolved = !checkAnswerable || state.chosenOption.has_value();
    addFooter(blocks, status, state,
              buttons({button(QStringLiteral("Decline"), QStringLiteral("declineNow"), QStringLiteral("text"), !state.busy),
                       button(QStringLiteral("Refine"), QStringLiteral("refine"), QStringLiteral("text"), !state.busy),
                       button(primaryLabel(state, QStringLiteral("Approve")), QStringLiteral("approveDecision"),
                              QStringLiteral("primary"), approvalOpen(state) && resolved && !body.isEmpty())},
                      QStringLiteral("end")));
    return blocks;
}

// ----- budgets --------------------------------------------------------------------------------

QString currencyOf(const ordered_json& p) { return text(p, "currency").isEmpty() ? QStringLiteral("USD") : text(p, "currency"); }
// A missing amount reads as 0.0, so the row or tile is still drawn, with a budget of zero.
double amount(const ordered_json& j, std::string_view key)
{
    const auto* v = Json::field(j, key);
    return v ? toDouble(*v) : 0.0;
}
// Both amounts use the same currency, and the chip is worked out from the same two numbers as the
// text, so the two cannot disagree. The chip is nested as a field, not as a block of its own.
Map shiftRow(const QString& label, const QString& currency, double current, double proposed)
{
    return block(QStringLiteral("shift"), {{QStringLiteral("label"), label},
                                           {QStringLiteral("amounts"), formatBudget(currency, current) + QStringLiteral(" → ") +
                                                                           formatBudget(currency, proposed)},
                                           {QStringLiteral("chip"), chip(shiftChip(currency, current, proposed))}});
}
QString joinNonEmpty(const QStringList& parts)
{
    // Empty parts are removed before joining so that no separator is left over: "A", "" and "C"
    // give "A · C", and nothing but empty parts gives an empty line.
    QStringList kept;
    for (const auto& s : parts)
        if (!s.isEmpty())
            kept << s;
    return kept.join(QStringLiteral(" · "));
}
// Shared by the two budget layouts, which differ in the fallback sentence for a payload without a
// reason. The rule behind the proposal is added as a shortened chip when the payload describes
// one.
void addNextAndRule(List& items, const ordered_json& p, const QString& fallback)
{
    items << textBlock(QStringLiteral("What I would do next"), QStringLiteral("section"));
    items << textBlock(text(p, "reason").isEmpty() ? fallback : text(p, "reason"));
    if (!text(p, "mandateDescription").isEmpty())
        items << chips(
            {chip({QStringLiteral("From rule: ") + truncated(text(p, "mandateDescription")), QStringLiteral("neutral")})});
}

// Reads one of two payload shapes, chosen by `kind`: a list of shifts inside one campaign, or a
// pair of campaigns. Another kind adds no amounts, so its card has just the next step and the
// rule.
List budgetShiftContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    const QString currency = currencyOf(p);
    const QString kind = text(p, "kind");
    List blocks;
    blocks << header(QStringLiteral("Budget shift"), QStringLiteral("target"), QString(), status);
    const QString scope = kind == QLatin1String("within-campaign")  ? QStringLiteral("Within-campaign reallocation")
                          : kind == QLatin1String("cross-campaign") ? QStringLiteral("Cross-campaign shift")
                                                                    : QStringLiteral("Budget shift");
    blocks << textBlock(joinNonEmpty({adPlatformLabel(text(p, "platform")), text(p, "adAccountName"), scope}),
                        QStringLiteral("secondary"));
    List items;
    if (kind == QLatin1String("within-campaign")) {
        const auto& shifts = Json::list(Json::object(p, "withinCampaign"), "shifts");
        // An empty list is said in words, because a missing set of rows could be taken for a card
        // without a change.
        if (!shifts.is_array() || shifts.empty())
            items << textBlock(QStringLiteral("No shifts in payload."), QStringLiteral("secondary"));
        else
            for (const auto& s : shifts) {
                // An entry that is no object is read as an empty one, so it still gets a row, with
                // zero amounts, and the number of rows matches the number of shifts in the
                // payload.
                const ordered_json& shift = s.is_object() ? s : emptyObject();
                items << shiftRow(adSetLabel(text(shift, "adSetName"), text(shift, "adSetId")), currency,
                                  amount(shift, "currentDailyBudget"), amount(shift, "proposedDailyBudget"));
            }
    } else if (kind == QLatin1String("cross-campaign")) {
        const auto& cross = Json::object(p, "crossCampaign");
        const auto& from = Json::object(cross, "from");
        const auto& to = Json::object(cross, "to");
        // Prefers the campaign's name, then its id, then the neutral words of the caller, so the
        // label never ends after the dot.
        const auto name = [&](const ordered_json& c, const QString& fallback) {
            return !text(c, "campaignName").isEmpty() ? text(c, "campaignName")
                   : !text(c, "campaignId").isEmpty() ? text(c, "campaignId")
                                                      : fallback;
        };
        // One row for each side, each with its own amounts before and after: 100 to 80 on the
        // first and 50 to 70 on the second describe a move of 20. The figures are shown as the
        // payload gives them, without comparing the two sides.
        items << shiftRow(QStringLiteral("Pull from · ") + name(from, QStringLiteral("a campaign")), currency,
                          amount(from, "currentDailyBudget"), amount(from, "proposedDailyBudget"));
        items << shiftRow(QStringLiteral("Send to · ") + name(to, QStringLiteral("another campaign")), currency,
                          amount(to, "currentDailyBudget"), amount(to, "proposedDailyBudget"));
    }
    addNextAndRule(items, p, QStringLiteral("Approve the proposed budget reallocation."));
    blocks << card(QString(), items);
    return closedWithApproval(std::move(blocks), status, state, QStringLiteral("Approve"));
}

// A single ad set with one amount today and one proposed. The tiles and the change chip are fed
// from the same two numbers, read once at the top.
List adSpendContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    const QString currency = currencyOf(p);
    const double current = amount(p, "currentDailyBudget");
    const double proposed = amount(p, "proposedDailyBudget");
    List blocks;
    blocks << header(QStringLiteral("Ad spend change"), QStringLiteral("target"), QString(), status);
    blocks << textBlock(joinNonEmpty({adPlatformLabel(text(p, "platform")), text(p, "adAccountName"),
                                      adSetLabel(text(p, "adSetName"), text(p, "adSetId"))}),
                        QStringLiteral("secondary"));
    List items;
    // The tiles are plain maps without a "type", since they are read as parts of the stats block
    // and not as blocks.
    items << block(QStringLiteral("stats"),
                   {{QStringLiteral("tiles"), List{Map{{QStringLiteral("value"), formatBudget(currency, current)},
                                                       {QStringLiteral("label"), QStringLiteral("Today")}},
                                                   Map{{QStringLiteral("value"), formatBudget(currency, proposed)},
                                                       {QStringLiteral("label"), QStringLiteral("Proposed")}}}}});
    items << chips({chip(adSpendDeltaChip(current, proposed))});
    addNextAndRule(items, p, QStringLiteral("Adjust the daily budget on this ad set."));
    blocks << card(QString(), items);
    return closedWithApproval(std::move(blocks), status, state, QStringLiteral("Approve"));
}

// ----- calendar -------------------------------------------------------------------------------

void addSeeing(List& blocks, const ordered_json& p, const QString& fallback)
{
    // Shows the reasoning first and its bullets after it. The fallback sentence stands in only
    // when both are missing, so payloads with bullets alone show just those, and the card is never
    // empty.
    List items;
    const QString reasoning = firstOf(p, {"reasoning"});
    const QStringList bullets = stringList(Json::field(p, "reasoningBullets"));
    if (!reasoning.isEmpty())
        items << textBlock(reasoning);
    for (const auto& b : bullets)
        items << block(QStringLiteral("bullet"), {{QStringLiteral("text"), b}});
    if (items.isEmpty())
        items << textBlock(fallback, QStringLiteral("secondary"));
    blocks << card(QStringLiteral("What I am seeing"), items);
}

// A calendar card's "What I would do next": `next`, then the message it drafted, when there is one.
void addNextWithDraft(List& blocks, const ordered_json& p, List next)
{
    // The draft's box joins the card after the blocks passed in `next`, so callers put their
    // summary of the step first. `next` is a copy of its own, which is why callers can move their
    // list into it.
    if (const QString draft = firstOf(p, {"draftMessage"}); !draft.isEmpty())
        next << box(draft, QStringLiteral("What I'd send"));
    blocks << card(QStringLiteral("What I would do next"), next);
}

// The leader's buttons, or the card telling anyone else that the leader decides.
void addCalendarFooter(List& blocks, const QString& status, const State& state, const Map& leaderButtons)
{
    // Final and superseded actions go through addFooter for everybody, so members see the outcome
    // too. While the action is open, owning the workspace decides: a member with mayDecide still
    // gets the notice, and an owner without it is stopped by noAnswer inside addFooter.
    if (isFinalStatus(status) || status == QLatin1String("SUPERSEDED") || state.ownsWorkspace) {
        addFooter(blocks, status, state, leaderButtons);
        return;
    }
    blocks << notice(QStringLiteral("Draft sent to leader for approval"),
                     QStringLiteral("Calendar decisions are leader-only in V1. They'll see your draft and confirm."));
}

// One layout for creating, updating and deleting an event. The type changes the title, icon,
// button text and fallback wording, while the order of the cards stays the same. Event fields come
// from eventData first and from the payload itself second.
List calendarActionContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const auto& event = Json::object(p, "eventData");
    const QString status = statusOf(record);
    const QString type = actionTypeOf(record);
    const bool isDelete = type == QLatin1String("CALENDAR_DELETE");
    // These values stand for a type that matches no branch. In the branches, the assignments are
    // joined by commas into one statement; a semicolon in their place would end the branch and
    // break the else that follows.
    QString title = QStringLiteral("Calendar action"), action = QStringLiteral("Approve"), icon = QStringLiteral("ui_calendar");
    if (type == QLatin1String("CALENDAR_CREATE"))
        title = QStringLiteral("I drafted a new event"), action = QStringLiteral("Create this event");
    else if (type == QLatin1String("CALENDAR_UPDATE"))
        title = QStringLiteral("I drafted an update"), action = QStringLiteral("Update this event");
    else if (isDelete)
        title = QStringLiteral("I drafted a cancellation"), action = QStringLiteral("Cancel this event"),
        icon = QStringLiteral("ui_close");
    List blocks;
    blocks << header(title, icon, QString(), status);
    const QString fallbackTitle = type == QLatin1String("CALENDAR_CREATE") ? QStringLiteral("New event")
                                  : isDelete                               ? QStringLiteral("Cancel event")
                                                                           : QStringLiteral("Update event");
    // Four sources in order: the event's title, its summary, the payload's title and the fallback.
    // Because firstOf goes by presence, an empty event title ends the search, and the heading is
    // then empty.
    List ev{textBlock(firstOf(event, {"title", "summary"}, firstOf(p, {"title"}, fallbackTitle)), QStringLiteral("heading"))};
    // Times and durations are shown as the payload words them, without formatting, and a value
    // that is missing in both places leaves its row out.
    addKv(ev, QStringLiteral("When"), firstOf(event, {"startTime"}, firstOf(p, {"proposedTime"})));
    addKv(ev, QStringLiteral("Duration"), firstOf(event, {"duration"}, firstOf(p, {"durationLabel"})));
    addKv(ev, QStringLiteral("Where"), firstOf(event, {"location"}));
    addKv(ev, QStringLiteral("Attendees"), stringList(Json::field(event, "attendees")).join(QStringLiteral(", ")));
    blocks << card(QString(), ev);
    addSeeing(blocks, p,
              isDelete ? QStringLiteral("This event hasn't been earning its slot — I drafted a cancellation.")
                       : QStringLiteral("I drafted this based on your recent calendar pattern — review before sending."));
    // The advisory repeats the text of the primary button, so the card and the button name the
    // same step. A cancellation is marked as more pressing, both in its chip and in its tone.
    List next{block(QStringLiteral("advisory"),
                    {{QStringLiteral("chip"), isDelete ? QStringLiteral("Now") : QStringLiteral("Today")},
                     {QStringLiteral("text"), action},
                     {QStringLiteral("tone"), isDelete ? QStringLiteral("warning") : QStringLiteral("neutral")}})};
    addNextWithDraft(blocks, p, std::move(next));
    addRenewedCopy(blocks, state);
    // The leader's buttons are built for everyone and used or dropped by addCalendarFooter.
    // Opening the calendar and skipping stay possible while a renewed copy is shown, as neither
    // sends the draft.
    addCalendarFooter(
        blocks, status, state,
        buttons(
            {button(primaryLabel(state, action), QStringLiteral("approve"), QStringLiteral("primary"), approvalOpen(state)),
             button(QStringLiteral("Edit on calendar"), QStringLiteral("openCalendar"), QStringLiteral("outlined"), !state.busy),
             button(QStringLiteral("Skip"), QStringLiteral("decline"), QStringLiteral("outlined"), !state.busy)},
            QStringLiteral("stack")));
    return blocks;
}

// One side of a conflict as texts ready to show. A default one has four empty strings, which
// conflictRow draws as a block without rows.
struct ConflictEvent {
    QString title, organizer, when, duration;
};
// Accepts several names for each field so that different payload shapes lead to the same four
// texts. A value that is no object gives the fallback title and nothing else.
ConflictEvent conflictEvent(const ordered_json& value, const QString& fallbackTitle = QStringLiteral("Event"))
{
    const ordered_json& v = value.is_object() ? value : emptyObject();
    return {firstOf(v, {"title", "summary"}, fallbackTitle), firstOf(v, {"organizer", "organizerEmail"}),
            firstOf(v, {"startTime", "proposedTime", "when"}), firstOf(v, {"duration", "durationLabel"})};
}
// `highlighted` marks the side that the suggestion keeps. The title is set even when empty, while
// the three detail rows appear only for texts that are there.
Map conflictRow(const ConflictEvent& e, bool highlighted, const QString& label, const QString& tone)
{
    List rows;
    addKv(rows, QStringLiteral("Organizer"), e.organizer);
    addKv(rows, QStringLiteral("When"), e.when);
    addKv(rows, QStringLiteral("Duration"), e.duration);
    return block(QStringLiteral("conflict"), {{QStringLiteral("label"), label},
                                              {QStringLiteral("tone"), tone},
                                              {QStringLiteral("highlighted"), highlighted},
                                              {QStringLiteral("title"), e.title},
                                              {QStringLiteral("rows"), rows}});
}

List calendarConflictContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const QString status = statusOf(record);
    const QString conflictTitle = firstOf(p, {"title", "newEventTitle"}, QStringLiteral("Calendar conflict"));
    // Without a newEvent field the payload itself is read as the new event: a payload with title
    // "Standup" and startTime "10:00" gives exactly these two texts. With a newEvent that has no
    // title, the payload's title fills in.
    const auto* newField = Json::field(p, "newEvent");
    const ConflictEvent fresh = conflictEvent(newField ? *newField : p, conflictTitle);
    ConflictEvent existing;
    // An existingEvent object comes first. Otherwise the first entry of conflictsWith is used, and
    // later ones are not shown: an object gives all four texts, and a plain string gives the title
    // alone. With neither, the existing side stays empty.
    if (const auto* e = Json::field(p, "existingEvent"); e && e->is_object()) {
        existing = conflictEvent(*e);
    } else if (const auto* list = Json::field(p, "conflictsWith"); list && list->is_array() && !list->empty()) {
        const auto& first = (*list)[0];
        if (first.is_object())
            existing = {firstOf(first, {"title"}, QStringLiteral("Existing event")), firstOf(first, {"organizer"}),
                        firstOf(first, {"startTime", "startDate", "when"}), firstOf(first, {"duration", "durationLabel"})};
        else
            existing.title = Json::asString(first).value_or(QString());
    }
    // A payload without a suggestion counts as keeping the new event. Each side knows two
    // spellings, and the two sets do not overlap, so at most one event is highlighted; any other
    // suggestion highlights none.
    const QString suggestion = firstOf(p, {"suggestedAction"}, QStringLiteral("keep_new")).toLower();
    const bool keepNew = suggestion == QLatin1String("keep_new") || suggestion == QLatin1String("keep_new_decline_existing");
    const bool keepExisting = suggestion == QLatin1String("keep_existing") ||
                              suggestion == QLatin1String("keep_existing_decline_new");
    List blocks;
    blocks << header(QStringLiteral("Resolve a calendar conflict"), QStringLiteral("ui_warning"), fresh.organizer, status);
    blocks << card(QStringLiteral("Two events want the same slot"),
                   {conflictRow(fresh, keepNew, QStringLiteral("The new invite"), QStringLiteral("info")),
                    block(QStringLiteral("divider")),
                    conflictRow(existing, keepExisting, QStringLiteral("Already on your calendar"), QStringLiteral("neutral"))});
    addSeeing(blocks, p, QStringLiteral("Both events want the same window — pick which one stays."));
    // The suggestion is shown as a filled chip, which sets it apart from the outlined facts
    // elsewhere. Its text comes from the same lower-case value that chose the highlighted event
    // above.
    List next{chips({chip(suggestedActionChip(suggestion), true)})};
    addNextWithDraft(blocks, p, std::move(next));
    addRenewedCopy(blocks, state);
    addCalendarFooter(
        blocks, status, state,
        buttons({button(primaryLabel(state, QStringLiteral("Resolve as drafted")), QStringLiteral("approve"),
                        QStringLiteral("primary"), approvalOpen(state)),
                 button(QStringLiteral("Decline both"), QStringLiteral("decline"), QStringLiteral("outlined"), !state.busy)}));
    return blocks;
}

// Covers answering an invite and proposing another time, which share one card set. The action type
// changes the header, while the suggested action in the payload decides the buttons, so the two
// are judged separately.
List calendarRsvpContent(const ordered_json& record, const State& state)
{
    const auto& p = payloadOf(record);
    const auto& event = Json::object(p, "eventData");
    const QString status = statusOf(record);
    const QString type = actionTypeOf(record);
    // Here the payload comes before eventData, the reverse of calendarActionContent. The title,
    // time and duration below keep the same order, and a change to one of them should keep them
    // together so that the heading and rows describe the same event.
    const QString organizer = firstOf(p, {"organizer", "organizerEmail"}, firstOf(event, {"organizer"}));
    const QString suggestion = firstOf(p, {"suggestedAction"}, QStringLiteral("accept")).toLower();
    // Two spellings of the same suggestion. When it holds, the primary button already sends the
    // proposal, so the separate button for proposing a new time is left out.
    const bool proposes = suggestion == QLatin1String("propose_alternative") || suggestion == QLatin1String("propose_new_time");
    List blocks;
    blocks << header(type == QLatin1String("CALENDAR_PROPOSE_NEW_TIME") ? QStringLiteral("Propose a different time")
                                                                        : QStringLiteral("Respond to an invite"),
                     QStringLiteral("ui_calendar"), organizer, status);
    List ev{textBlock(firstOf(p, {"title"}, firstOf(event, {"title", "summary"}, QStringLiteral("Calendar invite"))),
                      QStringLiteral("heading"))};
    addKv(ev, QStringLiteral("Organizer"), organizer);
    addKv(ev, QStringLiteral("When"), firstOf(p, {"proposedTime", "startTime"}, firstOf(event, {"startTime"})));
    addKv(ev, QStringLiteral("Duration"), firstOf(p, {"durationLabel", "duration"}, firstOf(event, {"duration"})));
    // A missing field is handed over as JSON null, so conflictTitles is called in either case. One
    // clash is named in the chip; for two or more the chip gives just the number, as in "Conflicts
    // with 2 events".
    const QStringList clashes = conflictTitles(Json::field(p, "conflictsWith") ? *Json::field(p, "conflictsWith")
                                                                               : ordered_json());
    if (!clashes.isEmpty())
        ev << chips({chip({clashes.size() == 1
                               ? QStringLiteral("Conflicts with: ") + clashes.first()
                               : QStringLiteral("Conflicts with ") + QString::number(clashes.size()) + QStringLiteral(" events"),
                           QStringLiteral("warning")})});
    blocks << card(QString(), ev);
    addSeeing(blocks, p, QStringLiteral("I drafted a response — review it below before sending."));
    List next{chips({chip(suggestedActionChip(suggestion), true)})};
    // Not done through addNextWithDraft, because this card also accepts draftReplyText and puts
    // the alternative time after the draft.
    const QString draft = firstOf(p, {"draftMessage", "draftReplyText"});
    if (!draft.isEmpty())
        next << box(draft, QStringLiteral("What I'd send"));
    addKv(next, QStringLiteral("Alternative I drafted"), firstOf(p, {"proposedAlternativeTime", "alternativeTime"}));
    blocks << card(QStringLiteral("What I would do next"), next);
    addRenewedCopy(blocks, state);
    // Changes the words on the button, not what it triggers: the action is "approve" for all three
    // labels, so approving carries out the suggestion as drafted.
    const QString primary = proposes                                 ? QStringLiteral("Send proposal")
                            : suggestion == QLatin1String("decline") ? QStringLiteral("Send decline")
                                                                     : QStringLiteral("Accept");
    List row{button(QStringLiteral("Decline"), QStringLiteral("decline"), QStringLiteral("outlined"), !state.busy)};
    if (!proposes)
        row << button(QStringLiteral("Propose new time"), QStringLiteral("proposeAlternative"), QStringLiteral("outlined"),
                      !state.busy);
    // The primary button has to come first in the stack, followed by Decline and, where it
    // applies, the new-time button.
    List all{button(primaryLabel(state, primary), QStringLiteral("approve"), QStringLiteral("primary"), approvalOpen(state))};
    all += row;
    addCalendarFooter(blocks, status, state, buttons(all, QStringLiteral("stack")));
    return blocks;
}

// ----- sends to several recipients -------------------------------------------------------------

List recipientsContent(const ordered_json& record, const State& state)
{
    // Lists the recipients with their messages, lets the user mark some of them and offers to
    // approve all or the marked ones. It is chosen by the presence of recipients, so the action
    // type is not looked at here.
    const QString status = statusOf(record);
    const bool final = isFinalStatus(status);
    const auto recipients = recipientsOf(record);
    List blocks;
    blocks << header(QStringLiteral("Multi-recipient send"), QStringLiteral("ui_send"), QString(), status);
    if (!text(record, "strategyId").isEmpty())
        blocks << chips({chip({QStringLiteral("From a strategy"), QStringLiteral("neutral")})});
    int approved = 0;
    List rows;
    for (const auto& r : recipients) {
        // Counts as approved only when the field is the boolean true; the text "true" or the
        // number 1 does not. The type is tested before get<bool>, which would throw on another
        // type.
        const bool done = Json::field(r, "approved") && Json::field(r, "approved")->is_boolean() && r["approved"].get<bool>();
        approved += done ? 1 : 0;
        // May be empty when the recipient has no id of either kind. Such a row is shown but can be
        // neither selected nor tapped, because several of them would share the same "toggle:"
        // action and could not be told apart.
        const QString key = recipientKey(r);
        // Falls back from the name to the subject id and then to a general word, so a row is never
        // without a label.
        const QString label = firstOf(r, {"name", "subjectName"}).isEmpty()
                                  ? (text(r, "subjectId").isEmpty() ? QStringLiteral("Recipient") : text(r, "subjectId"))
                                  : firstOf(r, {"name", "subjectName"});
        // A row can be tapped while its recipient is not yet approved, the action is still open
        // and the user may decide. The selected mark comes from the state's set of keys, which has
        // to be filled with the values recipientKey gives.
        rows << block(QStringLiteral("recipient"),
                      {{QStringLiteral("key"), key},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("channel"), text(r, "channel").toUpper()},
                       {QStringLiteral("preview"), firstOf(r, {"message", "draftText"})},
                       {QStringLiteral("approved"), done},
                       {QStringLiteral("selected"), !key.isEmpty() && state.chosenRecipients.contains(key)},
                       {QStringLiteral("tappable"), !final && !done && !key.isEmpty() && isAnswerable(status) && state.mayDecide},
                       {QStringLiteral("action"), QStringLiteral("toggle:") + key}});
    }
    List list{textBlock(recipientCountLine(int(recipients.size()), approved), QStringLiteral("secondary"))};
    list += rows;
    blocks << card(QStringLiteral("Who I'll send to"), list);
    addRenewedCopy(blocks, state);
    // The number comes from the state's set, not from counting the rows. Two marked recipients
    // give "Approve selected (2)"; with none the number is left out and the button is off.
    const int chosen = int(state.chosenRecipients.size());
    addFooter(
        blocks, status, state,
        buttons({button(primaryLabel(state, QStringLiteral("Approve all"), QStringLiteral("Sending…")),
                        QStringLiteral("approveAll"), QStringLiteral("primary"), approvalOpen(state)),
                 button(chosen > 0 ? QStringLiteral("Approve selected (%1)").arg(chosen) : QStringLiteral("Approve selected"),
                        QStringLiteral("approveSelected"), QStringLiteral("outlined"), approvalOpen(state) && chosen > 0),
                 button(QStringLiteral("Decline all"), QStringLiteral("decline"), QStringLiteral("text"), !state.busy)},
                QStringLiteral("recipients")));
    return blocks;
}

// ----- social posts ---------------------------------------------------------------------------

QString platformColor(const QString& platform)
{
    // Built once, on the first call, and looked up in lower case, so "LinkedIn" finds its entry.
    // Platforms outside the table, and an empty name, get the default colour.
    static const QHash<QString, QString> colors = {{QStringLiteral("twitter"), QStringLiteral("#1DA1F2")},
                                                   {QStringLiteral("instagram"), QStringLiteral("#E4405F")},
                                                   {QStringLiteral("facebook"), QStringLiteral("#1877F2")},
                                                   {QStringLiteral("linkedin"), QStringLiteral("#0A66C2")},
                                                   {QStringLiteral("youtube"), QStringLiteral("#FF0000")}};
    return colors.value(platform.toLower(), QStringLiteral("#3D4A94"));
}

// Unlike the other layouts it reads the record itself and not the payload. It ends in one of three
// ways: the block that replaces the buttons, a short row when the service can post by itself, or a
// card of tools for posting by hand.
List postContent(const ordered_json& record, const State& state)
{
    const QString status = statusOf(record);
    const QString platform = text(record, "platform");
    // Kept as a local value for the whole function; the references below point into it. Taking the
    // parts from postParts keeps this card in line with other callers of that function.
    const PostParts parts = postParts(record);
    const QString& platformName = parts.platformName;
    const bool apiPosting = parts.apiPosting;
    const QString& contentText = parts.text;
    const auto& images = parts.images;
    const auto& videos = parts.videos;
    const auto& documents = parts.documents;
    const QString requester = firstOf(record, {"leaderName", "invokingUserId"});
    const QString color = platformColor(platform);

    List blocks;
    List head;
    head << block(QStringLiteral("platformChip"), {{QStringLiteral("label"), platformName},
                                                   {QStringLiteral("color"), color},
                                                   {QStringLiteral("icon"), platform.toLower()}});
    head << textBlock(requester.isEmpty() ? QStringLiteral("Approval requested")
                                          : requester + QStringLiteral(" is requesting your approval"),
                      QStringLiteral("title"));
    QStringList meta;
    // Empty entries are left out before joining: the action "publish" without a campaign and the
    // status "PENDING" give "PUBLISH • PENDING".
    for (const auto& m : {text(record, "action").toUpper(), text(record, "campaignName"), status})
        if (!m.isEmpty())
            meta << m;
    head << textBlock(meta.join(QStringLiteral(" • ")), QStringLiteral("secondary"));
    // Two known code values are kept off the card; any other reason is printed as it came.
    const QString reason = text(record, "reason");
    if (!reason.isEmpty() && reason != QLatin1String("sensitive_supporter") && reason != QLatin1String("platform_limitation"))
        head << textBlock(reason, QStringLiteral("secondary"));
    if (!text(record, "expiresAt").isEmpty())
        head << textBlock(QStringLiteral("Expires: ") + text(record, "expiresAt"), QStringLiteral("time"));
    blocks << card(QString(), head);

    // The preview is left out when there is no text and no attachment. Media of an unknown type
    // does not count, since postParts has not collected it.
    if (!contentText.isEmpty() || !images.isEmpty() || !videos.isEmpty() || !documents.isEmpty()) {
        List preview;
        if (!contentText.isEmpty())
            preview << box(contentText);
        // An image without a thumbnail falls back on its own url, which can be drawn as a picture.
        // A video has no such fallback and leaves the url empty, because its file is not a still
        // image.
        const auto thumbs = [](const QList<ordered_json>& items, bool video) {
            List out;
            for (const auto& m : items)
                out << Map{{QStringLiteral("url"),
                            video ? text(m, "thumbnailUrl")
                                  : (text(m, "thumbnailUrl").isEmpty() ? text(m, "url") : text(m, "thumbnailUrl"))}};
            return out;
        };
        if (!images.isEmpty())
            preview << block(QStringLiteral("thumbs"),
                             {{QStringLiteral("label"), QStringLiteral("Images (%1)").arg(images.size())},
                              {QStringLiteral("video"), false},
                              {QStringLiteral("items"), thumbs(images, false)}});
        if (!videos.isEmpty())
            preview << block(QStringLiteral("thumbs"),
                             {{QStringLiteral("label"), QStringLiteral("Videos (%1)").arg(videos.size())},
                              {QStringLiteral("video"), true},
                              {QStringLiteral("items"), thumbs(videos, true)}});
        if (!documents.isEmpty()) {
            preview << textBlock(QStringLiteral("Documents (%1)").arg(documents.size()), QStringLiteral("section"));
            // A document without a file name is numbered by its place in the list, starting at 1:
            // an unnamed second document is shown as "Document 2", even when the first one has a
            // name.
            for (int i = 0; i < documents.size(); ++i)
                preview << block(
                    QStringLiteral("document"),
                    {{QStringLiteral("label"), text(documents[i], "filename").isEmpty() ? QStringLiteral("Document %1").arg(i + 1)
                                                                                        : text(documents[i], "filename")}});
        }
        blocks << card(QStringLiteral("Content Preview"), preview);
    }
    addRenewedCopy(blocks, state);

    // Tested before the tools are built instead of through addFooter, because the answer part here
    // is a whole card in the manual case. Once the action is answered, copying and downloading are
    // therefore no longer offered.
    if (auto other = noAnswer(status, state)) {
        blocks << *other;
        return blocks;
    }
    // When the service posts by itself, the text and files need not leave the app, so two buttons
    // are enough and the manual card is skipped.
    if (apiPosting) {
        blocks << buttons(
            {button(primaryLabel(state, QStringLiteral("Post Now"), QStringLiteral("Posting...")), QStringLiteral("postNow"),
                    QStringLiteral("primary"), approvalOpen(state)),
             button(QStringLiteral("Decline"), QStringLiteral("declinePost"), QStringLiteral("outlined"), !state.busy)});
        return blocks;
    }
    // The manual card follows the order of the work: fetch the text and files, open the platform,
    // post there, then come back and mark the post as done.
    List manual;
    List tools;
    if (!contentText.isEmpty())
        tools << button(QStringLiteral("Copy Text"), QStringLiteral("copyText"), QStringLiteral("outlined"), true,
                        QStringLiteral("ui_copy"));
    // Adds one button for each kind of file that is present, as in "Download Images (3)" with the
    // action "download:images". A single downloading flag serves all kinds, so while it is set
    // each of these buttons is off and shows the spinner.
    const auto download = [&](const QList<ordered_json>& items, const QString& label, const QString& word, const QString& icon) {
        if (!items.isEmpty())
            tools << button(QStringLiteral("%1 (%2)").arg(label).arg(items.size()), QStringLiteral("download:") + word,
                            QStringLiteral("outlined"), !state.downloading, state.downloading ? QStringLiteral("spinner") : icon);
    };
    download(images, QStringLiteral("Download Images"), QStringLiteral("images"), QStringLiteral("ui_image"));
    download(videos, QStringLiteral("Download Videos"), QStringLiteral("videos"), QStringLiteral("ui_video"));
    download(documents, QStringLiteral("Download Documents"), QStringLiteral("documents"), QStringLiteral("ui_document"));
    if (!tools.isEmpty())
        manual << buttons(tools, QStringLiteral("column"));
    manual << block(QStringLiteral("divider"));
    // Opening the platform and copying the text stay enabled while a request runs, since neither
    // answers the action.
    manual << buttons({button(QStringLiteral("Open ") + platformName, QStringLiteral("openPlatform"), QStringLiteral("outlined"),
                              true, QStringLiteral("ui_external"))},
                      QStringLiteral("column"));
    // The name can be empty here: postParts accepts an empty platformName from the configuration
    // as it is. The general words keep the sentence readable in that case.
    manual << textBlock(QStringLiteral("Once you have posted this on %1, mark it done here so I can track it.")
                            .arg(platformName.isEmpty() ? QStringLiteral("the platform") : platformName),
                        QStringLiteral("secondary"));
    // Marking as posted is this route's approval, so it is held back by a renewed copy just like
    // the other approve buttons.
    manual << buttons(
        {button(primaryLabel(state, QStringLiteral("Mark as posted"), QStringLiteral("Saving...")), QStringLiteral("markPosted"),
                QStringLiteral("primary"), approvalOpen(state)),
         button(QStringLiteral("Decline"), QStringLiteral("declinePost"), QStringLiteral("outlined"), !state.busy)});
    blocks << card(QString(), manual);
    return blocks;
}

}  // namespace

// Splits a post's record into what the card and its actions need: the platform's name and
// addresses, the text, and the attachments by kind. Entries of an unexpected type are skipped, so
// the lists hold JSON objects only.
PostParts postParts(const ordered_json& record)
{
    PostParts parts;
    const auto& config = Json::object(record, "platformConfig");
    const auto configText = [&](std::string_view key) {
        const auto* v = Json::field(config, key);
        return v && v->is_string() ? Json::qstr(v->get<std::string>()) : QString();
    };
    const QString platform = text(record, "platform");
    // A name from the configuration is taken as it stands, even when empty. Without one, the
    // record's platform is used in upper case, so "linkedin" becomes "LINKEDIN", and a record
    // without either gives "Platform".
    const auto* nameField = Json::field(config, "platformName");
    parts.platformName = nameField && nameField->is_string() ? Json::qstr(nameField->get<std::string>())
                         : !platform.isEmpty()               ? platform.toUpper()
                                                             : QStringLiteral("Platform");
    // Needs the boolean true. A missing value or one of another type means posting by hand, the
    // route on which the user does the posting.
    const auto* api = Json::field(config, "supportsApiPosting");
    parts.apiPosting = api && api->is_boolean() && api->get<bool>();
    parts.webUrl = configText("platformWebUrl");
    parts.appScheme = configText("platformAppScheme");
    const auto* content = Json::field(record, "content");
    if (content && content->is_object()) {
        // The caption is used when the text is missing or empty. This tests for content, unlike
        // firstOf, where an empty text would have won.
        parts.text = !text(*content, "text").isEmpty() ? text(*content, "text") : text(*content, "caption");
        // The type is compared exactly, in upper case. Other types are left out of both lists, and
        // each list keeps the order of the record.
        for (const auto& m : Json::list(*content, "media"))
            if (m.is_object()) {
                if (text(m, "type") == QLatin1String("IMAGE"))
                    parts.images << m;
                else if (text(m, "type") == QLatin1String("VIDEO"))
                    parts.videos << m;
            }
        for (const auto& d : Json::list(*content, "documents"))
            if (d.is_object())
                parts.documents << d;
    } else if (content) {
        // Content that is no object is the post's text itself: a string is taken as it is, and a
        // value with no text form is written as its JSON. Such a post has no attachments.
        parts.text = Json::asString(*content).value_or(Json::qstr(content->dump()));
    }
    return parts;
}

// Prefers subjectId and falls back on id; with neither, the key is empty, and callers must treat
// that recipient as one that cannot be picked. The selection and the toggle action both depend on
// this one rule.
QString recipientKey(const ordered_json& recipient)
{
    const QString key = Json::string(recipient, "subjectId");
    return key.isEmpty() ? Json::string(recipient, "id") : key;
}

std::optional<QString> threadLocation(const ordered_json& record)
{
    // Gives nothing for other action types, for sends to several recipients, which have no single
    // thread, and for a blank thread id. For thread "a/b" on "messenger" with account "42" the
    // result is "/messaging/a%2Fb?platform=facebook&pageId=42".
    if (actionTypeOf(record) != QLatin1String("DM_REPLY") || !recipientsOf(record).isEmpty())
        return std::nullopt;
    const auto& p = payloadOf(record);
    const QString threadId = text(p, "threadId");
    if (threadId.trimmed().isEmpty())
        return std::nullopt;
    // The payload's own platform or channel comes before the record's. Both are put in lower case,
    // because the comparisons below are exact.
    QString platform = firstOf(p, {"platform", "channel"}).toLower();
    if (platform.isEmpty())
        platform = text(record, "platform").toLower();
    // Has to come before the query is built: the renamed platform goes into the query and also
    // lets the account id serve as the page id below.
    if (platform == QLatin1String("messenger"))
        platform = QStringLiteral("facebook");
    QList<QPair<QString, QString>> query;
    if (!platform.isEmpty())
        query.append({QStringLiteral("platform"), platform});
    // A WhatsApp thread's own side is the business number, "self".
    const QString account = text(p, "platformAccountId");
    // After the WhatsApp case, a page id in the payload wins, and the account id stands in for it
    // on Facebook only. Other platforms without a page id get no such parameter.
    const QString pageId = platform == QLatin1String("whatsapp")   ? QStringLiteral("self")
                           : !text(p, "pageId").isEmpty()          ? text(p, "pageId")
                           : platform == QLatin1String("facebook") ? account
                                                                   : QString();
    if (!pageId.isEmpty())
        query.append({QStringLiteral("pageId"), pageId});
    // An id given in the payload is used on any platform; the account id replaces it just for
    // Instagram. The account id thus lands in the page or the Instagram parameter according to the
    // platform, and in neither for the rest.
    const QString ig = !text(p, "igAccountId").isEmpty()        ? text(p, "igAccountId")
                       : platform == QLatin1String("instagram") ? account
                                                                : QString();
    if (!ig.isEmpty())
        query.append({QStringLiteral("igAccountId"), ig});
    if (!text(p, "contactDisplay").trimmed().isEmpty())
        query.append({QStringLiteral("name"), text(p, "contactDisplay")});
    // The thread id is encoded so that a slash or question mark in it stays part of this one path
    // segment.
    QString location = QStringLiteral("/messaging/") + QString::fromLatin1(QUrl::toPercentEncoding(threadId));
    if (!query.isEmpty()) {
        // Every value fully encoded, so a name with "&", "+" or "#" stays one value.
        QStringList pairs;
        for (const auto& [key, value] : query)
            pairs << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
        location += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    }
    return location;
}

// Recipients are looked at before the type, so a DM_REPLY with several recipients gets the
// recipients layout and not the one for a single message.
QString contentKind(const ordered_json& record)
{
    if (!recipientsOf(record).isEmpty())
        return QStringLiteral("recipients");
    // Several types can share a kind: both RSVP types lead to one layout, as do the three event
    // changes. A type missing from the table is treated as a post, so a new type needs an entry
    // here to get another layout.
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("COMMENT_REPLY"), QStringLiteral("comment")},
        {QStringLiteral("DM_REPLY"), QStringLiteral("dm")},
        {QStringLiteral("REVIEW_REPLY"), QStringLiteral("review")},
        {QStringLiteral("EMAIL_REPLY"), QStringLiteral("email")},
        {QStringLiteral("GENERIC"), QStringLiteral("generic")},
        {QStringLiteral("DECISION_DRAFT"), QStringLiteral("decision")},
        {QStringLiteral("AD_SPEND_CHANGE"), QStringLiteral("adSpend")},
        {QStringLiteral("BUDGET_SHIFT"), QStringLiteral("budgetShift")},
        {QStringLiteral("CALENDAR_RSVP"), QStringLiteral("calendarRsvp")},
        {QStringLiteral("CALENDAR_PROPOSE_NEW_TIME"), QStringLiteral("calendarRsvp")},
        {QStringLiteral("CALENDAR_CONFLICT"), QStringLiteral("calendarConflict")},
        {QStringLiteral("CALENDAR_CREATE"), QStringLiteral("calendarAction")},
        {QStringLiteral("CALENDAR_UPDATE"), QStringLiteral("calendarAction")},
        {QStringLiteral("CALENDAR_DELETE"), QStringLiteral("calendarAction")},
    };
    return kinds.value(actionTypeOf(record), QStringLiteral("post"));
}

// Compares against the names that contentKind returns. A kind added there without a branch here
// would reach the last line and be drawn as a post.
QVariantList build(const ordered_json& record, const State& state)
{
    const QString kind = contentKind(record);
    if (kind == QLatin1String("recipients"))
        return recipientsContent(record, state);
    if (kind == QLatin1String("comment"))
        return commentContent(record, state);
    if (kind == QLatin1String("dm"))
        return dmContent(record, state);
    if (kind == QLatin1String("review"))
        return reviewContent(record, state);
    if (kind == QLatin1String("email"))
        return emailContent(record, state);
    if (kind == QLatin1String("generic"))
        return genericContent(record, state);
    if (kind == QLatin1String("decision"))
        return decisionContent(record, state);
    if (kind == QLatin1String("adSpend"))
        return adSpendContent(record, state);
    if (kind == QLatin1String("budgetShift"))
        return budgetShiftContent(record, state);
    if (kind == QLatin1String("calendarRsvp"))
        return calendarRsvpContent(record, state);
    if (kind == QLatin1String("calendarConflict"))
        return calendarConflictContent(record, state);
    if (kind == QLatin1String("calendarAction"))
        return calendarActionContent(record, state);
    return postContent(record, state);
}

ordered_json serialize(const QString& id, const ordered_json& record)
{
    // Writes a short form of the record: the id passed in, then the listed fields that are
    // present, in this order, with their JSON types kept. The payload is not part of it. A record
    // without platform and title gives just id, actionType and status.
    ordered_json out{{"id", Json::sstr(id)}};
    for (const char* key : {"actionType", "platform", "status", "title"})
        if (const auto* v = Json::field(record, key))
            out[key] = *v;
    return out;
}

}  // namespace PendingActionContents
