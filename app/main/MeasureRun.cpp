/*
 * Measures the running game in two ways and prints the figures. MeasureRun drives the frames
 * itself: it times the start by the wall clock until the project screen stands on a finished load,
 * then switches to a game in progress and samples CPU time around tick and draw. IdleMeasure is
 * driven from outside instead, moving from waiting to settling to measuring to finished as frames
 * are reported, and Report reads what the finished span left behind. Both take CPU time as the
 * difference of two clock readings, so time spent asleep does not count.
 */
#include "MeasureRun.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "core/Signal.h"
#include "engine/World.h"
#include "engine/sdl/SdlApp.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// The fixed step of the measured frames: the logic sees 60 Hz time however fast the loop really
// runs, which keeps runs comparable.
constexpr float kFrame = 1.0f / 60;
constexpr auto kStartTimeout = std::chrono::seconds(20);

// Seconds of CPU of the whole process (every thread) and of the calling thread.
double ProcessCpuSeconds() {
    // Threads add up, so a span can hold more CPU than wall time: two busy threads gain 2 s in 1
    // s.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// After the screen is up: the login's answers, the entry animations and the first redraws.
constexpr auto kIdleSettle = std::chrono::seconds(5);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// "VmHWM: 123456 kB" of /proc/self/status, in MB; -1 when unreadable.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // substr(6) drops the label; stod skips the blanks before the number and stops at the
            // unit, so 204800 kB gives 200.
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return -1;
}

// A game some way in: phases 1 to 10 bought up with helpers on the first six, money to
// spend, cycles part way through.
void MidGameState(PlayerSaveData& save) {
    ProjectSaveData& project = save.GetCurrentProject();
    for (int32_t phase = 1; phase <= 10; ++phase) {
        PhaseSaveData& p = project.GetPhaseSaveData(phase);
        // Falls from 110 at phase 1 to 20 at phase 10.
        p.level = 120 - phase * 10;
        p.helperLevel = phase <= 6 ? 3 : 0;
        p.inProgress = true;
        p.fractionOfCycleRemaining = 0.5f;
    }
    save.EarnCurrency(1e9);
}

struct Stats {
    double mean = 0, p95 = 0, max = 0;
};

// Takes the samples by value because it sorts them. An empty set gives zeros instead of a division
// by zero.
Stats Summarise(std::vector<double> samples) {
    Stats s;
    if (samples.empty()) {
        return s;
    }
    for (const double v : samples) {
        s.mean += v;
    }
    s.mean /= static_cast<double>(samples.size());
    std::sort(samples.begin(), samples.end());
    // The index rounds down: 200 samples read index 190, while 20 read index 19, which is also
    // their maximum.
    s.p95 = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
    s.max = samples.back();
    return s;
}

}  // namespace

int MeasureRun(SdlApp& app, const std::function<void(float)>& tick,
               std::chrono::steady_clock::time_point processStart, int frames, std::ostream& out) {
    World& world = app.world();
    PlayerSaveData& save = PlayerSaveData::instance();
    // Interactive: the project screen built on a finished load, drawn once.
    bool loadedScreen = false;
    // The splash pictures stay up for their authored time; the first load of the project
    // screen ends them, so the start can be read apart from that wait.
    std::optional<std::chrono::steady_clock::time_point> splashEnd;
    // Declared after the two locals its handler writes to, so it is destroyed before them on
    // return. A project screen built before the save has loaded ends the splash but does not yet
    // count as interactive.
    ScopedConnection loaded = world.sceneLoaded.Connect([&](const std::string& scene) {
        if (scene != "MainGame") {
            return;
        }
        if (!splashEnd) {
            splashEnd = std::chrono::steady_clock::now();
        }
        if (save.hasLoadedOnce) {
            loadedScreen = true;
        }
    });
    // The start runs at the window's pace: each frame covers the real time since the last.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    auto last = std::chrono::steady_clock::now();
    int startFrames = 0;
    double startDrawingMs = 0;
    const auto frame = [&] {
        const auto now = std::chrono::steady_clock::now();
        tick(std::chrono::duration<float>(now - last).count());
        last = now;
        const auto drawStart = std::chrono::steady_clock::now();
        app.Draw();
        startDrawingMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart)
                .count();
        ++startFrames;
    };
    // The deadline is looked at between frames, so one long frame can overrun it.
    while (!loadedScreen && std::chrono::steady_clock::now() < deadline) {
        frame();
    }
    if (!loadedScreen) {
        out << "the project screen did not come up within " << kStartTimeout.count() << " s\n";
        return 1;
    }
    frame();  // the loaded screen's first frame: its start runs and it is drawn
    const double startMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
            .count();

    // The save is changed only now that the start figure is taken; loading the scene again builds
    // the screen on the new state.
    MidGameState(save);
    world.LoadScene("MainGame");
    for (int i = 0; i < 30; ++i) {  // the rebuilt screen settles
        tick(kFrame);
        app.Draw();
    }
    std::vector<double> logic, drawing;
    logic.reserve(static_cast<size_t>(frames));
    drawing.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // The middle reading both ends the logic and starts the drawing, so nothing falls between
        // the two. Work done on other threads is not in either figure.
        const double t0 = ThreadCpuMs();
        tick(kFrame);
        const double t1 = ThreadCpuMs();
        app.Draw();
        const double t2 = ThreadCpuMs();
        logic.push_back(t1 - t0);
        drawing.push_back(t2 - t1);
    }
    const Stats l = Summarise(logic);
    const Stats d = Summarise(drawing);
    const double splashMs =
        splashEnd ? std::chrono::duration<double, std::milli>(*splashEnd - processStart).count()
                  : 0;
    out << "start to first interactive frame: " << startMs << " ms (" << startFrames << " frames; "
        << startDrawingMs << " ms of it drawing on the software renderer; " << splashMs
        << " ms of it until the splash pictures ended)\n";
    out << "frames measured: " << frames << " (project screen, " << world.screen().width << " x "
        << world.screen().height << " headless)\n";
    out << "logic CPU per frame: mean " << l.mean << " ms, p95 " << l.p95 << " ms, max " << l.max
        << " ms\n";
    out << "drawing CPU per frame: mean " << d.mean << " ms, p95 " << d.p95 << " ms, max " << d.max
        << " ms\n";
    out << "peak memory (VmHWM): " << PeakMemoryMb() << " MB\n";
    return 0;
}

// Each call makes at most one state change, and the states never go back. onProjectScreen is read
// only while waiting; after that the clock alone decides.
void IdleMeasure::Frame(bool onProjectScreen, bool drew) {
    if (finished_) {
        return;
    }
    const auto now = Clock::now();
    if (!settling_ && !measuring_) {
        if (onProjectScreen) {
            settling_ = true;
            settleUntil_ = now + kIdleSettle;
        }
        return;
    }
    if (settling_) {
        if (now >= settleUntil_) {
            settling_ = false;
            measuring_ = true;
            // The frame that opens the span is not counted and the one that closes it is, so
            // frames_ equals the number of intervals: 600 for 10 s at 60 a second.
            start_ = now;
            processCpu_ = ProcessCpuSeconds();
            threadCpu_ = ThreadCpuSeconds();
        }
        return;
    }
    ++frames_;
    drawn_ += drew ? 1 : 0;
    if (now - start_ >= std::chrono::seconds(seconds_)) {
        // The span ends at the first frame at or past the length asked for, so its real length,
        // perhaps 10.02 s for 10, is kept as the divisor of the rates.
        wallSeconds_ = std::chrono::duration<double>(now - start_).count();
        // Up to here both fields held the readings from the start of the span.
        processCpu_ = ProcessCpuSeconds() - processCpu_;
        threadCpu_ = ThreadCpuSeconds() - threadCpu_;
        measuring_ = false;
        finished_ = true;
    }
}

// Call it once finished() is true: until then wallSeconds_ is 0 and every rate divides by it. As
// an example, 1.5 s of CPU over 30 s prints as 5 %.
void IdleMeasure::Report(std::ostream& out, SdlApp& app, const std::string& quality) const {
    const World& world = app.world();
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info{};
    // The null check comes first, so SDL is asked only about a renderer that exists; info.name is
    // used only when the query succeeded.
    const bool hasInfo =
        app.sdlRenderer() != nullptr && SDL_GetRendererInfo(app.sdlRenderer(), &info) == 0;
    out << "idle project screen: " << wallSeconds_ << " s in a " << world.screen().width << " x "
        << world.screen().height << " window (" << (driver != nullptr ? driver : "no video") << ", "
        << (hasInfo ? info.name : "no renderer") << "), quality " << quality << "\n";
    out << "CPU: " << 100 * processCpu_ / wallSeconds_ << " % of one core (main thread "
        << 100 * threadCpu_ / wallSeconds_ << " %)\n";
    out << "frames: " << frames_ << " (" << frames_ / wallSeconds_ << " a second), drawn " << drawn_
        << "\n";
}

}  // namespace orvane
