#pragma once
// The team invites step of the walk: the owner lists colleagues by e-mail (and role), sends them
// or skips (an empty list), and the walk goes on at the walker once the service took them.
#include "view_models/async_view_model.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TeamInvitesViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList invites READ invites NOTIFY invitesChanged)
    Q_PROPERTY(QString inputError READ inputError NOTIFY invitesChanged)
public:
    using AsyncViewModel::AsyncViewModel;
    QVariantList invites() const { return _invites; }
    QString inputError() const { return _inputError; }
    // Adds one invite; false (with inputError) for an address that is no e-mail or a repeat.
    Q_INVOKABLE bool addInvite(const QString& email, const QString& role);
    Q_INVOKABLE void removeInvite(int index);
    Q_INVOKABLE void send();
    Q_INVOKABLE void skip();

signals:
    void invitesChanged();

private:
    QCoro::Task<void> submitTask(QVariantList invites);
    QVariantList _invites;
    QString _inputError;
};
