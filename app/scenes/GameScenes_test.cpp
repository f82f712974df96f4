/*
 * Tests two pieces of the project screen's interface: the coin sign in amount labels and the
 * banner that names the project. The banner tests share a fixture that wires a small scene by
 * hand, raise the event the banner listens to, and step the world's time to see where the card is.
 */
#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "game/context/ContextFixture.h"
#include "game/data/ProjectData.h"
#include "game/kit/AmountLabel.h"
#include "game/screens/completion/ProjectNamePopup.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

// Marking changes only what is drawn: text() still returns the "#", while shownText() has the coin
// glyph in its place.
TEST(AmountLabel, DrawsTheHashAsTheCoinOnceAndKeepsTheText) {
    World world;
    TextLabel* label = world.CreateObject("total")->AddComponent<TextLabel>();
    label->SetText("#1.5M");
    MarkAmountLabel(label);
    MarkAmountLabel(label);  // marking twice changes nothing
    ASSERT_EQ(label->glyphSubstitutions.size(), 1u);
    EXPECT_EQ(label->text(), "#1.5M");
    EXPECT_EQ(label->shownText(), std::string(kCoinGlyph) + "1.5M");
    MarkAmountLabel(nullptr);  // an unset reference is no crash
}

// The raw pointers below refer to objects the world owns; the fixture never deletes them.
struct BannerFixture : ::testing::Test {
    // What the banner refers to outlives the world, as in the game.
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    ProjectData projects;
    GameEvent event{"showProjectNameEvent"};
    std::unique_ptr<TestContext> context;
    World world;
    SceneObject* holder = nullptr;
    SceneObject* card = nullptr;
    ProjectNamePopup* banner = nullptr;
    TextLabel* country = nullptr;
    TextLabel* name = nullptr;

    BannerFixture() {
        SingleProjectData mali;
        mali.countryName = CountryName::Mali;
        mali.projectType = "Clean water for every village";
        projects.projects.push_back(mali);
        holder = world.CreateObject("Banner");
        // Inactive while the banner's fields are filled in, so it first becomes active with its
        // event and labels already set.
        holder->SetActive(false);
        card = world.CreateObject("Card", holder);
        country = world.CreateObject("Country", card)->AddComponent<TextLabel>();
        name = world.CreateObject("Name", card)->AddComponent<TextLabel>();
        context = std::make_unique<TestContext>(world, *save);
        banner = holder->AddComponent<ProjectNamePopup>(*context);
        banner->showProjectNameEvent = &event;
        banner->projectList = &projects;
        banner->card = MakeRef(card);
        banner->text_CountryName = MakeRef(country);
        banner->text_ProjectName = MakeRef(name);
        banner->hiddenY = 200;
        banner->shownY = -100;
        holder->SetActive(true);
    }
    // Steps whole frames until at least s seconds have passed: 0.11 s takes 7 ticks, not 6.6.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) {
            world.Tick(1.0f / 60);
        }
    }
    float CardY() const { return card->layout().anchoredPosition.y; }
};

TEST_F(BannerFixture, SlidesInWithTheProjectStaysAndLeaves) {
    world.Tick(0);
    EXPECT_FALSE(card->active()) << "out of sight until raised";
    // The banner answers within the call itself: the card is active, filled in and at its hidden
    // height before the next tick.
    event.Raise();
    EXPECT_TRUE(card->active());
    EXPECT_EQ(country->text(), "Mali");
    EXPECT_EQ(name->text(), "Clean water for every village");
    EXPECT_FLOAT_EQ(CardY(), 200);
    Seconds(ProjectNamePopup::kSlideSeconds / 2);
    EXPECT_LT(CardY(), 200);
    EXPECT_GT(CardY(), -100);
    // The margins keep each check clear of frame rounding. This one lands about 0.1 s into the
    // stay, the next about 0.1 s before its end, and the last about 0.2 s after the slide out is
    // over.
    Seconds(ProjectNamePopup::kSlideSeconds / 2 + 0.1f);
    EXPECT_FLOAT_EQ(CardY(), -100) << "in place";
    Seconds(ProjectNamePopup::kStaySeconds - 0.2f);
    EXPECT_FLOAT_EQ(CardY(), -100) << "stays a moment";
    Seconds(0.3f + ProjectNamePopup::kSlideSeconds);
    EXPECT_FLOAT_EQ(CardY(), 200);
    EXPECT_FALSE(card->active());
    EXPECT_FALSE(banner->showing());
}

TEST_F(BannerFixture, AHiddenBannerDoesNotReactAndAnUnknownProjectKeepsTheTexts) {
    holder->SetActive(false);
    event.Raise();
    EXPECT_FALSE(banner->showing());
    // A hidden banner is no longer among the event's listeners, rather than listening and ignoring
    // the call.
    EXPECT_TRUE(event.listeners().empty());
    holder->SetActive(true);
    // The list holds a single project, so the lookup finds nothing; the banner still shows, with
    // the label as it was.
    save->data.currentProject = 7;  // not in the list
    country->SetText("before");
    event.Raise();
    EXPECT_TRUE(banner->showing());
    EXPECT_EQ(country->text(), "before");
}

}  // namespace
}  // namespace orvane
