#include "pages/account_deletion_page/account_deletion_view_model.h"

AccountDeletionViewModel::AccountDeletionViewModel(QObject* parent) : AuthPageViewModel(parent) {}

QString AccountDeletionViewModel::sentToText() const
{
    const QString mail = api().currentUserEmail();
    return QStringLiteral("We sent a 6-digit code to ") + (mail.isEmpty() ? QStringLiteral("your email") : mail) +
           QStringLiteral(". Enter it below to confirm deletion.");
}

void AccountDeletionViewModel::goBack()
{
    _codeSent = false;
    setCode({});
    setError({});
    emit stateChanged();
}

QCoro::Task<void> AccountDeletionViewModel::_requestDeletion()
{
    auto task = run(
        [this](const Alive& alive) -> QCoro::Task<QString> {
            co_await api().requestAccountDeletion();
            if (alive) {
                _codeSent = true;
                emit stateChanged();
            }
            co_return {};
        },
        [](const std::exception&) { return QStringLiteral("Failed to send verification code. Please try again."); });
    co_await std::move(task);
}

QCoro::Task<void> AccountDeletionViewModel::_confirmDeletion()
{
    const QString trimmed = code().trimmed();
    if (trimmed.isEmpty()) {
        setError(QStringLiteral("Please enter the verification code"));
        co_return;
    }
    auto task = run(
        [trimmed](const Alive&) -> QCoro::Task<QString> {
            co_await api().revokeAppleToken();
            co_await api().confirmAccountDeletion(trimmed);
            co_await api().signOut(QStringLiteral("account_deletion"));
            co_return {};
        },
        [](const std::exception&) { return QStringLiteral("Deletion failed. Please check the code and try again."); });
    co_await std::move(task);
}
