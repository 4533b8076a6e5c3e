#include "theme/logic/intro_card_state.h"

#include "services/preferences.h"

void IntroCardState::setCardId(const QString& id)
{
    if (id == _id && _known)
        return;
    _id = id;
    try {
        _dismissed = Preferences::instance().getBool(prefsKey(id)).value_or(false);
    } catch (...) {
        _dismissed = false;  // a store that cannot be read shows the card
    }
    _known = true;
    emit changed();
}

void IntroCardState::dismiss()
{
    _dismissed = true;
    emit changed();
    try {
        Preferences::instance().setBool(prefsKey(_id), true);
    } catch (...) {
        // Hidden on this page only; shown again next time.
    }
}
