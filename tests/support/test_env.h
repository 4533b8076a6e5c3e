#pragma once
// A throwaway home for one test: preferences file, log folder and an in-memory secure store.
#include "services/logging_http_client.h"
#include "services/preferences.h"
#include "services/secure_store.h"
#include "wait_for.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

class TestEnv {
public:
    TestEnv()
    {
        Preferences::setFileForTesting(dir.path() + QStringLiteral("/preferences.ini"));
        FileLogger::setDirectoryForTesting(dir.path() + QStringLiteral("/Documents"));
        auto store = std::make_unique<MemorySecureStore>();
        secureStore = store.get();
        SecureStore::setInstance(std::move(store));
    }
    // The preferences' writer finishes before the folder goes, so it never writes into a removed one.
    ~TestEnv() { Preferences::instance().flush(); }
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;
    QString path() const { return dir.path(); }
    // Stores a value the way the app does, through the process store and its cache. Writing into
    // `secureStore->values` directly is for set-up before anything has read the key.
    void put(const QString& key, const QString& value) { apptest::waitForOrThrow(SecureStore::instance().write(key, value)); }
    QString logText() const
    {
        QFile f(FileLogger::logFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    MemorySecureStore* secureStore = nullptr;
};
