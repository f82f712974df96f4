/*
 * Shows the player ID known at start in a label, or an empty text without one; OnStart does not
 * wait for a login.
 */
#include "online/PlayfabIDDisplay.h"

#include "online/PlayfabUtils.h"

namespace orvane {

void PlayfabIDDisplay::OnStart() {
    if (TextLabel* text = text_ID.Get()) {
        const std::string& id = PlayfabUtils::loggedInPlayerID;
        text->SetText(id.empty() ? std::string() : "Player ID: " + id);
    }
}

}  // namespace orvane
