#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "core/SharedVariables.h"
#include "engine/ObjectTemplate.h"
#include "engine/motion/SkeletonView.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/controls/PurchaseControlsFixture.h"
#include "game/kit/look/ColourSetter.h"
#include "game/screens/phases/LevelBar.h"
#include "game/screens/phases/LockedPhase.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseCard.h"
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

// The parts of a phase card the tests touch, looked up by name in a card the game's own
// template built.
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
    SimpleEntryAnimScale* unlockedAnim = nullptr;  // the tap circle's, under the face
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

    explicit TestCard(SceneObject& cardRoot) : root(&cardRoot) {
        const std::string face = "available/unlockedPhase/";
        phase = root->GetComponent<Phase>();
        preAvailable = Part("preAvailable");
        iconLocked = Get<Image>("preAvailable/IconCircle/image_PhaseIconLocked");
        available = Part("available");
        number = Get<TextLabel>("available/text_PhaseNumber");
        description = Get<TextLabel>("available/text_PhaseDescription");
        locked = Get<LockedPhase>("available/lockedPhase");
        iconGrey = Get<Image>("available/lockedPhase/IconCircle/image_PhaseIconGrey");
        unlockPress = Get<Button>("available/lockedPhase/UnlockButton");
        unlock = Get<ButtonWithCost>("available/lockedPhase/UnlockButton");
        lockedAnim = Get<SimpleEntryAnimScale>("available/lockedPhase/UnlockButton");
        unlocked = Get<UnlockedPhase>("available/unlockedPhase");
        body = Get<Image>(face + "Body");
        unlockedAnim = Get<SimpleEntryAnimScale>(face + "TapCircle");
        output = Get<TextLabel>(face + "text_Output");
        level = Get<TextLabel>(face + "LevelBadge/text_Level");
        bar = Get<Image>(face + "LevelBar/image_Bar");
        upgradePress = Get<Button>(face + "UpgradeButton");
        upgrade = Get<ButtonWithCost>(face + "UpgradeButton");
        upgradeFace = Get<Image>(face + "UpgradeButton");
        upgradeText = Get<TextLabel>(face + "UpgradeButton/Face/text_Label");
        upgradeAvailable = Part(face + "UpgradeButton/upgradeAvailable");
        upgradeButton = Get<PhaseUpgradeButton>(face + "UpgradeButton");
        circlePress = Get<Button>(face + "TapCircle");
        circleFill = Get<Image>(face + "TapCircle/image_Fill");
        icon = Get<Image>(face + "TapCircle/image_PhaseIcon");
        burst = Get<SkeletonView>(face + "TapCircle/Burst");
        tapCircle = Get<TapCircle>(face + "TapCircle");
    }
    SceneObject* Part(const std::string& path) const {
        SceneObject* part = root->Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part;
    }
    template <class T>
    T* Get(const std::string& path) const {
        SceneObject* part = Part(path);
        T* component = part != nullptr ? part->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return component;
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

    // The card as the project screen makes it, over the fixture's context and shared assets.
    ObjectTemplate CardTemplate() {
        return PhaseCardTemplate(context(), {&purchaseCount, &phaseUnlocked, &helperHired});
    }
    // A card for phase n of the current project, Init run as the list runs it.
    TestCard Card(int n) {
        TestCard card(*world->CreateFromTemplate(CardTemplate()));
        card.phase->Init(n);
        return card;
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
