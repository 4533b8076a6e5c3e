/*
 * Answers the ratify step's questions: which plan belongs to a persona id, and what wording its
 * ribbon and report rows carry. The first plan lookup opens the compiled-in JSON, turns each
 * top-level key into a persona id and each value into a RatifyConfig, and keeps the table for the
 * rest of the run. The helpers in the unnamed namespace each convert one level of that JSON, with
 * plan() tying them together. Later lookups only read the table, and an id it lacks gets a plan
 * built in code.
 */
#include "pages/dev/lab_ratify.h"

#include "pages/dev/lab_personas.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The ten personas' plans are data, compiled in beside the lab's QML: one file a designer edits
// without touching the code that lays them out.
const QString kPlansFile = QStringLiteral(":/App/Views/Dev/pages/dev/lab_ratify_plans.json");

// Tells a missing text from an empty one: an absent key, a null or a number gives nullopt, while
// "" gives an optional holding an empty string.
std::optional<QString> optionalText(const QJsonObject& o, const char* key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QStringList texts(const QJsonValue& v)
{
    QStringList out;
    // A non-string item becomes an empty string instead of being dropped, so later items keep
    // their positions; a value that is no array gives an empty list.
    for (const QJsonValue& item : v.toArray())
        out << item.toString();
    return out;
}

// An account group's accounts come as runs of one platform: ["platform", "name", "name", …].
AccountGroup accountGroup(const QJsonObject& o)
{
    AccountGroup g{o.value(QLatin1String("label")).toString(), {}, optionalText(o, "note")};
    for (const QJsonValue& run : o.value(QLatin1String("accounts")).toArray()) {
        QStringList names = texts(run);
        // The platform is taken off the front so that only names remain: ["linkedin", "A", "B"]
        // yields two accounts, both with platform linkedin.
        const QString platform = names.takeFirst();
        for (const QString& name : names)
            g.accounts << RatifyAccount{platform, name};
    }
    return g;
}

RatifyConfig plan(const QJsonObject& o)
{
    RatifyConfig c;
    c.ribbon = o.value(QLatin1String("ribbon")).toString();
    c.heroTitle = o.value(QLatin1String("heroTitle")).toString();
    c.heroSubtitle = optionalText(o, "heroSubtitle");
    c.intro = o.value(QLatin1String("intro")).toString();
    for (const QJsonValue& g : o.value(QLatin1String("accountGroups")).toArray())
        c.accountGroups << accountGroup(g.toObject());
    c.whyAccounts = optionalText(o, "whyAccounts");
    for (const QJsonValue& v : o.value(QLatin1String("topicGroups")).toArray()) {
        const QJsonObject t = v.toObject();
        c.topicGroups << TopicGroup{t.value(QLatin1String("label")).toString(), texts(t.value(QLatin1String("topics"))),
                                    t.value(QLatin1String("kind")).toString()};
    }
    c.whyTopics = optionalText(o, "whyTopics");
    c.cadence = o.value(QLatin1String("cadence")).toString();
    for (const QJsonValue& v : o.value(QLatin1String("actions")).toArray()) {
        const QStringList pair = texts(v);
        // Actions are [label, text] pairs read by position; value() returns an empty string for an
        // index past the end, so a short pair leaves its text empty.
        c.actions << RatifyAction{pair.value(0), pair.value(1)};
    }
    for (const QJsonValue& v : o.value(QLatin1String("reports")).toArray()) {
        const QStringList pair = texts(v);
        // Only the exact word "smAudit" selects the audit; another word, or none, becomes a
        // mentions dossier.
        const ReportKind kind = pair.value(0) == QLatin1String("smAudit") ? ReportKind::smAudit : ReportKind::mentionsDossier;
        c.reports << RatifyReport{kind, pair.value(1)};
    }
    c.whyItWorks = o.value(QLatin1String("whyItWorks")).toString();
    return c;
}

// Read once: the file is part of the binary, so it cannot change while the app runs.
const QHash<QString, RatifyConfig>& plans()
{
    static const QHash<QString, RatifyConfig> table = [] {
        QHash<QString, RatifyConfig> out;
        QFile file(kPlansFile);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("The lab's ratify plans are missing from the binary");
        // Text that fails to parse gives an empty object, hence an empty table and the default
        // plan for each id.
        const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = root.begin(); it != root.end(); ++it)
            out.insert(it.key(), plan(it.value().toObject()));
        return out;
    }();
    return table;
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

// Returns a copy, so a caller may change its plan without touching the shared table.
RatifyConfig ratifyConfigFor(const QString& id)
{
    const auto it = plans().constFind(id);
    return it != plans().constEnd() ? *it : defaultConfig();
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
    // Both "twitter" and "x" are listed because the match is exact and case-sensitive; "news"
    // gives false.
    static const QStringList branded{QStringLiteral("linkedin"), QStringLiteral("twitter"),  QStringLiteral("x"),
                                     QStringLiteral("youtube"),  QStringLiteral("facebook"), QStringLiteral("instagram"),
                                     QStringLiteral("reddit"),   QStringLiteral("whatsapp")};
    return branded.contains(p);
}
