/*
 * Checks the order in which World runs component hooks and applies destructions and scene loads,
 * and how it keeps the object tree. Probe components append each hook call to a journal owned by
 * the test, and comparing the whole journal with an expected list catches a missing, extra or
 * misplaced call. Hooks that run at once land in the journal at the call that causes them, while
 * deferred work shows up only after a Tick. The last test looks at the tree itself instead of a
 * journal.
 */
#include "engine/World.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/ObjectTemplate.h"

namespace orvane {
namespace {

// Records every hook into a shared journal as "name:Hook".
class Probe : public Component {
    ORVANE_COMPONENT(Probe, Component)
public:
    // The journal is kept by reference and must outlive the component. The label tells probes that
    // share one journal apart.
    Probe(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    // Called by a test rather than by World, and journaled so that its place among the hooks can
    // be checked.
    void Init(int value) {
        journal_.push_back(label_ + ":Init");
        value_ = value;
    }
    int value_ = 0;
    // Lets a test act from inside the OnFrame pass, for example to create or destroy objects
    // there. Left empty, it is skipped.
    std::function<void()> onUpdate;

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnShow() override { Note("OnShow"); }
    void OnStart() override { Note("OnStart"); }
    void OnFrame() override {
        // Noted before onUpdate runs, so whatever onUpdate causes comes after this entry.
        Note("OnFrame");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnHide() override { Note("OnHide"); }
    void OnDestroyed() override { Note("OnDestroyed"); }
    void OnPauseChanged(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { journal_.push_back(label_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string label_;
};

// A second type with no hooks of its own, used to remove one component by type while a Probe
// elsewhere stays.
class Other : public Component {
    ORVANE_COMPONENT(Other, Component)
};

using Journal = std::vector<std::string>;

TEST(WorldLifecycle, RunsHooksInDocumentedOrder) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    SceneObject* o = world.CreateObject("a");
    o->AddComponent<Probe>(j, "a");
    EXPECT_EQ(j, (Journal{"a:OnCreate", "a:OnShow"}));
    world.Tick(0.016f);
    world.Tick(0.016f);
    o->SetActive(false);
    world.Tick(0.016f);  // hidden: no OnFrame
    // Showing it again brings OnShow, but no second OnCreate or OnStart.
    o->SetActive(true);
    // The object is only queued here, so the next tick still gives it an OnFrame before OnHide and
    // OnDestroyed.
    world.Destroy(o);
    EXPECT_TRUE(o->lifeToken()->alive) << "destruction waits for the end of the frame";
    world.Tick(0.016f);
    EXPECT_EQ(j, (Journal{"a:OnCreate", "a:OnShow", "a:OnStart", "a:OnFrame", "a:OnFrame",
                          "a:OnHide", "a:OnShow", "a:OnFrame", "a:OnHide", "a:OnDestroyed"}));
    EXPECT_EQ(world.rootCount(), 0u);
}

TEST(WorldLifecycle, InactiveObjectIsSetUpWhenFirstShownAndNeverDestroyedWithoutSetUp) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    SceneObject* parent = world.CreateObject("p");
    // Hidden before the child exists, so adding the child's probe runs no hook yet.
    parent->SetActive(false);
    SceneObject* child = world.CreateObject("c", parent);
    child->AddComponent<Probe>(j, "c");
    // Hidden in its own right, so showing the parent does not reach it. As it never had OnCreate,
    // it must not get OnDestroyed either.
    SceneObject* never = world.CreateObject("n", parent);
    never->SetActive(false);
    never->AddComponent<Probe>(j, "n");
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child->active());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c:OnCreate", "c:OnShow"}));
    world.Destroy(parent);
    world.Tick(0.01f);
    EXPECT_EQ(j, (Journal{"c:OnCreate", "c:OnShow", "c:OnStart", "c:OnFrame", "c:OnHide",
                          "c:OnDestroyed"}));
}

TEST(WorldLifecycle, ComponentsCreatedDuringAFrameStartNextFrameAndDestroyIsDeferred) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    SceneObject* host = world.CreateObject("host");
    Probe* spawner = host->AddComponent<Probe>(j, "s");
    Ref<SceneObject> spawned;
    spawner->onUpdate = [&] {
        // An unset Ref tests false, so this branch runs on the first OnFrame only.
        if (!spawned) {
            SceneObject* o = world.CreateObject("x");
            o->AddComponent<Probe>(j, "x");
            spawned = MakeRef(o);
            world.Destroy(host);
            // Still usable for the rest of this frame.
            EXPECT_EQ(world.Find("host"), nullptr);
            // Find already passes over a queued object, while a Ref to it holds until the end of
            // the frame.
            EXPECT_TRUE(MakeRef(host).Alive());
        }
    };
    world.Tick(0.01f);
    world.Tick(0.01f);
    // x is made during the first frame's OnFrame pass: OnCreate and OnShow follow at once, but its
    // OnStart and OnFrame wait for the second tick, after s is gone.
    EXPECT_EQ(j, (Journal{"s:OnCreate", "s:OnShow", "s:OnStart", "s:OnFrame", "x:OnCreate",
                          "x:OnShow", "s:OnHide", "s:OnDestroyed", "x:OnStart", "x:OnFrame"}));
}

TEST(WorldLifecycle, RefsTellWhenTheirTargetIsGone) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    SceneObject* parent = world.CreateObject("p");
    SceneObject* child = world.CreateObject("c", parent);
    Ref<SceneObject> childRef = MakeRef(child);
    Ref<Probe> probe = MakeRef(child->AddComponent<Probe>(j, "c"));
    Ref<Other> other = MakeRef(parent->AddComponent<Other>());
    // Removing one component leaves its object, and the child below it, in place.
    world.Destroy(other.Get());
    world.Tick(0.01f);
    EXPECT_FALSE(other);
    EXPECT_EQ(parent->GetComponent<Other>(), nullptr);
    EXPECT_TRUE(probe);
    world.Destroy(parent);
    world.Destroy(parent);  // twice is harmless
    world.Tick(0.01f);
    // Destroying the parent takes the child and the child's component along, and Refs to both turn
    // false.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.Get(), nullptr);
}

TEST(WorldLifecycle, TemplateRunsSetUpAtOnceSoInitPrecedesFirstFrame) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    // The function fills in a root object that is handed to it; the root gets its name, Card, from
    // the template.
    const ObjectTemplate cardPrefab("Card", [&](SceneObject& root) {
        root.AddComponent<Probe>(j, "card");
        SceneObject* label = root.world().CreateObject("text_Title", &root);
        label->SetTag("Title");
    });
    SceneObject* container = world.CreateObject("list");
    SceneObject* card = world.CreateFromTemplate(cardPrefab, container);
    // Init comes after the hooks that creation runs and before the tick that brings OnStart, so a
    // component can rely on its values there.
    card->GetComponent<Probe>()->Init(7);
    world.Tick(0.01f);
    EXPECT_EQ(
        j, (Journal{"card:OnCreate", "card:OnShow", "card:Init", "card:OnStart", "card:OnFrame"}));
    EXPECT_EQ(world.Find("list/Card/text_Title"), card->Find("text_Title"));
    EXPECT_EQ(world.FindByTag("Title"), card->Find("text_Title"));
    EXPECT_EQ(world.FindComponent<Probe>()->value_, 7);
    EXPECT_EQ(world.FindComponent<Component>(), card->GetComponent<Probe>())
        << "a base type finds derived components";
}

TEST(WorldLifecycle, SceneLoadKeepsSurvivorsAndNotifiesBeforeFirstStart) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    // Registering builds nothing; the function runs when the scene is loaded.
    world.RegisterScene("Menu",
                        [&](World& w) { w.CreateObject("m")->AddComponent<Probe>(j, "m"); });
    world.RegisterScene("MainGame",
                        [&](World& w) { w.CreateObject("g")->AddComponent<Probe>(j, "g"); });
    ScopedConnection onLoaded =
        world.sceneLoaded.Connect([&](const std::string& name) { j.push_back("loaded:" + name); });
    world.LoadScene("Menu");
    world.Tick(0.01f);
    SceneObject* keeper = world.CreateObject("keeper");
    keeper->AddComponent<Probe>(j, "k");
    world.KeepAcrossScenes(keeper);
    world.Tick(0.01f);
    // By now m and k have both started, so the next tick adds just their OnFrame entries before
    // the scene change.
    j.clear();
    world.LoadScene("MainGame");
    world.Tick(0.01f);
    // The old scene's m is destroyed before g is built, k gets no OnHide, and g has no OnStart
    // because the load comes at the end of the frame.
    EXPECT_EQ(j, (Journal{"m:OnFrame", "k:OnFrame", "m:OnHide", "m:OnDestroyed", "g:OnCreate",
                          "g:OnShow", "loaded:MainGame"}));
    EXPECT_EQ(world.activeScene(), "MainGame");
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_EQ(world.Find("m"), nullptr);

    LogCapture log;
    // An unknown scene name logs one error and leaves the active scene as it was.
    world.LoadScene("Nowhere");
    world.Tick(0.01f);
    EXPECT_EQ(world.activeScene(), "MainGame");
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(WorldLifecycle, FrameEndedComesAfterEveryOnFrameAndBeforeDestructionsAndSceneLoads) {
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    // This scene builds nothing, so the hooks journaled after the load request come from the old
    // objects.
    world.RegisterScene("Next", [](World&) {});
    ScopedConnection onLoaded =
        world.sceneLoaded.Connect([&](const std::string& name) { j.push_back("loaded:" + name); });
    ScopedConnection onEnded = world.frameEnded.Connect([&] { j.push_back("frameEnded"); });
    Probe* a = world.CreateObject("a")->AddComponent<Probe>(j, "a");
    SceneObject* b = world.CreateObject("b");
    b->AddComponent<Probe>(j, "b");
    // Both requests are made before b has had its OnFrame, yet b still gets it. At the end of the
    // frame b goes first, as a queued destruction, and a goes with the scene load.
    a->onUpdate = [&] {
        world.Destroy(b);
        world.LoadScene("Next");
    };
    j.clear();
    world.Tick(0.01f);
    EXPECT_EQ(j,
              (Journal{"a:OnStart", "b:OnStart", "a:OnFrame", "b:OnFrame", "frameEnded", "b:OnHide",
                       "b:OnDestroyed", "a:OnHide", "a:OnDestroyed", "loaded:Next"}));
}

TEST(WorldLifecycle, PauseReachesShownComponentsAndQuitDestroysEverything) {
    Journal j;
    {
        // The inner scope ends the world before the journal is checked, which stands for quitting.
        World world;
        world.CreateObject("a")->AddComponent<Probe>(j, "a");
        SceneObject* hidden = world.CreateObject("b");
        hidden->AddComponent<Probe>(j, "b");
        // Already hidden, b gets neither Pause nor Resume, and at teardown OnDestroyed without
        // another OnHide.
        hidden->SetActive(false);
        j.clear();
        world.NotifyPause(true);
        world.NotifyPause(false);
    }
    EXPECT_EQ(j, (Journal{"a:Pause", "a:Resume", "a:OnHide", "a:OnDestroyed", "b:OnDestroyed"}));
}

TEST(WorldLifecycle, HierarchyOrderAndReparenting) {
    World world;
    SceneObject* list = world.CreateObject("list");
    SceneObject* a = world.CreateObject("a", list);
    SceneObject* b = world.CreateObject("b", list);
    SceneObject* c = world.CreateObject("c", list);
    // The children go from a, b, c to c, a, b here, and to c, b, a once a moves last, which leaves
    // b at index 1.
    c->MoveToFirst();
    EXPECT_EQ(list->GetChild(0), c);
    a->MoveToLast();
    EXPECT_EQ(list->GetChild(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1u);
    LogCapture log;
    list->SetParent(a);  // a cycle is refused
    EXPECT_EQ(list->parent(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    SceneObject* hiddenBox = world.CreateObject("box");
    hiddenBox->SetActive(false);
    b->SetParent(hiddenBox);
    EXPECT_FALSE(b->activeInHierarchy());
    // A path look-up still reaches an object under a hidden root.
    EXPECT_EQ(world.Find("box/b"), b);
}

}  // namespace
}  // namespace orvane
