#include "theme/shell/shell_view_state.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "services/auth_service.h"
#include "services/menu_counts_bus.h"
#include "services/service_locator.h"
#include "state/app_scope.h"
#include "theme/shell_chrome.h"
#include "theme/shell/shell_menu_data.h"
#include "theme/shell/shell_modes.h"
#include "theme/shell/shell_rules.h"
#include "core/permission_utils.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"

#include <QJSEngine>
#include <QUrlQuery>
#include <limits>

ShellViewState& ShellViewState::instance()
{
    static ShellViewState* state = new ShellViewState();
    return *state;
}

ShellViewState* ShellViewState::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

ShellViewState::ShellViewState()
{
    connect(&MenuCountsBus::instance(), &MenuCountsBus::changed, this, &ShellViewState::bump);
    auto& auth = ServiceLocator::instance().authService();
    connect(&auth, &AuthService::currentUserChanged, this, &ShellViewState::bump);
    connect(&auth, &AuthService::sessionContextChanged, this, &ShellViewState::bump);
    connect(&AppScope::instance(), &AppScope::scopeChanged, this, [this] {
        watchScope();
        bump();
    });
    watchScope();
}

void ShellViewState::watchScope()
{
    // The scope's objects are replaced on an app restart; follow the current ones.
    if (auto* team = AppScope::instance().teamContext())
        connect(team, &TeamContextViewModel::changed, this, &ShellViewState::bump, Qt::UniqueConnection);
    if (auto* scope = AppScope::instance().scopeContext())
        connect(scope, &ScopeContextViewModel::changed, this, &ShellViewState::bump, Qt::UniqueConnection);
    if (auto* panel = AppScope::instance().artifactPanel())
        connect(panel, &ArtifactPanelController::middleColumnCollapseWanted, &ShellChromeState::instance(),
                &ShellChromeState::setMiddleColumnCollapsed, Qt::UniqueConnection);
}

void ShellViewState::bump()
{
    ++_revision;
    emit revisionChanged();
}

bool ShellViewState::production() const { return EnvConfig::isProduction(); }
QString ShellViewState::environmentName() const { return EnvConfig::environmentName(); }
QString ShellViewState::appName() const { return BrandConfig::appName(); }
QString ShellViewState::monogramAsset() const { return BrandConfig::asset(QStringLiteral("monogram.svg")); }
QString ShellViewState::logoAsset() const { return BrandConfig::asset(QStringLiteral("tlogo.svg")); }
QString ShellViewState::splashLogoAsset() const { return BrandConfig::asset(QStringLiteral("splash_logo.png")); }

bool ShellViewState::countsLoaded() const { return MenuCountsBus::instance().loaded(); }

QVariantList ShellViewState::railEntries() const
{
    QVariantList out;
    for (const auto& e : ShellModes::railEntries())
        out << QVariantMap{{QStringLiteral("mode"), ShellModes::name(e.mode)},
                           {QStringLiteral("iconAsset"), e.iconAsset},
                           {QStringLiteral("label"), e.label},
                           {QStringLiteral("route"), e.route}};
    return out;
}

QString ShellViewState::modeFor(const QString& path) const
{
    const auto mode = ShellModes::_modeForPath(path);
    return mode ? ShellModes::name(*mode) : QString();
}

QString ShellViewState::middleColumnFor(const QString& path) const
{
    return ShellModes::_middleColumnForMode(ShellModes::_modeForPath(path));
}

bool ShellViewState::isBare(const QString& path) const { return ShellModes::isBarePath(path); }
bool ShellViewState::isConversationSurface(const QString& path) const { return ShellModes::_isConversationSurface(path); }

QVariantList ShellViewState::menu(const QString& kind, const QString& location) const
{
    const qsizetype q = location.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? location : location.left(q);
    QVariantMap query;
    if (q >= 0)
        for (const auto& [key, value] : QUrlQuery(location.mid(q + 1)).queryItems(QUrl::FullyDecoded))
            if (!query.contains(key))
                query.insert(key, value);
    const auto& bus = MenuCountsBus::instance();
    return ShellMenuData::toVariant(visibleSections(kind), bus.counts(), path, query);
}

QList<MenuSection> ShellViewState::visibleSections(const QString& kind)
{
    const auto& bus = MenuCountsBus::instance();
    const auto& user = ServiceLocator::instance().authService().currentUser();
    const QString role = user ? user->role.value_or(QString()) : QString();
    QList<MenuSection> sections;
    if (kind == QLatin1String("setup")) {
        sections = ShellMenuData::setupMenuSections(ShellMenuData::_dynamicItems(bus.counts(), bus.loaded()));
    } else if (kind == QLatin1String("commandCenter")) {
        sections = ShellMenuData::commandCenterMenuSections();
    } else if (kind == QLatin1String("settings")) {
        sections = ShellMenuData::settingsMenuSections(role);
    }
    const auto* team = AppScope::instance().teamContext();
    return ShellMenuData::_filterByPermission(ShellMenuData::_filterByRole(sections, role), [team](const QString& permission) {
        return PermissionUtils::hasPermission(team, permission);
    });
}

QString ShellViewState::railRoute(const QString& mode) const
{
    for (const auto& e : ShellModes::railEntries()) {
        if (ShellModes::name(e.mode) != mode)
            continue;
        return e.mode == ShellMode::setup ? ShellMenuData::firstRouteOffered(e.route, visibleSections(mode)) : e.route;
    }
    return {};
}

void ShellViewState::ensureCountsLoaded() { MenuCountsBus::instance().ensureLoaded(); }

QVariantMap ShellViewState::scopeColumn() const
{
    auto* scope = AppScope::instance().scopeContext();
    const QList<Subject> subjects = scope ? scope->availableSubjects() : QList<Subject>();
    const auto current = scope ? scope->currentSubjectId() : std::nullopt;
    const auto groups = ShellRules::_groupByCategory(ShellRules::_alphabetical(subjects));
    QVariantList groupList;
    for (const auto& g : groups) {
        QVariantList rows;
        for (const Subject& s : g.subjects)
            rows << QVariantMap{{QStringLiteral("id"), s.id},
                                {QStringLiteral("name"), s.name},
                                {QStringLiteral("selected"), current && *current == s.id}};
        groupList << QVariantMap{
            {QStringLiteral("label"), ShellRules::categoryLabel(g.category)},
            {QStringLiteral("addText"), QStringLiteral("+ Add another ") + ShellRules::_categorySingular(g.category)},
            {QStringLiteral("subjects"), rows}};
    }
    return {{QStringLiteral("header"), ShellRules::_headerLabel(groups)},
            {QStringLiteral("showLabels"), groups.size() >= 2},
            {QStringLiteral("allSelected"), !current.has_value()},
            {QStringLiteral("groups"), groupList}};
}

QVariantMap ShellViewState::avatar() const
{
    const auto& auth = ServiceLocator::instance().authService();
    return {{QStringLiteral("displayName"), ShellRules::_resolveDisplayName(auth.currentUser())},
            {QStringLiteral("initials"), ShellRules::_resolveInitials(auth.currentUser())},
            {QStringLiteral("email"), ShellRules::_resolveEmail(auth.currentUser())},
            {QStringLiteral("planLabel"), ShellRules::_resolvePlanLabel(auth.sessionContext())}};
}

QVariantMap ShellViewState::panelWidth(double windowWidth, double storedWidth) const
{
    // A stored width below 0 (or not a number) means none was stored.
    const std::optional<double> stored = storedWidth >= 0 ? std::optional<double>(storedWidth) : std::nullopt;
    const auto w = ShellModes::panelSlotWidth(windowWidth, stored);
    return {{QStringLiteral("width"), w.width}, {QStringLiteral("max"), w.max}, {QStringLiteral("defaultWidth"), w.defaultWidth}};
}

double ShellViewState::panelWidthAfterDrag(double currentWidth, double dx, double windowWidth) const
{
    return ShellModes::panelWidthAfterDrag(currentWidth, dx, windowWidth);
}

double ShellViewState::bottomInset(bool composerNeverShown, int openModals) const
{
    return ShellModes::mainPaneBottomInset(composerNeverShown, openModals);
}

double ShellViewState::titleMaxWidth(double barWidth) const { return ShellRules::titleMaxWidth(barWidth); }
QString ShellViewState::helpRoute(const QString& path) const { return ShellRules::helpRoute(path); }
