#pragma once
// The constant records of the shell's menu columns, and the rules a column applies on every
// build: the permission filter, which rows are selected, and the count badge of a row.
#include "models/menu_counts.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

struct MenuItem {
    QString label;
    QString route;  // a path with an optional query string
    QString iconAsset;
    std::optional<int> trailingCount;  // a count chip that stands in for the badge (dynamic items)
    QString countKey;                  // empty: no badge
    QString requiredPermission;        // empty: everyone
    // The right the entry's page is guarded by, where that is another than the entry's own: the
    // entry shows only to a member holding both, so it never leads to a refusal.
    QString pagePermission;
    QString action;  // empty: navigate; else the name of the action run instead
    // An administrators' tool: shown only to a signed-in role that holds them (holdsAdminTools),
    // as its page lets in no one else.
    bool adminTool = false;
    bool operator==(const MenuItem&) const = default;
};

struct MenuSection {
    QString title;
    QList<MenuItem> items;
    bool operator==(const MenuSection&) const = default;
};

namespace ShellMenuData {

// The setup menu's 8 sections; `extraTrackingItems` follow "Competitors" under "WHAT I AM TRACKING".
QList<MenuSection> setupMenuSections(const QList<MenuItem>& extraTrackingItems = {});
// The settings menu's 4 sections for a signed-in role ("Upload Logs" for ADMIN and DEBUG only).
QList<MenuSection> settingsMenuSections(const QString& role);
const QList<MenuSection>& commandCenterMenuSections();

// Whether the signed-in role (any case) is given the administrators' tools: ADMIN and DEBUG.
bool holdsAdminTools(const QString& role);
// Items kept unless they are administrators' tools and `role` does not hold them; sections left
// empty are dropped.
QList<MenuSection> _filterByRole(const QList<MenuSection>& sections, const QString& role);
// Items kept when their permissions (the entry's and its page's) are absent or held; sections left
// empty are dropped.
QList<MenuSection> _filterByPermission(const QList<MenuSection>& sections,
                                       const std::function<bool(const QString& permission)>& hasPermission);
// `route` when one of the sections' entries leads there, else the first entry's route (a member's
// menu without the entry a rail button names), else `route`.
QString firstRouteOffered(const QString& route, const QList<MenuSection>& sections);
// Whether a row of `route` is selected at the location (path and its decoded query).
bool _isSelected(const QString& route, const QString& path, const QVariantMap& query);
// The count chip a row ends with, or none (its own trailing count, else its badge when above 0).
std::optional<int> _trailingCount(const MenuItem& item, const MenuCounts& counts);

// One entry per input-stream provider with streams, in the providers' fixed order; none until
// the counts have loaded.
QList<MenuItem> _dynamicItems(const MenuCounts& counts, bool loaded);
struct InputStreamProviderRow {
    QString wireName;
    QString label;
};
const QList<InputStreamProviderRow>& inputStreamProviders();

// As QML draws them: [{title, items: [{label, route, iconAsset, count (-1: none), selected, action}]}].
QVariantList toVariant(const QList<MenuSection>& sections, const MenuCounts& counts, const QString& path,
                       const QVariantMap& query);

}  // namespace ShellMenuData
