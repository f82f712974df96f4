/*
 * Drives the real map screen through its buttons in a small world of three projects, and checks
 * the picture file that the map is drawn from. The fixture wires the bar's button as the game
 * does; tests then emit clicks, run frames and read the pins, edge indicators and save. Changes to
 * the save show up after a frame, so most checks come after one, while those straight after a
 * click test what happens within the click itself. The picture test stands apart and reads the
 * file's header from disk.
 */
#include "game/screens/map/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "game/context/ContextFixture.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/screens/map/WorldMapArt.h"
#include "game/screens/map/WorldMapProjectNotification.h"
#include "game/screens/map/WorldMapScreens.h"
#include "game/state/Globals.h"

namespace orvane {
namespace {

// Holds a bar button wired to the map, an overlay host to open it in and a counter of scene loads,
// with helpers to find pins and indicators.
class WorldMapScreenTest : public ContextFixture {
protected:
    WorldMapScreenTest() {
        // Project k needs k - 1 stars and costs 100 x k.
        const CountryName countries[] = {CountryName::Mali, CountryName::Pakistan,
                                         CountryName::Somalia};
        // Three projects for the whole set of countries, so the other countries get markers but no
        // project here.
        balance.projectData.projects.resize(3);
        for (int k = 1; k <= 3; ++k) {
            SingleProjectData& p = balance.projectData.projects[static_cast<size_t>(k - 1)];
            p.countryName = countries[k - 1];
            p.starsRequired = k - 1;
            p.cost = 100.0 * k;
        }
        save->data.versionNumber = Globals::versionNumber;
        save->hasLoadedOnce = true;
        // Stands in for the game's main scene: loading it just adds to the counter, so a switch of
        // project can be counted without building a scene.
        world->RegisterScene("MainGame", [this](World&) { ++loads; });
        SceneObject* canvas = world->CreateObject("Canvas");
        host = world->CreateObject("Overlays", canvas)->AddComponent<OverlayHost>();
        SceneObject* buttonObject = world->CreateObject("worldMapButton", canvas);
        // The plain button has to be there before the wiring, which adds the map behaviour to an
        // object that is already a button.
        buttonObject->AddComponent<Button>();
        WireWorldMapButton(buttonObject, context(), *host, ObjectTemplate());
        button = buttonObject->GetComponent<WorldMapButton>();
        // One frame lets the new components start before a test uses them.
        Frame();
    }
    void Frame() { world->Tick(1.0f / 60); }
    // Opens the map as a player would, through the button's click, and gives null if no map came
    // of it. The frame in between lets the opening finish its first update.
    WorldMap* Open() {
        button->button_WorldMap.Get()->onClick.Emit();
        Frame();
        SceneObject* map = button->worldMap();
        return map != nullptr ? map->GetComponent<WorldMap>() : nullptr;
    }
    // Finds a pin by way of its country: the pin is the first child of the country's position
    // object. A missing country or an empty position gives null and not a crash.
    WorldMapProject* Pin(WorldMap& map, CountryName country) {
        Country* c = map.GetCountry(country);
        SceneObject* spot = c != nullptr ? c->projectPosition.Get() : nullptr;
        return spot != nullptr && spot->childCount() > 0
                   ? spot->GetChild(0)->GetComponent<WorldMapProject>()
                   : nullptr;
    }

    // Runs whole frames of a 60th of a second until the time is used up, so animations advance in
    // small steps as they do in play.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            Frame();
        }
    }
    // Searches the whole screen because an indicator changes parent: it sits in the left or right
    // column while shown and under the map's root while hidden.
    WorldMapProjectNotification* Indicator(WorldMap& map, int32_t projectNumber) {
        WorldMapProjectNotification* found = nullptr;
        std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
            if (auto* n = o.GetComponent<WorldMapProjectNotification>();
                n != nullptr && n->projectNumber == projectNumber) {
                found = n;
            }
            for (size_t i = 0; i < o.childCount(); ++i) {
                visit(*o.GetChild(i));
            }
        };
        visit(map.object());
        return found;
    }

    OverlayHost* host = nullptr;
    WorldMapButton* button = nullptr;
    int loads = 0;
};

TEST_F(WorldMapScreenTest, CountriesPinsAndTheAlertFollowTheStars) {
    WorldMap* map = Open();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->countries.size(), static_cast<size_t>(kCountryCount));
    EXPECT_TRUE(map->GetCountry(CountryName::Pakistan)->object().active());
    EXPECT_FALSE(map->GetCountry(CountryName::Somalia)->object().active()) << "needs 2 stars";
    // No more than one project is bought, so there is nothing off screen to collect from.
    EXPECT_FALSE(map->button_CollectAll.Get()->object().active());
    WorldMapProject* second = Pin(*map, CountryName::Pakistan);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->projectNumber, 2);
    EXPECT_FALSE(second->button_Unlock.Get()->object().active()) << "no star yet";
    EXPECT_FALSE(button->exclamationMark.Get()->active());

    save->GetProject(1).isCompleted = true;
    // 500 covers project 2's price of 200, so the star and the currency are both in place for the
    // alert.
    save->data.currencyTotals = {500};
    Frame();
    EXPECT_TRUE(second->button_Unlock.Get()->object().active());
    EXPECT_FALSE(second->locked.Get()->active());
    EXPECT_TRUE(button->exclamationMark.Get()->active());
    // The current project's pin shows nothing earned.
    WorldMapProject* first = Pin(*map, CountryName::Mali);
    // 70 frames are a little over a second, so the earnings text has had time to change if it were
    // going to.
    for (int i = 0; i < 70; ++i) {
        Frame();
    }
    EXPECT_EQ(first->text_Earnings.Get()->text(), "0");

    // Closing hides the map; opening again shows the same one.
    SceneObject* mapObject = &map->object();
    map->Exit();
    Frame();
    EXPECT_FALSE(mapObject->active());
    // The pointers must match: reopening brings back the object that was hidden and does not build
    // a second screen.
    EXPECT_EQ(Open(), map);
    EXPECT_TRUE(mapObject->active());
}

TEST_F(WorldMapScreenTest, BuyingSwitchesAtOnceAndTheNewSceneStartsOnTheProject) {
    save->GetProject(1).isCompleted = true;
    save->data.currencyTotals = {500};
    WorldMap* map = Open();
    ASSERT_NE(map, nullptr);
    WorldMapProject* first = Pin(*map, CountryName::Mali);
    first->button_Main.Get()->onClick.Emit();
    Frame();
    EXPECT_FALSE(map->object().active()) << "the current project's pin only closes the map";
    // A press on the project already being played must not reload the scene.
    EXPECT_EQ(loads, 0);

    Open();
    WorldMapProject* second = Pin(*map, CountryName::Pakistan);
    // The cost button and the plain button are two components of one object, and the click belongs
    // to the plain one.
    second->button_Unlock.Get()->object().GetComponent<Button>()->onClick.Emit();
    // Checked before a frame has run: buying and paying happen inside the click. 500 less the
    // price of 200 leaves 300.
    EXPECT_TRUE(save->GetProject(2).isPurchased);
    EXPECT_DOUBLE_EQ(save->data.currencyTotals[0], 300);
    EXPECT_EQ(save->data.currentProject, 1) << "the save ran on the project being left";
    Frame();
    // The load asked for by the click is carried out in the next frame, and the current project
    // changes with it.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(save->data.currentProject, 2);
    // The hand-over is spent: a later load does not switch again.
    save->data.currentProject = 1;
    // Loads the scene again with the project set back to 1. If the remembered switch were still
    // waiting, this load would move the save to project 2 once more.
    world->LoadScene("MainGame");
    Frame();
    EXPECT_EQ(save->data.currentProject, 1);
}

TEST_F(WorldMapScreenTest, EdgeIndicatorsFollowTheScrollAndCentreTheMapWhenTapped) {
    WorldMap* map = Open();
    ASSERT_NE(map, nullptr);
    // Opening the map starts a centring move. The extra 0.6 seconds lets it and the indicators
    // settle before their sides are read.
    Seconds(WorldMap::kCentreSeconds + 0.6f);
    // Centred on Mali in the west: Pakistan lies far to the east; Somalia's country is hidden.
    WorldMapProjectNotification* mali = Indicator(*map, 1);
    WorldMapProjectNotification* pakistan = Indicator(*map, 2);
    WorldMapProjectNotification* somalia = Indicator(*map, 3);
    ASSERT_NE(mali, nullptr);
    ASSERT_NE(pakistan, nullptr);
    ASSERT_NE(somalia, nullptr);
    EXPECT_EQ(mali->side(), EdgeSide::None);
    EXPECT_FALSE(mali->visuals.Get()->active());
    EXPECT_EQ(somalia->side(), EdgeSide::None);
    EXPECT_FALSE(somalia->visuals.Get()->active());
    // An assertion and not an expectation, as the column and arrow checks below make no sense for
    // another side.
    ASSERT_EQ(pakistan->side(), EdgeSide::Right);
    EXPECT_TRUE(pakistan->visuals.Get()->active());
    EXPECT_EQ(pakistan->object().parent(), map->notificationContainerRight.Get());
    // A rotation of 0 points right, so an absolute angle under 90 means the arrow points somewhere
    // into the right half.
    EXPECT_LT(std::abs(pakistan->arrow.Get()->layout().rotation), 90.0f) << "points east";
    EXPECT_TRUE(pakistan->locked.Get()->active());
    EXPECT_FALSE(pakistan->exclamationMark.Get()->active()) << "no star yet";

    save->GetProject(1).isCompleted = true;
    Frame();
    EXPECT_FALSE(pakistan->locked.Get()->active());
    EXPECT_TRUE(pakistan->exclamationMark.Get()->active()) << "buyable now";
    // For the right-hand column the map lies to the left, so the mark's x is negative.
    EXPECT_LT(pakistan->exclamationMark.Get()->layout().anchoredPosition.x, 0)
        << "the alert faces the map";

    // Tapping the indicator centres the map on Pakistan: its indicator goes, Mali's comes on
    // the left, pointing west, its alert mirrored.
    SceneObject& ring = pakistan->button.Get()->object();
    // Layout is brought up to date before the hit test, since the ring's place in the world
    // depends on where its column has put it.
    UiSystem ui(*world);
    ui.UpdateLayout();
    Graphic* hit = ui.HitTest(ring.layout().ToWorld(ring.layout().rect().center()));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->object(), &ring) << "the indicator takes the tap, not the map beneath";
    // The hit test showed that the ring would receive the tap; the click itself is sent straight
    // to its button.
    pakistan->button.Get()->onClick.Emit();
    EXPECT_TRUE(map->centring());
    Seconds(WorldMap::kCentreSeconds + 0.6f);
    EXPECT_EQ(pakistan->side(), EdgeSide::None);
    // A hidden indicator leaves its column for the map's root, so it takes no space among the ones
    // still shown.
    EXPECT_EQ(pakistan->object().parent(), &map->object());
    ASSERT_EQ(mali->side(), EdgeSide::Left);
    EXPECT_EQ(mali->object().parent(), map->notificationContainerLeft.Get());
    // Past 90 degrees either way, the arrow points into the left half.
    EXPECT_GT(std::abs(mali->arrow.Get()->layout().rotation), 90.0f) << "points west";
    // Compares the pin's x in world units with the middle of the viewport, allowing 1 unit for
    // rounding. The height is not checked.
    const Vector2 pin = Pin(*map, CountryName::Pakistan)->object().layout().ToWorld({0, 0});
    const Rect view = map->scrollRect.Get()->layout().WorldBounds();
    EXPECT_NEAR(pin.x, view.x + view.width / 2, 1.0f) << "centred";
}

// The markers are placed for a picture with the map's proportions; a picture drawn for
// another strip of the globe, or one too heavy to ship, is caught here.
TEST(WorldMapPictureTest, TheShippedPictureHasTheMapsProportions) {
    // The source folder's path is supplied by the build, so the test reads the picture from the
    // source tree whatever folder it is started in.
    const std::filesystem::path file =
        std::filesystem::path(ORVANE_SOURCE_DIR) / "assets" / MapPicture();
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // Enough for the start of a PNG: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_EQ(in.gcount(), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_TRUE(std::equal(signature, signature + 8, head)) << "not a PNG";
    // Reads four bytes with the highest first, as PNG stores its numbers: 00 00 10 68 gives 4096 +
    // 104 = 4200. The casts come before the shifts so that a high first byte does not run into a
    // signed int's sign bit.
    auto word = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t width = word(16);
    const uint32_t height = word(20);
    // Compares proportions by cross-multiplying, which avoids a rounded division: a 2100 x 1050
    // picture gives 2100 x 2100 = 1050 x 4200 = 4,410,000. At widths up to the map's own, a
    // picture with the right proportions gives products small enough for a float to hold exactly.
    EXPECT_EQ(static_cast<float>(width) * kMapHeight, static_cast<float>(height) * kMapWidth);
    EXPECT_LE(width, static_cast<uint32_t>(kMapWidth)) << "no finer than the map's units";
    // The limit is in bytes, about one and a half megabytes for the file as stored.
    EXPECT_LE(std::filesystem::file_size(file), 1'500'000u);
}

}  // namespace
}  // namespace orvane
