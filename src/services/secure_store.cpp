#include "services/secure_store.h"

#include "config/brand_config.h"

#include <QCoro/QCoroSignal>
#include <chrono>
#include <qt6keychain/keychain.h>

namespace {
std::unique_ptr<SecureStore> g_store;

// A store that never answers (a locked keyring waiting on a prompter nobody sees) must not hang
// sign-in or start-up: after this long the call fails like any other store failure.
constexpr std::chrono::milliseconds kKeychainTimeout{10000};

// Waits for the job; on time-out the job is left to delete itself when it finishes.
template <typename JobT>
QCoro::Task<void> awaitJob(std::unique_ptr<JobT>& owner)
{
    JobT* job = owner.get();
    const auto done = co_await qCoro(job, &QKeychain::Job::finished, kKeychainTimeout);
    if (!done) {
        owner.release();
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        throw SecureStoreError("the secure store did not answer");
    }
}

QString defaultServiceName()
{
    const QString brand = BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("app");
    return QStringLiteral("com.%1.desktop").arg(brand);
}

}  // namespace

SecureStore& SecureStore::instance()
{
    if (!g_store)
        g_store = std::make_unique<KeychainSecureStore>(defaultServiceName());
    return *g_store;
}

void SecureStore::setInstance(std::unique_ptr<SecureStore> store) { g_store = std::move(store); }

KeychainSecureStore::KeychainSecureStore(QString serviceName) : _serviceName(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(_serviceName);
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    job->setKey(key);
    std::unique_ptr<QKeychain::ReadPasswordJob> owner(job);
    job->start();
    co_await awaitJob(owner);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(job->errorString().toStdString());
    co_return job->textData();
}

QCoro::Task<void> KeychainSecureStore::write(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(_serviceName);
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    job->setKey(key);
    job->setTextData(value);
    std::unique_ptr<QKeychain::WritePasswordJob> owner(job);
    job->start();
    co_await awaitJob(owner);
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(job->errorString().toStdString());
}

QCoro::Task<void> KeychainSecureStore::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(_serviceName);
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    job->setKey(key);
    std::unique_ptr<QKeychain::DeletePasswordJob> owner(job);
    job->start();
    co_await awaitJob(owner);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw SecureStoreError(job->errorString().toStdString());
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(const QString& key)
{
    ++readCount;
    if (failing)
        throw SecureStoreError("secure store unavailable");
    auto it = values.constFind(key);
    if (it == values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> MemorySecureStore::write(const QString& key, const QString& value)
{
    if (failing)
        throw SecureStoreError("secure store unavailable");
    values.insert(key, value);
    co_return;
}

QCoro::Task<void> MemorySecureStore::remove(const QString& key)
{
    if (failing)
        throw SecureStoreError("secure store unavailable");
    values.remove(key);
    co_return;
}
