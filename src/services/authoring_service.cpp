/*
 * Checks the origin of a strategy session, opens the session, and builds the prompts and the
 * location that start its conversation. openSession runs the origin text through parseOriginHint,
 * then awaits the session service, whose handle supplies the conversation id. conversationLocation
 * joins such an id with a prompt, for instance one from restrategizePrompt or strategizePrompt,
 * and passes the prompt through encodeQueryComponent.
 */
#include "services/authoring_service.h"

#include "services/dio_client.h"

SetupOriginHint AuthoringService::parseOriginHint(const QString& text)
{
    // The comparisons are exact and case-sensitive, so "New" or "edit " matches none of them and
    // reaches the throw.
    if (text == QLatin1String("new"))
        return SetupOriginHint::newSession;
    if (text == QLatin1String("restrategize"))
        return SetupOriginHint::restrategize;
    if (text == QLatin1String("edit"))
        return SetupOriginHint::edit;
    if (text == QLatin1String("dashboard-typed"))
        return SetupOriginHint::dashboardTyped;
    throw SetupSessionException(QStringLiteral("Unknown origin hint: ") + text);
}

QCoro::Task<QString> AuthoringService::openSession(ordered_json context, QString originHint)
{
    const SetupOriginHint origin = parseOriginHint(originHint);
    const SetupSessionHandle handle = co_await _sessions.openSession(context, SetupKind::strategy, origin);
    co_return handle.conversationId;
}

QString AuthoringService::encodeQueryComponent(const QString& text)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (const char byte : text.toUtf8()) {
        // Where char is signed, a byte above 0x7F would be negative and c >> 4 would index before
        // the start of hex. With the cast, "é" (bytes C3 A9) gives 0xC3 >> 4 = 12, "C", and 0xC3 &
        // 0xF = 3, "3", so "%C3%A9" in all.
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            out += QLatin1Char(char(c));
        } else if (c == ' ') {
            // A plus sign in the text itself becomes "%2B" below, so the two stay distinct.
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0xF]);
        }
    }
    return out;
}

QString AuthoringService::conversationLocation(const QString& conversationId, const QString& prompt)
{
    return DioClient::path({QStringLiteral("conversation"), conversationId}) + QStringLiteral("?query=") +
           encodeQueryComponent(prompt);
}

QString AuthoringService::restrategizePrompt(const QString& goalLabel)
{
    const QString label = goalLabel.trimmed();
    return label.isEmpty() ? QStringLiteral("I want to restrategize this strategy.")
                           : QStringLiteral("I want to restrategize my plan for: ") + label + QLatin1Char('.');
}

QString AuthoringService::strategizePrompt(const QString& goalName)
{
    const QString name = goalName.trimmed();
    return name.isEmpty() ? QStringLiteral("Help me build a strategy for this goal.")
                          : QStringLiteral("Help me build a strategy for: ") + name + QLatin1Char('.');
}
