#include "models/help_content.h"

#include "config/brand_config.h"

#include <QList>
#include <QPair>

const QStringList& helpTopicNames()
{
    static const QStringList names = {
        QStringLiteral("goalsStrategy"), QStringLiteral("watching"),       QStringLiteral("dashboard"),
        QStringLiteral("checkIns"),      QStringLiteral("messaging"),      QStringLiteral("office"),
        QStringLiteral("publishing"),    QStringLiteral("teamSupporters"), QStringLiteral("analytics"),
        QStringLiteral("ads"),           QStringLiteral("personalizing"),  QStringLiteral("research"),
        QStringLiteral("documents"),     QStringLiteral("creating"),       QStringLiteral("accounts")};
    return names;
}

std::optional<QString> routeToHelpTopic(const QString& route)
{
    static const QList<QPair<QString, QString>> prefixes = {
        {"/goals", "goalsStrategy"},
        {"/strategies", "goalsStrategy"},
        {"/decisions", "goalsStrategy"},
        {"/input-streams", "watching"},
        {"/subjects", "watching"},
        {"/profile/competitors", "watching"},
        {"/profile/operates-subjects", "watching"},
        {"/mentions", "watching"},
        {"/audit", "watching"},
        {"/dashboard", "dashboard"},
        {"/updates", "dashboard"},
        {"/your-activity", "dashboard"},
        {"/digests", "checkIns"},
        {"/digest", "checkIns"},
        {"/messaging", "messaging"},
        {"/tasks", "office"},
        {"/calendar", "office"},
        {"/notes", "office"},
        {"/broadcast", "publishing"},
        {"/reviews", "publishing"},
        {"/profile/instructions", "publishing"},
        {"/team", "teamSupporters"},
        {"/my-leaders", "teamSupporters"},
        {"/my-supporters", "teamSupporters"},
        {"/contacts", "teamSupporters"},
        {"/associates", "teamSupporters"},
        {"/mendara-card", "teamSupporters"},
        {"/analytics", "analytics"},
        {"/reports", "analytics"},
        {"/ads", "ads"},
        {"/profile/playbooks", "personalizing"},
        {"/profile/memory", "personalizing"},
        {"/profile/research-context", "research"},
        {"/documents", "documents"},
        {"/profile/brand-kit", "creating"},
        {"/profile/what-i-make", "creating"},
        {"/settings/accounts", "accounts"},
    };
    for (const auto& [prefix, topic] : prefixes) {
        if (route == prefix || route.startsWith(prefix + QLatin1Char('/')) || route.startsWith(prefix + QLatin1Char('?')))
            return topic;
    }
    return std::nullopt;
}

namespace {
struct HelpTopicInfo {
    const char* label;
    const char* icon;
};
// A label's "{assistant}" is the assistant's name in the brand the app runs as.
QString namingTheAssistant(QString label) { return label.replace(QLatin1String("{assistant}"), BrandConfig::assistantName()); }

const HelpTopicInfo& helpTopicInfo(HelpTopic topic)
{
    static const HelpTopicInfo infos[] = {
        {"Goals & strategy", "assets/icons/target.svg"},
        {"Watching & alerts", "assets/icons/ui_eye.svg"},
        {"Dashboard", "assets/icons/home.svg"},
        {"Check-ins", "assets/icons/automated.svg"},
        {"Messaging", "assets/icons/messaging.svg"},
        {"Tasks & calendar", "assets/icons/office.svg"},
        {"Publishing", "assets/icons/post.svg"},
        {"Team & supporters", "assets/icons/team.svg"},
        {"Analytics", "assets/icons/analytics.svg"},
        {"Ads", "assets/icons/campaign.svg"},
        {"Personalizing {assistant}", "assets/icons/personalized.svg"},
        {"Research", "assets/icons/article.svg"},
        {"Documents", "assets/icons/documents.svg"},
        {"Things {assistant} makes for you", "assets/icons/magic.svg"},
        {"Accounts", "assets/icons/account.svg"},
    };
    return infos[int(topic)];
}
}  // namespace

QString helpTopicName(HelpTopic topic) { return helpTopicNames().at(int(topic)); }
QString helpTopicLabel(HelpTopic topic) { return namingTheAssistant(QString::fromUtf8(helpTopicInfo(topic).label)); }
QString helpTopicIcon(HelpTopic topic) { return QString::fromLatin1(helpTopicInfo(topic).icon); }

std::optional<HelpTopic> helpTopicFromName(const QString& name)
{
    const qsizetype i = helpTopicNames().indexOf(name);
    return i < 0 ? std::nullopt : std::optional(HelpTopic(i));
}

// The compiled-in catalogue: 35 prompts and 5 how-tos, in display order.

const QList<HelpPrompt>& helpPrompts()
{
    static const QList<HelpPrompt> prompts = {
        {QStringLiteral("How do I set a goal I'm driving toward?"),
         {QStringLiteral("Set me a goal to reach 25,000 followers on X by 31 December, and track my progress."),
          QStringLiteral("I want monthly revenue at ₹10 lakh within two quarters. Make that a goal and keep an eye on it.")},
         {HelpTopic::goalsStrategy}},
        {QStringLiteral("How do I build a strategy to get there?"),
         {QStringLiteral("Help me build a strategy to hit my follower goal. Ask me whatever you need first."),
          QStringLiteral("Draft a 90-day plan to grow my audience, then walk me through it.")},
         {HelpTopic::goalsStrategy}},
        {QStringLiteral("How do I get you to watch a rival?"),
         {QStringLiteral("Start tracking <competitor> as a competitor and summarize what they are saying each week."),
          QStringLiteral("Keep an eye on <competitor> and tell me the moment they change pricing or launch something new.")},
         {HelpTopic::watching}},
        {QStringLiteral("How do I set a rule for when to alert me?"),
         {QStringLiteral("If anyone in the press mentions me, tell me right away."),
          QStringLiteral("When an important client emails and I haven't replied within a day, nudge me.")},
         {HelpTopic::watching}},
        {QStringLiteral("How do I follow a topic or a person?"),
         {QStringLiteral("Follow the topic 'AI regulation in India' and surface anything worth my attention."),
          QStringLiteral("Track @<handle> and let me know when they post something relevant to us.")},
         {HelpTopic::watching}},
        {QStringLiteral("How do I get you to watch a new source?"),
         {QStringLiteral("Start watching my YouTube channel and flag comments worth a reply."),
          QStringLiteral("Watch the news for <topic> and pull anything important into my feed.")},
         {HelpTopic::watching}},
        {QStringLiteral("How do I add something to my dashboard?"),
         {QStringLiteral("Add a widget to my dashboard that tracks mentions of <brand or @handle>."),
          QStringLiteral("Put a widget on my dashboard showing how my latest posts are performing.")},
         {HelpTopic::dashboard}},
        {QStringLiteral("How do I get a regular brief?"),
         {QStringLiteral("Give me a morning brief every day at 7am: what is new and what needs me."),
          QStringLiteral("Every Friday at 5pm, summarize the week across my accounts and email it to me.")},
         {HelpTopic::checkIns}},
        {QStringLiteral("How do I get you to send an email?"),
         {QStringLiteral("Draft an email to <name> about <topic> and send it once I approve.")},
         {HelpTopic::messaging}},
        {QStringLiteral("How do I send a WhatsApp or a text?"),
         {QStringLiteral("Send a WhatsApp to <name> letting them know <...>."), QStringLiteral("Text <name>: <message>.")},
         {HelpTopic::messaging}},
        {QStringLiteral("How do I reply to comments on my posts?"),
         {QStringLiteral("Draft replies to the latest comments on my newest post.")},
         {HelpTopic::messaging}},
        {QStringLiteral("How do I get you to add a task?"),
         {QStringLiteral("Add a task to follow up with <name> tomorrow morning.")},
         {HelpTopic::office}},
        {QStringLiteral("How do I schedule a meeting?"),
         {QStringLiteral("Schedule a 30-minute call with <name> next Tuesday afternoon.")},
         {HelpTopic::office}},
        {QStringLiteral("How do I save a contact?"),
         {QStringLiteral("Save <name> as a contact: <email or phone>.")},
         {HelpTopic::office}},
        {QStringLiteral("How do I get you to draft content in my voice?"),
         {QStringLiteral("Write me three tweet options about <topic> in my voice."),
          QStringLiteral("Draft a LinkedIn post announcing <news>.")},
         {HelpTopic::publishing}},
        {QStringLiteral("How do I post to all my accounts at once?"),
         {QStringLiteral("Post this across all my accounts: <message>.")},
         {HelpTopic::publishing}},
        {QStringLiteral("How do I make a video of myself?"),
         {QStringLiteral("Make a short video of me saying: <script>.")},
         {HelpTopic::publishing}},
        {QStringLiteral("How do I invite a supporter?"),
         {QStringLiteral("Invite <name> to support me and send them my join link.")},
         {HelpTopic::teamSupporters}},
        {QStringLiteral("How do I add someone to my team?"),
         {QStringLiteral("Add <email> to my team as an editor.")},
         {HelpTopic::teamSupporters}},
        {QStringLiteral("How do I check how my posts are doing?"),
         {QStringLiteral("How are my posts doing this week: reach and engagement?")},
         {HelpTopic::analytics}},
        {QStringLiteral("How do I get a performance report?"),
         {QStringLiteral("Put together a report on my social performance this month.")},
         {HelpTopic::analytics}},
        {QStringLiteral("How do I keep on top of my paid ads?"),
         {QStringLiteral("Show me how my ad campaigns are performing and where I am overspending.")},
         {HelpTopic::ads}},
        {QStringLiteral("How do I adjust an ad campaign?"),
         {QStringLiteral("Cut the budget on my worst-performing campaign by half.")},
         {HelpTopic::ads}},
        {QStringLiteral("How do I teach you a rule to always follow?"),
         {QStringLiteral("Remember: never schedule meetings before 11am."),
          QStringLiteral("Always write my posts in a punchy, no-emoji voice.")},
         {HelpTopic::personalizing}},
        {QStringLiteral("How do I tell you about myself?"),
         {QStringLiteral("Here is what I do and who I serve: <...>. Keep this in mind whenever you act for me.")},
         {HelpTopic::personalizing}},
        {QStringLiteral("How do I get a deep-dive briefing?"),
         {QStringLiteral("Do deep research on <topic> and give me a briefing I can act on.")},
         {HelpTopic::research}},
        {QStringLiteral("How do I see what's being said right now?"),
         {QStringLiteral("What are people saying about <topic> across news and social right now?")},
         {HelpTopic::research}},
        {QStringLiteral("How do I get you to read a file?"),
         {QStringLiteral("Read this PDF and pull out the key points.")},
         {HelpTopic::documents}},
        {QStringLiteral("How do I turn my numbers into something I can share?"),
         {QStringLiteral("Turn my latest numbers into a one-page summary I can share.")},
         {HelpTopic::documents}},
        {QStringLiteral("How do I get you to draft a report or memo?"),
         {QStringLiteral("Draft a one-page performance summary for last month and share it with me when done."),
          QStringLiteral("Write me a briefing memo on <topic>. Keep it short and punchy."),
          QStringLiteral("Change the intro of that report to focus on <point>. It updates the same document.")},
         {HelpTopic::creating}},
        {QStringLiteral("How do I get a proposal or letter on my letterhead?"),
         {QStringLiteral("Put together a proposal for <client or project> on my letterhead."),
          QStringLiteral("Draft a follow-up letter to <name> and format it on my branded letterhead.")},
         {HelpTopic::creating}},
        {QStringLiteral("How do I turn a topic into a slide deck?"),
         {QStringLiteral("Build me a deck on <topic> using my PowerPoint template. Keep it to ten slides."),
          QStringLiteral("Pull together a pitch for <audience> and put it on my slide template.")},
         {HelpTopic::creating}},
        {QStringLiteral("How do I ask for an image or graphic?"),
         {QStringLiteral("Make me an image of <description>."),
          QStringLiteral("Refine the last image: <what to change>. Apply my brand colours.")},
         {HelpTopic::creating}},
        {QStringLiteral("How do I make a meme?"),
         {QStringLiteral("Make me a meme. Top text: <first line>. Bottom text: <second line>.")},
         {HelpTopic::creating}},
        {QStringLiteral("How do I get a voice clip in my own voice?"),
         {QStringLiteral("Record a short voice clip of me saying: <your script here>.")},
         {HelpTopic::creating}},
    };
    return prompts;
}

const QList<HelpHowTo>& helpHowTos()
{
    // Built again only when the brand (and so the assistant's name) has changed since, as in tests.
    static QString builtFor;
    static QList<HelpHowTo> howTos;
    const QString assistant = BrandConfig::assistantName();
    if (!howTos.isEmpty() && builtFor == assistant)
        return howTos;
    builtFor = assistant;
    howTos = {
        {QStringLiteral("Onboarding your supporters"),
         QStringLiteral("Bring your team and supporters on board with a one-pager they can scan or tap to join you."),
         {QStringLiteral(
              "Tap 'Get my invite PDF' below. I'll build you a one-pager with your name, your join link, and a QR code."),
          QStringLiteral("Share it with your team over WhatsApp, email, or print."),
          QStringLiteral("Anyone who scans the QR or opens the link joins as your supporter."),
          QStringLiteral("You approve each request and choose how much access they get.")},
         {HelpTopic::teamSupporters},
         HelpAction{QStringLiteral("Get my invite PDF"), HelpActionKind::supporterPdf}},
        {QStringLiteral("Connecting your accounts"),
         QStringLiteral("Link the accounts I work through so I can read and act on your behalf."),
         {QStringLiteral("Go to Setup, then Connected Accounts."),
          QStringLiteral("Pick the account you want to link: Gmail, Outlook, your socials, WhatsApp, payments, and more."),
          QStringLiteral("Sign in when the provider asks. I only get the access you approve."),
          QStringLiteral("Once linked, ask me in chat, like \"What is on my calendar tomorrow?\"")},
         {HelpTopic::accounts},
         std::nullopt},
        {QStringLiteral("Managing your team"),
         QStringLiteral("Invite people, set their roles, and control what they can see."),
         {QStringLiteral("Open People, then Team."),
          QStringLiteral("Invite someone by email and pick their role: admin, editor, or viewer."),
          QStringLiteral("Choose which areas they can see and act in."),
          QStringLiteral("They get an invite to join. Change roles or remove access anytime.")},
         {HelpTopic::teamSupporters},
         std::nullopt},
        {QStringLiteral("Setting up your dashboard"),
         QStringLiteral("Tell me what you want to keep an eye on and I will put it front and center."),
         {QStringLiteral("Open your Dashboard."),
          QStringLiteral("Ask me in chat for what you want to see, like \"Add a widget that tracks mentions of my brand.\""),
          QStringLiteral("I set it up and it appears on your dashboard."),
          QStringLiteral("Widgets show up when they have something worth your attention.")},
         {HelpTopic::dashboard},
         std::nullopt},
        {QStringLiteral("Setting up your Brand Kit"),
         QStringLiteral("Upload your logo, colours, and document templates once. ") + assistant +
             QStringLiteral(" pulls from them whenever you ask for something on brand."),
         {QStringLiteral("Go to What I Know About You, then Brand Kit."),
          QStringLiteral("Upload your logo and add your primary and secondary brand colours."),
          QStringLiteral("Upload your letterhead template (.docx) and PowerPoint master (.pptx) so ") + assistant +
              QStringLiteral(" puts proposals and decks on them."),
          QStringLiteral("Save. ") + assistant +
              QStringLiteral(" uses your default kit automatically. Add more kits for different brands or product lines.")},
         {HelpTopic::creating, HelpTopic::personalizing},
         std::nullopt},
    };
    return howTos;
}
