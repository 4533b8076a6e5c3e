/*
 * Turns a chosen index into the notes and a fresh card model, both read from the shared fixture
 * list. The constructor selects the first draft, so a card exists before the page binds.
 */
#include "pages/dev/strategy_card_gallery_model.h"

#include "pages/dev/strategy_card_gallery_fixtures.h"
#include "view_models/approvals/strategy_draft_card_model.h"

using StrategyCardGallery::fixtures;

StrategyCardGalleryModel::StrategyCardGalleryModel(QObject* parent) : QObject(parent) { select(0); }

QStringList StrategyCardGalleryModel::labels() const
{
    QStringList out;
    for (const auto& f : fixtures())
        out << f.label;
    return out;
}

QString StrategyCardGalleryModel::notes() const { return fixtures().value(_selected).notes.trimmed(); }

void StrategyCardGalleryModel::select(int index)
{
    if (index < 0 || index >= fixtures().size())
        return;
    _selected = index;
    // The card shown until now still binds to its model until the new one reaches it.
    if (_card)
        _card->deleteLater();
    _card = new StrategyDraftCardModel(this);
    _card->showDraft(fixtures().at(index).payload);
    // Emitted last, so whoever reacts to it finds the new index, notes and card together.
    emit selectionChanged();
}
