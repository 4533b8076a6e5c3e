#pragma once
// What the chat views ask of C++ beyond their models: copying text, the rule of what a tapped link
// does, and the look of a settled approval (its emoji, label, tone and date line).
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ChatViewTools : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChatTools)
    QML_SINGLETON
public:
    explicit ChatViewTools(QObject* parent = nullptr) : QObject(parent) {}

    // Puts the text on the clipboard as it is.
    Q_INVOKABLE void copyText(const QString& text) const;
    // Whether the text has anything but white space. Reads it only up to its first visible
    // character: a script's trim() would copy the whole of a long answer first.
    Q_INVOKABLE static bool hasVisibleText(const QString& text);
    // Puts a code block's code on the clipboard without its trailing white space.
    Q_INVOKABLE void copyCode(const QString& code) const;
    // "route" for an in-app path, "external" for http, https and mailto, "none" for anything else.
    Q_INVOKABLE static QString linkAction(const QString& url);
    // Opens an external link; refuses every other scheme. True when handed to the system.
    Q_INVOKABLE bool openExternal(const QString& url) const;
    // A tapped link of an answer: an in-app path goes on the router above the current page, a link
    // naming a document to the artifact panel on a wide window, a web or mail link to the system,
    // anything else nowhere. Returns linkAction(url), or "panel" when the panel took it.
    Q_INVOKABLE QString openLink(const QString& url) const;
    // The Image source of an answer's picture (see AnswerImages::imageSource): empty for a scheme
    // that is not fetched.
    Q_INVOKABLE static QString imageSource(const QString& url);

    // The settled-approval bar of a message's metadata: "emoji", "label", "tone" (neutral,
    // positive, negative, progress), "date" (local time, "5 Mar 2025 at 3:07 PM"), "expired",
    // "summary" (the answer in one line, or empty), "entitySpacer" (what it created is known) and
    // "entityRows" (one per created entity's name: "name", then "tag", or "link" and "route").
    Q_INVOKABLE static QVariantMap resolvedBar(const QVariantMap& metadata);
    static QString formatResolvedDate(const QString& iso);

    // The reasoning strip of an answer (see ReasoningBoxState::derive) from "reasoning", "steps",
    // "sources", "statusMessage", "durationLabel", "isStreaming", "hasContent" and "expanded".
    Q_INVOKABLE static QVariantMap reasoningBox(const QVariantMap& input);

    // A message whose metadata marks it as a content item (a news item, a post, a mandate match):
    // never drawn on the user's side.
    Q_INVOKABLE static bool isContentItem(const QVariantMap& metadata);

    // A conversation title for a header: 25 characters at most, else its first 25 and "...".
    Q_INVOKABLE static QString truncateTitle(const QString& title);
    // A conversation's creation time in the user's local time: "Today at 9:05", "Yesterday at
    // 18:30", "3 days ago", else "5/3/2025"; "Unknown" without a time.
    Q_INVOKABLE static QString formatCreatedDate(const QDateTime& time);
    static QString formatCreatedDate(const QDateTime& time, const QDateTime& now);
};
