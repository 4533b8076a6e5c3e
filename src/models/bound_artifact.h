#pragma once
// A document that belongs to a conversation; equal by artifact id.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <optional>

enum class BoundArtifactRole { created, derived, referenced };

struct BoundArtifact {
    QString artifactId;
    QString kind;  // the file's format word: markdown, md, txt, csv, xlsx, pdf, docx, pptx, image, video, audio
    QString fileName;
    std::optional<QString> summary;
    BoundArtifactRole role = BoundArtifactRole::referenced;
    std::optional<QString> downloadUrl;
    std::optional<QDateTime> boundAt;

    static QString roleWire(BoundArtifactRole role);
    // Throws ModelParseError when a text field is present but not a string.
    static BoundArtifact fromJson(const ordered_json& j);
    ordered_json toJson() const;

    bool operator==(const BoundArtifact& other) const { return artifactId == other.artifactId; }
};
