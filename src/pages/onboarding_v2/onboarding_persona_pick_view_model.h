#pragma once
// The persona pick page: the account type ("self" or "business"), the persona for it (or
// "Something else"), the optional business name and website, and "Continue", which records the
// pick on the device (the vertical-onboarding state), in the profile and in the walker's
// introduction step, then opens the walker.
//
// A commit takes the persona, the account type and the two fields as they are when "Continue" is
// pressed; the page keeps its inputs still until the commit has ended. Every step must succeed,
// the profile update included (a workspace whose profile lacks the profession would be
// researched as no one); a failure shows "We couldn't save your pick. Try again." on the card.
// A website the profile would not take is told on its field and stops the commit before anything
// is recorded; should the service still refuse it, its field says so beside the card's failure.
// Leaving by Back or the skip with a business name or website typed asks first.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class EditorLeaveGuard;
class VerticalOnboardingProvider;

class OnboardingPersonaPickViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, accountType, pickChanged, _accountType)
    READ_PROPERTY(QString, pickedRoleId, pickChanged, _roleId)
    // The persona tiles of the account type, in catalogue order: {id, label, icon} each. Laid out
    // anew only when the account type changes: a pick leaves the tiles (and their focus) in place.
    Q_PROPERTY(RecordListModel* roles READ roles CONSTANT)
    // The preview of the picked persona: {heading, promises, business, self}; empty without one.
    COMPUTED_PROPERTY(QVariantMap, preview, pickChanged)
    WRITE_PROPERTY(QString, businessName, setBusinessName, fieldsChanged, _businessName)
    WRITE_PROPERTY(QString, website, setWebsite, fieldsChanged, _website)
    // Under the website field: the website is not one the profile takes (found before anything is
    // sent, or the service's refusal of it); empty otherwise. Editing the website clears it.
    READ_PROPERTY(QString, websiteError, fieldsChanged, _websiteError)
public:
    static inline const QString saveFailure = QStringLiteral("We couldn't save your pick. Try again.");
    static inline const QString websiteRefused = QStringLiteral("Please enter a valid URL");
    static inline const QString freestyleId = QStringLiteral("freestyle");

    explicit OnboardingPersonaPickViewModel(QObject* parent = nullptr);

    RecordListModel* roles() { return &_roles; }
    void setBusinessName(const QString& text);
    void setWebsite(const QString& text);

    // A tap on an account type tile: another type drops the persona and empties both fields.
    Q_INVOKABLE void chooseAccountType(const QString& type);
    // A tap on a persona tile (or "Something else", id "freestyle").
    Q_INVOKABLE void pickRole(const QString& id);
    Q_INVOKABLE void continueWithPick();
    // A business name or website typed and not yet committed (the leave guard asks about it).
    bool hasUnsavedChanges() const;
    // The grid's columns for `count` personas at a width.
    Q_INVOKABLE int columnsFor(int count, double width) const;

    QCoro::Task<bool> continueTask();

    // Where the commit goes; the app's router unless a test says otherwise.
    using Navigate = std::function<void(const QString& location, const QVariant& extra)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }
    // The provider written; the app scope's unless a test says otherwise.
    void setProvider(VerticalOnboardingProvider* provider) { _provider = provider; }

signals:
    void pickChanged();
    void fieldsChanged();

private:
    VerticalOnboardingProvider* provider() const;
    RecordListModel _roles;
    QString _accountType;
    QString _roleId;
    QString _businessName;
    QString _website;
    QString _websiteError;
    Navigate _navigate;
    VerticalOnboardingProvider* _provider = nullptr;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
