/*
 * Turns a list of home widgets into the choices behind the briefing page: which widget leads,
 * which colour a module gets, what a rail row says and how a goal's status and deadline read. The
 * id from moduleIdOf is the shared key, since the colour map, the captions and the needs-you split
 * are all looked up by it. The functions keep no changing state, so the clock used for deadlines
 * comes in as an argument. An empty optional means there is nothing to say, and the caller picks
 * the fallback.
 */
#include "widgets/dashboard/briefing_logic.h"

#include "widgets/home_v2/tile_logic.h"

#include <QRegularExpression>
#include <QSet>

namespace BriefingLogic {

namespace {
const quint32 kPalette[12] = {0xFF130303, 0xFFE53935, 0xFFFB8C00, 0xFFFFB300, 0xFF7CB342, 0xFF43A047,
                              0xFF00897B, 0xFF00ACC1, 0xFF1E88E5, 0xFF3949AB, 0xFF8E24AA, 0xFFD81B60};

// Yields text only when the metadata is an object and the key holds a JSON string. The type test
// has to come before get_ref, which throws on a mismatch. An empty string still comes through, so
// callers that need visible text test it with nonEmpty.
std::optional<QString> metaText(const HomeWidgetPreviewItem& item, const char* key)
{
    if (!item.meta || !item.meta->is_object())
        return std::nullopt;
    const auto* v = WidgetJson::at(*item.meta, key);
    if (v && v->is_string())
        return Json::qstr(v->get_ref<const std::string&>());
    return std::nullopt;
}
bool nonEmpty(const std::optional<QString>& s) { return s && !s->isEmpty(); }
}  // namespace

QString moduleIdOf(const HomeWidget& widget)
{
    const auto shape = widget.shapeId();
    if (!shape)
        return widget.id;
    // Without a dot lastIndexOf gives -1, so mid starts at 0 and keeps the whole id. A shape id
    // ending in ".calendar-queue" becomes "calendar_queue", the underscore form the tables below
    // use as keys.
    QString id = shape->mid(shape->lastIndexOf(u'.') + 1);
    id.replace(u'-', u'_');
    return id;
}

// Hashes Unicode code points, not UTF-16 units. "ab" gives 97 * 31 + 98 = 3105, and 3105 % 12 = 9
// is its palette slot. Unsigned wrap-around in the product does no harm because the mask keeps
// just the low 31 bits, which also makes the result fit a positive int.
quint32 paletteHash(const QString& text)
{
    quint32 h = 0;
    for (char32_t c : text.toUcs4())
        h = (h * 31u + quint32(c)) & 0x7FFFFFFFu;
    return h;
}

// In C++ -1 % 12 is -1, so 12 is added and the remainder taken again: -1 ends at slot 11, and 12
// at slot 0.
quint32 paletteColor(int index) { return kPalette[((index % 12) + 12) % 12]; }

// Serves modules in list order: the first to claim a slot keeps it and later ones with the same
// hash slot move on. The first twelve distinct modules therefore get distinct colours, but
// reordering the widgets can change who gets which.
QHash<QString, quint32> assignModuleColors(const QList<HomeWidget>& widgets)
{
    QHash<QString, quint32> colors;
    QSet<int> used;
    for (const auto& w : widgets) {
        const QString id = moduleIdOf(w);
        // Widgets of one module share its colour, and a repeat uses up no slot.
        if (colors.contains(id))
            continue;
        int index = int(paletteHash(id) % 12);
        // Probes upwards with wrap-around: with slots 10 and 11 taken, a module hashing to 10
        // tries 10, then 11, and settles on 0.
        for (int steps = 0; used.contains(index) && steps < 12; ++steps)
            index = (index + 1) % 12;
        used.insert(index);
        colors.insert(id, kPalette[index]);
        // When all twelve slots are handed out the set starts again holding just the latest one. A
        // thirteenth module has to repeat a colour, but not the one given right before it.
        if (used.size() == 12)
            used = {index};
    }
    return colors;
}

// A module absent from the map falls back to its plain hash slot without probing, so it may match
// a colour already assigned to another module.
quint32 colorForModule(const QString& moduleId, const QHash<QString, quint32>& colors)
{
    return colors.value(moduleId, kPalette[paletteHash(moduleId) % 12]);
}

// Ranks widgets in one pass: a critical first action, then a warning one, then an analysis backed
// by preview rows, then a queue with items. Within a rank the earliest widget wins. Only the first
// suggested action of a widget is looked at, so a critical action in second place does not lift
// it.
int pickHero(const QList<HomeWidget>& widgets)
{
    int warning = -1, analysis = -1, queue = -1;
    for (int i = 0; i < widgets.size(); ++i) {
        const auto& w = widgets[i];
        const auto actions = SafePreview::suggestedActions(w);
        if (!actions.isEmpty()) {
            // Nothing outranks critical, so the search can stop here, while a warning must wait
            // for the end of the loop. A queue, a warning and a critical widget in that order give
            // 2; without the last one the result is 1.
            if (actions.first().tone == PreviewTone::critical)
                return i;
            if (warning < 0 && actions.first().tone == PreviewTone::warning)
                warning = i;
        }
        if (analysis < 0 && SafePreview::hasObject(w, "analysis") && !SafePreview::previewItems(w).isEmpty())
            analysis = i;
        if (queue < 0 && SafePreview::hasObject(w, "actionQueue")) {
            const auto q = SafePreview::actionQueue(w);
            if (q && !q->items.isEmpty())
                queue = i;
        }
    }
    if (warning >= 0)
        return warning;
    if (analysis >= 0)
        return analysis;
    return queue;
}

// Decides the rail: present() puts a widget whose module is not listed here under "watching". Ids
// must be in the form moduleIdOf returns.
bool isNeedsYouModule(const QString& moduleId)
{
    static const QSet<QString> ids = {QStringLiteral("tasks"),
                                      QStringLiteral("calendar_queue"),
                                      QStringLiteral("messaging_queue"),
                                      QStringLiteral("engagement_queue"),
                                      QStringLiteral("inbox_queue"),
                                      QStringLiteral("reviews_queue"),
                                      QStringLiteral("party_voter_concerns_inbox"),
                                      QStringLiteral("party_issue_pulse"),
                                      QStringLiteral("mandate_executions"),
                                      QStringLiteral("content_proposals")};
    return ids.contains(moduleId);
}

std::optional<QString> railCaption(const QString& moduleId)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("messaging_queue"), QStringLiteral("Direct messages waiting")},
        {QStringLiteral("engagement_queue"), QStringLiteral("Public comments waiting")},
        {QStringLiteral("inbox_queue"), QStringLiteral("Emails ready for your decision")},
        {QStringLiteral("reviews_queue"), QStringLiteral("Reviews to respond to")},
        {QStringLiteral("calendar_queue"), QStringLiteral("Calendar decisions")},
        {QStringLiteral("tasks"), QStringLiteral("Overdue tasks")},
        {QStringLiteral("party_voter_concerns_inbox"), QStringLiteral("Voter concerns inbox")},
        {QStringLiteral("party_issue_pulse"), QStringLiteral("Constituency issues")},
        {QStringLiteral("mandate_executions"), QStringLiteral("Engine activity")},
        {QStringLiteral("content_proposals"), QStringLiteral("Post ideas waiting")},
        {QStringLiteral("party_press_coverage"), QStringLiteral("Important developments")},
        {QStringLiteral("news_watch"), QStringLiteral("Stories to watch")},
        {QStringLiteral("marketing_signal"), QStringLiteral("Marketing signal")},
        {QStringLiteral("competitors"), QStringLiteral("Competitors active in 24h")},
        {QStringLiteral("mentions_dossier"), QStringLiteral("Mentions of you")},
        {QStringLiteral("special_days"), QStringLiteral("Special days this week")},
        {QStringLiteral("party_leader_spotlight"), QStringLiteral("Leader spotlight")},
    };
    const auto it = captions.constFind(moduleId);
    if (it == captions.constEnd())
        return std::nullopt;
    return *it;
}

// Counts preview rows and queue items together, so 3 rows and 2 queue items give 5. widgetIndex
// and isHero keep their defaults here, as the widget's place in the list is not known; present()
// supplies both values itself.
std::optional<RailEntry> railEntry(const HomeWidget& widget)
{
    const auto rows = SafePreview::previewItems(widget);
    const auto queue = SafePreview::actionQueue(widget);
    const auto visual = SafePreview::previewVisual(widget);
    RailEntry e;
    e.count = int(rows.size() + (queue ? queue->items.size() : 0));
    const bool hasStats = visual && !visual->stats.isEmpty();
    // A widget with statistics alone still earns a row, with a count of 0.
    if (e.count == 0 && !hasStats)
        return std::nullopt;
    e.label = railCaption(moduleIdOf(widget)).value_or(widget.title);
    // The row already says its count and caption: a context that only says them again ("2 emails
    // ready for your decision" after "2 Emails ready for your decision") gives way to the next one.
    const auto restatesLabel = [&e](const QString& text) {
        static const QRegularExpression leadingCount(QStringLiteral("^\\s*\\d+\\s*"));
        // Works on a copy because remove changes the string in place. The whole remaining text
        // must match, so "2 overdue tasks from Monday" is kept beside the label "Overdue tasks".
        return QString(text).remove(leadingCount).trimmed().compare(e.label.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // Candidates are added in order of preference: analysis headline, first preview row, first
    // queue item, the widget's own subtitle. The loop below takes the first one that does not
    // restate the label, and the subtitle stays unset when none is left.
    QList<std::optional<QString>> contexts;
    if (const auto analysis = SafePreview::analysis(widget); analysis && nonEmpty(analysis->headline))
        contexts << analysis->headline;
    if (!rows.isEmpty())
        contexts << (nonEmpty(rows.first().subtitle) ? *rows.first().subtitle : rows.first().title);
    if (queue && !queue->items.isEmpty())
        contexts << (queue->items.first().context ? *queue->items.first().context : queue->items.first().source);
    if (nonEmpty(widget.subtitle))
        contexts << widget.subtitle;
    for (const auto& context : contexts)
        if (context && !restatesLabel(*context)) {
            e.subtitle = context;
            break;
        }
    return e;
}

// An urgent action's title comes first, then the first preview row, then the title of a calmer
// action, the analysis headline and at last the widget title. The first action is thus tried
// twice: a warning beats the row's title, an info action gives way to it.
QString heroTitle(const HomeWidget& hero)
{
    const auto actions = SafePreview::suggestedActions(hero);
    const auto rows = SafePreview::previewItems(hero);
    if (!actions.isEmpty()) {
        const auto& a = actions.first();
        if ((a.tone == PreviewTone::critical || a.tone == PreviewTone::warning) && !a.title.isEmpty())
            return a.title;
    }
    if (!rows.isEmpty() && !rows.first().title.isEmpty())
        return rows.first().title;
    if (!actions.isEmpty() && !actions.first().title.isEmpty())
        return actions.first().title;
    const auto analysis = SafePreview::analysis(hero);
    if (analysis && nonEmpty(analysis->headline))
        return *analysis->headline;
    return hero.title;
}

PreviewTone heroTone(const HomeWidget& hero)
{
    const auto actions = SafePreview::suggestedActions(hero);
    return actions.isEmpty() ? PreviewTone::neutral : actions.first().tone;
}

// Warning and neutral share one colour, so a hero without actions, which heroTone calls neutral,
// looks like a warning. The final return covers a value outside the enumerators.
quint32 heroToneColor(PreviewTone tone)
{
    switch (tone) {
    case PreviewTone::critical: return 0xFFD9534F;
    case PreviewTone::success: return 0xFF2D8B3D;
    case PreviewTone::info: return 0xFF0078D4;
    case PreviewTone::warning:
    case PreviewTone::neutral: return 0xFFD97548;
    }
    return 0xFFD97548;
}

QStringList heroSeeingBullets(const HomeWidget& hero)
{
    QStringList lines;
    const auto analysis = SafePreview::analysis(hero);
    if (analysis) {
        if (nonEmpty(analysis->headline))
            lines << *analysis->headline;
        lines << analysis->bullets.mid(0, 2);
    }
    // Tests the collected lines, not the analysis itself, so an analysis with neither headline nor
    // bullets also falls back to the subtitles.
    if (lines.isEmpty()) {
        if (nonEmpty(hero.subtitle))
            lines << *hero.subtitle;
        const auto rows = SafePreview::previewItems(hero);
        if (!rows.isEmpty() && rows.first().subtitle)
            lines << *rows.first().subtitle;
    }
    return lines.mid(0, 3);
}

std::optional<QString> heroDoingNextLine(const HomeWidget& hero)
{
    const auto actions = SafePreview::suggestedActions(hero);
    if (!actions.isEmpty() && nonEmpty(actions.first().description))
        return actions.first().description;
    return std::nullopt;
}

// A missing or non-text status counts as active. An empty string is kept as it is and then gets no
// label and colour 0.
QString goalStatus(const HomeWidgetPreviewItem& goal) { return metaText(goal, "status").value_or(QStringLiteral("active")); }

std::optional<QString> goalStatusLabel(const QString& status)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("pending"), QStringLiteral("Pending")},   {QStringLiteral("active"), QStringLiteral("Active")},
        {QStringLiteral("on_pace"), QStringLiteral("On track")},  {QStringLiteral("off_pace"), QStringLiteral("Behind pace")},
        {QStringLiteral("achieved"), QStringLiteral("Achieved")}, {QStringLiteral("abandoned"), QStringLiteral("Abandoned")},
    };
    const auto it = labels.constFind(status);
    if (it == labels.constEnd())
        return std::nullopt;
    return *it;
}

// Pending, abandoned and unknown statuses all end at 0.
quint32 goalStatusColor(const QString& status)
{
    if (status == u"active")
        return 0xFF0078D4;
    if (status == u"on_pace" || status == u"achieved")
        return 0xFF2D8B3D;
    if (status == u"off_pace")
        return 0xFFD97548;
    return 0;
}

// Both times are compared as epoch milliseconds, so their time zones do not matter. A goal ending
// in 36 hours gives 1 and reads "1d to go", one that ended 36 hours ago gives -1 and reads
// "overdue 1d". Anything less than 24 hours away in either direction gives 0 and reads "today".
std::optional<QString> daysToHorizonLabel(const HomeWidgetPreviewItem& goal, const QDateTime& now)
{
    const auto text = metaText(goal, "horizonEnd");
    if (!nonEmpty(text))
        return std::nullopt;
    const auto end = TileLogic::parseTimestamp(*text);
    if (!end)
        return std::nullopt;
    const qint64 days = (end->toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 86400000;  // truncates toward zero
    if (days > 0)
        return QString::number(days) + QStringLiteral("d to go");
    if (days < 0)
        return QStringLiteral("overdue ") + QString::number(-days) + u'd';
    return QStringLiteral("today");
}

}  // namespace BriefingLogic
