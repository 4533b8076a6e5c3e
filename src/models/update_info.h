#pragma once
// The release manifest as the self-update reads it, and the observable state of a download.
#include "models/json_reader.h"

#include <QString>
#include <optional>

// The installer of this platform: present only when the manifest names both a URL and a digest.
struct PlatformDownloadDescriptor {
    QString url;
    QString sha256;
    bool operator==(const PlatformDownloadDescriptor&) const = default;
};

struct UpdateInfo {
    QString version;
    bool mandatory = false;  // the running version is below the manifest's minimum
    std::optional<QString> notes;
    std::optional<PlatformDownloadDescriptor> descriptor;
    bool operator==(const UpdateInfo&) const = default;
};

enum class UpdatePhase { idle, downloading, readyToInstall, installing, error };
QString updatePhaseName(UpdatePhase phase);

struct UpdateProgress {
    UpdatePhase phase = UpdatePhase::idle;
    std::optional<double> fraction;  // 0..1
    std::optional<QString> message;  // set with error
    bool operator==(const UpdateProgress&) const = default;
};

// The manifest's fields; a key of the wrong kind throws Json::FormatError.
struct UpdateManifest {
    QString version;
    QString minSupported;
    std::optional<QString> notes;
    std::optional<PlatformDownloadDescriptor> windows;  // "platforms"/"windows-x64"
    static UpdateManifest fromJson(const ordered_json& j);
};

// Dotted version numbers compared piece by piece over the first three pieces; a piece that is not
// a number counts as 0, a missing one as 0. Negative when a is lower, 0 when equal.
int compareVersions(const QString& a, const QString& b);
