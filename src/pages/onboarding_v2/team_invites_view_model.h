#pragma once
// The team invites step of the walk: one or more rows of an e-mail and a role, checked row by row,
// saved to the service (or an empty list when the owner skips); the walk goes on at the walker
// once the service took them. The form's message is the page's error (errorMessage).
#include "core/qml_properties.h"
#include "models/onboarding/team_invites.h"
#include "view_models/async_view_model.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorLeaveGuard;

class TeamInvitesViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Rows of {id, role (wire value), roleLabel, error}; the e-mail text lives in its field and
    // comes here through setEmail, so typing never rebuilds a row.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    READ_PROPERTY(bool, canRemove, rowsCountChanged, _rows.count() > 1)
    // The role menu's items: {value, label}.
    Q_PROPERTY(QVariantList roleOptions READ roleOptions CONSTANT)
    // Whether the user may invite people to the team it acts in: its own account, or a member
    // holding "team_management" and "profile_manage" (the invites answer a step of the account's
    // onboarding). Without them the page says the owner invites, and sends nothing.
    CONSTANT_PROPERTY(bool, canInvite, _canInvite)
public:
    explicit TeamInvitesViewModel(QObject* parent = nullptr);
    RecordListModel* rows() { return &_rows; }
    QVariantList roleOptions() const;

    Q_INVOKABLE void addRow();
    Q_INVOKABLE void removeRow(const QString& id);
    Q_INVOKABLE void setEmail(const QString& id, const QString& email);
    Q_INVOKABLE void setRole(const QString& id, const QString& wireRole);
    Q_INVOKABLE QString emailOf(const QString& id) const { return _emails.value(id); }
    // "Send invites": checks every row; sends only when all read.
    Q_INVOKABLE void send();
    // "Skip — I'll invite my team later": an empty list.
    Q_INVOKABLE void skip();
    // An address typed and not yet sent (the leave guard asks about it).
    bool hasUnsavedChanges() const;

    // Where the page goes once the service took the invites (tests replace it).
    std::function<void(const QString&)> navigate;
    // The toast's line for the invites whose mail could not be delivered: the addresses, or how
    // many when the service names none; empty when every mail went.
    static QString undeliveredText(const TeamInvitesSaveResult& result);

signals:
    void rowsCountChanged();

private:
    QCoro::Task<void> saveTask(QList<TeamInvite> invites, QString failText);
    QVariantMap rowFor(const QString& id, TeamInviteRole role, const QString& error) const;
    RecordListModel _rows{QStringLiteral("id"),
                          {QStringLiteral("id"), QStringLiteral("role"), QStringLiteral("roleLabel"), QStringLiteral("error")}};
    QHash<QString, QString> _emails;
    int _nextRow = 0;
    bool _canInvite = true;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
