/*
 * Assembles the briefing page's data by running the BriefingLogic choices over the widget list and
 * packing the results as QVariant values. The hero and the colours are settled first over the
 * whole list; one walk in list order then sends each widget to the goals band, to one of the two
 * rails or nowhere. Optional texts that are missing become empty strings, so the map's keys are
 * there either way.
 */
#include "widgets/dashboard/briefing_presenter.h"

#include "widgets/dashboard/briefing_logic.h"
#include "widgets/home_v2/tile_logic.h"
#include "widgets/home_v2/tile_presenter.h"

#include <QVariantList>

using namespace BriefingLogic;

namespace BriefingPresenter {

namespace {
// Offers at most three actions, in their given order, while the tone and the next line are read
// from the first action alone.
QVariantMap heroMap(const HomeWidget& hero)
{
    const PreviewTone tone = heroTone(hero);
    QVariantList actions;
    for (const auto& a : SafePreview::suggestedActions(hero).mid(0, 3))
        actions << QVariantMap{{QStringLiteral("label"), a.actionLabel}, {QStringLiteral("route"), a.route}};
    const auto next = heroDoingNextLine(hero);
    return {{QStringLiteral("widgetId"), hero.id},
            {QStringLiteral("title"), heroTitle(hero)},
            {QStringLiteral("toneColor"), TilePresenter::colorValue(heroToneColor(tone))},
            {QStringLiteral("bullets"), heroSeeingBullets(hero)},
            {QStringLiteral("nextLine"), next.value_or(QString())},
            {QStringLiteral("actions"), actions}};
}

QVariantList goalsOf(const HomeWidget& goals, const QDateTime& now)
{
    QVariantList out;
    for (const auto& item : SafePreview::previewItems(goals)) {
        // Resolved once, with the default applied, so that label and colour describe the same
        // status.
        const QString status = goalStatus(item);
        QString anchor;
        // The object and string tests guard get_ref, which throws on another JSON type. Without a
        // text value the anchor stays empty.
        if (item.meta && item.meta->is_object())
            if (const auto* v = WidgetJson::at(*item.meta, "anchorSubjectId"); v && v->is_string())
                anchor = Json::qstr(v->get_ref<const std::string&>());
        out << QVariantMap{{QStringLiteral("id"), item.id},
                           {QStringLiteral("title"), item.title},
                           {QStringLiteral("route"), item.route.value_or(QString())},
                           {QStringLiteral("anchorSubjectId"), anchor},
                           {QStringLiteral("statusLabel"), goalStatusLabel(status).value_or(QString())},
                           {QStringLiteral("statusColor"), TilePresenter::colorValue(goalStatusColor(status))},
                           {QStringLiteral("daysText"), daysToHorizonLabel(item, now).value_or(QString())}};
    }
    return out;
}
}  // namespace

QVariantMap present(const QList<HomeWidget>& widgets, const QDateTime& now)
{
    // An index into `widgets`, compared with i below. The hero is not taken out of the rails; its
    // row is just marked with isHero.
    const int hero = pickHero(widgets);
    const auto colors = assignModuleColors(widgets);
    QVariantList needsYou, watching;
    QVariantList goals;
    bool goalsFound = false;
    for (int i = 0; i < widgets.size(); ++i) {
        const auto& w = widgets[i];
        const QString module = moduleIdOf(w);
        // A goals widget never becomes a rail row. The first one with preview rows fills the band,
        // and empty or further ones are passed over.
        if (module == u"goals") {
            if (!goalsFound && !SafePreview::previewItems(w).isEmpty()) {
                goals = goalsOf(w, now);
                goalsFound = true;
            }
            continue;
        }
        auto entry = railEntry(w);
        if (!entry)
            continue;
        // widgetIndex is the position in the full list, not in the rail: for a goals widget, a
        // widget without content and a tasks widget, the tasks row carries 2.
        QVariantMap row{{QStringLiteral("widgetIndex"), i},
                        {QStringLiteral("widgetId"), w.id},
                        {QStringLiteral("count"), entry->count},
                        {QStringLiteral("label"), entry->label},
                        {QStringLiteral("subtitle"), entry->subtitle.value_or(QString())},
                        {QStringLiteral("isHero"), i == hero},
                        {QStringLiteral("color"), TilePresenter::colorValue(colorForModule(module, colors))},
                        {QStringLiteral("icon"), w.icon},
                        {QStringLiteral("iconAsset"),
                         w.iconAsset ? TileLogic::bundledAssetPath(*w.iconAsset).value_or(QString()) : QString()}};
        (isNeedsYouModule(module) ? needsYou : watching) << row;
    }
    // Widgets that hold nothing yet (a member's new team) give no hero, no rail row and no goals:
    // the page then shows its empty state rather than a blank pane.
    const bool empty = hero < 0 && needsYou.isEmpty() && watching.isEmpty() && goals.isEmpty();
    // The test also keeps -1 from being used as an index. Without a hero the entry is an invalid
    // QVariant, not an empty map.
    return {{QStringLiteral("hero"), hero >= 0 ? QVariant(heroMap(widgets[hero])) : QVariant()},
            {QStringLiteral("needsYou"), needsYou},
            {QStringLiteral("watching"), watching},
            {QStringLiteral("goals"), goals},
            {QStringLiteral("empty"), empty}};
}

}  // namespace BriefingPresenter
