/*
 * Loads the profile, the prompts and the first decisions in one task, and hands them to the page
 * in a single step. Only a failed profile fails the load; prompts and decisions that could not be
 * read are marked as such and the rest still shows. Prompt edits are shown before they are saved,
 * and are rolled back when the save fails. Back requests arrive through a guard and either pop the
 * router or ask whether to leave the app.
 */
#include "pages/profile/profile_page_view_model.h"

#include "core/app_router.h"
#include "models/json_variant.h"
#include "pages/profile/profile_hub_rules.h"
#include "repositories/decision_repository.h"
#include "services/data_cache.h"
#include "services/profile_service.h"
#include "services/user_feedback.h"
#include "services/user_service.h"
#include "state/page_back_guard.h"
#include "utils/debug_print.h"
#include "core/permission_utils.h"

#include <QCoreApplication>

namespace {
// What one load gathers before the page sees any of it. Nothing is copied to the members until the
// fetch has ended, so a load that fails halfway leaves them as they were.
struct HubData {
    QVariantMap profile;
    QVariantMap prompts;
    bool promptsLoaded = false;
    QList<Decision> decisions;
    bool decisionsLoaded = false;
    // The service's words when it refused the decisions to this member.
    std::optional<QString> decisionsRefusal;
};

// Holds the replacement for quitting that a test may set. While it is empty, confirming the
// question quits the application itself.
std::function<void()>& quitApp()
{
    static std::function<void()> quit;
    return quit;
}
}  // namespace

void ProfilePageViewModel::setQuitForTesting(std::function<void()> quit) { quitApp() = std::move(quit); }

ProfilePageViewModel::ProfilePageViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // By default the rights come from the permission flags; setRights replaces this function. If
    // it is left empty, every right is granted.
    _rights.has = [](const QString& flag) { return PermissionUtils::hasPermission(flag); };
    // An answer that is no object yields all six keys with empty texts, so the map has its full
    // shape before the first load.
    _prompts = ProfileHub::promptMapOf(ordered_json());
    _backGuard = new PageBackGuard([this] { handleBack(); }, this);
    _backGuard->setActive(true);
}

void ProfilePageViewModel::handleBack()
{
    // Without a router, or with nothing below this page, control falls through to the exit
    // question.
    if (auto* router = AppRouter::current(); router && router->canPop()) {
        router->pop();
        return;
    }
    // The hub is the first page: going back from it leaves the app, so the user says so first.
    confirmThenAct(
        {QStringLiteral("Exit App"), QStringLiteral("Exit"), QStringLiteral("Are you sure you want to exit?")},
        []() -> QCoro::Task<void> {
            if (quitApp())
                quitApp()();
            else
                QCoreApplication::quit();
            co_return;
        },
        Outcome{});
}

QVariantList ProfilePageViewModel::promptRows()
{
    QVariantList out;
    for (const auto& row : ProfileHub::promptRows()) {
        if (QLatin1String(row.key) == QLatin1String("relevancePrompt"))
            continue;
        out << QVariantMap{{QStringLiteral("key"), QString::fromUtf8(row.key)},
                           {QStringLiteral("title"), QString::fromUtf8(row.title)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(row.subtitle)},
                           {QStringLiteral("icon"), QString::fromUtf8(row.icon)},
                           {QStringLiteral("editorTitle"), QString::fromUtf8(row.title)}};
    }
    return out;
}

QVariantList ProfilePageViewModel::trackerRows()
{
    QVariantList out;
    for (const auto& row : ProfileHub::trackerRows())
        out << QVariantMap{{QStringLiteral("type"), QString::fromUtf8(row.type)},
                           {QStringLiteral("title"), QString::fromUtf8(row.title)},
                           {QStringLiteral("subtitle"), QString::fromUtf8(row.subtitle)},
                           {QStringLiteral("icon"), QString::fromUtf8(row.icon)}};
    return out;
}

// The fetch captures only the flag and no page pointer; the members are touched in `apply` alone.
// Keep it so when adding a source: collect into HubData first, then copy it over there.
QCoro::Task<bool> ProfilePageViewModel::fetchData(bool forgetCaches)
{
    auto fetch = [forgetCaches]() -> QCoro::Task<HubData> {
        if (forgetCaches) {
            // A failed clear is only logged and the load goes on, perhaps with cached data. If the
            // first clear throws, the second is not tried.
            try {
                co_await DataCache::clear(UserService::profileCacheKey);
                co_await DataCache::clear(ProfileService::promptsCacheKey());
            } catch (const std::exception& e) {
                debugPrint(QStringLiteral("Cache clear failed: ") + QString::fromUtf8(e.what()));
            }
        }
        HubData data;
        try {
            auto profileTask = ProfileService::ownProfile();
            data.profile = Json::toVariant(co_await std::move(profileTask)).toMap();
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Profile page error: ") + QString::fromUtf8(e.what()));
            // Rethrown so that the whole load fails: the prompts and decisions are then not asked
            // for.
            throw;
        }
        try {
            auto promptsTask = ProfileService::prompts();
            data.prompts = ProfileHub::promptMapOf(co_await std::move(promptsTask));
            data.promptsLoaded = true;
        } catch (const std::exception& e) {
            debugPrint(QStringLiteral("Error fetching prompts: ") + QString::fromUtf8(e.what()));
            // Empty texts stand in for the missing prompts; `promptsLoaded` stays false, which
            // tells this case from prompts that really are empty.
            data.prompts = ProfileHub::promptMapOf(ordered_json());
        }
        try {
            // The repository is a local of the coroutine, so it lives on while the call is
            // awaited.
            DecisionRepository decisions;
            auto decisionsTask = decisions.getDecisions(PaginationParams(1, 5));
            data.decisions = (co_await std::move(decisionsTask)).items;
            data.decisionsLoaded = true;
        } catch (const std::exception& e) {
            // Told on the decisions card, never as "No automations yet".
            debugPrint(QStringLiteral("Error fetching decisions: ") + QString::fromUtf8(e.what()));
            data.decisionsRefusal = refusalText(e);
        }
        co_return data;
    };
    // The signal comes once, after the last member is set, so no binding sees a new profile beside
    // old decisions. Words kept from a failed save are not touched, and so survive a refresh.
    auto apply = [this](HubData data) {
        _profile = std::move(data.profile);
        _hasProfile = true;
        _prompts = std::move(data.prompts);
        _promptsLoaded = data.promptsLoaded;
        _decisions = std::move(data.decisions);
        _decisionsLoaded = data.decisionsLoaded;
        _decisionsRefusal = data.decisionsRefusal;
        emit dataChanged();
    };
    auto task = load(std::move(fetch), std::move(apply), LoadFailure(QStringLiteral("Failed to load profile data")));
    co_return co_await std::move(task);
}

QCoro::Task<bool> ProfilePageViewModel::refreshData()
{
    // Sent before this page's own load starts, so the competitors block is asked to reload
    // whatever becomes of that load.
    emit competitorsReloadRequested();
    auto task = fetchData(true);
    co_return co_await std::move(task);
}

// With "A" stored and "B" typed, the hub shows "B" at once. If the save fails it shows "A" again,
// while editorText() gives "B" until a later save succeeds or the edit is discarded. The arguments
// are taken by value because the coroutine outlives the caller's references.
QCoro::Task<bool> ProfilePageViewModel::savePrompt(QString key, QString text)
{
    // One save at a time: a second edit would be shown and never sent.
    if (busy())
        co_return false;
    // Must be read before the insert below overwrites it, as it is the only copy the rollback has.
    const QVariant previous = _prompts.value(key);
    _prompts.insert(key, text);
    emit dataChanged();
    Outcome outcome;
    outcome.failTitle = QStringLiteral("Failed to update");
    // Asked for only while the hub exists: the previous text goes back there, with the toast.
    // The words typed are kept for the editor's next opening, so a failed save loses nothing.
    outcome.failTextOf = [this, key, previous, text](const std::exception& e) {
        debugPrint(QStringLiteral("[ProfilePage] Prompt save failed for ") + key + QStringLiteral(": ") +
                   QString::fromUtf8(e.what()));
        _prompts.insert(key, previous);
        _unsavedPrompts.insert(key, text);
        emit dataChanged();
        return QStringLiteral("Please try again.");
    };
    // The call captures copies of the key and text, not the page. The last function runs on
    // success and drops words kept from an earlier failure, so the editor opens with the saved
    // text again.
    auto task = act(
        [key, text]() -> QCoro::Task<void> {
            auto call = ProfileService::savePrompt(key, text, true);
            co_await std::move(call);
        },
        std::move(outcome), [this, key] { _unsavedPrompts.remove(key); });
    co_return co_await std::move(task);
}

QString ProfilePageViewModel::researchShown(bool expanded) const
{
    return ProfileHub::researchShown(researchContext(), expanded);
}
QString ProfilePageViewModel::relevanceShown() const
{
    return ProfileHub::relevanceShown(promptText(QStringLiteral("relevancePrompt")));
}

QVariantList ProfilePageViewModel::decisionPreviews(bool expanded) const
{
    QVariantList out;
    // Limited by what was loaded: one decision gives one preview even where three would fit.
    const int shown = std::min<int>(ProfileHub::decisionPreviewCount(expanded), int(_decisions.size()));
    for (int i = 0; i < shown; ++i)
        out << ProfileHub::decisionPreview(_decisions.at(i));
    return out;
}

QString ProfilePageViewModel::decisionFooter(bool expanded) const
{
    // Passes the number loaded, not a total held by the service. That is enough here, as the load
    // asks for more decisions than either width previews.
    return ProfileHub::decisionFooter(int(_decisions.size()), expanded);
}
