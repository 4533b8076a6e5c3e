/*
 * Loads the profile and the recent posts of one account and shapes them for the page. Opening a
 * route throws the old sections away, builds two new ones for a supported platform and starts
 * both. Each section's fetch pairs a read, which asks the service and returns a value, with an
 * apply, which alone writes to the section, and hands both to the base class's load. The sections
 * share no data, so one can fail while the other shows its result.
 */
#include "pages/activity/account_detail_view_model.h"

#include "models/sm_account/sm_account.h"
#include "pages/activity/your_activity.h"
#include "services/sm_account_service.h"
#include "utils/format_utils.h"

#include <QDebug>
#include <variant>

namespace {
// Case does not matter: "facebook" and "Facebook" both match. The fetches below treat whatever is
// not Facebook as Instagram, so they rely on supported() having kept other platforms out.
bool isFacebook(const QString& platform) { return platform.toUpper() == QLatin1String("FACEBOOK"); }
bool isInstagram(const QString& platform) { return platform.toUpper() == QLatin1String("INSTAGRAM"); }

QVariantMap stat(const QString& label, std::optional<qint64> count)
{
    // A count the platform left out reads the same as a real 0.
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), formatCount(count.value_or(0))}};
}
}  // namespace

namespace AccountDetail {
QString profileErrorText(const QString& failure)
{
    // The length is in QString's UTF-16 units: 100 still passes, 101 gives the bare sentence.
    if (failure.isEmpty() || failure.size() > 100)
        return QStringLiteral("Could not load profile");
    return QStringLiteral("Could not load profile: ") + failure;
}

QString platformLabel(const QString& platform) { return YourActivity::cardLabel(platform); }

QString platformIcon(const QString& platform)
{
    // The platform list is searched by the upper-case name, so the route's spelling cannot lose
    // the icon.
    const QString key = platform.toUpper();
    return YourActivity::platforms().contains(key) ? YourActivity::platformIcon(key) : QStringLiteral("activity");
}
}  // namespace AccountDetail

AccountProfileSection::AccountProfileSection(QString platform, QString id, QObject* parent)
    : AsyncViewModel(parent), _platform(std::move(platform)), _id(std::move(id))
{}

// A failed read never reaches apply, so after a failed reload the profile loaded before stays in
// the members.
QCoro::Task<bool> AccountProfileSection::fetch()
{
    struct Header {
        QString picture, name, subtitle;
        QVariantList stats;
    };
    // The read works on its own copies of platform and id and hands back a Header, touching no
    // member of the section.
    auto read = [platform = _platform, id = _id]() -> QCoro::Task<Header> {
        try {
            Header h;
            if (isFacebook(platform)) {
                const FacebookProfile p = co_await SMAccountService::getFacebookProfile(id);
                h.picture = p.profilePicture.value_or(QString());
                h.name = p.name.value_or(QString());
                // Unlike Instagram's below, an empty Facebook name falls back just as a missing
                // one does.
                if (h.name.isEmpty())
                    h.name = QStringLiteral("Facebook Page");
                h.subtitle = p.bio.value_or(QString());
                h.stats = {stat(QStringLiteral("Followers"), p.followerCount), stat(QStringLiteral("Fans"), p.fanCount)};
            } else {
                const InstagramProfile p = co_await SMAccountService::getInstagramProfile(id);
                h.picture = p.profilePicture.value_or(QString());
                // An empty name is shown empty; only a missing one falls back.
                h.name = p.name ? *p.name : p.username ? *p.username : QStringLiteral("Instagram User");
                h.subtitle = p.biography.value_or(QString());
                h.stats = {stat(QStringLiteral("Followers"), p.followerCount),
                           stat(QStringLiteral("Following"), p.followingCount), stat(QStringLiteral("Posts"), p.mediaCount)};
            }
            co_return h;
        } catch (const std::exception& e) {
            qWarning().noquote() << "[AccountDetail] Profile load error:" << e.what();
            // Thrown on after logging, so that load gets the failure and its message.
            throw;
        }
    };
    // The members are all set before the one signal they share, so a view never mixes the old name
    // with the new stats.
    auto apply = [this](Header h) {
        _picture = h.picture;
        _name = h.name;
        _subtitle = h.subtitle;
        _stats = h.stats;
        _shown = true;
        emit profileChanged();
    };
    // The failure's own text (a request's message); `errorText` puts the section's words before it.
    auto task = load(read, apply, LoadFailure::ownMessage(QString()));
    co_return co_await std::move(task);
}

AccountPostsSection::AccountPostsSection(QString platform, QString id, QObject* parent)
    : AsyncViewModel(parent), _platform(std::move(platform)), _id(std::move(id)), _list(new SocialPostListViewModel(this))
{
    // The list needs platform and account id before it gets posts: without an account id its cards
    // do not expand, and its comment requests use both.
    _list->setPlatform(_platform);
    _list->setAccountId(_id);
}

QCoro::Task<bool> AccountPostsSection::fetch()
{
    using Posts = std::variant<QList<InstagramPost>, QList<FacebookPost>>;
    auto read = [platform = _platform, id = _id]() -> QCoro::Task<Posts> {
        try {
            if (isFacebook(platform))
                co_return Posts(co_await SMAccountService::getFacebookPosts(id));
            co_return Posts(co_await SMAccountService::getInstagramPosts(id));
        } catch (const std::exception& e) {
            qWarning().noquote() << "[AccountDetail] Posts load error:" << e.what();
            throw;
        }
    };
    // The variant's held type, not the platform, picks the setter, so the read's choice is the
    // only one made.
    auto apply = [this](Posts posts) {
        if (auto* fb = std::get_if<QList<FacebookPost>>(&posts))
            _list->setFacebookPosts(*fb);
        else
            _list->setInstagramPosts(std::get<QList<InstagramPost>>(posts));
        // Counted from the list's rows, so it has to come after the setter has replaced them.
        setEmpty(_list->posts()->count() == 0);
    };
    auto task = load(read, apply, LoadFailure(QStringLiteral("Could not load posts")));
    co_return co_await std::move(task);
}

AccountDetailViewModel::AccountDetailViewModel(QObject* parent) : QObject(parent) {}

bool AccountDetailViewModel::supported() const { return isFacebook(_platform) || isInstagram(_platform); }

// Both sections are null before the first open() and for an unsupported platform, which counts as
// not refreshing.
bool AccountDetailViewModel::refreshing() const { return (_profile && _profile->loading()) || (_posts && _posts->loading()); }

void AccountDetailViewModel::open(const QString& platform, const QString& platformUserId)
{
    _platform = platform;
    _id = platformUserId;
    delete _profile;
    delete _posts;
    // Nulled because an unsupported platform makes no new sections: refresh() and refreshing()
    // would otherwise reach the deleted ones.
    _profile = nullptr;
    _posts = nullptr;
    if (supported()) {
        _profile = new AccountProfileSection(_platform, _id, this);
        _posts = new AccountPostsSection(_platform, _id, this);
        // Connected before refresh() below, so the first load's start is passed on too.
        connect(_profile, &AsyncViewModel::loadingChanged, this, &AccountDetailViewModel::refreshingChanged);
        connect(_posts, &AsyncViewModel::loadingChanged, this, &AccountDetailViewModel::refreshingChanged);
    }
    // Told before loading starts, so views leave the deleted sections and bind to the new ones
    // first.
    emit routeChanged();
    refresh();
}

void AccountDetailViewModel::refresh()
{
    if (!_profile || !_posts)
        return;
    // A QCoro task runs as soon as it is called and goes on when its handle is dropped, so the
    // posts start without waiting for the profile's answer.
    _profile->reload();
    _posts->reload();
}
