#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/data/PhaseData.h"

namespace orvane {

struct GameContext;
class PlayerSaveData;
class ProjectCalculator;
class ProjectHeartbeat;

// Taps on the main window pay currency while a tapping ability runs: each paying press is
// worth a second of the project's potential output times the ability factor and the boosts,
// with that value refreshed at most once a second. At most four presses pay per frame, so a
// burst of fingers cannot multiply the ability. Presses reach it through the pointer on its
// object or any object below without a handler of its own.
class MainTapHandler : public Component, public PointerHandler {
    ORVANE_COMPONENT(MainTapHandler, Component)
public:
    // The context's player state is credited, its calculator prices the taps.
    explicit MainTapHandler(const GameContext& context) : context_(context) {}

    // Template whose root carries a BonusAmountDisplay; made at top level per paying press.
    ObjectTemplate bonusDisplayPrefab;
    // Kept with the window's wiring; the handler reads neither.
    const PhaseData* phaseDataList = nullptr;
    Ref<ProjectHeartbeat> projectHeartbeat;
    double mainAmount = 0;
    float boostMultiplier = 1;
    float timeSinceLastAmount = 0;
    int32_t pressedCount = 0;

    // A press at this point in canvas (world) units.
    void Pressed(Vector2 worldPoint);
    void AddCurrency(float tapMultiplier, Vector2 worldPoint);
    void AddBonusDisplay(double amount, Vector2 worldPoint);

    PointerHandler* pointerHandler() override { return this; }
    bool OnPress(const PointerData& data) override;

protected:
    void OnFrame() override;

private:
    PlayerSaveData& saveData() const;
    ProjectCalculator* calculator() const;

    const GameContext& context_;
};

}  // namespace orvane
