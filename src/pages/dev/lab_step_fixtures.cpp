/*
 * Supplies the fixed content and small choice rules behind the lab's onboarding steps: the
 * vertical options, prefilled picks, example texts, suggested goals and the labels that follow the
 * goal count. Goals flow from a constant table through a lookup by persona id into freshly built
 * LabGoal lists, and the seed selection is derived from those lists rather than kept separately.
 * The mode matters in one direction: reonboarding can yield prefilled picks and a running goal,
 * while any other mode yields none. The only shared state is a few constant tables built on first
 * use, so the functions can be called in any order and a caller keeps the current selection
 * itself.
 */
#include "lab_step_fixtures.h"

namespace {
// Builds one catalogue entry from plain literals. The icon argument is a bare file name, expanded
// to a full asset path: "ui_rocket" becomes "assets/icons/ui_rocket.svg". Passing a folder or an
// extension here would therefore double it.
LabVerticalOption option(const char* key, const char* icon, const char* title, const char* subtitle)
{
    // The initializer is positional, so it relies on LabVerticalOption declaring id, icon, title
    // and subtitle in this order. UTF-8 decoding is needed because some subtitles hold characters
    // outside ASCII, such as the dash in "Founder mode — pre-PMF" and the accent in "café".
    return {QString::fromUtf8(key), QStringLiteral("assets/icons/") + QString::fromUtf8(icon) + QStringLiteral(".svg"),
            QString::fromUtf8(title), QString::fromUtf8(subtitle)};
}

// One goal row: id, title, why and, for a tailored goal, its scope (the handles it would watch).
struct GoalRow {
    // Unique within one persona but not across the table: "retention" belongs to both "creator-yt"
    // and "agency", with different titles. An id taken from a selection therefore means something
    // only together with its persona id.
    const char* id;
    const char* title;
    const char* why;
    // The null default lets ordinary rows be written with three strings. labGoalsFor treats a
    // non-null pointer as the mark of a tailored goal, so there is no separate flag to keep in
    // step. Handles are kept as one display string joined by " · ", not as a list.
    const char* scope = nullptr;
};

// One persona's entry in the goal table. Entries are filled in by position, so adding or moving a
// field means updating each of them. The strings are pointers to literals, which live as long as
// the program, so nothing here owns or frees text.
struct PersonaGoals {
    // Lookup key, compared exactly and with case. If two entries shared an id, goalsOf would
    // return the earlier one and the later would never be reached.
    const char* personaId;
    // When true, the first row counts as already running in reonboarding mode and so starts out
    // selected. It is false for "first-time-candidate" and "shop", which begin with no goal picked
    // in either mode.
    bool firstRunsWhenReonboarding;
    // Order is significant: labGoalsFor keeps it, and the first row is the one
    // firstRunsWhenReonboarding refers to. Putting a new goal at the top therefore also changes
    // which goal starts out running and selected.
    QList<GoalRow> rows;
    // Example text for the free-form goal field, handed out by labFreeFormPlaceholder. It already
    // includes its own "e.g. " prefix, unlike the work texts that labWelcomePlaceholders
    // assembles.
    const char* placeholder;
};

// Gives access to the one goal table. Returning a reference avoids copying the rows on each
// lookup, and lets goalsOf hand out pointers into the list.
const QList<PersonaGoals>& goalTable()
{
    // Built on the first call and kept until the program ends; the language guarantees that this
    // initialization runs once even if threads race to it. It must stay const, because growing or
    // altering the list could move its elements and leave pointers from goalsOf dangling. Where a
    // goal title states how many accounts it watches, that number is plain text and has to be
    // changed by hand along with the scope: "Watch the 4 D2C founders" goes with four handles.
    static const QList<PersonaGoals> table = {
        {"b2b-founder",
         true,
         {{"li-audience", "Compound my B2B founder audience on LinkedIn",
           "Operators buy from founders they have watched think out loud."},
          {"design-partners", "Land design-partner conversations every week",
           "Pre-PMF lives or dies on how many real users you talk to."},
          {"inbound-replies", "Never leave a warm inbound reply waiting a day",
           "A founder who answers fast reads as a founder who ships fast."},
          {"icp-rooms", "Find the rooms my ideal customers already gather in",
           "The right ten threads beat a thousand cold impressions."},
          {"thesis-posts", "Publish my operator thesis once a week", "A steady point of view is what people remember you by."},
          {"investor-warmth", "Keep my investor list warm without a newsletter",
           "A short, specific update beats a quarterly wall of text."},
          {"hiring-signal", "Spot the operators who would join an early team",
           "Your first hires are already commenting on posts like yours."},
          {"category-shifts", "Catch shifts in how people talk about AI for operators",
           "The words the market uses this month will be next quarter's search terms."},
          {"product-feedback", "Turn public complaints about workflows into product notes",
           "Every rant about a spreadsheet is a feature request in disguise."},
          {"event-picks", "Pick the two events a month worth my time", "Founder calendars fill with meetups that never convert."},
          {"weekly-review", "Give me a Friday review of what moved and what stalled",
           "You cannot steer a sprint you never look back on."},
          {"watch-competitors", "Watch the 5 specific competitors I found for you",
           "They ship, price and hire in public; you should not have to check by hand.",
           "@opsloop-hq · @chiefbench · @taskharbor · @runwise-ai · @deskpilot"}},
         "e.g. Land 5 design-partner calls this month from my LinkedIn audience"},
        {"lifestyle-founder",
         true,
         {{"ig-brand", "Compound my brand on Instagram", "Your customers discover Dewleaf in their feed before anywhere else."},
          {"repeat-buyers", "Turn first-time buyers into repeat buyers",
           "The second order is where a D2C brand starts making money."},
          {"influencer-ring", "Keep my influencer ring shipping on time", "A missed weekly parcel is a missed week of posts."},
          {"dm-velocity", "Reply to every product question in DMs within two hours",
           "A skincare question left overnight is a cart abandoned."},
          {"ingredient-talk", "Catch what people say about our ingredients",
           "Clean-beauty buyers read labels and talk about them loudly."},
          {"launch-buzz", "Measure the buzz of each new launch in its first week",
           "The first seven days tell you whether to restock or rethink."},
          {"yt-tutorials", "Grow my YouTube tutorials into a second storefront",
           "Long routines convert better than short clips for serums."},
          {"review-watch", "Never miss a bad review on a marketplace listing",
           "One unanswered complaint sits at the top of the page for months."},
          {"retail-leads", "Spot the boutique stores that could stock us",
           "Shop owners follow the brands their customers already ask for."},
          {"creator-fit", "Find creators whose audience matches my buyers",
           "Follower counts lie; overlap with your customers does not."},
          {"monthly-pulse", "Give me a monthly pulse of brand sentiment", "You are too close to the brand to feel a slow drift."},
          {"watch-founders", "Watch the 4 D2C founders I see your audience following",
           "Your audience already compares you to them.", "@tideroot.co · @amberleaf_founder · @saltandsage.in · @kesarlabs"}},
         "e.g. Turn 1,000 first-time Insta buyers into a repeat-purchase tribe"},
        {"established-leader",
         true,
         {{"constituency", "Stay present and responsive in my constituency",
           "People remember who answered when the water line broke."},
          {"issue-digest", "Get a weekly digest of the issues rising in my district",
           "The issue you hear about last is the one that costs you most."},
          {"mention-scan", "Scan every mention of my name daily",
           "A misquote travels further in a day than a correction in a week."},
          {"industries-record", "Keep my industries portfolio record in front of people",
           "Investments announced are forgotten unless someone keeps telling the story."},
          {"farmer-replies", "Make sure no farmer grievance goes unanswered",
           "Rural posts are few, and each one is watched by a whole village."},
          {"narrative-shifts", "Catch narrative shifts before they trend",
           "By the time a hashtag trends, the story is already written."},
          {"event-followups", "Follow up every public event with a thank-you post", "Organisers who feel seen invite you back."},
          {"youth-reach", "Reach first-time voters where they actually are",
           "Young voters rarely see what is posted on the older channels."},
          {"approve-drafts", "Approve every statement before it goes out", "A sitting MLA's words are read as policy."},
          {"watch-opposition", "Watch the 3 opposition voices I see rising",
           "Rising voices set the agenda you will be asked to answer.",
           "@ward_voice_rahul · @civicfront_meera · @newdawn_ashok"}},
         "e.g. Make sure no farmer-issue post in my district goes unreplied for 6h"},
        {"first-time-candidate",
         false,
         {{"presence", "Build my presence in Lakeside East", "Nobody votes for a name they have never seen."},
          {"ward-issues", "Know the top three issues in every ward",
           "Each ward has its own complaint; talk about that one first."},
          {"approve-everything", "Approve every reply, post, or message before it goes live",
           "Day-one campaign — nothing goes out without me reading it."},
          {"volunteers", "Grow a volunteer list I can actually call on",
           "A campaign without volunteers is a candidate knocking alone."},
          {"doorstep-log", "Turn doorstep conversations into a weekly summary",
           "What people tell you at the door is better than any survey."},
          {"local-press", "Get noticed by local reporters", "A single neighbourhood story can introduce you to thousands."},
          {"opponent-watch", "Track what the sitting councillor promises",
           "Voters compare promises; you should know theirs by heart."},
          {"meetup-plan", "Plan one public meetup a week", "Showing up in person is the cheapest trust you can build."},
          {"first-posts", "Find my voice in my first twenty posts", "Early posts set how people will read everything after."},
          {"donor-thanks", "Thank every early supporter personally", "Early backers become your loudest advocates."}},
         "e.g. Be recognized by name in every booth of ward 174 before Feb"},
        {"creator-yt",
         true,
         {{"yt-audience", "Compound my YouTube audience", "Subscribers who stay are worth more than views that pass."},
          {"retention", "Lift average retention past the first minute", "The algorithm decides in the first sixty seconds."},
          {"upload-cadence", "Hold my twice-weekly upload cadence", "Missed uploads cost more reach than weak ones."},
          {"comment-replies", "Reply to the first fifty comments on every video",
           "Early replies tell the algorithm the video is alive."},
          {"sponsor-fit", "Pick sponsors my audience will not resent", "One bad sponsor read can undo months of trust."},
          {"topic-radar", "Spot the gadget launches worth a review before others do",
           "Being first on a launch is half of a review's reach."},
          {"shorts-funnel", "Turn Shorts viewers into long-form subscribers", "Shorts bring strangers; long videos keep them."},
          {"qa-prep", "Prepare my monthly Q&A from real audience questions",
           "The best questions are buried in old comment threads."},
          {"x-crosspost", "Grow a following on X that feeds the channel", "Tech audiences argue about launches there first."},
          {"title-tests", "Learn which titles and thumbnails pull clicks",
           "A good video with a weak title is a video nobody sees."},
          {"watch-reviewers", "Watch the 6 tech reviewers I see your audience overlapping with",
           "Your viewers watch them too and will compare your takes.",
           "@gadgetgrid · @circuitsunday · @pixelpundit · @bytebench · @unboxlab · @techtalkiesin"}},
         "e.g. Cross 300K subscribers with a sustainable upload cadence"},
        {"agency",
         true,
         {{"client-signals", "Stay on top of all my clients' signals at once",
           "Fourteen dashboards is how things slip through the cracks."},
          {"client-crises", "Catch a client crisis before the client calls me",
           "Hearing bad news from the client is the worst way to hear it."},
          {"monthly-reports", "Draft each client's monthly report for my review",
           "Reporting eats the days that should go to strategy."},
          {"retention", "Keep every client past their renewal date", "Winning a new client costs far more than keeping one."},
          {"pitch-leads", "Find D2C brands that are outgrowing their current agency",
           "Brands hint at agency changes long before they announce them."},
          {"team-load", "See which account managers are overloaded", "Burnt-out managers lose clients quietly."},
          {"gcc-expansion", "Build our presence with GCC brands", "Half the portfolio growth is coming from the Gulf."},
          {"case-studies", "Turn client wins into case studies every quarter", "Results nobody hears about do not win pitches."},
          {"campaign-benchmarks", "Benchmark client campaigns against their category",
           "Clients ask how they compare; have the answer ready."},
          {"own-voice", "Grow my own voice as the agency's founder", "Clients hire the founder they already follow."},
          {"approval-flow", "Get client approvals without chasing them",
           "Waiting for a sign-off is the commonest cause of a late post."},
          {"invoice-watch", "Keep agency invoices from ageing past 45 days",
           "Cash flow, not clients, is what sinks most agencies."}},
         "e.g. Hit a 95% client retention rate this quarter"},
        {"poultry",
         true,
         {{"mortality", "Keep mortality below 3% per cycle", "Every point of mortality is thousands of birds per batch."},
          {"feed-cost", "Watch feed cost per kilo of bird every week",
           "Feed is most of the cost of a batch, and its price moves weekly."},
          {"shed-climate", "Get alerted when a shed's temperature drifts",
           "A hot night in shed 2 shows up as losses three days later."},
          {"invoice-realization", "Keep invoice realization above 90%",
           "Chase ageing invoices before they slip into 60+ day buckets."},
          {"buyer-rates", "Know the day's buyer rates before I sell", "A few rupees per kilo is the whole margin of a batch."},
          {"vendor-honesty", "Keep feed vendors honest on delivery and quality",
           "Short weights and late trucks add up over a year."},
          {"biosecurity", "Hear about disease outbreaks in the region early",
           "An outbreak two villages away is a warning, not news."},
          {"batch-summary", "Get a one-page summary at the end of each batch",
           "You cannot improve the next batch without numbers from the last."},
          {"supplier-pings", "Never miss a supplier or customer message on WhatsApp",
           "Orders and complaints arrive in the same busy chat."}},
         "e.g. Cut feed waste by 8% over the next two batches"},
        {"restaurant",
         true,
         {{"review-replies", "Respond to every review within six hours",
           "A fast, kind reply wins back more guests than a discount."},
          {"weekend-footfall", "Watch weekend footfall against last month", "Weekends pay the rent; a slow one needs a reason."},
          {"wastage", "Catch inventory + wastage signals daily", "Wastage walks out the back door if no one watches."},
          {"regulars", "Keep my regulars coming back", "Most of the covers come from faces you already know."},
          {"wait-times", "Spot complaints about wait times early", "Slow service is the first thing people write about."},
          {"menu-talk", "Learn which dishes people rave about", "The dishes guests post are the ones new guests order."},
          {"competitor-openings", "Know when a new place opens in Elm Quarter",
           "A new café nearby changes your weekday lunches within a month."},
          {"staffing", "Plan Sunday lunch staffing from real demand", "One server short on Sunday shows up in Monday's reviews."},
          {"ig-mentions", "Reply to every Instagram mention and story tag", "A guest who tags you is asking to be noticed."},
          {"events", "Fill quiet weekday evenings with small events", "An empty Tuesday is a kitchen paid to wait."},
          {"supplier-prices", "Track what my suppliers charge week to week",
           "Vegetable and dairy prices move faster than menu prices."},
          {"rating-floor", "Keep my rating above 4.4 everywhere", "Below that line, people scroll past without reading."}},
         "e.g. Lift weekday lunch covers from 25 to 45"},
        {"shop",
         false,
         {{"customer-db", "Build my customer DB across stores",
           "The second store opens faster with customers who already know you."},
          {"whatsapp-optins", "Grow WhatsApp opt-ins at the counter",
           "A customer who opts in is a customer you can invite back."},
          {"festive-stock", "Plan stock for the festive season from last year's sales",
           "Running out in the festive week is the most expensive mistake in retail."},
          {"second-store", "Open the second store with a plan, not a guess",
           "Location, staff and stock all decide the first three months."},
          {"slow-movers", "Spot slow-moving stock before it needs a clearance sale", "Every month on the rack costs margin."},
          {"local-competition", "Watch what the other clothing shops in Northfield do",
           "Their sale dates decide your busy weekends."},
          {"staff-sales", "See which staff sell best and why", "Your best salesperson's habits can be taught."},
          {"ig-presence", "Start an Instagram presence for new arrivals", "Younger customers check the feed before they visit."},
          {"repeat-visits", "Bring first-time buyers back within a month", "A second visit is when a buyer becomes a regular."},
          {"daily-summary", "Get a short sales summary every evening",
           "A family business runs better when everyone sees the same numbers."}},
         "e.g. Open the second store with a pre-built customer base of 5,000"},
        {"saas",
         true,
         {{"pipeline-health", "Watch pipeline health daily", "Deals rarely die loudly; they go quiet first."},
          {"stuck-opps", "Flag opportunities stuck in a stage too long",
           "A deal parked in stage 4 for three weeks needs a push, not patience."},
          {"forecast-integrity", "Track team forecasting integrity", "Show me where the team is sandbagging or sky-painting."},
          {"cycle-time", "Shorten our sales cycle", "Every week cut from the cycle is cash brought forward."},
          {"champion-moves", "Know when a champion changes jobs",
           "A champion who leaves takes the deal with them, or brings you a new one."},
          {"competitor-deals", "Spot deals where a competitor is in the room",
           "Knowing early changes how you price and who you bring to the call."},
          {"rep-activity", "See which reps are going quiet on LinkedIn", "Social selling drops before the pipeline does."},
          {"us-india-handoffs", "Make the US and India team handoffs seamless",
           "Deals stall in the hours between two time zones."},
          {"renewal-risk", "Catch renewal risk three months out",
           "By the time the customer asks for a discount, it is too late."},
          {"enablement", "Turn won deals into playbooks for the team", "The team repeats what it can see working."},
          {"exec-briefs", "Brief me before every executive call",
           "A five-line brief beats thirty minutes of digging in the CRM."},
          {"weekly-forecast", "Draft the weekly forecast for my review",
           "Friday afternoons should not be spent on spreadsheets."},
          {"market-signals", "Hear about funding and hiring at target accounts",
           "A fresh round or a new data team is a buying signal."}},
         "e.g. Compress sales cycle from 64 days to under 45"},
    };
    return table;
}

// Finds a persona's entry by linear search, which is enough for a table this short. The result
// points into the static table, so the caller must not delete it and may keep it for the life of
// the program.
const PersonaGoals* goalsOf(const QString& personaId)
{
    // Iterating by reference is essential here: with a by-value loop variable, the returned
    // address would be that of a copy destroyed on return.
    for (const PersonaGoals& g : goalTable())
        if (personaId == QLatin1String(g.personaId))
            return &g;
    // An unknown id is an ordinary outcome, not an error. Both callers test for null and fall
    // back, labGoalsFor to an empty list and labFreeFormPlaceholder to a general prompt.
    return nullptr;
}
}  // namespace

// The vertical options for one side of the individual or business choice, in display order.
// Vertical ids are a separate set from persona ids: "agency" occurs in both, but the persona
// "shop" has no vertical of that name, so one must not be passed where the other is expected.
const QList<LabVerticalOption>& labVerticalCatalogue(bool individual)
{
    // No id here is repeated in the business list, and even the two catch-all entries differ,
    // "other-individual" against "other-business". A stored id thus identifies its option without
    // also recording which list it came from; new entries should keep that property.
    static const QList<LabVerticalOption> individuals = {
        option("startup", "ui_rocket", "Building a startup", "Founder mode — pre-PMF, scaling, or D2C operator"),
        option("politics", "political", "Politics & public life", "MLA, candidate, party operator, or campaign team"),
        option("creator", "ui_video", "Creator", "YouTube, Instagram, podcast — audience-led income"),
        option("investor", "trending_up", "Investor or advisor", "VC, angel, board member, or fractional advisor"),
        option("executive", "ui_briefcase", "Senior executive", "C-suite, GM, or senior corporate professional"),
        option("other-individual", "ui_more", "Something else", "Tell me more during onboarding"),
    };
    // Control passes both declarations before reaching the return, so the first call builds both
    // lists whichever one was asked for. Later calls only choose between them.
    static const QList<LabVerticalOption> businesses = {
        option("agency", "ui_group", "Agency or services firm", "Multi-client marketing, consulting, or services"),
        option("restaurant", "ui_bubbles", "Restaurant or hospitality",
               "Single-location, multi-outlet, café, hotel, or cloud kitchen"),
        option("retail", "special", "Retail or shop", "Brick-and-mortar, e-commerce, or D2C brand"),
        option("farm", "region", "Farm or agriculture", "Poultry, dairy, crop, aquaculture, or agri-input"),
        option("saas", "ui_chart", "B2B SaaS or tech product", "Sales, customer success, or product team"),
        option("political-party", "patriotic", "Political party or campaign", "Party HQ or election team"),
        option("manufacturing", "settings", "Manufacturing or industrial", "Factory, plant, OEM, or supply chain"),
        option("other-business", "ui_more", "Something else", "Tell me more during onboarding"),
    };
    // Both operands are const lists of the same type, so the conditional yields a reference to one
    // of the statics rather than a temporary copy. That is what makes returning it by reference
    // valid after the function ends.
    return individual ? individuals : businesses;
}

// The pick that the individual or business step starts with. It is one of two fixed strings
// derived from the persona's flag, or an empty string when there is nothing to prefill.
QString labStep1InitialPick(const Persona& persona, OnboardingMode mode)
{
    // Outside reonboarding the user has not answered yet, so the null QString returned here stands
    // for "no pick" and the persona's own kind is not revealed as a default.
    if (mode != OnboardingMode::reonboarding)
        return {};
    // These two words are values of the first step only. They are not vertical ids and do not
    // occur in labVerticalCatalogue.
    return persona.isIndividual ? QStringLiteral("individual") : QStringLiteral("business");
}

// The vertical that the second step starts with. The persona's stored value is passed on as it is,
// with no check against labVerticalCatalogue, so a persona's vertical has to be spelled exactly
// like an option id for the two to match.
QString labStep2InitialPick(const Persona& persona, OnboardingMode mode)
{
    return mode == OnboardingMode::reonboarding ? persona.vertical : QString();
}

// Returns the example name first and the example line of work second; both are plain strings, so
// swapping them would compile unnoticed. The mode plays no part.
std::pair<QString, QString> labWelcomePlaceholders(const Persona& persona)
{
    // This persona gets fixed examples, and its name and headline are not read. Editing those
    // fields in the persona data therefore leaves its placeholders unchanged.
    if (persona.id == QLatin1String("b2b-founder"))
        return {QStringLiteral("e.g. Arav Nandan"), QStringLiteral("e.g. Building a B2B AI product for operators")};
    // Looks for a long dash with a space on each side, so an ordinary hyphen inside a word does
    // not split the headline. Only the first such dash counts.
    const qsizetype dash = persona.headline.indexOf(QStringLiteral(" — "));
    // Keeps the part before the dash, without the space that precedes it. For a headline "Runs a
    // bakery — two shops", the match is at index 13 and left(13) gives "Runs a bakery". With no
    // match, indexOf returns -1 and the whole headline is used; the explicit test matters because
    // left() with a negative length would also return the whole string only by convention.
    const QString work = dash < 0 ? persona.headline : persona.headline.left(dash);
    return {QStringLiteral("e.g. ") + persona.name, QStringLiteral("e.g. ") + work};
}

// Turns a persona's table rows into a new list that the caller owns and may change without
// touching the table. The mode affects only currentlyRunning; the goals, their order and their
// texts are the same in both modes. An unknown persona id gives an empty list.
QList<LabGoal> labGoalsFor(const QString& personaId, OnboardingMode mode)
{
    QList<LabGoal> goals;
    const PersonaGoals* table = goalsOf(personaId);
    if (!table)
        return goals;
    for (const GoalRow& row : table->rows) {
        LabGoal g;
        g.id = QString::fromUtf8(row.id);
        g.title = QString::fromUtf8(row.title);
        g.why = QString::fromUtf8(row.why);
        // Derived from the pointer alone, so giving a row a scope is all it takes to make it
        // tailored. The test below is needed too, leaving tailoredScope at its default for the
        // other rows.
        g.tailored = row.scope != nullptr;
        if (row.scope)
            g.tailoredScope = QString::fromUtf8(row.scope);
        // goals is still empty only while the first row is handled, because the append comes
        // afterwards; moving the append above this line would leave every goal unmarked. For
        // "b2b-founder" when reonboarding, "li-audience" is marked, and "design-partners" is not
        // since the list then holds one goal. For "shop" the table flag is false, so none is
        // marked.
        g.currentlyRunning = goals.isEmpty() && table->firstRunsWhenReonboarding && mode == OnboardingMode::reonboarding;
        goals << g;
    }
    return goals;
}

// Unlike labGoalsFor, this has an answer for any id: an unknown persona shows no suggested goals
// but still gets a prompt for writing one.
QString labFreeFormPlaceholder(const QString& personaId)
{
    if (const PersonaGoals* table = goalsOf(personaId))
        return QString::fromUtf8(table->placeholder);
    return QStringLiteral("Describe what you want me to drive toward, in your own words");
}

// The goal ids selected when the goal step opens. They are taken from currentlyRunning so that the
// preselected goal and the one shown as running cannot disagree. Since labGoalsFor marks at most
// the first goal, the result holds one id or none: ["li-audience"] for "b2b-founder" when
// reonboarding, and an empty list for "shop".
QStringList labSeedGoalSelection(const QString& personaId, OnboardingMode mode)
{
    QStringList ids;
    if (mode != OnboardingMode::reonboarding)
        return ids;
    // The list returned by labGoalsFor is a temporary, but a range-based for keeps it alive until
    // the loop ends, so the reference g stays valid in the body.
    for (const LabGoal& g : labGoalsFor(personaId, mode))
        if (g.currentlyRunning)
            ids << g.id;
    return ids;
}

// Computes the selection after a click on one goal. The caller's list is left as it was, so the
// result has to be stored for the click to take effect. The id is not checked against any
// persona's goals.
QStringList labToggledSelection(const QStringList& selection, const QString& id)
{
    QStringList next = selection;
    // removeOne reports whether it found the id, which serves as the membership test and the
    // removal in one step. Additions go to the end, so switching a goal off and on again changes
    // the order: toggling "b" in [a, b, c] gives [a, c], and again gives [a, c, b]. Only the first
    // match is removed, so the list is expected to hold no duplicates.
    if (!next.removeOne(id))
        next << id;
    return next;
}

// Text of the continue button for a number of selected goals. It only words the count; whether the
// button can be pressed has to be decided by the caller.
QString labGoalContinueLabel(int count)
{
    // Zero and negative counts share the prompt, so a number below zero never appears in the text.
    if (count <= 0)
        return QStringLiteral("Pick at least one to continue");
    if (count == 1)
        return QStringLiteral("Continue with 1 Goal");
    // Reached only for two or more, where the plural is right: 3 gives "Continue with 3 Goals".
    return QStringLiteral("Continue with %1 Goals").arg(count);
}

// Wording of the selection count itself, split at the same limits as labGoalContinueLabel. Given
// the same number, the two texts agree: 0 gives "Nothing picked yet" beside the prompt to pick
// one, and 2 gives "2 Goals selected" beside "Continue with 2 Goals".
QString labGoalCountLabel(int count)
{
    if (count <= 0)
        return QStringLiteral("Nothing picked yet");
    if (count == 1)
        return QStringLiteral("1 Goal selected");
    return QStringLiteral("%1 Goals selected").arg(count);
}
