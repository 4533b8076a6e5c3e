#pragma once
// The strategy drafts the strategy-card gallery shows, typed out in code: each a chip label, the
// draft itself and a note on what it exercises in the chat's ratification card. Built on first use
// and kept for the life of the process.
#include "models/chat_substrate_contract.h"

#include <QList>
#include <QString>

namespace StrategyCardGallery {

struct Fixture {
    QString label;
    StrategyDraftPayloadV1 payload;
    QString notes;
};

const QList<Fixture>& fixtures();

}  // namespace StrategyCardGallery
