#pragma once
// What the transcript's cards ask of C++: the facts a content item's card shows, the look of an
// attachment, the title and notes of an artifact card, and the labels of kind chips. Stateless.
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/chat_service.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CardTools : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CardTools)
    QML_SINGLETON
public:
    explicit CardTools(QObject* parent = nullptr) : QObject(parent) {}

    // Whether an assistant message is a content item's card, and everything the card shows:
    // "isCard", "text" (the body as Markdown), "platformIcon", "sourceName", "sourceUrl",
    // "hasScore", "scoreLabel", "scoreText", "scoreFill", "scoreBorder", "dateText", "synthesis",
    // "summary", "rules" ([{title, detail}]), "storyUpdate", "zone" ("none", "tweet", "news",
    // "youtube", "fallback"), "tweetText", "tweetHandle", "tweetImages", "replyAuthor",
    // "replyText", "headline", "videoTitle", "videoThumbnail", "fallbackText".
    Q_INVOKABLE static QVariantMap contentCard(const QString& content, const QVariantMap& metadata, const QDateTime& createdAt,
                                               bool dark);

    // An artifact card: "title" (the summary, else the file name made readable), "kindLabel",
    // "temporary" (a pdf, docx or pptx whose link is signed and expires).
    Q_INVOKABLE static QVariantMap artifactCard(const QVariantMap& artifact);
    // "q3_sales-report.md" -> "Q3 Sales Report".
    static QString prettifyFileName(const QString& fileName);
    // The short label of a kind chip: "MD", "CSV", "PDF", "IMG", ..., "FILE".
    Q_INVOKABLE static QString kindLabel(const QString& kind);
    // The icon of a document kind word (see ConversationFilesModel::iconForKind).
    Q_INVOKABLE static QString iconForKind(const QString& kind);
    // A bound document in the panel (a narrower window than the panel needs: in the system's
    // application for it); without a link, a note that it has to be asked for again.
    Q_INVOKABLE static void openArtifact(ArtifactPanelController* panel, const QVariantMap& artifact,
                                         const QString& conversationId);

    // The follow-up prompts of a chat as chips ({label, prompt}): the last message's suggested
    // prompts when it is the assistant's (at most `limit`, all when negative), else the first three
    // presets ({title, prompt}). The composer's strip passes no presets and a limit of 3.
    Q_INVOKABLE static QVariantList suggestionChips(ChatService* chat, const QVariantList& presets, int limit);
    static QVariantList suggestionChips(const QList<Message>& messages, const QVariantList& presets, int limit);

    // Binds the documents the conversation's answers carry to it in the panel (once each), so the
    // composer's chips list them when the conversation is opened again.
    Q_INVOKABLE static void bindAnswerArtifacts(ArtifactPanelController* panel, ChatService* chat);

    // The last message waits for the user's answer to an approval: no prompts are offered then.
    Q_INVOKABLE static bool lastIsPendingInterrupt(ChatService* chat);

    // The running transcript of a voice conversation ("User: ..." and "AI: ..." lines) as bubbles:
    // [{text, isUser}]; a line without a prefix is the assistant's, a prefix with nothing after it
    // gives none.
    Q_INVOKABLE static QVariantList speechBubbles(const QString& transcript);

    // The snapshot card of a conversation started from a page: "title" ("Started from ... at ..."),
    // "modules" ([{title, countText, summary, lines}]); empty for no snapshot.
    Q_INVOKABLE static QVariantMap snapshotCard(const QVariantMap& snapshot);
    // The setup-session card: "title" and "rows" ([{key, value}]); empty for no session.
    Q_INVOKABLE static QVariantMap setupCard(const QVariantMap& context);

    // A bound document's chip or sheet row: opens it in the panel from its link, or looks the
    // document up by id first when it has none ("still processing" while it has no URL yet). In a
    // window narrower than the panel needs, the same goes to the system's application for it.
    Q_INVOKABLE static void openBound(ArtifactPanelController* panel, const QVariantMap& artifact, const QString& conversationId);
    static void openBoundOutside(const BoundArtifact& artifact);

    // How an attachment looks: "icon", "color", "extension" (upper case), "size", "isImage".
    Q_INVOKABLE static QVariantMap attachmentLook(const QVariantMap& attachment);
    // A tapped attachment: in a wide window a document the panel reads opens there, anything else
    // goes to the system's viewer (web links only). Nothing happens without a URL. Returns
    // "panel", "external" or "none".
    Q_INVOKABLE static QString openAttachment(ArtifactPanelController* panel, const QVariantMap& attachment, bool expanded,
                                              const QString& conversationId);
};
