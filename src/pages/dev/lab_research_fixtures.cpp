/*
 * Builds two canned sets of data keyed by the same ten persona ids: the rows of research work, and
 * the written findings about the persona. Small helpers in the unnamed namespace turn string
 * literals into rows and findings, fixing status and icon so that the tables stay short. Rows are
 * rebuilt on each call because some labels depend on the onboarding mode; findings do not, so they
 * sit in one static table and are handed out by reference. An id outside the ten gets a generic
 * answer from both. Nothing advances here: each status is a constant written for its row.
 */
#include "lab_research_fixtures.h"

#include <QHash>

namespace {
using S = LabSubstepStatus;

// Turns a bare icon name into a relative path: glyph("note") gives assets/icons/note.svg. Folder
// and extension are added here, so callers pass the name alone; "note.svg" would end up with the
// extension twice. The name is not checked against the icon files, so a misspelt one still yields
// a path and nothing in this function reports it.
QString glyph(const char* name) { return QStringLiteral("assets/icons/") + QString::fromUtf8(name) + QStringLiteral(".svg"); }

// A platform source: its label depends on the mode.
LabSubstep platform(OnboardingMode mode, const char* fresh, const char* refresh, S status, const char* source)
{
    // Icon and note are left at whatever LabSubstep starts them with. A platform row is told apart
    // by its source key, where the rows from the other helpers name an icon and leave the source
    // alone.
    LabSubstep s;
    // Only reonboarding picks the refresh wording; any other mode gets the fresh one. For the
    // twitter row that means "Refreshing your Twitter activity" against "Reading your Twitter
    // posts". The two literals are neighbouring parameters of the same type, so swapping them at a
    // call compiles and silently reverses the modes.
    s.label = QString::fromUtf8(mode == OnboardingMode::reonboarding ? refresh : fresh);
    s.status = status;
    // The source is stored as the bare key, not run through glyph(), so it is no path. The word
    // "newspaper" shows the difference: as a source it stays "newspaper", while as an icon name
    // passed to reading() it becomes assets/icons/newspaper.svg.
    s.source = QString::fromUtf8(source);
    return s;
}

// Makes a row that is held up on someone else's work. Status and warning icon are fixed here, so a
// caller gives just the label and the reason. This is the one helper that fills the note field,
// which is where the reason goes. It takes no mode, so the label is the same for a first
// onboarding and a repeated one.
LabSubstep waiting(const char* label, const char* note)
{
    LabSubstep s;
    s.label = QString::fromUtf8(label);
    s.status = S::waitingFde;
    s.icon = glyph("ui_warning");
    s.note = QString::fromUtf8(note);
    return s;
}

// Makes a row that counts as under way from the start, with an icon chosen by the caller. Despite
// the name it also serves the "Mapping …" rows, since what sets it apart is the running status and
// not the verb in the label. The icon argument is a bare name, as glyph() expects.
LabSubstep reading(const char* label, const char* icon)
{
    LabSubstep s;
    s.label = QString::fromUtf8(label);
    s.status = S::running;
    s.icon = glyph(icon);
    return s;
}

// Makes a row that has not begun: queued, always with the note icon. In each persona's list these
// rows close the sequence, after the rows that gather material, so the list reads from sources to
// results. A new gathering row therefore belongs above the first drafting row, not at the end.
LabSubstep drafting(const char* label)
{
    LabSubstep s;
    s.label = QString::fromUtf8(label);
    s.status = S::queued;
    s.icon = glyph("note");
    return s;
}

// Packs three literals into a finding by position: eyebrow, title, body. All three have the same
// type, so a swapped pair compiles and only shows up as text in the wrong place. The literals hold
// characters such as "·", "→" and "₹", which take several bytes each in UTF-8; decoding byte by
// byte as Latin-1 would turn "·" into "Â·". Hence fromUtf8 for all three.
LabFinding note(const char* eyebrow, const char* title, const char* body)
{
    return {QString::fromUtf8(eyebrow), QString::fromUtf8(title), QString::fromUtf8(body)};
}
}  // namespace

// Maps a status to a word spelled exactly like its enumerator, which gives code that cannot use
// the C++ enum a plain string to compare. Renaming an enumerator does not change the string, so
// the two have to be kept in step by hand.
QString labSubstepStatusName(LabSubstepStatus status)
{
    // The switch has no default branch on purpose of checking: with the usual compiler warnings
    // on, a status added to the enum but not handled here is pointed out at build time. A default
    // would hide it.
    switch (status) {
    case S::done: return QStringLiteral("done");
    case S::running: return QStringLiteral("running");
    case S::queued: return QStringLiteral("queued");
    case S::waitingFde: return QStringLiteral("waitingFde");
    }
    // Reached only when the value matches no case, for instance an integer cast to the enum. Such
    // a value is reported as queued, the status that claims no progress, and the function still
    // returns a string on every path.
    return QStringLiteral("queued");
}

// Gives the clock icon's path, assets/icons/ui_clock.svg, through the same glyph() the rows use.
// It stands apart from a row's own icon field: drafting rows are queued yet carry the note icon,
// and the queued row of the generic list sets no icon. Which of the two to draw is up to the
// caller.
QString labQueuedGlyph() { return glyph("ui_clock"); }

// Walks a chain of exact, case-sensitive id comparisons and returns the first match as a fresh
// list, so the caller owns its rows and may alter them. "Agency" would not match "agency" and
// would fall through to the generic pair at the end. The mode changes wording only: for a given id
// the number of rows, their order and their statuses are the same in both modes.
QList<LabSubstep> labSubstepsFor(const QString& id, OnboardingMode m)
{
    // These lambdas hold the rows that more than one persona shares word for word, leaving just
    // the status to vary: the Twitter row is done for b2b-founder and running for creator-yt. The
    // mode is captured by value, so it need not be repeated at each use. Calling one builds a new
    // row; defining one builds nothing.
    const auto twitter = [m](S status) {
        return platform(m, "Reading your Twitter posts", "Refreshing your Twitter activity", status, "twitter");
    };
    // Shared by b2b-founder and agency. The first-time-candidate and saas lists also have a
    // LinkedIn row but call platform() directly, because their labels speak of a profile and of a
    // team's activity. All four pass the same "linkedin" source key, so a change to that key has
    // to reach the direct calls too.
    const auto linkedin = [m](S status) {
        return platform(m, "Reading your LinkedIn posts", "Refreshing your LinkedIn activity", status, "linkedin");
    };
    // Shared by poultry, where the row is done, and shop, where it is still running. A change to
    // the wording here shows in both lists.
    const auto whatsapp = [m](S status) {
        return platform(m, "Reading your WhatsApp Business chats", "Refreshing your WhatsApp Business chats", status, "whatsapp");
    };
    // One row is done, the LinkedIn row and the four readings below it are running, and the three
    // drafts are queued. No row waits on an engineer, so this list has no notes. With reonboarding
    // just the first two labels change, since reading() and drafting() take no mode.
    if (id == QLatin1String("b2b-founder"))
        return {twitter(S::done),
                linkedin(S::running),
                reading("Reading your company website and product surfaces", "website"),
                reading("Reading your professional history", "history"),
                reading("Reading what others say about you", "mentions"),
                reading("Mapping the themes you return to", "ui_bulb"),
                drafting("Drafting your voice profile"),
                drafting("Drafting your brand positioning"),
                drafting("Drafting your operator profile")};
    // Mixes all four statuses in one list, which makes it a handy persona for checking how each is
    // drawn: Instagram is done, YouTube is running, Shopify waits with a note, and the two drafts
    // are queued.
    if (id == QLatin1String("lifestyle-founder"))
        return {
            // The Instagram and YouTube rows are written out with platform() because their labels
            // are particular to this persona. Other lists use the same source keys with different
            // words: restaurant reads Instagram mentions, and creator-yt reads a channel and its
            // retention.
            platform(m, "Reading your Instagram posts and replies", "Refreshing your Instagram activity", S::done, "instagram"),
            platform(m, "Reading your YouTube channel", "Refreshing your YouTube channel", S::running, "youtube"),
            waiting("Pulling your Shopify storefront data", "waiting for engineer to wire Shopify up"),
            reading("Reading your product pages and ingredient lists", "website"),
            reading("Reading what customers say in reviews and comments", "mentions"),
            reading("Mapping the clean-beauty brands your buyers follow", "ui_trending"),
            drafting("Drafting your brand voice profile"),
            drafting("Drafting your operator profile")};
    // The longest of the lists, with ten rows: one done, seven running and two queued. The news
    // row passes the same label for both modes, so it reads alike in each. It still goes through
    // platform() and not reading(), because that is what gives it a source key instead of an icon
    // path.
    if (id == QLatin1String("established-leader"))
        return {twitter(S::done),
                platform(m, "Reading your Facebook posts", "Refreshing your Facebook activity", S::running, "facebook"),
                platform(m, "Pulling news mentions", "Pulling news mentions", S::running, "newspaper"),
                reading("Reading the issues raised across your constituency", "region"),
                reading("Reading your record on the industries portfolio", "policy"),
                reading("Mapping the political landscape around you", "ui_trending"),
                reading("Reading what opposition voices say about you", "mentions"),
                reading("Mapping the themes of your speeches", "ui_bulb"),
                drafting("Drafting your public voice profile"),
                drafting("Drafting your operator profile")};
    // LinkedIn is the one platform row here, so switching to reonboarding changes a single label
    // and the other seven stay as they are. The rows name the ward, Lakeside East, in plain text;
    // the findings table repeats that name, so a change of place has to be made in both.
    if (id == QLatin1String("first-time-candidate"))
        return {platform(m, "Reading your LinkedIn profile", "Refreshing your LinkedIn activity", S::done, "linkedin"),
                reading("Reading the issues people in Lakeside East are talking about", "region"),
                reading("Reading the sitting councillor's public record", "policy"),
                reading("Reading local community groups and notices", "people"),
                reading("Mapping who else is contesting the ward", "ui_trending"),
                reading("Reading your professional history", "history"),
                drafting("Drafting your campaign voice profile"),
                drafting("Drafting your operator profile")};
    // The themes row is made by drafting(), so it is queued with the note icon, although its label
    // starts with "Mapping" like the running rows made by reading(). In the b2b-founder list the
    // comparable themes row is running. Choose the helper by the status wanted and not by the
    // verb.
    if (id == QLatin1String("creator-yt"))
        return {platform(m, "Reading your YouTube channel and retention", "Refreshing your YouTube channel", S::done, "youtube"),
                twitter(S::running),
                reading("Reading the comments on your last twenty videos", "mentions"),
                reading("Mapping the reviewers your audience also watches", "ui_trending"),
                drafting("Mapping the themes in your videos"),
                drafting("Drafting your creator voice profile"),
                drafting("Drafting your operator profile")};
    // The client row is the one that waits. Its label carries a number, 14 clients, which the
    // findings for this persona state again in several places. Nothing links the texts, so a new
    // number must be entered in each of them or the two halves of the step disagree.
    if (id == QLatin1String("agency"))
        return {linkedin(S::done),
                waiting("Reading your 14 clients' brand activity", "waiting for engineer to wire client OAuth up"),
                reading("Reading your agency website and case studies", "website"),
                reading("Mapping the agencies you pitch against", "ui_trending"),
                drafting("Drafting your agency positioning"),
                drafting("Drafting your operator profile")};
    // Two rows wait here, for shed sensors and for the vendor portal, each with its own note, so a
    // reader can tell which connection is holding up which row. The waiting rows sit above the
    // running ones: the list follows the written order and is not sorted by status.
    if (id == QLatin1String("poultry"))
        return {whatsapp(S::done),
                waiting("Pulling shed sensor data", "waiting for engineer to wire sensors up"),
                waiting("Pulling feed-vendor data", "waiting for engineer to wire vendor portal up"),
                reading("Reading regional broiler rates", "ui_trending"),
                reading("Reading disease and weather notices for your area", "region"),
                drafting("Drafting your farm profile"),
                drafting("Drafting your operator profile")};
    // Both review services wait, while the feedback row below them is already running. Rows are
    // independent constants: no status is derived from another, so changing one of the waiting
    // rows to done would not move any other row.
    if (id == QLatin1String("restaurant"))
        return {platform(m, "Reading your Instagram mentions", "Refreshing your Instagram mentions", S::done, "instagram"),
                waiting("Pulling your Google reviews", "waiting for engineer to wire Google reviews up"),
                waiting("Pulling your Zomato reviews", "waiting for engineer to wire Zomato up"),
                reading("Reading customer feedback patterns", "mentions"),
                reading("Reading nearby competitor signals", "ui_trending"),
                drafting("Drafting your restaurant profile"),
                drafting("Drafting your operator profile")};
    // The only persona list with no finished row: WhatsApp is running, the sales data waits, two
    // readings run and two drafts are queued. Code that counts finished rows gets zero here, so it
    // has to cope with a list where nothing is done yet.
    if (id == QLatin1String("shop"))
        return {whatsapp(S::running),
                waiting("Pulling your POS sales data", "waiting for engineer to wire your POS up"),
                reading("Reading what shoppers say about Lotus Tex", "mentions"),
                reading("Reading the clothing shops around Northfield", "ui_trending"),
                drafting("Drafting your shop profile"),
                drafting("Drafting your operator profile")};
    // One row is done, two wait, two run and two are queued. This is the last id compared; an id
    // that gets past it reaches the generic rows.
    if (id == QLatin1String("saas"))
        return {
            // The team's LinkedIn row has its own wording in both modes, so it does not use the
            // shared lambda. Further down, "newspaper" is passed to reading() as an icon name,
            // unlike in the established-leader list, where it is a source key.
            platform(m, "Reading your team's LinkedIn activity", "Refreshing your team's LinkedIn activity", S::done, "linkedin"),
            waiting("Pulling pipeline data from HubSpot", "waiting for engineer to wire HubSpot up"),
            waiting("Reading recent Slack pipeline channel chatter", "waiting for engineer to wire Slack up"),
            reading("Reading your target accounts' hiring and funding news", "newspaper"),
            reading("Mapping the analytics vendors you meet in deals", "ui_trending"),
            drafting("Drafting your sales team profile"),
            drafting("Drafting your operator profile")};
    // From here on the id is unknown, an empty id included, and the answer is a short list that
    // claims nothing about the person. The two rows are filled by hand: they set neither icon nor
    // source, and each helper above would set one of them.
    LabSubstep publicPlaces;
    // The mode test is repeated here because platform() is not used, and it follows the same rule:
    // reonboarding gets the refresh wording, any other mode the reading one.
    publicPlaces.label = m == OnboardingMode::reonboarding ? QStringLiteral("Refreshing what I see in your public places")
                                                           : QStringLiteral("Reading the public places you show up");
    publicPlaces.status = S::running;
    LabSubstep profile;
    profile.label = QStringLiteral("Drafting your profile");
    profile.status = S::queued;
    // One running row and one queued row, in the same order as the persona lists: gathering first,
    // drafting last. The result is never empty, so a caller can count on at least two rows for any
    // id.
    return {publicPlaces, profile};
}

// Looks up findings by persona id and returns a reference into static storage. The reference stays
// valid after the call, with no copy made, and it is const because all callers share the same
// lists. No mode is taken, so a returning persona gets the same findings as a new one.
const QList<LabFinding>& labFindingsFor(const QString& personaId)
{
    // Built once, on the first call, and C++ makes that first construction happen a single time
    // even if threads race to it. The hash has no useful order, but each QList keeps its findings
    // as written, and every list opens with who, what and positioning. Lengths differ, from nine
    // for shop to thirteen for established-leader, so do not assume a fixed count. The ids are
    // typed again here and must equal those in labSubstepsFor. Long bodies are adjacent literals
    // joined with nothing between them, so each piece needs its trailing space.
    static const QHash<QString, QList<LabFinding>> notes = {
        {QStringLiteral("b2b-founder"),
         {note("WHO YOU ARE", "Arav · founder · pre-PMF B2B",
               "You are a first-time founder building software for operators. You write like an operator yourself: short "
               "sentences, numbers first, little hype."),
          note("WHAT YOU ARE BUILDING", "An AI Chief of Staff for operators · B2B · pre-PMF",
               "You are building Mendara for people who run small teams without an assistant. Your thesis is that "
               "operators drown in channels, not in work, and need one place that watches them all."),
          note("YOUR POSITIONING TODAY", "Operator-first · calm software · no dashboards to babysit",
               "You position against tools that add another inbox. Your posts keep returning to one promise: fewer "
               "tabs, more decisions made on time."),
          note("YOUR ARC", "Ops lead at two startups · 7 years · then founder",
               "You ran operations at two growth-stage startups before leaving to build. That history is why your "
               "examples feel lived in rather than researched."),
          note("YOUR ASIDE COMMITMENTS", "Mentor at a founder circle · 2 hours a week",
               "You mentor early founders on operations every week. It feeds your content and takes time you "
               "protect fiercely."),
          note("YOUR VOICE", "Direct · numbers-led · self-deprecating",
               "You open with a number and close with a question. You laugh at your own mistakes in public, which "
               "makes people trust your wins."),
          note("YOUR CONTENT SURFACE", "LinkedIn 3×/week · occasional threads on X",
               "LinkedIn is where your audience is; X is where you test ideas first. Your long posts outperform your "
               "short ones by about two to one."),
          note("HOW OTHERS SEE YOU", "\"The ops founder who actually ran ops\"",
               "Comments describe you as practical and unusually specific. A few peers tag you whenever someone asks "
               "how to run a weekly review."),
          note("YOUR AUDIENCE", "~6K followers · heads of ops · early founders",
               "Most of your audience runs operations or founded a company in the last three years. About a fifth "
               "work at companies your size or a little larger."),
          note("YOUR RHYTHM", "Posts Tue/Thu/Sat mornings · replies within the hour",
               "You post early and answer comments before your first meeting. Weekends are quieter, but you rarely go "
               "silent for more than three days.")}},
        {QStringLiteral("lifestyle-founder"),
         {note("WHO YOU ARE", "Meher · founder · D2C clean beauty",
               "You founded Dewleaf Skincare and still answer customer messages yourself. You are the face of the "
               "brand in most of its content."),
          note("WHAT YOU ARE BUILDING", "Dewleaf Skincare · D2C · profitable · ~₹4Cr ARR",
               "You are building a clean-beauty brand sold mostly through your own storefront and Instagram. Your "
               "thesis is that honest ingredient lists beat celebrity endorsements."),
          note("YOUR POSITIONING TODAY", "Clean, honest, small-batch · premium but not luxury",
               "You sit between mass-market and luxury. Your customers pay for transparency and for a founder who "
               "replies."),
          note("YOUR COMPETITIVE LANDSCAPE", "4 D2C rivals · 2 marketplace-first brands",
               "Four founder-led brands compete for the same buyers, two of them with bigger ad budgets. The "
               "marketplace-first brands win on price, not on loyalty."),
          note("YOUR ARC", "Chemist → product lead → founder",
               "You trained as a cosmetic chemist and led product at a larger brand before starting Dewleaf. Your "
               "formulation posts are the ones people save."),
          note("YOUR VOICE", "Warm · precise about ingredients · lightly playful",
               "You explain actives like a friend who happens to be a chemist. You never promise miracles."),
          note("YOUR CONTENT SURFACE", "Instagram daily · YouTube routines monthly",
               "Instagram carries your daily stories and product drops. YouTube holds the longer routines that bring "
               "in your highest-value buyers."),
          note("HOW OTHERS SEE YOU", "\"The founder who reads every label\"",
               "Customers praise your replies more than your products. A few complaints mention slow shipping in "
               "festival weeks."),
          note("YOUR AUDIENCE", "~48K on Instagram · women 22-35 · metro India",
               "Your audience is young, urban and reads ingredient lists. About a third have bought from you at "
               "least once."),
          note("YOUR RHYTHM", "Daily stories · weekly influencer shipments",
               "You post stories every evening and ship to your influencer ring every Monday. Launches follow a "
               "three-week teaser cycle.")}},
        {QStringLiteral("established-leader"),
         {note("WHO YOU ARE", "Harish Varma · two-term MLA · industries portfolio",
               "You are a sitting legislator in your second term, holding the state industries portfolio. You are "
               "known across the state, not only in your constituency."),
          note("WHAT YOU ARE BUILDING", "A record of industrial growth · a third term",
               "You want the investments of your term to be remembered as jobs in your district. Your stated thesis "
               "is that industry and farming can grow together."),
          note("YOUR POSITIONING TODAY", "Development-first · accessible · steady",
               "You present yourself as the minister who delivers projects on time. Your public tone is calm even "
               "when the debate is not."),
          note("YOUR CONSTITUENCY", "~2.4L voters · 60% rural · 3 industrial clusters",
               "Your constituency mixes farming villages with three industrial clusters. Water, roads and factory "
               "jobs dominate what people raise with you."),
          note("YOUR POLITICAL LANDSCAPE", "3 rising opposition voices · 1 strong local rival",
               "A local rival from the main opposition party is building a youth following. Three newer voices are "
               "growing fast on short video."),
          note("YOUR POLICY POSITIONS", "Industrial corridors · farm-to-factory links · skilling",
               "You champion industrial corridors that buy from local farms. Skilling centres are the promise you "
               "repeat most often."),
          note("YOUR ARC", "Cooperative leader → councillor → two-term MLA",
               "You started in a farmers' cooperative and rose through local politics. That history is your answer "
               "whenever someone calls you pro-industry only."),
          note("YOUR ASIDE COMMITMENTS", "Trustee of a school trust · weekly open darbar",
               "You hold an open meeting every Saturday and chair a school trust. Both come up often in how people "
               "describe you."),
          note("YOUR VOICE", "Formal in statements · warm in person · bilingual",
               "Your statements are formal and careful. Your videos from village visits are warmer and perform far "
               "better."),
          note("YOUR CONTENT SURFACE", "X for statements · Facebook for the district · YouTube for speeches",
               "Statements go out on X, district news on Facebook, and full speeches on YouTube. Short clips of "
               "speeches travel furthest."),
          note("HOW OTHERS WRITE ABOUT YOU", "Regional press: balanced · 2 critical columnists",
               "Regional papers mostly report your announcements straight. Two columnists regularly question the "
               "pace of the corridor projects."),
          note("YOUR AUDIENCE", "8M+ followers · 70% in-state · strong over-35",
               "Most of your followers live in the state and are over thirty-five. First-time voters are the group "
               "you reach least."),
          note("YOUR RHYTHM", "Daily statements · weekly issue digest · Saturday darbar",
               "Your team posts every day, and you review a digest of issues every Sunday. Saturdays belong to the "
               "open meeting.")}},
        {QStringLiteral("first-time-candidate"),
         {note("WHO YOU ARE", "Nikhil · independent candidate · Lakeside East",
               "You are contesting your first municipal election as an independent. You are known in your "
               "neighbourhood, not yet in the ward."),
          note("WHAT YOU ARE BUILDING", "A ward campaign from scratch · 2026 municipal",
               "You are building a campaign with no party machine behind it. Your thesis is that a ward wants a "
               "neighbour who answers, not a party that promises."),
          note("YOUR POSITIONING TODAY", "Independent · local · doorstep-first",
               "You present yourself as the candidate who knocks on every door. You avoid state politics entirely."),
          note("YOUR CONSTITUENCY", "Lakeside East · ~38K voters · 4 distinct neighbourhoods",
               "The ward has four neighbourhoods with different complaints. Drainage and the lake's upkeep come up "
               "everywhere."),
          note("YOUR POLITICAL LANDSCAPE", "Sitting councillor · 2 party candidates · you",
               "The sitting councillor is running again, and two parties have named candidates. You are the only "
               "independent so far."),
          note("YOUR POLICY POSITIONS", "Drainage · lake restoration · open ward budgets",
               "You promise monthly public ward budgets and a plan for the lake. Drainage is the issue you lead "
               "with at every door."),
          note("YOUR ARC", "Civil engineer · resident welfare secretary · candidate",
               "You worked as a civil engineer and served as your housing society's secretary. People trust you on "
               "drains because you have fixed some."),
          note("YOUR VOICE", "Earnest · first-person · plain language",
               "You speak plainly and in the first person. You are still finding how much to say online."),
          note("YOUR CONTENT SURFACE", "LinkedIn today · community groups next",
               "Your only active public profile is professional. Ward residents mostly gather in neighbourhood "
               "groups and at local events."),
          note("HOW OTHERS SEE YOU", "\"The engineer who fixed our drain\"",
               "The few mentions of you are grateful and specific. Most voters have not heard your name yet."),
          note("YOUR AUDIENCE", "~900 connections · mostly engineers and neighbours",
               "Your existing audience is small and professional. Few of them vote in Lakeside East."),
          note("YOUR RHYTHM", "Evenings and weekends · door-to-door",
               "You campaign after work and on weekends. Posting will have to fit around the doorstep rounds.")}},
        {QStringLiteral("creator-yt"),
         {note("WHO YOU ARE", "Ishan · tech reviewer · 200K subscribers",
               "You run a tech reviews channel focused on gadgets and AI tools. You script, shoot and edit most "
               "videos yourself."),
          note("WHAT YOU ARE BUILDING", "A tech channel · growth phase · sponsor-funded",
               "You are building a channel that pays through sponsors and affiliate links. Your thesis is that "
               "honest reviews compound into trust that sponsors pay for."),
          note("YOUR POSITIONING TODAY", "Honest, hands-on, budget-aware",
               "You review what your viewers can afford, and say so when something is not worth it. Viewers cite "
               "that honesty in comments."),
          note("YOUR COLLABORATIONS", "3 collabs last quarter · 1 recurring podcast spot",
               "You collaborated with three channels of your size and appear monthly on a tech podcast. Collabs "
               "brought your best subscriber weeks."),
          note("YOUR ARC", "Software tester → weekend creator → full-time",
               "You tested phones for a living before the channel took over. Your testing habits show in your "
               "review structure."),
          note("YOUR VOICE", "Casual · sceptical · clear verdicts",
               "You talk like a friend who has tried everything. Every video ends with a clear buy-or-skip verdict."),
          note("YOUR CONTENT SURFACE", "YouTube long-form 2×/week · Shorts · X for launch takes",
               "Long reviews drive subscribers; Shorts bring new viewers. You post quick launch takes on X."),
          note("HOW OTHERS SEE YOU", "\"The reviewer who tells you to wait\"",
               "Viewers describe you as the one who talks them out of impulse buys. Brands see you as fair but tough."),
          note("YOUR AUDIENCE", "200K subs · 18-30 · 65% India",
               "Your audience is young, price-aware and mostly in India. Retention is highest on comparison videos."),
          note("YOUR RHYTHM", "Uploads Tue/Fri · monthly Q&A live",
               "You upload twice a week and go live once a month for questions. Edits usually run late on Thursdays.")}},
        {QStringLiteral("agency"),
         {note("WHO YOU ARE", "Nisha · founder · Vantor Marketing",
               "You founded Vantor and still lead its biggest accounts. Clients call you before they call their "
               "account manager."),
          note("WHAT YOU ARE BUILDING", "A D2C-focused agency · 14 clients · India + GCC",
               "You are building an agency that knows D2C better than generalist shops. Your thesis is that small "
               "brands need senior attention, not bigger retainers."),
          note("YOUR POSITIONING TODAY", "D2C specialists · senior-led · results reported weekly",
               "You pitch senior attention and weekly reporting. Clients stay for the reporting more than the ideas."),
          note("YOUR COMPETITIVE LANDSCAPE", "2 larger networks · 5 boutique rivals",
               "Two network agencies undercut you on large pitches. Five boutiques chase the same D2C founders you do."),
          note("YOUR ARC", "Brand manager → agency account lead → founder",
               "You managed brands in-house before running accounts at an agency. You started Vantor with two clients "
               "who followed you."),
          note("YOUR CLIENT PORTFOLIO", "14 clients · 9 India · 5 GCC · skincare, food, apparel",
               "Most clients are skincare, packaged food and apparel brands. The GCC clients are newer and growing "
               "fastest."),
          note("YOUR VOICE", "Confident · data-backed · brief",
               "You write like a strategist: a claim, a number, a recommendation. You rarely post about yourself."),
          note("YOUR CONTENT SURFACE", "LinkedIn weekly · client case posts",
               "Your LinkedIn is mostly client results and hiring posts. Case posts get the most inbound."),
          note("HOW THE INDUSTRY SEES YOU", "\"The D2C agency founders recommend\"",
               "Founders recommend you to each other in private groups. Larger brands do not yet know your name."),
          note("YOUR AUDIENCE", "~4K followers · D2C founders · marketers",
               "Your followers are founders and marketing leads of small brands. Many are past or prospective clients."),
          note("YOUR RHYTHM", "Monday client roll-up · monthly reports",
               "You review every client on Monday mornings and send reports in the first week of the month.")}},
        {QStringLiteral("poultry"),
         {note("WHO YOU ARE", "Gopal · Hillcrest Farms · multi-shed broiler",
               "You run Hillcrest Farms, a three-shed broiler operation. You know each shed's quirks by heart."),
          note("WHAT YOU ARE BUILDING", "Hillcrest Farms · 3 sheds · ~150K birds per batch",
               "You are building a steady, profitable broiler farm in Southgate. Your thesis is that margins are "
               "made in the sheds, not at the market."),
          note("YOUR POSITIONING TODAY", "Reliable supplier · clean sheds · fair weights",
               "Buyers know you for honest weights and on-time batches. You compete on reliability, not price."),
          note("YOUR REGIONAL MARKET", "Southgate cluster · 40+ farms · rates set weekly",
               "You sell into a cluster of more than forty farms where buyer rates move every week. A rate swing "
               "of a few rupees decides a batch's profit."),
          note("YOUR ARC", "Family farm → first shed 2016 → three sheds",
               "You took over the family land and built the first shed in 2016. The third shed opened two years ago."),
          note("YOUR OPERATIONS RHYTHM", "Hourly shed checks · daily feed log · 42-day batches",
               "Your supervisors check the sheds every hour and log feed daily. Batches run about forty-two days."),
          note("YOUR SUPPLIERS", "2 feed vendors · 1 chick hatchery · 1 vet",
               "You buy feed from two vendors and chicks from one hatchery. The second feed vendor is a hedge "
               "against late trucks."),
          note("YOUR CUSTOMERS", "3 regular traders · 1 processor",
               "Most birds go to three traders and one processing unit. They message you on WhatsApp more than they "
               "call."),
          note("WHAT DRIVES YOUR MARGINS", "Mortality at 3.2% (target 2.5%) · feed cost up 4%",
               "Your last three batches' margins compressed about ₹4/bird because of feed cost shifts and a "
               "mortality spike in batch 14. That is the operational watch."),
          note("WHAT YOU ARE PLANNING", "A fourth shed · sensor upgrades next year",
               "You plan a fourth shed and better climate sensors. Both depend on two good batches in a row.")}},
        {QStringLiteral("restaurant"),
         {note("WHO YOU ARE", "Manoj · owner · Café Marigold",
               "You own and run Café Marigold in Elm Quarter. You are on the floor most evenings."),
          note("WHAT YOU ARE BUILDING", "Café Marigold · casual dining · ~80 covers",
               "You are building a neighbourhood restaurant people return to every week. Your thesis is that regulars, "
               "not tourists, keep a restaurant alive."),
          note("YOUR POSITIONING TODAY", "Warm, reliable, mid-priced · family-friendly",
               "You are the place families book for birthdays. Prices sit in the middle of the quarter's range."),
          note("YOUR LOCAL COMPETITION", "6 cafés within 1 km · 2 opened this year",
               "Six cafés compete within walking distance, and two opened this year with heavy launch offers. Your "
               "weekday lunches felt it first."),
          note("YOUR ARC", "Hotel kitchen → catering → Café Marigold",
               "You cooked in hotel kitchens and ran a catering business before opening the café. The catering "
               "contacts still bring you group bookings."),
          note("YOUR CUSTOMERS", "~60% regulars · families on weekends · office lunches on weekdays",
               "Most covers come from regulars. Weekends are families; weekdays are office groups."),
          note("YOUR OPERATING RHYTHM", "Daily prep 7am · weekend double shifts",
               "Prep starts at seven and weekends run two full shifts. Menus change seasonally."),
          note("HOW PEOPLE REVIEW YOU", "4.5 average · praise for food and staff · complaints on waits",
               "Reviews praise the food and the staff by name. The low ones almost all mention waiting."),
          note("WHAT DRIVES YOUR LOVE", "The filter coffee · the Sunday thali · staff who remember names",
               "Guests write about the coffee and the Sunday thali. Being remembered by staff is mentioned in one "
               "review in five."),
          note("WHAT DRIVES YOUR FRICTION", "Weekend wait times · Sunday lunch staffing · AC feel",
               "Your 1-star reviews cluster around weekend wait times. Sunday lunch is one server short; that shows "
               "up in slowness complaints. Worth watching as you maintain quality.")}},
        {QStringLiteral("shop"),
         {note("WHO YOU ARE", "Anand · Lotus Tex · family clothing retail",
               "You run Lotus Tex with your family. You handle buying and your brother runs the floor."),
          note("WHAT YOU ARE BUILDING", "Lotus Tex · one store · a second on the way",
               "You are building a family clothing business into two stores. Your thesis is that a customer base "
               "travels with a trusted name."),
          note("YOUR POSITIONING TODAY", "Trusted family store · festive wear · fair prices",
               "Northfield knows you for festive wear at honest prices. Families have shopped with you for years."),
          note("YOUR LOCAL COMPETITION", "3 clothing stores nearby · 1 mall outlet",
               "Three independent stores and a mall outlet compete for your customers. Their festive sales set the "
               "season's pace."),
          note("YOUR ARC", "Father's shop → took over 2015 → expanding",
               "Your father opened the shop; you took it over in 2015. The second store is your first big move."),
          note("YOUR CUSTOMERS", "Families · festive buyers · ~200K monthly footfall",
               "Families shop with you for weddings and festivals. Footfall doubles in the festive months."),
          note("YOUR OPERATING RHYTHM", "Daily cash-up · weekly buying trips",
               "You close the cash every evening and buy stock weekly. Festive buying starts three months ahead."),
          note("WHAT DRIVES YOUR REVENUE", "Festive season ~45% · wedding orders · repeat families",
               "Almost half the year's revenue lands in the festive months. Wedding orders are the biggest single "
               "tickets."),
          note("WHAT YOU ARE PLANNING", "Second store in 4 months · customer list first",
               "The second store opens in about four months. You want a customer list ready before the shutters go "
               "up.")}},
        {QStringLiteral("saas"),
         {note("WHO YOU ARE", "Neha · head of sales · Metricly",
               "You lead Metricly's sales team across the US and India. You still run the largest deals yourself."),
          note("WHAT YOU ARE BUILDING", "Metricly · analytics SaaS · Series A",
               "You are building a repeatable enterprise sales motion after the Series A. Your thesis is that "
               "forecast honesty matters more than pipeline size."),
          note("YOUR POSITIONING TODAY", "Analytics for operations teams · fast to value",
               "Metricly sells on time to first insight. Your team leads with a two-week pilot."),
          note("YOUR MARKET LANDSCAPE", "2 category leaders · 4 challengers · you",
               "Two large vendors dominate enterprise deals, and four challengers fight for the mid-market. You win "
               "most when the buyer is an operations team."),
          note("YOUR ARC", "AE → sales manager → head of sales",
               "You carried a quota for six years before managing a team. You joined Metricly as its first sales "
               "hire."),
          note("YOUR PIPELINE", "23 active opps · avg $80K · 47-day median cycle",
               "Pipeline shape is healthy but stage-4 stuck rate has been creeping up over the last quarter. Your "
               "forecast confidence improves noticeably after stage 5."),
          note("YOUR TEAM", "12 people · 8 AEs · 4 SDRs · US + India",
               "Your team splits across two time zones. Handoffs between them are where deals lose days."),
          note("YOUR OPERATING RHYTHM", "Daily stand-up · weekly forecast · monthly QBR",
               "You run a daily stand-up and a Friday forecast call. Quarterly reviews decide territory changes."),
          note("WHAT DRIVES YOUR HEALTH", "Stage-4 conversion · champion stability · pilot success",
               "Deals that clear a pilot close at twice the rate. Losing a champion is your most common cause of a "
               "slip."),
          note("HOW THE INDUSTRY SEES YOU", "\"The challenger ops teams like\"",
               "Analysts list Metricly as a promising challenger. Buyers describe the sales team as responsive.")}},
    };
    // The answer for an id the table lacks: a single finding, wrapped in a list so that callers
    // treat it like the others. It is static because the function returns a reference; a local
    // list would be destroyed on return and leave that reference dangling.
    static const QList<LabFinding> fallback = {
        note("WHO YOU ARE", "I'm still getting to know you",
             "Once research finishes I will write a few short notes here so you can see exactly what I learned. Edit "
             "any that look off.")};
    // A lookup that neither inserts nor copies. Indexing a const hash with [] would return the
    // list by value, and a reference to that temporary could not be handed back to the caller.
    const auto it = notes.constFind(personaId);
    // The end test comes before it.value(), since an end iterator points at no entry. Both
    // branches are const lists that live in static storage, so the expression yields a reference
    // to one of them and makes no temporary. For "shop" that is the nine findings in the table;
    // for an unknown id it is the one-item fallback.
    return it == notes.constEnd() ? fallback : it.value();
}
