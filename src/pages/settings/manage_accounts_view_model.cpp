/*
 * Turns one product's accounts into rows, fills in their health from the connection settings
 * service, and runs sync, reconnect and disconnect as coroutines that may outlast the sheet.
 * `open` must come first, since the other calls work on the rows, title, provider and product it
 * sets. Requests in flight are kept in statics shared by the sheets, so a sync or reconnect
 * started in one sheet shows in another and is freed in both. A disconnect is tracked per view
 * model instead, and its account is left out of the rows when the sheet opens again.
 */
#include "pages/settings/manage_accounts_view_model.h"

#include "pages/settings/connection_routes.h"
#include "services/connection_settings_service.h"
#include "services/oauth_connection_service.h"
#include "services/user_questions.h"

namespace {
UserQuestion disconnectQuestion(const QString& name)
{
    return {QStringLiteral("Disconnect ") + name + QLatin1Char('?'), QStringLiteral("Disconnect"),
            QStringLiteral("This will remove just this one account. Other connected accounts on this product stay active.")};
}

}  // namespace

QHash<QString, QString> ManageAccountsViewModel::s_running;
QList<QPointer<ManageAccountsViewModel>> ManageAccountsViewModel::s_sheets;

ManageAccountsViewModel::ManageAccountsViewModel(QObject* parent)
    : AsyncViewModel(parent),
      _rows(new RecordListModel(QStringLiteral("id"),
                                {QStringLiteral("name"), QStringLiteral("secondLine"), QStringLiteral("failed"),
                                 QStringLiteral("hasStream"), QStringLiteral("provider"), QStringLiteral("running"),
                                 QStringLiteral("pulledFresh"), QStringLiteral("account")},
                                this))
{
    // Pointers to destroyed sheets have turned null; dropping them here keeps the shared list from
    // growing with each opening.
    s_sheets.removeAll(nullptr);
    s_sheets << this;
}

QVariantMap ManageAccountsViewModel::rowOf(const ProductConnectionAccount& a)
{
    // The second line appears only when it adds something: label "Shop" with provider account id
    // "42" gives "42", while no label, or the label "42", gives an empty line.
    const bool twoLines = a.accountLabel && *a.accountLabel != a.providerAccountId;
    return {{QStringLiteral("id"), a.id},
            {QStringLiteral("name"), a.displayName()},
            {QStringLiteral("secondLine"), twoLines ? a.providerAccountId : QString()},
            {QStringLiteral("failed"), false},
            {QStringLiteral("hasStream"), false},
            {QStringLiteral("provider"), QString()},
            {QStringLiteral("running"), QString()},
            {QStringLiteral("pulledFresh"), false},
            {QStringLiteral("account"), a.toVariant()}};
}

void ManageAccountsViewModel::open(const QVariantMap& sheet)
{
    _provider = sheet.value(QStringLiteral("provider")).toString();
    _product = sheet.value(QStringLiteral("product")).toString();
    _title = sheet.value(QStringLiteral("title")).toString();
    QVariantList rows;
    for (const auto& v : sheet.value(QStringLiteral("accounts")).toList()) {
        const auto account = ProductConnectionAccount::fromVariant(v.toMap());
        if (_disconnecting.contains(account.id))
            continue;
        // The health fields start as false or empty, so a row offers nothing that needs a stream
        // until `loadHealth` has answered.
        QVariantMap row = rowOf(account);
        if (s_running.contains(account.id))
            row.insert(QStringLiteral("running"), s_running.value(account.id));
        rows << row;
    }
    _rows->reset(rows);
    // Busy is a flag kept beside the row's fields, so it is set apart from the `running` text
    // above. The loop goes over the running requests of every product, not just this sheet's.
    for (auto it = s_running.cbegin(); it != s_running.cend(); ++it)
        _rows->setBusy(it.key(), true);
    emit sheetChanged();
    loadHealth();
}

QString ManageAccountsViewModel::countLine() const
{
    // The page hears of a new count only through `sheetChanged`, which `open` emits after the rows
    // are reset.
    const int n = _rows->count();
    return n == 1 ? QStringLiteral("1 connected account") : QString::number(n) + QStringLiteral(" connected accounts");
}

QCoro::Task<bool> ManageAccountsViewModel::loadHealth()
{
    QStringList ids;
    for (int i = 0; i < _rows->count(); ++i)
        ids << _rows->idAt(i);
    struct Health {
        bool known = false;  // the read succeeded (with or without a stream)
        std::optional<ConnectionStreamSettings> stream;
    };
    // The ids are copied in, so the reads don't depend on the row list while they wait. They go
    // one after another, and the inner catch lets the remaining accounts be read when one fails.
    auto fetch = [ids]() -> QCoro::Task<QHash<QString, Health>> {
        QHash<QString, Health> out;
        for (const QString& id : ids) {
            Health h;
            try {
                auto read = ConnectionSettingsService::fetchByConnectionId(id);
                h.stream = co_await std::move(read);
                h.known = true;
            } catch (const std::exception&) {
                // That row keeps what it showed: without buttons when it had none.
            }
            out.insert(id, h);
        }
        co_return out;
    };
    auto apply = [this](QHash<QString, Health> health) {
        for (auto it = health.cbegin(); it != health.cend(); ++it) {
            // A failed read changes nothing, while a successful read without a stream clears all
            // three fields. That difference is why `known` exists beside the optional.
            if (!it->known)
                continue;
            setField(it.key(), QStringLiteral("hasStream"), it->stream.has_value());
            setField(it.key(), QStringLiteral("failed"), it->stream && it->stream->isFailed());
            setField(it.key(), QStringLiteral("provider"), it->stream ? it->stream->provider : QString());
        }
    };
    auto task = load(fetch, apply);
    co_return co_await std::move(task);
}

void ManageAccountsViewModel::setField(const QString& id, const QString& field, const QVariant& value)
{
    QVariantMap fields;
    fields.insert(field, value);
    _rows->patch(id, fields);
}

void ManageAccountsViewModel::syncNow(const QString& id)
{
    // Both checks are needed: the row's flag covers this sheet, the shared map covers a request
    // that another sheet sent for the same account.
    if (_rows->isBusy(id) || s_running.contains(id))
        return;
    setField(id, QStringLiteral("running"), QStringLiteral("sync"));
    // Recorded before the request starts, so a sheet opened at any moment until the answer finds
    // it.
    s_running.insert(id, QStringLiteral("sync"));
    auto sync = actOnRow(
        _rows, id, [id]() { return ConnectionSettingsService::syncNow(id); },
        Outcome{.successTitle = QStringLiteral("I'm pulling the latest now"),
                .failTitle = QStringLiteral("I couldn't kick off a sync"),
                .failText = QStringLiteral("Please try again in a moment.")},
        [this, id]() {
            // The sheet may have been opened for another product meanwhile: the answer then marks
            // nothing, rather than adding an empty row for an account that product does not have.
            if (!_rows->contains(id))
                return QVariant();
            QVariantMap row = _rows->record(id).toMap();
            row.insert(QStringLiteral("pulledFresh"), true);
            return QVariant(row);
        });
    // The wait is handed to a static coroutine that holds its own copy of the id, so the account
    // is freed even when this sheet is gone by then.
    followSync(id, std::move(sync));
}

QCoro::Task<> ManageAccountsViewModel::followSync(QString id, QCoro::Task<bool> sync)
{
    co_await std::move(sync);
    settled(id);
}

void ManageAccountsViewModel::settled(const QString& id)
{
    // The map entry goes first, then the flag in each living sheet. The `running` field keeps its
    // last text; the busy flag is what tells that the request is over.
    s_running.remove(id);
    for (const auto& sheet : std::as_const(s_sheets))
        if (sheet)
            sheet->_rows->setBusy(id, false);
}

void ManageAccountsViewModel::reconnect(const QString& id)
{
    // `hasStream` stays false until the health read succeeds, so a tap before that does nothing,
    // and `provider` below is filled by the same read.
    const QVariantMap row = _rows->record(id).toMap();
    if (_rows->isBusy(id) || s_running.contains(id) || !row.value(QStringLiteral("hasStream")).toBool())
        return;
    _rows->setBusy(id, true);
    setField(id, QStringLiteral("running"), QStringLiteral("reconnect"));
    s_running.insert(id, QStringLiteral("reconnect"));
    // The stream's provider, never a product: the account's own sign-in is what lapsed.
    const QString provider = row.value(QStringLiteral("provider")).toString();
    // The flow takes its arguments by value, so they live in its own coroutine frame rather than
    // in this lambda.
    run([this, id, provider](const Alive& alive) { return reconnectFlow(alive, id, provider); },
        [](const std::exception&) { return QString(); });
}

QCoro::Task<QString> ManageAccountsViewModel::reconnectFlow(Alive alive, QString id, QString provider)
{
    // There are two ways to fail: an attempt that `failed()`, told with a fixed text, and one that
    // came back without success, told with its own message. A cancellation is silent in both.
    auto connecting = OAuthConnectionService::attempt(provider);
    const OAuthConnectionService::Attempt attempt = co_await std::move(connecting);
    // Whichever sheet shows the row now, the browser has answered.
    settled(id);
    // This check has to follow `settled`: the shared map outlives the sheet, and returning earlier
    // would leave the account marked as running for good. From here on members are used, so the
    // view model must still exist.
    if (!alive)
        co_return QString();
    if (attempt.failed()) {
        if (!OAuthConnectionService::isCancellation(attempt.failure))
            notifyUser(QStringLiteral("Reconnect didn't complete"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return QString();
    }
    const QString message = attempt.message();
    if (!attempt.succeeded()) {
        if (!OAuthConnectionService::isCancellation(message))
            notifyUser(QStringLiteral("Reconnect didn't complete"), message, ToastVariant::error);
        co_return QString();
    }
    notifyUser(QStringLiteral("Back online"));
    // The health is read again so the row loses its failed state, and the page is told only after
    // that. The sheet may have gone during the read, hence the second check.
    auto health = loadHealth();
    co_await std::move(health);
    if (alive)
        emit connectionsChanged();
    co_return QString();
}

void ManageAccountsViewModel::disconnectAccount(const QString& id)
{
    // Stops a second request for an account whose disconnect is already confirmed and under way.
    if (_disconnecting.contains(id))
        return;
    const auto account = ProductConnectionAccount::fromVariant(
        _rows->record(id).toMap().value(QStringLiteral("account")).toMap());
    const UserQuestion question = disconnectQuestion(account.displayName());
    run([this, id, question](const Alive& alive) { return disconnectFlow(alive, id, question); },
        [](const std::exception&) { return QString(); });
}

QCoro::Task<QString> ManageAccountsViewModel::disconnectFlow(Alive alive, QString id, UserQuestion question)
{
    const bool confirmed = co_await UserQuestions::ask(question);
    if (!confirmed || !alive)
        co_return QString();
    // Marked before the sheet closes, so opening it again at once already leaves the account out.
    _disconnecting.insert(id);
    emit closeRequested();
    const bool ok = co_await OAuthConnectionService::disconnectConnection(id);
    // The set belongs to this view model, so with the view model gone there is nothing to clear.
    if (!alive)
        co_return QString();
    // Unmarked on failure too: the account is still connected and must show up the next time the
    // sheet opens.
    _disconnecting.remove(id);
    if (ok)
        emit connectionsChanged();
    else
        notifyUser(QStringLiteral("Could not disconnect that account. Try again."), {}, ToastVariant::error, 4000);
    co_return QString();
}

void ManageAccountsViewModel::openSettings(const QString& id)
{
    emit closeRequested();
    ConnectionRoutes::open(ConnectionRoutes::settingsLocation, ConnectionRoutes::settingsRouteName,
                           ConnectionRoutes::settingsArguments(_title, id, QString(), _product, false));
}

void ManageAccountsViewModel::connectAnother()
{
    emit closeRequested();
    emit connectAnotherRequested(_provider, _product);
}
