#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TimedBoostData.h"
#include "game/screens/boosts/ActiveBoost.h"
#include "game/screens/boosts/Boost.h"

namespace orvane {

struct GameContext;
class ProjectCalculator;

// The boosts screen: the running boosts (with "DoubleUp" as a boost without end) and the
// owned boost items ready to activate, or a message when there are neither. Cards are made
// from the two templates and kept for as long as the screen lives.
class BoostsList : public Component {
    ORVANE_COMPONENT(BoostsList, Component)
public:
    // The context's calculator gives the running boosts.
    explicit BoostsList(const GameContext& context) : context_(context) {}

    ObjectTemplate boostPrefab;
    ObjectTemplate activeBoostPrefab;
    Ref<SceneObject> noBoosts;
    Ref<SceneObject> activeBoostsObj;
    Ref<SceneObject> inactiveBoostsObj;
    Ref<SceneObject> activeBoostsContainer;
    Ref<SceneObject> inactiveBoostsContainer;
    const TimedBoostData* boostDataList = nullptr;
    float totalBoostMultiplier = 1;
    Ref<TextLabel> text_TotalMultiplier;  // not shown by this screen
    std::vector<Ref<ActiveBoost>> activeBoosts;
    std::map<std::string, Ref<Boost>> inactiveBoosts;
    bool doubleUpAdded = false;

    void UpdateBoostList();
    void UpdateInactiveBoosts(int32_t scIncrease);
    ActiveBoost* GetNextAvailableActiveBoost();

protected:
    void OnShow() override;
    void OnHide() override { inventoryRefreshed_.Reset(); }
    void OnFrame() override { UpdateBoostList(); }

private:
    ActiveBoost* CreateActiveBoost();
    static bool IsBoostItem(const std::string& itemId);
    ProjectCalculator* Calculator() const;

    const GameContext& context_;
    ScopedConnection inventoryRefreshed_;
};

}  // namespace orvane
