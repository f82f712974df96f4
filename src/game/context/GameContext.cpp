/*
 * Supplies the real session, whose ownership query goes to PlayfabUtils on each call.
 */
#include "game/context/GameContext.h"

#include "game/session/PlayfabUtils.h"

namespace orvane {

GameSession GameSession::Backend() {
    return {.itemOwned = [](const std::string& itemId) { return PlayfabUtils::ItemOwned(itemId); }};
}

}  // namespace orvane
