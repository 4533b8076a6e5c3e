#pragma once
// The backend client of the workspace's WhatsApp message templates: list, create, update, remove,
// and a sync that brings WhatsApp's review status back. Holds no state; each page makes its own.
// Every operation logs one line on failure and passes the failure on.
#include "models/message_template/message_template.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace EntityKind {
// A template created, edited (back in review) or removed from the form or a list: an open
// templates list reads the templates again.
inline const QString messageTemplate = QStringLiteral("messageTemplate");
}  // namespace EntityKind

// What a sync changed.
struct TemplateSyncResult {
    qint64 updated = 0;
    qint64 imported = 0;
    qint64 removed = 0;

    // Any number, truncated; 0 when missing.
    static TemplateSyncResult fromJson(const ordered_json& j);
    // "Up to date", or "2 new, 1 updated from WhatsApp" (each part only above zero).
    QString summaryMessage() const;
};

class MessageTemplateService {
public:
    QCoro::Task<QList<MessageTemplate>> listWhatsAppTemplates();
    QCoro::Task<std::optional<MessageTemplate>> createTemplate(QString category, ordered_json content, QString language,
                                                               QString templateName, QStringList variables);
    // No category: the body carries only "content" and "variables" (an approved template keeps
    // its category). An empty id sends nothing and fails.
    QCoro::Task<std::optional<MessageTemplate>> updateTemplate(QString id, std::optional<QString> category, ordered_json content,
                                                               QStringList variables);
    // True when the answer is an object with "status" "success" or "success" true. An empty id
    // sends nothing and answers false.
    QCoro::Task<bool> deleteTemplate(QString id);
    QCoro::Task<std::optional<TemplateSyncResult>> syncTemplates();

    // What a failed create or update tells the user: the answer's "message" when it has one, else
    // `fallback`. The failure's own text is never shown (it may carry the answer's body).
    static QString failureMessage(const std::exception& error, const QString& fallback);

    // The readers of the answers, for the tests.
    static QList<MessageTemplate> templatesOf(const ordered_json& body);
    static std::optional<MessageTemplate> templateOf(const ordered_json& body);
    static bool deleted(const ordered_json& body);
    static std::optional<TemplateSyncResult> syncResultOf(const ordered_json& body);
};
