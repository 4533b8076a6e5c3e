/*
 * Turns two taps and two text fields into one commit. The account type fills the tile model, the
 * picked persona drives the preview, and continueTask copies all of it into locals before handing
 * a chain of awaited steps to act(). While busy() is true the setters and picks return without
 * effect, so what is on screen stays what is being sent. The leave guard saves through the same
 * continueWithPick as the button, so both paths share its checks.
 */
#include "pages/onboarding_v2/onboarding_persona_pick_view_model.h"

#include "core/app_router.h"
#include "data/onboarding_persona_catalog.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/error_translator.h"
#include "services/onboarding/onboarding_profile_service.h"
#include "services/onboarding/onboarding_walker_api.h"
#include "state/app_scope.h"
#include "theme/unsaved_edits.h"

#include <QPointer>
#include <stdexcept>

OnboardingPersonaPickViewModel::OnboardingPersonaPickViewModel(QObject* parent)
    : AsyncViewModel(parent),
      _roles(QStringLiteral("id"), {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("icon")})
{
    // The router is looked up at each call, not captured here, and without a current one the call
    // does nothing.
    _navigate = [](const QString& location, const QVariant& extra) {
        if (auto* router = AppRouter::current())
            router->go(location, extra);
    };
    // Back or the skip with a business name or website typed asks first, as every editor does.
    // Save is "Continue": the pick is committed and the page goes on into the walker by itself, so
    // the navigation asked for is not followed.
    _leaveGuard = guardSavedByGoingOn(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
        [this] { continueWithPick(); });
}

bool OnboardingPersonaPickViewModel::hasUnsavedChanges() const
{
    // While the pick is committed its own move into the walker is under way.
    return !busy() && (!_businessName.trimmed().isEmpty() || !_website.trimmed().isEmpty());
}

VerticalOnboardingProvider* OnboardingPersonaPickViewModel::provider() const
{
    // An injected provider wins; otherwise the app scope is asked on each call, so nothing from it
    // is cached here.
    return _provider ? _provider : AppScope::instance().verticalOnboarding();
}

QVariantMap OnboardingPersonaPickViewModel::preview() const
{
    // No pick and an id the catalogue does not know both give an empty map.
    const PersonaRole* role = _roleId.isEmpty() ? nullptr : PersonaCatalog::findRoleById(_roleId);
    if (!role)
        return {};
    return {{"heading", PersonaCatalog::previewHeading(role->label)},
            {"promises", role->promises},
            {"business", _accountType == QLatin1String("business")},
            {"self", _accountType == QLatin1String("self")}};
}

void OnboardingPersonaPickViewModel::setBusinessName(const QString& text)
{
    // Unchanged text returns before the signal, so a field bound both ways does not set off
    // another round of updates.
    if (busy() || text == _businessName)
        return;
    _businessName = text;
    emit fieldsChanged();
}

void OnboardingPersonaPickViewModel::setWebsite(const QString& text)
{
    if (busy() || text == _website)
        return;
    _website = text;
    // The error was about the previous text, so it goes with the first real edit.
    _websiteError.clear();
    emit fieldsChanged();
}

void OnboardingPersonaPickViewModel::chooseAccountType(const QString& type)
{
    if (busy() || (type != QLatin1String("self") && type != QLatin1String("business")))
        return;
    // Tapping the type already chosen keeps the persona, the fields and the tiles; it only clears
    // the card's error. Going from "self" to "business" drops them, since the persona was picked
    // from the other type's list.
    if (type != _accountType) {
        _roleId.clear();
        _businessName.clear();
        _website.clear();
        _websiteError.clear();
        _accountType = type;
        QVariantList tiles;
        for (const auto* role : PersonaCatalog::rolesForType(_accountType))
            tiles << QVariantMap{{"id", role->id}, {"label", role->label}, {"icon", role->icon}};
        _roles.reset(tiles);
        emit fieldsChanged();
    }
    setError({});
    emit pickChanged();
}

void OnboardingPersonaPickViewModel::pickRole(const QString& id)
{
    if (busy() || !PersonaCatalog::findRoleById(id))
        return;
    _roleId = id;
    setError({});
    emit pickChanged();
}

int OnboardingPersonaPickViewModel::columnsFor(int count, double width) const
{
    return PersonaCatalog::gridColumns(count, width);
}

// The returned task is dropped on purpose: a QCoro coroutine starts at once and runs to its end
// without its Task object.
void OnboardingPersonaPickViewModel::continueWithPick() { continueTask(); }

QCoro::Task<bool> OnboardingPersonaPickViewModel::continueTask()
{
    const PersonaRole* role = _roleId.isEmpty() ? nullptr : PersonaCatalog::findRoleById(_roleId);
    if (!role || busy())
        co_return false;
    // The values of the press: the inputs stay still while the commit runs.
    const QString roleId = role->id;
    const QString professionType = role->professionType;
    const std::optional<QString> accountType = _accountType.isEmpty() ? std::nullopt : std::optional<QString>(_accountType);
    // Blank input counts as not given: "  Acme " is sent as "Acme", while "   " becomes nullopt
    // and its key is left out below.
    const QString name = _businessName.trimmed();
    const std::optional<QString> businessName = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    const std::optional<QString> website = PersonaCatalog::normalizeWebsite(_website);
    if (website && !PersonaCatalog::isAcceptedWebsite(*website)) {
        // The profile would refuse it, after the pick was already recorded on the device: nothing
        // goes, and the field says what to mend.
        _websiteError = websiteRefused;
        setError({});
        emit fieldsChanged();
        co_return false;
    }
    // A QPointer turns null if the provider is destroyed. The commit then throws, so a missing
    // provider is reported as a failed save and not passed over.
    QPointer<VerticalOnboardingProvider> state = provider();

    // Everything is captured by value and `this` is left out, so no step reads a field of the
    // page. The captures live in the lambda object, not in the coroutine frame, so that object has
    // to outlast the run; it is moved into act().
    auto commit = [roleId, professionType, accountType, businessName, website, state]() -> QCoro::Task<void> {
        if (!state)
            throw std::runtime_error("no onboarding state");
        {
            // The steps run strictly in turn, and an exception from one skips the rest. If
            // savePersona fails, the device state is already written but the introduction step is
            // not sent; pressing "Continue" again starts over from this reset.
            auto step = state->reset();
            co_await std::move(step);
        }
        {
            auto step = state->selectVertical(QStringLiteral("default"));
            co_await std::move(step);
        }
        {
            auto step = state->select(QStringLiteral("role"), roleId);
            co_await std::move(step);
        }
        if (accountType) {
            auto step = state->select(QStringLiteral("accountType"), *accountType);
            co_await std::move(step);
        }
        {
            auto step = state->complete();
            co_await std::move(step);
        }
        {
            // The page tells a refused save in its own words, once: the client's toast stays out.
            auto step = OnboardingProfileService::savePersona(
                PersonaProfileFields{professionType, accountType, businessName, website}, RequestOptions::quiet());
            co_await std::move(step);
        }
        // Optional keys are added only when they hold a value: a pick without a name or website
        // sends no businessName or businessWebsite, not empty strings.
        ordered_json data = ordered_json::object();
        data["roleId"] = Json::sstr(roleId);
        data["professionType"] = Json::sstr(professionType);
        if (accountType)
            data["accountType"] = Json::sstr(*accountType);
        if (businessName)
            data["businessName"] = Json::sstr(*businessName);
        if (website)
            data["businessWebsite"] = Json::sstr(*website);
        OnboardingWalkerApi api;
        auto intro = api.markIntroComplete(data, RequestOptions::quiet());
        co_await std::move(intro);
    };
    // Captured by reference in the success callback below. That holds because this coroutine's
    // frame, where it lives, stays suspended until act()'s task has ended.
    bool left = false;
    // A refusal of the website names it: its field says so too, as the card tells the failure.
    const auto failText = [this](const std::exception& e) {
        // Only the website field is updated as a side effect; the card's text is the same whatever
        // the exception says.
        if (refusedInputText(e).contains(QLatin1String("businessWebsite"))) {
            _websiteError = websiteRefused;
            emit fieldsChanged();
        }
        return saveFailure;
    };
    auto task = act(std::move(commit), Outcome{.failText = saveFailure, .failAsError = true, .failTextOf = failText},
                    [this, roleId, &left] {
                        left = true;
                        _navigate(QStringLiteral("/onboarding/walker"), QVariantMap{{"pickedRoleId", roleId}});
                    });
    const bool ok = co_await std::move(task);
    // True takes both a commit that succeeded and a callback that ran and navigated.
    co_return ok&& left;
}
