/*
 * Drives the prestige screens the way a player would: the fixture wires a real button and overlay
 * host, a test sets up the save, presses the button, ticks a frame and reads the labels and
 * visibility of the live parts. Changes to the save are followed by another tick before the screen
 * is checked, since the parts update with the frame.
 */
#include "game/screens/prestige/Prestige.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/context/ContextFixture.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/look/Look.h"
#include "game/screens/prestige/PrestigeScreens.h"
#include "game/state/Globals.h"

namespace orvane {
namespace {

class PrestigeScreensTest : public ContextFixture {
protected:
    PrestigeScreensTest() {
        // The lists count from 0 while GetProject and projectNumber count from 1, so projects[1],
        // the Philippines, is project 2.
        balance.projectData.projects.resize(3);
        balance.projectData.projects[0].countryName = CountryName::Mali;
        balance.projectData.projects[1].countryName = CountryName::Philippines;
        balance.projectData.projects[2].countryName = CountryName::Yemen;
        balance.projectData.projects[1].projectType = "Clean water";
        save->data.versionNumber = Globals::versionNumber;
        save->hasLoadedOnce = true;
        // Registers a scene that only counts its loads, so a test can tell that a reset reloads
        // the project screen without building one.
        world->RegisterScene("MainGame", [this](World&) { ++loads; });
        SceneObject* canvas = world->CreateObject("Canvas");
        overlays = world->CreateObject("Overlays", canvas);
        host = overlays->AddComponent<OverlayHost>();
        SceneObject* slot = world->CreateObject("prestigeSlot", canvas);
        SceneObject* button = look::MakeButton(*world, "prestigeButton", slot, "Prestige",
                                               Colours::colours_Purple, 36)
                                  .root;
        // The lambda reads `mapShown` through `this` at the time of the call, so a test can still
        // set it after the fixture has wired the button.
        WirePrestigeButton(button, context(), *host, [this] { return mapShown; });
        prestige = button->GetComponent<PrestigeButton>();
        Frame();
    }
    void Frame() { world->Tick(1.0f / 60); }
    static std::string Text(const Ref<TextLabel>& label) {
        return label.Get() != nullptr ? label.Get()->text() : "<none>";
    }
    // Asks for activity in the hierarchy, so a part also counts as hidden when only one of its
    // parents is.
    static bool Shown(SceneObject* object) {
        return object != nullptr && object->activeInHierarchy();
    }
    template <class C>
    static bool Shown(const Ref<C>& part) {
        // A SceneObject reference is checked directly; a component reference goes through the
        // object that carries it. A null reference counts as not shown in both cases.
        if constexpr (std::is_same_v<C, SceneObject>) {
            return Shown(part.Get());
        } else {
            return part.Get() != nullptr && Shown(&part.Get()->object());
        }
    }
    // Returns null when no overlay opened or when the top one is not a single project screen, so
    // callers assert on the result before using it.
    PrestigeSingle* OpenSingle() {
        prestige->button.Get()->onClick.Emit();
        Frame();
        SceneObject* top = host->Top();
        return top != nullptr ? top->GetComponent<PrestigeSingle>() : nullptr;
    }

    OverlayHost* host = nullptr;
    SceneObject* overlays = nullptr;
    PrestigeButton* prestige = nullptr;
    bool mapShown = false;
    int loads = 0;
};

TEST_F(PrestigeScreensTest, TheCurrentProjectsScreenFillsItsBarThenOffersTheReset) {
    save->data.currentProject = 2;
    save->GetProject(2).isPurchased = true;
    save->GetProject(2).isCompleted = true;
    save->data.totalsEarnedThisPrestige = {0, 1e12};
    PrestigeSingle* single = OpenSingle();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->projectNumber, 2);
    EXPECT_EQ(Text(single->text_Country), "PHILIPPINES");
    EXPECT_EQ(Text(single->text_ProjectType), "Clean water");
    EXPECT_EQ(Text(single->text_CurrentMultiplier), PrestigeMultiplierText(2.2f));
    // Each reset moves one step along the multipliers: 2.2 now, and 2.2 x 2.4 = 5.28 after the
    // next one. The level shown is the reset count plus one, so no resets read as "lvl 1".
    EXPECT_EQ(Text(single->text_NextMultiplier), PrestigeMultiplierText(2.2f * 2.4f));
    EXPECT_EQ(Text(single->text_CurrentLevel), "lvl 1");
    EXPECT_EQ(Text(single->text_NextLevel), "lvl 2");
    // (3.2^3 + 1) x 2.2 x 10^10 is about 7.43 x 10^11: 10^12 is past it, 5 x 10^11 is not.
    save->data.totalsEarnedThisPrestige[1] = 5e11;
    Frame();
    EXPECT_TRUE(Shown(single->progressBar));
    EXPECT_FALSE(Shown(single->button_Reset));
    // 5 x 10^11 of about 7.43 x 10^11 fills roughly 0.67 of the bar.
    EXPECT_NEAR(single->progressBarInner.Get()->fillAmount, 5e11 / 7.43e11, 0.01);
    EXPECT_EQ(loads, 0);
    // Calls the handler directly because the button is hidden at this point, which proves that the
    // handler checks readiness itself.
    single->OnClickReset();
    EXPECT_EQ(save->GetProject(2).timesReset, 0) << "not ready: nothing happens";

    save->data.totalsEarnedThisPrestige[1] = 1e12;
    Frame();
    EXPECT_FALSE(Shown(single->progressBar));
    ASSERT_TRUE(Shown(single->button_Reset));
    single->button_Reset.Get()->onClick.Emit();
    EXPECT_EQ(save->GetProject(2).timesReset, 1);
    EXPECT_TRUE(save->GetProject(2).wasCompleted);
    Frame();
    EXPECT_EQ(loads, 1) << "the project screen is loaded again";
}

TEST_F(PrestigeScreensTest, AProjectResetFourTimesIsMaxed) {
    save->GetProject(1).timesReset = 4;
    // Earnings far beyond the amounts used above, so the missing Reset button can only come from
    // the project being maxed.
    save->data.totalsEarnedThisPrestige = {1e30};
    PrestigeSingle* single = OpenSingle();
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->maxed);
    EXPECT_EQ(Text(single->text_PrestigeInfo), PrestigeSingle::kMaxedText);
    EXPECT_EQ(Text(single->text_CurrentLevel), "lvl 5");
    Frame();
    EXPECT_FALSE(Shown(single->button_Reset));
    EXPECT_FALSE(Shown(single->progressBar));
    EXPECT_FALSE(Shown(single->arrow));
    EXPECT_FALSE(Shown(single->nextLevel));
}

TEST_F(PrestigeScreensTest, OverTheMapTheListShowsBoughtProjectsAndOpensOnesScreen) {
    mapShown = true;
    save->GetProject(3).isPurchased = true;
    save->GetProject(3).timesReset = 4;
    // Project 1 has 2 x 10^11, enough for its row to offer the reset; project 3 has nothing, but
    // its four resets already make it maxed.
    save->data.totalsEarnedThisPrestige = {2e11, 0, 0};
    prestige->button.Get()->onClick.Emit();
    Frame();
    SceneObject* list = host->Top();
    ASSERT_NE(list, nullptr);
    // Taken while the list is alive, because the raw pointer would dangle once the list is
    // destroyed, whereas the Ref then reads null.
    const Ref<SceneObject> listRef = MakeRef(list);
    ASSERT_NE(list->GetComponent<PrestigeMain>(), nullptr);
    std::vector<PrestigeProject*> rows;
    // Held in a std::function so that it can call itself. It visits parents before children in
    // sibling order, which gives the rows in the order they are listed.
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        if (auto* row = o->GetComponent<PrestigeProject>()) {
            rows.push_back(row);
        }
        for (size_t i = 0; i < o->childCount(); ++i) {
            collect(o->GetChild(i));
        }
    };
    collect(list);
    ASSERT_EQ(rows.size(), 2u) << "project 2 is not bought";
    EXPECT_EQ(Text(rows[0]->text_ProjectNumber), "1");
    // The row shows the name as "Mali", while the single screen further down shows it in capitals.
    EXPECT_EQ(Text(rows[0]->text_Country), "Mali");
    EXPECT_TRUE(Shown(rows[0]->button_Reset));
    EXPECT_TRUE(rows[1]->maxed);
    EXPECT_TRUE(Shown(rows[1]->max));
    EXPECT_FALSE(Shown(rows[1]->button_Reset));

    rows[0]->button_Reset.Get()->onClick.Emit();
    EXPECT_EQ(save->GetProject(1).timesReset, 0) << "a row never resets by itself";
    Frame();
    EXPECT_EQ(listRef.Get(), nullptr) << "the list makes way for the project's screen";
    SceneObject* top = host->Top();
    ASSERT_NE(top, nullptr);
    auto* single = top->GetComponent<PrestigeSingle>();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->projectNumber, 1);
    EXPECT_EQ(Text(single->text_Country), "MALI");
}

}  // namespace
}  // namespace orvane
