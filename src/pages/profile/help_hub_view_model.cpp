/*
 * Turns the built-in help content into one flat list of topic headings, how-tos and prompts,
 * narrowed by type, topic and search text. Each filter change goes through `rebuild()`, which
 * makes the whole list anew and then emits `changed`. The page can also copy a text to the
 * clipboard and run the supporter PDF action, which asks the service for an address and opens it
 * outside the app. Whether that action is offered is decided by one permission check, used both
 * for the rows and when it is run.
 */
#include "pages/profile/help_hub_view_model.h"

#include "core/permission_utils.h"
#include "services/external_link_opener.h"
#include "services/help_service.h"
#include "services/user_feedback.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <stdexcept>

namespace {
std::function<void(const QString&)>& helpClipboard()
{
    // Shared by all instances and empty unless set, in which case `copy` uses it in place of the
    // system clipboard.
    static std::function<void(const QString&)> clipboard;
    return clipboard;
}
// The service builds the supporter invite PDF only for a member who may manage supporters; the
// hub offers it to no one else, who would only be refused.
bool helpActionOffered(HelpActionKind kind)
{
    // There is no default branch, so a compiler can warn when a new kind is added without a rule
    // here. Until it has one, a kind falls through to false and is not offered.
    switch (kind) {
    case HelpActionKind::supporterPdf: return PermissionUtils::hasPermission(QStringLiteral("supporters_management"));
    }
    return false;
}
bool helpMatches(const QStringList& texts, const QString& needle)
{
    // The needle has to arrive in lower case, as only the texts are lowered here. An empty one
    // matches everything, which is how no search shows the full list.
    if (needle.isEmpty())
        return true;
    for (const auto& t : texts)
        if (t.toLower().contains(needle))
            return true;
    return false;
}
}  // namespace

void HelpHubViewModel::setClipboardForTesting(std::function<void(const QString&)> clipboard)
{
    helpClipboard() = std::move(clipboard);
}

HelpHubViewModel::HelpHubViewModel(QObject* parent)
    : AsyncViewModel(parent),
      _rows(new RecordListModel(QStringLiteral("id"),
                                {QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("title"), QStringLiteral("summary"),
                                 QStringLiteral("examples"), QStringLiteral("steps"), QStringLiteral("actionLabel")},
                                this))
{
    // Fills the list without any filter, so there are rows even before `start` is called.
    rebuild();
}

void HelpHubViewModel::start(const QString& itemType, const QString& topic)
{
    // The route names one item ("prompt", "howTo") while the filter uses the plural, so the names
    // are mapped. "howTo" becomes "howTos", and other values show all types.
    _type = itemType == QLatin1String("prompt")  ? QStringLiteral("prompts")
            : itemType == QLatin1String("howTo") ? QStringLiteral("howTos")
                                                 : QStringLiteral("all");
    _topic = helpTopicFromName(topic);
    rebuild();
}

QString HelpHubViewModel::typeLabel() const
{
    return _type == QLatin1String("prompts")  ? QStringLiteral("Prompts")
           : _type == QLatin1String("howTos") ? QStringLiteral("How-tos")
                                              : QStringLiteral("All types");
}

QString HelpHubViewModel::topicLabel() const { return _topic ? helpTopicLabel(*_topic) : QStringLiteral("All topics"); }

QVariantList HelpHubViewModel::typeItems() const
{
    // The `selected` flag compares with `_type`, so these values have to be the same strings that
    // `setType` accepts.
    auto item = [this](const char* value, const char* label, const char* icon) {
        return QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                           {QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("iconAsset"), QString::fromLatin1(icon)},
                           {QStringLiteral("selected"), _type == QLatin1String(value)}};
    };
    return {item("all", "All types", "assets/icons/filter.svg"), item("prompts", "Prompts", "assets/icons/magic.svg"),
            item("howTos", "How-tos", "assets/icons/faq.svg")};
}

QVariantList HelpHubViewModel::topicItems() const
{
    // The row for no filter carries an empty value and is selected while `_topic` holds nothing.
    QVariantList items{QVariantMap{{QStringLiteral("value"), QString()},
                                   {QStringLiteral("label"), QStringLiteral("All topics")},
                                   {QStringLiteral("iconAsset"), QStringLiteral("assets/icons/filter.svg")},
                                   {QStringLiteral("selected"), !_topic}}};
    // The index is cast straight to `HelpTopic`, so the names have to stand in the order of the
    // enum, counted from zero. `rebuild` relies on the same match.
    for (int i = 0; i < helpTopicNames().size(); ++i) {
        const auto topic = HelpTopic(i);
        items << QVariantMap{{QStringLiteral("value"), helpTopicName(topic)},
                             {QStringLiteral("label"), helpTopicLabel(topic)},
                             {QStringLiteral("iconAsset"), helpTopicIcon(topic)},
                             {QStringLiteral("selected"), _topic == topic}};
    }
    return items;
}

void HelpHubViewModel::setSearch(const QString& text)
{
    // An unchanged text skips the rebuild, which would reset the model for nothing.
    if (_search == text)
        return;
    _search = text;
    rebuild();
}

void HelpHubViewModel::setType(const QString& type)
{
    // Unknown values fall back to "all" instead of leaving a filter that no menu row shows as
    // selected.
    _type = type == QLatin1String("prompts") || type == QLatin1String("howTos") ? type : QStringLiteral("all");
    rebuild();
}

void HelpHubViewModel::setTopic(const QString& topic)
{
    _topic = helpTopicFromName(topic);
    rebuild();
}

// Under each topic, in topic order, the visible how-tos and then the visible prompts whose primary
// topic it is; a topic filter also lets through items filed under it second.
void HelpHubViewModel::rebuild()
{
    // Trimmed and lowered once for all comparisons: "  Invite " searches for "invite". `_search`
    // itself keeps what the user typed.
    const QString needle = _search.trimmed().toLower();
    // Looks through all of an item's topics, while grouping goes by the primary one. With the
    // filter on B, an item with primary topic A that also lists B is shown under the heading of A.
    auto topicOk = [this](const QList<HelpTopic>& topics) { return !_topic || topics.contains(*_topic); };
    QVariantList rows;
    for (int t = 0; t < helpTopicNames().size(); ++t) {
        const auto topic = HelpTopic(t);
        QVariantList group;
        // Each type filter switches off the other kind's loop, so "all" runs both.
        if (_type != QLatin1String("prompts"))
            for (int i = 0; i < helpHowTos().size(); ++i) {
                const HelpHowTo& h = helpHowTos()[i];
                // Gathered before the filter because the search covers the step texts as well as
                // title and summary.
                QStringList steps;
                for (const auto& s : h.steps)
                    steps << s.text;
                if (h.primaryTopic() != topic || !topicOk(h.topics) ||
                    !helpMatches(QStringList{h.title, h.summary} + steps, needle))
                    continue;
                // When the member may not use the action, the label stays empty but the how-to is
                // still listed.
                const QString actionLabel = h.action && helpActionOffered(h.action->kind) ? h.action->label : QString();
                // The number is the position in the full content, not among the visible rows, so
                // an item keeps its id whatever the filters are. The third how-to is "howto:2"
                // even when it is the only one shown.
                group << QVariantMap{{QStringLiteral("id"), QStringLiteral("howto:") + QString::number(i)},
                                     {QStringLiteral("kind"), QStringLiteral("howTo")},
                                     {QStringLiteral("title"), h.title},
                                     {QStringLiteral("summary"), h.summary},
                                     {QStringLiteral("steps"), steps},
                                     {QStringLiteral("actionLabel"), actionLabel}};
            }
        if (_type != QLatin1String("howTos"))
            for (int i = 0; i < helpPrompts().size(); ++i) {
                const HelpPrompt& p = helpPrompts()[i];
                if (p.primaryTopic() != topic || !topicOk(p.topics) || !helpMatches(QStringList{p.title} + p.examples, needle))
                    continue;
                // The prefix keeps prompt ids apart from how-to ids with the same number, as both
                // kinds share one model keyed by id.
                group << QVariantMap{{QStringLiteral("id"), QStringLiteral("prompt:") + QString::number(i)},
                                     {QStringLiteral("kind"), QStringLiteral("prompt")},
                                     {QStringLiteral("title"), p.title},
                                     {QStringLiteral("examples"), p.examples}};
            }
        // A topic with nothing visible gets no heading either.
        if (group.isEmpty())
            continue;
        rows << QVariantMap{{QStringLiteral("id"), QStringLiteral("group:") + helpTopicName(topic)},
                            {QStringLiteral("kind"), QStringLiteral("group")},
                            {QStringLiteral("title"), helpTopicLabel(topic)}};
        rows += group;
    }
    _rows->reset(rows);
    emit changed();
}

void HelpHubViewModel::copy(const QString& text)
{
    // The replacement is tried first, so the system clipboard is left untouched when one is set.
    if (helpClipboard())
        helpClipboard()(text);
    else if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    notifyUser(QStringLiteral("Copied. Paste it into chat with me."));
}

void HelpHubViewModel::runAction()
{
    // Permission is asked again at the time of the call, since the rows show only what held when
    // they were last built. A running action turns away a second press.
    if (busy() || !helpActionOffered(HelpActionKind::supporterPdf))
        return;
    // Shown before the request starts, because the answer may take a while and the page would
    // otherwise seem idle.
    notifyUser(QStringLiteral("Preparing your invite PDF\u2026"), {}, ToastVariant::info);
    act(
        []() -> QCoro::Task<void> {
            auto task = HelpService::supporterInvitePdf();
            const QString address = co_await std::move(task);
            const QUrl url(address);
            // Only a web address leaves the app.
            if (address.isEmpty() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
                throw std::runtime_error("no invite PDF address");
            ExternalLinkOpener::current().open(url);
        },
        // A member the service refuses reads why instead of "try again", which would be refused again.
        Outcome{
            .successTitle = QStringLiteral("Your invite PDF is ready to save or share."),
            .failTitle = QStringLiteral("I couldn't build your PDF just now."),
            .failText = QStringLiteral("Please try again."),
            .failTextOf = [](const std::exception& e) { return refusalText(e).value_or(QStringLiteral("Please try again.")); }});
}
