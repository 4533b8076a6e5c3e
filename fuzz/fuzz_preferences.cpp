// What the app reads back from disk: a preferences file of any content, every key read as each
// type, and stored cache entries decoded as the data cache decodes them.
#include "services/data_cache.h"
#include "services/preferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    Preferences prefs(path);
    for (const QString& key : prefs.keys()) {
        (void)prefs.getString(key);
        (void)prefs.getInt(key);
        (void)prefs.getDouble(key);
        (void)prefs.getBool(key);
        // A cache entry as the data cache reads it.
        if (const auto text = prefs.getString(key)) {
            const ordered_json cached = Json::parse(text->toUtf8());
            if (cached.is_discarded())
                continue;
            auto attempt = [](auto&& read) {
                try {
                    read();
                } catch (const std::exception&) {
                }
            };
            attempt([&] { (void)DataCacheCodec<QString>::fromJson(cached); });
            attempt([&] { (void)DataCacheCodec<bool>::fromJson(cached); });
            attempt([&] { (void)DataCacheCodec<qint64>::fromJson(cached); });
            attempt([&] { (void)DataCacheCodec<double>::fromJson(cached); });
            attempt([&] { (void)DataCacheCodec<QList<QString>>::fromJson(cached); });
        }
    }
    return 0;
}
