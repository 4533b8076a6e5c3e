/*
 * Builds the invoices widget, whose subtitle is the first text available from a ladder of sources.
 * An overdue figure from the stat grid comes first, then the number of queued decisions, then the
 * text for an empty module, and last the number of previews. Each step in buildWidget runs only
 * while the subtitle is still empty, so their order is the priority.
 */
#include "providers/widget_providers.h"

using namespace ProviderJson;

namespace {
// From a stat-grid visual: the first stat labelled "overdue…" with a middle dot in it.
std::optional<QString> overdueLabel(const ordered_json& data)
{
    const ordered_json* visual = map(data, "previewVisual");
    // A missing "kind" compares unequal to the string, so it is turned away here too.
    if (!visual || text(*visual, "kind") != QStringLiteral("statGrid"))
        return std::nullopt;
    const auto* stats = Json::field(*visual, "stats");
    if (!stats || !stats->is_array())
        return std::nullopt;
    for (const auto& stat : *stats) {
        if (!stat.is_object())
            continue;
        const auto* label = Json::field(stat, "label");
        if (!label || !label->is_string())
            continue;
        const QString labelText = Json::qstr(label->get_ref<const std::string&>());
        // "Overdue · 3" matches; "Overdue" without the dot does not, and the search goes on.
        if (!labelText.toLower().startsWith(QLatin1String("overdue")) || !labelText.contains(QChar(0x00B7)))
            continue;
        const auto* value = Json::field(stat, "value");
        if (value && value->is_string() && !value->get_ref<const std::string&>().empty())
            return Json::qstr(value->get_ref<const std::string&>()) + QStringLiteral(" overdue");
        // Without a usable string value the label itself is the text, in its original case. A
        // value "12" would have given "12 overdue".
        return labelText;
    }
    return std::nullopt;
}
}  // namespace

std::optional<HomeWidget> InvoicesWidgetProvider::buildWidget(const ordered_json* data) const
{
    if (!data)
        return std::nullopt;
    const qint64 previews = qint64(list(*data, "previewItems").size());
    const ordered_json* queue = map(*data, "actionQueue");
    const qint64 queued = queue ? qint64(list(*queue, "items").size()) : 0;

    QString subtitle = overdueLabel(*data).value_or(QString());
    // Two queued items give "2 invoices waiting for your decision", whatever the number of
    // previews.
    if (subtitle.isEmpty() && queued >= 1)
        subtitle = ProviderText::counted(queued, QStringLiteral("invoice"), QStringLiteral("invoices")) +
                   QStringLiteral(" waiting for your decision");
    if (subtitle.isEmpty() && previews == 0) {
        // The queue may bring its own wording for the empty state; a missing or blank one gives
        // way to the fixed sentence.
        subtitle = queue ? text(*queue, "synthesisOnEmpty").value_or(QString()).trimmed() : QString();
        if (subtitle.isEmpty())
            subtitle = QStringLiteral("Nothing waiting on your decision here right now.");
    }
    // Reaching this with an empty subtitle means there is at least one preview.
    if (subtitle.isEmpty())
        subtitle = QString::number(previews) + QStringLiteral(" due in the next 7 days");

    HomeWidget w = makeWidget(
        {"invoices", WidgetType::info, WidgetPriority::high, "Invoices", 58323, nullptr, 0xFFD97548, nullptr, nullptr}, data);
    w.subtitle = subtitle;
    return w;
}
