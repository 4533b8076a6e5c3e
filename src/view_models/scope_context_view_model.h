#pragma once
// The subjects the current workspace operates and which one is the current scope. The choice is
// kept per leader (the scope key follows the leader requests act for, DelegatedLeader::forSession)
// and every change is pushed to the widget orchestrator.
#include "core/qml_properties.h"
#include "models/subject.h"
#include "services/scope/scope_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ScopeContextViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(QString currentSubjectId READ currentSubjectIdText NOTIFY changed)
    Q_PROPERTY(QVariantList availableSubjects READ availableSubjectsVariant NOTIFY changed)
    READ_PROPERTY(bool, restoring, changed, _restoring)
public:
    explicit ScopeContextViewModel(QObject* parent = nullptr);

    // "scope.<leader>.currentSubjectId" while requests act for a leader, else "scope.currentSubjectId".
    static QString _prefsKey();

    QCoro::Task<void> restoreFromStorage();
    QCoro::Task<void> loadAvailable();
    // An empty id counts as none.
    QCoro::Task<void> setCurrent(std::optional<QString> subjectId);
    std::optional<Subject> currentSubject() const;
    QCoro::Task<Subject> addOperates(std::optional<QString> canonicalId = {}, std::optional<QString> category = {},
                                     std::optional<QString> name = {});
    QCoro::Task<Subject> renameOperates(QString subjectId, QString newName);
    QCoro::Task<void> removeOperates(QString subjectId);

    Q_INVOKABLE void selectSubject(const QString& subjectId) { setCurrent(subjectId); }
    // Forgets the subjects and the current one held in memory (sign-out, another account); a
    // list still loading for the previous account is dropped when it comes.
    void reset();

    const QList<Subject>& availableSubjects() const { return _available; }
    std::optional<QString> currentSubjectId() const { return _currentId; }
    QString currentSubjectIdText() const { return _currentId.value_or(QString()); }
    QVariantList availableSubjectsVariant() const;
    ScopeService& service() { return _service; }

signals:
    void changed();

private:
    QCoro::Task<void> tellOrchestrator(std::optional<QString> subjectId);
    ScopeService _service;
    QList<Subject> _available;
    std::optional<QString> _currentId;
    bool _restoring = false;
    int _account = 0;  // raised by reset()
};
