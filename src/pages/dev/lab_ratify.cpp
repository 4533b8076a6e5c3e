#include "pages/dev/lab_ratify.h"

#include "pages/dev/lab_personas.h"

namespace {
QString u(const char* text) { return QString::fromUtf8(text); }

QList<RatifyAccount> on(const char* platform, std::initializer_list<const char*> names)
{
    QList<RatifyAccount> out;
    for (const char* n : names)
        out << RatifyAccount{QString::fromLatin1(platform), u(n)};
    return out;
}
AccountGroup group(const char* label, QList<RatifyAccount> accounts, const char* note = nullptr)
{
    return {u(label), std::move(accounts), note ? std::optional<QString>(u(note)) : std::nullopt};
}
QStringList words(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << u(i);
    return out;
}
TopicGroup category(const char* label, std::initializer_list<const char*> t)
{
    return {u(label), words(t), QStringLiteral("keyword")};
}
TopicGroup intent(const char* label, std::initializer_list<const char*> t)
{
    return {u(label), words(t), QStringLiteral("keyword-intent")};
}
TopicGroup rivals(const char* label, std::initializer_list<const char*> t)
{
    return {u(label), words(t), QStringLiteral("keyword-competitor")};
}
RatifyAction act(const char* label, const char* text) { return {u(label), u(text)}; }
QList<RatifyReport> dossierAndAudit(const char* dossier, const char* audit)
{
    return {{ReportKind::mentionsDossier, u(dossier)}, {ReportKind::smAudit, u(audit)}};
}

RatifyConfig b2bFounder()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("GROWTH");
    c.heroTitle = u("Compounding your B2B audience on LinkedIn");
    c.heroSubtitle = u("for your operator-first LinkedIn growth sprint");
    c.intro = u("Here's what I'd put in motion — watch the founder and operator voices your buyers already read, "
                "surface the threads worth a sharp comment, and keep your long-form on a steady rhythm. Tap anything to "
                "change, or lock it in below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS", on("linkedin", {"@arav-builds"}) + on("twitter", {"@aravbuilds"})),
        group("X (TWITTER) · WATCH",
              on("twitter", {"@tanvi_ops", "@rohan_builds", "@opsweekly", "@saasnotes_in", "@kiran_agents", "@founderledger",
                             "@meera_scales", "@b2b_playbook", "@devika_gtm", "@the_operator_co"}),
              "Trends are surfaced live and filtered to AI-for-operators and B2B founder threads. Never the full timeline."),
        group("LINKEDIN · WATCH",
              on("linkedin", {"Rhea Kapoor", "Dev Malhotra", "Sana Iqbal", "Kabir Rao", "Meera Joshi", "Aditya Sen",
                              "Priya Natarajan", "Vikram Shah", "Leela Menon", "Farhan Qureshi"})),
        group("YOUTUBE · WATCH", on("youtube", {"Operator Hours", "The SaaS Desk", "Founder Frames", "Build Log India",
                                                "Agents Explained", "B2B Growth Room"})),
    };
    c.whyAccounts = u("These are the rooms your buyers already sit in. A sharp comment under the right operator voice "
                      "reaches more of them than a post of your own does this early.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION",
                 {"AI chief of staff", "agentic ops", "operator intelligence", "AI for founders"}),
        intent("BUYING-INTENT · PAIN-POINTS", {"too many tools", "ops hire", "drowning in Slack", "founder burnout",
                                               "missed follow-ups", "no time for LinkedIn"}),
        rivals("COMPETITOR WATCH", {"AI executive assistant", "ops copilot", "workflow agents"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases keep you in the conversation you want to own; the pain-points "
                    "catch founders saying out loud what you solve; the competitor phrases show who else is pitching them. "
                    "Phrases are ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Growth plan — I can check LinkedIn and X daily, surface fresh threads within the hour, and "
                  "roll up the week every Friday.");
    c.actions = {
        act("DAILY · 7 AM", "Morning brief — the five posts worth a comment today, each with a drafted angle."),
        act("WHEN A THREAD SURFACES", "Flag it within the hour and draft a sharp, specific comment for your review."),
        act("TWICE A WEEK", "Draft a LinkedIn post from the week's best conversations, in your voice."),
        act("WEEKLY · FRIDAY", "Roll-up — follower growth, comment reach, and which rooms are paying off."),
    };
    c.reports = dossierAndAudit("Weekly", "Monthly");
    c.whyItWorks = u("Pre-PMF founders grow fastest by being useful in other people's threads before they build their own "
                     "stage. This plan keeps you visible where your buyers already read, without a content team.");
    return c;
}

RatifyConfig lifestyleFounder()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("GROWTH");
    c.heroTitle = u("Growing Dewleaf where your customers already scroll");
    c.heroSubtitle = u("for your D2C clean-beauty distribution push");
    c.intro = u("Here's what I'd put in motion — watch your Instagram and YouTube audience, the creators your customers "
                "follow, and your store's order signal, so you can reply fast and spot the next collaboration. Tap anything "
                "to change, or lock it in below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS", on("instagram", {"@dewleaf_meher"}) + on("youtube", {"@MeherBuilds"})),
        group("INSTAGRAM · WATCH", on("instagram", {"@skinbyanaya", "@glowdiaries_in", "@cleanbeautyclub", "@petalhaus",
                                                    "@thedermdesk", "@minimalroutine", "@kavya.skin", "@greenjar_beauty",
                                                    "@saltandsage_in", "@rituals.rhea", "@barefacedbrand", "@dailydew_reviews"})),
        group("YOUTUBE · WATCH", on("youtube", {"Skin Science Simplified", "The Routine Room", "Honest Shelf", "Glow Lab India",
                                                "Derm Talks Daily", "Clean Beauty Club"})),
        group("BUSINESS APPS",
              {{QStringLiteral("business-app"), u("Shopify")}, {QStringLiteral("business-app"), u("Zoho Books")}}),
    };
    c.whyAccounts = u("Your customers discover brands through these creators. Watching them tells me which routines and "
                      "ingredients are about to trend before your competitors react.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION",
                 {"clean beauty", "minimal skincare", "natural moisturizer", "ingredient-first"}),
        intent("BUYING-INTENT · PAIN-POINTS",
               {"sensitive skin", "breakouts after", "looking for a gentle", "dupe for", "where to buy", "restock"}),
        rivals("COMPETITOR WATCH", {"Petalhaus", "Greenjar", "Barefaced"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases tell me where clean beauty is heading; the pain-points catch "
                    "shoppers asking for exactly what you make; the competitor names show when a rival launches. Phrases are "
                    "ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked about every 30 days.");
    c.cadence = u("You're on the Growth plan — I can check Instagram every 4 hours, your store's orders daily, and creator "
                  "mentions as they happen.");
    c.actions = {
        act("EVERY 4 HOURS", "Scan DMs and comments — flag unhappy customers and questions that need you."),
        act("DAILY · 8 AM", "Morning brief — orders, reviews and the creator posts worth a reply."),
        act("WHEN A NEW INFLUENCER MENTIONS YOU", "Surface the post and draft a thank-you with a collaboration opener."),
        act("WEEKLY · MONDAY", "Distribution roll-up — reach, repeat orders, and the creators moving the needle."),
    };
    c.reports = dossierAndAudit("Weekly", "Monthly");
    c.whyItWorks = u("A profitable D2C brand grows by compounding word of mouth. Replying fast and showing up next to the "
                     "right creators turns your happiest customers into your distribution.");
    return c;
}

RatifyConfig establishedLeader()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("CONCIERGE");
    c.heroTitle = u("Staying ahead of the narrative in your constituency");
    c.heroSubtitle = u("for your constituency engagement and portfolio narrative");
    c.intro = u("Here's what I'd put in motion — read the mood of your constituency across X, Facebook, YouTube and the "
                "regional press, flag narrative shifts around your portfolio early, and draft responses for your team. Tap "
                "anything to change, or lock it in below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS",
              on("twitter", {"@harish_varma"}) + on("facebook", {"Harish Varma"}) + on("youtube", {"@HarishVarma"})),
        group("X (TWITTER) · WATCH",
              on("twitter", {"@statepolitics_now", "@industrybeat_in", "@ward_watchers", "@civic_ledger", "@the_assembly_desk",
                             "@jobsdesk_state", "@policy_pulse", "@district_voice", "@lakeside_times", "@southgate_news",
                             "@metro_civic", "@citizens_forum", "@budget_watch_in", "@infra_tracker"}),
              "Trends are surfaced live and curated to your portfolio and constituency. Never the full timeline."),
        group("YOUTUBE · WATCH", on("youtube", {"State Assembly Live", "Policy Hour", "Regional Newsroom", "Civic Explainers",
                                                "Industry Today", "Ground Report", "Voter Voices", "The Debate Desk",
                                                "Budget Decoded", "District Dispatch", "Jobs and Growth", "Townhall Recaps"})),
        group("FACEBOOK · WATCH",
              on("facebook", {"Constituency Residents Forum", "Industrial Belt Workers", "Ward 9 Community", "Youth for Jobs",
                              "Traders Association", "Women in Enterprise", "Farmers Collective", "Civic Action Group",
                              "Parents for Schools", "Local Business Circle"})),
        group("NEWS FEEDS", on("news", {"Regional Herald", "State Ledger", "Industry Gazette", "Evening Courier", "Civic Times",
                                        "The Assembly Report", "Metro Daily", "District Post", "Business Line Weekly",
                                        "Southgate Chronicle", "Lakeside Times", "Morning Bulletin", "Policy Review"})),
    };
    c.whyAccounts = u("Your constituency talks in these places first. Reading them together shows a narrative forming hours "
                      "before it reaches the evening news.");
    c.topicGroups = {
        category("CATEGORY · PORTFOLIO + CONSTITUENCY",
                 {"industrial policy", "new plant jobs", "state investment", "constituency development"}),
        intent("CONSTITUENT PAIN · ENGAGEMENT OPENINGS",
               {"no jobs", "water supply", "road repair", "power cuts", "factory closure", "MLA office"}),
        rivals("OPPOSITION WATCH", {"opposition statement", "investment lost", "jobs promise"}),
    };
    c.whyTopics = u("Tiered by intent. The portfolio phrases track your own record; the constituent pain points are openings "
                    "where a quick response earns trust; the opposition phrases show attacks as they form. Phrases are ranked "
                    "by volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Concierge plan — I can scan mentions in near real-time, brief you every morning, and have "
                  "your team's digest ready every Friday.");
    c.actions = {
        act("NEAR REAL-TIME", "Mention scan — flag anything about you or your portfolio that is picking up speed."),
        act("DAILY · 7 AM", "Morning brief — the three narratives to know before your first meeting."),
        act("WEEKLY · FRIDAY", "Issue digest — what your constituency raised this week and how it was answered."),
        act("WHEN OPPOSITION POSTS", "Surface the post with its early reach and draft a measured response for your team."),
        act("WHEN A PORTFOLIO NARRATIVE TRENDS", "Pull the facts from your record and draft an update post for review."),
    };
    c.reports = dossierAndAudit("Weekly", "Monthly");
    c.whyItWorks = u("An established leader's risk is being late, not being unheard. Seeing narratives early and answering "
                     "with your own record keeps the story yours.");
    return c;
}

RatifyConfig firstTimeCandidate()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("BASIC");
    c.heroTitle = u("Building your presence in Lakeside East from scratch");
    c.heroSubtitle = u("for your first municipal campaign");
    c.intro = u("Here's what I'd put in motion — listen to what Lakeside East talks about, learn from candidates a step "
                "ahead of you, and help you show up on the civic issues voters raise. Tap anything to change, or lock it in "
                "below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS", on("linkedin", {"@nikhil-lakeside"})),
        group("X (TWITTER) · WATCH",
              on("twitter", {"@lakeside_times", "@ward_watchers", "@civic_ledger", "@lakeside_roads", "@metro_civic",
                             "@young_candidates", "@citizens_forum", "@lakeside_parents", "@greenlakeside", "@local_budget"}),
              "Trends are surfaced live and filtered to Lakeside East and municipal issues. Never the full timeline."),
        group("LINKEDIN · WATCH",
              on("linkedin", {"Asha Pillai", "Rahul Deshpande", "Nandini Rao", "Sameer Khan", "Tara Bose", "Imran Sheikh",
                              "Kavita Menon", "Arjun Nair", "Pooja Iyer", "Neel Chatterjee"})),
        group("NEWS FEEDS",
              on("news", {"Lakeside Times", "Lakeside East Weekly", "Metro Daily", "Civic Times", "The Ward Report",
                          "Evening Courier", "City Pulse", "Municipal Monitor", "District Post", "Morning Bulletin"})),
    };
    c.whyAccounts = u("These are the voices Lakeside East voters already trust. Watching them shows you which issues to own "
                      "before you have an audience of your own.");
    c.topicGroups = {
        category("CATEGORY · CIVIC ACCOUNTABILITY",
                 {"ward budget", "civic accountability", "municipal elections", "Lakeside East"}),
        intent("CONSTITUENT PAIN · ENGAGEMENT OPENINGS",
               {"potholes", "garbage collection", "street lights", "water logging", "school roads", "park upkeep"}),
        rivals("OPPONENT WATCH", {"sitting councillor", "ward promises", "campaign launch"}),
    };
    c.whyTopics = u("Tiered by intent. The civic phrases place you in the accountability conversation; the pain points are "
                    "where voters ask for help out loud; the opponent phrases show what the other campaigns promise. Phrases "
                    "are ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Basic plan — I can read local news and X daily, flag trending civic issues as they rise, and "
                  "roll up the week every Sunday.");
    c.actions = {
        act("DAILY · 8 AM", "Morning brief — what Lakeside East is talking about and where you could weigh in."),
        act("WHEN A CIVIC ISSUE TRENDS", "Surface it with the local context and draft a short post on your plan."),
        act("TWICE A WEEK", "Draft a LinkedIn post that tells one part of your story as a candidate."),
        act("WEEKLY · SUNDAY", "Roll-up — the issues that moved, who spoke on them, and where you gained ground."),
    };
    c.reports = {{ReportKind::mentionsDossier, u("Monthly — moves to weekly near election")},
                 {ReportKind::smAudit, u("Monthly")}};
    c.whyItWorks = u("A first-time candidate wins attention by being useful on the issues voters already raise. Showing up "
                     "early and consistently builds the recognition a campaign needs.");
    return c;
}

RatifyConfig creatorYt()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("GROWTH");
    c.heroTitle = u("Compounding your YouTube audience");
    c.heroSubtitle = u("for your tech-review channel's growth phase");
    c.intro = u("Here's what I'd put in motion — watch the channels your viewers also watch, catch AI-tooling threads while "
                "they are fresh, and turn your comments into the next video idea. Tap anything to change, or lock it in "
                "below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS", on("youtube", {"@ishantech"}) + on("twitter", {"@ishantech"})),
        group("YOUTUBE · WATCH", on("youtube", {"Circuit Shelf", "Gadget Ground", "Pixel Pursuit", "The Tech Bench",
                                                "Unbox Theory", "AI Tools Weekly", "Budget Tech Lab", "Spec Sheet", "Tech in Ten",
                                                "Device Diaries", "Future Desk", "Review Republic"})),
        group("X (TWITTER) · WATCH",
              on("twitter", {"@circuitshelf", "@gadgetground", "@aitools_daily", "@specsheet_in", "@techbench", "@pixelpursuit",
                             "@launchwatch", "@devicediaries", "@promptcraft", "@futuredesk"}),
              "Trends are surfaced live and filtered to gadget launches and AI tooling. Never the full timeline."),
    };
    c.whyAccounts = u("Your viewers watch these channels too. Their uploads tell me what your audience is about to ask you "
                      "for.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION",
                 {"AI tools review", "gadget review", "best budget phone", "productivity apps"}),
        intent("BUYING-INTENT · PURCHASE-DECISION MOMENTS", {"which phone should I buy", "worth upgrading", "vs comparison",
                                                             "best under", "is it worth it", "before you buy"}),
        rivals("COMPETITOR WATCH", {"Circuit Shelf", "Gadget Ground", "Pixel Pursuit"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases keep you in the review conversation; the purchase-decision "
                    "moments catch viewers about to buy; the competitor names show what rival channels cover. Phrases are "
                    "ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Growth plan — I can check your comments hourly, rival uploads daily, and AI-tooling threads "
                  "as they surface.");
    c.actions = {
        act("HOURLY", "Comment scan — flag questions worth a reply and comments that hint at a video idea."),
        act("DAILY · 9 AM", "Morning brief — rival uploads, their early views, and the topics they skipped."),
        act("WHEN AN AI-TOOLING THREAD SURFACES", "Flag it and draft a quick take you can post or turn into a short."),
        act("TWICE A WEEK", "Draft video outlines from the week's strongest audience questions."),
        act("WEEKLY · SUNDAY", "Channel roll-up — watch time, subscriber growth and the ideas in the queue."),
    };
    c.reports = dossierAndAudit("Monthly", "Monthly");
    c.whyItWorks = u("Creators compound by answering the questions their audience is already asking. Turning comments and "
                     "rival gaps into uploads keeps your channel a step ahead.");
    return c;
}

RatifyConfig agency()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("CONCIERGE");
    c.heroTitle = u("Watching every client's signal in one place");
    c.heroSubtitle = u("for your multi-client D2C portfolio");
    c.intro = u("Here's what I'd put in motion — roll up each client's Instagram signal, watch the trends that move D2C "
                "brands across India and the GCC, and flag openings for new work. Tap anything to change, or lock it in "
                "below.");
    c.accountGroups = {
        group("YOUR ACCOUNT", on("linkedin", {"@nisha-vantor"})),
        group("CLIENT ACCOUNTS · 14",
              on("instagram", {"@brewbloom", "@kaya_threads", "@saltmarsh_foods", "@nimbus_home", "@orchid_and_oak"})),
        group("INSTAGRAM · WATCH",
              on("instagram", {"@d2c_daily", "@brandbuilders_in", "@gcc_retail", "@reels_report", "@creatorcircle",
                               "@shopsmall_gcc", "@launchlane", "@adsthatwork", "@marketmoves_in", "@thebrandroom"})),
        group("LINKEDIN · WATCH",
              on("linkedin", {"Ananya Gupta", "Omar Haddad", "Ritu Kapoor", "Sameer Joshi", "Layla Mansour", "Karan Bhatia"})),
        group("NEWS FEEDS", on("news", {"D2C Weekly", "Retail Gazette", "Gulf Commerce", "Brand Ledger", "Marketing Monitor"})),
        group("BUSINESS APPS",
              {{QStringLiteral("business-app"), u("HubSpot")}, {QStringLiteral("business-app"), u("Zoho Books")}}),
    };
    c.whyAccounts = u("One view across every client catches the dips early, and the industry voices show which trends your "
                      "clients will ask about next.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION", {"D2C growth", "performance marketing", "reels strategy", "GCC retail"}),
        intent("BUYING-INTENT · LEAD-GEN OPENINGS",
               {"looking for an agency", "need a marketing partner", "agency recommendations", "launching in the GCC",
                "hiring a social team", "D2C launch"}),
        rivals("COMPETITOR WATCH", {"growth agency", "D2C studio", "performance shop"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases keep you current on what clients will ask; the lead-gen openings "
                    "catch brands shopping for an agency; the competitor phrases show how rivals pitch. Phrases are ranked by "
                    "volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Concierge plan — I can roll up client signal several times a day, brief you every morning, "
                  "and prepare per-client summaries every Friday.");
    c.actions = {
        act("SEVERAL TIMES DAILY", "Client signal roll-up — engagement dips, complaints and wins, per client."),
        act("DAILY · 7 AM", "Morning brief — the three clients that need you today and why."),
        act("WHEN A TREND HITS", "Surface it with the clients it affects and a drafted note for each account lead."),
        act("WHEN AN OPPORTUNITY SURFACES", "Flag the brand looking for help and draft a first outreach."),
        act("WEEKLY · FRIDAY", "Per-client summary — reach, sentiment and the recommendation for next week."),
    };
    c.reports = dossierAndAudit("Per client · weekly", "Per client · monthly");
    c.whyItWorks = u("An agency keeps clients by noticing problems before they do. One roll-up across every account turns "
                     "scattered signal into timely advice.");
    return c;
}

RatifyConfig poultry()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("GROWTH");
    c.heroTitle = u("Watching mortality, feed and margins across your sheds");
    c.heroSubtitle = u("for your three-shed broiler operation");
    c.intro = u("Here's what I'd put in motion — read your shed sensors and feed vendors, watch the wholesale broiler "
                "market, and alert you the moment a metric goes red. Tap anything to change, or lock it in below.");
    c.accountGroups = {
        group("YOUR CHANNEL", on("whatsapp", {"Hillcrest Farms business"})),
        group("SENSORS + VENDORS", on("unsupported", {"Shed IoT sensors (FDE setup)", "Feed-vendor portal (FDE setup)"})),
        group("BUSINESS APPS", {{QStringLiteral("business-app"), u("Zoho Books")},
                                {QStringLiteral("business-app"), u("Zoho Inventory")},
                                {QStringLiteral("business-app"), u("Zoho People")}}),
        group("WHATSAPP GROUPS · WATCH", on("whatsapp", {"Southgate Broiler Traders", "Feed Buyers Circle",
                                                         "Poultry Vets Network", "Hatchery Updates", "Mandi Rates Daily"})),
    };
    c.whyAccounts = u("Your sheds, vendors and buyers each hold part of the picture. Reading them together lets me connect a "
                      "temperature spike to a mortality rise, or a price move to your margin.");
    c.topicGroups = {
        category("OPERATIONAL VARIABLES",
                 {"mortality rate", "shed temperature", "feed conversion", "water intake", "bird weight"}),
        intent("SUPPLY + MARKET SIGNAL", {"maize price", "soya meal price", "broiler rate", "chick supply", "feed shortage"}),
    };
    c.whyTopics = u("Tiered by signal type. The operational variables are what your sheds report; the supply and market "
                    "signals are what moves your costs and prices. Phrases are ranked by volume, local match, 30-day velocity "
                    "and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Growth plan — I can check shed sensors hourly, feed and vendor data every 4 hours, and "
                  "market rates daily.");
    c.actions = {
        act("HOURLY", "Shed sensor check — temperature, humidity and water against your thresholds."),
        act("EVERY 4 HOURS", "Feed intake and vendor updates — flag a drop before it costs a batch."),
        act("DAILY · 6 AM", "Morning summary — mortality per shed, feed used and today's broiler rate."),
        act("WEEKLY · SUNDAY", "Batch roll-up — feed conversion, mortality trend and margin per shed."),
        act("WHEN A METRIC GOES RED", "Alert you at once with the likely cause and who to call."),
    };
    c.whyItWorks = u("In a broiler operation small misses compound into lost batches. Catching a metric the hour it turns "
                     "protects both the birds and the margin.");
    return c;
}

RatifyConfig restaurant()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("BASIC");
    c.heroTitle = u("Reading reviews, mentions + footfall signal");
    c.heroSubtitle = u("for your single-location casual dining");
    c.intro = u("Here's what I'd put in motion — watch IG mentions, Google reviews and Zomato chatter, plus your Zoho "
                "operational stack. Surface what needs your reply. Tap anything to change, or lock it in below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS", on("instagram", {"@cafemarigold"})),
        group("INSTAGRAM · WATCH",
              on("instagram", {"@elmquarter_eats", "@foodie_trails", "@brunchbook", "@the_table_talk", "@citybites_daily",
                               "@weekend_plates", "@basil_and_bay", "@corner_bistro", "@spiceroute_kitchen", "@eatlocal_guide"})),
        group("REVIEW SOURCES", on("unsupported", {"Google Reviews (FDE)", "Zomato (FDE)", "Swiggy (FDE)"})),
        group("BUSINESS APPS", {{QStringLiteral("business-app"), u("Zoho Books")},
                                {QStringLiteral("business-app"), u("Zoho Inventory")},
                                {QStringLiteral("business-app"), u("Zoho People")}}),
    };
    c.whyAccounts = u("Your guests talk about you on review sites and Instagram, and local food voices decide where the "
                      "neighbourhood eats this weekend.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION", {"Elm Quarter cafe", "casual dining", "weekend brunch", "family restaurant"}),
        intent("BUYING-INTENT · VISIT MOMENTS",
               {"where to eat", "table for", "brunch near me", "birthday dinner", "best cafe in", "open late"}),
        rivals("COMPETITOR WATCH", {"Basil and Bay", "Corner Bistro", "Spice Route Kitchen"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases keep you in the neighbourhood's food conversation; the visit "
                    "moments catch people deciding where to eat; the competitor names show what nearby places change. "
                    "Phrases are ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Basic plan — I can scan reviews daily, IG mentions every 4 hours, and Zoho operational data "
                  "daily.");
    c.actions = {
        act("EVERY 4 HOURS", "Brief you on IG mentions — flag critical ones and the ones that deserve a personal reply."),
        act("DAILY · 11 AM", "Review digest — yesterday's Google + Zomato reviews, ranked by reach and sentiment."),
        act("WHEN A CRITICAL REVIEW LANDS", "Surface within 30 minutes; draft an empathetic reply for your review."),
        act("WEEKEND · 12 PM", "Footfall pulse — booking + repeat-customer signal for the weekend rush."),
        act("WEEKLY · MONDAY", "Reputation roll-up — average rating delta, review themes, repeat-customer growth, Zoho invoice "
                               "+ inventory summary."),
    };
    c.reports = dossierAndAudit("Weekly", "Monthly");
    c.whyItWorks = u("A neighbourhood restaurant lives on repeat guests and its rating. Answering the hard reviews fast and "
                     "knowing your weekend ahead keeps both moving up.");
    return c;
}

RatifyConfig shop()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("BASIC");
    c.heroTitle = u("Building your customer base across both stores");
    c.heroSubtitle = u("for your retail clothing expansion");
    c.intro = u("Here's what I'd put in motion — grow your WhatsApp customer list, watch what local competitors run, and "
                "line up your stock with festive windows before they arrive. Tap anything to change, or lock it in below.");
    c.accountGroups = {
        group("YOUR ACCOUNTS", on("whatsapp", {"Lotus Tex business"}) + on("instagram", {"@lotustex"})),
        group("INSTAGRAM · WATCH",
              on("instagram", {"@northfield_style", "@saree_stories", "@ethnicwear_daily", "@festive_finds", "@the_weave_room",
                               "@kurta_corner", "@bridal_edit_in", "@threadandloom", "@style_by_meera", "@northfield_deals"})),
        group("OPERATIONAL FEEDS", on("unsupported", {"POS system (FDE setup)"})),
        group("BUSINESS APPS", {{QStringLiteral("business-app"), u("Zoho Books")},
                                {QStringLiteral("business-app"), u("Zoho Inventory")},
                                {QStringLiteral("business-app"), u("Shopify")}}),
    };
    c.whyAccounts = u("Your customers shop by what they see locally. Watching nearby stores and style pages shows you which "
                      "sets to push before a festival.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION",
                 {"saree collection", "ethnic wear", "Northfield shopping", "festive clothing"}),
        intent("BUYING-INTENT · VISIT + PURCHASE MOMENTS",
               {"wedding shopping", "Diwali outfit", "saree shop near me", "new arrivals", "festive sale", "store timings"}),
        rivals("COMPETITOR WATCH", {"Thread and Loom", "The Weave Room", "Kurta Corner"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases show what Northfield is shopping for; the visit and purchase "
                    "moments catch people about to buy; the competitor names show their offers as they launch. Phrases are "
                    "ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked about every 30 days.");
    c.cadence = u("You're on the Basic plan — I can check your WhatsApp list and sales daily, competitor pages twice a day, "
                  "and festive calendars as they approach.");
    c.actions = {
        act("DAILY · 10 AM", "Morning brief — yesterday's sales, new opt-ins and what moved in each store."),
        act("TWICE DAILY", "Competitor check — new offers and posts from nearby stores."),
        act("WHEN A FESTIVE WINDOW APPROACHES", "Suggest the sets to feature and draft a customer message."),
        act("WEEKLY · MONDAY", "Roll-up — customer-list growth, repeat buyers and stock to reorder."),
    };
    c.reports = dossierAndAudit("Monthly", "Monthly");
    c.whyItWorks = u("A growing family store wins by knowing its customers by name. A WhatsApp list and well-timed festive "
                     "messages bring them back to both stores.");
    return c;
}

RatifyConfig saas()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("GROWTH");
    c.heroTitle = u("Keeping your pipeline healthy across regions");
    c.heroSubtitle = u("for your enterprise sales team's pipeline health");
    c.intro = u("Here's what I'd put in motion — watch your sales team's LinkedIn activity and your ICP accounts, catch "
                "competitor moves, and flag deals that stall before the forecast call. Tap anything to change, or lock it in "
                "below.");
    c.accountGroups = {
        group("YOUR ACCOUNT", on("linkedin", {"Neha · Metricly"})),
        group("SALES TEAM · 12",
              on("linkedin", {"Arjun Mehta", "Sophie Turner", "Ravi Kulkarni", "Emily Chen", "+ 8 more team members"})),
        group("LINKEDIN · WATCH", on("linkedin", {"Data Leaders Forum", "Analytics Weekly", "RevOps Collective", "CFO Insights",
                                                  "SaaS Buyers Circle", "Enterprise Data Desk", "BI Practitioners",
                                                  "Metrics Matter", "Growth Ops Network", "Modern Data Stack"})),
        group("NEWS FEEDS", on("news", {"SaaS Ledger", "Enterprise Tech Review", "Data Business Weekly", "The Pipeline Report",
                                        "Cloud Buyers Digest"})),
        group("BUSINESS APPS", {{QStringLiteral("business-app"), u("HubSpot")}, {QStringLiteral("business-app"), u("Slack")}}),
    };
    c.whyAccounts = u("Your reps' activity and your buyers' posts are the earliest signs a deal is moving or stalling, long "
                      "before the CRM stage changes.");
    c.topicGroups = {
        category("CATEGORY · OWN THE CONVERSATION", {"product analytics", "revenue analytics", "self-serve BI", "metrics layer"}),
        intent("BUYING-INTENT · COMPETITOR-DISPLACEMENT", {"switching from", "alternative to", "renewal coming up",
                                                           "evaluating analytics", "dashboard fatigue", "RFP analytics"}),
        rivals("COMPETITOR WATCH", {"legacy BI", "analytics suite", "dashboard platform"}),
    };
    c.whyTopics = u("Tiered by intent. The category phrases keep your team in the analytics conversation; the displacement "
                    "phrases catch buyers unhappy with what they use; the competitor phrases show feature launches. Phrases "
                    "are ranked by volume, local match, 30-day velocity and co-occurrence, and re-ranked monthly.");
    c.cadence = u("You're on the Growth plan — I can check for stuck opportunities hourly, team activity daily, and build "
                  "your forecast view every Monday.");
    c.actions = {
        act("HOURLY", "Opportunity stuck-check — deals with no activity past their stage's usual time."),
        act("DAILY · 9 AM", "Morning brief — the deals to nudge today and the reps who own them."),
        act("WHEN A COMPETITOR POSTS A FEATURE", "Surface it with the deals it touches and a drafted talk track."),
        act("WHEN AN ICP ACCOUNT POSTS", "Flag the post to its account owner with a suggested comment."),
        act("WEEKLY · MONDAY", "Forecast roll-up — pipeline movement, risk by region and deals at stage 4."),
    };
    c.reports = dossierAndAudit("Weekly", "Monthly");
    c.whyItWorks = u("Enterprise deals are lost in the quiet weeks. Seeing stalls and buyer signals early gives your team "
                     "time to act before the forecast call.");
    return c;
}

RatifyConfig defaultConfig()
{
    RatifyConfig c;
    c.ribbon = QStringLiteral("GROWTH");
    c.heroTitle = QStringLiteral("A plan I would put in motion");
    c.intro = QStringLiteral("Here's what I'd put in motion for you.");
    return c;
}
}  // namespace

RatifyConfig ratifyConfigFor(const QString& id)
{
    static const QList<QPair<const char*, RatifyConfig (*)()>> table{
        {"b2b-founder", b2bFounder},
        {"lifestyle-founder", lifestyleFounder},
        {"established-leader", establishedLeader},
        {"first-time-candidate", firstTimeCandidate},
        {"creator-yt", creatorYt},
        {"agency", agency},
        {"poultry", poultry},
        {"restaurant", restaurant},
        {"shop", shop},
        {"saas", saas},
    };
    for (const auto& [key, make] : table)
        if (id == QLatin1String(key))
            return make();
    return defaultConfig();
}

QString reportTitle(ReportKind kind)
{
    return kind == ReportKind::mentionsDossier ? QStringLiteral("Mentions Dossier") : QStringLiteral("Social Media Audit");
}

QString reportDescription(ReportKind kind)
{
    return kind == ReportKind::mentionsDossier
               ? QStringLiteral("Every place I find you mentioned across news and social, gathered into one dossier. Who "
                                "talked about you, on which platform, and how the sentiment ran.")
               : QStringLiteral("Full audit of your social-media accounts — what's working, what's slipping, and how you "
                                "stack against the competitors I'm watching alongside you.");
}

QString ratifyRibbonCaption() { return QStringLiteral("Drafted for you · ") + labProductName() + QStringLiteral(" · just now"); }

bool isBrandedChipPlatform(const QString& p)
{
    static const QStringList branded{QStringLiteral("linkedin"), QStringLiteral("twitter"),  QStringLiteral("x"),
                                     QStringLiteral("youtube"),  QStringLiteral("facebook"), QStringLiteral("instagram"),
                                     QStringLiteral("reddit"),   QStringLiteral("whatsapp")};
    return branded.contains(p);
}
