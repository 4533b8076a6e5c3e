#include "pages/contacts/new_contact_list_page/new_contact_list_view_model.h"

#include "services/contact_list_service.h"
#include "services/error_translator.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

NewContactListViewModel::NewContactListViewModel(QObject* parent) : AsyncViewModel(parent)
{
    connect(this, &AsyncViewModel::busyChanged, this, &NewContactListViewModel::changed);
    // Leaving by the rail, a menu, the drawer or a shortcut asks as the back control does.
    _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges(); }, [this] { return _settleEdits(); }, this);
    _leaveGuard->arm();
}

std::optional<QStringList> NewContactListViewModel::tagsOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QStringList out;
    for (const auto& piece : text.split(QLatin1Char(',')))
        if (!piece.trimmed().isEmpty())
            out << piece.trimmed();
    return out;
}

bool NewContactListViewModel::hasUnsavedChanges() const
{
    return !_saved && (!_name.isEmpty() || !_description.isEmpty() || !_tags.isEmpty());
}

void NewContactListViewModel::save() { _save(); }

QCoro::Task<bool> NewContactListViewModel::_save()
{
    _nameError = _name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
    emit changed();
    if (!_nameError.isEmpty() || busy())
        co_return false;
    const QString name = _name.trimmed();
    const std::optional<QString> description = _description.trimmed().isEmpty() ? std::nullopt
                                                                                : std::optional<QString>(_description.trimmed());
    const auto tags = tagsOf(_tags);
    const ContactListType type = _public ? ContactListType::PUBLIC : ContactListType::PRIVATE;
    auto task = act(
        [name, description, tags, type]() -> QCoro::Task<void> {
            ContactListService service;
            co_await service.createContactList(name, description, tags, type);
        },
        // Why it failed under the title: the service's own words when it refused a field (longer
        // than it takes), else plain ones.
        Outcome{.successTitle = QString(),
                .failTitle = QStringLiteral("Failed to create list"),
                .failTextOf = [](const std::exception& e) { return requestFailureText(e); }},
        [this] {
            _saved = true;
            emit goTo(QStringLiteral("/contacts"));
        });
    co_return co_await std::move(task);
}

void NewContactListViewModel::leave() { _leave(); }

QCoro::Task<void> NewContactListViewModel::_leave()
{
    if (!hasUnsavedChanges()) {
        emit closePage();
        co_return;
    }
    auto settle = _settleEdits();
    const bool settled = co_await std::move(settle);
    // A save has left the page already; a discarded list closes it here, without asking again.
    // (Settled, the form is still there: the answer came straight from the question or the save.)
    if (settled && !_saved) {
        _leaveGuard->release();
        emit closePage();
    }
}

QCoro::Task<bool> NewContactListViewModel::_settleEdits()
{
    return settleUnsavedEdits(this, QStringLiteral("Do you want to save your list before leaving?"), [this] { return _save(); });
}
