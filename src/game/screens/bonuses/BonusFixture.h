#pragma once

#include <array>
#include <string>

#include "engine/ObjectTemplate.h"
#include "game/screens/bonuses/Bonus.h"
#include "game/screens/bonuses/BonusList.h"
#include "game/screens/bonuses/PhaseBonuses.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {

// One bonus card as the screen authors it: icon, priced button on a child of its own, tick,
// locked marker and the two labels.
struct TestBonusCard {
    Bonus* bonus = nullptr;
    Image* icon = nullptr;
    Button* press = nullptr;
    ButtonWithCost* priced = nullptr;
    SceneObject* tick = nullptr;
    SceneObject* locked = nullptr;
    TextLabel* effect = nullptr;
    TextLabel* level = nullptr;

    TestBonusCard(SceneObject* parent, const GameContext& context, int k) {
        World& world = parent->world();
        SceneObject* root = world.CreateObject("Bonus " + std::to_string(k), parent);
        bonus = root->AddComponent<Bonus>(context);
        icon = root->AddComponent<Image>();
        SceneObject* buttonObject = world.CreateObject("BuyBonus", root);
        press = buttonObject->AddComponent<Button>();
        priced = buttonObject->AddComponent<ButtonWithCost>(context);
        tick = world.CreateObject("tick", root);
        locked = world.CreateObject("locked", root);
        effect = world.CreateObject("text_Effect", root)->AddComponent<TextLabel>();
        level = world.CreateObject("text_Level", root)->AddComponent<TextLabel>();
        bonus->sprite_Local = "local.png";
        bonus->sprite_Global = "global.png";
        bonus->image_Icon = MakeRef(icon);
        bonus->button = MakeRef(priced);
        bonus->tick = MakeRef(tick);
        bonus->locked = MakeRef(locked);
        bonus->text_Effect = MakeRef(effect);
        bonus->text_Level = MakeRef(level);
    }
    bool buttonShown() const { return priced->object().active(); }
};

// A phase row: dim and available looks, number label, bar and four cards; wired while
// inactive, then shown.
struct TestBonusRow {
    PhaseBonuses* row = nullptr;
    SceneObject* preAvailable = nullptr;
    SceneObject* available = nullptr;
    TextLabel* number = nullptr;
    Image* bar = nullptr;
    std::vector<TestBonusCard> cards;

    TestBonusRow(SceneObject& root, const GameContext& context, const PhaseData& phases) {
        World& world = root.world();
        root.SetActive(false);
        row = root.AddComponent<PhaseBonuses>(context);
        row->phaseDataList = &phases;
        preAvailable = world.CreateObject("preAvailable", &root);
        available = world.CreateObject("available", &root);
        number = world.CreateObject("text_PhaseNumber", &root)->AddComponent<TextLabel>();
        bar = world.CreateObject("bar", available)->AddComponent<Image>();
        row->preAvailable = MakeRef(preAvailable);
        row->available = MakeRef(available);
        row->text_PhaseNumber = MakeRef(number);
        row->bar = MakeRef(bar);
        for (int k = 0; k < kBonusesPerPhase; ++k) {
            cards.emplace_back(available, context, k);
            row->bonuses[static_cast<size_t>(k)] = MakeRef(cards.back().bonus);
        }
        root.SetActive(true);
    }
};

class BonusFixture : public PhaseFixture {
protected:
    // Phase n's bonus k at this level and price, multiplying the phase's output.
    void SetBonus(int n, int k, int32_t level, double cost, float multiplier = 2,
                  bool global = false) {
        BonusData& b = Data(n).bonuses[static_cast<size_t>(k)];
        b = BonusData{level, cost, global, MultiplierType::Output, multiplier};
    }
    TestBonusRow Row(int n) {
        TestBonusRow row(*world->CreateObject("Row " + std::to_string(n)), context(), phases);
        row.row->Init(n);
        return row;
    }
    ObjectTemplate RowTemplate() {
        return ObjectTemplate("PhaseBonuses",
                              [this](SceneObject& root) { TestBonusRow(root, context(), phases); });
    }
    bool Bought(int n, int k) { return Saved(n).bonusesPurchased[static_cast<size_t>(k)]; }
};

}  // namespace orvane
