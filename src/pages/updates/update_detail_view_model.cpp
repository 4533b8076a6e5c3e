/*
 * Holds one post for the detail page and derives its title, icon, markdown, chips and link from
 * it. The post arrives either as JSON through show, or through open and retry, which both run
 * loadPost. Both routes store the result in the same optional and emit updateChanged, which the
 * derived properties follow. A read that finds nothing marks the page empty, while a read that
 * fails reaches the message through the base class's error signal.
 */
#include "pages/updates/update_detail_view_model.h"

#include "services/content_service.h"
#include "services/external_link_opener.h"
#include "theme/provider_icons.h"
#include "widgets/mixins/screen_context_mixins.h"
#include "utils/web_address.h"

#include <QUrl>

namespace {

// The names of the platforms the feed stores on its items.
QString knownPlatformTitle(const QString& name)
{
    // Comparison is case-sensitive, so callers lower-case the name first. An unknown name gives an
    // empty string, which displayName takes as the cue to fall back.
    if (name == QLatin1String("twitter") || name == QLatin1String("x"))
        return QStringLiteral("X (Twitter)");
    if (name == QLatin1String("facebook"))
        return QStringLiteral("Facebook");
    if (name == QLatin1String("instagram"))
        return QStringLiteral("Instagram");
    if (name == QLatin1String("youtube"))
        return QStringLiteral("YouTube");
    if (name == QLatin1String("reddit"))
        return QStringLiteral("Reddit");
    if (name == QLatin1String("news") || name == QLatin1String("newspaper"))
        return QStringLiteral("News");
    return {};
}

QString engagementValueText(const ordered_json& v)
{
    // Text is used as it is because dump() would put quotes round it; a number such as 12 is
    // serialized to "12".
    if (const auto s = Json::asString(v))
        return *s;
    return Json::qstr(v.dump());
}

}  // namespace

UpdateDetailViewModel::UpdateDetailViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // The title reads "Loading…" while the post loads.
    connect(this, &AsyncViewModel::loadingChanged, this, &UpdateDetailViewModel::updateChanged);
    // A failed read says so under the title. Through the signal, not after the load's await: by
    // then the page (and this view model) may be gone.
    connect(this, &AsyncViewModel::errorMessageChanged, this, [this] {
        // The signal also fires when the error is cleared; ignoring that case keeps the failure
        // text from replacing the current message.
        if (errorMessage().isEmpty())
            return;
        _message = failedText;
        emit updateChanged();
    });
}

QString UpdateDetailViewModel::pageTitle() const
{
    // A held post wins over the loading state, so a reload keeps showing its name instead of
    // "Loading…".
    if (_update)
        return displayName(*_update);
    return loading() ? QStringLiteral("Loading…") : QStringLiteral("Post unavailable");
}

bool UpdateDetailViewModel::canOpen() const { return _update && isWebAddress(_update->url); }

QStringList UpdateDetailViewModel::engagementChips() const
{
    QStringList out;
    if (!_update || !_update->engagement)
        return out;
    for (auto it = _update->engagement->begin(); it != _update->engagement->end(); ++it)
        out << Json::qstr(it.key()) + QStringLiteral(": ") + engagementValueText(it.value());
    return out;
}

QString UpdateDetailViewModel::displayName(const SocialUpdate& update)
{
    // A known feed platform decides first: "x" gives "X (Twitter)" whatever the source says.
    // Otherwise the source is used, and without one "Article" for text content or platform() for
    // the rest.
    const QString stored = knownPlatformTitle(update.feedPlatform().toLower());
    if (!stored.isEmpty())
        return stored;
    if (update.contentType == ContentType::TEXT)
        return update.source.value_or(QStringLiteral("Article"));
    return update.source.value_or(update.platform());
}

QString UpdateDetailViewModel::iconOf(const SocialUpdate& update)
{
    QString name = update.feedPlatform().toLower();
    if (name == QLatin1String("news"))
        name = QStringLiteral("newspaper");
    return providerIconAsset(name, QStringLiteral("assets/icons/article.svg"));
}

QString UpdateDetailViewModel::markdownOf(const SocialUpdate& update)
{
    QString out = update.story + QStringLiteral("\n\n");
    // Tests presence, not value, so a score of 0 is still printed, as "0.0/10"; 7.34 becomes
    // "7.3/10".
    if (update.relevanceScore)
        out += QStringLiteral("**Relevance Rating**: ") + QString::number(*update.relevanceScore, 'f', 1) +
               QStringLiteral("/10\n\n");
    if (update.relevanceReason && !update.relevanceReason->isEmpty())
        out += QStringLiteral("**Why This Matters**: ") + *update.relevanceReason + QStringLiteral("\n\n");
    return out;
}

ordered_json UpdateDetailViewModel::envelope(const SocialUpdate& update)
{
    ordered_json j{{"id", Json::sstr(update.id)},
                   {"title", Json::sstr(update.title)},
                   {"platform", Json::sstr(update.platform())},
                   {"publishedAt", Json::sstr(update.publishedAt.toString(Qt::ISODateWithMs))}};
    if (!update.url.isEmpty())
        j["url"] = Json::sstr(update.url);
    if (update.relevanceScore)
        j["relevanceScore"] = *update.relevanceScore;
    return j;
}

void UpdateDetailViewModel::show(const QString& updateJson)
{
    try {
        // Parsing and conversion share one try, so bad JSON and an unusable object end alike: the
        // previous post is dropped rather than left under the new request.
        _update = SocialUpdate::fromJson(Json::parse(updateJson.toUtf8()));
    } catch (const std::exception&) {
        _update.reset();
        _message = notFoundText;
    }
    setEmpty(!_update);
    emit updateChanged();
}

void UpdateDetailViewModel::open(const QString& postId, const QString& platform)
{
    // Kept so that retry can repeat the same read. The task handle is dropped at the end of the
    // call, but the coroutine runs on.
    _postId = postId;
    _platform = platform;
    auto task = loadPost(postId, platform);
}

void UpdateDetailViewModel::retry() { auto task = loadPost(_postId, _platform); }

// The strings are taken by value because the coroutine outlives the references that open received.
QCoro::Task<void> UpdateDetailViewModel::loadPost(QString postId, QString platform)
{
    // Copied into a local so that the fetch does not reach through `this` while it is suspended.
    Read read = _read;
    if (!read)
        read = [](QString p, QString id) { return ContentService::readPostByPlatformId(std::move(p), std::move(id)); };
    auto fetch = [read, platform, postId]() -> QCoro::Task<std::optional<SocialUpdate>> {
        auto call = read(platform, postId);
        co_return co_await std::move(call);
    };
    auto apply = [this](std::optional<SocialUpdate> update) {
        _update = std::move(update);
        // A read that completes without a post is "not found" and sets empty; a read that throws
        // never gets here with a value and shows failedText instead.
        _message = _update ? QString() : notFoundText;
        setEmpty(!_update);
        emit updateChanged();
    };
    // Clears the old message before the load starts. The post itself is kept until apply replaces
    // it.
    _message.clear();
    emit updateChanged();
    auto task = load(fetch, apply, failedText);
    co_await std::move(task);
}

void UpdateDetailViewModel::openSource()
{
    if (!canOpen())
        return;
    ExternalLinkOpener::current().open(QUrl(_update->url.trimmed()));
}

void UpdateDetailViewModel::bindScreenContext(SingleEntityScreenContext* context)
{
    if (!context)
        return;
    // Reads the post when the serializer is called, not when it is bound, so one binding follows
    // later loads and gives nothing while no post is held.
    context->setSerializer(this, [this]() -> std::optional<ordered_json> {
        if (!_update)
            return std::nullopt;
        return envelope(*_update);
    });
}
