#pragma once

#include <utility>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/rules/DisasterRewards.h"
#include "game/screens/disasters/DisasterState.h"

namespace orvane {

struct GameContext;
class Disaster;

// The relief screen: three missions on offer, the one running, or the wait for new offers
// after a collection; it shows a collection's rewards one by one.
class DisasterReliefOverlay : public Component {
    ORVANE_COMPONENT(DisasterReliefOverlay, Component)
public:
    // Offers and the running mission live in the context's player state.
    explicit DisasterReliefOverlay(const GameContext& context) : context_(context) {}

    ObjectTemplate disasterPrefab;
    Ref<SceneObject> disasterContainer;
    Ref<SceneObject> state_Begin;
    Ref<SceneObject> state_NoneAvailable;
    Ref<SceneObject> state_InProgress;
    Ref<SceneObject> state_Completed;
    Ref<SceneObject> state_Collected;
    ObjectTemplate rewardOverlayPrefab;
    const DisasterData* disasterData = nullptr;
    // The countries not yet on a card; every opening starts again from the data.
    static inline std::vector<CountryAndDisasters> countriesCopy;
    DisastersState state = DisastersState::NotSet;
    bool waitingToPopulate = false;

    void Populate();
    void WaitToPopulate();
    void SetState(DisastersState newState);
    void UpdateMainText();
    void DisplayRewards(const std::vector<Reward>& rewards);

    // The cards on screen, oldest first.
    std::vector<Disaster*> Cards() const;

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    void AddCard(int32_t seed, bool isActiveDisaster);

    const GameContext& context_;
    bool shownBefore_ = false;
    std::vector<std::pair<Ref<Disaster>, ScopedConnection>> cards_;
};

}  // namespace orvane
