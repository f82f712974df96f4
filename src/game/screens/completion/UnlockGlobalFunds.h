#pragma once

#include "game/data/PhaseData.h"
#include "game/kit/ProjectListCard.h"

namespace orvane {

// The card after phase `globalAfterPhase` that makes the project's funds global: once that
// phase is unlocked the player buys it at that phase's level-up price from level 25, and
// from then on purchases here may draw on every project's balance. A global project never
// shows it.
class UnlockGlobalFunds : public ProjectListCard {
    ORVANE_COMPONENT(UnlockGlobalFunds, ProjectListCard)
public:
    static constexpr int32_t kPriceLevel = 25;

    using ProjectListCard::ProjectListCard;

    const PhaseData* phaseDataList = nullptr;

    void Init(const SingleProjectData& data) override;

protected:
    bool BecameAvailable() override;
    void OnPurchased() override;
};

}  // namespace orvane
