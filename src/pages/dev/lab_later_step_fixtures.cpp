/*
 * Prepares what the connection, strategize, ratify and report steps show, as maps and lists for
 * QML. The lab functions supply the data; this class adds the wording that depends on the mode and
 * settles which icon and colour each item gets. Two helpers are shared: ratifyConfig() makes both
 * account and topic chips through chip(), and neutralIcon() is the last resort for chips and
 * report subjects alike. Several methods have the same name as the free function they wrap, so
 * those calls need the leading "::".
 */
#include "pages/dev/lab_later_step_fixtures.h"

#include "pages/dev/lab_connection_grants.h"
#include "pages/dev/lab_dashboard_report.h"
#include "pages/dev/lab_personas.h"
#include "pages/dev/lab_ratify.h"
#include "pages/dev/lab_strategize.h"
#include "theme/provider_icons.h"

namespace {
// Reduces the mode to one yes or no for the text choices below. A mode that does not parse as
// reonboarding gets the first-time wording.
bool reonboarding(const QString& mode) { return onboardingModeFrom(mode) == OnboardingMode::reonboarding; }
}  // namespace

QVariantList LabLaterStepFixtures::goalConnections(const QString& personaId) const
{
    QVariantList out;
    // Inside this method the bare name means the method itself; the "::" reaches the free function
    // that returns the structs.
    for (const auto& g : ::goalConnections(personaId)) {
        QVariantList asks;
        for (const auto& a : g.asks)
            asks << connectionAskToVariant(a);
        // The heading is sent beside the plain name, so QML does not have to build the prefix or
        // the capitals itself.
        out << QVariantMap{{QStringLiteral("goalName"), g.goalName},
                           {QStringLiteral("heading"), goalGroupHeading(g.goalName)},
                           {QStringLiteral("asks"), asks}};
    }
    return out;
}

// Builds the groups again from the id, so QML can ask before or without calling goalConnections().
// The answer fits that list because both start from the same function.
bool LabLaterStepFixtures::goalConnectionsHaveAsks(const QString& personaId) const
{
    return ::goalConnectionsHaveAsks(::goalConnections(personaId));
}

QString LabLaterStepFixtures::connectionsLead(const QString& mode) const
{
    return reonboarding(mode) ? QStringLiteral("Based on the Goals you added, I need a few more. Skip any you're not ready for.")
                              : QStringLiteral("Based on the Goals you picked, I need these to do my job. You can skip any — "
                                               "I'll do what I can with what I have.");
}

QString LabLaterStepFixtures::nothingNewNote(const QString& mode) const
{
    return reonboarding(mode) ? QStringLiteral("Your existing connections cover every Goal you added.")
                              : QStringLiteral("The accounts you connected earlier cover every Goal you picked.");
}

// The default is an index into the options of the same question, so the options must go out in
// their original order.
QVariantList LabLaterStepFixtures::questionsFor(const QString& personaId) const
{
    QVariantList out;
    for (const auto& q : ::questionsFor(personaId))
        out << QVariantMap{{QStringLiteral("question"), q.question},
                           {QStringLiteral("options"), q.options},
                           {QStringLiteral("defaultIndex"), q.defaultIndex},
                           {QStringLiteral("reasoning"), q.reasoning},
                           {QStringLiteral("source"), q.source}};
    return out;
}

// Without the "::" this would still compile, but the method would call itself without end.
QString LabLaterStepFixtures::currentGoalName(const QString& personaId) const { return ::currentGoalName(personaId); }

QString LabLaterStepFixtures::composingLead(const QString& mode) const
{
    return reonboarding(mode)
               ? QStringLiteral("I'm composing your plan with everything I've learned about you since the last time.")
               : QStringLiteral("This is the moment I shape into a plan. I'm looking at your Goals, your "
                                "profile, and your audience to compose what I'd put in motion for you.");
}

QStringList LabLaterStepFixtures::composingCaptions() const { return ::composingCaptions(); }

QString LabLaterStepFixtures::composingTitle() const { return labAssistantName() + QStringLiteral(" is composing your plan."); }

// Gives a picture to keys that are not drawn as a brand. chip() passes platforms and topic kinds,
// and other methods pass a fixed key such as "trend".
QString LabLaterStepFixtures::neutralIcon(const QString& key) const
{
    static const QList<QPair<const char*, const char*>> icons{
        {"news", "ui_newspaper.svg"},         {"keyword", "ui_hash.svg"},   {"keyword-intent", "target.svg"},
        {"keyword-competitor", "ui_eye.svg"}, {"trend", "ui_trending.svg"}, {"business-app", "ui_briefcase.svg"},
        {"shopify", "ui_board.svg"},          {"unsupported", "setup.svg"},
    };
    // Keys are compared whole, so "keyword-intent" does not stop at "keyword" and the order of the
    // pairs is free. An unlisted key falls through to the link icon, so the result is never empty.
    for (const auto& [k, icon] : icons)
        if (key == QLatin1String(k))
            return QStringLiteral("assets/icons/") + QString::fromLatin1(icon);
    return QStringLiteral("assets/icons/link.svg");
}

// Makes one chip from a key and a label. Whether the platform is branded decides the colour, and
// whether it also has an icon asset decides the icon and its tint. For an unbranded "trend" the
// colours are empty, the icon is "assets/icons/ui_trending.svg" and iconTinted is false.
QVariantMap LabLaterStepFixtures::chip(const QString& platform, const QString& label) const
{
    const bool branded = isBrandedChipPlatform(platform);
    // The asset is looked up for branded platforms only, so an unbranded key gets the neutral
    // glyph even if an asset exists under its name.
    const QString asset = branded ? providerIconAsset(platform) : QString();
    return {{QStringLiteral("label"), label},
            {QStringLiteral("platform"), platform},
            {QStringLiteral("branded"), branded},
            {QStringLiteral("color"), branded ? labProviderBrandColor(platform) : QString()},
            // X's near-black reads on the light card only; on the dark one its mark is drawn light.
            {QStringLiteral("colorDark"), platform == QLatin1String("twitter") || platform == QLatin1String("x")
                                              ? QStringLiteral("#E7E9EA")
                                          : branded ? labProviderBrandColor(platform)
                                                    : QString()},
            // A branded chip whose platform has no icon asset falls back to the neutral glyph, untinted.
            {QStringLiteral("icon"), asset.isEmpty() ? neutralIcon(platform) : asset},
            {QStringLiteral("iconTinted"), !asset.isEmpty()}};
}

QVariantMap LabLaterStepFixtures::ratifyConfig(const QString& personaId) const
{
    // The local copy keeps the whole configuration alive while the loops below refer to its parts.
    const RatifyConfig c = ratifyConfigFor(personaId);
    QVariantList accountGroups;
    for (const auto& g : c.accountGroups) {
        QVariantList chips;
        // Each account brings its own platform, so the chips of one group can have different icons
        // and colours.
        for (const auto& a : g.accounts)
            chips << chip(a.platform, a.name);
        accountGroups << QVariantMap{{QStringLiteral("label"), g.label},
                                     {QStringLiteral("chips"), chips},
                                     {QStringLiteral("note"), g.note.value_or(QString())}};
    }
    QVariantList topicGroups;
    for (const auto& g : c.topicGroups) {
        QVariantList chips;
        // Topics have no platform of their own: the kind of the group stands in for it, so the
        // chips of one group look alike and differ in their label only.
        for (const auto& t : g.topics)
            chips << chip(g.kind, t);
        topicGroups << QVariantMap{
            {QStringLiteral("label"), g.label}, {QStringLiteral("kind"), g.kind}, {QStringLiteral("chips"), chips}};
    }
    QVariantList actions;
    for (const auto& a : c.actions)
        actions << QVariantMap{{QStringLiteral("label"), a.label}, {QStringLiteral("text"), a.text}};
    QVariantList reports;
    // The enum is turned into a name with a two-way choice, so a further ReportKind would go out
    // as "smAudit" until it gets a case here. Title and description follow from the kind; only the
    // tag is stored with the report.
    for (const auto& r : c.reports)
        reports << QVariantMap{{QStringLiteral("kind"), r.kind == ReportKind::mentionsDossier ? QStringLiteral("mentionsDossier")
                                                                                              : QStringLiteral("smAudit")},
                               {QStringLiteral("title"), reportTitle(r.kind)},
                               {QStringLiteral("description"), reportDescription(r.kind)},
                               {QStringLiteral("tag"), r.tag}};
    // Texts that are not set go out as "", so QML can hide a part by testing for empty text.
    return {{QStringLiteral("ribbon"), c.ribbon},
            {QStringLiteral("heroTitle"), c.heroTitle},
            {QStringLiteral("heroSubtitle"), c.heroSubtitle.value_or(QString())},
            {QStringLiteral("intro"), c.intro},
            {QStringLiteral("accountGroups"), accountGroups},
            {QStringLiteral("whyAccounts"), c.whyAccounts.value_or(QString())},
            {QStringLiteral("topicGroups"), topicGroups},
            // With no topic groups the topics' reason does not show either.
            {QStringLiteral("whyTopics"), c.topicGroups.isEmpty() ? QString() : c.whyTopics.value_or(QString())},
            {QStringLiteral("cadence"), c.cadence},
            {QStringLiteral("actions"), actions},
            {QStringLiteral("reports"), reports},
            {QStringLiteral("whyItWorks"), c.whyItWorks},
            {QStringLiteral("trendIcon"), neutralIcon(QStringLiteral("trend"))}};
}

QString LabLaterStepFixtures::ratifyRibbonCaption() const { return ::ratifyRibbonCaption(); }

QVariantMap LabLaterStepFixtures::reportContent(const QString& personaId) const
{
    // An id without a report gives the "b2b-founder" one, so QML receives a filled report here
    // even for an unknown persona.
    const ReportContent content = reportContentFor(personaId);
    QVariantList subjects;
    for (const auto& s : content.subjects) {
        // A platform with an icon asset shows that asset; otherwise the subject's own icon, or the
        // ratify step's keyword glyph.
        const QString asset = s.platform.isEmpty() ? QString() : providerIconAsset(s.platform);
        // The choices run from provider asset to own icon to keyword glyph, and the first that is
        // not empty wins. "Petalhaus (competitor)" has no platform, so it keeps
        // "assets/icons/ui_eye.svg".
        const QString icon = !asset.isEmpty() ? asset : !s.icon.isEmpty() ? s.icon : neutralIcon(QStringLiteral("keyword"));
        // iconIsAsset is true only when the picture came from the provider's set. A subject's own
        // icon gives false, although it is a file under assets as well.
        subjects << QVariantMap{{QStringLiteral("title"), s.title},
                                {QStringLiteral("lines"), s.lines},
                                {QStringLiteral("icon"), icon},
                                {QStringLiteral("iconIsAsset"), !asset.isEmpty()}};
    }
    return {{QStringLiteral("subjects"), subjects}, {QStringLiteral("draft"), content.draft}};
}

QString LabLaterStepFixtures::warmingUpTitle() const
{
    return labAssistantName() + QStringLiteral(" is warming up — first report incoming.");
}

// All the texts hang on one flag, so title, lead and footer cannot mix the two wordings. The flag
// is sent along too, so QML can adapt its layout without parsing the mode again.
QVariantMap LabLaterStepFixtures::reportLandedTexts(const QString& mode) const
{
    const bool first = !reonboarding(mode);
    return {{QStringLiteral("first"), first},
            {QStringLiteral("title"), first ? QStringLiteral("Here's what I noticed in the last 24 hours.")
                                            : QStringLiteral("Here's what I noticed since yesterday.")},
            {QStringLiteral("lead"),
             first ? QStringLiteral("Your first Yesterday Report. From now on, you'll get one of these every morning.")
                   : QStringLiteral("You'll see your fresh report every morning.")},
            {QStringLiteral("footer"), first ? QStringLiteral("I'll surface a new report every morning.")
                                             : QStringLiteral("A new report lands every morning.")}};
}
