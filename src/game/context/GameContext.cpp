#include "game/context/GameContext.h"

#include "game/session/PlayfabUtils.h"

namespace orvane {

GameSession GameSession::Backend() {
    return {.currentTime = [] { return PlayfabUtils::currentTime(); },
            .itemOwned = [](const std::string& itemId) { return PlayfabUtils::ItemOwned(itemId); }};
}

}  // namespace orvane
