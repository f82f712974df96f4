/*
 * Checks the rule that shows or hides one entry, then the window that applies it to a whole scene.
 * The window tests change a save of their own, tick the world and look at which objects are
 * active, counting logged unlock lines to see how often a refresh ran. A second fixture loads
 * backgrounds from a temporary bundle or from the shipped one, to check how named groups and
 * characters are read, dressed and shown. Windows are built inactive and switched on only when the
 * save and their fields are ready, since the start reads both.
 */
#include "game/screens/project/ProjectGameWindow.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/AssetBundles.h"
#include "engine/motion/SkeletonView.h"
#include "engine/ui/Graphic.h"
#include "game/context/ContextFixture.h"
#include "game/kit/anim/InGameCharacter.h"
#include "game/kit/look/BackgroundSetter.h"
#include "game/screens/project/MainWindowCharacters.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

TEST(EnableAtPhase, ShownFromItsPhaseUntilItsEndAndByCompletion) {
    struct Case {
        EnableAtPhase entry;
        int32_t phase;
        bool completed;
        bool shown;
    };
    // Each row gives the entry, the phase, whether the project is completed, and the expected
    // result. The end phase is exclusive, so 3 to 5 is hidden at 5, and a start of 0 never shows
    // by phase. On completion, enabling overrides a phase end already passed, as in the row at
    // phase 9, but disabling beats enabling when both are set.
    const Case cases[] = {
        {{3, 5}, 2, false, false},
        {{3, 5}, 3, false, true},
        {{3, 5}, 4, false, true},
        {{3, 5}, 5, false, false},
        {{3, 0}, 15, false, true},
        {{0, 0}, 15, false, false},
        {{0, 0, true}, 15, false, false},
        {{0, 0, true}, 1, true, true},
        {{3, 5}, 4, true, true},
        {{3, 5}, 9, true, false},
        {{3, 5, true}, 9, true, true},
        {{1, 0, false, true}, 9, false, true},
        {{1, 0, true, true}, 9, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.ShownAt(c.phase, c.completed), c.shown)
            << c.entry.enableAtPhase << ".." << c.entry.disableAtPhase << " on "
            << c.entry.enableOnCompletion << " off " << c.entry.disableOnCompletion << " at "
            << c.phase << (c.completed ? " completed" : "");
    }
}

// A main window over a new game of the test's own, with the lines of Globals::Log.
class ProjectGameWindowTest : public ::testing::Test {
protected:
    ProjectGameWindowTest() {
        // SetSink hands back the sink that was in place, and each line is passed on to it. That
        // way log goes on seeing errors while globalsLog collects the text.
        globalsLogSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            globalsLog.emplace_back(line);
            if (globalsLogSink_) {
                globalsLogSink_(level, line);
            }
        });
        root = world.CreateObject("mainWindow");
        // Kept inactive so that a test can fill the lists and the save before the window's start
        // reads them.
        root->SetActive(false);
        window = root->AddComponent<ProjectGameWindow>(Context());
    }
    // The sink holds a pointer to this fixture, so the earlier one has to be back in place before
    // the members are destroyed.
    ~ProjectGameWindowTest() override { Log::SetSink(std::move(globalsLogSink_)); }
    void TearDown() override { EXPECT_TRUE(log.Errors().empty()); }

    SceneObject* Part(const std::string& name, bool active = true) {
        SceneObject* part = world.CreateObject(name, root);
        part->SetActive(active);
        return part;
    }
    // Built over the test's own save, not the shared instance. It is made on first use, in the
    // constructor's body, because it needs world, which is declared after it.
    const GameContext& Context() {
        if (!context) {
            context = std::make_unique<TestContext>(world, *save);
        }
        return *context;
    }
    PhaseSaveData& Phase(int32_t n) { return save->GetCurrentProject().GetPhaseSaveData(n); }
    // Sets every level up to n to exactly 1, so it also lowers a higher level set before.
    void UnlockUpTo(int32_t n) {
        for (int32_t i = 1; i <= n; ++i) {
            Phase(i).level = 1;
        }
    }
    // Matches whole lines only, so "OnPhaseUnlocked: 1" does not count a line for phase 15.
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : globalsLog) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Tick(kFrame);
        }
    }

    // First of the members, so its capture is already in place when the constructor chains another
    // sink onto it.
    LogCapture log;
    std::vector<std::string> globalsLog;
    Log::Sink globalsLogSink_;
    // Declared before context and world, so it is destroyed after both of them.
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    // Outlives the world: the background setters unload into it when destroyed.
    std::unique_ptr<AssetBundles> bundles;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    // These two only point at objects the world holds. BackgroundBindingTest turns them to a
    // second window, and the first one then stays inactive.
    SceneObject* root = nullptr;
    ProjectGameWindow* window = nullptr;
};

TEST_F(ProjectGameWindowTest, PartsFollowTheHighestUnlockedPhaseAndCompletion) {
    SceneObject* middle = Part("middle");
    SceneObject* beforeEnd = Part("beforeEnd");
    SceneObject* afterEnd = Part("afterEnd");
    // In order: shown from phase 3 until 5, shown until completion, and shown only once completed.
    window->toEnableAtEachPhase = {{3, 5, false, false, {MakeRef(middle)}},
                                   {1, 0, false, true, {MakeRef(beforeEnd)}},
                                   {0, 0, true, false, {MakeRef(afterEnd)}}};
    UnlockUpTo(4);
    root->SetActive(true);
    world.Tick(kFrame);
    EXPECT_EQ(window->CurrentPhase(), 4);
    EXPECT_TRUE(middle->active());
    EXPECT_TRUE(beforeEnd->active());
    EXPECT_FALSE(afterEnd->active());

    // Phase 5 is the exclusive end of the first entry, so reaching it hides the part.
    Phase(5).level = 1;
    world.Tick(kFrame);
    EXPECT_FALSE(middle->active());

    // The phase stays at 5 here, so only the separate completion check in OnFrame can bring about
    // this refresh.
    save->GetCurrentProject().isCompleted = true;
    world.Tick(kFrame);
    EXPECT_FALSE(beforeEnd->active());
    EXPECT_TRUE(afterEnd->active());
    EXPECT_TRUE(window->knownCompleted);
}

TEST_F(ProjectGameWindowTest, EachNewPhaseRunsTheUnlockOnce) {
    SceneObject* second = Part("second", false);
    window->toEnableAtEachPhase = {{2, 0, false, false, {MakeRef(second)}}};
    root->SetActive(true);
    Frames(3);
    // One line after three frames: the start logs it and stores the phase. If knownPhase were
    // still 0 after the start, the first frame would log the same line again.
    EXPECT_EQ(Count("OnPhaseUnlocked: 1"), 1);
    EXPECT_FALSE(second->active());

    Phase(2).level = 1;
    Frames(3);
    EXPECT_EQ(Count("OnPhaseUnlocked: 2"), 1);
    EXPECT_EQ(window->knownPhase, 2);
    EXPECT_TRUE(second->active());
    // A level bought on a phase already known changes nothing.
    Phase(2).level = 7;
    Frames(2);
    // The total is checked, not just one text, so an extra refresh for any phase would show up
    // here.
    EXPECT_EQ(globalsLog.size(), 2u);
}

TEST_F(ProjectGameWindowTest, HiredHelpersAppearAndAreNeverHiddenAgain) {
    std::vector<SceneObject*> cast;
    for (const char* name : {"Character1", "Character2", "Character3", "Character4"}) {
        // Only Character4 starts out visible. The name is turned into a string so that the texts
        // are compared, not the pointers.
        cast.push_back(Part(name, name == std::string("Character4")));
        // A scale other than 1 shows that the entrance ends at the authored size and not at a
        // fixed one.
        cast.back()->layout().scale = {2, 2};
        window->characters.push_back(MakeRef(cast.back()));
    }
    Phase(1).helperLevel = 1;
    Phase(3).helperLevel = -1;  // not 0: shown at the start, though not hired by the frame rule
    root->SetActive(true);
    world.Tick(kFrame);
    EXPECT_TRUE(cast[0]->active());
    EXPECT_FALSE(cast[1]->active());
    EXPECT_TRUE(cast[2]->active());
    EXPECT_FALSE(cast[3]->active());  // authored visible, but its helper is not hired

    // A character pops in from nothing to its authored scale, then bobs around its place.
    EXPECT_LT(cast[0]->layout().scale.x, 1.0f);
    // Sixty frames are one second, past the 0.7 second pop with its elastic swing, so the scale
    // has come to rest on its final value.
    Frames(60);
    EXPECT_FLOAT_EQ(cast[0]->layout().scale.x, 2.0f);
    EXPECT_FLOAT_EQ(cast[0]->layout().scale.y, 2.0f);
    // The slowest start is 0.7 seconds of pop, 0.6 of delay and 1.3 of rise, so the top is reached
    // 2.6 seconds after the entrance at the latest. The 240 frames cover roughly seconds 1 to 5
    // and therefore include it, whatever the random delay.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 240; ++i) {
        world.Tick(kFrame);
        lowest = std::min(lowest, cast[0]->layout().anchoredPosition.y);
        highest = std::max(highest, cast[0]->layout().anchoredPosition.y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highest, 4.0f);
    // The bob rises 8 above the rest position; the small excess leaves room for float rounding.
    EXPECT_LE(highest, 8.01f);

    Phase(2).helperLevel = 1;
    Phase(1).helperLevel = 0;  // a helper level never drops in play; the window never hides
    world.Tick(kFrame);
    EXPECT_TRUE(cast[1]->active());
    EXPECT_TRUE(cast[0]->active());
    // Calling it directly follows the same rule as the frame: it shows characters and never hides
    // one.
    window->OnHelperHired();
    EXPECT_TRUE(cast[0]->active());
}

TEST_F(ProjectGameWindowTest, CharactersBeyondThePhasesAndDestroyedPartsAreSkipped) {
    SceneObject* gone = Part("gone");
    window->toEnableAtEachPhase = {{1, 0, false, false, {MakeRef(gone)}}};
    // Twenty empty slots, more than there are saved phases. Phase 15 is hired below, so one slot
    // passes the level check and still has no object to show.
    window->characters.resize(20);
    Phase(15).helperLevel = 1;
    world.Destroy(gone);
    // The window is still inactive during this tick, so it starts only afterwards, with a
    // reference whose object is already gone.
    world.Tick(kFrame);
    root->SetActive(true);
    Frames(2);
    // The field begins at 0, so 1 proves that the start ran to its end past the missing objects.
    EXPECT_EQ(window->knownPhase, 1);
}

// The art convention, read from a small inline bundle and from Mali's real one.
class BackgroundBindingTest : public ProjectGameWindowTest {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a folder.
        // Clearing it first removes whatever an interrupted run left behind.
        folder = fs::temp_directory_path() /
                 ("orvane_window_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "backgrounds");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before anything loads it. The names mix valid groups with ones that must be passed over,
        // and Character3 comes before Character1 to show that order does not matter.
        std::ofstream(folder / "backgrounds/1") << R"({"format": 1, "objects": [
            {"name": "Background", "children": [
                {"name": "Sky"},
                {"name": "Phase2", "active": false},
                {"name": "Phase3To6", "active": false},
                {"name": "PhaseOne"},
                {"name": "Completed", "active": false},
                {"name": "BeforeCompletion"},
                {"name": "Characters", "children": [
                    {"name": "Character3", "active": false},
                    {"name": "Character1", "active": false},
                    {"name": "Character99", "active": false},
                    {"name": "Goat"}]}]}]})";
    }
    void TearDown() override {
        fs::remove_all(folder);
        // The base version holds the check for logged errors, which this override would otherwise
        // drop.
        ProjectGameWindowTest::TearDown();
    }

    // The window's object carries the setter first, so the background is there when the
    // window first runs.
    void MakeLoaded(const fs::path& streamingAssets,
                    std::function<void(SceneObject&, int32_t)> dress = nullptr) {
        bundles = std::make_unique<AssetBundles>(streamingAssets);
        root = world.CreateObject("loadedWindow");
        // Inactive while it is wired up, because the window reads its setter and its dresser only
        // once, when it starts.
        root->SetActive(false);
        auto* setter = root->AddComponent<BackgroundSetter>();
        setter->assetBundles = bundles.get();
        setter->projectNumber = 1;
        window = root->AddComponent<ProjectGameWindow>(Context());
        window->backgroundSetter = MakeRef(setter);
        window->dressCharacter = std::move(dress);
        root->SetActive(true);
    }

    fs::path folder;
};

TEST_F(BackgroundBindingTest, GroupsBecomeEntriesAndCharactersTheirPhasesHelpers) {
    Phase(1).helperLevel = 2;
    UnlockUpTo(3);
    MakeLoaded(folder);
    world.Tick(kFrame);

    const auto& entries = window->toEnableAtEachPhase;
    // Of the root's children, Sky, PhaseOne and Characters give no entry. Only PhaseOne among them
    // earns a warning, as it begins like a phase group.
    ASSERT_EQ(entries.size(), 4u);
    struct Expected {
        const char* name;
        int32_t enableAt, disableAt;
        bool onCompletion, offOnCompletion;
    };
    const Expected expected[] = {{"Phase2", 2, 0, false, false},
                                 {"Phase3To6", 3, 6, false, false},
                                 {"Completed", 0, 0, true, false},
                                 {"BeforeCompletion", 1, 0, false, true}};
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(entries[i].objects.size(), 1u);
        EXPECT_EQ(entries[i].objects[0]->name(), expected[i].name);
        EXPECT_EQ(entries[i].enableAtPhase, expected[i].enableAt) << expected[i].name;
        EXPECT_EQ(entries[i].disableAtPhase, expected[i].disableAt) << expected[i].name;
        EXPECT_EQ(entries[i].enableOnCompletion, expected[i].onCompletion) << expected[i].name;
        EXPECT_EQ(entries[i].disableOnCompletion, expected[i].offOnCompletion) << expected[i].name;
    }
    // Authored inactive, so being active shows that the start applied phase 3, which lies in the
    // range from 3 until 6.
    EXPECT_TRUE(world.Find("loadedWindow/Background/Phase3To6")->active());
    EXPECT_FALSE(world.Find("loadedWindow/Background/Completed")->active());

    // The highest valid number, 3, sets the size. Slot 1 has no character and stays an empty
    // reference, and Character99 is refused before it can enlarge the list.
    ASSERT_EQ(window->characters.size(), 3u);
    EXPECT_EQ(window->characters[0]->name(), "Character1");
    EXPECT_FALSE(window->characters[1]);
    EXPECT_EQ(window->characters[2]->name(), "Character3");
    EXPECT_TRUE(window->characters[0]->active());
    EXPECT_FALSE(window->characters[2]->active());
    EXPECT_TRUE(log.Contains("Background Background: no phases in the name PhaseOne"));
    EXPECT_TRUE(log.Contains("Background Background: no phase for the character Character99"));

    // Hired after the start, so this one appears through the per-frame check.
    Phase(3).helperLevel = 1;
    world.Tick(kFrame);
    EXPECT_TRUE(window->characters[2]->active());
}

TEST_F(BackgroundBindingTest, MalisSceneGrowsPhaseByPhase) {
    UnlockUpTo(2);
    Phase(1).helperLevel = 1;
    MakeLoaded(fs::path(ORVANE_SOURCE_DIR) / "assets/streaming");
    world.Tick(kFrame);

    // Every phase has its own group, shown from that phase on; the art may add more.
    for (int32_t n = 1; n <= 15; ++n) {
        const std::string name = "Phase" + std::to_string(n);
        const EnableAtPhase* found = nullptr;
        for (const EnableAtPhase& entry : window->toEnableAtEachPhase) {
            found = entry.objects[0]->name() == name ? &entry : found;
        }
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->enableAtPhase, n);
        EXPECT_EQ(found->disableAtPhase, 0);
        // Phases 1 and 2 are unlocked, so exactly the groups of those two are visible.
        EXPECT_EQ(found->objects[0]->active(), n <= 2) << n;
    }
    // Its characters, if any, are the helpers of their phases; only phase 1's is hired.
    if (SceneObject* cast = world.Find("loadedWindow/Background/Characters")) {
        for (size_t i = 0; i < cast->childCount(); ++i) {
            SceneObject* character = cast->GetChild(i);
            // Relies on every child being named "Character" and a number, since stoi throws when
            // no digits follow.
            const int k = std::stoi(character->name().substr(std::string("Character").size()));
            ASSERT_LE(static_cast<size_t>(k), window->characters.size());
            EXPECT_EQ(window->characters[static_cast<size_t>(k - 1)].Get(), character);
            EXPECT_EQ(character->active(), k == 1) << character->name();
        }
    }

    // Jumps from phase 2 to 15 within one frame, and a single refresh has to bring the scene up to
    // date.
    UnlockUpTo(15);
    world.Tick(kFrame);
    EXPECT_TRUE(world.Find("loadedWindow/Background/Phase15")->active());
}

TEST_F(BackgroundBindingTest, MalisPeopleWorkAsSkeletonsAndGatherToCelebrate) {
    const CharacterSkeletons skeletons = LoadCharacterSkeletons(ORVANE_SOURCE_DIR "/assets");
    ASSERT_EQ(skeletons.kinds.size(), 3u);
    for (const auto& kind : skeletons.kinds) {
        // All four are needed by each kind: the first two play while the helper works, the last
        // two once the project is completed.
        for (const char* animation : {"idle", "work", "anim_idle", "action_celebrate"}) {
            EXPECT_NE(kind->FindAnimation(animation), nullptr) << kind->source << " " << animation;
        }
    }
    UnlockUpTo(3);
    Phase(2).helperLevel = 1;
    MakeLoaded(fs::path(ORVANE_SOURCE_DIR) / "assets/streaming",
               [&](SceneObject& character, int32_t phase) {
                   AnimateCharacter(character, phase, Context(), skeletons);
               });
    Frames(2);
    SceneObject* helper = window->characters[1].Get();
    ASSERT_NE(helper, nullptr);
    auto* person = helper->GetComponent<InGameCharacter>();
    ASSERT_NE(person, nullptr);
    const SkeletonPlayer& player = person->skeletonGraphic->player();
    // The helper's portrait is the skeleton's figure; the plain picture steps aside.
    const std::string portrait = helper->GetComponent<Image>()->sprite;
    const auto& pictures = player.definition().pictures;
    EXPECT_EQ(pictures[static_cast<size_t>(player.definition().FindPicture("figure"))].sprite,
              portrait);
    // The picture is kept, only fully transparent, so its sprite can still be compared with the
    // skeleton's figure.
    EXPECT_EQ(helper->GetComponent<Image>()->color.a, 0);
    // Two tracks play at the same time: idle on track 0 and work on track 1.
    EXPECT_EQ(player.animationOn(0)->name, "idle");
    EXPECT_EQ(player.animationOn(1)->name, "work");
    // Not hired: not shown, and not started.
    EXPECT_FALSE(window->characters[0]->active());

    save->GetCurrentProject().isCompleted = true;
    Frames(2);
    // The helper of phase 2 has been moved out of Characters to a spot of the Completed group. It
    // is therefore visible only if the window has shown that group as well, which the check on the
    // whole hierarchy below covers.
    EXPECT_EQ(helper->parent()->name(), "Spot2");
    EXPECT_EQ(helper->parent()->parent()->name(), "Completed");
    EXPECT_TRUE(helper->activeInHierarchy());
    EXPECT_EQ(player.animationOn(0)->name, "anim_idle");
    EXPECT_EQ(player.animationOn(1)->name, "action_celebrate");
}

TEST_F(BackgroundBindingTest, WithoutCharacterSkeletonsThePeopleStayPictures) {
    // Being the newer capture, it takes the errors itself, so the fixture's log stays empty for
    // the check in TearDown.
    LogCapture quiet;  // the missing files are this test's own errors
    const CharacterSkeletons none = LoadCharacterSkeletons(folder / "nowhere");
    EXPECT_TRUE(none.kinds.empty());
    EXPECT_EQ(quiet.Errors().size(), 3u);
    Phase(1).helperLevel = 1;
    MakeLoaded(folder, [&](SceneObject& character, int32_t phase) {
        AnimateCharacter(character, phase, Context(), none);
    });
    Frames(1);
    // No animation component was added, so this character enters and bobs as a plain picture, yet
    // is shown when hired like any other.
    EXPECT_EQ(window->characters[0]->GetComponent<InGameCharacter>(), nullptr);
    EXPECT_TRUE(window->characters[0]->active());
}

TEST_F(BackgroundBindingTest, AMissingBackgroundLeavesTheWindowEmpty) {
    MakeLoaded(folder / "nowhere");
    world.Tick(kFrame);
    EXPECT_TRUE(window->toEnableAtEachPhase.empty());
    EXPECT_TRUE(window->characters.empty());
    // The failure is logged below error level: TearDown still expects the log to hold no errors.
    EXPECT_TRUE(log.Contains("Failed to load AssetBundle!"));
}

}  // namespace
}  // namespace orvane
