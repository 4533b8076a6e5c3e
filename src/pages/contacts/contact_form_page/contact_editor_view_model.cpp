/*
 * Holds the contact form's fields, checks them and creates or updates the contact. A non-empty _id
 * means editing: start() then loads the contact, fills the form and keeps the original in _loaded
 * as the baseline for unsaved changes. Saving compares the form with a copy taken when the request
 * left, and closes the page when the two still agree. The back control and the leave guard share
 * _settleEdits, which offers to save through _save; that result therefore has to mean that the
 * whole form was stored.
 */
#include "pages/contacts/contact_form_page/contact_editor_view_model.h"

#include "services/contact_service.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "services/error_translator.h"
#include "utils/app_clock.h"

#include <QLocale>
#include <QRegularExpression>
#include <memory>

ContactEditorViewModel::ContactEditorViewModel(QObject* parent) : AsyncViewModel(parent)
{
    // saveLabel depends on busy(), which has a signal of its own. Passing it on as changed is what
    // makes the button switch to "Saving..." and back.
    connect(this, &AsyncViewModel::busyChanged, this, &ContactEditorViewModel::changed);
    // The first callback says whether there is something to ask about, the second asks. During a
    // load or after an error there are no edits worth asking about, so leaving is free then.
    _leaveGuard = new EditorLeaveGuard([this] { return !loading() && errorMessage().isEmpty() && hasUnsavedChanges(); },
                                       [this] { return _settleEdits(); }, this);
    _leaveGuard->arm();
}

QStringList ContactEditorViewModel::typeLabels()
{
    QStringList out;
    for (auto t : SpecialDayTypeExtension::all())
        out << SpecialDayTypeExtension::label(t);
    return out;
}

QStringList ContactEditorViewModel::splitTags(const QString& text)
{
    QStringList out;
    for (const auto& piece : text.split(QLatin1Char(',')))
        if (!piece.trimmed().isEmpty())
            out << piece.trimmed();
    return out;
}

QVariantMap ContactEditorViewModel::validate(const QString& name, const QString& description, const QString& email)
{
    QVariantMap errors;
    if (name.trimmed().isEmpty())
        errors.insert(QStringLiteral("name"), QStringLiteral("Name is required"));
    if (description.trimmed().isEmpty())
        errors.insert(QStringLiteral("description"), QStringLiteral("Description is required"));
    static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
    if (!email.isEmpty() && !pattern.match(email.trimmed()).hasMatch())
        errors.insert(QStringLiteral("email"), QStringLiteral("Invalid email format"));
    return errors;
}

QVariantList ContactEditorViewModel::specialDays() const
{
    const QLocale english(QLocale::English);
    QVariantList out;
    // Keeps the order of _days, so a row's position in QML is the index that removeSpecialDay
    // expects.
    for (const auto& d : _days)
        out << QVariantMap{{QStringLiteral("name"), d.displayName()},
                           {QStringLiteral("date"), english.toString(d.date, QStringLiteral("MMM d, yyyy"))},
                           {QStringLiteral("type"), SpecialDayTypeExtension::label(d.type)}};
    return out;
}

QString ContactEditorViewModel::saveLabel() const
{
    // Busy comes first, so the label shows progress for new and existing contacts alike.
    if (busy())
        return QStringLiteral("Saving...");
    return editing() ? QStringLiteral("Save Changes") : QStringLiteral("Save Contact");
}

void ContactEditorViewModel::start(const QString& id)
{
    // Must be set before editing() is asked, which does nothing but test whether _id is empty.
    _id = id;
    if (editing()) {
        setLoading(true);
        _load();
    }
    emit changed();
}

QCoro::Task<void> ContactEditorViewModel::_load()
{
    const QString id = _id;
    auto task = load([id] { return ContactService::getContact(id); },
                     [this](Contact c) {
                         // The form and the baseline come from the same contact, so a freshly
                         // loaded form has no unsaved changes. The contact is moved into _loaded
                         // last, since the lines above still read from it.
                         _name = c.name;
                         _description = c.description;
                         _email = c.email.value_or(QString());
                         _phone = c.phone.value_or(QString());
                         _organization = c.organization.value_or(QString());
                         _title = c.title.value_or(QString());
                         // hasUnsavedChanges joins the stored tags with the same separator; the
                         // two must stay alike, or an untouched form would count as edited.
                         _tags = c.tags.join(QStringLiteral(", "));
                         _private = c.type == ContactType::PRIVATE;
                         _days = c.specialDays;
                         _loaded = std::move(c);
                         emit changed();
                     },
                     QStringLiteral("Failed to load contact"));
    co_await std::move(task);
}

void ContactEditorViewModel::addSpecialDay(const QString& typeLabel, const QString& customName, const QDate& date)
{
    SpecialDay day;
    day.type = SpecialDayTypeExtension::fromLabel(typeLabel);
    // "Other" is set by hand, so it does not depend on how fromLabel treats that word. The custom
    // name is kept for this type alone: one sent along with "Birthday" is dropped.
    if (typeLabel == QLatin1String("Other"))
        day.type = SpecialDayType::OTHER;
    if (day.type == SpecialDayType::OTHER)
        day.customLabel = customName.trimmed();
    // An invalid date, such as one the user did not choose, becomes today, so the list does not
    // hold a day that cannot be shown.
    day.date = date.isValid() ? date : AppClock::today();
    _days.append(day);
    emit changed();
}

void ContactEditorViewModel::removeSpecialDay(int index)
{
    // An index that no longer fits, for example from a second tap on a row just removed, is
    // ignored.
    if (index < 0 || index >= _days.size())
        return;
    _days.removeAt(index);
    emit changed();
}

bool ContactEditorViewModel::hasUnsavedChanges() const
{
    if (_saved)
        return false;
    // A new contact has no baseline, so a filled text field or an added special day counts as a
    // change.
    if (!editing())
        return !_name.isEmpty() || !_description.isEmpty() || !_email.isEmpty() || !_phone.isEmpty() ||
               !_organization.isEmpty() || !_title.isEmpty() || !_tags.isEmpty() || !_days.isEmpty();
    // When editing, there is nothing to compare with until the load has succeeded, so the form
    // counts as unchanged.
    if (!_loaded)
        return false;
    const Contact& c = *_loaded;
    return _name != c.name || _description != c.description || _email != c.email.value_or(QString()) ||
           _phone != c.phone.value_or(QString()) || _organization != c.organization.value_or(QString()) ||
           _title != c.title.value_or(QString()) || _tags != c.tags.join(QStringLiteral(", ")) ||
           _private != (c.type == ContactType::PRIVATE) || _days != c.specialDays;
}

ContactEditorViewModel::FormState ContactEditorViewModel::formState() const
{
    // Filled by position, so the order must follow FormState's members. Seven of them are strings,
    // and a swap would still compile.
    return {_name, _description, _email, _phone, _organization, _title, _tags, _private, _days};
}

// The result is dropped here; the page learns of a full save through closePage. _settleEdits
// awaits _save instead, because it needs the answer.
void ContactEditorViewModel::save() { _save(); }

QCoro::Task<bool> ContactEditorViewModel::_save()
{
    _errors = validate(_name, _description, _email);
    emit changed();
    // Errors are published before this test, so the form shows them even when nothing is sent. A
    // save already running blocks a second one, which for a new contact could create it twice.
    if (!_errors.isEmpty() || busy())
        co_return false;
    ContactService::Fields f{_name, _description};
    // A new contact leaves empty fields out; an edit sends what the user emptied as "", so the
    // service clears it instead of keeping the old value.
    auto field = [this](const QString& v) -> std::optional<QString> {
        if (!v.isEmpty() || editing())
            return v;
        return std::nullopt;
    };
    f.email = field(_email);
    f.phone = field(_phone);
    f.organization = field(_organization);
    f.title = field(_title);
    f.tags = splitTags(_tags);
    // An edit sends the list even when it is empty, so that removing the last special day reaches
    // the service. A new contact without days leaves the field unset.
    if (editing() || !_days.isEmpty())
        f.specialDays = _days;
    f.type = _private ? ContactType::PRIVATE : ContactType::PUBLIC;
    // Id and mode are fixed here because the success handler may set _id, which turns a new
    // contact into an edited one.
    const QString id = _id;
    const bool edit = editing();
    // Taken before the request starts, so it matches what is in `f`; the success handler compares
    // the form with it.
    const FormState sent = formState();
    // Written by the request and read by the success handler. Shared ownership keeps it valid for
    // both, whichever finishes last.
    auto stored = std::make_shared<std::optional<Contact>>();
    // Whether the form holds what was saved: a leave waits on it.
    auto allSaved = std::make_shared<bool>(false);
    auto task = act(
        [f, id, edit, stored]() -> QCoro::Task<void> {
            ContactService service;
            if (edit)
                *stored = co_await service.updateContact(id, f);
            else
                *stored = co_await service.createContact(f);
        },
        // Why it failed under the title: the service's own words when it refused a field (longer
        // than it takes), else plain ones.
        Outcome{.successTitle = edit ? QStringLiteral("Contact updated") : QStringLiteral("Contact created"),
                .failTitle = edit ? QStringLiteral("Failed to update contact") : QStringLiteral("Failed to create contact"),
                .failTextOf = [](const std::exception& e) { return requestFailureText(e); }},
        // The service tells the detail page and the lists that the contact changed.
        [this, edit, sent, stored, allSaved] {
            if (formState() != sent) {
                // Typed while the save was on its way: not in what was saved. The form stays with
                // it, unsaved against the contact as saved, which the next save updates.
                if (*stored) {
                    _id = (*stored)->id;
                    _loaded = **stored;
                }
                // After a first save this also moves the button from "Save Contact" to "Save
                // Changes", since _id is now set.
                emit changed();
                return;
            }
            *allSaved = true;
            _saved = true;  // nothing is unsaved once it is saved
            // _saved has to be set before this signal: closing the page can bring in the leave
            // guard, which would otherwise ask about edits that are already stored.
            emit closePage(edit);
        });
    emit changed();
    // True needs both a successful request and a form that did not change meanwhile. If the user
    // typed during the save, the request succeeded but the result is false, so a leave that waits
    // on it does not throw the new text away.
    const bool saved = co_await std::move(task);
    const bool whole = *allSaved;
    co_return saved&& whole;
}

void ContactEditorViewModel::leave() { _leave(); }

QCoro::Task<void> ContactEditorViewModel::_leave()
{
    // The same conditions as in the guard's first callback; they should change together, so that
    // the back control and the other ways out agree.
    const bool guarded = !loading() && errorMessage().isEmpty();
    if (!guarded || !hasUnsavedChanges()) {
        emit closePage(false);
        co_return;
    }
    auto settle = _settleEdits();
    const bool settled = co_await std::move(settle);
    // A save has closed the page already; discarded edits close it here, without asking again.
    // (Settled, the form is still there: the answer came straight from the question or the save.)
    if (settled && !_saved) {
        // Discarded edits are still in the form, so hasUnsavedChanges stays true. Without the
        // release, closing would raise the question a second time.
        _leaveGuard->release();
        emit closePage(false);
    }
}

QCoro::Task<bool> ContactEditorViewModel::_settleEdits()
{
    // Hands over _save as the way to store the edits, so a failed validation or request counts as
    // not settled and the user stays on the form.
    return settleUnsavedEdits(this,
                              editing() ? QStringLiteral("Do you want to save your changes before leaving?")
                                        : QStringLiteral("Do you want to save your contact before leaving?"),
                              [this] { return _save(); });
}
