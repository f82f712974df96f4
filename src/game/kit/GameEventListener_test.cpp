/*
 * Checks that a listener is registered with its event exactly while its object is shown, through
 * hiding, a response that hides its own object in the middle of a raise, and destruction. Each
 * test counts or logs the responses, or looks at the event's listener list directly.
 */
#include "game/kit/GameEventListener.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace orvane {
namespace {

TEST(GameEventListenerTest, RespondsOnlyWhileShown) {
    // Event assets outlive the scene, so the event is made before the world.
    GameEvent event("phaseUnlockedTrigger");
    World world;
    int calls = 0;
    SceneObject* object = world.CreateObject("tutorial");
    // Inactive first, so the listener gets its event before it is first shown and can register
    // then.
    object->SetActive(false);
    auto* listener = object->AddComponent<GameEventListener>();
    listener->gameEvent = &event;
    listener->response.push_back([&] { ++calls; });

    event.Raise();
    EXPECT_EQ(calls, 0);
    object->SetActive(true);
    event.Raise();
    EXPECT_EQ(calls, 1);
    object->SetActive(false);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.listeners().empty());
}

TEST(GameEventListenerTest, AResponseThatHidesItsOwnObjectLeavesOthersCalled) {
    GameEvent event("welcomeBackClosedEvent");
    World world;
    std::string log;
    SceneObject* first = world.CreateObject("first");
    SceneObject* second = world.CreateObject("second");
    first->SetActive(false);
    second->SetActive(false);
    auto* a = first->AddComponent<GameEventListener>();
    auto* b = second->AddComponent<GameEventListener>();
    a->gameEvent = b->gameEvent = &event;
    a->response.push_back([&] { log += "a"; });
    b->response.push_back([&] {
        log += "b";
        // Unregisters this listener while the event is still walking its list.
        second->SetActive(false);
    });
    first->SetActive(true);
    second->SetActive(true);
    event.Raise();
    // The listener registered last is called first, so "b" comes before "a", and "a" is still
    // reached after b has gone.
    EXPECT_EQ(log, "ba");
    event.Raise();
    // Only the first listener is left, so the second raise adds a single "a" to "ba".
    EXPECT_EQ(log, "baa");
}

TEST(GameEventListenerTest, DestroyedListenerIsGoneFromItsEvent) {
    GameEvent event;
    World world;
    SceneObject* object = world.CreateObject("listener");
    auto* listener = object->AddComponent<GameEventListener>();
    listener->gameEvent = &event;
    // Shown already when the event was set: showing again registers it.
    object->SetActive(false);
    object->SetActive(true);
    ASSERT_EQ(event.listeners().size(), 1u);
    // Destroying a shown object has to unregister its listener too, or the event would keep a
    // dangling pointer.
    world.Destroy(object);
    world.Tick(0.016f);
    EXPECT_TRUE(event.listeners().empty());
}

}  // namespace
}  // namespace orvane
