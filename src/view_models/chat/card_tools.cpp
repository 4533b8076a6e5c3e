/*
 * Prepares chat data for QML cards and carries out the actions those cards offer. The card methods
 * take loose QVariantMaps, parse them into model types and return flat maps of ready-to-draw
 * strings, with a fallback when a record does not parse. The opening methods choose between the
 * document panel and an outside program, depending on the room there is, and look a document up
 * first when openBound gets one without a link. Work that has to wait runs in detached coroutines,
 * which hold the panel through a QPointer because it may be gone when they resume.
 */
#include "view_models/chat/card_tools.h"

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/content_item.h"
#include "models/json_variant.h"
#include "models/snapshot_text.h"
#include "services/entity_lookup_service.h"
#include "services/user_feedback.h"
#include "utils/debug_print.h"
#include "utils/link_classifier.h"
#include "view_models/artifact_panel/document_opening.h"
#include "view_models/chat/chat_view_tools.h"
#include "view_models/chat/conversation_files_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <typeinfo>

namespace {
// Lets a missing value reach QML as an empty string, so bindings can test and draw it without
// handling undefined.
QString orEmpty(const std::optional<QString>& v) { return v.value_or(QString()); }
}  // namespace

// Works in three steps: the text is split into its content, source and reason, those are merged
// with the metadata, and the facts to draw are read from the result. Apart from the early return
// for long texts, the keys are filled even when isCard is false; the score keys depend on
// hasScore.
QVariantMap CardTools::contentCard(const QString& content, const QVariantMap& metadata, const QDateTime& createdAt, bool dark)
{
    // A card shows a post, an article or a rule match. A text longer than this is an answer and is
    // drawn as one (with the transcript's display cap), never read line by line for a card's
    // markers: reading a 10 MB answer for them held the window for more than half a second.
    constexpr qsizetype maxCardChars = 100 * 1000;
    // The limit counts UTF-16 units and is inclusive: 100000 are still read, 100001 give a map
    // with isCard alone. A reader of the map must check isCard before it relies on another key.
    if (content.size() > maxCardChars)
        return {{QStringLiteral("isCard"), false}};
    const ExtractedContentData extracted = ContentItem::extractContentFromText(content);
    const QVariantMap meta = ContentItem::cardMetadata(extracted, metadata);
    QVariantMap out;
    out.insert(QStringLiteral("isCard"), ContentItem::showsAsCard(extracted, meta));
    // The extracted content replaces the original when a source name or a reason was found;
    // otherwise the text is shown exactly as it came.
    const QString text = extracted.sourceName || extracted.relevanceReason ? extracted.content : content;
    const ContentCardFacts f = ContentItem::facts(text, meta, createdAt, content);
    // Indexed by the numeric value of f.zone further down, so the order and number of names must
    // match that enum. A zone added there without a name here would read past the array.
    static const char* const zones[] = {"none", "tweet", "news", "youtube", "fallback"};
    out.insert(QStringLiteral("text"), text);
    out.insert(QStringLiteral("platformIcon"), f.platformIcon);
    out.insert(QStringLiteral("sourceName"), orEmpty(f.sourceName));
    out.insert(QStringLiteral("sourceUrl"), orEmpty(f.sourceUrl));
    out.insert(QStringLiteral("hasScore"), f.score.has_value());
    // The label and colours exist in the map only together with a score, so QML has to look at
    // hasScore first.
    if (f.score) {
        const ScoreColors c = ContentItem::scoreColors(ContentItem::scoreBand(*f.score), dark);
        out.insert(QStringLiteral("scoreLabel"), ContentItem::scoreLabel(*f.score));
        out.insert(QStringLiteral("scoreText"), c.text);
        out.insert(QStringLiteral("scoreFill"), c.fill);
        out.insert(QStringLiteral("scoreBorder"), c.border);
    }
    out.insert(QStringLiteral("dateText"), f.dateText);
    out.insert(QStringLiteral("synthesis"), orEmpty(f.personalSynthesis));
    // A reason the answer wrote under a label keeps that label on the card, drawn as it was while
    // the answer came in ("Why This Matters" in its box).
    QString synthesisMarkdown;
    // The label is restored only if the synthesis shown is the very reason taken from the text. A
    // synthesis from elsewhere, such as the metadata, differs from it and leaves synthesisMarkdown
    // empty. With the label "Why This Matters" and the reason "Costs fall", the result is "**Why
    // This Matters**: Costs fall".
    if (f.personalSynthesis && extracted.relevanceReason && *f.personalSynthesis == extracted.relevanceReason->trimmed())
        if (const auto label = ContentItem::reasonLabel(content))
            synthesisMarkdown = QStringLiteral("**") + *label + QStringLiteral("**: ") + *f.personalSynthesis;
    out.insert(QStringLiteral("synthesisMarkdown"), synthesisMarkdown);
    out.insert(QStringLiteral("summary"), orEmpty(f.smartBrevitySummary));
    QVariantList rules;
    for (const MandateRow& r : f.mandateRows)
        rules << QVariantMap{{QStringLiteral("title"), r.title}, {QStringLiteral("detail"), orEmpty(r.detail)}};
    out.insert(QStringLiteral("rules"), rules);
    out.insert(QStringLiteral("storyUpdate"), f.isStoryUpdate);
    out.insert(QStringLiteral("zone"), QString::fromLatin1(zones[int(f.zone)]));
    out.insert(QStringLiteral("tweetText"), orEmpty(f.tweetText));
    out.insert(QStringLiteral("tweetHandle"), orEmpty(f.tweetAuthorHandle));
    out.insert(QStringLiteral("tweetImages"), f.tweetImageUrls);
    out.insert(QStringLiteral("replyAuthor"), f.replyContext ? f.replyContext->author : QString());
    out.insert(QStringLiteral("replyText"), f.replyContext ? f.replyContext->text : QString());
    out.insert(QStringLiteral("headline"), orEmpty(f.articleHeadline));
    out.insert(QStringLiteral("videoTitle"), orEmpty(f.videoTitle));
    out.insert(QStringLiteral("videoThumbnail"), orEmpty(f.videoThumbnailUrl));
    out.insert(QStringLiteral("fallbackText"), orEmpty(f.fallbackText));
    return out;
}

namespace {
// An attachment from QML; a record that does not read (an id of another type) as an empty one.
Attachment attachmentOf(const QVariantMap& map)
{
    try {
        return Attachment::fromJson(Json::fromVariant(map));
    } catch (const std::exception&) {
        return {};
    }
}

// Unlike attachmentOf, this reports an unreadable record as nullopt, so a caller can tell it from
// a readable one with empty fields and give up or draw a placeholder.
std::optional<BoundArtifact> artifactOf(const QVariantMap& map)
{
    try {
        return BoundArtifact::fromJson(Json::fromVariant(map));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

// Builds a title from a file name: "q3_sales-report.v2.xlsx" loses its last extension, has each
// run of dashes and underscores turned into a space, and comes out as "Q3 Sales Report.v2".
// Letters after the first of each word keep their case.
QString CardTools::prettifyFileName(const QString& fileName)
{
    QString base = fileName;
    static const QRegularExpression lastExtension(QStringLiteral(R"(\.[^.]*$)"));
    base.remove(lastExtension);
    static const QRegularExpression dashes(QStringLiteral("[-_]+"));
    base.replace(dashes, QStringLiteral(" "));
    base = base.trimmed();
    // A name such as ".pdf" or "__.txt" has nothing left at this point, so the original is shown
    // in place of a blank title.
    if (base.isEmpty())
        return fileName;
    QStringList words = base.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    // SkipEmptyParts guarantees at least one character in each word, which w.at(0) needs.
    for (QString& w : words)
        w[0] = w.at(0).toUpper();
    return words.join(QLatin1Char(' '));
}

// Gives the short badge text for a file kind, whatever its case. Plain text shares the "MD" badge
// with markdown, and a kind not in the table gets "FILE".
QString CardTools::kindLabel(const QString& kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("markdown") || k == QLatin1String("md") || k == QLatin1String("txt"))
        return QStringLiteral("MD");
    static const QHash<QString, QString> labels = {
        {QStringLiteral("csv"), QStringLiteral("CSV")},   {QStringLiteral("xlsx"), QStringLiteral("XLSX")},
        {QStringLiteral("pdf"), QStringLiteral("PDF")},   {QStringLiteral("docx"), QStringLiteral("DOCX")},
        {QStringLiteral("pptx"), QStringLiteral("PPTX")}, {QStringLiteral("image"), QStringLiteral("IMG")},
        {QStringLiteral("video"), QStringLiteral("VID")}, {QStringLiteral("audio"), QStringLiteral("AUD")},
    };
    return labels.value(k, QStringLiteral("FILE"));
}

QVariantMap CardTools::artifactCard(const QVariantMap& map)
{
    const auto a = artifactOf(map);
    // Returns the same three keys as a readable artifact does, so the card's bindings still
    // resolve.
    if (!a)
        return {{QStringLiteral("title"), QString()},
                {QStringLiteral("kindLabel"), QStringLiteral("FILE")},
                {QStringLiteral("temporary"), false}};
    const QString summary = a->summary.value_or(QString()).trimmed();
    static const QStringList temporaryKinds = {QStringLiteral("pdf"), QStringLiteral("docx"), QStringLiteral("pptx")};
    // Needs all three: one of these kinds, a link, and a link that is signed with an expiry. A PDF
    // behind a lasting link is not marked temporary.
    const bool temporary = temporaryKinds.contains(a->kind) && a->downloadUrl && isSignedExpiringUrl(*a->downloadUrl);
    return {{QStringLiteral("title"), summary.isEmpty() ? prettifyFileName(a->fileName) : summary},
            {QStringLiteral("kindLabel"), kindLabel(a->kind)},
            {QStringLiteral("temporary"), temporary}};
}

void CardTools::openArtifact(ArtifactPanelController* panel, const QVariantMap& map, const QString& conversationId)
{
    const auto a = artifactOf(map);
    // No lookup is tried here, in contrast to openBound: without a link the user is told to ask
    // for the file again.
    if (!a || !a->downloadUrl || a->downloadUrl->isEmpty()) {
        notifyUser(QStringLiteral("This file's link isn't available anymore."), QStringLiteral("Ask for it again in chat."),
                   ToastVariant::info);
        return;
    }
    // Room is tested before the panel pointer, so the outside route works without a panel. With
    // room but no panel, nothing happens.
    if (!DocumentOpening::panelHasRoom())
        DocumentOpening::openOutsideInBackground(*a->downloadUrl, a->artifactId);
    else if (panel)
        panel->openInBackground(panel->openFromBoundArtifact(*a, conversationId));
}

// Picks icon and colour by the attachment's type, and for documents by extension too. An
// unreadable record is looked up as a default Attachment, so the map has all its keys in that case
// as well.
QVariantMap CardTools::attachmentLook(const QVariantMap& map)
{
    const Attachment a = attachmentOf(map);
    const QString ext = a.extension();
    QString icon = QStringLiteral("assets/icons/files.svg");
    QString color;  // empty: the theme's muted warm text colour
    switch (a.fileType) {
    case AttachmentFileType::IMAGE:
        icon = QStringLiteral("assets/icons/ui_image.svg");
        color = QStringLiteral("#5B8FB9");
        break;
    case AttachmentFileType::VIDEO:
        icon = QStringLiteral("assets/icons/ui_video.svg");
        color = QStringLiteral("#8B6CAE");
        break;
    case AttachmentFileType::AUDIO:
        icon = QStringLiteral("assets/icons/ui_audio.svg");
        color = QStringLiteral("#BF7B3F");
        break;
    // A document with an extension not listed here keeps the general file icon and the empty
    // colour set above.
    case AttachmentFileType::DOCUMENT:
        if (ext == QLatin1String("pdf") || ext == QLatin1String("doc") || ext == QLatin1String("docx")) {
            icon = QStringLiteral("assets/icons/ui_document.svg");
            color = ext == QLatin1String("pdf") ? QStringLiteral("#C05746") : QStringLiteral("#5B8FB9");
        } else if (ext == QLatin1String("xls") || ext == QLatin1String("xlsx")) {
            icon = QStringLiteral("assets/icons/ui_xlsx.svg");
            color = QStringLiteral("#5B9A6B");
        } else if (ext == QLatin1String("ppt") || ext == QLatin1String("pptx")) {
            icon = QStringLiteral("assets/icons/ui_chart.svg");
            color = QStringLiteral("#BF7B3F");
        }
        break;
    }
    return {{QStringLiteral("icon"), icon},
            {QStringLiteral("color"), color},
            {QStringLiteral("extension"), ext.toUpper()},
            {QStringLiteral("size"), a.formattedSize()},
            {QStringLiteral("isImage"), a.fileType == AttachmentFileType::IMAGE}};
}

namespace {
// A file's address for a log line: a signed link's signature (its query) and any user
// information stay out of the log.
QString redactedUrl(const QString& url)
{
    return QUrl(url).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}
}  // namespace

// Tells the caller which way was taken: "panel", "external" or "none". "panel" means that opening
// has started, not that it succeeded; a later failure shows up in the panel and as a toast.
QString CardTools::openAttachment(ArtifactPanelController* panel, const QVariantMap& map, bool expanded,
                                  const QString& conversationId)
{
    const Attachment a = attachmentOf(map);
    if (!a.url || a.url->isEmpty())
        return QStringLiteral("none");
    // The panel is used only in the expanded layout and for a file name whose format is
    // recognised. In other cases control falls through to the external opener below.
    if (expanded && panel) {
        if (const auto format = DocumentFormatDetector::fromPath(a.fileName)) {
            ArtifactPanelController::OpenOptions options;
            options.backendArtifactId = a.id;
            if (!conversationId.isEmpty())
                options.openedFromConversationId = conversationId;
            // The panel shows the failure in its own state; the chat adds the toast.
            [](QPointer<ArtifactPanelController> panel, QCoro::Task<void> opening, QString url) -> QCoro::Task<void> {
                // The coroutine outlives the lambda object it was started from, so everything it
                // needs comes in as parameters, which are kept in its frame. Captures would dangle
                // after the first suspension.
                try {
                    co_await std::move(opening);
                } catch (const std::exception& e) {
                    debugPrint(QStringLiteral("[DocPanel] attachment openFromUrl failed for ") + redactedUrl(url) +
                               QStringLiteral(": ") + QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ") +
                               QString::fromUtf8(e.what()));
                    // The failure is logged in either case, but the toast is left out once the
                    // panel is gone.
                    if (panel)
                        notifyUser(QStringLiteral("Could not open attachment"), QString::fromUtf8(e.what()), ToastVariant::error);
                }
            }(QPointer<ArtifactPanelController>(panel), panel->openFromUrl(*a.url, format, a.fileName, options), *a.url);
            return QStringLiteral("panel");
        }
    }
    if (!ChatViewTools().openExternal(*a.url)) {
        debugPrint(QStringLiteral("[Attachment] cannot open ") + *a.url);
        return QStringLiteral("none");
    }
    return QStringLiteral("external");
}

// Opens an artifact in the panel, or outside when there is no room. Without a link it shows the
// loading state at once, looks the document up by id and then continues on the same path as an
// artifact that had its link from the start.
void CardTools::openBound(ArtifactPanelController* panel, const QVariantMap& map, const QString& conversationId)
{
    const auto a = artifactOf(map);
    if (!panel || !a)
        return;
    if (!DocumentOpening::panelHasRoom()) {
        openBoundOutside(*a);
        return;
    }
    const auto conversation = conversationId.isEmpty() ? std::nullopt : std::optional<QString>(conversationId);
    if (a->downloadUrl && !a->downloadUrl->isEmpty()) {
        panel->openInBackground(panel->openFromBoundArtifact(*a, conversation));
        return;
    }
    // Has to come before the coroutine below is called, since the load generation passed to it
    // must be the one of this loading state. A stale number would make the result look superseded
    // and be dropped.
    panel->beginLoading(a->fileName);
    [](QPointer<ArtifactPanelController> panel, BoundArtifact a, std::optional<QString> conversationId,
       int generation) -> QCoro::Task<void> {
        auto task = EntityLookupService::documentById(a.artifactId);
        const auto doc = co_await std::move(task);
        // The pointer is tested first because the panel may have been destroyed during the lookup;
        // only then can its generation be read.
        if (!panel || panel->loadGeneration() != generation)
            co_return;  // closed, or another document asked for meanwhile
        if (!doc || !doc->url || doc->url->isEmpty()) {
            // Ends the loading state begun above; returning without it would leave the panel
            // loading.
            panel->cancelLoading(QStringLiteral("This document is still processing. Try again in a moment."));
            co_return;
        }
        // Changes the coroutine's own copy of the artifact, not the caller's. The looked-up file
        // name replaces the old one only if it is not empty.
        a.downloadUrl = doc->url;
        if (!doc->fileName.isEmpty())
            a.fileName = doc->fileName;
        panel->openInBackground(panel->openFromBoundArtifact(a, conversationId));
    }(QPointer<ArtifactPanelController>(panel), *a, conversation, panel->loadGeneration());
}

// Counterpart of openBound for when the panel has no room. It takes no panel, so a missing
// document is reported as a toast and there is nothing to check for being alive after the wait.
void CardTools::openBoundOutside(const BoundArtifact& artifact)
{
    if (artifact.downloadUrl && !artifact.downloadUrl->isEmpty()) {
        DocumentOpening::openOutsideInBackground(*artifact.downloadUrl, artifact.artifactId);
        return;
    }
    // Without its link yet, the document is looked up first, as the panel would.
    [](BoundArtifact a) -> QCoro::Task<void> {
        auto task = EntityLookupService::documentById(a.artifactId);
        const auto doc = co_await std::move(task);
        if (!doc || !doc->url || doc->url->isEmpty()) {
            notifyUser(QStringLiteral("This document is still processing."), QStringLiteral("Try again in a moment."),
                       ToastVariant::info);
            co_return;
        }
        auto opening = DocumentOpening::openOutside(*doc->url, a.artifactId);
        co_await std::move(opening);
    }(artifact);
}

QString CardTools::iconForKind(const QString& kind) { return ConversationFilesModel::iconForKind(kind); }

// Returns an empty map both for an empty input and for a snapshot that does not parse, so the
// caller sees one case for "nothing to draw". A module without a summary still gets its entry,
// with an empty string there.
QVariantMap CardTools::snapshotCard(const QVariantMap& map)
{
    if (map.isEmpty())
        return {};
    ScreenSnapshot snapshot;
    try {
        snapshot = ScreenSnapshot::fromJson(Json::fromVariant(map));
    } catch (const std::exception&) {
        return {};
    }
    QVariantList modules;
    for (const ScreenSnapshotModule& m : snapshot.modules) {
        const QString summary = m.summary.value_or(QString()).trimmed();
        modules << QVariantMap{{QStringLiteral("title"), m.title},
                               {QStringLiteral("countText"), SnapshotText::itemCountText(m.itemCount)},
                               {QStringLiteral("summary"), summary},
                               {QStringLiteral("lines"), SnapshotText::previewItemTitles(m.envelope)}};
    }
    return {{QStringLiteral("title"), SnapshotText::headerTitle(snapshot)}, {QStringLiteral("modules"), modules}};
}

QVariantMap CardTools::setupCard(const QVariantMap& map)
{
    if (map.isEmpty())
        return {};
    SetupSessionContext c;
    c.kind = map.value(QStringLiteral("kind")).toString();
    // A missing key and an empty string both become nullopt, so SnapshotText sees one form of "not
    // given" for these fields. kind is a plain string and stays empty when missing.
    const auto opt = [&](const char* key) -> std::optional<QString> {
        const QString v = map.value(QLatin1String(key)).toString();
        return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
    };
    c.originHint = opt("originHint");
    c.goalName = opt("goalName");
    c.existingStrategyName = opt("existingStrategyName");
    QVariantList rows;
    for (const auto& [key, value] : SnapshotText::setupRows(c))
        rows << QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
    return {{QStringLiteral("title"), SnapshotText::setupTitle(c)}, {QStringLiteral("rows"), rows}};
}

QVariantList CardTools::suggestionChips(ChatService* chat, const QVariantList& presets, int limit)
{
    // A null chat counts as one without messages and therefore leads to the presets.
    return suggestionChips(chat ? chat->messages() : QList<Message>{}, presets, limit);
}

// Offers the prompts of the last message if the assistant wrote it, and the presets otherwise.
// Prompts of earlier messages are not considered, so they disappear as soon as the user writes.
QVariantList CardTools::suggestionChips(const QList<Message>& messages, const QVariantList& presets, int limit)
{
    QVariantList chips;
    if (!messages.isEmpty() && messages.last().role() == QLatin1String("assistant")) {
        const QStringList prompts = messages.last().suggestedPrompts();
        for (const QString& p : prompts) {
            // A negative limit means no limit. With 4 prompts, a limit of 2 gives 2 chips; a limit
            // of 0 gives none, and the presets are used.
            if (limit >= 0 && chips.size() >= limit)
                break;
            chips << QVariantMap{{QStringLiteral("label"), p}, {QStringLiteral("prompt"), p}};
        }
        if (!chips.isEmpty())
            return chips;
    }
    // At most three presets are shown; limit applies to the assistant's prompts alone.
    for (const QVariant& v : presets.mid(0, 3)) {
        const QVariantMap preset = v.toMap();
        chips << QVariantMap{{QStringLiteral("label"), preset.value(QStringLiteral("title"))},
                             {QStringLiteral("prompt"), preset.value(QStringLiteral("prompt"))}};
    }
    return chips;
}

bool CardTools::lastIsPendingInterrupt(ChatService* chat)
{
    return chat && !chat->messages().isEmpty() && chat->messages().last().isPendingInterrupt();
}

// Splits a transcript into bubbles, one per non-blank line, with the speaker taken from a "User:"
// or "AI:" prefix. The prefixes are matched with their exact case after trimming.
QVariantList CardTools::speechBubbles(const QString& transcript)
{
    QVariantList out;
    for (const QString& raw : transcript.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const bool user = line.startsWith(QLatin1String("User:"));
        if (user || line.startsWith(QLatin1String("AI:"))) {
            // Cuts at the first colon, which is the prefix's own, so later ones stay in the text:
            // "AI: Note: done" becomes "Note: done". A prefix with nothing after it gives no
            // bubble.
            const QString text = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
            if (!text.isEmpty())
                out << QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("isUser"), user}};
            continue;
        }
        // A line without a prefix becomes a bubble of its own on the assistant's side, even when
        // it follows a "User:" line.
        out << QVariantMap{{QStringLiteral("text"), line}, {QStringLiteral("isUser"), false}};
    }
    return out;
}

void CardTools::bindAnswerArtifacts(ArtifactPanelController* panel, ChatService* chat)
{
    if (!panel || !chat)
        return;
    const QString conversationId = chat->conversationIdText();
    // Without a conversation id there is nothing to bind to, so artifacts wait for a call made
    // after the id exists.
    if (conversationId.isEmpty())
        return;
    // Each call walks the whole transcript again, so bindToConversation receives the same pairs on
    // repeated calls. Artifacts without an id are skipped.
    for (const Message& m : chat->messages())
        for (const BoundArtifact& a : m.artifacts())
            if (!a.artifactId.isEmpty())
                panel->bindToConversation(conversationId, a);
}
