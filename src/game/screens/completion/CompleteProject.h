#pragma once

#include "core/GameEvent.h"
#include "game/kit/ProjectListCard.h"

namespace orvane {

// The completion card after phase `completionAfterPhase`: once that phase is unlocked the
// player pays `costToComplete` to complete the project, which marks it complete (saved at
// once), raises onCompletedEvent and cheers. A complete project never shows the card.
class CompleteProject : public ProjectListCard {
    ORVANE_COMPONENT(CompleteProject, ProjectListCard)
public:
    using ProjectListCard::ProjectListCard;

    GameEvent* onCompletedEvent = nullptr;

    void Init(const SingleProjectData& data) override;

protected:
    bool BecameAvailable() override;
    void OnPurchased() override;
};

}  // namespace orvane
