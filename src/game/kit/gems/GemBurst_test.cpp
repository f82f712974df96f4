/*
 * Drives gem bursts end to end by emitting a gem increase on the shared inventory signal and
 * looking at what appears under the handler's object. The fixture puts a handler on a stretched
 * layer, and the tests advance the world by hand. The bursts are expected to remove themselves, so
 * a test that emits several times waits for the layer to empty before the next case.
 */
#include "game/kit/gems/GemBurst.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/motion/ParticleBurst.h"
#include "game/context/ContextFixture.h"
#include "game/kit/gems/GemBurstHandler.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {
namespace {

struct GemBurstTest : ::testing::Test {
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame();
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    // Members are built in declaration order, so the context can only be made here, once the world
    // it takes exists. Declared before the world, its pointer is destroyed after it.
    TestContext& test = *(context = std::make_unique<TestContext>(world, *save));
    GemBurstHandler* handler = nullptr;

    GemBurstTest() {
        SceneObject* layer = world.CreateObject("GemBursts");
        layer->layout().Stretch();
        handler = layer->AddComponent<GemBurstHandler>();
        handler->gemBurstPrefab = GemBurstTemplate(test);
        // Gives the new handler a frame before a test emits, without advancing time.
        world.Tick(0);
    }
    // Looks at direct children only and is called afresh after ticks, since a burst that has ended
    // leaves its old pointer dangling.
    std::vector<GemBurst*> Bursts() const {
        std::vector<GemBurst*> out;
        for (size_t i = 0; i < handler->object().childCount(); ++i) {
            if (auto* b = handler->object().GetChild(i)->GetComponent<GemBurst>()) {
                out.push_back(b);
            }
        }
        return out;
    }
};

TEST_F(GemBurstTest, OneGemAParticleUpToFiftyAndNothingForNoRise) {
    struct Case {
        int32_t increase;
        size_t particles;  // 0: no burst at all
    };
    // 120 is cut to 50 and 7 stays 7, while zero and a falling balance give no burst. The cases
    // share one world, so a leftover burst would break the next count.
    for (const Case c : {Case{120, 50}, Case{7, 7}, Case{50, 50}, Case{0, 0}, Case{-25, 0}}) {
        SCOPED_TRACE(c.increase);
        PlayfabUtils::OnRefreshedInventory.Emit(c.increase);
        const auto bursts = Bursts();
        if (c.particles == 0) {
            EXPECT_TRUE(bursts.empty());
            continue;
        }
        ASSERT_EQ(bursts.size(), 1u);
        ParticleBurst* particles = bursts[0]->particles.Get();
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->aliveCount(), c.particles);
        EXPECT_FLOAT_EQ(particles->layout().LocalPosition().y,
                        GemBurstHandler::kRefreshBurstHeight);
        // The burst removes itself once its last gem has fallen.
        for (int i = 0; i < 120; ++i) {
            // 120 steps of a sixtieth make two seconds.
            world.Tick(1.0f / 60);
        }
        world.Tick(0);
        EXPECT_TRUE(Bursts().empty());
    }
}

// Reduced motion: the gems fade where they appear; otherwise they fly out and fall. Either
// way the burst ends on its own.
TEST_F(GemBurstTest, WithReducedMotionTheGemsFadeInPlace) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        world.display.reducedMotion.Value = reduced;
        PlayfabUtils::OnRefreshedInventory.Emit(10);
        ASSERT_EQ(Bursts().size(), 1u);
        ParticleBurst* particles = Bursts()[0]->particles.Get();
        ASSERT_NE(particles, nullptr);
        // Half a second: long enough to spread out, yet the burst must still exist, as its
        // particles are read next.
        for (int i = 0; i < 30; ++i) {
            world.Tick(1.0f / 60);
        }
        float farthest = 0;
        for (const ParticleBurst::Particle& p : particles->particles()) {
            farthest = std::max(farthest, p.position.Length());
        }
        if (reduced) {
            EXPECT_FLOAT_EQ(farthest, 0);
        } else {
            EXPECT_GT(farthest, 100);
        }
        // These 90 steps complete the same two seconds as in the test above.
        for (int i = 0; i < 90; ++i) {
            world.Tick(1.0f / 60);
        }
        world.Tick(0);
        EXPECT_TRUE(Bursts().empty());
    }
}

TEST_F(GemBurstTest, AHiddenHandlerShowsNothing) {
    handler->object().SetActive(false);
    world.Tick(0);
    PlayfabUtils::OnRefreshedInventory.Emit(10);
    EXPECT_TRUE(Bursts().empty());
    handler->object().SetActive(true);
    world.Tick(0);
    PlayfabUtils::OnRefreshedInventory.Emit(10);
    // One burst, not two: the increase emitted while hidden is not made up for later.
    EXPECT_EQ(Bursts().size(), 1u);
}

}  // namespace
}  // namespace orvane
