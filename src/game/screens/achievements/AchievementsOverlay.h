#pragma once

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "game/data/AchievementData.h"

namespace orvane {

// The achievements screen: one row per achievement, built afresh each time it opens.
class AchievementsOverlay : public Component {
    ORVANE_COMPONENT(AchievementsOverlay, Component)
public:
    const AchievementsData* achievementsData = nullptr;
    Ref<SceneObject> container;
    ObjectTemplate achievementPrefab;

protected:
    void OnCreate() override;
};

}  // namespace orvane
