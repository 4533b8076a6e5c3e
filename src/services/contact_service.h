#pragma once
// The one road from the client to the address book: checks and cleans each call's arguments
// (a failed check throws std::invalid_argument with its message and sends nothing), hands the
// request to the process-wide ContactRepository, and logs every failure before passing it on.
#include "models/contact/contact.h"
#include "models/pagination/pagination_models.h"

#include <QCoro/QCoroTask>
#include <optional>

class ContactRepository;

class ContactService {
public:
    static QCoro::Task<PaginatedResponse<Contact>> getMyContacts(PaginationParams params,
                                                                 std::optional<QString> search = std::nullopt);
    static QCoro::Task<PaginatedResponse<Contact>> getPublicContacts(PaginationParams params,
                                                                     std::optional<QString> search = std::nullopt);
    // Trims the search (a search of blanks is not sent).
    static QCoro::Task<PaginatedResponse<Contact>> getCombinedContacts(PaginationParams params,
                                                                       std::optional<QString> search = std::nullopt);

    static QCoro::Task<Contact> getContact(QString id);

    struct Fields {
        QString name{};
        QString description{};
        std::optional<QString> email{};
        std::optional<QString> phone{};
        std::optional<QString> organization{};
        std::optional<QString> title{};
        QStringList tags{};
        std::optional<QList<SpecialDay>> specialDays{};
        ContactType type = ContactType::PUBLIC;
    };
    // Keys in the service's order; empty optional texts, empty tags and no special days are left out.
    QCoro::Task<Contact> createContact(Fields fields);
    // Every given text is sent, an empty one as ""; "tags" and "specialDays" always.
    QCoro::Task<Contact> updateContact(QString id, Fields fields);
    QCoro::Task<void> deleteContact(QString id);

    // The request bodies (checks included), for the two calls above.
    static ordered_json createBody(const Fields& fields);
    static ordered_json updateBody(const Fields& fields);
    // Tags trimmed, the empty ones dropped; order and repeats stay.
    static QStringList cleanTags(const QStringList& tags);

    static ContactRepository& repository();
};
