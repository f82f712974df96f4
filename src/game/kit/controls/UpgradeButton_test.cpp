/*
 * Calls UpdateAffordability directly on a bare UpgradeButton, with no price or balance involved.
 */
#include "game/kit/controls/UpgradeButton.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace orvane {
namespace {

TEST(UpgradeButtonTest, IndicatorsAndOpacityFollowAffordability) {
    World world;
    SceneObject* root = world.CreateObject("UpgradeButton");
    Image* background = root->AddComponent<Image>();
    TextLabel* label = world.CreateObject("label", root)->AddComponent<TextLabel>();
    SceneObject* first = world.CreateObject("available1", root);
    SceneObject* second = world.CreateObject("available2", root);
    auto* upgrade = root->AddComponent<UpgradeButton>();
    // Two graphics and two indicators, so a change that reached only the first of either list
    // would fail.
    upgrade->alphaSetter.toFade = {MakeRef<Graphic>(background), MakeRef<Graphic>(label)};
    upgrade->availableIndicators = {MakeRef(first), MakeRef(second)};

    struct Case {
        bool affordable;
        float alpha;
    };
    // The repeated first state shows that the fade is set, not multiplied: a second half fade
    // gives 0.5, not 0.25. The later rows go to full opacity and back.
    const Case cases[] = {{false, 0.5f}, {false, 0.5f}, {true, 1.0f}, {false, 0.5f}};
    for (const Case& c : cases) {
        upgrade->UpdateAffordability(c.affordable);
        EXPECT_EQ(first->active(), c.affordable);
        EXPECT_EQ(second->active(), c.affordable);
        EXPECT_EQ(background->color.a, c.alpha);
        EXPECT_EQ(label->color.a, c.alpha);
    }
}

}  // namespace
}  // namespace orvane
