/*
 * Runs the setter against bundles written to a temporary folder, and once against the art in the
 * source tree. The fixture writes the files, Make wires a setter without ticking, and the first
 * tick then triggers the load. Tests can therefore change the wiring between Make and that tick.
 * The loader is declared before the world in each test, so it is still there when the world and
 * its setters are torn down.
 */
#include "game/kit/look/BackgroundSetter.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/AssetBundles.h"
#include "engine/ui/Graphic.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// A streaming-assets folder with the art of project 2, a damaged bundle for project 3 and
// an empty one for project 4.
class BackgroundSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so different tests do not share files. It is cleared
        // first in case an earlier run stopped before its teardown.
        root = fs::temp_directory_path() /
               ("orvane_backgrounds_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "backgrounds");
        // Two top-level objects, so that a test can tell that only the first is placed.
        Write("backgrounds/2", R"({"format": 1, "objects": [
            {"name": "Village", "children": [{"name": "Sky", "image": {"color": "#8fc7e8"}}]},
            {"name": "Unused"}]})");
        // Well-formed JSON whose name is a number instead of text, so the load fails on the
        // content and not on the syntax.
        Write("backgrounds/3", R"({"format": 1, "objects": [{"name": 7}]})");
        Write("backgrounds/4", R"({"format": 1, "objects": []})");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }

    // The container is a child of the screen that holds the setter, so the setter can be destroyed
    // alone while the container stays.
    BackgroundSetter* Make(World& world, AssetBundles& bundles, int32_t project) {
        SceneObject* screen = world.CreateObject("mainGame");
        SceneObject* area = world.CreateObject("backgroundArea", screen);
        auto* setter = screen->AddComponent<BackgroundSetter>();
        setter->container = MakeRef(area);
        setter->assetBundles = &bundles;
        setter->projectNumber = project;
        return setter;
    }

    // Counts whole-line matches, so a repeated warning shows up as more than one.
    static int Count(const LogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& line : log.lines()) {
            n += line.text == text ? 1 : 0;
        }
        return n;
    }

    fs::path root;
};

TEST_F(BackgroundSetterTest, LoadsTheProjectsFirstObjectIntoTheContainerAndUnloadsOnDestroy) {
    AssetBundles bundles(root);
    World world;
    BackgroundSetter* setter = Make(world, bundles, 2);
    EXPECT_EQ(setter->myLoadedAssetBundle, nullptr);  // nothing before the first frame
    world.Tick(kFrame);

    ASSERT_NE(setter->myLoadedAssetBundle, nullptr);
    EXPECT_EQ(bundles.Find("backgrounds/2"), setter->myLoadedAssetBundle);
    SceneObject* area = setter->container.Get();
    ASSERT_EQ(area->childCount(), 1u);
    EXPECT_EQ(area->GetChild(0)->name(), "Village");
    EXPECT_EQ(setter->background(), area->GetChild(0));
    EXPECT_NE(world.Find("mainGame/backgroundArea/Village/Sky"), nullptr);

    // The container outlives the setter here, so only the unload can take the art away.
    world.Destroy(setter);
    world.Tick(kFrame);
    // The loader no longer knows the bundle, which shows that it was unloaded and not just dropped
    // by the setter.
    EXPECT_EQ(bundles.Find("backgrounds/2"), nullptr);
    EXPECT_EQ(area->childCount(), 0u);
    world.Tick(kFrame);
}

TEST_F(BackgroundSetterTest, ProjectWithoutUsableArtLeavesTheAreaEmptyAndLogsOnce) {
    struct Case {
        const char* what;
        int32_t project;
        bool wired;
    };
    const Case cases[] = {
        {"missing bundle", 9, true},
        {"damaged bundle", 3, true},
        {"bundle without objects", 4, true},
        {"no loader", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetBundles bundles(root);
        World world;
        LogCapture log;
        BackgroundSetter* setter = Make(world, bundles, c.project);
        if (!c.wired) {
            // Project 2 has good art, so the absent loader is the only reason left for the
            // failure.
            setter->assetBundles = nullptr;
        }
        // Three frames, although the load belongs to the first: a retry on each frame would log
        // the warning three times.
        for (int frame = 0; frame < 3; ++frame) {
            world.Tick(kFrame);
        }
        EXPECT_EQ(setter->myLoadedAssetBundle, nullptr);
        EXPECT_EQ(setter->container->childCount(), 0u);
        EXPECT_EQ(Count(log, "Failed to load AssetBundle!"), 1);
        // Destroys a setter that never got a bundle, which takes the early return in its cleanup.
        world.Destroy(&setter->object());
        world.Tick(kFrame);
    }
}

TEST_F(BackgroundSetterTest, WithoutAContainerTheArtGoesUnderItsOwnObject) {
    AssetBundles bundles(root);
    World world;
    BackgroundSetter* setter = Make(world, bundles, 2);
    // Has to come before the first tick, because the container is read once, when the setter
    // starts.
    setter->container.Reset();
    world.Tick(kFrame);
    ASSERT_NE(setter->background(), nullptr);
    EXPECT_EQ(setter->background()->parent(), &setter->object());
}

TEST_F(BackgroundSetterTest, ANewSceneCanLoadTheSameProjectAgain) {
    // One loader serves both setters, so the second load depends on the first setter having
    // released its bundle properly.
    AssetBundles bundles(root);
    World world;
    BackgroundSetter* first = Make(world, bundles, 2);
    world.Tick(kFrame);
    world.Destroy(&first->object());
    // Lets the first setter's cleanup run before the second asks for the same bundle.
    world.Tick(kFrame);
    LogCapture log;
    BackgroundSetter* second = Make(world, bundles, 2);
    world.Tick(kFrame);
    EXPECT_NE(second->background(), nullptr);
    EXPECT_EQ(Count(log, "Failed to load AssetBundle!"), 0);
}

// The shipped art of project 1: it loads, and the objects the screen shows by phase exist.
TEST(ShippedBackgroundTest, ProjectOneLoadsWithItsPhaseObjects) {
    AssetBundles bundles(fs::path(ORVANE_SOURCE_DIR) / "assets" / "streaming");
    World world;
    LogCapture log;
    SceneObject* screen = world.CreateObject("mainGame");
    // No container is assigned, so the art lands directly under the screen object.
    auto* setter = screen->AddComponent<BackgroundSetter>();
    setter->assetBundles = &bundles;
    setter->projectNumber = 1;
    world.Tick(kFrame);
    ASSERT_NE(setter->background(), nullptr) << bundles.lastError();
    EXPECT_TRUE(log.Errors().empty());
    SceneObject* art = setter->background();
    EXPECT_EQ(art->name(), "Background");
    // The last entry is a path, which also checks the nesting inside a phase group.
    for (const char* name :
         {"Sky", "Ground", "HutLeft", "Baobab", "WaterCarrier", "Phase10/WaterTower/Tank"}) {
        EXPECT_NE(art->Find(name), nullptr) << name;
    }
    // A new project shows phase 1's objects; the rest wait for their phase.
    for (int phase = 1; phase <= 15; ++phase) {
        SceneObject* group = art->Find("Phase" + std::to_string(phase));
        ASSERT_NE(group, nullptr) << phase;
        // All fifteen groups must exist, but only the first may be active straight after loading.
        EXPECT_EQ(group->active(), phase == 1) << phase;
        EXPECT_GT(group->childCount(), 0u) << phase;
    }
}

}  // namespace
}  // namespace orvane
