#pragma once
// Leads for the service's support staff: the contact form's e-mail address and optional name,
// phone and message, posted as a "CONTACT" lead.
#include "models/json_reader.h"

#include <QCoro/QCoroTask>
#include <QString>

class LeadService {
public:
    static LeadService& instance();

    // Posts the form's texts; the name falls back to the signed-in user's stored name. Completes
    // on any success status; throws the request's failure on.
    QCoro::Task<void> submitContact(QString email, QString message, QString name, QString phone);

    // The request body: {"kind": "CONTACT", "payload": {"email", then "name", "phone", "message"
    // when present}}, every text trimmed; an empty name gives way to a non-blank `storedName`.
    static ordered_json contactBody(const QString& email, const QString& message, const QString& name, const QString& phone,
                                    const QString& storedName);

    static inline const QString kind = QStringLiteral("CONTACT");

private:
    LeadService() = default;
    QCoro::Task<void> _post(ordered_json body);
};
