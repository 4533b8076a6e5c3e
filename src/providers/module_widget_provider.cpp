/*
 * Holds the typed JSON reads, the text helpers and the default behaviour that module widget
 * providers build on. hasWidgets and getWidgets fetch the module's data from the orchestrator and
 * hand it to the provider's hasWidgetFor and buildWidget, which need nothing but that pointer. The
 * reads treat an absent value as a default and report a value of the wrong type through malformed.
 * makeWidget fills the fields that fixed constants can supply, leaving the subtitle and
 * description to the caller.
 */
#include "providers/module_widget_provider.h"

#include "services/console_log_service.h"
#include "services/service_locator.h"
#include "services/widget_orchestrator.h"
#include "utils/app_clock.h"

using WidgetJson::malformed;

namespace ProviderJson {
// Accepts reals as well, unlike integerCount: 3.7 reads as 3 here and fails there.
qint64 numberCount(const ordered_json& data, const char* key)
{
    const auto* v = Json::field(data, key);
    if (!v)
        return 0;
    if (!v->is_number())
        malformed(key, "is not a number");
    return WidgetJson::numberToInt(*v);
}
qint64 integerCount(const ordered_json& data, const char* key)
{
    const auto* v = Json::field(data, key);
    if (!v)
        return 0;
    if (!v->is_number_integer())
        malformed(key, "is not an integer");
    return WidgetJson::numberToInt(*v);
}
double real(const ordered_json& data, const char* key, double fallback)
{
    const auto* v = Json::field(data, key);
    if (!v)
        return fallback;
    if (!v->is_number())
        malformed(key, "is not a number");
    return v->get<double>();
}
const ordered_json& list(const ordered_json& data, const char* key)
{
    // The shared static list makes it possible to return a reference when the field is absent,
    // without a dangling temporary.
    static const ordered_json empty = ordered_json::array();
    const auto* v = Json::field(data, key);
    if (!v)
        return empty;
    if (!v->is_array())
        malformed(key, "is not a list");
    return *v;
}
const ordered_json* map(const ordered_json& data, const char* key)
{
    const auto* v = Json::field(data, key);
    // Absent is no error and returns null, so callers must test the pointer before use.
    if (v && !v->is_object())
        malformed(key, "is not a map");
    return v;
}
const ordered_json& entryMap(const ordered_json& entry, const char* listKey)
{
    if (!entry.is_object())
        malformed(listKey, "holds an entry that is not a map");
    return entry;
}
QStringList firstThreeEntryLines(const ordered_json& data, const char* key,
                                 const std::function<QString(const ordered_json& entry)>& lineOf)
{
    QStringList lines;
    for (const auto& entry : list(data, key)) {
        // The check comes before entryMap, so a fourth entry that is not a map cannot fail the
        // widget.
        if (lines.size() == 3)
            break;
        lines << lineOf(entryMap(entry, key));
    }
    return lines;
}
std::optional<QString> text(const ordered_json& data, const char* key) { return WidgetJson::text(data, key); }
bool flag(const ordered_json& data, const char* key, bool fallback)
{
    const auto* v = Json::field(data, key);
    if (!v)
        return fallback;
    if (!v->is_boolean())
        malformed(key, "is not a boolean");
    return v->get<bool>();
}
}  // namespace ProviderJson

namespace ProviderText {
QString counted(qint64 n, const QString& singular, const QString& plural)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}
QString firstThreeLines(const QStringList& lines) { return lines.mid(0, 3).join(QLatin1Char('\n')); }
QString capitalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}
QString compactThousands(qint64 value)
{
    // 999 stays "999" and 1500 becomes "1.5K"; negative values also take this branch and are never
    // shortened.
    if (value < 1000)
        return QString::number(value);
    return QString::number(double(value) / 1000.0, 'f', 1) + QLatin1Char('K');
}
}  // namespace ProviderText

const ordered_json* ModuleWidgetProvider::moduleData(const QString& moduleId)
{
    // The pointer belongs to the orchestrator's side and may be null for "no data", which the
    // provider rules have to handle.
    return ServiceLocator::instance().widgetOrchestrator().getModuleData(moduleId);
}

QCoro::Task<bool> ModuleWidgetProvider::hasWidgets() { co_return hasWidgetFor(moduleData(moduleId())); }

QCoro::Task<QList<HomeWidget>> ModuleWidgetProvider::getWidgets()
{
    // The data is fetched anew here rather than kept from hasWidgets, so buildWidget has to check
    // its own conditions.
    const auto widget = buildWidget(moduleData(moduleId()));
    co_return widget ? QList<HomeWidget>{*widget} : QList<HomeWidget>{};
}

QCoro::Task<void> ModuleWidgetProvider::onWidgetTapped(QString widgetId)
{
    // Taps and dismissals are merely logged by default; a provider that has to react overrides
    // these methods.
    debugPrint(logTag() + QStringLiteral(" Widget tapped: ") + widgetId);
    co_return;
}

QCoro::Task<void> ModuleWidgetProvider::onWidgetDismissed(QString widgetId)
{
    debugPrint(logTag() + QStringLiteral(" Widget dismissed: ") + widgetId);
    co_return;
}

HomeWidget makeWidget(const WidgetConstants& c, const ordered_json* data)
{
    // Turns a null constant into "none", so that a widget without an action differs from one with
    // an empty label.
    auto optional = [](const char* text) { return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt; };
    HomeWidget w;
    w.id = QString::fromUtf8(c.id);
    w.type = c.type;
    w.priority = c.priority;
    w.title = QString::fromUtf8(c.title);
    w.icon = c.icon;
    w.iconAsset = optional(c.iconAsset);
    w.color = c.color;
    w.actionLabel = optional(c.actionLabel);
    w.actionRoute = optional(c.actionRoute);
    w.isDismissible = c.dismissible;
    w.createdAt = AppClock::now();
    // `data` may be null here, as the conversations provider builds its widget without data.
    w.metadata = buildWidgetMetadata(data);
    w.isFresh = true;
    return w;
}
