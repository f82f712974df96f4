#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "core/SharedVariables.h"
#include "engine/ObjectTemplate.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/motion/SkeletonView.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/controls/PurchaseControlsFixture.h"
#include "game/kit/look/ColourSetter.h"
#include "game/screens/phases/LevelBar.h"
#include "game/screens/phases/LockedPhase.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseUpgradeButton.h"
#include "game/screens/phases/TapCircle.h"
#include "game/screens/phases/UnlockedPhase.h"

namespace orvane {

// Counts the raises of a GameEvent while it lives.
struct EventCounter : GameEventReceiver {
    explicit EventCounter(GameEvent& e) : event(e) { event.RegisterListener(this); }
    ~EventCounter() override { event.UnregisterListener(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    void OnEventRaised() override { ++count; }
    GameEvent& event;
    int count = 0;
};

// A small burst with the four colour skins and the animation the tap circle plays.
inline std::shared_ptr<const SkeletonDefinition> TestBurst() {
    static const auto burst = [] {
        SkeletonLoadResult r = ParseSkeleton(R"({
          "bones": [{"name": "root"}],
          "pictures": {"blue": {"sprite": "b", "width": 10, "height": 10},
                       "green": {"sprite": "g", "width": 10, "height": 10},
                       "red": {"sprite": "r", "width": 10, "height": 10},
                       "yellow": {"sprite": "y", "width": 10, "height": 10}},
          "slots": [{"name": "spark", "bone": "root", "picture": "blue"}],
          "skins": {"Blue": {"spark": "blue"}, "Green": {"spark": "green"},
                    "Red": {"spark": "red"}, "Yellow": {"spark": "yellow"}},
          "animations": {"animation": {"duration": 0.5,
            "bones": {"root": {"scale": [{"time": 0, "x": 0.5, "y": 0.5},
                                         {"time": 0.5, "x": 1.5, "y": 1.5}]}}}}
        })",
                                             "test burst");
        EXPECT_TRUE(r.ok()) << r.error;
        return r.skeleton;
    }();
    return burst;
}

// Every part of a phase card the components touch, built under a root as a template builds
// it: wired while inactive, then shown.
struct TestCard {
    SceneObject* root = nullptr;
    Phase* phase = nullptr;
    SceneObject* preAvailable = nullptr;
    SceneObject* available = nullptr;
    TextLabel* number = nullptr;
    TextLabel* description = nullptr;
    Image* iconLocked = nullptr;
    Image* icon = nullptr;
    Image* iconGrey = nullptr;
    Image* body = nullptr;
    LockedPhase* locked = nullptr;
    SimpleEntryAnimScale* lockedAnim = nullptr;
    Button* unlockPress = nullptr;
    ButtonWithCost* unlock = nullptr;
    UnlockedPhase* unlocked = nullptr;
    SimpleEntryAnimScale* unlockedAnim = nullptr;
    TextLabel* output = nullptr;
    TextLabel* level = nullptr;
    Image* bar = nullptr;
    Button* upgradePress = nullptr;
    ButtonWithCost* upgrade = nullptr;
    Image* upgradeFace = nullptr;
    TextLabel* upgradeText = nullptr;
    SceneObject* upgradeAvailable = nullptr;
    PhaseUpgradeButton* upgradeButton = nullptr;
    Button* circlePress = nullptr;
    Image* circleFill = nullptr;
    SkeletonView* burst = nullptr;
    TapCircle* tapCircle = nullptr;

    struct Shared {
        const GameContext* context = nullptr;
        const ProjectData* projects = nullptr;
        const PhaseData* phases = nullptr;
        IntVariable* purchaseCount = nullptr;
        GameEvent* phaseUnlocked = nullptr;
        GameEvent* helperHired = nullptr;
    };

    TestCard(SceneObject& cardRoot, const Shared& shared) : root(&cardRoot) {
        World& world = root->world();
        root->SetActive(false);
        phase = root->AddComponent<Phase>(*shared.context);
        phase->projectDataList = shared.projects;
        phase->phaseDataList = shared.phases;
        phase->phaseUnlockedTrigger = shared.phaseUnlocked;
        phase->helperHiredTrigger = shared.helperHired;
        auto* colours = root->AddComponent<ColourSetter>();
        phase->colourSetter = MakeRef(colours);

        preAvailable = world.CreateObject("preAvailable", root);
        iconLocked = preAvailable->AddComponent<Image>();
        available = world.CreateObject("available", root);
        number = world.CreateObject("text_PhaseNumber", available)->AddComponent<TextLabel>();
        description =
            world.CreateObject("text_PhaseDescription", available)->AddComponent<TextLabel>();

        SceneObject* lockedFace = world.CreateObject("lockedPhase", available);
        locked = lockedFace->AddComponent<LockedPhase>();
        iconGrey = world.CreateObject("image_PhaseIconGrey", lockedFace)->AddComponent<Image>();
        SceneObject* unlockObject = world.CreateObject("UnlockButton", lockedFace);
        unlockPress = unlockObject->AddComponent<Button>();
        unlock = unlockObject->AddComponent<ButtonWithCost>(*shared.context);
        lockedAnim = unlockObject->AddComponent<SimpleEntryAnimScale>();
        locked->phase = MakeRef(phase);
        locked->button_Unlock = MakeRef(unlock);

        SceneObject* unlockedFace = world.CreateObject("unlockedPhase", available);
        unlocked = unlockedFace->AddComponent<UnlockedPhase>(*shared.context);
        body = unlockedFace->AddComponent<Image>();
        colours->images_Colour2 = {MakeRef<Graphic>(body)};
        unlockedAnim = unlockedFace->AddComponent<SimpleEntryAnimScale>();
        output = world.CreateObject("text_Output", unlockedFace)->AddComponent<TextLabel>();
        level = world.CreateObject("text_Level", unlockedFace)->AddComponent<TextLabel>();
        unlocked->phase = MakeRef(phase);
        unlocked->text_Output = MakeRef(output);
        unlocked->text_Level = MakeRef(level);

        SceneObject* barObject = world.CreateObject("LevelBar", unlockedFace);
        bar = barObject->AddComponent<Image>();
        auto* levelBar = barObject->AddComponent<LevelBar>();
        levelBar->phase = MakeRef(phase);
        levelBar->bar = MakeRef(bar);

        SceneObject* upgradeObject = world.CreateObject("UpgradeButton", unlockedFace);
        upgradeFace = upgradeObject->AddComponent<Image>();
        upgradePress = upgradeObject->AddComponent<Button>();
        upgrade = upgradeObject->AddComponent<ButtonWithCost>(*shared.context);
        upgrade->alphaSetter.toFade = {MakeRef<Graphic>(upgradeFace)};
        upgrade->text_Cost =
            MakeRef(world.CreateObject("text_Cost", upgradeObject)->AddComponent<TextLabel>());
        upgradeText = world.CreateObject("text_Upgrade", upgradeObject)->AddComponent<TextLabel>();
        upgradeAvailable = world.CreateObject("upgradeAvailable", upgradeObject);
        upgradeButton = upgradeObject->AddComponent<PhaseUpgradeButton>(*shared.context);
        upgradeButton->purchaseCount = shared.purchaseCount;
        upgradeButton->upgradeAvailable = MakeRef(upgradeAvailable);
        upgradeButton->text_Upgrade = MakeRef(upgradeText);
        upgradeButton->button = MakeRef(upgrade);
        upgradeButton->phase = MakeRef(phase);

        SceneObject* circle = world.CreateObject("TapCircle", unlockedFace);
        circlePress = circle->AddComponent<Button>();
        circleFill = world.CreateObject("image_Fill", circle)->AddComponent<Image>();
        icon = world.CreateObject("image_PhaseIcon", circle)->AddComponent<Image>();
        burst = world.CreateObject("Burst", circle)->AddComponent<SkeletonView>(TestBurst());
        tapCircle = circle->AddComponent<TapCircle>(*shared.context);
        tapCircle->phase = MakeRef(phase);
        tapCircle->image = MakeRef(circleFill);
        tapCircle->skeletonGraphic = MakeRef(burst);

        phase->preAvailable = MakeRef(preAvailable);
        phase->available = MakeRef(available);
        phase->text_PhaseNumber = MakeRef(number);
        phase->text_PhaseDescription = MakeRef(description);
        phase->image_PhaseIconLocked = MakeRef(iconLocked);
        phase->image_PhaseIcon = MakeRef(icon);
        phase->image_PhaseIconGrey = MakeRef(iconGrey);
        phase->lockedPhase = MakeRef(locked);
        phase->unlockedPhase = MakeRef(unlocked);
        root->SetActive(true);
    }
    // Which face the card has chosen (the whole card may still be pre-available).
    bool lockedShown() const { return locked->object().active(); }
    bool unlockedShown() const { return unlocked->object().active(); }
};

// The purchase-controls world with a balance of 15 phases at the starting values, one
// project of 15 named phases whose funds become global after phase 9 and whose completion
// card follows phase 10, and the context's calculator over them and the fixture's save.
class PhaseFixture : public PurchaseControlsFixture {
protected:
    PhaseFixture() {
        phases.phases.resize(15);
        projects.projects.resize(1);
        SingleProjectData& project = projects.projects[0];
        project.completionAfterPhase = 10;
        for (int n = 1; n <= 15; ++n) {
            const std::string s = std::to_string(n);
            project.phases.push_back(
                {"Task " + s, "emoji:" + s, "grey:emoji:" + s, "Helper " + s, "", ""});
        }
    }

    TestCard::Shared Shared() {
        return {&context(), &projects, &phases, &purchaseCount, &phaseUnlocked, &helperHired};
    }
    // A card for phase n of the current project, Init run as the list runs it.
    TestCard Card(int n) {
        TestCard card(*world->CreateObject("Phase " + std::to_string(n)), Shared());
        card.phase->Init(n);
        return card;
    }
    ObjectTemplate CardTemplate() {
        return ObjectTemplate("PhaseCard", [this](SceneObject& root) { TestCard(root, Shared()); });
    }
    PhaseSaveData& Saved(int n) { return save->GetCurrentProject().GetPhaseSaveData(n); }
    SinglePhaseData& Data(int n) { return phases.phases[static_cast<size_t>(n - 1)]; }
    void SetMilestones(int n, std::array<int32_t, 4> levels) {
        for (size_t i = 0; i < levels.size(); ++i) {
            Data(n).bonuses[i].level = levels[i];
        }
    }
    // Volumes of the effects played with this clip name.
    std::vector<float> Played(const std::string& name) const {
        std::vector<float> volumes;
        for (const PlayedSound& s : out.record()) {
            if (s.kind != PlayedSound::Kind::Stop && s.clip.ends_with("/" + name + ".ogg")) {
                volumes.push_back(s.volume);
            }
        }
        return volumes;
    }

    ProjectData& projects = balance.projectData;
    PhaseData& phases = balance.phaseData;
    TimedBoostData& boosts = balance.timedBoostData;
    IntVariable purchaseCount{{1}};
    GameEvent phaseUnlocked{"phaseUnlockedTrigger"};
    GameEvent helperHired{"helperHiredTrigger"};
};

}  // namespace orvane
