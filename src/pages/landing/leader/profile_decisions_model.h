#pragma once
// The leader profile's decisions card: the first page of three standing decisions, of which two
// show; loaded once per page. A failed read is the view model's error, never an empty list.
#include "pages/landing/leader/first_page_previews_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

struct Decision;

// `previews`: {id, status, active, priority, description, condition, action} for the first two.
class ProfileDecisionsModel : public FirstPagePreviewsModel {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString loadFailedText = QStringLiteral("I couldn't load your decisions just now. Please try again.");
    explicit ProfileDecisionsModel(QObject* parent = nullptr);
    Q_INVOKABLE void start() { auto task = loadDecisions(); }
    QCoro::Task<void> loadDecisions();
    static QVariantMap previewOf(const Decision& decision);
};
