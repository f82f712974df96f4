#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/context/ContextFixture.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/controls/PurchaseCountButton.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

// A headless world with a game context of the test's own (a new game to spend from, the
// sound service on the recording output), and the lines written to the log.
class PurchaseControlsFixture : public ContextFixture {
protected:
    PurchaseControlsFixture() {
        globalsLogSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            globalsLog.emplace_back(line);
            if (globalsLogSink_) {
                globalsLogSink_(level, line);
            }
        });
    }
    ~PurchaseControlsFixture() override { Log::SetSink(std::move(globalsLogSink_)); }
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }

    void SetBalance(double amount) { save->data.SetCurrentProjectCurrency(amount); }
    double Balance() { return save->AvailableCurrency(); }
    std::vector<std::string> ErrorBeeps() const {
        std::vector<std::string> beeps;
        for (const PlayedSound& s : out.record()) {
            if (s.kind == PlayedSound::Kind::OnTop && s.clip.ends_with("/errorBeep.ogg")) {
                beeps.push_back(s.clip);
            }
        }
        return beeps;
    }
    // A press as the UI delivers it: released over the button.
    static void Press(Button* button) { button->OnClick(PointerData{}); }

    // Every line logged, which also still reaches the fixture's capture.
    std::vector<std::string> globalsLog;
    Log::Sink globalsLogSink_;
};

// Sets the debug switch for unlimited money for one scope.
struct InfiniteMoneyScope {
    explicit InfiniteMoneyScope(bool on) : previous(Globals::infiniteMoney) {
        Globals::infiniteMoney = on;
    }
    ~InfiniteMoneyScope() { Globals::infiniteMoney = previous; }
    InfiniteMoneyScope(const InfiniteMoneyScope&) = delete;
    InfiniteMoneyScope& operator=(const InfiniteMoneyScope&) = delete;
    bool previous;
};

// A priced button as authored: background image, button, cost label and one indicator, the
// background faded by the alpha setter. Wired while inactive, then shown.
struct PricedButton {
    SceneObject* root = nullptr;
    Image* background = nullptr;
    Button* button = nullptr;
    TextLabel* cost = nullptr;
    SceneObject* indicator = nullptr;
    ButtonWithCost* priced = nullptr;

    PricedButton(World& world, const GameContext& context, const std::string& name) {
        root = world.CreateObject(name);
        root->SetActive(false);
        background = root->AddComponent<Image>();
        button = root->AddComponent<Button>();
        cost = world.CreateObject("text_Cost", root)->AddComponent<TextLabel>();
        indicator = world.CreateObject("availableIndicator", root);
        priced = root->AddComponent<ButtonWithCost>(context);
        priced->text_Cost = MakeRef(cost);
        priced->alphaSetter.toFade = {MakeRef<Graphic>(background)};
        priced->availableIndicators = {MakeRef(indicator)};
        root->SetActive(true);
    }
    float alpha() const { return background->color.a; }
};

// A quantity button as authored, wired while inactive, then shown.
struct CountButton {
    SceneObject* root = nullptr;
    Image* background = nullptr;
    Button* button = nullptr;
    TextLabel* label = nullptr;
    PurchaseCountButton* count = nullptr;

    CountButton(World& world, int32_t amount, SceneObject* parent = nullptr) {
        root = world.CreateObject("count " + std::to_string(amount), parent);
        root->SetActive(false);
        background = root->AddComponent<Image>();
        button = root->AddComponent<Button>();
        label = world.CreateObject("text_Multiplier", root)->AddComponent<TextLabel>();
        count = root->AddComponent<PurchaseCountButton>();
        count->multiplierAmount = amount;
        count->backgroundImg = MakeRef(background);
        count->text_Multiplier = MakeRef(label);
        root->SetActive(true);
    }
};

}  // namespace orvane
