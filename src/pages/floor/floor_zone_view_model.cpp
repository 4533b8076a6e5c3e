/*
 * Feeds a floor zone page from two sources: constant texts chosen by kind and zone id, and live
 * numbers kept from the last good poll. start() registers the screen context, polls at once and
 * starts the timer; each tick goes through fetch(), which lets one poll() run at a time. poll()
 * stores the numbers, rebuilds the caption and signals the change, from which the tones, stats and
 * zone counts are read anew. dispose() ends all this for good: afterwards start() and fetch() do
 * nothing.
 */
#include "pages/floor/floor_zone_view_model.h"

#include "core/app_modules.h"
#include "config/env_config.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
// Lower-cases the name and turns each run of other characters into one dash: "A & B" gives "a-b",
// since the flag skips the "&" and the second space. Separators at the start are dropped because
// the slug is still empty.
QString slugOf(const QString& name)
{
    QString slug;
    bool dash = false;
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber()) {
            slug += c;
            dash = false;
        } else if (!dash && !slug.isEmpty()) {
            slug += QLatin1Char('-');
            dash = true;
        }
    }
    // One chop is enough, as the loop never writes two dashes in a row.
    if (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return slug;
}

QString restaurantName() { return QString::fromUtf8(AppModules::demoRestaurantName); }
QString mallName() { return QString::fromUtf8(AppModules::demoMallName); }

// An exact match; any other kind gets the restaurant's texts, video and zone order.
bool isRetail(const QString& kind) { return kind == QLatin1String("retail"); }
}  // namespace

FloorZoneViewModel::FloorZoneViewModel(QObject* parent) : AsyncViewModel(parent)
{
    _timer.setInterval(pollIntervalMs);
    connect(&_timer, &QTimer::timeout, this, &FloorZoneViewModel::fetch);
    updateCaption();
}

// Runs while the members still exist, so replies are aborted before the network manager goes. A
// page that has already called dispose() makes this a no-op.
FloorZoneViewModel::~FloorZoneViewModel() { dispose(); }

void FloorZoneViewModel::setKind(const QString& kind)
{
    if (kind == _kind)
        return;
    _kind = kind;
    // The caption is a stored text, so it must be rebuilt before the signals make readers fetch
    // it. metricsChanged is needed as well as zoneChanged because the caption, the first stat's
    // label and the zone order depend on the kind but notify through it.
    updateCaption();
    emit zoneChanged();
    emit metricsChanged();
}

void FloorZoneViewModel::setZoneId(const QString& id)
{
    if (id == _zoneId)
        return;
    _zoneId = id;
    updateCaption();
    emit zoneChanged();
    emit metricsChanged();
}

// configFor compares the page's zone id with these keys exactly. A business named "A & B" has the
// key "a-b-front-floor".
QString FloorZoneViewModel::restaurantZoneKey() { return slugOf(restaurantName()) + QStringLiteral("-front-floor"); }
QString FloorZoneViewModel::retailZoneKey() { return slugOf(mallName()) + QStringLiteral("-concourse"); }

// These names are both the shown labels and the lookup keys for the host's zone counts; a name
// that differs from the host's, even in case, shows 0.
QStringList FloorZoneViewModel::zoneOrder(const QString& kind)
{
    if (isRetail(kind))
        return {QStringLiteral("Entry Zone"), QStringLiteral("Service Zone"), QStringLiteral("Lounge Zone"),
                QStringLiteral("Seating Zone")};
    return {QStringLiteral("Seating Zone"), QStringLiteral("Service Zone"), QStringLiteral("Lounge Zone"),
            QStringLiteral("Entry Zone")};
}

FloorZoneConfig FloorZoneViewModel::configFor(const QString& kind, const QString& zoneId)
{
    // Kind and id must both fit: the retail key under the restaurant kind ends at the fallback
    // record.
    if (!isRetail(kind) && zoneId == restaurantZoneKey()) {
        return {
            QStringLiteral("Front Floor — ") + restaurantName(),
            restaurantName() + QStringLiteral(" · Front floor"),
            {QStringLiteral("Floor coverage matches lunch-rush staffing template — service zone fully staffed."),
             QStringLiteral("Seating turn-rate trending +9% vs last Friday — the Coastline Daily short-video "
                            "feature is carrying into walk-ins."),
             QStringLiteral("Lounge zone empty 22m+ — pre-rush dead time; queue management can wait until 12:30.")},
            {{QStringLiteral("Now"), QStringLiteral("Pre-stage water + bread at 4 tables anticipating the next seating wave."),
              QStringLiteral("info")},
             {QStringLiteral("In 30 min"),
              QStringLiteral("Service zone deserves a second runner once headcount crosses 8 — review at 12:45."),
              QStringLiteral("warning")},
             {QStringLiteral("Today"),
              QStringLiteral("Log seating turn-rate vs Reel impressions — tighten the loop for next campaign."),
              QStringLiteral("info")}}};
    }
    if (isRetail(kind) && zoneId == retailZoneKey()) {
        return {QStringLiteral("Main Concourse — ") + mallName(),
                mallName() + QStringLiteral(" · Main concourse"),
                {QStringLiteral("Entry zone steady — concourse pull from the morning anchor stores is on baseline."),
                 QStringLiteral("Service zone hot — info-desk has been at 2+ for the last 40m; queue forming."),
                 QStringLiteral("Lounge utilisation under-index 18% vs same-day last week — F&B tenants likely to feel it "
                                "post-lunch.")},
                {{QStringLiteral("Now"),
                  QStringLiteral("Pull a second info-desk staffer for the next 30 min — queue compression beats apology."),
                  QStringLiteral("warning")},
                 {QStringLiteral("Today"),
                  QStringLiteral("Run the lounge-zone music + scent reset at 13:00 — small intervention, measurable lift."),
                  QStringLiteral("info")},
                 {QStringLiteral("This week"),
                  QStringLiteral("Audit F&B tenant signage from entry — capture rate has been drifting since Tuesday."),
                  QStringLiteral("info")}}};
    }
    return {QStringLiteral("Floor"), QStringLiteral("—"), {QStringLiteral("No data available for this camera.")}, {}};
}

FloorZoneConfig FloorZoneViewModel::config() const { return configFor(_kind, _zoneId); }

// The advice struct is not readable from QML, so each entry becomes a map whose key names the page
// relies on.
QVariantList FloorZoneViewModel::advisory() const
{
    QVariantList out;
    for (const auto& a : config().advisory)
        out.append(QVariantMap{
            {QStringLiteral("window"), a.window}, {QStringLiteral("text"), a.text}, {QStringLiteral("tone"), a.tone}});
    return out;
}

QString FloorZoneViewModel::embedUrl() const
{
    return EnvConfig::demoMediaEmbedUrl(isRetail(_kind) ? QStringLiteral("video=demo4&mode=video_only")
                                                        : QStringLiteral("video=demo3&mode=video_only"));
}

QString FloorZoneViewModel::moduleId() const
{
    return isRetail(_kind) ? QStringLiteral("retail_floor.detail") : QStringLiteral("restaurant_floor.detail");
}

QString FloorZoneViewModel::cameraTone() const
{
    // Before the first good answer this is the tone of 0 alerts and score 0, neutral, and
    // accentColor follows it.
    return _metrics ? FloorRules::cameraTone(_metrics->alertCount, _metrics->avgHumanActivityScore)
                    : FloorRules::cameraTone(0, 0);
}

QVariantList FloorZoneViewModel::stats() const
{
    const int people = _metrics ? _metrics->totalHumans : 0;
    const int score = _metrics ? _metrics->avgHumanActivityScore : 0;
    const int alerts = _metrics ? _metrics->alertCount : 0;
    // The value goes out as text. With 5 people, score 72 and 1 alert the tones are success,
    // success and warning.
    auto stat = [](int value, const QString& label, const QString& tone) {
        return QVariantMap{
            {QStringLiteral("value"), QString::number(value)}, {QStringLiteral("label"), label}, {QStringLiteral("tone"), tone}};
    };
    return {stat(people, isRetail(_kind) ? QStringLiteral("Footfall") : QStringLiteral("People on floor"),
                 FloorRules::headcountTone(people)),
            stat(score, QStringLiteral("Activity score"), FloorRules::activityTone(score)),
            stat(alerts, QStringLiteral("Active alerts"), FloorRules::alertTone(alerts))};
}

QVariantList FloorZoneViewModel::zones() const
{
    QVariantList out;
    // The fixed order drives the list: a zone missing from the answer shows 0, and one the answer
    // adds is not shown.
    for (const QString& name : zoneOrder(_kind))
        out.append(
            QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("count"), _metrics ? _metrics->occupancyOf(name) : 0}});
    return out;
}

ordered_json FloorZoneViewModel::serialize() const
{
    const FloorZoneConfig c = config();
    ordered_json j = ordered_json::object();
    j["id"] = Json::sstr(_zoneId);
    j["title"] = Json::sstr(c.title);
    j["label"] = Json::sstr(c.label);
    // Left out until a poll has succeeded, so a reader can tell "not known yet" from a real 0.
    if (_metrics) {
        j["liveHeadcount"] = _metrics->totalHumans;
        j["liveAlertCount"] = _metrics->alertCount;
    }
    return j;
}

void FloorZoneViewModel::start(SingleEntityScreenContext* screenContext)
{
    if (_disposed)
        return;
    if (screenContext) {
        // Read once here, so a later change of kind does not reach the context's module id.
        screenContext->setModuleId(moduleId());
        screenContext->setContextTitle(QStringLiteral("This floor zone"));
        // The lambda serializes when it is called, so the envelope carries the numbers of that
        // moment, not those at start.
        screenContext->setSerializer(this, [this]() -> std::optional<ordered_json> { return serialize(); });
    }
    // The timer's first tick comes only after a full interval, hence the direct call.
    fetch();
    _timer.start();
}

void FloorZoneViewModel::fetch()
{
    if (_disposed || _inFlight)
        return;
    // Raised before poll() starts, so a timer tick or a call from QML meanwhile is turned away;
    // poll() lowers it at its end. The returned task can be dropped because a QCoro task starts at
    // once and runs on by itself.
    setInFlight(true);
    poll();
}

void FloorZoneViewModel::dispose()
{
    if (_disposed)
        return;
    // Must be set before the aborts: they finish the replies, and the resumed poll() checks this
    // flag before applying anything.
    _disposed = true;
    _timer.stop();
    // The answer still out is dropped: its reply ends now and finds the page gone.
    for (QNetworkReply* reply : _network.findChildren<QNetworkReply*>())
        reply->abort();
}

QCoro::Task<void> FloorZoneViewModel::poll()
{
    // Taken before the wait, because the view model may be destroyed while the coroutine is
    // suspended.
    const Alive alive = lifetime();
    QNetworkRequest request{QUrl(EnvConfig::demoMediaMetricsUrl())};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QPointer<QNetworkReply> reply = _network.get(request);
    // The whole answer within the limit: a host that sends a byte now and then would otherwise
    // hold the poll (and every later one) open for as long as it likes.
    QTimer limit;
    limit.setSingleShot(true);
    // Aborting finishes the reply with an error, so the wait below ends and the NoError check
    // rejects the answer. With the reply as context, the connection goes when the reply does.
    connect(&limit, &QTimer::timeout, reply.data(), [reply] {
        if (reply)
            reply->abort();
    });
    limit.start(pollTimeoutMs);
    co_await qCoro(reply.data()).waitForFinished();
    limit.stop();
    // No member may be touched before this check; the lines above it use only the coroutine's own
    // locals.
    if (!alive)
        co_return;
    bool applied = false;
    if (reply && !_disposed && reply->error() == QNetworkReply::NoError &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
        const ordered_json body = Json::parse(reply->readAll());
        // A malformed body leaves _metrics as it was. The clock passed in is read after the answer
        // arrived, and dates an answer that has no usable time.
        if (auto metrics = FloorLiveMetrics::fromJson(body, now())) {
            _metrics = std::move(*metrics);
            applied = true;
        }
    }
    // The reply would otherwise stay with the network manager, one more for each poll.
    if (reply)
        reply->deleteLater();
    // After every poll the caption tells the numbers' age anew: when the host stops answering it
    // grows, instead of standing at the moment of the last answer.
    if (!_disposed && _metrics) {
        updateCaption();
        emit metricsChanged();
    }
    // Lowered before fetchFinished, so a handler of that signal can call fetch() again. Both lines
    // also run after a failed or disposed poll, with `applied` false.
    setInFlight(false);
    emit fetchFinished(applied);
}

void FloorZoneViewModel::setInFlight(bool value)
{
    if (value == _inFlight)
        return;
    _inFlight = value;
    emit fetchInFlightChanged();
}

// Emits nothing itself; callers signal metricsChanged afterwards. The age is fixed when the text
// is built: numbers 65 s old read "updated 1m ago" until the next rebuild.
void FloorZoneViewModel::updateCaption()
{
    const QString label = config().label;
    _caption = _metrics ? label + QStringLiteral(" · live · updated ") + FloorRules::relativeTime(_metrics->lastUpdated, now())
                        : label + QStringLiteral(" · connecting…");
}
