#pragma once
// The projects the assistant keeps with the user: a project, the items linked to it and its
// context. Text fields are text or absent: another type makes the record unreadable (throws
// Json::FormatError).
#include "models/json_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class ProjectStatus { active, done, abandoned, unknown };

struct ProjectStatusX {
    // Lower-cased "active", "done", "abandoned"; anything else is unknown.
    static ProjectStatus fromWire(const QString& text);
    // "done", "abandoned", else "active".
    static QString toWire(ProjectStatus status);
    // "Active", "Done", "Set aside", "Unknown".
    static QString label(ProjectStatus status);
};

struct ProjectMemberCounts {
    qint64 note = 0, routine = 0, sequence = 0, subject = 0, task = 0;
    qint64 total() const { return note + routine + sequence + subject + task; }
    static ProjectMemberCounts fromJson(const ordered_json& j);
};

struct Project {
    QString id;
    QString name = QStringLiteral("Untitled project");
    ProjectStatus status = ProjectStatus::unknown;
    std::optional<QString> brief;
    std::optional<QString> targetDate;
    std::optional<ProjectMemberCounts> memberCounts;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    static Project fromJson(const ordered_json& j);
};

struct ProjectMember {
    std::optional<QString> id;
    QString memberKind;
    std::optional<QString> memberId;
    QString memberName = QStringLiteral("Unnamed");
    std::optional<QString> role;
    std::optional<QDateTime> createdAt;
    static ProjectMember fromJson(const ordered_json& j);
};

struct ProjectContextFile {
    std::optional<QString> id;
    QString name = QStringLiteral("Unnamed file");
    std::optional<QString> url;
    std::optional<QString> mimeType;
    std::optional<qint64> sizeBytes;
    static ProjectContextFile fromJson(const ordered_json& j);
};

struct ProjectContext {
    QList<ProjectContextFile> files;
    std::optional<QString> summary;
    static ProjectContext fromJson(const ordered_json& j);
};

namespace ProjectText {
// "5 Mar 2025" for "2025-03-05"; text that is no date comes back unchanged.
QString formatDate(const QString& isoDate);
// "Due 5 Mar 2025 · 3 items", the parts that apply; empty when none does.
QString metaLine(const Project& project);
}  // namespace ProjectText
