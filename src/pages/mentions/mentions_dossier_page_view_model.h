#pragma once
// "/mentions": the administrators' form for an ad-hoc mentions dossier on any subject, e-mailed
// to a recipient (with a fixed copy address). Only a role "ADMIN" or "DEBUG", in any case, gets
// the form; everyone else the notice. Validation runs on submission only; a success clears the
// subject, recipient, aliases and handles that still hold what was sent (one typed into while the
// request ran keeps its new text) and keeps regions, languages and the look-back. A request that
// fails after its page was left is told by the app-wide toast.
#include "core/qml_properties.h"
#include "models/screen_snapshot.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "widgets/mixins/screen_context_mixins.h"

class MentionsDossierPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    COMPUTED_PROPERTY(bool, isAdmin, roleChanged)
    WRITE_PROPERTY(QString, subject, setSubject, fieldsChanged, _subject)
    WRITE_PROPERTY(QString, recipient, setRecipient, fieldsChanged, _recipient)
    WRITE_PROPERTY(QString, aliases, setAliases, fieldsChanged, _aliases)
    WRITE_PROPERTY(QString, twitter, setTwitter, fieldsChanged, _twitter)
    WRITE_PROPERTY(QString, linkedin, setLinkedin, fieldsChanged, _linkedin)
    WRITE_PROPERTY(QString, regions, setRegions, fieldsChanged, _regions)
    WRITE_PROPERTY(QString, languages, setLanguages, fieldsChanged, _languages)
    WRITE_PROPERTY(QString, period, setPeriod, fieldsChanged, _period)
    READ_PROPERTY(QString, subjectError, validationChanged, _subjectError)
    READ_PROPERTY(QString, recipientError, validationChanged, _recipientError)
    Q_PROPERTY(QVariantList periods READ periods CONSTANT)
    CONSTANT_PROPERTY(QString, copyAddress, copyAddressSetting())
    // The most characters the service takes in the subject, an alias or a handle, and in the
    // recipient's address (the fields stop there).
    CONSTANT_PROPERTY(int, nameLimit, maxNameChars)
    CONSTANT_PROPERTY(int, recipientLimit, maxRecipientChars)
    Q_PROPERTY(QString explainer READ explainer CONSTANT)
public:
    explicit MentionsDossierPageViewModel(QObject* parent = nullptr);

    struct Dependencies {
        std::function<std::optional<QString>()> role;  // the signed-in user's role, none without one
    };
    void setDependencies(Dependencies deps);

    // The address every ad-hoc dossier is copied to: a display setting (APP_DOSSIER_COPY_ADDRESS,
    // else the running brand's own "dossiers@" address), never sent.
    static QString defaultCopyAddress();
    static QString copyAddressSetting();
    static constexpr int maxNameChars = 200;
    static constexpr int maxRecipientChars = 320;

    // Split on ",", each piece trimmed, empty pieces dropped; case, order and repeats kept.
    static QStringList splitCsv(const QString& text);
    // The validators' messages (empty: valid).
    static QString subjectProblem(const QString& subject);
    static QString recipientProblem(const QString& recipient);
    static bool roleGetsForm(const std::optional<QString>& role);

    void setSubject(const QString& v) { setField(_subject, v); }
    void setRecipient(const QString& v) { setField(_recipient, v); }
    void setAliases(const QString& v) { setField(_aliases, v); }
    void setTwitter(const QString& v) { setField(_twitter, v); }
    void setLinkedin(const QString& v) { setField(_linkedin, v); }
    void setRegions(const QString& v) { setField(_regions, v); }
    void setLanguages(const QString& v) { setField(_languages, v); }
    void setPeriod(const QString& code);
    QVariantList periods() const;
    QString explainer() const;

    // What leaving would lose: a field typed and not requested yet, on the administrators' form,
    // while no request runs (the leave guard asks about it).
    Q_INVOKABLE bool hasUnsavedChanges() const;
    Q_INVOKABLE void submit();
    Q_INVOKABLE void bindScreenContext(ScreenContextRegistrar* registrar);
    ScreenSnapshot buildScreenSnapshot() const;
    QCoro::Task<bool> runSubmit();

signals:
    void roleChanged();
    void fieldsChanged();
    void validationChanged();

private:
    void setField(QString& field, const QString& value);
    Dependencies _deps;
    QString _subject, _recipient, _aliases, _twitter, _linkedin;
    static inline const QString defaultRegions = QStringLiteral("IN, US");
    static inline const QString defaultLanguages = QStringLiteral("en");
    QString _regions = defaultRegions;
    QString _languages = defaultLanguages;
    QString _period = QStringLiteral("7d");
    QString _subjectError, _recipientError;
    class EditorLeaveGuard* _leaveGuard = nullptr;
};
