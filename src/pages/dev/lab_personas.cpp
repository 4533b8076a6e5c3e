#include "lab_personas.h"

#include "config/brand_config.h"

#include <QVariantList>

namespace {
ConnectionAsk ask(const char* provider, const char* label, const char* reason, const char* handle = nullptr)
{
    ConnectionAsk a;
    a.provider = QString::fromUtf8(provider);
    a.label = QString::fromUtf8(label);
    a.reason = QString::fromUtf8(reason);
    a.needsHelp = a.provider == QLatin1String("unsupported");
    if (handle)
        a.handle = QString::fromUtf8(handle);
    return a;
}

Persona persona(const char* id, const char* label, bool individual, const char* name, const char* vertical,
                const char* descriptor, const char* headline, const char* stage, const char* strategy, const char* rhythm,
                QList<ConnectionAsk> connections)
{
    return Persona{QString::fromUtf8(id),       QString::fromUtf8(label),      individual,
                   QString::fromUtf8(name),     QString::fromUtf8(descriptor), QString::fromUtf8(headline),
                   QString::fromUtf8(stage),    QString::fromUtf8(strategy),   QString::fromUtf8(rhythm),
                   QString::fromUtf8(vertical), std::move(connections)};
}
}  // namespace

QString onboardingModeName(OnboardingMode mode)
{
    return mode == OnboardingMode::reonboarding ? QStringLiteral("reonboarding") : QStringLiteral("fresh");
}

OnboardingMode onboardingModeFrom(const QString& name)
{
    return name == QLatin1String("reonboarding") ? OnboardingMode::reonboarding : OnboardingMode::fresh;
}

const QList<Persona>& labPersonas()
{
    static const QList<Persona> personas = {
        persona("b2b-founder", "Arav · Pre-PMF B2B founder", true, "Arav", "startup",
                "founder · pre-PMF · B2B · AI/operator-focused", "Building Mendara — an AI Chief of Staff for operators",
                "pre-PMF, B2B, AI/operator-focused", "LinkedIn Growth Sprint — running since June 23",
                "1 active strategy · daily check-ins · drafts for review",
                {ask("linkedin", "LinkedIn", "so I can read your voice and find the right rooms to watch", "@arav-builds"),
                 ask("twitter", "Twitter (X)", "optional — useful if you build in public there too", "@aravbuilds")}),
        persona("lifestyle-founder", "Meher · D2C lifestyle founder", true, "Meher", "startup",
                "founder · profitable · D2C · India lifestyle brand", "Running Dewleaf Skincare — D2C clean-beauty brand",
                "profitable, ~₹4Cr ARR, India-focused", "D2C Distribution Push — running since May 12",
                "1 active strategy · weekly shipment to influencer ring",
                {ask("instagram", "Instagram", "so I can read your audience signal and reply velocity", "@dewleaf_meher"),
                 ask("youtube", "YouTube", "for tracking how your channel grows over time", "@MeherBuilds"),
                 ask("unsupported", "Shopify storefront", "D2C revenue + customer signal — an engineer will help set this up")}),
        persona("established-leader", "Harish Varma · Established political leader", true, "Harish Varma", "politics",
                "two-term sitting MLA · 8M+ followers · industries portfolio",
                "Two-term sitting MLA · State industries portfolio", "established, 8M+ followers across platforms",
                "Constituency Engagement — running since the 2024 election",
                "2 active strategies · weekly issue digest · daily mention scan",
                {ask("twitter", "Twitter (X)", "so I can read narrative shifts in real-time", "@harish_varma"),
                 ask("facebook", "Facebook", "for constituency-level engagement signal", "@harish_varma"),
                 ask("youtube", "YouTube", "to track your long-form content + audience", "@HarishVarma")}),
        persona("first-time-candidate", "Nikhil · First-time candidate", true, "Nikhil", "politics",
                "first-time candidate · 2026 municipal · Lakeside East",
                "Independent candidate · 2026 municipal elections · Lakeside East",
                "first-time, contesting, building from scratch", "(none yet — building from scratch)",
                "fresh setup · this onboarding kicks off your first strategy",
                {ask("linkedin", "LinkedIn", "so I can understand your professional story before you build a public one",
                     "@nikhil-lakeside"),
                 ask("twitter", "Twitter (X)", "we can build presence here once you start posting")}),
        persona("creator-yt", "Ishan · YouTube creator", true, "Ishan", "creator",
                "YouTube tech reviews · 200K subs · growth phase",
                "Tech reviews channel · 200K subscribers · gadgets + AI tooling", "growth phase, tech vertical, YouTube-led",
                "Audience Compound Loop — running since April 1", "1 active strategy · twice-weekly upload cadence · monthly Q&A",
                {ask("youtube", "YouTube", "so I can read your channel + audience retention signal", "@ishantech"),
                 ask("twitter", "Twitter (X)", "for audience cross-pollination", "@ishantech")}),
        persona("agency", "Vantor · Multi-client agency", false, "Nisha", "agency",
                "agency · multi-client · India + GCC D2C portfolio",
                "Vantor Marketing — managing 14 D2C brand clients across India + GCC", "agency, multi-client, growth-stage",
                "Client Pulse Aggregator — running since March 20", "1 active strategy · daily per-client signal roll-up",
                {ask("linkedin", "Your LinkedIn", "so I understand who YOU are before I work for your clients", "@nisha-vantor"),
                 ask("unsupported", "Your 14 client accounts",
                     "multi-client OAuth needs a custom setup — an engineer will reach out")}),
        persona("poultry", "Hillcrest Farms · Multi-shed poultry", false, "Gopal", "farm",
                "multi-shed broiler · Southgate · ~150K birds/batch", "Hillcrest Farms — 3-shed broiler operation in Southgate",
                "mature, 3 sheds, ~150K birds per batch", "Mortality + Feed Watch — running since February 15",
                "1 active strategy · hourly shed sensor check · daily summary",
                {ask("whatsapp", "WhatsApp Business", "so I can watch supplier and customer pings", "Hillcrest Farms business"),
                 ask("unsupported", "Shed IoT sensors",
                     "sensor setup is vendor-specific — an engineer will reach out to get this wired"),
                 ask("unsupported", "Feed-vendor portal", "each vendor has a different API — we will set this up for you")}),
        persona("restaurant", "Café Marigold · Independent restaurant", false, "Manoj", "restaurant",
                "single-location · casual dining · Elm Quarter", "Café Marigold — single-location casual dining in Elm Quarter",
                "mature, ~80 covers, repeat-customer-heavy", "Reviews + Footfall Pulse — running since June 1",
                "1 active strategy · daily review scan · weekend footfall watch",
                {ask("instagram", "Instagram", "so I can track customer mentions and reply latency", "@cafemarigold"),
                 ask("unsupported", "Google reviews + Zomato",
                     "review aggregation needs custom setup — an engineer will wire this for you")}),
        persona("shop", "Lotus Tex · Retail clothing", false, "Anand", "retail",
                "family retail · clothing · Northfield · expanding",
                "Lotus Tex — retail clothing in Northfield, expanding to 2nd store",
                "family business, expanding, ~200K monthly footfall", "(none yet)",
                "fresh setup · this onboarding kicks off your first strategy",
                {ask("whatsapp", "WhatsApp Business", "so I can read customer opt-ins and chat history"),
                 ask("unsupported", "POS system", "POS varies by vendor — an engineer will reach out to wire yours"),
                 ask("instagram", "Instagram", "optional — useful if you build a brand presence here too")}),
        persona(
            "saas", "Metricly · B2B SaaS sales team", false, "Neha", "saas", "B2B SaaS sales · Series A · US + India enterprise",
            "Metricly — analytics SaaS · 12-person sales team across US + India", "Series A, enterprise SaaS, multi-region",
            "Pipeline Health Watch — running since May 5", "1 active strategy · hourly opportunity-stuck-check · weekly forecast",
            {ask("linkedin", "LinkedIn (team)", "so I can track your sales team's pipeline activity", "12 sales-team accounts"),
             ask("unsupported", "HubSpot CRM", "CRM integration needs custom setup — an engineer will wire this for you"),
             ask("unsupported", "Slack pipeline channels", "Slack integration is tenant-specific — we will help set it up")}),
    };
    return personas;
}

const Persona* labPersonaById(const QString& id)
{
    for (const Persona& p : labPersonas())
        if (p.id == id)
            return &p;
    return nullptr;
}

QList<LabStep> labSteps()
{
    const auto s = [](const char* title, const QString& hint) { return LabStep{QString::fromUtf8(title), hint}; };
    return {
        s("Business or self?", QStringLiteral("V2's gating question — sets the catalog frame.")),
        s("Line of activity",
          QStringLiteral("Pick the vertical — catalog branches by Individual vs Business so the persona's shape matches "
                         "the Goals we will suggest next.")),
        s("Welcome", QStringLiteral("Identity confirm with prefilled state (reonboarding) or empty form fields (fresh).")),
        s("Research", QStringLiteral("Animated \"Updating what I know about you\".")),
        s("Profile", QStringLiteral("Voice · brand · persona · pillars · plan.")),
        s("Goals", QStringLiteral("Prefab + tailored catalog.")),
        s("Connections", QStringLiteral("OAuth in place · FDE for unsupported.")),
        s("Strategize",
          labAssistantName() + QStringLiteral(" composes + asks the few material questions a Playbook can't infer. Phase "
                                              "picker at top flips between Composing and each question card (Q1..QN).")),
        s("Ratify", QStringLiteral("V3 card (already locked).")),
        s("Dashboard", QStringLiteral("Warming-up + first Yesterday Report (the magic moment).")),
    };
}

int labStepColumnWidth(int step) { return step == 5 ? 1040 : 720; }

bool labAskConnected(const ConnectionAsk& ask, OnboardingMode mode)
{
    return mode == OnboardingMode::reonboarding && ask.handle.has_value();
}

QString labProviderBrandColor(const QString& provider)
{
    static const QList<std::pair<QString, QString>> colours = {
        {QStringLiteral("linkedin"), QStringLiteral("#FF0A66C2")}, {QStringLiteral("twitter"), QStringLiteral("#FF0F1419")},
        {QStringLiteral("x"), QStringLiteral("#FF0F1419")},        {QStringLiteral("youtube"), QStringLiteral("#FFCC0000")},
        {QStringLiteral("facebook"), QStringLiteral("#FF1877F2")}, {QStringLiteral("instagram"), QStringLiteral("#FFC13584")},
        {QStringLiteral("reddit"), QStringLiteral("#FFFF4500")},   {QStringLiteral("whatsapp"), QStringLiteral("#FF25D366")},
    };
    for (const auto& [key, colour] : colours)
        if (key == provider)
            return colour;
    return {};
}

QString labProductName()
{
    return BrandConfig::brand() == QLatin1String("quorvel") ? QStringLiteral("Quorvel") : QStringLiteral("Mendara");
}

QString labAssistantName()
{
    return BrandConfig::brand() == QLatin1String("quorvel") ? QStringLiteral("Quorvel") : QStringLiteral("Nerio");
}

QVariantMap connectionAskToVariant(const ConnectionAsk& ask)
{
    return {{QStringLiteral("provider"), ask.provider},
            {QStringLiteral("label"), ask.label},
            {QStringLiteral("reason"), ask.reason},
            {QStringLiteral("needsHelp"), ask.needsHelp},
            {QStringLiteral("handle"), ask.handle.value_or(QString())}};
}

QVariantMap personaToVariant(const Persona& p)
{
    QVariantList connections;
    for (const ConnectionAsk& a : p.connections)
        connections << connectionAskToVariant(a);
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("label"), p.label},
            {QStringLiteral("isIndividual"), p.isIndividual},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("descriptor"), p.descriptor},
            {QStringLiteral("headline"), p.headline},
            {QStringLiteral("stage"), p.stage},
            {QStringLiteral("currentStrategy"), p.currentStrategy},
            {QStringLiteral("currentRhythm"), p.currentRhythm},
            {QStringLiteral("vertical"), p.vertical},
            {QStringLiteral("connections"), connections}};
}

ConnectionAsk connectionAskFromVariant(const QVariantMap& m)
{
    ConnectionAsk a;
    a.provider = m.value(QStringLiteral("provider")).toString();
    a.label = m.value(QStringLiteral("label")).toString();
    a.reason = m.value(QStringLiteral("reason")).toString();
    a.needsHelp = m.value(QStringLiteral("needsHelp")).toBool();
    const QString handle = m.value(QStringLiteral("handle")).toString();
    if (!handle.isEmpty())
        a.handle = handle;
    return a;
}

Persona personaFromVariant(const QVariantMap& m)
{
    Persona p;
    p.id = m.value(QStringLiteral("id")).toString();
    p.label = m.value(QStringLiteral("label")).toString();
    p.isIndividual = m.value(QStringLiteral("isIndividual"), true).toBool();
    p.name = m.value(QStringLiteral("name")).toString();
    p.descriptor = m.value(QStringLiteral("descriptor")).toString();
    p.headline = m.value(QStringLiteral("headline")).toString();
    p.stage = m.value(QStringLiteral("stage")).toString();
    p.currentStrategy = m.value(QStringLiteral("currentStrategy")).toString();
    p.currentRhythm = m.value(QStringLiteral("currentRhythm")).toString();
    p.vertical = m.value(QStringLiteral("vertical")).toString();
    for (const QVariant& v : m.value(QStringLiteral("connections")).toList())
        p.connections << connectionAskFromVariant(v.toMap());
    return p;
}
