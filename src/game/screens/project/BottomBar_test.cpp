/*
 * Checks that the world map button on the bottom bar follows a project's completion flags in the
 * save. Each case builds its own save, world and bar, sets the two flags, runs one tick and reads
 * whether the button is active.
 */
#include "game/screens/project/BottomBar.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/context/ContextFixture.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

TEST(BottomBar, WorldMapShowsOnceAnyProjectHasBeenCompleted) {
    struct Case {
        bool isCompleted;
        bool wasCompleted;
        bool shown;
    };
    const Case cases[] = {
        {false, false, false},
        {true, false, true},
        {false, true, true},  // completed before a reset still counts
    };
    for (const Case& c : cases) {
        auto save = PlayerSaveData::NewGame();
        // Declared before the world but filled after it: building the context needs the world, and
        // the reverse order of destruction then lets the context outlive it.
        std::unique_ptr<TestContext> context;
        World world;
        context = std::make_unique<TestContext>(world, *save);
        SceneObject* root = world.CreateObject("BottomBar");
        SceneObject* map = world.CreateObject("worldMapButton", root);
        // Starts in the opposite state, so a case passes only if the tick changed the button.
        map->SetActive(!c.shown);
        root->AddComponent<BottomBar>(*context)->worldMapButton = MakeRef(map);
        save->GetProject(3).isCompleted = c.isCompleted;
        save->GetProject(3).wasCompleted = c.wasCompleted;
        world.Tick(1.0f / 60);
        EXPECT_EQ(map->active(), c.shown) << c.isCompleted << c.wasCompleted;
    }
}

}  // namespace
}  // namespace orvane
