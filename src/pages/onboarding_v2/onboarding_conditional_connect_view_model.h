#pragma once
// The walker's conditional-connect step: the connections the picked outcomes still lack (gaps).
// A native gap connects through the browser; an assisted one asks a specialist for help after a
// confirmation. Gaps sharing a satisfy group need one connected member. "Continue" or "Skip for
// now" commits the connected providers and goes back to the walker; with no gaps the page commits
// an empty answer by itself, and a failure of that shows the error view with "Retry". One request
// of the page runs at a time (the kit's busy flag).
#include "models/onboarding/onboarding_connect_models.h"
#include "pages/onboarding_v2/walker_connect_step_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingConditionalConnectViewModel : public WalkerConnectStepViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One row per gap: id, provider, assisted, category, name, color, asset, hasChrome, neutral,
    // rationale, chips, connected, covered, connecting, requested, requesting.
    Q_PROPERTY(RecordListModel* gaps READ gaps CONSTANT)
    COMPUTED_PROPERTY(bool, canContinue, changed)
public:
    static inline const QString loadFailure = QStringLiteral("We couldn't pull up the accounts you still need to connect.");
    static inline const QString connectFailure = QStringLiteral("Couldn't connect. Try again.");
    static inline const QString requestFailure = QStringLiteral("Couldn't send the request. Try again.");

    explicit OnboardingConditionalConnectViewModel(QObject* parent = nullptr);

    RecordListModel* gaps() { return &_rows; }

    Q_INVOKABLE void bootstrap();
    Q_INVOKABLE void connectProvider(const QString& provider);
    // The category of an assisted gap, or "" when it has none.
    Q_INVOKABLE void requestAssisted(const QString& category);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skip();

    QCoro::Task<void> bootstrapTask();

protected:
    QCoro::Task<void> rereadConnections(Alive alive) override;

private:
    void rebuildRows(bool reset);
    void commit(bool skipped, bool emptyAnswer);

    RecordListModel _rows{QStringLiteral("id"),
                          {QStringLiteral("provider"), QStringLiteral("assisted"), QStringLiteral("category"),
                           QStringLiteral("name"), QStringLiteral("color"), QStringLiteral("asset"), QStringLiteral("hasChrome"),
                           QStringLiteral("neutral"), QStringLiteral("rationale"), QStringLiteral("chips"),
                           QStringLiteral("connected"), QStringLiteral("covered"), QStringLiteral("connecting"),
                           QStringLiteral("requested"), QStringLiteral("requesting")}};
    QList<ConditionalConnectionGap> _gaps;
    QHash<QString, bool> _connectionMap;
    QString _connecting;
    std::optional<QString> _requesting;
    QSet<QString> _requested;
};
