#pragma once
// A brand kit: a named set of the user's brand assets (stored file ids of the logo, monogram,
// letterhead and deck templates, watermark and font files), brand colours, fonts, a legal footer
// and a house tone, one kit the default. Read strictly: a missing key or a null takes its default,
// a present value of the wrong kind fails the whole record. Also the MIME types the kit editor
// sends its picked files under.
#include "models/json_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct BrandKit {
    QString id;
    QString userId;
    QString name;
    bool isDefault = false;
    std::optional<QString> logoFileId;
    std::optional<QString> monogramFileId;
    std::optional<QString> letterheadTemplateFileId;
    std::optional<QString> deckTemplateFileId;
    std::optional<QString> watermarkFileId;
    std::optional<QStringList> fontFileIds;
    std::optional<ordered_json> brandColors;  // an object: "primary", "secondary", "accent"
    std::optional<QString> bodyFont;
    std::optional<QString> headingFont;
    std::optional<QString> legalFooter;
    std::optional<QString> houseTone;
    std::optional<bool> fontLicenseAttested;
    QString status = QStringLiteral("ACTIVE");
    QDateTime createdAt;
    QDateTime updatedAt;

    // Throws Json::FormatError for a value of the wrong kind. Dates that are missing or do not
    // parse read as now.
    static BrandKit fromJson(const ordered_json& j);
    ordered_json toJson() const;
    // A colour of brandColors as text ("" when absent or not text).
    QString color(const char* key) const;
};

// The MIME type of a picked asset file by its extension, any letter case.
QString brandKitAssetMime(const QString& fileName);
// The MIME type of a picked font file by its extension, any letter case ("font/ttf" otherwise).
QString brandKitFontMime(const QString& fileName);
