#pragma once
// The contact form of "/contacts/new" and "/contacts/:id/edit": seven fields, the visibility,
// the special days; validation when saving, the unsaved-changes question before leaving, and the
// create or update call. Editing loads the contact first and compares against it: an emptied
// field is sent as "" (so the service clears it), and special days are compared by content. What
// is typed while a save is on its way stays in the form, unsaved, and the page stays open with it
// (a new contact is edited from then on, so the next save does not make a second one).
#include "core/qml_properties.h"
#include "models/contact/contact.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class EditorLeaveGuard;

class ContactEditorViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, editing, changed, !_id.isEmpty())
    Q_PROPERTY(QString name MEMBER _name NOTIFY changed)
    Q_PROPERTY(QString description MEMBER _description NOTIFY changed)
    Q_PROPERTY(QString email MEMBER _email NOTIFY changed)
    Q_PROPERTY(QString phone MEMBER _phone NOTIFY changed)
    Q_PROPERTY(QString organization MEMBER _organization NOTIFY changed)
    Q_PROPERTY(QString title MEMBER _title NOTIFY changed)
    Q_PROPERTY(QString tags MEMBER _tags NOTIFY changed)
    Q_PROPERTY(bool isPrivate MEMBER _private NOTIFY changed)
    COMPUTED_PROPERTY(QVariantList, specialDays, changed)
    READ_PROPERTY(QVariantMap, errors, changed, _errors)
    COMPUTED_PROPERTY(QString, saveLabel, changed)
public:
    explicit ContactEditorViewModel(QObject* parent = nullptr);

    // New contact: nothing to load. Edit: loads the contact and fills the form.
    Q_INVOKABLE void start(const QString& id);
    // The special-day sheet's result: a type label ("Birthday", …, "Other"), the custom name and
    // the day.
    Q_INVOKABLE void addSpecialDay(const QString& typeLabel, const QString& customName, const QDate& date);
    Q_INVOKABLE void removeSpecialDay(int index);
    // Validates, then creates or updates; `saved` closes the page.
    Q_INVOKABLE void save();
    // The back control: leaves at once, or asks first when the form holds unsaved changes. Any
    // other way out of the page (rail, menus, drawer, shortcuts) asks the same (EditorLeaveGuard).
    Q_INVOKABLE void leave();
    Q_INVOKABLE bool hasUnsavedChanges() const;

    // " work,, client , work" -> ["work", "client", "work"]
    static QStringList splitTags(const QString& text);
    // The validator texts by field ("name", "description", "email"); empty when the form is valid.
    static QVariantMap validate(const QString& name, const QString& description, const QString& email);
    static QStringList typeLabels();

signals:
    void changed();
    // The page closes; `saved` when it saved (the detail page reloads then).
    void closePage(bool saved);

private:
    // What the form holds, to tell whether it changed while a save was on its way.
    struct FormState {
        QString name, description, email, phone, organization, title, tags;
        bool isPrivate = false;
        QList<SpecialDay> days;
        bool operator==(const FormState&) const = default;
    };
    FormState formState() const;
    QCoro::Task<void> _load();
    QCoro::Task<bool> _save();
    QCoro::Task<void> _leave();
    // The unsaved-changes question: true once the edits are saved or the user discarded them.
    QCoro::Task<bool> _settleEdits();

    QString _id;
    std::optional<Contact> _loaded;
    QString _name, _description, _email, _phone, _organization, _title, _tags;
    bool _private = false;
    bool _saved = false;
    QList<SpecialDay> _days;
    QVariantMap _errors;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
