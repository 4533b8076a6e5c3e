#pragma once
// "/team/member/:userId/edit": the member's role, introduction and 55 permission flags, saved
// together ("Save changes": the flags in list order, then role and introduction), and the
// member's removal from the team after its dialog. Leaving with edits unsaved, whichever way (the
// back control, Cancel, the rail, a menu column, the drawer, a shortcut), asks first.
#include "core/qml_properties.h"
#include "models/json_reader.h"
#include "pages/office/team_member_edit_page/member_permissions.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>

class EditorLeaveGuard;

class TeamMemberEditViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, userId, setUserId, changed, _userId)
    COMPUTED_PROPERTY(QString, name, changed)
    READ_PROPERTY(QString, initials, changed, initialsFor(rawName()))
    COMPUTED_PROPERTY(QString, email, changed)
    COMPUTED_PROPERTY(bool, isPrimary, changed)
    READ_PROPERTY(QString, role, changed, _role)
    READ_PROPERTY(QString, roleName, changed, roleNiceName(_role))
    COMPUTED_PROPERTY(QString, roleTone, changed)
    COMPUTED_PROPERTY(QString, roleDescription, changed)
    VALUE_PROPERTY(QString, introduction, setIntroduction, changed, _introduction)
    COMPUTED_PROPERTY(QVariantList, groups, changed)
    COMPUTED_PROPERTY(QString, grantedText, changed)
    // Removal is offered unless this is the signed-in member's own place in the team it acts for
    // (the service refuses it, and the access every later request rides on would go with it), or
    // an admin's while the signed-in member acting for the team is none (refused too).
    READ_PROPERTY(bool, canRemove, changed, !isOwnWhileActing(_userId) && mayChangeMemberOf(_savedRole))
    Q_PROPERTY(QVariantList roleChoices READ roleChoices CONSTANT)
public:
    static inline const QString notFoundText = QStringLiteral("Member not found");
    static inline const QString loadFailedText = QStringLiteral("Failed to load details");

    // The service calls, replaceable in tests. A save that answers false leaves its failed
    // request in the last argument, when there was one, for the toast to say why.
    struct Calls {
        std::function<QCoro::Task<std::optional<ordered_json>>(QString)> details;
        std::function<QCoro::Task<bool>(QString, QList<QPair<QString, bool>>, std::exception_ptr*)> permissions;
        std::function<QCoro::Task<bool>(QString, QString, std::optional<QString>, std::exception_ptr*)> profile;
        std::function<QCoro::Task<bool>(QString, std::exception_ptr*)> remove;
    };

    explicit TeamMemberEditViewModel(QObject* parent = nullptr);
    void setCallsForTesting(Calls calls) { _calls = std::move(calls); }

    QVariantList roleChoices() const;
    const MemberPermissions::Flags& flags() const { return _flags; }

    static QString initialsFor(const QString& name);
    // Whether `userId` is the signed-in member while it acts for a leader's team: its own
    // membership, which only the leader changes.
    static bool isOwnWhileActing(const QString& userId);
    // Whether the signed-in user may change or remove a member whose role is `memberRole`: an
    // admin only by the account owner or, while acting for the team, by an admin of it.
    static bool mayChangeMemberOf(const QString& memberRole);
    static QString roleNiceName(const QString& role);
    // The group title as shown: the running brand's assistant in place of "Nerio".
    static QString groupTitle(const QString& name);

    Q_INVOKABLE void load();
    QCoro::Task<void> reload();
    Q_INVOKABLE void toggle(const QString& key, bool on);
    // A role chosen in the menu: none when it is the current one; otherwise the role is taken and,
    // when `applyDefaults`, its preset too.
    Q_INVOKABLE bool isCurrentRole(const QString& role) const { return role == _role; }
    Q_INVOKABLE void chooseRole(const QString& role, bool applyDefaults);
    // "Apply role defaults?"'s body for the role.
    Q_INVOKABLE QString presetQuestion(const QString& role) const;
    Q_INVOKABLE void save();
    // True when everything was saved. Once started it sends both writes and tells how they went,
    // even when the page is left meanwhile.
    QCoro::Task<bool> saveTask();
    // The removal holds `busy` for its whole run: no second removal, save or edit starts meanwhile.
    Q_INVOKABLE void remove();
    QCoro::Task<void> removeTask();
    // "Remove Member"'s body.
    Q_INVOKABLE QString removeQuestion() const;
    // The role, introduction or a flag differs from what was loaded or last saved, and no save of
    // them is on its way.
    Q_INVOKABLE bool hasUnsavedChanges() const;

signals:
    void changed();
    void closeRequested();
    void replaceRoute(const QString& location);

private:
    QString rawName() const;
    // What the editor holds now becomes what counts as saved.
    void keepAsSaved();
    // The unsaved-changes question: true once the edits are saved or the user discarded them.
    QCoro::Task<bool> settleEdits();
    Calls _calls;
    QString _userId;
    std::optional<ordered_json> _details;
    QString _role = QStringLiteral("MEMBER");
    QString _introduction;
    MemberPermissions::Flags _flags;
    bool _removed = false;
    QString _loadError;
    QString _savedRole, _savedIntroduction;
    QList<QPair<QString, bool>> _savedFlags;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
