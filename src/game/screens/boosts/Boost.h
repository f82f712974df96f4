#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TimedBoostData.h"
#include "game/kit/look/AlphaSetter.h"
#include "game/kit/look/ColourSetter.h"
#include "platform/backend/BackendModels.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;

// A boost factor as the cards show it: "x2", "x1.5".
std::string MultiplierText(float multiplier);

// The card of one owned boost item that has not been activated yet: its length, factor and
// uses left, and the button that spends one use at the backend to start the boost.
class Boost : public Component {
    ORVANE_COMPONENT(Boost, Component)
public:
    // Started boosts go to the context's player state.
    explicit Boost(const GameContext& context) : context_(context) {}

    Ref<TextLabel> text_Time;
    Ref<TextLabel> text_Multiplier;
    Ref<TextLabel> text_Count;
    Ref<Button> button_Activate;
    Ref<ColourSetter> colourSetter;
    Ref<Image> image_Icon;
    AlphaSetter alphaSetter;
    // Shown instead of the button while the backend is asked.
    Ref<SceneObject> loading;
    int32_t boostIndex = 0;
    const TimedBoostData* boostList = nullptr;
    const SingleTimedBoostData* boostData = nullptr;
    std::optional<backend::ItemInstance> item;
    bool waiting = false;
    // Optional: a message box telling the player that the activation failed.
    ObjectTemplate errorMessagePrefab;

    void Init(const backend::ItemInstance& instance);
    void UpdateCountDisplay(int32_t count);
    void SetWaiting(bool w);
    void OnClickActivate();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

private:
    void OnRefreshedInventory();
    void OnConsumeFailed();
    PlayerSaveData& SaveData();

    const GameContext& context_;
    ScopedConnection activateClicked_;
    ScopedConnection inventoryRefreshed_;
};

}  // namespace orvane
