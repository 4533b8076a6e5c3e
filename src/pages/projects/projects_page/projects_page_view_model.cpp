/*
 * Feeds the projects list and carries out the changes its rows offer. A load stores the projects
 * and then emits changed, and the rows are built anew from that stored list whenever they are
 * read. A chosen action is looked up in the same list, matched with a service call and its result
 * texts, and both are handed to act; reloadAfterAction reads the list again through the ordinary
 * load. The right to change projects is asked for twice, when a row's actions are built and again
 * when one is performed.
 */
#include "pages/projects/projects_page/projects_page_view_model.h"

#include "core/permission_utils.h"
#include "utils/url_path.h"

// Loading is set before any read starts, so a page bound ahead of load() shows loading rather than
// an empty list.
ProjectsPageViewModel::ProjectsPageViewModel(QObject* parent) : AsyncViewModel(parent) { setLoading(true); }

bool ProjectsPageViewModel::mayChange() { return PermissionUtils::hasPermission(QStringLiteral("task_management")); }

QVariantMap ProjectsPageViewModel::row(const Project& p, bool mayChange)
{
    QVariantList actions;
    // Only an active project can be marked done or set aside; one in another status keeps just
    // Remove, and without the right the list of actions stays empty.
    if (mayChange && p.status == ProjectStatus::active) {
        actions << QVariantMap{{QStringLiteral("value"), QStringLiteral("markDone")},
                               {QStringLiteral("label"), QStringLiteral("Mark done")}};
        actions << QVariantMap{{QStringLiteral("value"), QStringLiteral("setAside")},
                               {QStringLiteral("label"), QStringLiteral("Set aside")}};
    }
    if (mayChange)
        actions << QVariantMap{{QStringLiteral("value"), QStringLiteral("remove")},
                               {QStringLiteral("label"), QStringLiteral("Remove")},
                               {QStringLiteral("destructive"), true}};
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("status"), ProjectStatusX::label(p.status)},
            {QStringLiteral("tone"), p.status == ProjectStatus::active ? QStringLiteral("success") : QStringLiteral("neutral")},
            {QStringLiteral("brief"), p.brief.value_or(QString()).trimmed()},
            {QStringLiteral("meta"), ProjectText::metaLine(p)},
            {QStringLiteral("actions"), actions}};
}

QVariantList ProjectsPageViewModel::rows() const
{
    QVariantList out;
    // Asked once per build, so the rows of one list agree on whether changes are offered.
    const bool change = mayChange();
    for (const auto& p : _projects)
        out << row(p, change);
    return out;
}

void ProjectsPageViewModel::load() { reload(); }

QCoro::Task<void> ProjectsPageViewModel::reload()
{
    // The fetch holds its own copies of the service pointer and the test read instead of going
    // through this, so the service lives as long as the fetch does.
    const auto service = _service;
    const ListFetch list = _listForTesting;
    auto task = AsyncViewModel::load(
        [service, list]() -> QCoro::Task<QList<Project>> {
            auto read = list ? list() : service->listProjects();
            co_return co_await std::move(read);
        },
        [this](QList<Project> projects) {
            // The list is stored before changed is emitted, because listeners answer that signal
            // by reading rows() again.
            _projects = std::move(projects);
            setEmpty(_projects.isEmpty());
            emit changed();
        },
        // The error card says what went wrong: the failure's own message.
        LoadFailure::ownMessage(QStringLiteral("Something went wrong.")));
    co_await std::move(task);
}

QCoro::Task<void> ProjectsPageViewModel::reloadAfterAction()
{
    auto task = reload();
    co_await std::move(task);
}

std::optional<Project> ProjectsPageViewModel::find(const QString& id) const
{
    for (const auto& p : _projects)
        if (p.id == id)
            return p;
    return std::nullopt;
}

QString ProjectsPageViewModel::removeTitle(const QString& id) const
{
    // An id no longer in the list still gives a title, with nothing between the quotes.
    const auto p = find(id);
    return QStringLiteral("Remove \"") + (p ? p->name : QString()) + QStringLiteral("\"?");
}

void ProjectsPageViewModel::perform(const QString& id, const QString& action) { performTask(id, action); }

// Both texts are taken by value: the coroutine may resume after the caller's strings are gone, so
// it needs its own.
QCoro::Task<void> ProjectsPageViewModel::performTask(QString id, QString action)
{
    // A copy, so the name in the messages doesn't depend on the list staying as it is. An unknown
    // id or a missing right ends here without a message.
    const auto project = find(id);
    if (!project || !mayChange())
        co_return;
    const QString quoted = QLatin1Char('"') + project->name + QLatin1Char('"');
    const auto service = _service;
    Outcome outcome;
    Call call;
    if (action == QLatin1String("markDone") || action == QLatin1String("setAside")) {
        const bool done = action == QLatin1String("markDone");
        call = [service, id, done]() -> QCoro::Task<void> {
            auto task = done ? service->markDone(id) : service->setAside(id);
            co_await std::move(task);
        };
        outcome.successTitle = done ? QStringLiteral("Marked done") : QStringLiteral("Set aside");
        outcome.successText = done
                                  ? quoted + QStringLiteral(" is done.")
                                  : QStringLiteral("I set ") + quoted + QStringLiteral(" aside. You can bring it back any time.");
        outcome.failTitle = QStringLiteral("I couldn't update that");
    } else if (action == QLatin1String("remove")) {
        call = [service, id]() -> QCoro::Task<void> {
            auto task = service->deleteProject(id);
            co_await std::move(task);
        };
        outcome.successTitle = QStringLiteral("Removed");
        outcome.successText = QStringLiteral("I removed ") + quoted + QLatin1Char('.');
        outcome.failTitle = QStringLiteral("I couldn't remove that");
    } else {
        // An unknown action stops before act, so neither a call nor a message follows.
        co_return;
    }
    outcome.failText = QStringLiteral("Please try again.");
    auto task = act(std::move(call), std::move(outcome));
    co_await std::move(task);
}

void ProjectsPageViewModel::open(const QString& id)
{
    if (!id.isEmpty())
        emit pushRoute(UrlPath::join({QStringLiteral("projects"), id}));
}
