/*
 * Checks bursts by running a small world with fixed seeds and fixed frame times. Each test throws
 * a burst based on Gems(), steps it with World::Tick and compares the particle list with the
 * active child objects, which must agree after every step. Exact values are checked only where the
 * settings leave nothing to chance; elsewhere the tests check ranges.
 */
#include "engine/motion/ParticleBurst.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Graphic.h"

namespace orvane {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// The members are initialised in the order they are declared: the object needs the world, and the
// burst needs the object.
struct Fixture {
    World world;
    SceneObject* object = world.CreateObject("gems");
    ParticleBurst* burst;

    explicit Fixture(uint32_t seed) : burst(object->AddComponent<ParticleBurst>(seed)) {}
    // Counts the children that are switched on, because used ones stay in the pool and
    // childCount() would include them.
    size_t ActiveChildren() const {
        size_t n = 0;
        for (size_t i = 0; i < object->childCount(); ++i) {
            n += object->GetChild(i)->active() ? 1 : 0;
        }
        return n;
    }
};

// Without gravity the velocity stays as thrown, so cone and speed can be read from it at any time.
BurstSettings Gems() {
    BurstSettings s;
    s.count = 20;
    s.origin = {10, 20};
    s.direction = 90;
    s.spread = 60;
    s.speedMin = 100;
    s.speedMax = 200;
    s.gravity = {0, 0};
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 1.0f;
    s.sprite = "gem.png";
    return s;
}

// Each quality level throws its share of a burst, and never none of it.
TEST(ParticleBurst, QualityLevelsThrowTheirShareOfTheParticles) {
    QualitySettings quality;
    // The thrown numbers stand for shares of 1, 0.75, 0.5 and 0.25 from level 3 down to 0. The
    // last two rows are the edges: one particle is still thrown at the lowest level, and an empty
    // burst stays empty.
    const struct {
        int level;
        int count;
        size_t thrown;
    } cases[] = {{3, 20, 20}, {2, 20, 15}, {1, 20, 10}, {0, 20, 5}, {0, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        quality.SetLevel(c.level);
        Fixture f(3);
        BurstSettings s = Gems();
        s.count = c.count;
        f.burst->Play(s);
        EXPECT_EQ(f.burst->aliveCount(), c.thrown) << "level " << c.level << ", " << c.count;
        EXPECT_EQ(f.ActiveChildren(), c.thrown);
    }
}

TEST(ParticleBurst, ThrowsTheCountWithinTheConeAndEndsAfterTheLongestLife) {
    Fixture f(7);
    f.burst->Play(Gems());
    ASSERT_TRUE(f.burst->isPlaying());
    EXPECT_EQ(f.burst->aliveCount(), 20u);
    EXPECT_EQ(f.ActiveChildren(), 20u);
    for (const auto& p : f.burst->particles()) {
        // Direction 90 with spread 60 allows 60 to 120 degrees, far from the jump of atan2 at 180.
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * kDegrees;
        EXPECT_GE(angle, 60 - 1e-3f);
        EXPECT_LE(angle, 120 + 1e-3f);
        EXPECT_GE(p.velocity.Length(), 100 - 1e-3f);
        EXPECT_LE(p.velocity.Length(), 200 + 1e-3f);
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    size_t previous = 20;
    for (int i = 0; i < 4; ++i) {
        // Four ticks of 0.25 s make 1 s, the longest lifetime, and a particle ends once its age
        // reaches its lifetime.
        f.world.Tick(0.25f);
        EXPECT_LE(f.burst->aliveCount(), previous);  // only ever fewer
        previous = f.burst->aliveCount();
        EXPECT_EQ(f.ActiveChildren(), previous);
    }
    EXPECT_FALSE(f.burst->isPlaying());
    EXPECT_EQ(f.ActiveChildren(), 0u);
}

TEST(ParticleBurst, MovesUnderGravityAndFades) {
    Fixture f(1);
    BurstSettings s = Gems();
    s.count = 1;
    s.spread = 0;
    // Equal bounds and no spread take the randomness out, so position and alpha can be worked out
    // by hand.
    s.speedMin = s.speedMax = 100;
    s.direction = 0;
    s.lifetimeMin = s.lifetimeMax = 1;
    s.gravity = {0, -400};
    f.burst->Play(s);
    f.world.Tick(0.25f);
    f.world.Tick(0.25f);
    const auto& p = f.burst->particles().at(0);
    // Velocity first, then position, each frame: x = 100 * 0.5, y = -400 * (0.0625 + 0.125).
    EXPECT_NEAR(p.position.x, 10 + 50, 1e-3f);
    // The velocity is -100 after the first tick and -200 after the second, so y moves by -25 and
    // then -50, which makes -75.
    EXPECT_NEAR(p.position.y, 20 - 75, 1e-3f);
    const SceneObject* child = f.burst->particleObject(0);
    EXPECT_NEAR(child->layout().LocalPosition().x, 60, 1e-3f);
    // At age 0.5 of a lifetime of 1, half the alpha is left.
    EXPECT_FLOAT_EQ(child->GetComponent<Image>()->color.a, 0.5f);
    EXPECT_EQ(child->GetComponent<Image>()->sprite, "gem.png");
}

TEST(ParticleBurst, TheSameSeedThrowsTheSameBurst) {
    auto positions = [](uint32_t seed) {
        Fixture f(seed);
        f.burst->Play(Gems());
        f.world.Tick(0.25f);
        std::vector<float> out;
        for (const auto& p : f.burst->particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
        }
        return out;
    };
    EXPECT_EQ(positions(42), positions(42));
    EXPECT_NE(positions(42), positions(43));
}

TEST(ParticleBurst, ReusesItsPictureObjectsForTheNextBurst) {
    Fixture f(3);
    f.burst->Play(Gems());
    // Five ticks make 1.25 s, past the longest life, so all 20 children are idle before the next
    // burst.
    for (int i = 0; i < 5; ++i) {
        f.world.Tick(0.25f);
    }
    BurstSettings small = Gems();
    small.count = 5;
    f.burst->Play(small);
    // The count stays at 20: five children are switched on again and none is created.
    EXPECT_EQ(f.object->childCount(), 20u);
    EXPECT_EQ(f.ActiveChildren(), 5u);
    f.burst->Stop();
    EXPECT_FALSE(f.burst->isPlaying());
    EXPECT_EQ(f.ActiveChildren(), 0u);
}

}  // namespace
}  // namespace orvane
