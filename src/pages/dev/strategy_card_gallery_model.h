#pragma once
// The strategy-card gallery's state: which built-in draft is chosen, and the card model that shows
// it. Each choice, the current one again included, makes a new card model, so whatever the card
// keeps of its own (an opened action line) starts afresh. The card's buttons reach no service: the
// page answers them with a short snack bar.
#include "view_models/approvals/strategy_draft_card_model.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class StrategyCardGalleryModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY selectionChanged)  // trimmed; empty: no note box
    Q_PROPERTY(StrategyDraftCardModel* card READ card NOTIFY selectionChanged)
public:
    explicit StrategyCardGalleryModel(QObject* parent = nullptr);

    QStringList labels() const;
    int selectedIndex() const { return _selected; }
    QString notes() const;
    StrategyDraftCardModel* card() const { return _card; }

    // An index outside the fixtures changes nothing.
    Q_INVOKABLE void select(int index);

signals:
    void selectionChanged();

private:
    int _selected = 0;
    QPointer<StrategyDraftCardModel> _card;
};
