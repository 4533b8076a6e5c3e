#pragma once
// The question of the research page which places or constituencies the research found to track:
// every candidate starts selected, a tap toggles one, "Track these" adds the selected ones in
// their order as operated subjects of the current scope (by canonical id, else by name and the
// card's category), "Decide later" sends nothing. A failed save keeps what was added: a new press
// adds only the candidates not yet added. One the service has operated already counts as added.
#include "core/qml_properties.h"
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
    WRITE_PROPERTY(ScopeContextViewModel*, scopeContext, setScopeContext, changed, _scope.data())
    READ_PROPERTY(QString, heading, changed, headingOf(_candidates))
    // {name, selected} per candidate, in list order.
    COMPUTED_PROPERTY(QVariantList, chips, changed)
    READ_PROPERTY(bool, saving, changed, busy() || _done)
    READ_PROPERTY(bool, canTrack, changed, !saving() && !_selected.isEmpty())
    READ_PROPERTY(QString, trackLabel, changed, saving() ? QStringLiteral("Saving…") : QStringLiteral("Track these"))
public:
    static inline const QString saveFailure = QStringLiteral("Sorry — couldn't save those. Try again?");

    explicit OperatesCandidatesCardModel(QObject* parent = nullptr);

    QVariantMap candidatesMap() const { return _map; }
    void setCandidatesMap(const QVariantMap& map);
    void setCandidates(const OperatesCandidates& candidates);
    void setScopeContext(ScopeContextViewModel* scope);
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
