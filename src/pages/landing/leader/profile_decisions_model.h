#pragma once
// The leader profile's decisions card: the first page of three standing decisions, of which two
// show; loaded once per page. A failed read is the view model's error, never an empty list.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

struct Decision;

class ProfileDecisionsModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // {id, status, active, priority, description, condition, action} for the first two.
    READ_PROPERTY(QVariantList, previews, changed, _previews)
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your decisions just now. Please try again.");
    explicit ProfileDecisionsModel(QObject* parent = nullptr);
    Q_INVOKABLE void start() { auto task = loadDecisions(); }
    QCoro::Task<void> loadDecisions();
    static QVariantMap previewOf(const Decision& decision);

signals:
    void changed();

private:
    QVariantList _previews;
};
