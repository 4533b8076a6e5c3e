#include "pages/activity/your_activity_view_model.h"

#include "core/permission_utils.h"
#include "pages/activity/your_activity.h"
#include "services/sm_account_service.h"

YourActivityViewModel::YourActivityViewModel(QObject* parent) : AsyncViewModel(parent), _cards(new RecordListModel(this))
{
    setLoading(true);
}

QVariantList YourActivityViewModel::chips() const { return YourActivity::chips(_accounts); }

QString YourActivityViewModel::countLine() const
{
    return YourActivity::countLine(int(YourActivity::filtered(_accounts, _selection).size()), _selection);
}

int YourActivityViewModel::columnsFor(double width) const { return YourActivity::columnsFor(width); }

void YourActivityViewModel::select(const QString& key)
{
    if (key == _selection)
        return;
    _selection = key;
    showCards();
    emit selectionChanged();
}

void YourActivityViewModel::showCards()
{
    QVariantList rows;
    for (const auto& account : YourActivity::filtered(_accounts, _selection))
        rows << YourActivity::cardOf(account);
    _cards->reset(rows);
    emit cardsChanged();
}

QCoro::Task<bool> YourActivityViewModel::loadAccounts(bool refresh)
{
    Q_UNUSED(refresh)  // the kit's load shows the skeleton and clears the error either way
    // A member without a right to see the account's social accounts is answered as an account
    // with none, which would read as "No connected accounts": the page says they may not see them.
    const bool maySee = PermissionUtils::hasPermission(QStringLiteral("social_media_view")) ||
                        PermissionUtils::hasPermission(QStringLiteral("messaging_view"));
    auto fetch = [maySee]() -> QCoro::Task<QList<SMAccount>> {
        if (!maySee)
            throw LoadRefused();
        auto read = SMAccountService::getAccounts(QStringLiteral("SOCIAL"));
        co_return co_await std::move(read);
    };
    auto apply = [this](QList<SMAccount> accounts) {
        _accounts = std::move(accounts);
        showCards();
        setEmpty(_accounts.isEmpty());
        emit accountsChanged();
    };
    auto task = load(fetch, apply, LoadFailure::orRefusal(QStringLiteral("Failed to load accounts")));
    co_return co_await std::move(task);
}
