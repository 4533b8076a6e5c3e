#pragma once
// What a link in an assistant message or a file card points at: an entity inside the app,
// a file of a known kind, or an outside page.
#include <QString>
#include <optional>

enum class LinkKind {
    task,
    goal,
    decision,
    note,
    subject,
    strategy,
    report,
    inputStream,
    playbook,
    contact,
    calendarEvent,
    teamMember,
    broadcast,
    image,
    video,
    pdf,
    doc,
    spreadsheet,
    external
};

struct LinkClassification {
    LinkKind kind = LinkKind::external;
    std::optional<QString> entityId;   // in-app kinds
    std::optional<QString> fileName;   // file kinds found by extension
    std::optional<QString> extension;  // file kinds, lower case
    bool operator==(const LinkClassification&) const = default;
};

// Never throws.
LinkClassification classifyLink(const QString& link);
// A time-limited signed download link: its query has "sig", or both "exp" and "uid".
bool isSignedExpiringUrl(const QString& url);
