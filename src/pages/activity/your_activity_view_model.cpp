#include "pages/activity/your_activity_view_model.h"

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
    auto fetch = []() { return SMAccountService::getAccounts(QStringLiteral("SOCIAL")); };
    auto apply = [this](QList<SMAccount> accounts) {
        _accounts = std::move(accounts);
        showCards();
        setEmpty(_accounts.isEmpty());
        emit accountsChanged();
    };
    auto task = load(fetch, apply, LoadFailure(QStringLiteral("Failed to load accounts")));
    co_return co_await std::move(task);
}
