/*
 * Sets the label once at start, to empty text when no player id is known.
 */
#include "game/screens/startup/PlayfabIDDisplay.h"

#include "game/session/PlayfabUtils.h"

namespace orvane {

void PlayfabIDDisplay::OnStart() {
    if (TextLabel* text = text_ID.Get()) {
        const std::string& id = PlayfabUtils::loggedInPlayerID;
        text->SetText(id.empty() ? std::string() : "Player ID: " + id);
    }
}

}  // namespace orvane
