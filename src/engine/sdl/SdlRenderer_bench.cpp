/*
 * Times whole UI frames through SdlApp, with a scene of overlapping pictures and emoji labels
 * built once and reused by later runs. Two benchmarks nudge one picture before each draw, so the
 * new draw list differs from the last one; the third changes nothing and counts how many frames
 * were drawn anyway. Scene setup and a first forced draw come before the timed loops, so file
 * writing and first-time texture creation stay out of the results.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "engine/sdl/SdlApp.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace orvane {
namespace {

// A 1080 x 1920 window with the default renderer (OpenGL under Xvfb), 300 scaled, tinted
// pictures and 100 labels. Run under xvfb-run; without a display the benchmarks are skipped.
// The headless scene is the same on SDL's software renderer, with a few screen-wide cards.
std::string PictureName(int p) {
    std::string name = "p";
    name += std::to_string(p);
    name += ".png";
    return name;
}

struct Scene {
    std::unique_ptr<SdlApp> app;
    // Not freed here. Filled only when the app started, so check app->ok() before indexing; the
    // benchmarks rely on exactly 300 entries.
    std::vector<Image*> images;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-render-bench";

    explicit Scene(bool headless) {
        app = std::make_unique<SdlApp>(
            SdlAppOptions{.headless = headless, .width = 1080, .height = 1920});
        if (!app->ok()) {
            return;
        }
        std::filesystem::create_directories(dir);
        for (int p = 0; p < 10; ++p) {
            SDL_Surface* s =
                SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
            // Red runs from 0 to 225 (25 * 9), which still fits a Uint8, so the ten files differ
            // in colour.
            SDL_FillRect(s, nullptr,
                         SDL_MapRGBA(s->format, static_cast<Uint8>(25 * p), 120, 200, 255));
            IMG_SavePNG(s, (dir / PictureName(p)).c_str());
            SDL_FreeSurface(s);
        }
        World& world = app->world();
        SceneObject* root = world.CreateObject("root");
        root->layout().Stretch();
        for (int i = 0; i < 300; ++i) {
            SceneObject* o = world.CreateObject("pic", root);
            // 15 columns by 20 rows: the last picture, i = 299, lands at x = 20 + 14 * 70 = 1000
            // and y = 40 + 19 * 90 = 1750. Steps of 70 and 90 are smaller than the 96-pixel size,
            // so neighbours overlap and blend at alpha 0.8.
            o->layout().Place(
                {0, 0},
                {static_cast<float>(20 + (i % 15) * 70), static_cast<float>(40 + (i / 15) * 90)},
                {96, 96});
            Image* image = o->AddComponent<Image>();
            image->sprite = (dir / PictureName(i % 10)).string();
            image->color = Color{1, 1, 1, 0.8f};
            images.push_back(image);
        }
        for (int i = 0; headless && i < 4; ++i) {
            SceneObject* o = world.CreateObject("card", root);
            o->layout().Place({0, 0}, {24, static_cast<float>(100 + i * 440)}, {1032, 420});
            Image* image = o->AddComponent<Image>();
            image->shape = ShapeKind::RoundedRect;
            image->cornerRadius = 40;
            image->color = Color{0.2f, 0.4f, 0.8f, 0.6f};
        }
        for (int i = 0; i < 100; ++i) {
            SceneObject* o = world.CreateObject("label", root);
            o->layout().Place(
                {0, 0},
                {static_cast<float>(20 + (i % 4) * 260), static_cast<float>(60 + (i / 4) * 74)},
                {250, 60});
            TextLabel* text = o->AddComponent<TextLabel>();
            std::string caption = "Phase ";
            caption += std::to_string(i);
            // These bytes are one emoji in UTF-8, so a label needs the emoji font besides its text
            // font, and the number makes each caption a different string.
            caption += " \xf0\x9f\x92\xa7";
            text->SetText(caption);
            text->fontSize = 36;
        }
        app->Draw(true);
    }
    // Both scenes are static, so this runs at program exit; a folder that was never created is no
    // error here.
    ~Scene() { std::filesystem::remove_all(dir); }
};

Scene& Shared() {
    static Scene scene(false);
    return scene;
}

// A frame in which something moved: everything is drawn again from cached textures.
// Target: median at most 8 ms.
void BM_Draw300Pictures100Labels(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.app->ok()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Without a visible change Draw would skip the frame. The shifts add up over the run: each
        // picture moves one unit per 300 frames.
        scene.images[static_cast<size_t>(frame++ % 300)]->layout().anchoredPosition.x += 1;
        benchmark::DoNotOptimize(scene.app->Draw());
    }
}
BENCHMARK(BM_Draw300Pictures100Labels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same on the software renderer of headless runs (scripts, screenshots).
void BM_HeadlessDraw300Pictures100Labels(benchmark::State& state) {
    // Static because the library calls this function several times, for calibration and
    // repetitions; the scene is built on the first call only.
    static Scene scene(true);
    if (!scene.app->ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        scene.images[static_cast<size_t>(frame++ % 300)]->layout().anchoredPosition.x += 1;
        benchmark::DoNotOptimize(scene.app->Draw());
    }
}
BENCHMARK(BM_HeadlessDraw300Pictures100Labels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A frame in which nothing changed: the draw list is built and compared, nothing is drawn.
void BM_UnchangedFrameIsNotRedrawn(benchmark::State& state) {
    Scene& scene = Shared();
    if (!scene.app->ok()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    // The forced frame becomes the one later lists are compared with. It must come before the
    // counter is read, or it would count as a redraw.
    scene.app->Draw(true);
    const uint64_t before = scene.app->renderer().drawnFrames();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.app->Draw());
    }
    state.counters["redrawn"] = static_cast<double>(scene.app->renderer().drawnFrames() - before);
}
BENCHMARK(BM_UnchangedFrameIsNotRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
