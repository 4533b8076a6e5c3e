#include "services/secure_store.h"

#include "config/brand_config.h"

#include <QCoro/QCoroSignal>
#include <chrono>
#include <qt6keychain/keychain.h>

namespace {
// Every entry this process has read or written, with nullopt for a key known to be absent. A
// mutation bumps the generation: a read or write that was in flight across another mutation does
// not cache its answer, since the platform store may have applied them in either order.
class CachedSecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override
    {
        if (const auto it = _cache.constFind(key); it != _cache.constEnd())
            co_return *it;
        co_return co_await readFromStore(key);
    }

    QCoro::Task<std::optional<QString>> readFromStore(const QString& key)
    {
        const quint64 generation = _generation;
        auto task = platform().read(key);
        std::optional<QString> value = co_await std::move(task);
        if (generation == _generation)
            _cache.insert(key, value);
        co_return value;
    }

    QCoro::Task<void> write(const QString& key, const QString& value) override
    {
        const quint64 generation = _beginMutation(key);
        auto task = platform().write(key, value);
        co_await _finishMutation(std::move(task), generation, key, value);
    }

    QCoro::Task<void> remove(const QString& key) override
    {
        const quint64 generation = _beginMutation(key);
        auto task = platform().remove(key);
        co_await _finishMutation(std::move(task), generation, key, std::nullopt);
    }

    void setPlatform(std::unique_ptr<SecureStore> store)
    {
        _platform = std::move(store);
        clear();
    }

    void clear()
    {
        ++_generation;
        _cache.clear();
    }

    SecureStore& platform();

private:
    quint64 _beginMutation(const QString& key)
    {
        _cache.remove(key);
        return ++_generation;
    }

    // Caches the written state when no other mutation overlapped this one. A failure leaves the key
    // uncached, since the store's state is then unknown. The generation moves on either way, so a
    // read that was in flight across the mutation does not cache what it saw.
    QCoro::Task<void> _finishMutation(QCoro::Task<void> task, quint64 generation, QString key, std::optional<QString> value)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            ++_generation;
            throw;
        }
        if (generation == _generation)
            _cache.insert(key, value);
        ++_generation;
    }

    std::unique_ptr<SecureStore> _platform;
    QHash<QString, std::optional<QString>> _cache;
    quint64 _generation = 0;
};

CachedSecureStore& cachedStore()
{
    static CachedSecureStore* store = new CachedSecureStore();
    return *store;
}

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

// A job on `key` of the keychain's `service`, owned by the caller rather than deleting itself, and
// never falling back to a store in clear.
template <typename JobT>
std::unique_ptr<JobT> keychainJob(const QString& service, const QString& key)
{
    auto job = std::make_unique<JobT>(service);
    job->setInsecureFallback(false);
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

QString defaultServiceName()
{
    const QString brand = BrandConfig::isInitialized() ? BrandConfig::brand() : QStringLiteral("app");
    return QStringLiteral("com.%1.desktop").arg(brand);
}

SecureStore& CachedSecureStore::platform()
{
    if (!_platform)
        _platform = std::make_unique<KeychainSecureStore>(defaultServiceName());
    return *_platform;
}
}  // namespace

SecureStore& SecureStore::instance() { return cachedStore(); }

void SecureStore::setInstance(std::unique_ptr<SecureStore> store) { cachedStore().setPlatform(std::move(store)); }

QCoro::Task<std::optional<QString>> SecureStore::readFromStore(const QString& key)
{
    auto task = cachedStore().readFromStore(key);
    co_return co_await std::move(task);
}

void SecureStore::clearCache() { cachedStore().clear(); }

KeychainSecureStore::KeychainSecureStore(QString serviceName) : _serviceName(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(const QString& key)
{
    auto owner = keychainJob<QKeychain::ReadPasswordJob>(_serviceName, key);
    auto* job = owner.get();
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
    auto owner = keychainJob<QKeychain::WritePasswordJob>(_serviceName, key);
    auto* job = owner.get();
    job->setTextData(value);
    job->start();
    co_await awaitJob(owner);
    if (job->error() != QKeychain::NoError)
        throw SecureStoreError(job->errorString().toStdString());
}

QCoro::Task<void> KeychainSecureStore::remove(const QString& key)
{
    auto owner = keychainJob<QKeychain::DeletePasswordJob>(_serviceName, key);
    auto* job = owner.get();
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
