#pragma once
// The strategy-card gallery's state: which built-in draft is chosen, and the card model that shows
// it. Each choice, the current one again included, makes a new card model, so whatever the card
// keeps of its own (an opened action line) starts afresh. The card's buttons reach no service: the
// page answers them with a short snack bar.
#include "core/qml_properties.h"
#include "view_models/approvals/strategy_draft_card_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class StrategyCardGalleryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    READ_PROPERTY(int, selectedIndex, selectionChanged, _selected)
    Q_PROPERTY(QString notes READ notes NOTIFY selectionChanged)  // trimmed; empty: no note box
    READ_PROPERTY(StrategyDraftCardModel*, card, selectionChanged, _card)
public:
    explicit StrategyCardGalleryModel(QObject* parent = nullptr);

    QStringList labels() const;
    QString notes() const;

    // An index outside the fixtures changes nothing.
    Q_INVOKABLE void select(int index);

signals:
    void selectionChanged();

private:
    int _selected = 0;
    QPointer<StrategyDraftCardModel> _card;
};
