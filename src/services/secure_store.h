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

    static SecureStore& instance();
    // Replaces the process store (tests); the previous one is destroyed.
    static void setInstance(std::unique_ptr<SecureStore> store);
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
