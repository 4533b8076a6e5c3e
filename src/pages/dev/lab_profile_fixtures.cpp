#include "lab_profile_fixtures.h"

namespace {
const char* const concierge = "Concierge — checked every hour, with weekly verifications";
const char* const pro = "Pro — checked every few hours";

struct ProfileRow {
    const char* id;
    LabProfileFixture fixture;
};

QString q(const char* text) { return QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"'); }

QString u(const char* text) { return QString::fromUtf8(text); }

const QList<ProfileRow>& profileTable()
{
    static const QList<ProfileRow> rows = {
        {"b2b-founder",
         {u("Direct · numbers-led · self-deprecating"),
          q("Shipped the weekly review today — three operators tried it, two asked for it on Monday."),
          u("Pre-PMF founder building an AI Chief of Staff for operators"),
          q("I build calm software for people who run small teams."),
          {u("Operator playbooks"), u("Building in public"), u("AI for small teams"), u("Founder honesty")},
          u("Startup founder · pre-PMF · B2B, design-partner phase"),
          u(concierge)}},
        {"lifestyle-founder",
         {u("Warm · precise · lightly playful"),
          q("Our new serum has exactly four actives — here's why we stopped at four."),
          u("Founder of a profitable D2C clean-beauty brand"),
          q("I make skincare with labels you can actually read."),
          {u("Ingredient honesty"), u("Founder-led replies"), u("Small-batch launches"), u("Routine education")},
          u("D2C founder · profitable · India clean beauty, second-store retail talks"),
          u(pro)}},
        {"established-leader",
         {u("Formal · steady · warm in person"),
          q("The corridor's second phase opened today — 1,200 jobs, and every supplier within 40 km."),
          u("Two-term MLA holding the state industries portfolio"),
          q("I bring industry to our district without leaving our farmers behind."),
          {u("Industrial growth"), u("Farm-to-factory"), u("Constituency access"), u("Skilling")},
          u("Political leader · established · sitting MLA, third-term run ahead"),
          u(concierge)}},
        {"first-time-candidate",
         {u("Earnest · plain · first-person"),
          q("Walked Lake Road today — six families told me about the same blocked drain. Fixing that first."),
          u("Independent first-time candidate for Lakeside East"),
          q("I'm your neighbour, an engineer, and I want to fix what we all walk past."),
          {u("Doorstep civic"), u("Local issues"), u("Independent posture"), u("Earnest first-person")},
          u("Political candidate · first-time · 2026 municipal, building from scratch"),
          u(pro)}},
        {"creator-yt",
         {u("Casual · sceptical · clear verdicts"),
          q("It's a great phone — just not at this price. Wait for the sale."),
          u("Tech reviewer with a 200K-subscriber YouTube channel"),
          q("I review the gadgets you can actually afford, honestly."),
          {u("Honest verdicts"), u("Budget tech"), u("AI tools explained"), u("Comparison deep-dives")},
          u("Creator · growth phase · YouTube-led tech reviews"),
          u(pro)}},
        {"agency",
         {u("Confident · data-backed · brief"),
          q("Client ROAS up 38% in six weeks — the creative, not the budget, did it."),
          u("Founder of a senior-led D2C marketing agency"),
          q("We run growth for D2C brands across India and the Gulf."),
          {u("D2C growth"), u("Senior attention"), u("Weekly reporting"), u("GCC expansion")},
          u("Agency · growth-stage · 14 clients across India + GCC"),
          u(concierge)}},
        {"poultry",
         {u("Operations-minded · cost-conscious · practical"),
          q("Mortality crossed 4% in shed 2 — pulled the affected birds before it spread to shed 3."),
          u("Multi-shed broiler operator · 3 sheds Southgate"),
          q("Running clean sheds, watching margins shed-by-shed, keeping vendors honest."),
          {u("Mortality watch"), u("Feed cost discipline"), u("Bio-security"), u("Vendor relationships")},
          u("Hillcrest Farms · 3-shed broiler · Southgate · ~150K birds/batch"),
          u(pro)}},
        {"restaurant",
         {u("Warm · hands-on · guest-first"),
          q("Sorry about Sunday's wait — we've added a server for lunch, come back and let us make it up."),
          u("Owner of a single-location casual-dining café"),
          q("We're the neighbourhood café that remembers your order."),
          {u("Regulars-first"), u("Reviews watch"), u("Weekend service"), u("Hospitality voice")},
          u("Restaurant · mature · single location, ~80 covers in Elm Quarter"),
          u(pro)}},
        {"shop",
         {u("Friendly · practical · family-proud"),
          q("New festive collection is in — come see it before the weekend rush."),
          u("Family clothing retailer opening a second store"),
          q("Lotus Tex has dressed Northfield's families for two generations."),
          {u("Festive wear"), u("Family trust"), u("Fair prices"), u("Second-store launch")},
          u("Retail · family business · expanding to a second store"),
          u("Basic — checked twice a day")}},
        {"saas",
         {u("Crisp · accountable · coach-like"),
          q("Three stage-4 deals went quiet this week — here's who owns each next step."),
          u("Head of sales at a Series A analytics SaaS"),
          q("I run a 12-person team selling analytics to operations leaders."),
          {u("Pipeline discipline"), u("Forecasting integrity"), u("Team enablement"), u("US/India ops")},
          u("B2B SaaS · Series A · enterprise sales across US + India"),
          u(concierge)}},
    };
    return rows;
}
}  // namespace

LabProfileFixture labProfileFor(const Persona& persona)
{
    for (const ProfileRow& row : profileTable())
        if (persona.id == QLatin1String(row.id))
            return row.fixture;
    return {QStringLiteral("(voice not yet defined for this persona)"),
            q("..."),
            QStringLiteral("(position not yet defined)"),
            q("..."),
            {QStringLiteral("(pillar 1)"), QStringLiteral("(pillar 2)"), QStringLiteral("(pillar 3)")},
            persona.descriptor,
            QString::fromUtf8(pro)};
}
