/*
 * Backs the contact detail page: it holds one loaded contact, flattens it into a map for QML and
 * runs the actions the page offers. loadRecord fills _contact and emits changed, on which the
 * bound properties are read again. Public actions first check permission and ownership, then start
 * a private coroutine that does the asking, the service call and the toast. Coroutines copy the id
 * and their arguments before they suspend, so a later change to the model does not redirect a
 * request already under way. Adding to lists takes two steps: offerLists hands a picker to the
 * sheet, and the sheet answers through addToLists.
 */
#include "pages/contacts/contact_detail_page/contact_detail_view_model.h"

#include "services/contact_list_service.h"
#include "services/contact_service.h"
#include "utils/url_path.h"
#include "services/entity_changes.h"
#include "theme/dialog_service.h"
#include "services/error_translator.h"
#include "services/session_access.h"
#include "core/permission_utils.h"
#include "widgets/mixins/screen_context_mixins.h"
#include "utils/app_clock.h"

#include <QLocale>
#include <QSet>

namespace {

// Reads a loosely typed JSON field as display text. A missing field, null, a boolean, an array or
// an object gives an empty string, so callers need one isEmpty test. A number is written as JSON
// prints it: a postal code stored as 75001 becomes "75001".
QString text(const ordered_json& o, const char* key)
{
    const auto* f = Json::field(o, key);
    if (!f)
        return {};
    if (f->is_string())
        return Json::qstr(f->get_ref<const std::string&>());
    if (f->is_number())
        return QString::fromStdString(f->dump());
    return {};
}

// The shape shared by the channel rows of contact()'s "info" list. The keys are what QML reads, so
// renaming one here means renaming it there.
QVariantMap row(const QString& label, const QString& value, const QString& tint, const QString& icon)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("tint"), tint},
            {QStringLiteral("icon"), icon}};
}

// Unset and empty count the same: neither gets a row on the page.
bool present(const std::optional<QString>& v) { return v && !v->isEmpty(); }

QString specialDayTint(SpecialDayType type)
{
    // There is no default case, so compilers that check enum switches can point out a type added
    // later. OTHER, and a value outside the enum, fall through to the colour below.
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QStringLiteral("#D97548");
    case SpecialDayType::WORK_ANNIVERSARY: return QStringLiteral("#0078D4");
    case SpecialDayType::WEDDING_ANNIVERSARY: return QStringLiteral("#E91E63");
    case SpecialDayType::OTHER: break;
    }
    return QStringLiteral("#8B7BB8");
}

// The occurrence of `date`'s month and day in `year`; a day the month lacks rolls into the next.
QDate occurrence(const QDate& date, int year) { return QDate(year, date.month(), 1).addDays(date.day() - 1); }

}  // namespace

// The clock is kept as a function rather than a date, so a page left open past midnight counts
// from the new day the next time contact() is read, and tests can put their own day in.
ContactDetailViewModel::ContactDetailViewModel(QObject* parent)
    : ContactRecordViewModel(parent), _today([] { return AppClock::today(); })
{
    // Starts in the loading state, so the time before the first load does not look like a finished
    // page without a contact.
    setLoading(true);
    // Saved elsewhere (the edit page): shown as the service now has it.
    followChanges(
        EntityKind::contact, [this] { return _id; },
        [this] {
            // The id is asked for through a callback because it is not known yet at construction.
            // After a delete the record is gone, so a change notice must not fetch it again.
            if (!_deleted)
                loadRecord();
        });
}

QString ContactDetailViewModel::initials(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return {};
    // Trimming first guarantees that the first and last pieces are not empty, even when double
    // spaces leave empty ones in between. "ada king lovelace" gives "AL", "Ada" gives "A", and
    // blank input has already returned an empty string.
    const QStringList parts = t.split(QLatin1Char(' '));
    const QString first = parts.first().left(1).toUpper();
    if (parts.size() == 1)
        return first;
    return first + parts.last().left(1).toUpper();
}

int ContactDetailViewModel::daysUntilNextOccurrence(const QDate& date, const QDate& today)
{
    // The year of `date` plays no part. With today 20 December 2025, a day on 5 January first
    // gives 5 January 2025, which is past, so 5 January 2026 is used: 16 days. The comparison is
    // strict, so a day that falls today gives 0 and not a year.
    QDate next = occurrence(date, today.year());
    if (next < today)
        next = occurrence(date, today.year() + 1);
    return int(today.daysTo(next));
}

QString ContactDetailViewModel::countdownText(int days)
{
    // Past 30 days the badge is left out: 30 gives "In 30 days", 31 gives an empty string.
    // Negative counts are refused as well, although daysUntilNextOccurrence does not produce them.
    if (days < 0 || days > 30)
        return {};
    if (days == 0)
        return QStringLiteral("Today!");
    if (days == 1)
        return QStringLiteral("Tomorrow");
    return QStringLiteral("In ") + QString::number(days) + QStringLiteral(" days");
}

QString ContactDetailViewModel::socialGlyph(const QString& label)
{
    // Labels are free text, so known names are looked for anywhere in them, ignoring case: "My
    // GitHub" gives "github". The first match in the order of the array wins. The result doubles
    // as the glyph name, so a new key needs a glyph to go with it.
    const QString l = label.toLower();
    static const char* keys[] = {"twitter", "linkedin", "facebook", "instagram", "github",  "youtube",
                                 "tiktok",  "reddit",   "snapchat", "telegram",  "whatsapp"};
    for (const char* key : keys)
        if (l.contains(QLatin1String(key)))
            return QString::fromLatin1(key);
    // A single letter is too common to search for like the longer names, so it must stand alone,
    // end the label after a space, or be part of "x.com". "X" and "Work X" match, while "Xing"
    // does not.
    if (l == QLatin1String("x") || l.endsWith(QLatin1String(" x")) || l.contains(QLatin1String("x.com")))
        return QStringLiteral("x");
    return {};
}

// Knows fewer names than socialGlyph: "TikTok" gets a glyph but an empty tint, which leaves the
// colour to the page.
QString ContactDetailViewModel::socialTint(const QString& label)
{
    const QString l = label.toLower();
    if (l.contains(QLatin1String("twitter")) || l.contains(QLatin1Char('x')))
        return QStringLiteral("#1DA1F2");
    if (l.contains(QLatin1String("linkedin")))
        return QStringLiteral("#0A66C2");
    if (l.contains(QLatin1String("facebook")))
        return QStringLiteral("#1877F2");
    if (l.contains(QLatin1String("instagram")))
        return QStringLiteral("#E4405F");
    if (l.contains(QLatin1String("github")))
        return QStringLiteral("#333333");
    if (l.contains(QLatin1String("youtube")))
        return QStringLiteral("#FF0000");
    return {};  // the secondary text colour
}

QString ContactDetailViewModel::addressLine(const ordered_json& address)
{
    QStringList parts;
    // The array sets the printed order. Empty parts are dropped before joining, so no stray commas
    // appear: with just a city and a country the line reads "Paris, France".
    for (const char* key : {"street", "city", "state", "postalCode", "country"}) {
        const QString v = text(address, key);
        if (!v.isEmpty())
            parts << v;
    }
    return parts.join(QStringLiteral(", "));
}

ordered_json ContactDetailViewModel::serialize(const Contact& c)
{
    ordered_json out = snapshotHead(c.id, c.name, ContactTypeExtension::name(c.type));
    // Blank values are left out of the snapshot rather than written as empty strings, so a reader
    // must treat a missing key as "not set". Trimming serves the test alone; the value is passed
    // on as stored.
    auto add = [&](const char* key, const std::optional<QString>& v) {
        if (v && !v->trimmed().isEmpty())
            out[key] = Json::sstr(*v);
    };
    add("email", c.email);
    add("phone", c.phone);
    add("organization", c.organization);
    addTags(out, c.tags);
    return out;
}

QVariantMap ContactDetailViewModel::contact() const
{
    // Before the first successful load the map is empty, so QML has to test hasContact before it
    // relies on a key. The map is built afresh on each read, so nothing here needs invalidating
    // when _contact is replaced.
    if (!_contact)
        return {};
    const Contact& c = *_contact;
    QVariantList info;
    if (present(c.email))
        info << row(QStringLiteral("Email"), *c.email, QStringLiteral("#0078D4"), QStringLiteral("ui_envelope"));
    if (present(c.phone))
        info << row(QStringLiteral("Phone"), *c.phone, QStringLiteral("#0F7B0F"), QStringLiteral("ui_message"));
    if (const auto wa = c.fullWhatsapp())
        info << row(QStringLiteral("WhatsApp"), *wa, QStringLiteral("#25D366"), QStringLiteral("whatsapp"));
    if (present(c.organization))
        info << row(QStringLiteral("Organization"), *c.organization, QStringLiteral("#3D4A94"), QStringLiteral("business"));
    if (present(c.title))
        info << row(QStringLiteral("Title"), *c.title, QStringLiteral("#8B7BB8"), QStringLiteral("ui_briefcase"));
    // Additional phones and emails come after the main channels, under their own label or else the
    // generic one. Unlike the rows above, they are added even when the number or address is empty.
    for (const auto& p : c.additionalPhones()) {
        const QString label = text(p, "label");
        info << row(label.isEmpty() ? QStringLiteral("Phone") : label, text(p, "number"), QStringLiteral("#0F7B0F"),
                    QStringLiteral("ui_message"));
    }
    for (const auto& e : c.additionalEmails()) {
        const QString label = text(e, "label");
        info << row(label.isEmpty() ? QStringLiteral("Email") : label, text(e, "address"), QStringLiteral("#0078D4"),
                    QStringLiteral("ui_envelope"));
    }
    QVariantList addresses;
    for (const auto& a : c.addresses()) {
        const QString label = text(a, "label");
        addresses << QVariantMap{{QStringLiteral("label"), label.isEmpty() ? QStringLiteral("Address") : label},
                                 {QStringLiteral("line"), addressLine(a)}};
    }
    QVariantList web;
    for (const auto& w : c.websites()) {
        const QString label = text(w, "label");
        // Websites and social profiles share one list and the same keys; "kind" tells QML which of
        // the two an entry is, and so how to treat "value": a URL here, a user name below.
        web << QVariantMap{{QStringLiteral("kind"), QStringLiteral("website")},
                           {QStringLiteral("label"), label.isEmpty() ? QStringLiteral("Website") : label},
                           {QStringLiteral("value"), text(w, "url")},
                           {QStringLiteral("glyph"), QStringLiteral("website")},
                           {QStringLiteral("tint"), QString()}};
    }
    for (const auto& s : c.socialProfiles()) {
        const QString label = text(s, "label");
        // Glyph and tint are worked out from the stored label, not from the "Social" fallback, so
        // an unlabelled profile gets neither.
        web << QVariantMap{{QStringLiteral("kind"), QStringLiteral("social")},
                           {QStringLiteral("label"), label.isEmpty() ? QStringLiteral("Social") : label},
                           {QStringLiteral("value"), text(s, "userName")},
                           {QStringLiteral("glyph"), socialGlyph(label)},
                           {QStringLiteral("tint"), socialTint(label)}};
    }
    QVariantList days;
    // Read once before the loop, so that the days of one map are counted from the same date even
    // around midnight.
    const QDate today = _today();
    // Month names stay English whatever the system locale, to match the other texts built here.
    const QLocale english(QLocale::English);
    for (const auto& d : c.specialDays) {
        const int until = daysUntilNextOccurrence(d.date, today);
        // The date is shown without its year, such as "March 5". Badge and warning have different
        // limits: 7 days away gives "In 7 days" with the warning, 8 days the badge alone, 31 days
        // neither.
        days << QVariantMap{
            {QStringLiteral("name"), d.displayName()},
            {QStringLiteral("date"), english.monthName(d.date.month()) + QLatin1Char(' ') + QString::number(d.date.day())},
            {QStringLiteral("badge"), countdownText(until)},
            {QStringLiteral("warning"), until <= 7},
            {QStringLiteral("tint"), specialDayTint(d.type)}};
    }
    QVariantList lists;
    // Another account's list is there to read: only the account's own offers taking the contact out.
    for (const auto& l : c.lists)
        lists << QVariantMap{{QStringLiteral("id"), l.id},
                             {QStringLiteral("name"), l.name},
                             {QStringLiteral("mayRemove"), canChangeLists() && PermissionUtils::isOwnRecord(l.ownerId)}};
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("initials"), initials(c.name)},
            {QStringLiteral("displayTitle"), c.displayTitle()},
            {QStringLiteral("isPublic"), c.type == ContactType::PUBLIC},
            {QStringLiteral("description"), c.description},
            {QStringLiteral("info"), info},
            {QStringLiteral("addresses"), addresses},
            {QStringLiteral("web"), web},
            {QStringLiteral("specialDays"), days},
            {QStringLiteral("tags"), QVariant(c.tags)},
            {QStringLiteral("lists"), lists}};
}

bool ContactDetailViewModel::canEdit() const
{
    // Without a contact there is no owner to compare, so the ownership check receives nullopt.
    // edit() and remove() test this again themselves, so hiding a button in QML is not the sole
    // guard.
    return PermissionUtils::hasPermission(QStringLiteral("contacts_management")) &&
           PermissionUtils::isOwnRecord(_contact ? _contact->ownerId : std::nullopt);
}

bool ContactDetailViewModel::canChangeLists() const
{
    return PermissionUtils::hasPermission(QStringLiteral("contact_lists_management"));
}

QString ContactDetailViewModel::noListsText() const
{
    // An empty section has two possible causes, and this tells them apart: the member may view
    // lists and there are none, or the right is missing and the text says so.
    return PermissionUtils::hasPermission(QStringLiteral("contact_lists_view")) ? QStringLiteral("Not in any lists yet")
                                                                                : refusedTitle;
}

QCoro::Task<void> ContactDetailViewModel::reloadAfterAction()
{
    // A deleted contact has nothing left to read, and asking for it would put a load error on a
    // page that is closing.
    if (_deleted)
        co_return;
    auto task = loadRecord();
    co_await std::move(task);
}

QCoro::Task<void> ContactDetailViewModel::loadRecord()
{
    const QString id = _id;
    auto task = load([id] { return ContactService::getContact(id); },
                     [this](Contact c) {
                         // Assigned on success alone, which is what keeps the earlier contact on
                         // screen when a reload fails. The signal must follow the assignment,
                         // because QML reads the properties again as soon as it arrives.
                         _contact = std::move(c);
                         emit changed();
                     },
                     // Under the heading "Failed to load contact": what went wrong, in the failure's own words.
                     LoadFailure::ownMessage(QStringLiteral("Something went wrong")));
    co_await std::move(task);
}

std::optional<ordered_json> ContactDetailViewModel::snapshot() const
{
    // No snapshot exists until a contact has loaded, which differs from a snapshot with empty
    // fields.
    if (!_contact)
        return std::nullopt;
    return serialize(*_contact);
}

void ContactDetailViewModel::offerLists()
{
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its Task object. The other public actions start theirs the same way.
    if (canChangeLists())
        _offerLists();
}

QCoro::Task<void> ContactDetailViewModel::_offerLists()
{
    // Taken before the first suspension, since the page may be closed while the lists load. After
    // the wait it must be checked before a member is touched.
    const Alive alive = lifetime();
    QSet<QString> current;
    if (_contact)
        for (const auto& l : _contact->lists)
            current.insert(l.id);
    // Each opening reads afresh: the first page under the loading dialog, the rest as the user
    // scrolls the sheet.
    QPointer<AddToListsViewModel> picker = new AddToListsViewModel(current, this);
    auto loading = withElegantLoading<void>(QStringLiteral("Loading lists..."), [picker]() -> QCoro::Task<void> {
        if (picker)
            co_await picker->list()->loadInitialPageTask();
    });
    co_await std::move(loading);
    // The picker is a child of this model and can go with it, so both are tested. `alive` comes
    // first because the code below uses `this`.
    if (!alive || !picker)
        co_return;
    PaginatedListController* lists = picker->list();
    if (lists->state() != PaginatedListController::State::loaded) {
        // The exception pointer is taken before the picker is deleted. It keeps the exception
        // alive, so the message can still be built from it afterwards.
        const std::exception_ptr failure = lists->failure();
        delete picker;
        notifyUser(QStringLiteral("Failed to load contact lists"), failure ? friendlyErrorMessage(failure) : QString(),
                   ToastVariant::error);
        co_return;
    }
    // An empty first page means there is nothing to choose from, so the sheet is not opened. The
    // picker was never handed out, so it can be deleted directly.
    if (lists->count() == 0) {
        delete picker;
        notifyUser(QStringLiteral("No contact lists available"), QStringLiteral("Create a list first."), ToastVariant::info);
        co_return;
    }
    // The sheet lets go of the lists it showed before as it takes these.
    QPointer<AddToListsViewModel> before = std::exchange(_listsPicker, picker);
    emit listsOffered(picker);
    // Released after the signal, so the sheet has already been given the new picker, and with
    // deleteLater, so bindings still being worked through do not meet a destroyed object. On the
    // first opening `before` is null.
    if (before)
        before->deleteLater();
}

void ContactDetailViewModel::addToLists(const QStringList& listIds)
{
    // The permission is checked again here because it may have changed while the sheet was open.
    // An empty choice ends without a request or a toast.
    if (!listIds.isEmpty() && canChangeLists())
        _addToLists(listIds);
}

QCoro::Task<void> ContactDetailViewModel::_addToLists(QStringList ids)
{
    // Copied now, along with the acting session in the capture below, so the whole run of adds
    // belongs to the contact and account it was started for.
    const QString contactId = _id;
    const int count = int(ids.size());
    // Lists added before a failure stay added: a failure shows what the service now holds too.
    auto task = act(
        [ids, contactId, acting = SessionAccess::actingNow()]() -> QCoro::Task<void> {
            for (const auto& listId : ids) {
                // The lists are the account's own: after a sign-out or a switch the next add
                // would go out as, or for, another.
                if (!SessionAccess::stillActing(acting))
                    throw SessionAccess::MovedOn();
                // The adds run one after another, so a failure at the third of five leaves two
                // done and the last two untried.
                ContactListService service;
                co_await service.addContactToList(listId, contactId);
            }
        },
        Outcome{.successTitle = QStringLiteral("Added to ") + QString::number(count) +
                                (count == 1 ? QStringLiteral(" list") : QStringLiteral(" lists")),
                .failTitle = QStringLiteral("Failed to add to lists"),
                .reloadOnFailure = true,
                .failTextOf = qOverload<const std::exception&>(&friendlyErrorMessage)});
    co_await std::move(task);
}

void ContactDetailViewModel::removeFromList(const QString& listId, const QString& listName)
{
    if (!canChangeLists() || !_contact)
        return;
    // Looks the list up in the loaded contact instead of relying on the id from QML. An unknown
    // id, or a list that belongs to another account, ends here silently.
    for (const auto& l : _contact->lists)
        if (l.id == listId && PermissionUtils::isOwnRecord(l.ownerId)) {
            _removeFromList(listId, listName);
            return;
        }
}

// Both strings are taken by value: the coroutine outlives the caller's arguments while the
// question is open.
QCoro::Task<void> ContactDetailViewModel::_removeFromList(QString listId, QString listName)
{
    const QString who = _contact ? _contact->name : QStringLiteral("this contact");
    const QString contactId = _id;
    auto task = confirmThenAct(
        {QStringLiteral("Remove from List"), QStringLiteral("Remove"),
         QStringLiteral("Remove ") + who + QStringLiteral(" from \"") + listName + QStringLiteral("\"?")},
        [listId, contactId]() -> QCoro::Task<void> {
            // The loading dialog is opened inside the action, so it appears after the user has
            // confirmed and does not cover the question.
            auto removing = withElegantLoading<void>(QStringLiteral("Removing from list..."),
                                                     [listId, contactId]() -> QCoro::Task<void> {
                                                         ContactListService service;
                                                         co_await service.removeContactFromList(listId, contactId);
                                                     });
            co_await std::move(removing);
        },
        Outcome{.successTitle = QStringLiteral("Removed from \"") + listName + QLatin1Char('"'),
                .failTitle = QStringLiteral("Failed to remove from list"),
                .reloadOnFailure = true,
                .failTextOf = qOverload<const std::exception&>(&friendlyErrorMessage)});
    co_await std::move(task);
}

void ContactDetailViewModel::edit()
{
    // Navigation is left to whoever handles pushRoute. What the edit page saves comes back through
    // the change notice set up in the constructor.
    if (canEdit())
        emit pushRoute(UrlPath::join({QStringLiteral("contacts"), _id, QStringLiteral("edit")}));
}

void ContactDetailViewModel::remove()
{
    if (canEdit())
        _remove();
}

QCoro::Task<void> ContactDetailViewModel::_remove()
{
    const QString id = _id;
    auto task = deleteThenClose(QStringLiteral("Delete Contact?"), QStringLiteral("Contact deleted"),
                                [id]() -> QCoro::Task<void> {
                                    // The service is a local of the coroutine, so it lives until
                                    // the awaited call has finished.
                                    ContactService service;
                                    co_await service.deleteContact(id);
                                });
    co_await std::move(task);
}
