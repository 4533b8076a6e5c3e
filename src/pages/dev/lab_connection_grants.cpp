/*
 * Builds the further asks of each persona from literals. Two small builders, helped() and
 * platform(), fill in a ConnectionAsk, group() ties a list of them to a goal, and
 * goalConnections() picks the groups by comparing the id. One value comes from elsewhere: the
 * Instagram handle, which is looked up in the persona table. The other two public functions work
 * on the results, one testing for asks and one making the heading text.
 */
#include "pages/dev/lab_connection_grants.h"

namespace {
// A source that needs an engineer's setup: it offers "Get help" and never has a handle.
ConnectionAsk helped(const char* label, const char* reason)
{
    // The values go in by position: provider, label, reason, the help flag, handle. Label and
    // reason are read as UTF-8 because some hold characters outside Latin-1, such as the long dash
    // in the shed sensors' reason.
    return {QStringLiteral("unsupported"), QString::fromUtf8(label), QString::fromUtf8(reason), true, std::nullopt};
}
// The provider key is plain ASCII, so Latin-1 is enough for it. Leaving out the handle gives an
// ask with no handle at all, which is not the same as one with an empty string.
ConnectionAsk platform(const char* provider, const char* label, const char* reason, std::optional<QString> handle = std::nullopt)
{
    return {QString::fromLatin1(provider), QString::fromUtf8(label), QString::fromUtf8(reason), false, std::move(handle)};
}
GoalConnGroup group(const char* goal, QList<ConnectionAsk> asks) { return {QString::fromUtf8(goal), std::move(asks)}; }
}  // namespace

// Ids are matched whole and with case, and the first match returns. No two tests share an id, so
// the order of the branches does not matter; the order of groups and asks inside a branch does, as
// it is the display order.
QList<GoalConnGroup> goalConnections(const QString& id)
{
    if (id == QLatin1String("b2b-founder"))
        return {group("Get inbound leads from my content",
                      {helped("Calendly", "so I can book meetings when people respond to your content"),
                       helped("HubSpot CRM", "so I can flag warm replies that look like real lead intent")})};
    if (id == QLatin1String("lifestyle-founder")) {
        // The one ask with a handle: the persona's own Instagram account.
        std::optional<QString> handle;
        // The handle stays unset when the persona is not found or has no Instagram ask, and the
        // ask below is still listed without it. The handle is copied out here, so nothing keeps
        // the pointer.
        if (const Persona* p = labPersonaById(id))
            for (const auto& ask : p->connections)
                if (ask.provider == QLatin1String("instagram"))
                    handle = ask.handle;
        return {
            group("Watch what customers say after they buy",
                  {helped("Shopify webhooks", "so I can read order data and catch unhappy customers fast"),
                   platform("instagram", "Instagram DM access", "so I can scan post-purchase DMs for early signals", handle)})};
    }
    if (id == QLatin1String("established-leader"))
        return {group(
            "Catch issue shifts",
            {helped("News-aggregation source", "so I can scan regional press for narrative shifts"),
             helped("Telegram constituency channels", "so I can read ground-level signal from your constituency network")})};
    if (id == QLatin1String("first-time-candidate"))
        return {group("Catch voter conversations",
                      {helped("News-aggregation source", "so I can scan local news for what voters in Lakeside East are reading"),
                       platform("whatsapp", "WhatsApp Business", "so I can read your constituency outreach")}),
                group("Learn from similar-stage candidates",
                      {platform("twitter", "Twitter (X)", "so I can watch how other first-time candidates build presence")})};
    if (id == QLatin1String("creator-yt"))
        return {
            group("Watch what other tech reviewers are covering",
                  {helped("YouTube data API", "for tracking competitor channels' upload patterns")}),
            group("Find collab opportunities", {helped("Email (Gmail)", "so I can catch + draft collab pitches that come in")})};
    if (id == QLatin1String("agency"))
        return {group("Stay on top of all my clients' signals at once",
                      {helped("Multi-client OAuth bulk", "so I can authorize across all 14 client accounts in one batch")}),
                group("Surface client win-back opportunities",
                      {helped("HubSpot CRM", "so I can flag clients drifting toward churn")})};
    if (id == QLatin1String("poultry"))
        return {
            group("Watch mortality and feed signals daily",
                  {helped("Shed IoT sensors", "so I can pull hourly mortality + temperature reads — an engineer will reach out"),
                   helped("Feed-vendor portal", "so I can spot when intake drops before it costs you a batch")}),
            group("Catch margin compression before it bites",
                  {helped("Wholesale broiler price feed", "so I can spot when your costs are squeezing your margins")})};
    if (id == QLatin1String("restaurant"))
        return {group("Catch competitor menu changes nearby",
                      {helped("Google Maps API", "for tracking nearby restaurants' menu + price changes")})};
    if (id == QLatin1String("shop"))
        return {group("Watch what local competitors are doing",
                      {platform("whatsapp", "WhatsApp Business", "so I can join + read local retailer chat groups")})};
    if (id == QLatin1String("saas"))
        return {group("Catch deal-stuck signals fast",
                      {helped("Slack pipeline channels", "so I can read forecast-call chatter and catch stuck deals"),
                       helped("HubSpot CRM", "so I can correlate Slack signal with pipeline movement")})};
    // An unknown id ends here, and goalConnectionsHaveAsks() then answers false for the empty
    // list.
    return {};
}

// Counting groups would not do: a group whose ask list is empty adds nothing to show. With one
// empty group and one holding a single ask the answer is true; with empty groups only it is false.
bool goalConnectionsHaveAsks(const QList<GoalConnGroup>& groups)
{
    for (const auto& g : groups)
        if (!g.asks.isEmpty())
            return true;
    return false;
}

// Only the name is converted, as the prefix is already in capitals: "Catch issue shifts" gives
// "FOR YOUR GOAL: CATCH ISSUE SHIFTS".
QString goalGroupHeading(const QString& goalName) { return QStringLiteral("FOR YOUR GOAL: ") + goalName.toUpper(); }
