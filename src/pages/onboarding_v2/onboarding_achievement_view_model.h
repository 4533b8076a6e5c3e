#pragma once
// The walker's achievement-proposal step: the outcomes the walker proposes, all ticked at first,
// the "Be my Chief of Staff" switch over them, and the commit of the ticked types (or a skip)
// before the walker again. With no proposals the page skips the step by itself.
#include "core/qml_properties.h"
#include "models/onboarding/onboarding_connect_models.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingAchievementViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One row per proposal: id (its position), title, rationale, dot ("green", "orange" or ""),
    // ticked.
    Q_PROPERTY(RecordListModel* proposals READ proposals CONSTANT)
    READ_PROPERTY(bool, allPicked, changed, _allPicked)
    READ_PROPERTY(bool, saving, changed, busy())
    READ_PROPERTY(bool, canContinue, changed, !loading() && !busy() && !_picked.isEmpty())
    COMPUTED_PROPERTY(QString, intro, changed)
    COMPUTED_PROPERTY(QString, bmeaLine, changed)
    READ_PROPERTY(QString, saveError, changed, _saveFailed ? saveFailure : QString())
public:
    static inline const QString loadFailure = QStringLiteral("We couldn't load the outcomes we'd pitch to you.");
    static inline const QString saveFailure = QStringLiteral("Couldn't save your picks. Try again in a moment.");

    explicit OnboardingAchievementViewModel(QObject* parent = nullptr);

    RecordListModel* proposals() { return &_rows; }
    // The types a "Continue" now commits.
    QStringList picks() const;

    Q_INVOKABLE void bootstrap();
    Q_INVOKABLE void toggleProposal(int index, bool ticked);
    Q_INVOKABLE void toggleBmea(bool ticked);
    Q_INVOKABLE void continueStep();
    Q_INVOKABLE void skip();

    QCoro::Task<void> bootstrapTask();

    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

signals:
    void changed();

private:
    void rebuildRows(bool reset);
    QCoro::Task<void> commitTask(QStringList picks, bool skipped);

    RecordListModel _rows{
        QStringLiteral("id"),
        {QStringLiteral("title"), QStringLiteral("rationale"), QStringLiteral("dot"), QStringLiteral("ticked")}};
    QList<AchievementProposalEntry> _proposals;
    QList<int> _picked;  // in the order ticked
    bool _allPicked = true;
    bool _saveFailed = false;
    Navigate _navigate;
};
