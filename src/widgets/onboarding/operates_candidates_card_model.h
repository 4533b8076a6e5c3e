#pragma once
// The question of the research page which places or constituencies the research found to track:
// every candidate starts selected, a tap toggles one, "Track these" adds the selected ones in
// their order as operated subjects of the current scope (by canonical id, else by name and the
// card's category), "Decide later" sends nothing. A failed save keeps what was added: a new press
// adds only the candidates not yet added.
#include "models/onboarding/walker_models.h"
#include "view_models/async_view_model.h"
#include "view_models/scope_context_view_model.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OperatesCandidatesCardModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // {categoryHint, discoveryMode, state, candidates: [{name, canonicalId}]}.
    Q_PROPERTY(QVariantMap candidates READ candidatesMap WRITE setCandidatesMap NOTIFY changed)
    // The subjects' owner; the app's when none is given.
    Q_PROPERTY(ScopeContextViewModel* scopeContext READ scopeContext WRITE setScopeContext NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // {name, selected} per candidate, in list order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canTrack READ canTrack NOTIFY changed)
    Q_PROPERTY(QString trackLabel READ trackLabel NOTIFY changed)
public:
    static inline const QString saveFailure = QStringLiteral("Sorry — couldn't save those. Try again?");

    explicit OperatesCandidatesCardModel(QObject* parent = nullptr);

    QVariantMap candidatesMap() const { return _map; }
    void setCandidatesMap(const QVariantMap& map);
    void setCandidates(const OperatesCandidates& candidates);
    ScopeContextViewModel* scopeContext() const { return _scope.data(); }
    void setScopeContext(ScopeContextViewModel* scope);
    QString heading() const { return headingOf(_candidates); }
    QVariantList chips() const;
    bool saving() const { return busy() || _done; }
    bool canTrack() const { return !saving() && !_selected.isEmpty(); }
    QString trackLabel() const { return saving() ? QStringLiteral("Saving…") : QStringLiteral("Track these"); }
    // The selected indices in the order they were selected.
    const QList<int>& selected() const { return _selected; }

    Q_INVOKABLE void toggle(int index);
    Q_INVOKABLE void commit();
    Q_INVOKABLE void dismiss();

    static QString headingOf(const OperatesCandidates& candidates);
    static QString pluralNoun(const QString& categoryHint);
    static QString singularNoun(const QString& categoryHint);

    // Adds one operated subject; the default goes through the scope context. Tests replace it.
    std::function<QCoro::Task<void>(OperatesCandidate candidate, QString categoryHint)> addOperates;

signals:
    void changed();
    void committed();
    void dismissed();

private:
    QCoro::Task<void> commitTask();

    QVariantMap _map;
    OperatesCandidates _candidates;
    QPointer<ScopeContextViewModel> _scope;
    QList<int> _selected;
    QSet<int> _added;
    bool _done = false;
};
