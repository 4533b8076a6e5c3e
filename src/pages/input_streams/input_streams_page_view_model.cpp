#include "pages/input_streams/input_streams_page_view_model.h"

#include "models/json_variant.h"
#include "pages/input_streams/input_stream_rows.h"
#include "repositories/input_stream_repository.h"
#include "services/entity_changes.h"
#include "state/app_scope.h"
#include "state/floating_composer_session.h"
#include "core/permission_utils.h"

#include <memory>

namespace {
QCoro::Task<ListPage> fetchStreamPage(InputStreamsPageViewModel::List list, QString provider, int page, int limit)
{
    const int offset = (page - 1) * limit;
    auto task = list(provider, offset);
    const InputStreamListResult answer = co_await std::move(task);
    ListPage out;
    out.page = page;
    out.limit = limit;
    out.total = answer.total;
    out.hasNext = !answer.items.isEmpty() && offset + int(answer.items.size()) < answer.total;
    for (const auto& r : answer.items) {
        QVariantMap row = InputStreamRows::row(r);
        row.insert(QStringLiteral("snapshot"), Json::toVariant(InputStreamRows::snapshotItem(r)));
        out.items << row;
    }
    co_return out;
}
}  // namespace

InputStreamsPageViewModel::InputStreamsPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _pages(new PaginatedListController(this))
{
    _listCall = [](QString provider, int offset) { return InputStreamRepository::listStreams(std::move(provider), offset); };
    _pages->setPageSize(InputStreamRepository::pageSize);
    _pages->setFetcher([this](int page, int limit) { return fetchStreamPage(_listCall, _provider, page, limit); });
    followList(_pages, loadFailedText);
    connect(_pages, &PaginatedListController::itemsChanged, this, &InputStreamsPageViewModel::rowsChanged);
    // A stream changed here or elsewhere: the list is read again from the service.
    followChanges(EntityKind::sourceAdapter, _pages->rows());
    _canManage = PermissionUtils::hasPermission(QStringLiteral("social_media_accounts_management"));
}

void InputStreamsPageViewModel::readPermission()
{
    const bool manage = PermissionUtils::hasPermission(QStringLiteral("social_media_accounts_management"));
    if (manage == _canManage)
        return;
    _canManage = manage;
    emit permissionChanged();
}

QCoro::Task<void> InputStreamsPageViewModel::reloadAfterAction()
{
    _pages->reload();
    co_return;
}

void InputStreamsPageViewModel::setProvider(const QString& provider)
{
    if (provider == _provider)
        return;
    _provider = provider;
    emit providerChanged();
    if (_started)
        _pages->requery();
}

QString InputStreamsPageViewModel::title() const { return InputStreamRows::pageTitle(_provider); }

void InputStreamsPageViewModel::start()
{
    _started = true;
    readPermission();
    _pages->reload();
}

QVariantList InputStreamsPageViewModel::snapshotItems() const
{
    QVariantList out;
    for (const auto& r : _pages->rows()->rows())
        out << r.toMap().value(QStringLiteral("snapshot"));
    return out;
}

QString InputStreamsPageViewModel::summary() const
{
    QList<InputStreamRowStatus> statuses;
    for (const auto& r : _pages->rows()->rows())
        statuses << InputStreamEnums::statusFromWire(r.toMap().value(QStringLiteral("status")).toString());
    return InputStreamRows::summary(statuses);
}

QVariantList InputStreamsPageViewModel::cadenceOptions() const
{
    QVariantList out;
    for (const auto& o : InputStreamRows::cadenceOptions)
        out << QVariantMap{{QStringLiteral("minutes"), o.minutes}, {QStringLiteral("label"), QString::fromUtf8(o.label)}};
    return out;
}

QVariantList InputStreamsPageViewModel::cadenceChoices(const QString& id) const
{
    const QVariant current = _pages->rows()->record(id).toMap().value(QStringLiteral("cadenceMinutes"));
    const int minutes = current.isValid() && !current.isNull() ? current.toInt() : 60;
    QVariantList out;
    for (const auto& o : InputStreamRows::cadenceOptions)
        out << QVariantMap{{QStringLiteral("minutes"), o.minutes},
                           {QStringLiteral("label"), QString::fromUtf8(o.label)},
                           {QStringLiteral("current"), o.minutes == minutes}};
    return out;
}

void InputStreamsPageViewModel::pause(const QString& id)
{
    if (!_canManage)
        return;
    actOnRow(
        _pages->rows(), id, [id] { return InputStreamRepository::pauseStream(id); },
        Outcome{.successTitle = QStringLiteral("Paused — I'll stop checking until you resume."),
                .failTitle = QStringLiteral("I couldn't pause that one — please try again.")});
}

void InputStreamsPageViewModel::resume(const QString& id)
{
    if (!_canManage)
        return;
    actOnRow(
        _pages->rows(), id, [id] { return InputStreamRepository::resumeStream(id); },
        Outcome{.successTitle = QStringLiteral("Resumed — back to watching."),
                .failTitle = QStringLiteral("I couldn't resume that one — please try again.")});
}

void InputStreamsPageViewModel::stop(const QString& id)
{
    if (!_canManage)
        return;
    const QString name = _pages->rows()->record(id).toMap().value(QStringLiteral("name")).toString();
    confirmThenActOnRow(
        {QStringLiteral("Stop watching ") + name + QStringLiteral("?"), QStringLiteral("Stop watching"),
         QStringLiteral("I'll stop checking this source. You can ask me to watch it again any time."),
         QStringLiteral("Keep watching")},
        _pages->rows(), id, [id] { return InputStreamRepository::archiveStream(id); },
        Outcome{.successTitle = QStringLiteral("Stopped watching ") + name + QStringLiteral("."),
                .failTitle = QStringLiteral("I couldn't stop that one — please try again.")});
}

void InputStreamsPageViewModel::changeCadence(const QString& id, int minutes)
{
    const QVariant current = _pages->rows()->record(id).toMap().value(QStringLiteral("cadenceMinutes"));
    const int was = current.isValid() && !current.isNull() ? current.toInt() : 60;
    if (!_canManage || minutes <= 0 || minutes == was)
        return;
    actOnRow(
        _pages->rows(), id, [id, minutes] { return InputStreamRepository::patchStream(id, std::nullopt, minutes); },
        Outcome{.successTitle = QStringLiteral("I'll check this one ") + InputStreamRows::cadenceLabel(minutes).toLower() +
                                QStringLiteral("."),
                .failTitle = QStringLiteral("I couldn't update the cadence — please try again.")});
}

void InputStreamsPageViewModel::watchNewSource()
{
    if (!_canManage)
        return;
    if (auto* composer = AppScope::instance().composer())
        composer->focus(addSeed);
}
