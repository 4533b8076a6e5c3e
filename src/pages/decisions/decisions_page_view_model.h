#pragma once
// "/decisions": the standing decisions by status, 25 a page, each row with its ranked options. A
// user with "mandates_management" removes an option (after a question); the row shows the rest
// at once, and a refusal puts back the options the service last confirmed. One removal at a
// time per decision: its row is busy until the answer.
#include "core/qml_properties.h"
#include "models/decision.h"
#include "repositories/decision_repository.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "widgets/mixins/screen_context_mixins.h"

class DecisionsPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(QString, filter, filterChanged, _filter)
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    CONSTANT_PROPERTY(bool, canManage, _canManage)
    COMPUTED_PROPERTY(QString, emptyTitle, filterChanged)
    COMPUTED_PROPERTY(QString, emptyText, filterChanged)
public:
    static constexpr int pageSize = 25;
    static inline const QString addSeed = QStringLiteral("I'd like to add a decision — ");

    explicit DecisionsPageViewModel(QObject* parent = nullptr);

    QList<Decision> loaded() const { return _loaded; }

    Q_INVOKABLE void start();
    // "", "ACTIVE", "PAUSED" or "COMPLETED"; the chip already chosen does nothing.
    Q_INVOKABLE void setFilter(const QString& status);
    Q_INVOKABLE void refresh() { _pages->refresh(); }
    Q_INVOKABLE void removeOption(const QString& decisionId, int index);
    Q_INVOKABLE void openDecision(const QString& decisionId);
    Q_INVOKABLE void addDecision();
    Q_INVOKABLE void bindScreenContext(ScreenContextRegistrar* registrar);

signals:
    void filterChanged();
    void pushRoute(const QString& location);

protected:
    // A decision changed elsewhere: its row read again (dropped when it left this filter).
    QCoro::Task<std::optional<QVariant>> fetchRow(RecordListModel* list, QString id) override;
    QCoro::Task<void> reloadAfterAction() override;

private:
    std::shared_ptr<DecisionRepository> _repository;
    PaginatedListController* _pages;
    QString _filter;
    bool _canManage = true;
    QList<Decision> _loaded;
    // The options each decision's row shows as the service last confirmed them.
    QHash<QString, QList<DecisionAction>> _confirmed;
};
