#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/screens/abilities/HelperAbility.h"
#include "game/screens/abilities/HelperAbilityContainer.h"
#include "game/screens/abilities/HelperAbilityIcon.h"
#include "game/screens/abilities/HelperAbilityList.h"
#include "game/screens/abilities/HelperLevelDisplay.h"
#include "game/screens/phases/HelperOverlay.h"
#include "game/screens/phases/HelperSection.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {

// An ability control with its icon, built under parent; the icon's coloured picture is the
// radial mask, as the screens author it.
struct TestAbility {
    HelperAbility* control = nullptr;
    HelperAbilityIcon* icon = nullptr;
    Image* colourIcon = nullptr;
    Image* greyIcon = nullptr;
    TextLabel* factor = nullptr;
    TextLabel* unlockedAt = nullptr;
    TextLabel* name = nullptr;
    TextLabel* description = nullptr;
    TextLabel* cooldown = nullptr;
    Button* press = nullptr;
    Image* body = nullptr;
    Image* buttonFace = nullptr;

    TestAbility(World& world, SceneObject* parent, const GameContext& context) {
        SceneObject* root = world.CreateObject("Ability", parent);
        body = root->AddComponent<Image>();
        SceneObject* iconObject = world.CreateObject("Icon", root);
        greyIcon = world.CreateObject("image_IconGrey", iconObject)->AddComponent<Image>();
        colourIcon = world.CreateObject("image_Icon", iconObject)->AddComponent<Image>();
        colourIcon->fillMethod = FillMethod::Radial;
        factor = world.CreateObject("text_Multiplier", iconObject)->AddComponent<TextLabel>();
        icon = iconObject->AddComponent<HelperAbilityIcon>(context);
        icon->image_Icon = MakeRef(colourIcon);
        icon->image_IconGrey = MakeRef(greyIcon);
        icon->text_Multiplier = MakeRef(factor);
        icon->fillMask = MakeRef(colourIcon);
        auto label = [&](const char* n) {
            return world.CreateObject(n, root)->AddComponent<TextLabel>();
        };
        unlockedAt = label("text_UnlockedAt");
        name = label("text_AbilityName");
        description = label("text_AbilityDescription");
        cooldown = label("text_CooldownTime");
        SceneObject* buttonObject = world.CreateObject("button_ActivateAbility", root);
        buttonFace = buttonObject->AddComponent<Image>();
        press = buttonObject->AddComponent<Button>();
        control = root->AddComponent<HelperAbility>(context);
        control->abilityIcon = MakeRef(icon);
        control->text_UnlockedAt = MakeRef(unlockedAt);
        control->text_AbilityName = MakeRef(name);
        control->text_AbilityDescription = MakeRef(description);
        control->text_CooldownTime = MakeRef(cooldown);
        control->button_ActivateAbility = MakeRef(press);
        control->fillMask = MakeRef(colourIcon);
        control->alphaSetter.toFade = {MakeRef<Graphic>(body)};
        control->buttonAlphaSetter.toFade = {MakeRef<Graphic>(buttonFace)};
        control->buttonMaskAlphaSetter.toFade = {MakeRef<Graphic>(greyIcon)};
    }
};

// The hire-and-train screen with ten level steps, wired while inactive, then shown.
struct TestOverlay {
    SceneObject* root = nullptr;
    HelperOverlay* overlay = nullptr;
    PricedButton* hire = nullptr;
    PricedButton* train = nullptr;
    TextLabel* tutorial = nullptr;
    TextLabel* name = nullptr;
    SceneObject* currentLevel = nullptr;
    TextLabel* levelText = nullptr;
    TextLabel* multiplier = nullptr;
    SceneObject* trainingSection = nullptr;
    Image* portrait = nullptr;
    Image* ring = nullptr;
    Button* close = nullptr;
    std::vector<HelperLevelDisplay*> steps;
    std::vector<SimpleEntryAnimScale*> stepAnims;
    std::unique_ptr<TestAbility> ability;
    std::vector<std::unique_ptr<PricedButton>> owned;

    TestOverlay(SceneObject& overlayRoot, const GameContext& context) : root(&overlayRoot) {
        World& world = root->world();
        root->SetActive(false);
        overlay = root->AddComponent<HelperOverlay>(context);
        auto priced = [&](const char* n) {
            owned.push_back(std::make_unique<PricedButton>(world, context, n));
            owned.back()->root->SetParent(root);
            return owned.back().get();
        };
        auto label = [&](const char* n, SceneObject* parent) {
            return world.CreateObject(n, parent)->AddComponent<TextLabel>();
        };
        hire = priced("button_Hire");
        tutorial = label("text_Tutorial", root);
        name = label("text_HelperName", root);
        currentLevel = world.CreateObject("currentLevel", root);
        levelText = label("text_CurrentLevel", currentLevel);
        multiplier = label("text_CurrentMultiplier", currentLevel);
        trainingSection = world.CreateObject("trainingSection", root);
        train = priced("button_Train");
        train->root->SetParent(trainingSection);
        portrait = world.CreateObject("helperIcon", root)->AddComponent<Image>();
        ring = world.CreateObject("helperRing", root)->AddComponent<Image>();
        SceneObject* closeObject = world.CreateObject("button_Close", root);
        closeObject->AddComponent<Image>();
        close = closeObject->AddComponent<Button>();
        for (int k = 1; k <= 10; ++k) {
            SceneObject* stepObject = world.CreateObject("Step " + std::to_string(k), root);
            auto* step = stepObject->AddComponent<HelperLevelDisplay>();
            stepAnims.push_back(stepObject->AddComponent<SimpleEntryAnimScale>());
            SceneObject* before = world.CreateObject("beforeBuying", stepObject);
            auto* inner = before->AddComponent<HelperLevelDisplayInner>();
            inner->text_Level = MakeRef(label("text_Level", before));
            inner->text_Multiplier = MakeRef(label("text_Multiplier", before));
            step->beforeBuyingInner = MakeRef(inner);
            step->beforeBuying = MakeRef(before);
            step->afterBuying = MakeRef(world.CreateObject("afterBuying", stepObject));
            steps.push_back(step);
            overlay->helperLevels.push_back(MakeRef(step));
        }
        ability = std::make_unique<TestAbility>(world, trainingSection, context);
        overlay->colourSetter = MakeRef(root->AddComponent<ColourSetter>());
        overlay->button_Hire = MakeRef(hire->priced);
        overlay->button_Train = MakeRef(train->priced);
        overlay->text_Tutorial = MakeRef(tutorial);
        overlay->text_HelperName = MakeRef(name);
        overlay->currentLevel = MakeRef(currentLevel);
        overlay->text_CurrentLevel = MakeRef(levelText);
        overlay->text_CurrentMultiplier = MakeRef(multiplier);
        overlay->ability = MakeRef(ability->control);
        overlay->trainingSection = MakeRef(trainingSection);
        overlay->helperIcon = MakeRef(portrait);
        overlay->helperRing = MakeRef(ring);
        overlay->button_Close = MakeRef(close);
        root->SetActive(true);
    }
    // Parts of PricedButton are plain pointers into the world; the struct itself is ours.
};

// The helper tray of a card as its template built it: portrait, texts, the two display-only
// buttons, the level badge, the running-ability mark and the ability icon.
struct TestHelperArea {
    HelperSection* section = nullptr;
    TextLabel* helper = nullptr;
    TextLabel* helperName = nullptr;
    UpgradeButton* buy = nullptr;
    Button* buyPress = nullptr;
    SceneObject* buyIndicator = nullptr;
    UpgradeButton* train = nullptr;
    Button* trainPress = nullptr;
    SceneObject* trainIndicator = nullptr;
    SceneObject* level = nullptr;
    TextLabel* levelText = nullptr;
    SceneObject* abilityActive = nullptr;
    Image* portrait = nullptr;
    SceneObject* helperAvailable = nullptr;
    HelperAbilityIcon* icon = nullptr;

    // The card's own helper tray, opening overlayTemplate when pressed.
    TestHelperArea(TestCard& card, ObjectTemplate overlayTemplate) {
        SceneObject* area = card.root->Find("available/unlockedPhase/helperArea");
        EXPECT_NE(area, nullptr);
        SceneObject* tray = area != nullptr ? area->Find("Tray") : nullptr;
        EXPECT_NE(tray, nullptr);
        tray_ = tray;
        section = area != nullptr ? area->GetComponent<HelperSection>() : nullptr;
        EXPECT_NE(section, nullptr);
        helper = Get<TextLabel>("text_Helper");
        helperName = Get<TextLabel>("text_HelperName");
        buy = Get<UpgradeButton>("button_Buy");
        buyPress = Get<Button>("button_Buy");
        buyIndicator = Part("button_Buy/availableIndicator");
        train = Get<UpgradeButton>("button_Train");
        trainPress = Get<Button>("button_Train");
        trainIndicator = Part("button_Train/availableIndicator");
        level = Part("level");
        levelText = Get<TextLabel>("level");
        abilityActive = Part("abilityActive");
        portrait = Get<Image>("Portrait/image_HelperIcon");
        helperAvailable = Part("Portrait/helperAvailable");
        icon = Get<HelperAbilityIcon>("abilityIcon");
        if (section != nullptr) {
            section->helperOverlayPrefab = std::move(overlayTemplate);
        }
    }
    SceneObject* Part(const char* path) const {
        SceneObject* part = tray_ != nullptr ? tray_->Find(path) : nullptr;
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    template <class T>
    T* Get(const char* path) const {
        SceneObject* part = Part(path);
        return part != nullptr ? part->GetComponent<T>() : nullptr;
    }

private:
    SceneObject* tray_ = nullptr;
};

// Phase cards with helper areas, over the phase fixture's balance and save.
class HelperFixture : public PhaseFixture {
protected:
    ObjectTemplate OverlayTemplate() {
        return ObjectTemplate("HelperOverlay",
                              [this](SceneObject& root) { TestOverlay(root, context()); });
    }
    // A card for phase n with its helper area, set up as the list sets a card up.
    struct CardWithHelpers {
        TestCard card;
        TestHelperArea area;
    };
    CardWithHelpers HelperCard(int n) {
        TestCard card(*world->CreateFromTemplate(CardTemplate()));
        TestHelperArea area(card, OverlayTemplate());
        card.phase->Init(n);
        return {card, area};
    }
    // The overlay in the world, if one is open.
    HelperOverlay* OpenOverlay() const { return world->FindComponent<HelperOverlay>(); }
    // Advances the game's timers as the heartbeat does.
    void Step(float seconds) { calc->GetCurrencyEarnedAndReduceTimers(seconds, false); }
    SingleHelperAbilityData& Ability(int n) { return Data(n).helper.ability; }
};

}  // namespace orvane
