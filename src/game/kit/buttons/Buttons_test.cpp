/*
 * Exercises the button components on small object trees built in code. Clicks go straight to the
 * button or pointer handler, time moves only when a test ticks the world, and results are read
 * from active flags, layouts and the record of played sounds. The tab tests share TabGroup and the
 * show, hide and destroy tests share SetActiveRig, each of which wires its parts before the object
 * holding them is switched on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/context/ContextFixture.h"
#include "game/context/ContextScope.h"
#include "game/kit/anim/SimpleEntryAnimVert.h"
#include "game/kit/buttons/ButtonAddPrefab.h"
#include "game/kit/buttons/ButtonSetActive.h"
#include "game/kit/buttons/ButtonSetActiveOpposite.h"
#include "game/kit/buttons/ClickUIElementSetActive.h"
#include "game/kit/buttons/Tab.h"
#include "game/kit/buttons/TabButton.h"
#include "game/kit/buttons/TabList.h"
#include "game/kit/look/Look.h"

namespace orvane {
namespace {

class ButtonsTest : public ContextFixture {
protected:
    // Counts only sounds of kind OnTop. The leading slash makes the whole file name match, so
    // asking for "Hit" would not count a clip ending in "/buttonHit.ogg".
    int Played(const std::string& clip) const {
        int count = 0;
        for (const PlayedSound& s : out.record()) {
            if (s.kind == PlayedSound::Kind::OnTop && s.clip.ends_with("/" + clip + ".ogg")) {
                ++count;
            }
        }
        return count;
    }
    static void Click(Button* button) { button->OnClick(PointerData{}); }
    // A screen root carrying the context, as the scene builder makes it.
    SceneObject* Screen() {
        SceneObject* root = world->CreateObject("Canvas");
        root->AddComponent<ContextScope>(context());
        return root;
    }
};

// A tab list with count headers and panels, where the same index in tabs, headers and buttons
// belongs to the same tab.
struct TabGroup {
    std::vector<Tab*> tabs;
    std::vector<TabButton*> headers;
    std::vector<Button*> buttons;
    TabList* list = nullptr;

    TabGroup(World& world, const GameContext& context, SceneObject* parent, int count) {
        SceneObject* root = world.CreateObject("TabList", parent);
        // Kept inactive until the loop has filled the list, because TabList connects to the tabs
        // it finds when it is shown; a tab added afterwards would not deselect the others.
        root->SetActive(false);
        list = root->AddComponent<TabList>();
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i + 1);
            look::PressButton header =
                look::MakeButton(world, "tab " + n, root, n, Colours::colours_Blue);
            auto* tabButton = header.root->AddComponent<TabButton>();
            tabButton->backgroundImg = MakeRef(header.faceImage);
            SceneObject* icon = world.CreateObject("image_Icon", header.root);
            tabButton->iconImg = MakeRef(icon->AddComponent<Image>());
            SceneObject* panel = world.CreateObject("panel " + n, root);
            auto* tab = panel->AddComponent<Tab>(context);
            // Connects the header's click to the tab and marks the header as playing its own
            // sound, which is why the tests expect no buttonHit from it.
            tab->SetTabButton(*tabButton);
            list->tabs.push_back(MakeRef(tab));
            tabs.push_back(tab);
            headers.push_back(tabButton);
            buttons.push_back(header.button);
        }
        root->SetActive(true);
    }
    int Shown() const {
        int n = 0;
        for (const Tab* t : tabs) {
            n += t->object().active() ? 1 : 0;
        }
        return n;
    }
    // Counts headers by their own flag, separately from the panels, so a header and panel that
    // fall out of step show up as differing totals.
    int Raised() const {
        int n = 0;
        for (const TabButton* h : headers) {
            n += h->isSelected ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ButtonsTest, TabGroupKeepsExactlyOnePanelAndHeaderSelected) {
    TabGroup group(*world, context(), Screen(), 3);
    world->Tick(0);  // the first frame selects the first tab
    EXPECT_TRUE(group.tabs[0]->object().active());
    EXPECT_EQ(group.Shown(), 1);
    EXPECT_EQ(group.Raised(), 1);
    // The first tab is chosen through Select, while the chime is played in OnClick, so the opening
    // selection is silent.
    EXPECT_EQ(Played("tabChange"), 0);

    // Tab 0 is selected at the start, so each pick in this order is a real change and the four
    // picks give four chimes. A repeated index would be ignored and break the count below.
    for (const int pick : {2, 1, 0, 2}) {
        SCOPED_TRACE(pick);
        Click(group.buttons[static_cast<size_t>(pick)]);
        EXPECT_TRUE(group.tabs[static_cast<size_t>(pick)]->object().active());
        EXPECT_TRUE(group.headers[static_cast<size_t>(pick)]->isSelected);
        EXPECT_EQ(group.Shown(), 1);
        EXPECT_EQ(group.Raised(), 1);
        Ticks(10);  // out of the repeat window of the chime
    }
    EXPECT_EQ(Played("tabChange"), 4);
    // The headers chime on their own; the button click is not heard on top.
    EXPECT_EQ(Played("buttonHit"), 0);

    // The raised and the faded look.
    const TabButton& raised = *group.headers[2];
    // The last pick was index 2, which leaves header 2 raised and header 0 faded.
    const TabButton& faded = *group.headers[0];
    EXPECT_EQ(raised.object().layout().sizeOffset, (Vector2{180, 80}));
    EXPECT_EQ(faded.object().layout().sizeOffset, (Vector2{160, 70}));
    // One channel is enough to tell the looks apart: red is 50 raised against 84 faded, and blue
    // is 79 raised against 112 faded.
    EXPECT_FLOAT_EQ(raised.backgroundImg->color.r, 50 / 255.0f);
    EXPECT_FLOAT_EQ(faded.backgroundImg->color.b, 112 / 255.0f);
    EXPECT_FLOAT_EQ(raised.iconImg->color.a, 1);
    EXPECT_FLOAT_EQ(faded.iconImg->color.a, 0.3f);
}

TEST_F(ButtonsTest, ClickingTheSelectedTabIsSilentAndChangesNothing) {
    TabGroup group(*world, context(), Screen(), 2);
    world->Tick(0);
    int selections = 0;
    // Connected after the first frame, so the opening selection of tab 0 is not counted and the
    // expected number is zero.
    ScopedConnection watch = group.tabs[0]->OnSelected.Connect([&](SceneObject*) { ++selections; });
    Click(group.buttons[0]);
    Ticks(20);  // past the repeat window, so a second chime could not hide
    Click(group.buttons[0]);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Played("tabChange"), 0);
    EXPECT_EQ(Played("buttonHit"), 0);
    EXPECT_TRUE(group.tabs[0]->object().active());
    EXPECT_FALSE(group.tabs[1]->object().active());
}

TEST_F(ButtonsTest, KitButtonsClickOnEveryPressInsideTheScreen) {
    look::PressButton inside =
        look::MakeButton(*world, "button", Screen(), "OK", Colours::colours_Blue);
    Click(inside.button);
    Click(inside.button);  // same frame: overlapping is allowed
    EXPECT_EQ(Played("buttonHit"), 2);
    // A button outside any screen has no sound service to reach, and stays silent.
    look::PressButton loose =
        look::MakeButton(*world, "loose", nullptr, "OK", Colours::colours_Blue);
    Click(loose.button);
    EXPECT_EQ(Played("buttonHit"), 2);
}

// A panel that slides down out of view, and a button that acts on it.
struct SetActiveRig {
    SceneObject* panel;
    SimpleEntryAnimVert* anim;
    Button* button;
    ButtonSetActive* setActive;

    SetActiveRig(World& world, const GameContext& context) {
        panel = world.CreateObject("panel");
        anim = panel->AddComponent<SimpleEntryAnimVert>();
        anim->time = 0.5f;
        SceneObject* holder = world.CreateObject("button_Close");
        // The holder is switched on only after toSet is filled in, so the component is complete
        // when it is first shown and connects to the button.
        holder->SetActive(false);
        holder->AddComponent<Image>();
        button = holder->AddComponent<Button>();
        setActive = holder->AddComponent<ButtonSetActive>(context);
        setActive->toSet = MakeRef(panel);
        holder->SetActive(true);
    }
};

TEST_F(ButtonsTest, SetActiveByDefaultHidesItsTarget) {
    SetActiveRig rig(*world, context());
    Click(rig.button);
    EXPECT_FALSE(rig.panel->active());
    EXPECT_EQ(Played("whoosh"), 0);
}

// The sound belongs to the click and the hiding to the end of the exit, so the two are checked at
// different times.
TEST_F(ButtonsTest, SetActiveWaitsForTheExitButWhooshesAtTheClick) {
    SetActiveRig rig(*world, context());
    rig.setActive->waitForAnimation = true;
    rig.setActive->anim = MakeRef<EntryAnimBase>(rig.anim);
    rig.setActive->playWhoosh = true;
    Click(rig.button);
    EXPECT_EQ(Played("whoosh"), 1);
    // Halfway through the 0.5 second exit the panel must still be active, or the slide would not
    // be seen.
    world->Tick(0.25f);
    EXPECT_TRUE(rig.panel->active());
    EXPECT_LT(rig.panel->layout().anchoredPosition.y, 0);  // on its way out
    // The total is now 0.25 + 0.3 = 0.55 seconds, past the 0.5 second exit, so the completion has
    // run and hidden the panel.
    world->Tick(0.3f);
    EXPECT_FALSE(rig.panel->active());
}

TEST_F(ButtonsTest, SetActiveShowsWithTheEntryOrDestroys) {
    {
        SetActiveRig rig(*world, context());
        rig.panel->SetActive(false);
        rig.setActive->setInactive = false;
        rig.setActive->anim = MakeRef<EntryAnimBase>(rig.anim);
        Click(rig.button);
        EXPECT_TRUE(rig.panel->active());
        // AnimateIn sets this flag, so it shows that the entry was started and the panel not
        // merely activated.
        EXPECT_TRUE(rig.anim->animated);
    }
    {
        SetActiveRig rig(*world, context());
        rig.setActive->destroy = true;
        // Taken before the click, because the rig's raw pointer must not be used once the panel is
        // destroyed, whereas the Ref then reads as null.
        const Ref<SceneObject> panel = MakeRef(rig.panel);
        Click(rig.button);
        world->Tick(0);
        EXPECT_EQ(panel.Get(), nullptr);
    }
}

TEST_F(ButtonsTest, OppositeTogglesItsTargetOrHidesItselfForGood) {
    SceneObject* holder = world->CreateObject("toggle");
    holder->AddComponent<Image>();
    auto* button = holder->AddComponent<Button>();
    auto* opposite = holder->AddComponent<ButtonSetActiveOpposite>();
    SceneObject* target = world->CreateObject("target");
    opposite->toSet = MakeRef(target);
    Click(button);
    EXPECT_FALSE(target->active());
    Click(button);
    EXPECT_TRUE(target->active());

    // With an empty Ref the component falls back to its own object, so the next click hides the
    // holder.
    opposite->toSet = {};
    Click(button);
    EXPECT_FALSE(holder->active());
    Click(button);  // a hidden button does not take clicks
    EXPECT_FALSE(holder->active());
}

// Each row sets the two flags and the target's starting state. In the "destroys" row endActive is
// not read, since no object is left to ask.
TEST_F(ButtonsTest, TappedElementShowsHidesOrDestroys) {
    const struct {
        const char* name;
        bool setInactive, destroy, startActive, endActive, gone;
    } cases[] = {
        {"hides", true, false, true, false, false},
        {"shows", false, false, false, true, false},
        {"destroys", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* element = world->CreateObject("backdrop");
        auto* tap = element->AddComponent<ClickUIElementSetActive>();
        SceneObject* target = world->CreateObject("target");
        target->SetActive(c.startActive);
        tap->toSet = MakeRef(target);
        tap->setInactive = c.setInactive;
        tap->destroy = c.destroy;
        const Ref<SceneObject> ref = MakeRef(target);
        // The press must be accepted while the element is shown; the click is then sent by hand,
        // as no real pointer is involved.
        EXPECT_TRUE(tap->pointerHandler()->OnPress(PointerData{}));
        tap->pointerHandler()->OnClick(PointerData{});
        world->Tick(0);
        EXPECT_EQ(ref.Get() == nullptr, c.gone);
        // target is a raw pointer and may be read only if the object survived the frame.
        if (!c.gone) {
            EXPECT_EQ(target->active(), c.endActive);
        }
    }
}

TEST_F(ButtonsTest, AddPrefabMakesAnObjectAtTheRootOnEveryClick) {
    SceneObject* holder = world->CreateObject("button_Add", Screen());
    holder->SetActive(false);
    holder->AddComponent<Image>();
    auto* button = holder->AddComponent<Button>();
    auto* add = holder->AddComponent<ButtonAddPrefab>();
    add->prefab = ObjectTemplate("Card", [](SceneObject& root) { root.AddComponent<Image>(); });
    holder->SetActive(true);
    // Taken after the screen and holder exist, so the difference comes from the clicks alone.
    const size_t roots = world->rootCount();
    Click(button);
    Click(button);
    // Stops the test on a mismatch, because the next line indexes into the new roots. Indices
    // start at zero, so with 3 roots before, the first new one is at index 3.
    ASSERT_EQ(world->rootCount(), roots + 2);
    EXPECT_EQ(world->GetRoot(roots)->name(), "Card");
}

}  // namespace
}  // namespace orvane
