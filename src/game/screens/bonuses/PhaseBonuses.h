#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/data/PhaseData.h"
#include "game/kit/look/ColourSetter.h"
#include "game/state/SaveRecords.h"

namespace orvane {

struct GameContext;
class Bonus;
class PlayerSaveData;

// The row of one phase on the bonuses screen: a dim look until the phase is bought, then a
// bar filling towards the four bonus levels and the four bonus cards.
class PhaseBonuses : public Component {
    ORVANE_COMPONENT(PhaseBonuses, Component)
public:
    // The row reads the context's player state.
    explicit PhaseBonuses(const GameContext& context) : context_(context) {}

    Ref<SceneObject> preAvailable;
    Ref<SceneObject> available;
    bool isAvailable = false;
    // The authored balance; must outlive the row.
    const PhaseData* phaseDataList = nullptr;
    const SinglePhaseData* phaseData = nullptr;
    Ref<TextLabel> text_PhaseNumber;
    int32_t phaseNumber = 1;
    Ref<ColourSetter> colourSetter;
    // Filled by GetFill.
    Ref<Image> bar;
    // Card k shows bonus k.
    std::array<Ref<Bonus>, kBonusesPerPhase> bonuses;
    float timeSinceLastUpdate = 0;
    // Where the four bonus markers sit along the bar, as fill amounts.
    std::array<float, kBonusesPerPhase> levelPositions{0.0804f, 0.3869f, 0.6935f, 1.0f};

    PhaseSaveData& phaseSaveData() const;

    // Refused with an error line when the balance does not have phase n.
    void Init(int32_t phaseNumber);
    void SetAvailable(bool isAvailable);
    void UpdateDisplay();
    // The bar's fill for the phase's level; above 1 past the last bonus level.
    float GetFill() const;
    void PurchaseAllAvailable();

protected:
    void OnShow() override;
    void OnFrame() override;

private:
    const GameContext& context_;
    bool initialised_ = false;
};

}  // namespace orvane
