#pragma once
// What the dashboard module providers share: reading their module's data from the orchestrator,
// typed reads that fail on a value of another type (the orchestrator then shows no widget of that
// module for this collection), the text helpers and the tap and dismiss log lines.
#include "models/widget_provider.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ProviderJson {
// A number count: an integer, or a real cut towards zero; 0 when absent or null.
qint64 numberCount(const ordered_json& data, const char* key);
// An integer count: 0 when absent or null; any other type than an integer fails.
qint64 integerCount(const ordered_json& data, const char* key);
// A real; `fallback` when absent or null.
double real(const ordered_json& data, const char* key, double fallback = 0);
// A list (empty when absent or null) or a map (none when absent or null); another type fails.
const ordered_json& list(const ordered_json& data, const char* key);
const ordered_json* map(const ordered_json& data, const char* key);
// A list entry read as a map.
const ordered_json& entryMap(const ordered_json& entry, const char* listKey);
// A line for each of the first three entries of the list at `key`, each read as a map and drawn by
// `lineOf`; the entries after the third are not read.
QStringList firstThreeEntryLines(const ordered_json& data, const char* key,
                                 const std::function<QString(const ordered_json& entry)>& lineOf);
std::optional<QString> text(const ordered_json& data, const char* key);
bool flag(const ordered_json& data, const char* key, bool fallback = false);
}  // namespace ProviderJson

namespace ProviderText {
// "<n> <singular>" or "<n> <plural>": the singular only for exactly 1.
QString counted(qint64 n, const QString& singular, const QString& plural);
// The first three lines of a list, joined with line feeds.
QString firstThreeLines(const QStringList& lines);
// First character upper-cased, the rest unchanged.
QString capitalize(const QString& text);
// The value as text: the integer below 1000, else thousands with one decimal and "K".
QString compactThousands(qint64 value);
}  // namespace ProviderText

// The fixed fields of a provider's widget; a null text is a field left none.
struct WidgetConstants {
    const char* id;
    WidgetType type;
    WidgetPriority priority;
    const char* title;
    int icon;
    const char* iconAsset;
    quint32 color;
    const char* actionLabel;
    const char* actionRoute;
    bool dismissible = true;
};
// A widget of those constants with the common fields: metadata of the whole module data, created
// now, fresh.
HomeWidget makeWidget(const WidgetConstants& constants, const ordered_json* data);

// A provider that builds at most one widget from its module's data.
class ModuleWidgetProvider : public WidgetProvider {
public:
    QCoro::Task<bool> hasWidgets() override;
    QCoro::Task<QList<HomeWidget>> getWidgets() override;
    QCoro::Task<void> onWidgetTapped(QString widgetId) override;
    QCoro::Task<void> onWidgetDismissed(QString widgetId) override;

    // The module's data, taken from the registered orchestrator; throws
    // WidgetOrchestratorNotInitialized while none is registered.
    static const ordered_json* moduleData(const QString& moduleId);

    // The provider's rules over given module data (none: no data), without the orchestrator.
    virtual bool hasWidgetFor(const ordered_json* data) const { return data != nullptr; }
    virtual std::optional<HomeWidget> buildWidget(const ordered_json* data) const = 0;

protected:
    virtual QString logTag() const = 0;
};
