// Contacts and their lists as the contact endpoints send them: a contact (with its special days
// and lists), a special day, a list, a list member, each as a record, as a "data" envelope and
// as pages, and through the contact repository's own answer readers; a record read is written
// back and read again.
#include "models/contact/contact.h"
#include "models/contact_list/contact_list.h"
#include "record_shapes.h"
#include "repositories/contact_repository.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    using RecordShapes::asRecordEnvelopeAndPage;
    using RecordShapes::attempt;
    asRecordEnvelopeAndPage<Contact>(j, [](const ordered_json& r) {
        Contact c = Contact::fromJson(r);
        (void)Contact::fromJson(c.toJson());
        return c;
    });
    asRecordEnvelopeAndPage<SpecialDay>(j, [](const ordered_json& r) {
        SpecialDay d = SpecialDay::fromJson(r);
        (void)SpecialDay::fromJson(d.toJson());
        return d;
    });
    asRecordEnvelopeAndPage<ContactListInfo>(j, [](const ordered_json& r) { return ContactListInfo::fromJson(r); });
    asRecordEnvelopeAndPage<ContactList>(j, [](const ordered_json& r) {
        ContactList l = ContactList::fromJson(r);
        (void)ContactList::fromJson(l.toJson());
        return l;
    });
    asRecordEnvelopeAndPage<ContactListMember>(j, [](const ordered_json& r) {
        ContactListMember m = ContactListMember::fromJson(r);
        (void)ContactListMember::fromJson(m.toJson());
        return m;
    });

    const PaginationParams params(1, 25);
    for (const ordered_json& shape : {j, RecordShapes::envelope(j), RecordShapes::page(j)}) {
        attempt([&] { (void)Contact::fromJson(ContactRepository::_extractPayload(shape)); });
        attempt([&] { (void)ContactRepository::pageOf<Contact>(shape, params); });
        attempt([&] { (void)ContactRepository::pageOf<ContactList>(shape, params); });
        attempt([&] { (void)ContactRepository::pageOf<ContactListMember>(shape, params); });
    }
    return 0;
}
