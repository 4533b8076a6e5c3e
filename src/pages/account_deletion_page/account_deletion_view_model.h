#pragma once
// The account deletion page's logic: a code sent to the user's e-mail confirms the deletion,
// which then signs the user out.
#include "core/qml_properties.h"
#include "pages/auth/auth_page_view_model.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

class AccountDeletionViewModel : public AuthPageViewModel {
    Q_OBJECT
    QML_ELEMENT
    APP_TEXT_PROPERTY(code, setCode)
    READ_PROPERTY(bool, codeSent, stateChanged, _codeSent)
    Q_PROPERTY(QString sentToText READ sentToText CONSTANT)
public:
    explicit AccountDeletionViewModel(QObject* parent = nullptr);
    QString sentToText() const;
    Q_INVOKABLE void requestDeletion() { _requestDeletion(); }
    Q_INVOKABLE void confirmDeletion() { _confirmDeletion(); }
    Q_INVOKABLE void goBack();
    QCoro::Task<void> _requestDeletion();
    QCoro::Task<void> _confirmDeletion();

signals:
    void stateChanged();

private:
    bool _codeSent = false;
};
