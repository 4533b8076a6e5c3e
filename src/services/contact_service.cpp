/*
 * Each call runs its argument checks and its awaited repository request inside one try block,
 * whose handler logs under the call's own prefix and rethrows. Create and update share the checks
 * and the three leading keys, then part ways: create leaves blank optional values out of the body,
 * while update sends them empty. After a create, update or delete has been answered, the contact's
 * id is announced through EntityChanges; a failed check or request jumps past that step, so
 * listeners hear only of changes that went through.
 */
#include "services/contact_service.h"

#include "models/json_fields.h"
#include "repositories/contact_repository.h"
#include "services/console_log_service.h"
#include "services/entity_changes.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

void logFailure(const char* text, const std::exception& e)
{
    ConsoleLogService::instance().error(QString::fromUtf8(text) + QString::fromUtf8(e.what()));
}

[[noreturn]] void argumentError(const char* message) { throw std::invalid_argument(message); }

// Callers use the returned text, not their own argument, so the request and the later announcement
// carry the same id.
QString trimmedId(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        argumentError("Contact ID cannot be empty");
    return t;
}

// Name, description and e-mail, checked in that order.
void checkFields(const ContactService::Fields& f)
{
    if (f.name.trimmed().isEmpty())
        argumentError("Contact name cannot be empty");
    if (f.description.trimmed().isEmpty())
        argumentError("Contact description cannot be empty");
    // Both a missing e-mail and "" skip the check, which lets update send "" for it. A text of
    // blanks is not empty here, is trimmed to "" and then fails the pattern.
    if (f.email && !f.email->isEmpty()) {
        static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
        if (!pattern.match(f.email->trimmed()).hasMatch())
            argumentError("Invalid email format");
    }
}

ordered_json daysJson(const QList<SpecialDay>& days)
{
    // Starting from array() makes an empty list come out as [], where a default-constructed value
    // would be null.
    ordered_json out = ordered_json::array();
    for (const auto& d : days)
        out.push_back(d.toJson());
    return out;
}

// ordered_json keeps insertion order, so these keys stay in front of whatever the two body
// builders add. The texts are trimmed again because checkFields only tests them.
ordered_json head(const ContactService::Fields& f)
{
    ordered_json body = ordered_json::object();
    body["type"] = Json::sstr(ContactTypeExtension::name(f.type));
    body["name"] = Json::sstr(f.name.trimmed());
    body["description"] = Json::sstr(f.description.trimmed());
    return body;
}

}  // namespace

ContactRepository& ContactService::repository()
{
    // Made on the first call and never deleted, so the reference stays valid even while other
    // statics are destroyed at exit.
    static ContactRepository* shared = new ContactRepository();
    return *shared;
}

QStringList ContactService::cleanTags(const QStringList& tags)
{
    QStringList out;
    for (const auto& t : tags)
        if (!t.trimmed().isEmpty())
            out << t.trimmed();
    return out;
}

ordered_json ContactService::createBody(const Fields& f)
{
    // Checking first means a bad field throws before any body exists; in createContact this
    // happens inside the try, so it is logged too.
    checkFields(f);
    ordered_json body = head(f);
    // Blank counts as absent: a phone of "  " adds no "phone" key.
    auto optional = [&](const char* key, const std::optional<QString>& v) {
        if (v && !v->trimmed().isEmpty())
            body[key] = Json::sstr(v->trimmed());
    };
    optional("email", f.email);
    optional("phone", f.phone);
    optional("organization", f.organization);
    optional("title", f.title);
    const QStringList tags = cleanTags(f.tags);
    if (!tags.isEmpty())
        body["tags"] = JsonFields::wireValue(tags);
    if (f.specialDays && !f.specialDays->isEmpty())
        body["specialDays"] = daysJson(*f.specialDays);
    return body;
}

ordered_json ContactService::updateBody(const Fields& f)
{
    checkFields(f);
    ordered_json body = head(f);
    // Only nullopt leaves the key out; "  " is sent as "", so an emptied field is visible in the
    // request.
    auto given = [&](const char* key, const std::optional<QString>& v) {
        if (v)
            body[key] = Json::sstr(v->trimmed());
    };
    given("email", f.email);
    given("phone", f.phone);
    given("organization", f.organization);
    given("title", f.title);
    body["tags"] = JsonFields::wireValue(cleanTags(f.tags));
    // Missing special days and an empty list both become [], so the body cannot tell "not given"
    // from "none".
    body["specialDays"] = daysJson(f.specialDays.value_or(QList<SpecialDay>{}));
    return body;
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getMyContacts(PaginationParams params, std::optional<QString> search)
{
    try {
        auto task = repository().getMyContacts(params, search);
        // The await has to stay inside the try: handing the task back unawaited would let a failed
        // request bypass this handler. Parameters are taken by value, so they live in the
        // coroutine frame across the suspension.
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        logFailure("[ContactService] Failed to get my contacts: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getPublicContacts(PaginationParams params, std::optional<QString> search)
{
    try {
        auto task = repository().getPublicContacts(params, search);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        logFailure("[ContactService] Failed to get public contacts: ", e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Contact>> ContactService::getCombinedContacts(PaginationParams params,
                                                                            std::optional<QString> search)
{
    try {
        // A search of blanks turns into "", not nullopt, and is still passed to the repository.
        if (search)
            search = search->trimmed();
        auto task = repository().getCombinedContacts(params, search);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        logFailure("[ContactService] Error getting combined contacts: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::getContact(QString id)
{
    try {
        const QString trimmed = trimmedId(id);
        auto task = repository().getContact(trimmed);
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        logFailure("[ContactService] Error getting contact: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::createContact(Fields fields)
{
    try {
        ordered_json body = createBody(fields);
        auto task = repository().createContact(std::move(body));
        Contact created = co_await std::move(task);
        // The id comes from the reply, since a new contact has none before the service answers.
        EntityChanges::instance().announce(EntityKind::contact, created.id);
        co_return created;
    } catch (const std::exception& e) {
        logFailure("[ContactService] Error creating contact: ", e);
        throw;
    }
}

QCoro::Task<Contact> ContactService::updateContact(QString id, Fields fields)
{
    try {
        // The id is checked before the fields, so when both are bad the id's message is the one
        // reported.
        const QString trimmed = trimmedId(id);
        ordered_json body = updateBody(fields);
        auto task = repository().updateContact(trimmed, std::move(body));
        Contact updated = co_await std::move(task);
        EntityChanges::instance().announce(EntityKind::contact, trimmed);
        co_return updated;
    } catch (const std::exception& e) {
        logFailure("[ContactService] Error updating contact: ", e);
        throw;
    }
}

QCoro::Task<void> ContactService::deleteContact(QString id)
{
    try {
        const QString trimmed = trimmedId(id);
        auto task = repository().deleteContact(trimmed);
        co_await std::move(task);
        EntityChanges::instance().announce(EntityKind::contact, trimmed);
    } catch (const std::exception& e) {
        logFailure("[ContactService] Error deleting contact: ", e);
        throw;
    }
}
