#pragma once
// The capability picker page: it hosts the picker card for the walker's module-picker step and
// commits what the card hands back. One commit at a time; after a commit that went through the
// page stays committed (the card ignores input) while it leaves for the walker.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ModulePickerPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    READ_PROPERTY(bool, committing, committingChanged, busy() || _committed)
    // The card's descriptor: module "module-picker", substep "picker", multi-select, no configuration.
    Q_PROPERTY(QVariantMap descriptor READ descriptor CONSTANT)
public:
    static inline const QString commitFailure = QStringLiteral("Couldn't save your selections. Please try again.");
    explicit ModulePickerPageViewModel(QObject* parent = nullptr);

    QVariantMap descriptor() const;
    Q_INVOKABLE void commit(const QVariantMap& editedOutputs);
    QCoro::Task<bool> commitTask(QVariantMap editedOutputs);

    using Navigate = std::function<void(const QString& location)>;
    void setNavigate(Navigate navigate) { _navigate = std::move(navigate); }

signals:
    void committingChanged();

private:
    bool _committed = false;
    Navigate _navigate;
};
