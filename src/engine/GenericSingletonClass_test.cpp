/*
 * Checks the singleton base largely through its log lines, which show whether an instance was
 * created or destroyed and in which order. The three cases are creation on demand, a component
 * already placed in the world, and a request after the holding world has gone; ticking the world
 * applies the queued scene load and destructions.
 */
#include "engine/GenericSingletonClass.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Each test uses its own type: the singleton's state is per type and per process.
class Overlay : public GenericSingletonClass<Overlay> {
    ORVANE_COMPONENT(Overlay, GenericSingletonClass<Overlay>)
};
class Placed : public GenericSingletonClass<Placed> {
    ORVANE_COMPONENT(Placed, GenericSingletonClass<Placed>)
};
class Quitter : public GenericSingletonClass<Quitter> {
    ORVANE_COMPONENT(Quitter, GenericSingletonClass<Quitter>)
};

std::vector<std::string> Texts(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) {
        out.push_back(l.text);
    }
    return out;
}

TEST(GenericSingletonClass, CreatesOnDemandOnceAndSurvivesSceneChanges) {
    World world;
    world.RegisterScene("Next", [](World&) {});
    LogCapture log;
    Overlay* first = Overlay::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Overlay::Instance(), first);
    // AWAKE comes first because OnCreate runs inside AddComponent, before Instance() logs the
    // creation; the second call logs nothing.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"AWAKE: Overlay", "Create: Overlay"}));
    world.LoadScene("Next");
    world.Tick(0.01f);
    EXPECT_EQ(Overlay::Instance(), first);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(GenericSingletonClass, FindsAPlacedObjectAndASecondOneDestroysItself) {
    World world;
    SceneObject* host = world.CreateObject("ui");
    SceneObject* a = world.CreateObject("LoadingA", host);
    Placed* placed = a->AddComponent<Placed>();
    EXPECT_EQ(a->parent(), nullptr) << "marked to survive, so it becomes a root";
    // Capture starts after the first component is added, so only the duplicate's lines are
    // expected.
    LogCapture log;
    SceneObject* b = world.CreateObject("LoadingB");
    b->AddComponent<Placed>();
    world.Tick(0.01f);
    EXPECT_EQ(world.Find("LoadingB"), nullptr);
    EXPECT_EQ(Placed::Instance(), placed);
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{"AWAKE: LoadingB", "Destroy singleton: LoadingB"}));
}

TEST(GenericSingletonClass, AfterDestructionAtQuitYieldsNothingWithAWarning) {
    {
        // Leaving this scope destroys the world and with it the component, whose OnDestroyed sets
        // the type's quitting flag.
        World world;
        ASSERT_NE(Quitter::Instance(), nullptr);
    }
    World next;
    LogCapture log;
    EXPECT_EQ(Quitter::Instance(), nullptr);
    // No root object means the refusal came before a holder was created.
    EXPECT_EQ(next.rootCount(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "[Singleton] Instance 'Quitter' already destroyed on application quit. Won't "
              "create again - returning null.");
}

}  // namespace
}  // namespace orvane
