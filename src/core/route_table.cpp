/*
 * Turns a location string into the stack of pages to show. Small builder functions put together
 * two tables of route definitions, one full-screen and one for the shell. resolveLocation matches
 * a location against the first table and then the second, asks globalRedirect and the matched
 * routes whether to go elsewhere, and starts again with the new location until nothing redirects.
 * Only then does it read each page's inputs and let the route's build function adjust the page.
 * Table order matters, since the first route that fits the whole location wins. The last functions
 * name a page for display and mask query values.
 */
#include "core/route_table.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace {
using T = PageTransition;
using In = RouteInput;

// A page input taken from a ":key" segment of the path and handed over as `name`. With the
// default, invalid fallback, readInputs leaves the input out altogether when the parameter was not
// captured.
In P(const QString& name, const QString& key, QVariant fallback = {}) { return {name, In::param, key, std::move(fallback), {}}; }
In P(const QString& key) { return P(key, key); }
// The same for a query value. The fallback stands in only when the key is absent: "?key=" counts
// as given and yields an empty string.
In Q(const QString& name, const QString& key, QVariant fallback = {}) { return {name, In::query, key, std::move(fallback), {}}; }
In Q(const QString& key) { return Q(key, key); }
// The constant travels in the fallback slot. readInputs reads no source for this kind, so its
// value is still invalid when the fallback is applied.
In C(const QString& name, QVariant value) { return {name, In::constant, {}, std::move(value), {}}; }
// The whole extra, whatever its type, because an empty type name skips the check in readInputs.
// Only the innermost page of a location gets the extra.
In X(const QString& name) { return {name, In::extra, {}, {}, {}}; }
// The extra only when it holds the record the page is built with.
In X(const QString& name, const QByteArray& type) { return {name, In::extra, {}, {}, type}; }
// One entry of an extra that is a QVariantMap. An extra of another type is treated as an empty
// map, so the page then gets the fallback.
In XK(const QString& key, QVariant fallback) { return {key, In::extraKey, key, std::move(fallback), {}}; }

// `path` may be written with or without a leading slash, since matching compares segments and
// drops empty ones. The tables write top-level routes with it and children, whose path continues
// the parent's, without it.
RouteDef page(const QString& path, const QString& pageId, T transition, QList<In> inputs = {})
{
    RouteDef r;
    r.path = path;
    r.pageId = pageId;
    r.transition = transition;
    r.inputs = std::move(inputs);
    return r;
}
// `r` redirected as `kind` says, with the guard key and the target that kind reads.
RouteDef redirected(RouteDef r, RedirectKind kind, const QString& key, const QString& target)
{
    // All three fields are overwritten, so a route has one redirect rule at a time: wrapping a
    // route in a second helper replaces the rule the first one set.
    r.redirect = kind;
    r.guardKey = key;
    r.redirectTarget = target;
    return r;
}
// The target stays empty because the answer comes from ctx.checkRoutePermission, which is asked
// with `key` and names the place to go, or gives nothing to let the route stand.
RouteDef guarded(RouteDef r, const QString& key) { return redirected(std::move(r), RedirectKind::guard, key, {}); }
RouteDef fixedRedirect(const QString& path, const QString& target)
{
    // The empty page id marks a route that shows nothing itself. resolveLocation leaves such a
    // level out of the page chain.
    return redirected(page(path, {}, T::standard), RedirectKind::fixed, {}, target);
}
RouteDef guardThenDefault(const QString& path, const QString& key, const QString& target)
{
    // The guard's answer comes first, and the target is used when the guard has none, so this
    // route always answers with some location and needs no page id.
    return redirected(page(path, {}, T::standard), RedirectKind::guardThenDefault, key, target);
}
RouteDef unlessExtra(RouteDef r, const QString& target)
{
    // The target may repeat ":name" segments of the route's own path. resolveLocation fills them
    // from the captured parameters, which it does for this redirect kind only.
    return redirected(std::move(r), RedirectKind::withoutExtra, {}, target);
}
// A page that, reached itself in a wide window, goes to `target` instead.
RouteDef byWidth(RouteDef r, const QString& target) { return redirected(std::move(r), RedirectKind::width, {}, target); }
RouteDef withChildren(RouteDef r, std::vector<RouteDef> children)
{
    // Replaces the children already set. A parent's guard is also asked when a child is opened,
    // because resolveLocation walks the matched chain from the outside in; a width or
    // missing-extra redirect on the parent is not applied then.
    r.children = std::move(children);
    return r;
}
RouteDef withBuild(RouteDef r, std::function<void(ResolvedPage&, const RouteContext&)> build)
{
    // The function runs last, after the inputs have been read, so it may change the page id and
    // rewrite or remove inputs. It runs for the route's own level, even when that level is only
    // the parent of the page asked for.
    r.build = std::move(build);
    return r;
}
// Routes that all ask the guard `key` (their children keep their own).
std::vector<RouteDef> guardedAll(const QString& key, std::vector<RouteDef> routes)
{
    // Guarding overwrites a redirect the route already had, so a fixed or default redirect has to
    // stay outside these lists. That is why "/reports" stands apart from the guarded report pages.
    for (RouteDef& r : routes)
        r = guarded(std::move(r), key);
    return routes;
}
// A run of pages with the same transition and no inputs, as path and page id.
std::vector<RouteDef> pages(T transition, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::vector<RouteDef> out;
    for (const auto& [path, pageId] : rows)
        out.push_back(page(QString::fromUtf8(path), QString::fromUtf8(pageId), transition));
    return out;
}
// A run of fixed redirects, as path and target.
std::vector<RouteDef> redirects(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    std::vector<RouteDef> out;
    for (const auto& [path, target] : rows)
        out.push_back(fixedRedirect(QString::fromUtf8(path), QString::fromUtf8(target)));
    return out;
}
// The sections of a table joined, in the order they are tried.
std::vector<RouteDef> inOrder(std::initializer_list<std::vector<RouteDef>> sections)
{
    std::vector<RouteDef> out;
    // The elements of an initializer_list are const, so the routes are copied here rather than
    // moved. The cost is paid once, when RouteTable::app builds the table.
    for (const auto& section : sections)
        out.insert(out.end(), section.begin(), section.end());
    return out;
}

// The topics "/profile/help" accepts in its query. The build function of that route drops a topic
// that is not listed, so a new topic has to be added here before a link can open it.
const QStringList kHelpTopics = {QStringLiteral("goalsStrategy"), QStringLiteral("watching"),       QStringLiteral("dashboard"),
                                 QStringLiteral("checkIns"),      QStringLiteral("messaging"),      QStringLiteral("office"),
                                 QStringLiteral("publishing"),    QStringLiteral("teamSupporters"), QStringLiteral("analytics"),
                                 QStringLiteral("ads"),           QStringLiteral("personalizing"),  QStringLiteral("research"),
                                 QStringLiteral("documents"),     QStringLiteral("creating"),       QStringLiteral("accounts")};

// Routes tried before the shell's; their pages come out with inShell false. A route here must fit
// the whole location to win, so "/onboarding/vertical" is found in this table while plain
// "/onboarding" falls through to the shell table.
std::vector<RouteDef> fullScreenRoutes()
{
    const QString research = QStringLiteral("research");
    const QString background = QStringLiteral("personal_background");
    return inOrder({
        {page("/login", "LoginScreen", T::standard),
         page("/collect-email", "CollectEmailPage", T::standard, {Q("stateKey", "state", QString())}),
         page("/contact", "ContactUsPage", T::platformAware), fixedRedirect("/help", "/contact"),
         page("/reset-password", "ResetPasswordScreen", T::standard,
              {Q("email", "email", QString()), Q("token", "token", QString())}),
         page("/support-join/:cardId", "SupportJoinPage", T::platformAware, {P("cardId")}),
         page("/support/join/:cardId", "SupportJoinPage", T::platformAware, {P("cardId")}),
         page("/support/enter", "SupportUrlEntryPage", T::platformAware),
         page("/post-auth-choice", "FlowChoicePage", T::fade, {Q("intended", "intended", QString())})},
        pages(T::fade,
              {{"/onboarding/vertical", "VerticalOnboardingFlow"}, {"/onboarding/vertical/ready", "OnboardingReadyPage"}}),
        {page("/onboarding/vertical/qa", "OnboardingVerticalQAPage", T::fade,
              {C("stepId", research), C("substepId", background)})},
        pages(T::fade, {{"/onboarding/welcome", "OnboardingWelcomePage"},
                        {"/onboarding/persona-pick", "OnboardingPersonaPickPage"},
                        {"/onboarding/module-picker", "ModulePickerPage"},
                        {"/onboarding/team-invites", "TeamInvitesPage"}}),
        // A dedicated page's Back comes to the walker with "stepBack": the walk steps back from the
        // page's step instead of handing it straight back to the page.
        {page("/onboarding/walker", "OnboardingWalkerPage", T::fade, {XK("stepBack", false)})},
        pages(T::fade, {{"/onboarding/research", "OnboardingResearchPage"}}),
        {page("/onboarding/research/interview", "OnboardingVerticalQAPage", T::fade,
              {XK("stepId", research), XK("substepId", background), XK("returnTo", QStringLiteral("/onboarding/walker"))})},
        pages(T::fade, {{"/onboarding/connect", "OnboardingConnectPage"},
                        {"/onboarding/achievement-proposal", "OnboardingAchievementPage"},
                        {"/onboarding/conditional-connect", "OnboardingConditionalConnectPage"}}),
        {page("/onboarding/complete", "OnboardingCompletePage", T::fade, {X("completion", "WalkerCompletion")}),
         page("/landing/stub", "StubLandingPage", T::fade)},
    });
}

// Routes tried when no full-screen route fits; their pages come out with inShell true. The keys
// given to the guards are plain strings passed to ctx.checkRoutePermission, and several paths can
// share one key: "/strategies" asks "/goals", for example.
std::vector<RouteDef> shellRoutes()
{
    const QString analytics = QStringLiteral("/analytics");
    const QString reports = QStringLiteral("/reports");
    auto unifiedHome = withBuild(page("/unified-home", "UnifiedHomePage", T::standard, {Q("conversationId"), Q("from")}),
                                 [](ResolvedPage& p, const RouteContext& ctx) {
                                     // A narrow window keeps UnifiedHomePage. In a wide one the
                                     // same location shows another page, with its inputs
                                     // unchanged, so callers can link to "/unified-home" without
                                     // knowing the width.
                                     if (!ctx.isExpanded())
                                         return;
                                     // readInputs leaves out an input that was not given, so the
                                     // presence of the key is the test.
                                     // "/unified-home?conversationId=7" opens the conversation in
                                     // a wide window, and plain "/unified-home" opens the desktop
                                     // home.
                                     p.pageId = p.inputs.contains(QStringLiteral("conversationId"))
                                                    ? QStringLiteral("ConversationDetailPage")
                                                    : QStringLiteral("DesktopHomePage");
                                 });
    // Set after withBuild, so the build function belongs to the home level alone. For
    // "/unified-home/profile" in a wide window the chain is DesktopHomePage with LeaderProfilePage
    // over it.
    unifiedHome.children = {page("profile", "LeaderProfilePage", T::slideFromLeft), page("ccc", "CCCPage", T::platformAware)};

    auto conversation = withBuild(page("/conversation/:id", "ConversationDetailPage", T::platformAware,
                                       {P("conversationId", "id"), Q("from"), Q("query"), X("handoff")}),
                                  [](ResolvedPage& p, const RouteContext&) {
                                      // "/conversation/new" matches ":id" like an existing
                                      // conversation. Removing the input lets the page see that no
                                      // conversation was named, instead of taking "new" for an id.
                                      if (p.inputs.value(QStringLiteral("conversationId")).toString() == QLatin1String("new"))
                                          p.inputs.remove(QStringLiteral("conversationId"));
                                  });

    // Among siblings with the same number of segments, a literal path must come before one with a
    // parameter. "/contacts/new" stands before "/contacts/:id", "/digest/latest" before
    // "/digest/:id" and the named reports before "/reports/:reportId"; the other way round, the
    // parameter would capture the literal word and the wrong page would open.
    return inOrder({
        // Homes, redirects and team switching
        {fixedRedirect("/home", "/unified-home"), page("/dashboard", "V2DashboardPage", T::fade),
         page("/scope", "V2DashboardPage", T::fade), unifiedHome},
        redirects({{"/team-member-home", "/unified-home"},
                   {"/supporter-home", "/unified-home"},
                   {"/chat-home", "/unified-home"},
                   {"/ccc", "/tasks"},
                   {"/office", "/tasks"}}),
        {page("/team-selector", "TeamSelectorPage", T::standard),
         page("/switching", "TeamSwitchingPage", T::standard,
              {Q("target", "target", QStringLiteral("account")), X("membership", "SessionTeamMembership")}),
         page("/setup-hub", "MobileSetupPage", T::fade),
         page("/automation", "PlaceholderPage", T::fade,
              {C("title", QStringLiteral("Automation")), C("icon", QStringLiteral("automation"))}),
         // Vertical floor pages
         page("/farm/shed/:shedId", "FarmShedDetailPage", T::platformAware, {P("shedId")}),
         page("/restaurant/zone/:zoneId", "RestaurantFloorDetailPage", T::platformAware, {P("zoneId")}),
         page("/retail/zone/:zoneId", "RetailFloorDetailPage", T::platformAware, {P("zoneId")}),
         // Step-based onboarding
         page("/onboarding", "OnboardingPage", T::scale), page("/onboarding/summary", "OnboardingSummaryPage", T::fade),
         page("/onboarding/qa-test", "OnboardingQATestPage", T::fade,
              {Q("stepId", "stepId", QStringLiteral("research")),
               Q("substepId", "substepId", QStringLiteral("personal_background"))}),
         // Conversations, approvals and notifications
         conversation, page("/chat", "ConversationDetailPage", T::platformAware),
         page("/speech", "SpeechPage", T::platformAware, {XK("initialText", QString())}),
         page("/pending-actions", "PendingActionsListPage", T::platformAware, {Q("filter", "filter", QStringLiteral("all"))}),
         page("/pending-action/:id", "PendingActionDetailPage", T::platformAware, {P("id")}),
         page("/notifications", "NotificationsPage", T::fade),
         // Messaging, templates, broadcasts, social activity, updates and reviews
         page("/messaging", "MessagingPage", T::platformAware),
         page("/messaging/:conversationId", "ConversationMessagesPage", T::platformAware,
              {P("conversationId", "conversationId", QString()), Q("platform", "platform", QStringLiteral("facebook")),
               Q("pageId", "pageId", QString()), Q("recipientId"), Q("igAccountId"), Q("name")})},
        guardedAll(QStringLiteral("/configurations/whatsapp-templates"),
                   {page("/configurations/whatsapp-templates", "WhatsAppTemplatesPage", T::fade),
                    page("/configurations/whatsapp-templates/edit", "WhatsAppTemplateFormPage", T::platformAware,
                         {X("template", "MessageTemplate")})}),
        {page("/broadcast/activity", "BroadcastActivityPage", T::platformAware),
         page("/broadcast/notifications", "BroadcastNotificationsPage", T::platformAware),
         page("/broadcast/saga/:sagaId", "BroadcastSagaDetailPage", T::platformAware,
              {P("sagaId", "sagaId", QString()), Q("conversationId")}),
         fixedRedirect("/broadcast/:broadcastId", "/broadcast/activity"),
         page("/your-activity", "YourActivityPage", T::platformAware),
         page("/your-activity/:platform/:platformUserId", "AccountDetailPage", T::platformAware,
              {P("platform", "platform", QString()), P("platformUserId", "platformUserId", QString())})},
        // Inside a team the feed and its posts ask the social flag. The feed pushes the update it
        // holds as the extra; a link names the post by id.
        guardedAll(QStringLiteral("/updates"),
                   {page("/updates", "UpdatesPage", T::fade),
                    page("/updates/:postId", "UpdateDetailByIdPage", T::platformAware,
                         {P("postId", "postId", QString()), Q("platform", "platform", QString()), X("update")})}),
        // Inside a team the reviews ask the menu entry's flag, like every route whose entry asks one.
        guardedAll(QStringLiteral("/reviews"),
                   {page("/reviews", "ReviewsPage", T::fade),
                    page("/reviews/:provider/:reviewId", "ReviewDetailPage", T::platformAware,
                         {P("provider", "provider", QString()), P("reviewId", "reviewId", QString())})}),
        // Contacts and supporters
        guardedAll(QStringLiteral("/contacts"), {page("/contacts", "ContactsPage", T::fade),
                                                 page("/contact-lists/new", "NewContactListPage", T::platformAware),
                                                 page("/contact-lists/:id", "ContactListDetailPage", T::platformAware, {P("id")}),
                                                 page("/contacts/new", "NewContactPage", T::platformAware),
                                                 page("/contacts/:id", "ContactDetailPage", T::platformAware, {P("id")}),
                                                 page("/contacts/:id/edit", "EditContactPage", T::platformAware, {P("id")})}),
        {page("/associates", "AssociatesPage", T::fade)},
        pages(T::platformAware,
              {{"/my-leaders", "MyLeadersPage"}, {"/mendara-card", "MendaraCardPage"}, {"/my-supporters", "MySupportersPageV2"}}),
        // Developer pages
        {page("/_dev/onboarding-lab", "OnboardingLabPage", T::fade),
         page("/_dev/strategy-card", "StrategyCardGalleryPage", T::fade), page("/debug/fcm", "FCMDebugPage", T::platformAware)},
        // Office and team
        guardedAll(QStringLiteral("/tasks"),
                   {page("/tasks", "TasksPage", T::fade), page("/tasks/:id", "TaskDetailPageV2", T::fade, {P("id")})}),
        {withChildren(
             guarded(page("/team", "TeamPage", T::fade), "/team"),
             {withChildren(guarded(page("member/:userId", "TeamMemberDetailPage", T::platformAware, {P("userId")}), "/team"),
                           {guarded(page("edit", "TeamMemberEditPage", T::platformAware, {P("userId")}), "/team/member/edit")})}),
         guarded(page("/calendar", "CalendarPage", T::fade), "/calendar"),
         guarded(page("/content", "ContentPage", T::fade), "/content"), page("/projects", "ProjectsPage", T::fade),
         page("/projects/:id", "ProjectDetailPage", T::platformAware, {P("id")}), page("/pipeline", "PipelinePage", T::fade)},
        // Goals and plans
        guardedAll(QStringLiteral("/goals"),
                   {page("/goals", "GoalsPage", T::fade), page("/strategies", "StrategiesPage", T::fade, {Q("goalId")}),
                    page("/strategies/:id", "StrategyDetailPage", T::platformAware, {P("id")})}),
        {page("/routines", "RoutinesPage", T::fade), page("/sequences", "FollowUpPlansPage", T::fade),
         page("/sequences/:id", "FollowUpPlanDetailPage", T::platformAware, {P("id")})},
        // Notes, documents, decisions, digests, subjects and input streams
        guardedAll(QStringLiteral("/notes"),
                   {page("/notes", "NotesPage", T::fade), page("/notes/:id", "NoteDetailPage", T::platformAware, {P("id")})}),
        {guarded(withBuild(page("/documents", "DocumentsPage", T::fade, {Q("filter")}),
                           [](ResolvedPage& p, const RouteContext&) {
                               // take() also removes the raw filter, so the page gets only the
                               // boolean, and gets it every time: "?filter=recent" gives true,
                               // while another value or no filter gives false.
                               const bool recent = p.inputs.take(QStringLiteral("filter")).toString() == QLatin1String("recent");
                               p.inputs.insert(QStringLiteral("recentOnly"), recent);
                           }),
                 "/documents")},
        guardedAll(QStringLiteral("/decisions"), {page("/decisions", "DecisionsPage", T::fade),
                                                  page("/decisions/:id", "DecisionDetailPage", T::platformAware, {P("id")}),
                                                  page("/decisions/:id/edit", "DecisionEditPage", T::platformAware, {P("id")})}),
        {guarded(page("/digests", "DigestsListPage", T::fade), "/digests")},
        guardedAll(QStringLiteral("/digest"), {page("/digest/latest", "DigestDetailPage", T::platformAware),
                                               page("/digest/:id", "DigestDetailPage", T::platformAware, {P("id")})}),
        {guarded(page("/subjects", "SubjectsPage", T::fade), "/subjects"),
         guarded(page("/input-streams", "InputStreamsPage", T::fade, {Q("provider")}), "/input-streams"),
         // Reports, analytics, ads, audits and mentions
         guardThenDefault("/reports", reports, "/reports/by-subject")},
        guardedAll(reports, {page("/reports/by-subject", "ReportsPage", T::fade, {C("kind", QStringLiteral("subjects"))}),
                             page("/reports/by-goal", "ReportsPage", T::fade, {C("kind", QStringLiteral("goals"))})}),
        // The special faces list dossiers and audits, whose pages need the analytics right: so do they.
        guardedAll(analytics, {page("/reports/mentions", "ReportsPage", T::fade, {C("kind", QStringLiteral("mentions"))}),
                               page("/reports/social", "ReportsPage", T::fade, {C("kind", QStringLiteral("socialMedia"))})}),
        {guardThenDefault("/reports/special", reports, "/reports/mentions"),
         guarded(page("/reports/:reportId", "ReportDetailPage", T::platformAware, {P("reportId")}), reports)},
        guardedAll(analytics, {withChildren(page("/analytics", "AnalyticsPage", T::fade),
                                            {guarded(page("campaigns", "CampaignsAnalyticsPage", T::platformAware), analytics)}),
                               withChildren(page("/ads", "AdsPage", T::fade),
                                            {guarded(page(":platform/:campaignId", "AdDetailPage", T::platformAware,
                                                          {P("platform"), P("campaignId"), X("metrics", "AdCampaignMetrics")}),
                                                     analytics)}),
                               page("/audit", "AuditPage", T::fade),
                               page("/audit/:reportId", "AuditDetailPage", T::platformAware, {P("reportId")}),
                               page("/mentions", "MentionsDossierPage", T::fade),
                               page("/mentions/reports/:reportId", "MentionsDossierReportPage", T::fade, {P("reportId")})}),
        // Profile hub
        {page("/profile", "ProfilePage", T::fade), page("/profile/research-context", "ResearchContextRoute", T::fade),
         guarded(page("/profile/playbooks", "PlaybooksSetupPage", T::fade), "/profile/playbooks"),
         guarded(page("/profile/brand-kit", "BrandKitPage", T::fade), "/profile/brand-kit"),
         guarded(page("/profile/what-i-make", "WhatIMakePage", T::fade), "/profile/what-i-make"),
         withBuild(page("/profile/help", "HelpHubPage", T::fade, {Q("topic")}),
                   [](ResolvedPage& p, const RouteContext&) {
                       // The topic is taken out first and put back only when it is known.
                       // "?topic=ads" reaches the page, while "?topic=Ads" opens the help page as
                       // if no topic had been given.
                       const QString topic = p.inputs.take(QStringLiteral("topic")).toString();
                       if (kHelpTopics.contains(topic))  // exact, case-sensitive
                           p.inputs.insert(QStringLiteral("topic"), topic);
                   }),
         page("/profile/help/prompts", "HelpHubPage", T::fade, {C("itemType", QStringLiteral("prompt"))}),
         page("/profile/help/howtos", "HelpHubPage", T::fade, {C("itemType", QStringLiteral("howTo"))}),
         page("/profile/memory", "MemoryPage", T::fade), page("/profile/operates-subjects", "OperatesSubjectsPage", T::fade),
         withChildren(guarded(page("/profile/competitors", "CompetitorsPage", T::fade), "/profile/competitors"),
                      {guarded(page(":competitorUserId", "CompetitorDetailPage", T::platformAware, {P("competitorUserId")}),
                               "/profile/competitors")}),
         page("/profile/track/:type", "TrackerListPage", T::fade, {P("type")}),
         page("/profile/track/:type/add", "TrackerFormPage", T::fade, {P("type")}),
         // A Facebook page or Instagram account opened from its tracker list: pushed over the list
         // with the tracked item as the extra, so back returns to the list as it was left. Nothing
         // can read the item back by its path, so without it the list is shown instead.
         unlessExtra(
             page("/profile/track/:type/page", "TrackedPageDetailPage", T::platformAware, {P("platform", "type"), X("tracked")}),
             QStringLiteral("/profile/track/:type")),
         page("/profile/instructions/:key", "InstructionsRoute", T::fade, {P("key")}),
         page("/profile/relevance", "ResearchContextPage", T::slideFromRight),
         // Settings: a wide window goes on to the accounts; its own pages are pushed over it.
         withChildren(
             byWidth(page("/settings", "SettingsPage", T::fade), "/settings/accounts"),
             inOrder({pages(T::platformAware, {{"manage-plan", "ManagePlanPage"}, {"accounts", "AccountsConnectionsPage"}}),
                      // What the accounts page opens lives below it, so the shell keeps the setup menu
                      // the accounts were opened from instead of swapping in the settings menu.
                      // A connection's stream settings, pushed as the named route "wizard:connection-settings".
                      {page("accounts/connection", "ConnectionSettingsPage", T::platformAware,
                            {XK("title", QString()), XK("connectionId", QVariant()), XK("provider", QString()),
                             XK("product", QString()), XK("firstTime", false)})},
                      // The connectors set up with keys or app credentials instead of a browser sign-in.
                      pages(T::platformAware, {{"accounts/connectors/app-store-connect", "AppStoreConnectSetupPage"},
                                               {"accounts/connectors/google-play-console", "GooglePlayConsoleSetupPage"},
                                               {"accounts/connectors/razorpay", "RazorpayByokSetupPage"},
                                               {"accounts/connectors/alohaa", "AlohaaSetupPage"},
                                               {"accounts/connectors/bolna", "BolnaSetupPage"},
                                               {"accounts/connectors/heygen", "HeygenSetupPage"},
                                               {"accounts/connectors/azure-openai", "AzureOpenAiSetupPage"},
                                               {"accounts/connectors/openai", "OpenAiSetupPage"},
                                               {"privacy", "PrivacySettingsPage"}}),
                      {withChildren(page("diagnostics", "DiagnosticsSettingsPage", T::platformAware),
                                    {page("copy", "CopyIdsPage", T::platformAware)})},
                      pages(T::platformAware, {{"notifications", "NotificationsSettingsPage"},
                                               {"theme", "ThemeSettingsPage"},
                                               {"contact", "SettingsContactPage"}})})),
         page("/delete-account", "AccountDeletionPage", T::platformAware)},
    });
}

// Empty parts are dropped, so "/notes/", "//notes" and "notes" all give one segment, and "/" gives
// none. Percent-encoding is left in place here, so an encoded slash does not split a segment.
QStringList segmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// One level of a matched chain. A location under nested routes gives one of these for each level,
// the outermost first.
struct Match {
    // Points into the route table, so the table has to outlive the match and its vectors must not
    // change meanwhile.
    const RouteDef* def = nullptr;
    QString pattern;   // full pattern through this level
    // Counted from the start of the location, not from the parent. For "/team/member/7/edit" the
    // three levels hold 1, 3 and 4.
    int consumed = 0;  // location segments consumed through this level
};

// Searches depth first and takes the first route that, alone or through its children, uses up
// every segment from `start` on. On success `out` gets the levels from the outermost to the
// innermost and `params` their captures; on failure both are left as they were, so the caller can
// go on to another route.
bool matchChain(const std::vector<RouteDef>& routes, const QStringList& segs, int start, const QString& parentPattern,
                QVariantMap& params, std::vector<Match>& out)
{
    for (const RouteDef& r : routes) {
        const QStringList pat = segmentsOf(r.path);
        // Also keeps segs.at(start + i) below within range.
        if (start + pat.size() > segs.size())
            continue;
        QVariantMap captured;
        bool ok = true;
        // Literal segments are compared as written, case included and without decoding. A
        // parameter takes exactly one segment and is decoded after the split, so "/contacts/a%2Fb"
        // captures the id "a/b" as one value.
        for (int i = 0; i < pat.size() && ok; ++i) {
            const QString& s = segs.at(start + i);
            if (pat.at(i).startsWith(QLatin1Char(':')))
                captured.insert(pat.at(i).mid(1), QUrl::fromPercentEncoding(s.toUtf8()));
            else
                ok = pat.at(i) == s;
        }
        if (!ok)
            continue;
        // Adds this level to the parent's pattern: "/team" and "member/:userId" give
        // "/team/member/:userId". At the top level the parent pattern is empty and the slash comes
        // from here, so the result starts with exactly one.
        const QString pattern = (parentPattern.isEmpty() ? QString() : parentPattern) + QLatin1Char('/') +
                                pat.join(QLatin1Char('/'));
        const int consumed = start + int(pat.size());
        std::vector<Match> tail;
        // Works on a copy, so the captures of a branch that leads nowhere are never seen by the
        // caller. A child parameter with the same name as a parent's replaces it.
        QVariantMap childParams = params;
        for (auto it = captured.cbegin(); it != captured.cend(); ++it)
            childParams.insert(it.key(), it.value());
        // Nothing is left to match, so this route is the innermost level and its children are not
        // looked at.
        if (consumed == segs.size()) {
            out.push_back({&r, pattern, consumed});
            params = childParams;
            return true;
        }
        // A route that covers only the front of the location counts only if its children cover the
        // rest. Otherwise the loop goes on to the next sibling, so a parent whose children do not
        // fit does not block later routes.
        if (!r.children.empty() && matchChain(r.children, segs, consumed, pattern, childParams, tail)) {
            // This level goes in before the tail its children collected, which keeps the chain
            // ordered from the outside in. The redirect checks and the page stack both rely on
            // that order.
            out.push_back({&r, pattern, consumed});
            out.insert(out.end(), tail.begin(), tail.end());
            params = childParams;
            return true;
        }
    }
    return false;
}

// The first value wins when a key is repeated: "?a=1&a=2" gives a = "1".
QVariantMap parseQuery(const QString& rawQuery)
{
    QVariantMap out;
    QString q = rawQuery;
    // Done on the raw text, before decoding, so an encoded plus survives: "a+b%2Bc" becomes "a
    // b+c". QUrlQuery itself leaves "+" unchanged.
    q.replace(QLatin1Char('+'), QStringLiteral("%20"));  // form encoding: "+" is a space
    const QUrlQuery query(q);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        if (!out.contains(key))
            out.insert(key, value);
    return out;
}

// A target's ":name" segments from the matched path's parameters, encoded again for a location.
QString fillParams(const QString& target, const QVariantMap& params)
{
    // The split keeps empty parts, so the leading slash survives the join. With type = "abc",
    // "/profile/track/:type" becomes "/profile/track/abc". Encoding each value again keeps one
    // that contains a slash inside a single segment, and a name that was not captured leaves an
    // empty segment.
    QStringList segs = target.split(QLatin1Char('/'));
    for (QString& seg : segs)
        if (seg.startsWith(QLatin1Char(':')))
            seg = QString::fromLatin1(QUrl::toPercentEncoding(params.value(seg.mid(1)).toString()));
    return segs.join(QLatin1Char('/'));
}

// Collects the inputs a route declares, under the names the page expects. Each is looked up in its
// source, then replaced by its fallback if nothing was found, and left out if that is invalid too,
// so build functions and pages can tell an absent input from an empty one.
QVariantMap readInputs(const RouteDef& def, const QVariantMap& params, const QVariantMap& query, const QVariant& extra)
{
    QVariantMap inputs;
    // Only an extra that is exactly a QVariantMap can answer extraKey inputs. Anything else reads
    // as an empty map, and those inputs take their fallbacks.
    const QVariantMap extraMap = extra.typeId() == QMetaType::QVariantMap ? extra.toMap() : QVariantMap{};
    for (const RouteInput& in : def.inputs) {
        QVariant v;
        switch (in.source) {
        case RouteInput::param: v = params.value(in.key); break;
        case RouteInput::query: v = query.value(in.key); break;
        case RouteInput::extra:
            // A declared type must equal the name the extra's meta type reports, character for
            // character, so renaming such a type means changing the route as well. The validity
            // check comes first because an invalid QVariant has no type name to compare.
            if (in.type.isEmpty() || (extra.isValid() && in.type == extra.metaType().name()))
                v = extra;
            break;
        case RouteInput::extraKey: v = extraMap.value(in.key); break;
        // `v` is left invalid on purpose, so that the step below supplies the constant from the
        // fallback.
        case RouteInput::constant: break;
        }
        // Tests for a missing value, not an empty one: "/pending-actions" gives filter "all",
        // while "/pending-actions?filter=" gives an empty filter.
        if (!v.isValid())
            v = in.fallback;
        if (v.isValid())
            inputs.insert(in.name, v);
    }
    return inputs;
}
}  // namespace

// The text form of a transition. The name does not always equal the enumerator, since `standard`
// is written "default".
QString transitionName(PageTransition t)
{
    switch (t) {
    case PageTransition::standard: return QStringLiteral("default");
    case PageTransition::platformAware: return QStringLiteral("platformAware");
    case PageTransition::fade: return QStringLiteral("fade");
    case PageTransition::slideFromLeft: return QStringLiteral("slideFromLeft");
    case PageTransition::slideFromRight: return QStringLiteral("slideFromRight");
    case PageTransition::scale: return QStringLiteral("scale");
    }
    // Reached only by a value outside the listed enumerators. The switch has no default branch,
    // which lets compiler warnings point to an enumerator added without a name.
    return QStringLiteral("default");
}

// The list is built on the first call and the reference stays valid until the program exits. Its
// entries are compared as text, so they must spell the page ids just as the route tables do; a
// page renamed there has to be renamed here too.
const QStringList& RouteTable::editorPageIds()
{
    static const QStringList ids = {
        QStringLiteral("NoteDetailPage"),
        QStringLiteral("TaskDetailPageV2"),
        QStringLiteral("DecisionEditPage"),
        QStringLiteral("TeamMemberEditPage"),
        QStringLiteral("NewContactPage"),
        QStringLiteral("EditContactPage"),
        QStringLiteral("NewContactListPage"),
        QStringLiteral("TrackerFormPage"),
        QStringLiteral("BrandKitPage"),
        QStringLiteral("ResearchContextRoute"),
        QStringLiteral("ResearchContextPage"),
        QStringLiteral("InstructionsRoute"),
        QStringLiteral("WhatsAppTemplateFormPage"),
        QStringLiteral("PlaybooksSetupPage"),
        QStringLiteral("OperatesSubjectsPage"),
        QStringLiteral("ConnectionSettingsPage"),
        QStringLiteral("ReviewDetailPage"),
        // An approval's e-mail reply is edited on its page before it is sent.
        QStringLiteral("PendingActionDetailPage"),
        QStringLiteral("ContactUsPage"),
        QStringLiteral("SettingsContactPage"),
        QStringLiteral("MentionsDossierPage"),
        QStringLiteral("OpenAiSetupPage"),
        QStringLiteral("AzureOpenAiSetupPage"),
        QStringLiteral("HeygenSetupPage"),
        QStringLiteral("BolnaSetupPage"),
        QStringLiteral("AlohaaSetupPage"),
        QStringLiteral("RazorpayByokSetupPage"),
        QStringLiteral("AppStoreConnectSetupPage"),
        QStringLiteral("GooglePlayConsoleSetupPage"),
        QStringLiteral("OnboardingResearchPage"),
        // The walker's text steps: words typed into the card and not yet sent.
        QStringLiteral("OnboardingWalkerPage"),
        QStringLiteral("OnboardingPersonaPickPage"),
        // Addresses typed and not yet invited.
        QStringLiteral("TeamInvitesPage"),
        // Notes typed for hand-made setups and not yet asked for.
        QStringLiteral("ModulePickerPage"),
        // Passwords typed and not yet changed.
        QStringLiteral("PrivacySettingsPage"),
    };
    return ids;
}

// Built once, on the first call, and const from then on, so the route pointers taken while
// matching stay valid. The two members are filled by position: full-screen routes first, then the
// shell's.
const RouteTable& RouteTable::app()
{
    static const RouteTable table{fullScreenRoutes(), shellRoutes()};
    return table;
}

// The sign-in rules that come before a route's own redirect. `path` is the location's real path
// and `fullPath` the matched pattern, empty when nothing matched, so a signed-out user on an
// unknown path is sent to "/login" and not told that it was not found. No value means that this
// function has no objection. "/help" is let through so that its fixed redirect to "/contact" can
// work before sign-in.
std::optional<QString> globalRedirect(const RouteContext& ctx, const QString& path, const QString& fullPath,
                                      const std::function<void(const QString&)>& logLine)
{
    const bool a = ctx.authenticated;
    // Without a homeRoute callback the home is "/login". A signed-in user already on "/login" then
    // gets the current location back, which resolveLocation does not count as a redirect.
    auto home = [&] { return ctx.homeRoute ? ctx.homeRoute() : QStringLiteral("/login"); };
    // "/" has no segments and so never matches a route. It has to be answered here, or it would
    // end as not found.
    if (path == QLatin1String("/"))
        return a ? home() : QStringLiteral("/login");
    // While a sign-in is still running the user stays on "/login", even though `authenticated` may
    // already be true.
    if (a && fullPath == QLatin1String("/login") && !ctx.signingIn)
        return home();
    // From here a signed-in user is subject only to the redirects of the matched routes.
    if (a)
        return std::nullopt;
    // Pages a signed-out user must reach. "/reset-password" is opened from the e-mailed reset link,
    // before anyone can sign in, so it is open too.
    if (fullPath == QLatin1String("/login") || fullPath.startsWith(QLatin1String("/onboarding")) ||
        fullPath.startsWith(QLatin1String("/collect-email")) || fullPath == QLatin1String("/contact") ||
        fullPath == QLatin1String("/help") || fullPath == QLatin1String("/reset-password"))
        return std::nullopt;
    // Logs the pattern and not the location, so path values and the query stay out of the line.
    // For an unknown path the pattern is empty.
    if (logLine)
        logLine(QStringLiteral("[ROUTER] Redirecting to /login: fullPath=") + fullPath + QStringLiteral(" loggedIn=false"));
    return QStringLiteral("/login");
}

// Resolves `location` to its page chain, or to a not-found result. Each pass of the loop splits
// the current location, matches it and looks for a redirect; a redirect starts a new pass and
// otherwise the chain is built. `extra` is carried through redirects unchanged, and `out` keeps
// both the location first requested and the redirects followed.
ResolvedRoute resolveLocation(const RouteTable& table, const QString& location, const QVariant& extra, const RouteContext& ctx,
                              const std::function<void(const QString&)>& logLine)
{
    ResolvedRoute out;
    out.requested = location;
    out.extra = extra;
    QString current = location;
    // Holds the starting location too, so a redirect that leads back to it is caught as a loop.
    QStringList seen{current};

    // Fills `out` and returns a copy of it. The text doubles as the location, and the redirects
    // followed so far are kept in the result.
    auto notFound = [&](const QString& text) {
        out.notFound = true;
        out.notFoundText = text;
        out.location = text;
        out.chain.clear();
        return out;
    };

    for (;;) {
        const int q = current.indexOf(QLatin1Char('?'));
        QString path = q < 0 ? current : current.left(q);
        const QString rawQuery = q < 0 ? QString() : current.mid(q + 1);
        // The fragment plays no part in matching: "/notes#top" is looked up as "/notes".
        if (const int h = path.indexOf(QLatin1Char('#')); h >= 0)
            path.truncate(h);
        // An empty location, or one with only a query such as "?a=1", is treated as the root.
        if (path.isEmpty())
            path = QStringLiteral("/");
        const QStringList segs = segmentsOf(path);

        std::vector<Match> matches;
        QVariantMap params;
        bool inShell = false;
        if (!segs.isEmpty()) {
            // The shell table is tried only when no full-screen route fits, so a full-screen route
            // wins when both tables could match.
            if (!matchChain(table.fullScreen, segs, 0, QString(), params, matches)) {
                params.clear();
                matches.clear();
                inShell = matchChain(table.shell, segs, 0, QString(), params, matches);
            }
        }
        // The innermost level carries the whole pattern: "/tasks/42" gives "/tasks/:id".
        const QString fullPath = matches.empty() ? QString() : matches.back().pattern;

        // Asked before the routes' own redirects, so a signed-out user goes to "/login" without a
        // permission check being run for the page.
        std::optional<QString> redirect = globalRedirect(ctx, path, fullPath, logLine);
        if (!redirect && matches.empty())
            return notFound(current);
        if (!redirect) {
            // From the outermost level inwards, and the first answer wins. "/team/member/7/edit"
            // asks the key "/team" twice, for the page and the member, and then
            // "/team/member/edit", so a refusal higher up hides everything below it.
            for (const Match& m : matches) {
                const RouteDef& r = *m.def;
                std::optional<QString> answer;
                switch (r.redirect) {
                case RedirectKind::none: break;
                case RedirectKind::fixed: answer = r.redirectTarget; break;
                case RedirectKind::guard:
                    // Without a checkRoutePermission callback there is no answer and the route
                    // stands. The check does not ask whether this level is the innermost, so a
                    // parent's guard covers its children.
                    if (ctx.checkRoutePermission)
                        answer = ctx.checkRoutePermission(r.guardKey);
                    break;
                case RedirectKind::guardThenDefault:
                    if (ctx.checkRoutePermission)
                        answer = ctx.checkRoutePermission(r.guardKey);
                    // "/reports" goes where the guard sends it, or else to "/reports/by-subject",
                    // which asks the same guard key again in the next pass.
                    if (!answer)
                        answer = r.redirectTarget;
                    break;
                case RedirectKind::width:
                    // Equal patterns mean that this level is the page asked for. In a wide window
                    // "/settings" goes to "/settings/accounts", but "/settings/theme" must stay;
                    // without the comparison every settings page, the accounts included, would be
                    // sent to the accounts.
                    if (fullPath == m.pattern && ctx.isExpanded())
                        answer = r.redirectTarget;
                    break;
                case RedirectKind::withoutExtra:
                    // An extra that does not convert to a map, or converts to an empty one, counts
                    // as missing. "/profile/track/abc/page" opened without one goes to
                    // "/profile/track/abc".
                    if (fullPath == m.pattern && extra.toMap().isEmpty())
                        answer = fillParams(r.redirectTarget, params);
                    break;
                }
                if (answer) {
                    redirect = answer;
                    break;
                }
            }
        }
        // An answer naming the location itself is no redirect.
        if (redirect && *redirect != current) {
            // Stops both a loop and a long run of different redirects. The result names the
            // location first asked for, not the one the chain had reached.
            if (seen.contains(*redirect) || out.redirects.size() >= kRedirectLimit)
                return notFound(location);
            out.redirects << *redirect;
            seen << *redirect;
            // The next pass reads path and query from the redirect target alone, so the old query
            // is dropped unless the target carries one: "/help?x=1" arrives as plain "/contact".
            current = *redirect;
            continue;
        }
        // Reached when the global redirect named the current location itself and no route matches
        // it, for example when the home callback answers "/" for "/".
        if (matches.empty())
            return notFound(current);

        out.location = current;
        out.path = path;
        out.fullPath = fullPath;
        out.params = params;
        out.query = parseQuery(rawQuery);
        // Builds one page for each matched level that has a page id, outermost first, so the last
        // entry is the page asked for and those before it are its parents.
        for (size_t i = 0; i < matches.size(); ++i) {
            const Match& m = matches[i];
            if (m.def->pageId.isEmpty())
                continue;
            const bool leaf = i + 1 == matches.size();
            ResolvedPage p;
            p.pageId = m.def->pageId;
            p.pattern = m.pattern;
            // Rebuilt from the undecoded segments, so it can be resolved again as it stands.
            // "/team/member/7/edit" gives its three pages "/team", "/team/member/7" and
            // "/team/member/7/edit"; doubled and trailing slashes disappear.
            p.location = QLatin1Char('/') + QStringList(segs.mid(0, m.consumed)).join(QLatin1Char('/'));
            // Only the innermost page keeps the query in its location, though the parents can
            // still read query values as inputs below.
            if (leaf && !rawQuery.isEmpty())
                p.location += QLatin1Char('?') + rawQuery;
            p.transition = m.def->transition;
            p.inShell = inShell;
            // Every level sees all path parameters and query values, which is how the member's
            // edit page gets the userId captured by its parent. The extra was meant for the page
            // asked for, so parents get an invalid one and fall back.
            p.inputs = readInputs(*m.def, params, out.query, leaf ? extra : QVariant());
            // Comes after the page is filled in, because the build functions test and change its
            // inputs and may replace the page id.
            if (m.def->build)
                m.def->build(p, ctx);
            out.chain.push_back(std::move(p));
        }
        return out;
    }
}

// Looks the id up in the table first. An id that is not there loses its suffix and is split at its
// capitals: "PendingActionsListPage" becomes "Pending Actions List". The derived title is
// therefore only as good as the id, and a page that needs other wording needs a row here.
QString pageTitle(const QString& pageId)
{
    // The titles the pages give themselves; a page not listed is named by its id.
    static const QHash<QString, QString> own = [] {
        const std::pair<const char*, const char*> rows[] = {
            {"AccountsConnectionsPage", "Accounts & Connections"},
            {"AdsPage", "Ads"},
            {"AnalyticsPage", "SM Account Analytics"},
            {"AssociatesPage", "Associates"},
            {"AuditDetailPage", "Audit Report"},
            {"AuditPage", "Competitive Intelligence"},
            {"BrandKitPage", "Brand Kit"},
            {"BroadcastActivityPage", "My Broadcasts"},
            {"BroadcastNotificationsPage", "Broadcast Requests"},
            {"BroadcastSagaDetailPage", "Broadcast Details"},
            {"CCCPage", "Your Command & Control Center"},
            {"CalendarPage", "Calendar"},
            {"CampaignsAnalyticsPage", "Campaigns Analytics"},
            {"CompetitorDetailPage", "Competitor"},
            {"CompetitorsPage", "Competitors"},
            {"ConnectionSettingsPage", "How I keep an eye on this"},
            {"ContactDetailPage", "Contact"},
            {"ContactListDetailPage", "List"},
            {"ContactsPage", "Contacts"},
            {"CopyIdsPage", "Copy IDs"},
            {"DecisionDetailPage", "Decision Details"},
            {"DecisionEditPage", "Edit Decision"},
            {"DecisionsPage", "Decisions"},
            {"DiagnosticsSettingsPage", "Diagnostics"},
            {"DigestDetailPage", "Digest"},
            {"DigestsListPage", "Your Digests"},
            {"DocumentsPage", "Documents"},
            {"EditContactPage", "Edit Contact"},
            {"FCMDebugPage", "FCM Debug"},
            {"FollowUpPlanDetailPage", "Follow-up plan"},
            {"FollowUpPlansPage", "Follow-up plans"},
            {"GoalsPage", "Goals"},
            {"HelpHubPage", "Help"},
            {"InputStreamsPage", "Sources I watch"},
            {"ManagePlanPage", "Manage Plan"},
            {"MemoryPage", "Memory"},
            {"MendaraCardPage", "Mendara Card"},
            {"MentionsDossierPage", "Mentions Dossier"},
            {"MessagingPage", "Messaging"},
            {"MobileSetupPage", "Setup"},
            {"MyLeadersPage", "My Leaders"},
            {"MySupportersPageV2", "My Supporters"},
            {"NewContactListPage", "New List"},
            {"NewContactPage", "New Contact"},
            {"NoteDetailPage", "Note Details"},
            {"NotesPage", "Notes"},
            {"NotificationsPage", "Notifications"},
            {"NotificationsSettingsPage", "Notifications"},
            {"OnboardingQATestPage", "Onboarding Q&A \u2014 Dev Preview"},
            {"OperatesSubjectsPage", "What you run"},
            {"PipelinePage", "Pipeline"},
            {"PlaybooksSetupPage", "Playbooks"},
            {"ProjectDetailPage", "Project"},
            {"ProjectsPage", "Projects"},
            {"ReportDetailPage", "Report"},
            {"ResearchContextPage", "About You"},
            {"ResearchContextRoute", "About You"},
            {"ReviewsPage", "Reviews"},
            {"RoutinesPage", "Scheduled check-ins"},
            {"SettingsPage", "Settings"},
            {"StrategiesPage", "Strategies"},
            {"StrategyCardGalleryPage", "Strategy card \u2014 design sandbox"},
            {"StrategyDetailPage", "This strategy"},
            {"SubjectsPage", "Things I watch"},
            {"TaskDetailPageV2", "Tasks"},
            {"TasksPage", "Tasks"},
            {"TeamMemberDetailPage", "Member"},
            {"TeamPage", "Team"},
            {"ThemeSettingsPage", "Theme"},
            {"UpdatesPage", "Latest updates"},
            {"WhatIMakePage", "What I can make"},
            {"WhatsAppTemplateFormPage", "New template"},
            {"WhatsAppTemplatesPage", "WhatsApp Templates"},
            {"YourActivityPage", "Your Activity"},
        };
        QHash<QString, QString> h;
        for (const auto& [id, title] : rows)
            h.insert(QString::fromUtf8(id), QString::fromUtf8(title));
        return h;
    }();
    if (const auto it = own.constFind(pageId); it != own.constEnd())
        return *it;
    // Anchored at the end, so a single ending is removed and the same word elsewhere in the id
    // stays: "LoginScreen" becomes "Login". An id that ends in "PageV2" loses both parts at once.
    static const QRegularExpression suffix(QStringLiteral("(Page|Screen|Route|Flow)(V2)?$"));
    QString name = pageId;
    name.remove(suffix);
    // Together with the suffix above, this turns "V2DashboardPage" into "Dashboard".
    if (name.startsWith(QLatin1String("V2")))
        name.remove(0, 2);
    // Words that camel case would split wrongly are kept whole.
    static const QStringList whole = {QStringLiteral("WhatsApp")};
    QStringList words;
    QString word;
    // The loop has no step of its own: the body moves `i` on by a whole kept word or by one
    // character, and both paths must do so for it to end.
    for (qsizetype i = 0; i < name.size();) {
        bool matched = false;
        for (const QString& w : whole)
            if (name.mid(i, w.size()) == w) {
                // Closes the word collected so far before the kept one is added. std::exchange
                // also empties `word`, so the letters after the kept word start afresh.
                if (!word.isEmpty())
                    words << std::exchange(word, QString());
                words << w;
                i += w.size();
                matched = true;
                break;
            }
        if (matched)
            continue;
        const QChar c = name.at(i);
        // Traced on "OnboardingVerticalQA": "V" and "Q" each follow a lower-case letter and start
        // a word, while "A" follows a capital and has no lower-case letter after it, so it stays
        // with "Q". The result is "Onboarding Vertical QA". A digit counts as lower case, so a
        // capital after it starts a word too.
        const bool upper = c.isUpper();
        const bool prevLower = !word.isEmpty() && (word.back().isLower() || word.back().isDigit());
        const bool nextLower = i + 1 < name.size() && name.at(i + 1).isLower();
        const bool prevUpper = !word.isEmpty() && word.back().isUpper();
        // A new word at an upper-case letter after a lower-case one, and at the last capital of a
        // run of them that a lower-case letter follows ("QATest" -> "QA Test", "WhatIMake" ->
        // "What I Make").
        if (upper && (prevLower || (prevUpper && nextLower)))
            words << std::exchange(word, QString());
        word += c;
        ++i;
    }
    // The last word has no following capital to close it, so it is added here. The check keeps an
    // empty name from producing an empty word.
    if (!word.isEmpty())
        words << word;
    return words.join(QLatin1Char(' '));
}

// Masks the value of every query item and keeps the keys, so the text still shows which values
// were passed: "/reset-password?email=a&token=b" becomes "/reset-password?email=***&token=***".
// The path is returned unchanged, including ids in its segments.
QString redactLocation(const QString& location)
{
    const int q = location.indexOf(QLatin1Char('?'));
    if (q < 0)
        return location;
    QStringList parts = location.mid(q + 1).split(QLatin1Char('&'));
    for (QString& part : parts) {
        // Cuts at the first "=", so a value that itself contains one is masked whole. An item
        // without "=" gets the mask appended: "flag" becomes "flag=***".
        const int eq = part.indexOf(QLatin1Char('='));
        part = (eq < 0 ? part : part.left(eq)) + QStringLiteral("=***");
    }
    return location.left(q + 1) + parts.join(QLatin1Char('&'));
}
