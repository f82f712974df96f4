#pragma once

#include <array>
#include <string>

#include "engine/ObjectTemplate.h"
#include "game/screens/bonuses/Bonus.h"
#include "game/screens/bonuses/BonusList.h"
#include "game/screens/bonuses/BonusScreens.h"
#include "game/screens/bonuses/PhaseBonuses.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {

// A part below root: the object at path, or its component of type T; a test failure when
// the template did not make it.
inline SceneObject* PartOf(SceneObject* root, const std::string& path) {
    SceneObject* part = root->Find(path);
    EXPECT_NE(part, nullptr) << path;
    return part;
}
template <class T>
T* PartOf(SceneObject* root, const std::string& path) {
    SceneObject* part = PartOf(root, path);
    T* component = part != nullptr ? part->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
}

// One bonus card of a row the game's template built: icon, priced button, tick, locked
// cover and the two labels.
struct TestBonusCard {
    Bonus* bonus = nullptr;
    Image* icon = nullptr;
    Button* press = nullptr;
    ButtonWithCost* priced = nullptr;
    SceneObject* tick = nullptr;
    SceneObject* locked = nullptr;
    TextLabel* effect = nullptr;
    TextLabel* level = nullptr;

    explicit TestBonusCard(SceneObject* root) {
        bonus = root->GetComponent<Bonus>();
        icon = PartOf<Image>(root, "Face/image_Icon");
        press = PartOf<Button>(root, "Face/button_Buy");
        priced = PartOf<ButtonWithCost>(root, "Face/button_Buy");
        tick = PartOf(root, "Face/tick");
        locked = PartOf(root, "locked");
        effect = PartOf<TextLabel>(root, "Face/text_Effect");
        level = PartOf<TextLabel>(root, "Face/text_Level");
    }
    bool buttonShown() const { return priced->object().active(); }
};

// A phase row as the game's template builds it: dim and available looks, number label, bar
// and four cards.
struct TestBonusRow {
    PhaseBonuses* row = nullptr;
    SceneObject* preAvailable = nullptr;
    SceneObject* available = nullptr;
    TextLabel* number = nullptr;
    Image* bar = nullptr;
    std::vector<TestBonusCard> cards;

    explicit TestBonusRow(SceneObject& root) {
        row = root.GetComponent<PhaseBonuses>();
        preAvailable = PartOf(&root, "Face/preAvailable");
        available = PartOf(&root, "Face/available");
        number = PartOf<TextLabel>(&root, "Face/text_PhaseNumber");
        bar = PartOf<Image>(&root, "Face/available/Bar/bar");
        for (int k = 1; k <= kBonusesPerPhase; ++k) {
            cards.emplace_back(PartOf(&root, "Face/available/Cards/Bonus " + std::to_string(k)));
        }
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
    ObjectTemplate RowTemplate() { return PhaseBonusesTemplate(context()); }
    TestBonusRow Row(int n) {
        TestBonusRow row(*world->CreateFromTemplate(RowTemplate()));
        row.row->Init(n);
        return row;
    }
    bool Bought(int n, int k) { return Saved(n).bonusesPurchased[static_cast<size_t>(k)]; }
};

}  // namespace orvane
