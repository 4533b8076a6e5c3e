/*
 * Keeps the sample reports in one ordered list of id and content pairs, which both public
 * functions walk from the front. The list's order carries meaning twice: reportPersonaIds() hands
 * the ids out in that order, and reportContentFor() falls back to whichever entry stands first.
 * Each subject is made by one of two builders, so it carries either a platform key or an icon of
 * its own.
 */
#include "pages/dev/lab_dashboard_report.h"

#include <QHash>

namespace {
// For a subject that lives on a platform. The icon field is left empty, which tells the reader of
// the report to find the picture through the platform key.
ReportSubject onPlatform(const char* title, const char* platform, QStringList lines)
{
    // Titles are decoded as UTF-8, while the platform key is plain ASCII and Latin-1 is enough.
    // The lines arrive by value and are moved, so a list written in the table is not copied again
    // here.
    return {QString::fromUtf8(title), std::move(lines), QString::fromLatin1(platform), {}};
}
// The counterpart for a subject without a platform. Callers pass the bare file name and the folder
// is added here, so "ui_eye.svg" becomes "assets/icons/ui_eye.svg"; a path that already has the
// folder would get it twice.
ReportSubject withIcon(const char* title, const char* icon, QStringList lines)
{
    // The empty third value is the platform and the fourth is the icon. Both are strings, so
    // swapping them would still compile and would turn the icon path into a platform key.
    return {QString::fromUtf8(title), std::move(lines), {}, QStringLiteral("assets/icons/") + QString::fromLatin1(icon)};
}

// Returns a reference to a list that lives until the program ends, so callers can loop over it
// without a copy and without caring about its lifetime.
const QList<QPair<QString, ReportContent>>& reports()
{
    // Built once, on the first call. In each entry the braces after the id open the content, then
    // its list of subjects; the sentence that follows the list is the draft. Keep "b2b-founder"
    // first, because the fallback takes the first entry whatever its id. Keep ids unique too: a
    // second entry with the same id would be listed twice by reportPersonaIds() but never be found
    // by reportContentFor().
    static const QList<QPair<QString, ReportContent>> all{
        {QStringLiteral("b2b-founder"),
         {{onPlatform("@tanvi_ops", "twitter",
                      {QStringLiteral("Posted a thread on AI agents replacing ops hires — 42K views in 18 hours."),
                       QStringLiteral("Three of the top replies ask how small teams should start."),
                       QStringLiteral("Your last reply under her drew 11 profile visits.")}),
           onPlatform("@rohan_builds", "twitter",
                      {QStringLiteral("Argued that B2B founders should stop posting daily — 9K likes."),
                       QStringLiteral("The pushback in his replies runs 3 to 1 against."),
                       QStringLiteral("Nobody has yet made the operator's case for a rhythm.")})},
          QStringLiteral("I drafted a measured contrarian reply to @rohan_builds' post on posting daily — review?")}},
        {QStringLiteral("lifestyle-founder"),
         {{onPlatform("Customer DMs on Instagram", "instagram",
                      {QStringLiteral("14 new DMs yesterday — 9 about restock dates."),
                       QStringLiteral("Two customers mentioned a leaky pump bottle.")}),
           withIcon("Petalhaus (competitor)", "ui_eye.svg",
                    {QStringLiteral("Launched a 20%-off bundle on their moisturizer line."),
                     QStringLiteral("Their reel picked up 31K views overnight.")})},
          QStringLiteral("A customer DM'd asking when the moisturizer batch ships — I drafted a warm reply, want to review?")}},
        {QStringLiteral("established-leader"),
         {{withIcon("Industries-jobs narrative", "ui_trending.svg",
                    {QStringLiteral("Jobs in the state's industrial belt trended in 6 regional outlets yesterday."),
                     QStringLiteral("Opposition voices framed it as a lost-investment story — 18K shares."),
                     QStringLiteral("Your portfolio's new-plant figures have not been cited once.")}),
           onPlatform("Constituency mentions", "twitter",
                      {QStringLiteral("212 mentions yesterday — up 35% on your weekly average."),
                       QStringLiteral("The water-supply complaint in Ward 9 drew the most replies.")})},
          QStringLiteral(
              "I drafted a constituency update post that addresses the rising industries-jobs narrative — review it?")}},
        {QStringLiteral("first-time-candidate"),
         {{withIcon("Lakeside East local news", "ui_newspaper.svg",
                    {QStringLiteral("Two local papers ran the ward's pothole survey — 140 roads flagged."),
                     QStringLiteral("No candidate has been quoted on it yet.")}),
           onPlatform("Local conversation on X", "twitter",
                      {QStringLiteral("A pothole photo from Lakeside Road drew 2.3K reposts."),
                       QStringLiteral("Residents tagged the ward office 64 times.")})},
          QStringLiteral(
              "A pothole story trended on local Twitter — I drafted a quick post highlighting your road-infra plan, review?")}},
        {QStringLiteral("creator-yt"),
         {{onPlatform("Circuit Shelf (competitor channel)", "youtube",
                      {QStringLiteral("Posted a phone review yesterday — 180K views in 20 hours."),
                       QStringLiteral("Its comments keep asking how the camera compares with last year's model.")}),
           onPlatform("Your audience comments", "youtube",
                      {QStringLiteral("320 new comments — 41 ask for an AI-tooling deep dive."),
                       QStringLiteral("Average watch time on your last upload held at 6:40.")})},
          QStringLiteral("I drafted a quick reaction post to Circuit Shelf's latest phone review — review?")}},
        {QStringLiteral("agency"),
         {{withIcon("Top-priority client signals", "ui_alert.svg",
                    {QStringLiteral("Three clients' engagement fell more than 20% week-on-week."),
                     QStringLiteral("One client's founder posted about reviewing agency spend.")}),
           withIcon("Industry shifts", "ui_trending.svg",
                    {QStringLiteral("Reels reach for D2C beauty accounts dropped 15% across the GCC this week.")})},
          QStringLiteral("Three clients show pipeline drift — I drafted check-in emails for each, review?")}},
        {QStringLiteral("poultry"),
         {{withIcon("Shed 2 mortality", "ui_warning.svg",
                    {QStringLiteral("Mortality hit 3.8% yesterday — above your 3% threshold."),
                     QStringLiteral("Pattern matches a temperature spike at 14:00.")}),
           withIcon("Feed cost trend", "ui_chart.svg",
                    {QStringLiteral("Maize prices up 4% week-on-week at the Southgate mandi."),
                     QStringLiteral("Your usual vendor hasn't passed the hike through yet.")})},
          QStringLiteral("Shed 2 mortality is above your threshold — want me to alert the shed manager now?")}},
        {QStringLiteral("restaurant"),
         {{withIcon("Recent reviews", "star.svg",
                    {QStringLiteral("9 new reviews yesterday — average 4.3 stars."),
                     QStringLiteral("One 1-star on Zomato about a 40-minute wait.")}),
           withIcon("Weekend footfall", "people.svg",
                    {QStringLiteral("Saturday peaked at 78 covers — up 12% week-on-week."),
                     QStringLiteral("Sunday dipped to 52 — rain-day pattern.")})},
          QStringLiteral(
              "A 1-star review hit Zomato yesterday about delayed service — I drafted a thoughtful public reply, review?")}},
        {QStringLiteral("shop"),
         {{withIcon("Customer-DB ramp", "contacts.svg",
                    {QStringLiteral("86 new WhatsApp opt-ins yesterday — 1,240 in total."),
                     QStringLiteral("Most came from the billing-counter QR code.")}),
           withIcon("Local competitor", "ui_eye.svg",
                    {QStringLiteral("A Northfield store started a flash sale on saree sets."),
                     QStringLiteral("Their post drew 600 shares in local groups.")})},
          QStringLiteral("Caught a competitor running a flash sale on saree sets — I drafted a customer message about your "
                         "inventory, review?")}},
        {QStringLiteral("saas"),
         {{withIcon("Stuck enterprise deals", "ui_briefcase.svg",
                    {QStringLiteral("Two enterprise deals have sat at stage 4 for over 30 days."),
                     QStringLiteral("Together they are 18% of this quarter's forecast.")}),
           withIcon("Team forecast", "ui_chart.svg",
                    {QStringLiteral("The team's committed number slipped 6% since Monday."),
                     QStringLiteral("India deals are pacing ahead of the US.")})},
          QStringLiteral("Two enterprise deals are stuck >30 days at stage 4 — I drafted nudge emails to the AEs, review?")}},
    };
    return all;
}
}  // namespace

// The ids are read from the table itself, so an entry added there shows up here without a second
// list to maintain. The result is a fresh list that the caller may change freely.
QStringList reportPersonaIds()
{
    QStringList ids;
    for (const auto& [id, content] : reports())
        ids << id;
    return ids;
}

// Returns a copy, whose strings and lists share their data with the table until one side changes,
// so it is cheap to hand out and changing it leaves the table as it was.
ReportContent reportContentFor(const QString& personaId)
{
    // A plain search from the front, by whole id and with case: "saas" is found at the tenth
    // entry, while "SaaS" matches none and gets the fallback.
    for (const auto& [id, content] : reports())
        if (id == personaId)
            return content;
    // first() needs a list that is not empty, which the table above guarantees as long as it has
    // an entry. The result does not show that the id was unknown; a caller that has to know can
    // look in reportPersonaIds().
    return reports().first().second;
}
