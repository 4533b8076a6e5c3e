#include "models/update_info.h"

#include <QStringList>

QString updatePhaseName(UpdatePhase phase)
{
    switch (phase) {
    case UpdatePhase::idle: return QStringLiteral("idle");
    case UpdatePhase::downloading: return QStringLiteral("downloading");
    case UpdatePhase::readyToInstall: return QStringLiteral("readyToInstall");
    case UpdatePhase::installing: return QStringLiteral("installing");
    case UpdatePhase::error: return QStringLiteral("error");
    }
    return QStringLiteral("idle");
}

namespace {
std::optional<QString> textField(const ordered_json& j, const char* key)
{
    const auto* f = Json::field(j, key);
    if (!f)
        return std::nullopt;
    if (!f->is_string())
        throw Json::FormatError(std::string("manifest field \"") + key + "\" is not text");
    return Json::qstr(f->get_ref<const std::string&>());
}
}  // namespace

UpdateManifest UpdateManifest::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw Json::FormatError("manifest is not an object");
    UpdateManifest m;
    m.version = textField(j, "version").value_or(QString());
    m.minSupported = textField(j, "minSupported").value_or(QString());
    m.notes = textField(j, "notes");
    if (const auto* platforms = Json::field(j, "platforms"); platforms && platforms->is_object()) {
        if (const auto* win = Json::field(*platforms, "windows-x64"); win && win->is_object()) {
            const QString url = textField(*win, "url").value_or(QString());
            const QString sha = textField(*win, "sha256").value_or(QString());
            if (!url.isEmpty() && !sha.isEmpty())
                m.windows = PlatformDownloadDescriptor{url, sha};
        }
    }
    return m;
}

int compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    auto piece = [](const QStringList& parts, int i) -> long long {
        if (i >= parts.size())
            return 0;
        bool ok = false;
        const long long n = parts[i].toLongLong(&ok);
        return ok ? n : 0;
    };
    for (int i = 0; i < 3; ++i) {
        const long long x = piece(pa, i), y = piece(pb, i);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
