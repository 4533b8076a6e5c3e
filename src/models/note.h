#pragma once
// A note of the user's, and a playbook rule held as a note (a tag beginning "playbook:") with
// the subject and validity the service sends beside it. Strict: a field of the wrong type, or a
// missing or unreadable "createdAt"/"updatedAt", fails the parse.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct Note {
    QString id;
    QString title;
    QString content;
    QString ownerId;
    QString userId;
    QStringList tags;
    bool isPrivate = false;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws ModelParseError for a malformed note.
    static Note fromJson(const ordered_json& j);
    ordered_json toJson() const;

    // The first 100 characters and "..." when the content is longer.
    QString contentPreview() const;
    // "3d ago", "5h ago", "12m ago" or "Just now" (also for a time in the future), from `now`.
    QString formattedCreatedAt(const QDateTime& now) const;
    QString formattedCreatedAt() const;
};

struct PlaybookNoteEntry {
    Note note;
    std::optional<QString> subjectId;
    std::optional<QString> subjectName;
    std::optional<QDateTime> from;
    std::optional<QDateTime> until;

    // The note strictly (it throws like Note::fromJson); the context leniently, never failing.
    static PlaybookNoteEntry fromJson(const ordered_json& j);
    // The first tag beginning "playbook:" (case-sensitive), none when there is none.
    std::optional<QString> playbookTag() const;
    static bool isPlaybookTag(const QString& tag) { return tag.startsWith(QLatin1String("playbook:")); }
};
