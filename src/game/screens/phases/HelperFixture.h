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
#include "game/screens/phases/HelperScreens.h"
#include "game/screens/phases/HelperSection.h"
#include "game/screens/phases/PhaseFixture.h"

namespace orvane {

// An ability control with its icon, looked up by name in a row the game's ability-list
// template built: the icon's coloured picture is the radial mask.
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
    Image* body = nullptr;            // faded with the control: the icon's disc
    Image* buttonFace = nullptr;      // faded with the button
    TextLabel* buttonMask = nullptr;  // the button's caption, dimmed while the ability runs

    explicit TestAbility(SceneObject* row) : root_(PartOf(row, "Body/Ability")) {
        control = Get<HelperAbility>("");
        icon = Get<HelperAbilityIcon>("abilityIcon");
        body = Get<Image>("abilityIcon");
        colourIcon = Get<Image>("abilityIcon/image_Icon");
        greyIcon = Get<Image>("abilityIcon/image_IconGrey");
        factor = Get<TextLabel>("abilityIcon/Tag");
        unlockedAt = Get<TextLabel>("text_UnlockedAt");
        name = Get<TextLabel>("text_AbilityName");
        description = Get<TextLabel>("text_AbilityDescription");
        cooldown = Get<TextLabel>("text_CooldownTime");
        press = Get<Button>("button_ActivateAbility");
        buttonFace = Get<Image>("button_ActivateAbility");
        buttonMask = Get<TextLabel>("button_ActivateAbility/Face/text_Caption");
    }

private:
    static SceneObject* PartOf(SceneObject* root, const std::string& path) {
        SceneObject* part = root->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    template <class T>
    T* Get(const std::string& path) const {
        SceneObject* part = root_ == nullptr ? nullptr : path.empty() ? root_ : PartOf(root_, path);
        T* component = part != nullptr ? part->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return component;
    }

    SceneObject* root_;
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

    // The card's own helper tray.
    explicit TestHelperArea(TestCard& card) {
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
    // A card for phase n with its helper area, set up as the list sets a card up.
    struct CardWithHelpers {
        TestCard card;
        TestHelperArea area;
    };
    CardWithHelpers HelperCard(int n) {
        TestCard card(*world->CreateFromTemplate(CardTemplate()));
        TestHelperArea area(card);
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
