#pragma once
// One brief (digest) the service wrote for the leader: its Markdown text, its summary and, once
// generated, the address of its audio; and one page of the brief history.
#include "models/json_reader.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct Digest {
    QString id;
    QString userId;
    QString digestType = QStringLiteral("MORNING");
    QString content;
    std::optional<QString> audioUrl;
    std::optional<QString> summary;
    // As parsed: a text with "Z" or an offset keeps it, one without stays local time.
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    bool hasAudio() const { return audioUrl && !audioUrl->isEmpty(); }
    // "6:05 AM": the hour of createdAt as held on a 12-hour clock, the minutes padded.
    QString timeOfDay() const;
    // "Today", "Yesterday" (the local calendar date before `today`) or "Mar 7".
    QString formattedDate() const;
    QString formattedDate(const QDate& today) const;
    // The content as plain text on one line, cut at 100 characters followed by "...".
    QString contentPreview() const;

    // nullopt when `j` is no object. Strict about kinds: a text field holding another kind, or a
    // date that is not ISO-8601, throws Json::FormatError. A missing createdAt is the local time
    // of parsing.
    static std::optional<Digest> fromJson(const ordered_json& j);
    // All eight keys in order; fromJson of it gives an equal record.
    ordered_json toJson() const;
    bool operator==(const Digest&) const = default;

    static QString contentPreviewOf(const QString& content);
};

// The "pagination" of a history page. More pages exist while page < totalPages.
struct DigestPagination {
    int page = 1;
    int totalPages = 1;
    bool hasMore() const { return page < totalPages; }
    // "total" and "limit", when present, must be integers (else Json::FormatError).
    static DigestPagination fromJson(const ordered_json& j);
};

struct DigestListResponse {
    QList<Digest> digests;
    DigestPagination pagination;
    // The digests under "data" (or the map itself), "digests" else "items"; throws
    // Json::FormatError on a shape or kind it cannot read.
    static DigestListResponse fromJson(const ordered_json& j);
};
