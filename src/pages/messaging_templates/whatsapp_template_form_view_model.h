#pragma once
// The template form: a new WhatsApp template, or an edit of one (its name and language locked,
// and its category too once approved). The body's numbered blanks each get an example field that
// lives as long as its blank; up to three buttons; the checks run when the form is submitted,
// then one request creates or updates the template and the page closes.
#include "core/qml_properties.h"
#include "models/message_template/message_template.h"
#include "models/message_template/template_draft.h"
#include "services/message_template_service.h"
#include "view_models/async_view_model.h"

#include <QMap>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class EditorLeaveGuard;

class WhatsAppTemplateFormViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, isEdit, startedChanged, _template.has_value())
    READ_PROPERTY(bool, isApproved, startedChanged, _template && _template->status == MessageTemplateStatus::approved)
    COMPUTED_PROPERTY(QString, title, startedChanged)
    COMPUTED_PROPERTY(QString, submitLabel, startedChanged)
    READ_PROPERTY(QString, name, nameChanged, _name)
    WRITE_PROPERTY(QString, language, setLanguage, choicesChanged, _language)
    WRITE_PROPERTY(QString, category, setCategory, choicesChanged, _category)
    COMPUTED_PROPERTY(QString, categoryHelper, choicesChanged)
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    COMPUTED_PROPERTY(QVariantList, categories, startedChanged)
    READ_PROPERTY(QString, body, bodyChanged, _body)
    READ_PROPERTY(QList<int>, blanks, blanksChanged, _blanks)
    VALUE_PROPERTY(bool, headerOn, setHeaderOn, sectionsChanged, _headerOn)
    Q_PROPERTY(QString header MEMBER _header NOTIFY sectionsChanged)
    VALUE_PROPERTY(bool, footerOn, setFooterOn, sectionsChanged, _footerOn)
    Q_PROPERTY(QString footer MEMBER _footer NOTIFY sectionsChanged)
    // Each button: type, typeLabel, icon, labelHint and its four texts.
    COMPUTED_PROPERTY(QVariantList, buttons, buttonsChanged)
    READ_PROPERTY(QVariantList, buttonErrors, errorsChanged, _buttonErrors)
    READ_PROPERTY(bool, canAddButton, buttonsChanged, _buttons.size() < maxButtons)
    Q_PROPERTY(QVariantList buttonTypes READ buttonTypes CONSTANT)
    READ_PROPERTY(QVariantMap, errors, errorsChanged, _errors)
    Q_PROPERTY(int maxNameCharacters READ maxNameCharacters CONSTANT)
    Q_PROPERTY(int maxBodyCharacters READ maxBodyCharacters CONSTANT)
    Q_PROPERTY(int maxLinkCharacters READ maxLinkCharacters CONSTANT)
public:
    static constexpr int maxButtons = 3;
    static inline const QString fallbackFailure = QStringLiteral(
        "Something went wrong. Please check your details and try again.");

    explicit WhatsAppTemplateFormViewModel(QObject* parent = nullptr);

    int maxNameCharacters() const { return TemplateDraft::maxNameCharacters; }
    int maxBodyCharacters() const { return TemplateDraft::maxBodyCharacters; }
    int maxLinkCharacters() const { return TemplateDraft::maxLinkCharacters; }

    // The route's template (a MessageTemplate), or none to create one.
    Q_INVOKABLE void start(const QVariant& templateToEdit);

    void setLanguage(const QString& code);
    void setCategory(const QString& category);
    static QVariantList languages();
    // The kinds "Add button" offers, as its menu rows: value, label, iconAsset.
    static QVariantList buttonTypes();

    // What typing or pasting into the name leaves of `text` (only a-z, 0-9 and "_"; an edit
    // keeps the name as it is); it becomes the name.
    Q_INVOKABLE QString typeName(const QString& text);
    // The body's text changed: the example fields follow its blanks.
    Q_INVOKABLE void setBody(const QString& text);
    // "Add a blank" over the body's selection [start, end) (start < 0: appended); the cursor
    // position after the token.
    // The caret after the blank put in, or -1 when the body has no room for it.
    Q_INVOKABLE int insertBlank(int selectionStart, int selectionEnd);
    Q_INVOKABLE QString exampleOf(int blank) const { return _examples.value(blank); }
    Q_INVOKABLE void setExample(int blank, const QString& text);
    // "QUICK_REPLY", "URL" or "PHONE_NUMBER".
    Q_INVOKABLE void addButton(const QString& type);
    Q_INVOKABLE void removeButton(int index);
    // `field`: "label", "url", "phone", "exampleUrl".
    Q_INVOKABLE void setButtonField(int index, const QString& field, const QString& text);
    Q_INVOKABLE void submit();
    // True when the template went to WhatsApp.
    QCoro::Task<bool> submitTask();
    // The form holds something other than what it started with (nothing, or the template edited).
    Q_INVOKABLE bool hasUnsavedChanges() const;

    // The draft the inputs hold now.
    TemplateDraft::Draft draft() const;
    // The failure text of a request: the answer's "message" when it has one, else the fallback.
    static QString failureText(const std::exception& error);

signals:
    void startedChanged();
    void nameChanged();
    void choicesChanged();
    void bodyChanged();
    void blanksChanged();
    void sectionsChanged();
    void buttonsChanged();
    void errorsChanged();
    void closePage();

private:
    bool _validate();
    // Everything the user can change, as one text to compare.
    QString _signature() const;

    std::optional<MessageTemplate> _template;
    MessageTemplateService _service;
    QString _name;
    QString _language = QStringLiteral("en");
    QString _category = QStringLiteral("UTILITY");
    QString _body;
    QList<int> _blanks;
    QMap<int, QString> _examples;
    bool _headerOn = false;
    QString _header;
    bool _footerOn = false;
    QString _footer;
    QList<TemplateDraft::Button> _buttons;
    QVariantList _buttonErrors;
    QVariantMap _errors;
    QString _started;  // the signature the form started with
    bool _submitted = false;
    // Leaving by the rail or a menu with an edit asks first, as every editor does.
    EditorLeaveGuard* _leaveGuard = nullptr;
};
