#pragma once
// A WhatsApp message template as the workspace keeps it: its name, language, category, review
// status and content document (header, body, footer, buttons). WhatsApp opens a conversation, or
// writes again after 24 hours of silence, only with a template it reviewed and approved.
//
// Reading is lenient about missing keys and strict about types: a "category", "status",
// "rejectionReason" or "templateId" that is no text, "variables" that is no list, a content's
// "components" that is no list, a component's "buttons" that is no list or "example" that is no
// object, a button's "url" or "phone_number" that is no text or "example" that is no list throws
// Json::FormatError, which fails the whole read (a list of templates too).
#include "models/json_reader.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

enum class MessageTemplateStatus { draft, pendingApproval, approved, rejected, paused, failed };

namespace MessageTemplateStatusX {
// Upper-cased before it is compared; absent or unknown text is `draft`.
MessageTemplateStatus fromWire(const std::optional<QString>& text);
QString toWire(MessageTemplateStatus status);
}  // namespace MessageTemplateStatusX

struct TemplateButton {
    QString type = QStringLiteral("QUICK_REPLY");  // upper case
    QString text;
    std::optional<QString> url;
    std::optional<QString> phoneNumber;
    std::optional<QStringList> example;

    static TemplateButton fromJson(const ordered_json& j);
    // "example" only when present and not empty.
    ordered_json toJson() const;
};

struct TemplateComponent {
    QString type;  // "HEADER", "BODY", "FOOTER", "BUTTONS"
    std::optional<QString> format;
    std::optional<QString> text;
    std::optional<QList<TemplateButton>> buttons;
    std::optional<ordered_json> example;  // an object

    static TemplateComponent fromJson(const ordered_json& j);
    ordered_json toJson() const;
};

struct TemplateContent {
    QList<TemplateComponent> components;
    std::optional<QString> metaStatus;

    // Absent: empty; an object with "components" (and "metaStatus"); a bare list of components;
    // any other value: empty. Entries that are not objects are skipped.
    static TemplateContent fromJson(const ordered_json* value);
    ordered_json toJson() const;

    // The first component of that type, or none.
    const TemplateComponent* header() const { return first(QStringLiteral("HEADER")); }
    const TemplateComponent* body() const { return first(QStringLiteral("BODY")); }
    const TemplateComponent* footer() const { return first(QStringLiteral("FOOTER")); }
    const TemplateComponent* buttonsComponent() const { return first(QStringLiteral("BUTTONS")); }

private:
    const TemplateComponent* first(const QString& type) const;
};

struct MessageTemplate {
    QString id;
    QString templateName;
    std::optional<QString> category;
    QString language = QStringLiteral("en");
    MessageTemplateStatus status = MessageTemplateStatus::draft;
    TemplateContent content;
    std::optional<QString> rejectionReason;

    static MessageTemplate fromJson(const ordered_json& j);

    // "MARKETING" -> "Marketing", "UTILITY" -> "Utility", "AUTHENTICATION" -> "Authentication"
    // (compared upper-cased); any other category as it is; none -> "".
    QString categoryDisplayName() const;
    // "en_US" -> "English (US)" and the rest of the table (compared lower-cased); a code outside
    // it comes back as given.
    static QString languageDisplayName(const QString& code);
};

Q_DECLARE_METATYPE(MessageTemplate)
