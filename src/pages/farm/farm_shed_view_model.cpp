/*
 * Serves the details of one shed from a table built into the program and derives the texts, tones
 * and colours the page shows. An id leads through configFor to a ShedConfig, and the label, the
 * address, the figures and the advice are each worked out from that. Tones travel as plain words,
 * and toneColor turns such a word into a colour. An id the table does not hold gives a filled-in
 * placeholder, so the other methods need no case of their own for it.
 */
#include "pages/farm/farm_shed_view_model.h"

#include "config/env_config.h"

#include <QHash>

namespace {
using A = FarmAdvisoryAction;

// The entries are filled by position, so the order of the values matters. The three numbers are
// the people present, the deaths in 24 hours and the active alerts: "site-2-shed-d" with 4, 6, 3
// has 4 people, 6 deaths and 3 alerts. The alert count is written by hand beside the list of alert
// texts and equals its length in each entry here; a text added or taken out needs the number
// changed too.
const QHash<QString, ShedConfig>& shedTable()
{
    // Built once, at the first call, and shared by later calls. The mortality may be std::nullopt,
    // as for "storage", which means there is no figure and differs from a counted 0.
    static const QHash<QString, ShedConfig> table{
        {QStringLiteral("site-1-shed-a"),
         {QStringLiteral("Shed A — Site 1"),
          QStringLiteral("Site 1"),
          QStringLiteral("Shed A · Layer batch 4"),
          QStringLiteral("demo1"),
          8,
          0,
          0,
          QStringLiteral("Feeding underway. 8 staff on shed floor — typical AM feeding window."),
          {},
          QStringLiteral("success"),
          {QStringLiteral("All metrics within baseline — feeding window staffing matches plan."),
           QStringLiteral("Layer collection trending +2% vs plan; consistent with feed-mix change made 14d ago.")},
          {A{QStringLiteral("Today"), QStringLiteral("No intervention needed. Maintain SOP."), QStringLiteral("success")},
           A{QStringLiteral("This week"), QStringLiteral("Apply same feed-mix to Shed 2 next batch."), QStringLiteral("info")}}}},
        {QStringLiteral("site-1-shed-b"),
         {QStringLiteral("Shed B — Site 1"),
          QStringLiteral("Site 1"),
          QStringLiteral("Shed B · Broiler batch 7"),
          QStringLiteral("demo1"),
          3,
          1,
          1,
          QStringLiteral("Water-flow check in progress. 3 staff on routine round."),
          {QStringLiteral("Water-flow rate Tank 2 below threshold (review by EOD)")},
          QStringLiteral("info"),
          {QStringLiteral("Tank 2 flow rate dropped 18% over the last 6 hours — early warning, not crisis."),
           QStringLiteral("If sustained 24h, dehydration risk rises and mortality alert will fire.")},
          {A{QStringLiteral("EOD"), QStringLiteral("Physical inspection of Tank 2 valve + lines."), QStringLiteral("warning")},
           A{QStringLiteral("Tomorrow"), QStringLiteral("Replace gasket if flow rate has not recovered."),
             QStringLiteral("info")}}}},
        {QStringLiteral("site-1-shed-c"),
         {QStringLiteral("Shed C — Site 1"),
          QStringLiteral("Site 1"),
          QStringLiteral("Shed C · Broiler batch 7"),
          QStringLiteral("demo1"),
          0,
          0,
          2,
          QStringLiteral("Idle. Last human presence 2h 14m ago (manager rounds)."),
          {QStringLiteral("No human presence for 2h 14m during expected supervised window"),
           QStringLiteral("Litter-condition flag from CV — recommend visual check")},
          QStringLiteral("warning"),
          {QStringLiteral("Coverage gap during scheduled supervised window — pattern matches missed-roster days."),
           QStringLiteral("CV-flagged litter condition + zero presence amplifies escalation risk for next 4 hours.")},
          {A{QStringLiteral("Now (1h)"), QStringLiteral("Assign supervisor for visual + litter check."),
             QStringLiteral("critical")},
           A{QStringLiteral("Today"), QStringLiteral("Review supervisor roster — 3rd coverage gap this month."),
             QStringLiteral("warning")}}}},
        {QStringLiteral("site-2-shed-d"),
         {QStringLiteral("Shed D — Site 2"),
          QStringLiteral("Site 2"),
          QStringLiteral("Shed D · Layer batch 4"),
          QStringLiteral("demo2"),
          4,
          6,
          3,
          QStringLiteral("Vaccination round — 80% complete. 4 staff on floor."),
          {QStringLiteral("Heat stress: ambient >42°C, +50% vs 7-day mortality baseline"),
           QStringLiteral("Cooling pads not yet deployed (pattern match w/ May heatwave)"),
           QStringLiteral("NDV booster overdue 87 days — risk compounds with heat stress")},
          QStringLiteral("critical"),
          {QStringLiteral("Heat stress is the primary driver — ambient >42°C, mortality +50% over 7-day baseline."),
           QStringLiteral("Pattern matches May heatwave (peaked at 8/day). Projected mortality cost ~₹18K over next 48h if "
                          "untreated."),
           QStringLiteral("Overdue NDV booster compounds heat risk — overlap window is where last May's damage happened.")},
          {A{QStringLiteral("Now (4h)"), QStringLiteral("Deploy cooling pads + cycle ventilation fans full duty."),
             QStringLiteral("critical")},
           A{QStringLiteral("Today"), QStringLiteral("Order NDV vials for Friday booster (last viable window)."),
             QStringLiteral("critical")},
           A{QStringLiteral("Tomorrow"), QStringLiteral("Vet consult on shed-wide intervention plan."),
             QStringLiteral("warning")}}}},
        {QStringLiteral("site-2-shed-e"),
         {QStringLiteral("Shed E — Site 2"),
          QStringLiteral("Site 2"),
          QStringLiteral("Shed E · Layer batch 4"),
          QStringLiteral("demo2"),
          1,
          0,
          0,
          QStringLiteral("Manager round in progress (1 presence — expected)."),
          {},
          QStringLiteral("success"),
          {QStringLiteral("Operating normally. Manager round on schedule."),
           QStringLiteral("Steady mortality + presence pattern across 14 days.")},
          {A{QStringLiteral("Today"), QStringLiteral("No action needed."), QStringLiteral("success")}}}},
        {QStringLiteral("storage"),
         {QStringLiteral("Storage / Packing"),
          QStringLiteral("Storage"),
          QStringLiteral("Crate packing area"),
          QStringLiteral("demo1"),
          1,
          std::nullopt,
          0,
          QStringLiteral("Packing crate batch for buyer dispatch. 1 staff (manager)."),
          {},
          QStringLiteral("neutral"),
          {QStringLiteral("On dispatch schedule — buyer pickup at 4 PM.")},
          {A{QStringLiteral("Today"), QStringLiteral("Continue as planned."), QStringLiteral("neutral")}}}},
    };
    return table;
}
}  // namespace

// Looks the id up exactly as written, upper and lower case included, and returns a copy, so a
// caller cannot change the table.
ShedConfig FarmShedDetailViewModel::configFor(const QString& shedId)
{
    const auto& table = shedTable();
    auto it = table.constFind(shedId);
    if (it != table.constEnd())
        return *it;
    // The placeholder has the same shape as a real entry. Its missing mortality shows as a dash,
    // its zero counts raise no warning, and its empty advice gives an empty list.
    return {QStringLiteral("Unknown shed"),
            QStringLiteral("—"),
            QStringLiteral("—"),
            QStringLiteral("demo1"),
            0,
            std::nullopt,
            0,
            QStringLiteral("No data for this shed."),
            {},
            QStringLiteral("neutral"),
            {QStringLiteral("No data available for this shed.")},
            {}};
}

QString FarmShedDetailViewModel::cameraLabel() const
{
    const ShedConfig c = config();
    // For "site-1-shed-a" this gives "Site 1 · Shed A · Layer batch 4"; the subtitle brings its
    // own dot.
    return c.site + QStringLiteral(" · ") + c.subtitle;
}

QString FarmShedDetailViewModel::embedUrl() const
{
    // The video's name goes into the query as it stands, giving "video=demo2&mode=video_only" for
    // Shed D, so a name in the table has to need no URL encoding.
    return EnvConfig::demoMediaEmbedUrl(QStringLiteral("video=") + config().video + QStringLiteral("&mode=video_only"));
}

// Compares the word exactly. The three tones tested have their own colours.
QColor FarmShedDetailViewModel::toneColor(const QString& tone)
{
    if (tone == QLatin1String("critical"))
        return QColor(0xFF, 0x5A, 0x5A);
    if (tone == QLatin1String("success"))
        return QColor(0x2D, 0x8B, 0x3D);
    if (tone == QLatin1String("info"))
        return QColor(0x00, 0x78, 0xD4);
    // The rest share this colour: "warning", "neutral" and any word not known here.
    return QColor(0xD9, 0x75, 0x48);
}

QString FarmShedDetailViewModel::peopleTone(int people, int activeAlerts)
{
    // An empty shed is a concern only while alerts are open: 0 people with 2 alerts is "warning",
    // but 0 people with none is "neutral", as is 1 person with 3 alerts.
    return people == 0 && activeAlerts > 0 ? QStringLiteral("warning") : QStringLiteral("neutral");
}

QString FarmShedDetailViewModel::mortalityTone(std::optional<int> mortality)
{
    // A missing figure counts as 0 and so takes the "success" tone, even though stats() shows a
    // dash for it.
    const int m = mortality.value_or(0);
    // The higher limit has to be tested first, or 6 would stop at "warning". As it stands 2 is
    // "success", 3 and 4 are "warning", and 5 and more are "critical".
    return m >= 5 ? QStringLiteral("critical") : m >= 3 ? QStringLiteral("warning") : QStringLiteral("success");
}

QString FarmShedDetailViewModel::alertsTone(int activeAlerts)
{
    // One alert is enough for "warning" and the third makes it "critical": Shed B with 1 and Shed
    // C with 2 warn, Shed D with 3 is critical.
    return activeAlerts >= 3   ? QStringLiteral("critical")
           : activeAlerts >= 1 ? QStringLiteral("warning")
                               : QStringLiteral("success");
}

QVariantList FarmShedDetailViewModel::stats() const
{
    // Read once, so the three figures come from the same copy of the entry.
    const ShedConfig c = config();
    auto stat = [](const QString& label, const QString& value, const QString& tone) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("tone"), tone}};
    };
    // The values are texts and not numbers, which lets the dash stand where there is no mortality
    // figure. For Shed D the list reads 4 "neutral", 6 "critical", 3 "critical".
    return {stat(QStringLiteral("People in shed"), QString::number(c.people), peopleTone(c.people, c.activeAlerts)),
            stat(QStringLiteral("Mortality / 24h"), c.mortality24h ? QString::number(*c.mortality24h) : QStringLiteral("—"),
                 mortalityTone(c.mortality24h)),
            stat(QStringLiteral("Active alerts"), QString::number(c.activeAlerts), alertsTone(c.activeAlerts))};
}

QVariantList FarmShedDetailViewModel::advisory() const
{
    QVariantList out;
    // The loop takes the member straight from config(), which keeps a configuration returned by
    // value alive until the loop ends. The advice keeps the order of the table, where the most
    // urgent window comes first.
    for (const auto& a : config().advisory)
        out.append(QVariantMap{
            {QStringLiteral("window"), a.window}, {QStringLiteral("text"), a.text}, {QStringLiteral("tone"), a.tone}});
    return out;
}
