#pragma once
// A list page with a menu on each row, whose service answers the whole list at once: one page,
// no more after it. One action runs at a time, every row's menu disabled meanwhile; the
// destructive choice asks first; after a success the toast, then the whole list loads again. A
// page's view model derives from it, hands in how its rows are read and says what each menu item
// does (RowActions gives the items, the quoted name and the toasts).
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"
#include "widgets/pagination/paginated_list_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class RowMenuListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("base of the list pages with a row menu")
    CONSTANT_PROPERTY(PaginatedListController*, list, _pages)
    READ_PROPERTY(QVariantList, rows, changed, _pages->rows()->rows())
public:
    static inline const QString loadFailedText = QStringLiteral("Something went wrong.");

    // The question the destructive choice asks (the page's dialog); tests hand in their own.
    using Confirm = std::function<QCoro::Task<std::optional<bool>>(QString title, QString body)>;
    void setConfirmForTesting(Confirm confirm) { _confirm = std::move(confirm); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void refresh();
    // A menu item chosen on the row of `id`.
    Q_INVOKABLE void choose(const QString& id, const QString& action) { perform(id, action); }
    virtual QCoro::Task<void> perform(QString id, QString action) = 0;

signals:
    void changed();

protected:
    // Every row of the list, as the page shows them; it throws when the list was not read.
    using Rows = std::function<QCoro::Task<QVariantList>()>;
    RowMenuListViewModel(Rows rows, QObject* parent);
    QCoro::Task<void> reloadAfterAction() override;

    Confirm _confirm;

private:
    PaginatedListController* _pages;
};
