#include "pages/account_deletion_page/account_deletion_view_model.h"

#include "services/error_translator.h"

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
    // One request at a time: each new code replaces the one e-mailed before, so a second press
    // while the first is on its way would make the code the user is about to read wrong.
    if (busy())
        co_return;
    auto task = run(
        [this](const Alive& alive) -> QCoro::Task<QString> {
            co_await api().requestAccountDeletion();
            if (alive) {
                _codeSent = true;
                emit stateChanged();
            }
            co_return {};
        },
        [](const std::exception& e) {
            // Too many codes asked for: another one only comes once the service's window has passed.
            return isTooManyAttempts(e) ? tooManyAttemptsText
                                        : QStringLiteral("Failed to send verification code. Please try again.");
        });
    co_await std::move(task);
}

QCoro::Task<void> AccountDeletionViewModel::_confirmDeletion()
{
    // The code is used up by the first confirmation: a second one sent meanwhile could only fail.
    if (busy())
        co_return;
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
        [](const std::exception& e) {
            // Too many tries: the right code is refused too until the service's window has passed.
            return isTooManyAttempts(e) ? tooManyAttemptsText
                                        : QStringLiteral("Deletion failed. Please check the code and try again.");
        });
    co_await std::move(task);
}
