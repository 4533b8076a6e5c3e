#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

// A failed read or write of the platform credential store (locked, absent, refused).
class SecureStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform's secure credential store behind one interface. The app uses the keychain;
// unit tests install the in-memory store.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    // Nothing stored under the key gives nullopt; a store failure throws SecureStoreError.
    virtual QCoro::Task<std::optional<QString>> read(const QString& key) = 0;
    virtual QCoro::Task<void> write(const QString& key, const QString& value) = 0;
    virtual QCoro::Task<void> remove(const QString& key) = 0;

    // The one process store every read, write and delete goes through: the platform store (or the
    // one a test installed) behind a write-through cache, so a request does not pay a round trip to
    // the platform store for a token this process wrote or read before, while a write or delete
    // through it takes effect on the very next read.
    static SecureStore& instance();
    // Replaces the platform store behind the cache (tests); the previous one is destroyed and the
    // cache emptied.
    static void setInstance(std::unique_ptr<SecureStore> store);
    // Reads the platform store itself, never the cache (the start-up and resume probes report what
    // the store holds); the answer refreshes the cache.
    static QCoro::Task<std::optional<QString>> readFromStore(const QString& key);
    // Forgets every cached entry, so the next read of each key asks the platform store.
    static void clearCache();
};

// qtkeychain, insecure fallback off. Entries live under one service name per brand, so a wipe
// of this app's keys never touches other applications' entries.
class KeychainSecureStore : public SecureStore {
public:
    explicit KeychainSecureStore(QString serviceName);
    QCoro::Task<std::optional<QString>> read(const QString& key) override;
    QCoro::Task<void> write(const QString& key, const QString& value) override;
    QCoro::Task<void> remove(const QString& key) override;
    QString serviceName() const { return _serviceName; }

private:
    QString _serviceName;
};

class MemorySecureStore : public SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(const QString& key) override;
    QCoro::Task<void> write(const QString& key, const QString& value) override;
    QCoro::Task<void> remove(const QString& key) override;

    // Test controls: every call fails while `failing` is set; `values` is the content.
    bool failing = false;
    QHash<QString, QString> values;
    int readCount = 0;
};
