/*
 * Times World::Tick on a scene full of motion. The skeleton is written as JSON text, parsed once
 * by ParseSkeleton and then handed to every SkeletonView, while the tweens go straight onto their
 * own objects. Building the scene happens before the timed loop, so only the ticks are measured.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/World.h"
#include "engine/motion/SkeletonLoader.h"
#include "engine/motion/SkeletonView.h"
#include "engine/motion/Tweener.h"

namespace orvane {
namespace {

// A chain of ten bones, each with a slot and a rotating key pair, on one looping animation.
std::string TenBoneSkeleton() {
    std::string bones = R"({"name": "b0"})";
    // The root b0 gets no slot and no keys, so the ten bones carry nine slots and nine animated
    // bones.
    std::string slots;
    std::string keys;
    for (int i = 1; i < 10; ++i) {
        const std::string n = std::to_string(i);
        // Bone i names bone i - 1 as its parent, which keeps to the loader's rule that a parent is
        // listed first.
        bones += R"(, {"name": "b)" + n + R"(", "parent": "b)" + std::to_string(i - 1) +
                 R"(", "x": 20})";
        slots += std::string(i > 1 ? ", " : "") + R"({"name": "s)" + n + R"(", "bone": "b)" + n +
                 R"(", "picture": "p"})";
        keys += std::string(i > 1 ? ", " : "") + R"("b)" + n +
                R"(": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30},
                 {"time": 1, "value": 0}], "translate": [{"time": 0}, {"time": 1, "y": 5}]})";
    }
    // The four closing braces end the bones object, the wave animation, the animations object and
    // the root.
    return R"({"bones": [)" + bones + R"(], "pictures": {"p": {"sprite": "p.png",
        "width": 10, "height": 10}}, "slots": [)" +
           slots + R"(], "animations": {"wave":
        {"bones": {)" +
           keys + "}}}}";
}

// One frame with 500 running tweens (on 500 objects) and 20 ten-bone skeletons playing.
// Target: at most 0.5 ms.
void BM_Frame500Tweens20Skeletons(benchmark::State& state) {
    const SkeletonLoadResult skeleton = ParseSkeleton(TenBoneSkeleton(), "bench.json");
    if (!skeleton.ok()) {
        state.SkipWithError(skeleton.error.c_str());
        return;
    }
    World world;
    for (int i = 0; i < 500; ++i) {
        SceneObject* o = world.CreateObject("tweened");
        Tweener::Of(*o).Move({100, 50}, 1.5f, Ease::CubicInOut).SetLoops(-1, LoopMode::PingPong);
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = world.CreateObject("skeleton");
        o->AddComponent<SkeletonView>(skeleton.skeleton)->player().Play(0, "wave", true);
    }
    // This frame runs untimed, so work done just once on the first tick stays out of the result.
    world.Tick(1.0f / 60);
    for (auto _ : state) {
        world.Tick(1.0f / 60);
    }
    state.counters["tweens"] = 500;
    state.counters["skeletons"] = 20;
}
BENCHMARK(BM_Frame500Tweens20Skeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
