/*
 * Backs a project's page with three reads that overlap: the project, its linked members and its
 * files. reload() starts the last two without waiting and awaits the project, whose read drives
 * the page's own loading and error state. Members report through _memberState, while a failed
 * files read is swallowed. Results are stored in members, and header(), groups() and files() build
 * their maps from them on each call.
 */
#include "pages/projects/project_detail_page/project_detail_view_model.h"

#include "core/permission_utils.h"

ProjectDetailViewModel::ProjectDetailViewModel(QObject* parent)
    : AsyncViewModel(parent), _memberState(new ProjectMembersState(this))
{
    // Loading from construction on, so the time before the first load() does not look like a
    // finished page without a project.
    setLoading(true);
    // Passes the members' loading state on as this object's own change, also when their read ends
    // without a new list.
    connect(_memberState, &AsyncViewModel::loadingChanged, this, &ProjectDetailViewModel::changed);
}

QString ProjectDetailViewModel::title() const
{
    return _project && !_project->name.isEmpty() ? _project->name : QStringLiteral("Project");
}

QVariantMap ProjectDetailViewModel::header() const
{
    if (!_project)
        return {};
    // Trimmed before the test, so a date of blanks gives an empty "due" and not a bare "Due ".
    const QString target = _project->targetDate.value_or(QString()).trimmed();
    return {{QStringLiteral("name"), _project->name},
            {QStringLiteral("status"), ProjectStatusX::label(_project->status)},
            {QStringLiteral("tone"),
             _project->status == ProjectStatus::active ? QStringLiteral("success") : QStringLiteral("neutral")},
            {QStringLiteral("brief"), _project->brief.value_or(QString()).trimmed()},
            {QStringLiteral("due"), target.isEmpty() ? QString() : QStringLiteral("Due ") + ProjectText::formatDate(target)}};
}

// Groups come in the table's order, then unknown kinds in the order they first occur. Members of
// kinds task, memo, note, memo give note, task, memo, where memo keeps its raw kind as label. A
// kind without members yields no group.
QVariantList ProjectDetailViewModel::groupMembers(const QList<ProjectMember>& members)
{
    struct Kind {
        QString kind, label, icon;
    };
    // The same glyphs the menu uses for those areas; an unknown kind gets a plain document.
    static const QList<Kind> known{{"note", "Notes", "notes"},
                                   {"routine", "Scheduled check-ins", "calendar"},
                                   {"sequence", "Follow-up plans", "automated"},
                                   {"subject", "Tracked topics", "target"},
                                   {"task", "Tasks", "tasks"}};
    QStringList order;
    for (const auto& k : known)
        for (const auto& m : members)
            if (m.memberKind == k.kind) {
                order << k.kind;
                // One match is enough; going on would list the kind once per member.
                break;
            }
    // Known kinds are already in the order by now, so this adds just the unknown ones, each once.
    for (const auto& m : members)
        if (!order.contains(m.memberKind))
            order << m.memberKind;
    QVariantList out;
    for (const auto& kind : order) {
        QString label = kind;
        QString icon = QStringLiteral("ui_document");
        for (const auto& k : known)
            if (k.kind == kind) {
                label = k.label;
                icon = k.icon;
            }
        QVariantList rows;
        for (const auto& m : members)
            if (m.memberKind == kind)
                rows << QVariantMap{{QStringLiteral("name"), m.memberName}, {QStringLiteral("role"), m.role.value_or(QString())}};
        out << QVariantMap{{QStringLiteral("kind"), kind},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("icon"), QStringLiteral("assets/icons/%1.svg").arg(icon)},
                           {QStringLiteral("members"), rows}};
    }
    return out;
}

QVariantList ProjectDetailViewModel::groups() const { return groupMembers(_members); }

QVariantList ProjectDetailViewModel::files() const
{
    QVariantList out;
    if (_context)
        for (const auto& f : _context->files)
            out << QVariantMap{{QStringLiteral("name"), f.name}};
    return out;
}

void ProjectDetailViewModel::load() { reload(); }

QCoro::Task<void> ProjectDetailViewModel::reload()
{
    // Raised before loadContext() runs, because without a files right that call clears it before
    // returning; set afterwards, it would stay true.
    _loadingContext = true;
    emit changed();
    // The items and files go their own way; the project is the page's load.
    loadMembers();
    loadContext();
    const auto service = _service;
    const QString id = _id;
    const ProjectFetch project = _projectForTesting;
    // Qualified because this class's own load() hides the base one.
    auto task = AsyncViewModel::load(
        [service, id, project]() -> QCoro::Task<std::optional<Project>> {
            // A fetch set for tests replaces the service's read.
            auto read = project ? project(id) : service->getProject(id);
            co_return co_await std::move(read);
        },
        [this](std::optional<Project> project) {
            // An empty optional is a successful answer too: title() then falls back to "Project"
            // and header() to an empty map.
            _project = std::move(project);
            emit changed();
        },
        // The error card says what went wrong: the failure's own message.
        LoadFailure::ownMessage(QStringLiteral("Something went wrong.")));
    co_await std::move(task);
}

QCoro::Task<void> ProjectDetailViewModel::loadMembers()
{
    const auto service = _service;
    const QString id = _id;
    // Run on _memberState, so a failure here leaves the project's own loading and error state
    // alone.
    auto task = _memberState->load(
        [service, id]() -> QCoro::Task<QList<ProjectMember>> {
            auto read = service->listMembers(id);
            co_return co_await std::move(read);
        },
        [this](QList<ProjectMember> members) {
            _members = std::move(members);
            emit changed();
        },
        QStringLiteral("I couldn't load what is linked to this project."));
    co_await std::move(task);
}

QCoro::Task<void> ProjectDetailViewModel::loadContext()
{
    // A team member without a right to view the account's files gets no Files section at all
    // (the service answers them none), not a placeholder that comes to nothing.
    if (!PermissionUtils::hasPermission(QStringLiteral("files_view")) &&
        !PermissionUtils::hasPermission(QStringLiteral("files_management"))) {
        // Drops files left from an earlier load, in case the right has gone since.
        _context.reset();
        _loadingContext = false;
        emit changed();
        co_return;
    }
    // Taken before the wait: the page can close while the service answers, and no member may be
    // touched afterwards until this is checked.
    const Alive alive = lifetime();
    const auto service = _service;
    // The outer optional says whether the read came back, the inner one is its answer. A failure
    // leaves the outer one empty and _context as it was; an answer of none clears _context.
    std::optional<std::optional<ProjectContext>> context;
    try {
        context = co_await service->getContext(_id);
    } catch (const std::exception&) {
    }
    if (!alive)
        co_return;
    if (context)
        _context = std::move(*context);
    // Reached after a failure as well, so the files' loading state ends either way.
    _loadingContext = false;
    emit changed();
}
