/*
 * Tests how overlays open, replace and cover each other, and which one the back action closes. The
 * fixture sets up a canvas with an OverlayHost, a layer for it to fill and a UiSystem, and sends
 * Escape through the world's input as a real key press would arrive. Counting presses of the close
 * control tells a proper close from a plain removal by the host. The last test covers the feature
 * buttons of the bottom bar and their markers.
 */
#include "game/kit/OverlayHost.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "game/context/ContextFixture.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/screens/project/BottomBarTemplate.h"

namespace orvane {
namespace {

// The project screen as the back action sees it: a drawn canvas with the overlay layer over
// it, the UI routing the press.
struct OverlayHostFixture : ::testing::Test {
    World world;
    // Built from the world, so it has to be declared after it; it is also destroyed before it.
    UiSystem ui{world};
    OverlayHost* host = nullptr;
    int closePresses = 0;

    OverlayHostFixture() {
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->layout().Stretch();
        canvas->AddComponent<Image>();
        SceneObject* layer = world.CreateObject("Overlays", canvas);
        layer->layout().Stretch();
        // The host sits on the canvas and reaches the layer through a reference, so overlays
        // become children of "Overlays" and not of the canvas itself.
        host = canvas->AddComponent<OverlayHost>();
        host->layer = MakeRef(layer);
    }
    // An overlay whose close control counts its presses and removes the overlay: a dimmed
    // modal backdrop over the screen, as the feature screens have.
    ObjectTemplate Closable(const std::string& name) {
        // The template's callback keeps a pointer to the fixture, to count in closePresses each
        // time one of its overlays is closed.
        return ObjectTemplate(name, [this](SceneObject& root) {
            root.layout().Stretch();
            root.AddComponent<Image>()->modal = true;
            DrawOn(root, DrawLayer::Overlay);
            SceneObject* card = root.world().CreateObject("Card", &root);
            // The host recognises the close control by this name. It lies under the card, not
            // directly under the root, so it has to be searched for in depth.
            SceneObject* close = root.world().CreateObject("button_Close", card);
            auto* button = close->AddComponent<Button>();
            // Capturing the root by reference works because the button is part of the tree under
            // it and goes away with it.
            button->onClick.Connect([this, &root] {
                ++closePresses;
                root.world().Destroy(&root);
            });
        });
    }
    void PressEscape() {
        // Both keys are queued before a single tick, as one press of the back action can report
        // the two together.
        world.input().QueueKey(Key::Escape);
        world.input().QueueKey(Key::Back);
        world.Tick(1.0f / 60);
    }
};

TEST_F(OverlayHostFixture, OneOverlayAtATimeInTheLayer) {
    SceneObject* bonuses = host->Open(Closable("Bonuses"));
    ASSERT_NE(bonuses, nullptr);
    EXPECT_EQ(bonuses->parent()->name(), "Overlays");
    EXPECT_EQ(host->Top(), bonuses);
    SceneObject* boosts = host->Open(Closable("Boosts"));
    EXPECT_EQ(host->Top(), boosts);
    // Destruction is queued, so the replaced overlay can still be inspected here; it leaves the
    // layer with the tick that follows.
    EXPECT_TRUE(bonuses->destroyQueued()) << "the first one makes room";
    world.Tick(1.0f / 60);
    EXPECT_EQ(world.Find("Canvas/Overlays")->childCount(), 1u);
    EXPECT_EQ(closePresses, 0) << "replacing is not a close press";
    // An empty template opens nothing, and the overlay that is showing stays on top.
    EXPECT_EQ(host->Open(ObjectTemplate()), nullptr);
    EXPECT_EQ(host->Top(), boosts);
}

TEST_F(OverlayHostFixture, AKeptOverlayIsHiddenByOthersAndComesBackWhenTheyClose) {
    SceneObject* map = host->Open(Closable("WorldMap"));
    // Marks the map to be hidden, not destroyed, when another overlay opens over it.
    host->Keep(map);
    // The all-projects list opens over the map; the list makes way for one project's screen.
    SceneObject* list = host->Open(Closable("PrestigeMain"));
    EXPECT_FALSE(map->active());
    EXPECT_FALSE(map->destroyQueued()) << "the map is kept, not destroyed";
    EXPECT_EQ(host->Covered(), std::vector<SceneObject*>{map});
    EXPECT_EQ(host->Top(), list);
    // Held as a Ref because the overlay is destroyed further down: the Ref then reads as null,
    // where a raw pointer would dangle.
    const Ref<SceneObject> single = MakeRef(host->Open(Closable("PrestigeSingle")));
    // The list was not kept, so it is removed for good while the map stays covered.
    EXPECT_TRUE(list->destroyQueued());
    world.Tick(1.0f / 60);
    EXPECT_FALSE(map->active()) << "still covered by the single-project screen";
    EXPECT_EQ(host->Top(), single.Get());
    PressEscape();
    // PressEscape has ticked once for the key; this further tick lets the queued destruction
    // finish before the Ref is read.
    world.Tick(1.0f / 60);
    EXPECT_EQ(single.Get(), nullptr) << "closed through its own control";
    EXPECT_TRUE(map->active());
    EXPECT_EQ(host->Top(), map);
    EXPECT_TRUE(host->Covered().empty());

    // The map closed by its own control stays closed when something else opens and closes.
    map->SetActive(false);
    host->Open(Closable("Bonuses"));
    PressEscape();
    world.Tick(1.0f / 60);
    // Closing Bonuses brings back just what it had covered, and the map was already closed when
    // Bonuses opened.
    EXPECT_FALSE(map->active());
    // Opening it again replaces what is shown, and it is the same map.
    const Ref<SceneObject> boosts = MakeRef(host->Open(Closable("Boosts")));
    host->Show(map);
    // Accepts both outcomes, since the replaced overlay may be gone already or still be waiting
    // for its destruction.
    EXPECT_TRUE(boosts.Get() == nullptr || boosts.Get()->destroyQueued());
    EXPECT_TRUE(map->active());
    EXPECT_EQ(host->Top(), map);
    // One press closed PrestigeSingle and one closed Bonuses. PrestigeMain and Boosts were
    // replaced, which doesn't count.
    EXPECT_EQ(closePresses, 2);
}

TEST_F(OverlayHostFixture, EscapeClosesTheTopOverlayThroughItsCloseControl) {
    host->Open(Closable("Abilities"));
    world.Tick(1.0f / 60);
    PressEscape();
    EXPECT_EQ(closePresses, 1) << "Escape and Back of one key press close once";
    EXPECT_EQ(host->Top(), nullptr);
    PressEscape();  // nothing open: nothing happens
    EXPECT_EQ(closePresses, 1);
    // The return value tells the caller that there was nothing to close.
    EXPECT_FALSE(host->CloseTop());
}

TEST_F(OverlayHostFixture, AnOverlayWithoutAShownCloseControlIsRemoved) {
    host->Open(ObjectTemplate("Plain", [](SceneObject& root) {
        root.layout().Stretch();
        root.AddComponent<Image>();
        SceneObject* close = root.world().CreateObject("button_Close", &root);
        close->AddComponent<Button>();
        // The control exists but is hidden, so the host must not press it. It has no handler
        // either: a press would leave the overlay open, and the empty layer below shows that the
        // host removed it by itself.
        close->SetActive(false);
    }));
    world.Tick(1.0f / 60);
    PressEscape();
    EXPECT_EQ(world.Find("Canvas/Overlays")->childCount(), 0u);
    EXPECT_EQ(host->Top(), nullptr);
}

// A message box over an overlay closes first, one per press; the overlay goes with the next.
TEST_F(OverlayHostFixture, EscapeClosesTheMessageBoxOverTheOverlayFirst) {
    SceneObject* overlay = host->Open(Closable("Bonuses"));
    // The box is created in the world and not opened through the host, so it doesn't become the
    // host's top overlay.
    SceneObject* box = world.CreateFromTemplate(ErrorPopupTemplate());
    box->GetComponent<ErrorPopup>()->Init("The purchase failed");
    world.Tick(1.0f / 60);
    // Taken before the press, since the box itself may be destroyed by it.
    const Ref<SceneObject> boxAlive = MakeRef(box);
    PressEscape();
    world.Tick(1.0f / 60);
    EXPECT_FALSE(boxAlive) << "the box is on top";
    EXPECT_EQ(closePresses, 0) << "the overlay beneath stays for the next press";
    // One press takes away one thing: the host still reports the same overlay after the box has
    // gone.
    EXPECT_EQ(host->Top(), overlay);
    PressEscape();
    EXPECT_EQ(closePresses, 1);
    EXPECT_EQ(host->Top(), nullptr);
}

// A modal screen that has no close on purpose (the welcome back) keeps the press: nothing
// beneath it closes while it is up.
TEST_F(OverlayHostFixture, AModalScreenWithoutACloseKeepsEscapeFromTheOverlaysBeneath) {
    host->Open(Closable("Boosts"));
    SceneObject* welcome = world.CreateObject("WelcomeBack");
    welcome->layout().Stretch();
    // Modal and without a button_Close below it, so there is nothing for the back action to press.
    welcome->AddComponent<Image>()->modal = true;
    DrawOn(*welcome, DrawLayer::WelcomeBack);
    world.Tick(1.0f / 60);
    PressEscape();
    // The second press shows that the screen holds Escape back for as long as it is up, not just
    // once.
    PressEscape();
    EXPECT_EQ(closePresses, 0);
    EXPECT_TRUE(welcome->activeInHierarchy());
    // With the blocker removed, the same key press has to reach the overlay that stayed open
    // beneath it.
    world.Destroy(welcome);
    world.Tick(1.0f / 60);
    PressEscape();
    EXPECT_EQ(closePresses, 1) << "once it has gone, Escape reaches the overlay again";
}

TEST_F(OverlayHostFixture, WithoutALayerOverlaysOpenUnderTheHost) {
    // A world of its own, because the fixture's host already has a layer.
    World other;
    auto* bare = other.CreateObject("Host")->AddComponent<OverlayHost>();
    // Even a template that adds nothing gives an object, which is enough to read its parent.
    SceneObject* opened = bare->Open(ObjectTemplate("X", [](SceneObject&) {}));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parent()->name(), "Host");
}

TEST(FeatureButtons, FillTheirSlotsHiddenWithACaptionAButtonAndTheirMarkers) {
    auto save = PlayerSaveData::NewGame();
    // Same order as the fixture of the shortcut tests: the context has to outlive the world,
    // though it is built from it.
    std::unique_ptr<TestContext> context;
    World world;
    context = std::make_unique<TestContext>(world, *save);
    // The bar provides the named slots, and BuildFeatureButtons then fills them, so the bar has to
    // come first.
    SceneObject* bar = BuildBottomBar(world, world.CreateObject("Screen"), *context);
    const FeatureButtons buttons = BuildFeatureButtons(world, bar, *context);
    struct Expected {
        SceneObject* button;
        const char* slot;
        const char* name;
        const char* caption;
    };
    for (const Expected& e :
         {Expected{buttons.bonuses, "bonusesSlot", "bonusButton", "Bonuses"},
          Expected{buttons.abilities, "abilitiesSlot", "abilitiesButton", "Abilities"},
          Expected{buttons.boosts, "boostsSlot", "boostsButton", "Boosts"},
          Expected{buttons.disasters, "disasterSlot", "disasterButton", "Relief"},
          Expected{buttons.achievements, "achievementsSlot", "achievementsButton", "Achievements"},
          Expected{buttons.prestige, "prestigeSlot", "prestigeButton", "Prestige"}}) {
        ASSERT_NE(e.button, nullptr) << e.name;
        // Looked up by slot name on the bar, so a button placed in the wrong slot fails even if
        // its own name is right.
        EXPECT_EQ(e.button->parent(), bar->Find(e.slot)) << e.name;
        EXPECT_EQ(e.button->name(), e.name);
        EXPECT_NE(e.button->GetComponent<Button>(), nullptr) << e.name;
        EXPECT_FALSE(e.button->active()) << e.name << ": hidden until its feature is available";
        const SceneObject* caption = e.button->Find("text_Label");
        ASSERT_NE(caption, nullptr) << e.name;
        EXPECT_EQ(caption->GetComponent<TextLabel>()->text(), e.caption);
    }
    // Every marker sits on its button, hidden, and says what it means in text as well as colour.
    struct Marker {
        SceneObject* marker;
        SceneObject* button;
        const char* name;
        const char* text;
    };
    for (const Marker& m :
         {Marker{buttons.bonusNew, buttons.bonuses, "bonusNew", "NEW"},
          Marker{buttons.abilityNew, buttons.abilities, "abilityNew", "NEW"},
          Marker{buttons.disasterAlert, buttons.disasters, "disasterAlert", "!"},
          Marker{buttons.achievementsAlert, buttons.achievements, "achievementsAlert", "!"},
          Marker{buttons.prestigeAlert, buttons.prestige, "prestigeAlert", "!"},
          Marker{buttons.bonusesBuyAll, buttons.bonuses, "bonusesBuyAll", "Buy all"},
          Marker{buttons.abilitiesActivateAll, buttons.abilities, "abilitiesActivateAll",
                 "Use all"}}) {
        ASSERT_NE(m.marker, nullptr) << m.name;
        EXPECT_EQ(m.marker->parent(), m.button) << m.name;
        EXPECT_EQ(m.marker->name(), m.name);
        EXPECT_FALSE(m.marker->active()) << m.name;
        // The marker is still hidden at this point, so the search has to take in inactive objects.
        const TextLabel* label = m.marker->FindComponentBelow<TextLabel>(true);
        ASSERT_NE(label, nullptr) << m.name;
        EXPECT_EQ(label->text(), m.text) << m.name;
    }

    // Without a bar there are no slots to fill: the result holds null pointers, which callers have
    // to expect.
    const FeatureButtons none = BuildFeatureButtons(world, nullptr, *context);
    EXPECT_EQ(none.bonuses, nullptr);
    EXPECT_EQ(none.bonusNew, nullptr);
    EXPECT_EQ(none.prestige, nullptr);
}

}  // namespace
}  // namespace orvane
