#pragma once
// The entry to strategy authoring: opens a strategy setup session with the backend and hands back
// its conversation id. The session's conversation then leads to a strategy draft to ratify.
#include "services/setup_session_service.h"

#include <QCoro/QCoroTask>
#include <QString>

class AuthoringService {
public:
    explicit AuthoringService(SetupSessionService sessions = {}) : _sessions(sessions) {}
    // A strategy session with the context and the origin ("new", "restrategize", "edit",
    // "dashboard-typed", exactly); throws SetupSessionException, before sending anything for
    // another origin.
    QCoro::Task<QString> openSession(ordered_json context, QString originHint);

    // The origin's member; throws SetupSessionException("Unknown origin hint: …") for another text.
    static SetupOriginHint parseOriginHint(const QString& text);

    // A text as a URL query component: letters, digits and "-._~" as they are, a blank as "+",
    // every other byte of its UTF-8 form as "%XX" (upper-case hex).
    static QString encodeQueryComponent(const QString& text);
    // "/conversation/<id>?query=<prompt encoded>": the pushed location that starts a session's
    // conversation with the prompt as its first message.
    static QString conversationLocation(const QString& conversationId, const QString& prompt);
    // "I want to restrategize my plan for: <label>." or "I want to restrategize this strategy.".
    static QString restrategizePrompt(const QString& goalLabel);
    // "Help me build a strategy for: <name>." or "Help me build a strategy for this goal.".
    static QString strategizePrompt(const QString& goalName);

private:
    SetupSessionService _sessions;
};
