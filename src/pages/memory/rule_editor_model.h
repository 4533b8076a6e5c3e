#pragma once
// "Rule details": one kept rule edited (its title and text, saved trimmed; a blank title is sent
// as it is, a blank text is not sent: Save is off while the text is empty) or forgotten after
// "Forget this rule?". While either runs both buttons are off; a failure keeps the sheet open with
// what was typed and says so under the fields (what the service refused in what was sent, such as
// a title longer than it takes, in its own words); a success closes
// it (`done`) and tells every notes list that the notes changed. A team member who may view the
// memory but not manage notes reads the rule and can neither save nor forget it (the service
// refuses both); a refusal all the same says so instead of asking to try again.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class RuleEditorModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER _id NOTIFY ruleChanged)
    Q_PROPERTY(QString title MEMBER _title NOTIFY ruleChanged)
    Q_PROPERTY(QString content MEMBER _content NOTIFY ruleChanged)
    // The rule may be changed or forgotten (the own account may do all).
    CONSTANT_PROPERTY(bool, canEdit, _canEdit)
public:
    static inline const QString saveFailure = QStringLiteral("I couldn't save your edits \u2014 try again?");
    static inline const QString forgetFailure = QStringLiteral("I couldn't forget it just now \u2014 try again?");

    explicit RuleEditorModel(QObject* parent = nullptr);

    using Save = std::function<QCoro::Task<void>(QString id, QString title, QString content)>;
    using Forget = std::function<QCoro::Task<void>(QString id)>;
    // Tests hand in the calls; the defaults are the memory service's.
    void setCallsForTesting(Save save, Forget forget)
    {
        _save = std::move(save);
        _forget = std::move(forget);
    }

    // Save is offered for the rule's text as typed: the member may change the rule and the text
    // holds more than blanks.
    Q_INVOKABLE bool canSave(const QString& content) const { return _canEdit && !content.trimmed().isEmpty(); }
    // The fields hold an edit of the rule (each compared trimmed, as it is saved) that the member
    // may save: leaving the sheet asks before the edit goes.
    Q_INVOKABLE bool hasUnsavedEdit(const QString& title, const QString& content) const;
    Q_INVOKABLE void save(const QString& title, const QString& content);
    Q_INVOKABLE void forget();

signals:
    void ruleChanged();
    // The rule was saved or forgotten: the sheet closes with true.
    void done();

private:
    void succeeded();
    QString _id, _title, _content;
    bool _canEdit = false;
    Save _save;
    Forget _forget;
};
