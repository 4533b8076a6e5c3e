/*
 * Builds what the plan page shows from two sources: the user's subscription, turned into ready
 * texts by `showPlan`, and the offered plans, fetched once when the page is made. The plans are
 * sorted into a fixed tier order, and that order is the column order for the names, the current
 * column and the cells of each section, so the three must be read from the same list. The sections
 * themselves are a fixed table whose keys `featureValue` looks up in each plan's JSON. Missing or
 * malformed JSON values never fail the page; they become a dash, a zero or an empty name.
 */
#include "pages/settings/manage_plan_view_model.h"

#include "models/subscription_details.h"
#include "services/auth_service.h"
#include "services/plan_service.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// One comparison row: `key` picks the branch of `featureValue` that works out the cells. A key
// without a branch there shows the dash for every plan.
struct PlanAvailabilityRow {
    const char* label;
    const char* key;
};
// One fixed price line. It is the same for all plans and isn't read from the service.
struct PlanCreditRow {
    const char* action;
    const char* credits;
};
struct PlanFeatureSection {
    const char* title;
    const char* icon;
    const char* description;
    std::vector<PlanAvailabilityRow> availability;
    std::vector<PlanCreditRow> credits;
};

const std::vector<PlanFeatureSection>& planFeatureSections()
{
    // Built on the first call and kept, so the returned reference stays valid. The texts hold
    // characters beyond ASCII, such as the long dash, which is why `sections` reads them as UTF-8.
    static const std::vector<PlanFeatureSection> sections{
        {"Real-Time Tracking",
         "assets/icons/ui_trending.svg",
         "Stay on top of news, social media mentions, keywords, and events as they happen.",
         {{"News Feeds", "newsFeeds"}, {"Twitter Tracking", "twitterTracking"}},
         {{"News Sourcing", "2"}, {"Tweet Processing", "2"}, {"Stats Gathering", "2"}}},
        {"Content Generation",
         "assets/icons/ui_sparkles.svg",
         "Create posts, images, videos, and proposals using AI.",
         {{"Monthly Credits", "monthlyCredits"}},
         {{"Deep Research", "50"},
          {"Image Generation", "10"},
          {"Video Generation", "25"},
          {"Content Proposal", "3"},
          {"Document Processing", "2"}}},
        {"SM Management",
         "assets/icons/ui_send.svg",
         "Publish and manage content across social media, WhatsApp, Email, and SMS.",
         {{"Social Media Accounts", "smAccounts"}},
         {{"Social Media Post", "2"}, {"Email (per recipient)", "1"}}},
        {"Auto-Engage",
         "assets/icons/ui_rocket.svg",
         "Automatically engage with relevant content across platforms.",
         {{"Auto-Engage", "autoEngage"}},
         {{"Auto-Engage", "3"}}},
        {"Decisions & Schedules",
         "assets/icons/ui_calendar.svg",
         "Automate recurring tasks \u2014 content proposals, digests, social media engagement.",
         {{"Custom Schedules", "customSchedules"}, {"Digests / Day", "digestsPerDay"}},
         {{"Digest Generation", "5"}}},
        {"Teams & Office",
         "assets/icons/ui_group.svg",
         "Collaborate with your team \u2014 tasks, documents, and delegation.",
         {},
         {}},
        {"Supporter Management",
         "assets/icons/ui_person.svg",
         "Research and manage your supporters and contacts.",
         {{"Proposals", "proposals"}},
         {{"Supporter Research", "5"}}},
        {"Analytics",
         "assets/icons/ui_chart.svg",
         "Track performance with reports and insights.",
         {{"Monthly Credits", "monthlyCredits"}},
         {{"Analytics Report", "10"}, {"Semantic Search", "1"}}},
        {"Competitors & Audits",
         "assets/icons/ui_search.svg",
         "Monitor competitors and audit social media performance.",
         {{"Twitter Tracking", "twitterTracking"}},
         {}},
    };
    return sections;
}

// Both a filter and a sort order: a plan whose tier isn't listed here doesn't reach the page.
const QStringList kPlanTierOrder{QStringLiteral("FREE"), QStringLiteral("BASIC"), QStringLiteral("PRO"),
                                 QStringLiteral("CONCIERGE"), QStringLiteral("AGENCY")};

const ordered_json& planObjectAt(const ordered_json& j, const char* key)
{
    // Static, because a reference to it is returned. A missing or non-object value thus reads as
    // an object without fields, and callers can chain lookups without checks. Otherwise the
    // reference points into `j` and lives no longer than `j` does.
    static const ordered_json empty = ordered_json::object();
    if (!j.is_object())
        return empty;
    const auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

// A whole number (an integer, or a real without a fraction); none otherwise.
std::optional<qint64> planWholeNumber(const ordered_json* v)
{
    if (!v)
        return std::nullopt;
    if (v->is_number_integer())
        return v->get<qint64>();
    if (v->is_number_unsigned())
        return v->get<quint64>() > quint64(std::numeric_limits<qint64>::max()) ? std::nullopt
                                                                               : std::optional<qint64>(qint64(v->get<quint64>()));
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // 12.0 counts as 12, while 12.5 gives none. Infinity and NaN are refused before the
        // conversion.
        if (std::isfinite(d) && d == std::floor(d))
            return Json::truncated(d);
    }
    return std::nullopt;
}

// n / unit rounded half up, on whole numbers only (no overflow for any 64-bit n >= unit).
qint64 planRoundedDiv(qint64 n, qint64 unit) { return n / unit + (n % unit >= unit / 2 ? 1 : 0); }

QString planStatusText(SubscriptionStatus status)
{
    // Only the first letter stays a capital: "ABC" becomes "Abc". An empty name stays empty.
    const QString name = subscriptionStatusName(status);
    return name.left(1).toUpper() + name.mid(1).toLower();
}
}  // namespace

ManagePlanViewModel::ManagePlanViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // Shown before the load starts, so the page has a current plan at once, even if it is only the
    // free one.
    showPlan(AuthService::instance().subscriptionDetails());
    // A sign-in reads the session but not the plan (a restored start and a token refresh do): with
    // none kept yet, the page asks for it with the plans, rather than show the free plan to a
    // paying user.
    const bool askForPlan = !AuthService::instance().subscriptionDetails();
    // Carries both answers to the page in one step. `plan` stays empty when it wasn't asked for or
    // the service gave none, and the plan already shown is then kept.
    struct Loaded {
        QList<ordered_json> plans;
        std::optional<SubscriptionDetails> plan;
    };
    auto task = load(
        [askForPlan]() -> QCoro::Task<Loaded> {
            Loaded loaded;
            // A failure shows the page without sections; nothing to tell the user.
            try {
                // After a failure the list stays empty, and with it the columns and sections; the
                // current plan is still asked for below.
                auto fetch = PlanService::fetchPlans();
                loaded.plans = co_await std::move(fetch);
            } catch (const std::exception&) {
            }
            if (askForPlan) {
                auto fetch = AuthService::instance().fetchSubscriptionDetails();
                loaded.plan = co_await std::move(fetch);
            }
            co_return loaded;
        },
        [this](Loaded loaded) {
            // Set before `showPlan`, which emits `plansChanged` itself: whoever reads the columns
            // on that signal already gets the new plans.
            _plans = orderedPlans(loaded.plans);
            if (loaded.plan)
                showPlan(loaded.plan);
            emit plansChanged();
        });
}

void ManagePlanViewModel::showPlan(const std::optional<SubscriptionDetails>& known)
{
    SubscriptionDetails plan;  // the free plan while none is known
    plan.planName = QStringLiteral("Free");
    if (known)
        plan = *known;
    _currentTier = subscriptionTierName(plan.tier);
    const qint64 monthly = plan.monthlyCredits;
    // The share of the monthly credits left, kept within 0 and 1 for the bar: 250 of 1000 gives
    // 0.25, and 1200 of 1000 gives 1. An allowance below 1 gives 0 and avoids a division by zero.
    const double fill = monthly < 1 ? 0.0 : std::clamp(double(plan.creditBalance) / double(monthly), 0.0, 1.0);
    // A line that doesn't apply is an empty string rather than a missing key. Dates are moved to
    // local time before the day is taken, so 23:30 UTC shows as the next day for a user two hours
    // ahead. A plan without a name goes by its tier.
    _current = {
        {QStringLiteral("planName"), plan.planName && !plan.planName->isEmpty() ? *plan.planName : _currentTier},
        {QStringLiteral("status"), subscriptionStatusName(plan.status)},
        {QStringLiteral("statusText"), planStatusText(plan.status)},
        {QStringLiteral("credits"), QString::number(plan.creditBalance) + QStringLiteral(" / ") + QString::number(monthly)},
        {QStringLiteral("fill"), fill},
        {QStringLiteral("bonus"), plan.purchasedCreditBalance > 0
                                      ? QString::number(plan.purchasedCreditBalance) + QStringLiteral(" bonus credits")
                                      : QString()},
        {QStringLiteral("resets"),
         plan.creditResetDate ? QStringLiteral("Credits reset on ") + planDate(plan.creditResetDate->toLocalTime().date())
                              : QString()},
        {QStringLiteral("periodEnds"),
         plan.currentPeriodEnd ? QStringLiteral("Current period ends ") + planDate(plan.currentPeriodEnd->toLocalTime().date())
                               : QString()}};
    emit currentPlanChanged();
    // The current column depends on the tier set above, so it has to be read again even though the
    // plans are the same.
    emit plansChanged();
}

QList<ordered_json> ManagePlanViewModel::plansOf(const ordered_json& body) { return PlanService::plansOf(body); }

QList<ordered_json> ManagePlanViewModel::orderedPlans(const QList<ordered_json>& plans)
{
    QList<ordered_json> out;
    // Looping over the tiers rather than the plans gives the order and drops repeats in one go:
    // PRO, FREE, PRO comes out as FREE and the first PRO.
    for (const QString& tier : kPlanTierOrder) {
        const std::string wanted = Json::sstr(tier);
        const auto it = std::find_if(plans.begin(), plans.end(), [&](const ordered_json& p) {
            // The type is checked before `get_ref`, which throws on a value that isn't a string.
            // The comparison is exact, so "pro" doesn't match "PRO".
            const auto* t = Json::field(p, "tier");
            return t && t->is_string() && t->get_ref<const std::string&>() == wanted;
        });
        if (it != plans.end())
            out << *it;
    }
    return out;
}

QString ManagePlanViewModel::featureValue(const ordered_json& plan, const QString& key)
{
    static const QString none = missingMark();
    const ordered_json& features = planObjectAt(plan, "features");
    const ordered_json& limits = planObjectAt(plan, "limits");
    const std::string k = Json::sstr(key);
    if (key == QLatin1String("monthlyCredits")) {
        // Unlike the other features, a missing or fractional amount counts as 0 and shows "0", not
        // the dash.
        const qint64 n = planWholeNumber(Json::field(plan, "monthlyCredits")).value_or(0);
        // Millions are tried first. 1,500,000 is 1 with a remainder of half a unit and reads "2M";
        // 2,400,000 reads "2M" as well.
        if (n >= 1000000)
            return QString::number(planRoundedDiv(n, 1000000)) + QLatin1Char('M');
        // In the same way 1,499 reads "1K" and 1,500 reads "2K"; 999 falls through and is written
        // out in full.
        if (n >= 1000)
            return QString::number(planRoundedDiv(n, 1000)) + QLatin1Char('K');
        return QString::number(n);
    }
    if (key == QLatin1String("newsFeeds") || key == QLatin1String("digestsPerDay")) {
        // Counts taken straight from `features`. Zero and negative numbers mean the plan lacks the
        // feature, so they show the dash.
        const auto n = planWholeNumber(Json::field(features, k));
        return n && *n >= 1 ? QString::number(*n) : none;
    }
    if (key == QLatin1String("twitterTracking") || key == QLatin1String("customSchedules")) {
        // These limits are nested one level deeper, as `limits`, then the key, then `max`. If any
        // level is missing, the dash shows.
        const auto n = planWholeNumber(Json::field(planObjectAt(limits, k.c_str()), "max"));
        return n && *n >= 1 ? QString::number(*n) : none;
    }
    if (key == QLatin1String("smAccounts") || key == QLatin1String("proposals") || key == QLatin1String("emailBroadcast") ||
        key == QLatin1String("autoEngage")) {
        // Only a real JSON `true` gets the check; the number 1 or the text "true" gives the dash.
        const auto* v = Json::field(features, k);
        return v && v->is_boolean() && v->get<bool>() ? includedMark() : none;
    }
    return none;
}

QString ManagePlanViewModel::planDate(const QDate& date)
{
    // The locale is fixed, so the month name is English whatever the device's language, in keeping
    // with the page's other texts.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMM d, yyyy"));
}

QStringList ManagePlanViewModel::columns() const
{
    QStringList out;
    for (const auto& plan : _plans) {
        // A plan without a usable name still adds an empty entry; skipping it would shift the
        // later names away from their cells.
        const auto* name = Json::field(plan, "name");
        out << (name && name->is_string() ? Json::qstr(name->get_ref<const std::string&>()) : QString());
    }
    return out;
}

int ManagePlanViewModel::currentColumn() const
{
    const std::string tier = Json::sstr(_currentTier);
    for (int i = 0; i < _plans.size(); ++i)
        if (const auto* t = Json::field(_plans[i], "tier"); t && t->is_string() && t->get_ref<const std::string&>() == tier)
            return i;
    // No column is marked: the plans haven't arrived, or none of them has the user's tier.
    return -1;
}

QVariantList ManagePlanViewModel::sections() const
{
    QVariantList out;
    // Without plans the rows would have no cells, so the sections are left out altogether.
    if (_plans.isEmpty())
        return out;
    for (const auto& section : planFeatureSections()) {
        QVariantList availability;
        for (const auto& row : section.availability) {
            QStringList cells;
            // Cell i belongs to column i, since both walk `_plans` from start to end.
            for (const auto& plan : _plans)
                cells << featureValue(plan, QString::fromLatin1(row.key));
            availability << QVariantMap{{QStringLiteral("label"), QString::fromUtf8(row.label)},
                                        {QStringLiteral("cells"), cells}};
        }
        QVariantList credits;
        for (const auto& row : section.credits)
            credits << QVariantMap{{QStringLiteral("action"), QString::fromUtf8(row.action)},
                                   {QStringLiteral("credits"), QString::fromLatin1(row.credits)}};
        out << QVariantMap{{QStringLiteral("title"), QString::fromUtf8(section.title)},
                           {QStringLiteral("icon"), QString::fromLatin1(section.icon)},
                           {QStringLiteral("description"), QString::fromUtf8(section.description)},
                           {QStringLiteral("availability"), availability},
                           {QStringLiteral("credits"), credits}};
    }
    return out;
}

QVariantList ManagePlanViewModel::expanded() const
{
    QVariantList out;
    // A set has no fixed order, so the list may come in any order; use it to test for an index,
    // not to sort by.
    for (int i : _expanded)
        out << i;
    return out;
}

void ManagePlanViewModel::toggleSection(int index)
{
    // Sections open and close independently, so several can be open at once. The index is the
    // section's place in the fixed table.
    if (_expanded.contains(index))
        _expanded.remove(index);
    else
        _expanded.insert(index);
    emit expandedChanged();
}
