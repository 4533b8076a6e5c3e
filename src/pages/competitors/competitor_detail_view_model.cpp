/*
 * Holds one fetched competitor and derives what the page shows from it on each read, so the
 * getters must cope with there being no detail yet. load runs the fetch and stores the result, and
 * the change signals then make the bindings read again. The activity list, the empty text and
 * openActivity share one filtering step, so a row's index means the same in all of them.
 */
#include "pages/competitors/competitor_detail_view_model.h"

#include "models/json_fields.h"
#include "pages/competitors/competitor_format.h"
#include "services/competitor_service.h"
#include "services/external_link_opener.h"
#include "utils/app_clock.h"
#include "widgets/mixins/screen_context_mixins.h"

#include <stdexcept>

CompetitorDetailViewModel::CompetitorDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _fetch = [](QString id) { return CompetitorService::getCompetitorDetail(std::move(id)); };
    _clock = [] { return AppClock::nowUtc(); };
}

void CompetitorDetailViewModel::start(const QString& competitorUserId)
{
    _id = competitorUserId;
    reload();
}

void CompetitorDetailViewModel::reload()
{
    // The fetch and the id are copied into the lambda, so a later start can change _id without
    // touching a fetch on its way.
    load(
        [fetch = _fetch, id = _id]() -> QCoro::Task<CompetitorDetail> {
            auto task = fetch(id);
            auto detail = co_await std::move(task);
            // A missing person becomes an exception so that it takes load's failure path with
            // notLoadedText, instead of being stored as an empty detail.
            if (!detail)
                throw std::runtime_error("no detail");
            co_return std::move(*detail);
        },
        [this](CompetitorDetail detail) {
            _detail = std::move(detail);
            emit detailChanged();
            // The activity rows and the empty text notify through filterChanged, so without this
            // second signal they would keep showing the previous person.
            emit filterChanged();
        },
        notLoadedText);
}

QString CompetitorDetailViewModel::title() const { return _detail ? _detail->person.name : QStringLiteral("Competitor"); }
QString CompetitorDetailViewModel::initials() const
{
    return _detail ? CompetitorFormat::initials(_detail->person.name) : QString();
}

QString CompetitorDetailViewModel::trackedLine() const
{
    if (!_detail)
        return {};
    return CompetitorFormat::trackedAcross(int(_detail->person.accounts.size()), int(_detail->person.platforms().size()));
}

QString CompetitorDetailViewModel::label() const
{
    // The first account with a non-empty label speaks for the whole person.
    if (_detail)
        for (const auto& a : _detail->person.accounts)
            if (a.label && !a.label->isEmpty())
                return *a.label;
    return {};
}

QVariantList CompetitorDetailViewModel::accounts() const
{
    QVariantList out;
    if (!_detail)
        return out;
    for (const auto& a : _detail->person.accounts) {
        const QString name = a.displayName ? *a.displayName : a.platformUsername ? *a.platformUsername : a.platformHandle;
        // hasLink asks the same externalUrl that openAccount opens, and the rows keep the
        // accounts' order, so a row's index can be passed straight to openAccount.
        out << QVariantMap{{QStringLiteral("name"), name},
                           {QStringLiteral("platform"), a.platform.toLower()},
                           {QStringLiteral("accent"), CompetitorFormat::accent(a.platform)},
                           {QStringLiteral("line"), CompetitorFormat::platformLabel(a.platform) + QStringLiteral(" · @") +
                                                        CompetitorFormat::displayHandle(a.platformHandle)},
                           {QStringLiteral("hasLink"), !CompetitorFormat::externalUrl(a).isEmpty()}};
    }
    return out;
}

QString CompetitorDetailViewModel::activityHeading() const
{
    return _detail ? CompetitorFormat::activityHeading(CompetitorFormat::windowDays(_detail->activityWindowHours)) : QString();
}

QStringList CompetitorDetailViewModel::availablePlatforms() const
{
    QStringList out;
    if (!_detail)
        return out;
    out << QStringLiteral("ALL");
    for (const auto& item : _detail->activity) {
        // Upper case merges spellings such as "Twitter" and "TWITTER" into one entry. The order is
        // that of first appearance, after "ALL".
        const QString p = item.platform.toUpper();
        if (!out.contains(p))
            out << p;
    }
    return out;
}

QVariantList CompetitorDetailViewModel::chips() const
{
    QVariantList out;
    const QStringList platforms = availablePlatforms();
    // A single entry is just "ALL", which means no activity, so no chips. Activity from one
    // platform still gives two: "ALL" and that platform.
    if (platforms.size() <= 1)
        return out;
    for (const auto& p : platforms)
        out << QVariantMap{{QStringLiteral("value"), p}, {QStringLiteral("label"), CompetitorFormat::chipLabel(p)}};
    return out;
}

QList<CompetitorActivityItem> CompetitorDetailViewModel::filteredActivity() const
{
    QList<CompetitorActivityItem> out;
    if (!_detail)
        return out;
    for (const auto& item : _detail->activity)
        if (_filter == QLatin1String("ALL") || item.platform.toUpper() == _filter)
            out << item;
    return out;
}

QVariantList CompetitorDetailViewModel::activity() const
{
    QVariantList out;
    // Read once, so all rows are aged against the same moment.
    const QDateTime now = _clock();
    for (const auto& item : filteredActivity()) {
        const QUrl link(item.sourceUrl.value_or(QString()));
        out << QVariantMap{{QStringLiteral("title"), item.title},
                           {QStringLiteral("platform"), item.platform.toLower()},
                           {QStringLiteral("accent"), CompetitorFormat::accent(item.platform)},
                           {QStringLiteral("line"), CompetitorFormat::sourceLabel(item.source) + QStringLiteral(" · ") +
                                                        CompetitorFormat::relativeTime(item.createdAt, now)},
                           {QStringLiteral("hasLink"), item.sourceUrl && !item.sourceUrl->isEmpty()}};
    }
    return out;
}

QString CompetitorDetailViewModel::emptyActivityText() const
{
    if (!_detail || !filteredActivity().isEmpty())
        return {};
    // The person has activity but the filter hides all of it. This can follow a reload, which
    // keeps the chosen filter even if the new detail has nothing from that platform.
    if (!_detail->activity.isEmpty())
        return QStringLiteral("No activity matches the current filter.");
    return QStringLiteral("No activity from this competitor in the last ") +
           QString::number(CompetitorFormat::windowDays(_detail->activityWindowHours)) + QStringLiteral(" days.");
}

void CompetitorDetailViewModel::setFilter(const QString& platform)
{
    // _filter is kept in upper case because filteredActivity compares it with upper-cased
    // platforms.
    const QString next = platform.toUpper();
    if (next == _filter)
        return;
    _filter = next;
    emit filterChanged();
}

bool CompetitorDetailViewModel::openAccount(int index)
{
    if (!_detail || index < 0 || index >= _detail->person.accounts.size())
        return false;
    const QUrl url = CompetitorFormat::externalUrl(_detail->person.accounts.at(index));
    return !url.isEmpty() && ExternalLinkOpener::current().open(url);
}

bool CompetitorDetailViewModel::openActivity(int index)
{
    // The index counts the filtered rows. With activity from TWITTER, NEWS, TWITTER and the filter
    // on TWITTER, index 1 is the third item, not the second.
    const auto items = filteredActivity();
    if (index < 0 || index >= items.size() || !items.at(index).sourceUrl)
        return false;
    const QUrl url(*items.at(index).sourceUrl, QUrl::StrictMode);
    return CompetitorFormat::isOpenableLink(url) && ExternalLinkOpener::current().open(url);
}

std::optional<ordered_json> CompetitorDetailViewModel::snapshotEnvelope() const
{
    if (!_detail)
        return std::nullopt;
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(_detail->person.competitorUserId);
    j["name"] = Json::sstr(_detail->person.name);
    ordered_json platforms = JsonFields::wireValue(_detail->person.platforms());
    j["platforms"] = std::move(platforms);
    j["trackedAccountCount"] = _detail->person.accounts.size();
    // Counts the whole activity, whatever the filter, so the snapshot does not change with the
    // chips.
    j["recentActivityCount"] = _detail->activity.size();
    j["activityWindowHours"] = _detail->activityWindowHours;
    return j;
}

// The serializer reads the detail when it is called, so this may run before the load ends; it
// yields nothing until then.
void CompetitorDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // The context is the page's, so it never outlives this view model's page.
    context->setSerializer(this, [this]() { return snapshotEnvelope(); });
}
