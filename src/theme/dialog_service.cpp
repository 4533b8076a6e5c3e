#include "theme/dialog_service.h"

#include "services/user_questions.h"
#include "theme/typing_places.h"

#include <QJSEngine>
#include <QUrl>

namespace {
// The questions of the layers below the views are answered by this service's confirm dialog,
// wherever the app (or a test of its pages) links the theme.
[[maybe_unused]] const bool questionsAnswered = [] {
    UserQuestions::install([](UserQuestion question) -> QCoro::Task<bool> {
        const auto answer = co_await DialogService::instance().confirm(question.title, question.confirmLabel, question.body,
                                                                       question.cancelLabel, true, question.destructive);
        co_return answer.value_or(false);
    });
    return true;
}();
}  // namespace

std::optional<UnsavedChangesChoice> unsavedChangesChoiceFromName(const QString& name)
{
    if (name == QLatin1String("save"))
        return UnsavedChangesChoice::save;
    if (name == QLatin1String("discard"))
        return UnsavedChangesChoice::discard;
    if (name == QLatin1String("cancel"))
        return UnsavedChangesChoice::cancel;
    return std::nullopt;
}

DialogRequest::DialogRequest(int id, QString kind, QString title, QString body, QString confirmLabel, QString cancelLabel,
                             bool barrierDismissible, QObject* parent, QVariantMap details)
    : QObject(parent), _id(id), _kind(std::move(kind)), _title(std::move(title)), _body(std::move(body)),
      _confirmLabel(std::move(confirmLabel)), _cancelLabel(std::move(cancelLabel)), _barrierDismissible(barrierDismissible),
      _details(std::move(details))
{}

void DialogRequest::setMessage(const QString& message)
{
    if (message == _body)
        return;
    _body = message;
    emit messageChanged();
}

void DialogRequest::finish(const QVariant& result)
{
    if (_finished)
        return;
    _finished = true;
    _result = result;
    emit finished(result);
}

void DialogRequest::requestClose()
{
    if (_closeRequested || _finished)
        return;
    _closeRequested = true;
    emit closeRequestedChanged();
}

DialogService& DialogService::instance()
{
    static DialogService* service = new DialogService();
    return *service;
}

DialogService* DialogService::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

DialogRequest* DialogService::_open(const QString& kind, const QString& title, const QString& body, const QString& confirmLabel,
                                    const QString& cancelLabel, bool barrierDismissible, const QVariantMap& details)
{
    auto* request = new DialogRequest(_nextId++, kind, title, body, confirmLabel, cancelLabel, barrierDismissible, this, details);
    QJSEngine::setObjectOwnership(request, QJSEngine::CppOwnership);
    if (_hosts == 0) {
        // Nowhere to show it: it closes at once without a choice.
        request->finish();
        request->deleteLater();
        return request;
    }
    beginInsertRows({}, _requests.size(), _requests.size());
    _requests.append(request);
    endInsertRows();
    emit countChanged();
    connect(request, &DialogRequest::finished, this, [this, request] {
        const int row = _requests.indexOf(request);
        if (row >= 0) {
            beginRemoveRows({}, row, row);
            _requests.removeAt(row);
            endRemoveRows();
            emit countChanged();
        }
        request->deleteLater();
    });
    emit opened(request);
    return request;
}

namespace {
QVariantMap confirmDetails(const QString& confirmLabel, bool destructive, const QString& titleIcon = {})
{
    QVariantMap details{{QStringLiteral("destructive"), destructive || UserQuestions::isDestructiveLabel(confirmLabel)}};
    if (!titleIcon.isEmpty())
        details.insert(QStringLiteral("titleIcon"), titleIcon);
    return details;
}
}  // namespace

bool DialogService::isDestructiveLabel(const QString& confirmLabel) { return UserQuestions::isDestructiveLabel(confirmLabel); }

DialogRequest* DialogService::openConfirm(const QString& title, const QString& confirmLabel, const QString& body,
                                          const QString& cancelLabel, bool destructive)
{
    return _open(QStringLiteral("confirm"), title, body, confirmLabel, cancelLabel, true,
                 confirmDetails(confirmLabel, destructive));
}

DialogRequest* DialogService::openInfo(const QString& title, const QString& message, const QString& dismissLabel)
{
    return _open(QStringLiteral("info"), title, message, dismissLabel, QString(), true);
}

DialogRequest* DialogService::openUnsavedChanges(const QString& message)
{
    return _open(QStringLiteral("unsaved"), QStringLiteral("Unsaved Changes"), message, QString(), QString(), true);
}

bool DialogService::keysBackToTyping(QQuickItem* page) { return TypingPlaces::giveKeysBack(page); }

DialogRequest* DialogService::openSaveLocation(const QString& title, const QString& suggestedName, const QString& extension,
                                               const QString& folder)
{
    const QVariantMap details{{QStringLiteral("fileName"), suggestedName},
                              {QStringLiteral("extension"), extension},
                              {QStringLiteral("folder"), QUrl::fromLocalFile(folder).toString()}};
    return _open(QStringLiteral("saveFile"), title, QString(), QString(), QString(), false, details);
}

QCoro::Task<std::optional<QString>> DialogService::saveLocation(const QString& title, const QString& suggestedName,
                                                                const QString& extension, const QString& folder)
{
    const QVariant result = co_await waitFor(openSaveLocation(title, suggestedName, extension, folder));
    // The dialog answers with the chosen file's URL; only a local file is a place to write to.
    const QUrl url = result.toUrl();
    if (!url.isValid() || !url.isLocalFile() || url.toLocalFile().isEmpty())
        co_return std::nullopt;
    co_return url.toLocalFile();
}

DialogRequest* DialogService::openLoading(const QString& message, bool barrierDismissible)
{
    return _open(QStringLiteral("loading"), QString(), message, QString(), QString(), barrierDismissible);
}

QCoro::Task<QVariant> DialogService::waitFor(QPointer<DialogRequest> request)
{
    if (!request)
        co_return QVariant();
    if (request->isFinished())
        co_return request->result();
    DialogResultRelay relay;
    QObject::connect(request.data(), &DialogRequest::finished, &relay, &DialogResultRelay::done);
    const QVariant result = co_await qCoro(&relay, &DialogResultRelay::done);
    co_return result;
}

QCoro::Task<std::optional<bool>> DialogService::confirm(const QString& title, const QString& confirmLabel, const QString& body,
                                                        const QString& cancelLabel, bool barrierDismissible, bool destructive,
                                                        const QString& titleIcon)
{
    const QVariant result = co_await waitFor(_open(QStringLiteral("confirm"), title, body, confirmLabel, cancelLabel,
                                                   barrierDismissible, confirmDetails(confirmLabel, destructive, titleIcon)));
    if (!result.isValid() || result.isNull())
        co_return std::nullopt;
    co_return result.toBool();
}

QCoro::Task<void> DialogService::info(const QString& title, const QString& message, const QString& dismissLabel)
{
    co_await waitFor(openInfo(title, message, dismissLabel));
}

QCoro::Task<std::optional<UnsavedChangesChoice>> DialogService::unsavedChanges(const QString& message)
{
    const QVariant result = co_await waitFor(openUnsavedChanges(message));
    co_return unsavedChangesChoiceFromName(result.toString());
}

void DialogService::attachHost()
{
    ++_hosts;
    emit hostChanged();
}

void DialogService::detachHost()
{
    if (_hosts == 0)
        return;
    if (--_hosts == 0)
        closeAll();
    emit hostChanged();
}

void DialogService::closeAll()
{
    const auto open = openRequests();
    for (DialogRequest* r : open)
        r->finish();
}

QList<DialogRequest*> DialogService::openRequests() const
{
    QList<DialogRequest*> out;
    for (const auto& r : _requests)
        if (r)
            out.append(r);
    return out;
}

int DialogService::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_requests.size()); }

QVariant DialogService::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= _requests.size() || role != Qt::UserRole + 1)
        return {};
    return QVariant::fromValue<QObject*>(_requests[index.row()].data());
}

QHash<int, QByteArray> DialogService::roleNames() const { return {{Qt::UserRole + 1, "request"}}; }

ElegantLoadingController::ElegantLoadingController(const QString& message, bool barrierDismissible)
    : _message(message), _barrierDismissible(barrierDismissible)
{}

ElegantLoadingController::~ElegantLoadingController() { dismiss(); }

void ElegantLoadingController::show()
{
    if (isShowing() || _disposed)
        return;
    _request = DialogService::instance().openLoading(_message, _barrierDismissible);
}

void ElegantLoadingController::dismiss()
{
    // The view closes the dialog (after its first frame when it was not drawn yet) and then
    // finishes the request; without a view nothing is left to close.
    if (!isShowing())
        return;
    _request->requestClose();
}

void ElegantLoadingController::dispose() { _disposed = true; }

void ElegantLoadingController::setMessage(const QString& message)
{
    _message = message;
    if (_request)
        _request->setMessage(message);
}
