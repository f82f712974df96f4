/*
 * Times World::Tick over 40 lists of 50 objects, each object carrying a component that writes its
 * layout in OnFrame.
 */
#include <benchmark/benchmark.h>

#include "engine/World.h"

namespace orvane {
namespace {

class Spinner : public Component {
    ORVANE_COMPONENT(Spinner, Component)
public:
    float angle = 0;

protected:
    void OnFrame() override {
        angle += 90 * world().time().deltaTime;
        // One subtraction is enough here: a 1/60 s step adds 1.5 degrees.
        if (angle > 360) {
            angle -= 360;
        }
        layout().rotation = angle;
    }
};

// One headless frame of 2,000 objects (40 lists of 50), each with a component updating.
// Target: at most 1 ms.
void BM_HeadlessFrame2000Objects(benchmark::State& state) {
    World world;
    for (int list = 0; list < 40; ++list) {
        SceneObject* parent = world.CreateObject("list");
        for (int i = 0; i < 49; ++i) {
            world.CreateObject("item", parent)->AddComponent<Spinner>();
        }
        parent->AddComponent<Spinner>();
    }
    // This untimed tick runs the OnStart pass, so the loop measures ordinary frames.
    world.Tick(1.0f / 60);
    for (auto _ : state) {
        world.Tick(1.0f / 60);
    }
    state.counters["objects"] = 2000;
}
BENCHMARK(BM_HeadlessFrame2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
