// orvane-render-bundle BUNDLE PHASE OUT.png [--completed] [--size WxH] [--assets DIR]
// Draws a background bundle as the main window shows it once PHASE is the highest unlocked
// phase and every helper up to it is hired, headless, and saves the picture.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/media/AssetBundle.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Layout.h"

namespace {

using namespace orvane;

// Accepts the text only if all of it is a number. Empty text, "12x", a leading plus or space, and
// values too large for an int give nullopt; a leading minus is accepted, so callers check the
// range.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Shows the groups the way the main window does: "Phase<N>" from N on, "Phase<N>To<M>" from N
// until M, "Completed" only once completed, "BeforeCompletion" until then.
bool Shown(std::string_view name, int phase, bool completed) {
    if (name == "Completed") {
        return completed;
    }
    if (name == "BeforeCompletion") {
        return !completed;
    }
    if (!name.starts_with("Phase")) {
        return true;
    }
    // "Phase3To7" becomes "3To7", which gives from 3 and until 7: shown in phases 3 to 6. Without
    // "To" the position is npos and substr takes the whole rest.
    name.remove_prefix(5);
    const size_t to = name.find("To");
    const auto from = Number(name.substr(0, to));
    if (!from) {
        return false;
    }
    if (to == std::string_view::npos) {
        return phase >= *from;
    }
    const auto until = Number(name.substr(to + 2));
    // An upper bound that is not a number counts as no bound, whereas a bad lower bound hides the
    // group.
    return phase >= *from && (!until || phase < *until);
}

void ShowPhase(SceneObject& background, int phase, bool completed) {
    for (size_t i = 0; i < background.childCount(); ++i) {
        SceneObject* group = background.GetChild(i);
        const std::string& name = group->name();
        // Shown returns true for other names, so without this filter, children that the bundle
        // keeps inactive would be switched on.
        if (name.starts_with("Phase") || name == "Completed" || name == "BeforeCompletion") {
            group->SetActive(Shown(name, phase, completed));
        }
    }
    if (SceneObject* cast = background.Find("Characters")) {
        for (size_t i = 0; i < cast->childCount(); ++i) {
            SceneObject* character = cast->GetChild(i);
            // Drops the first nine characters and reads the rest: "Character4" gives 4 and appears
            // from phase 4 on. A name with no number there is hidden.
            const auto k = Number(std::string_view(character->name()).substr(9));
            character->SetActive(k && *k <= phase);
        }
    }
}

// Returns 2, which lets scripts tell a bad command line from the 1 returned when loading, drawing
// or saving fails.
int Usage() {
    std::cerr << "usage: orvane-render-bundle BUNDLE PHASE OUT.png [--completed] [--size WxH] "
                 "[--assets DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return Usage();
    }
    const std::string bundleFile = argv[1];
    const auto phase = Number(argv[2]);
    const std::string out = argv[3];
    if (!phase || *phase < 1 || *phase > 15) {
        return Usage();
    }
    bool completed = false;
    SdlAppOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 600;
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--completed") {
            completed = true;
        } else if (arg == "--size" && i + 1 < argc) {
            const std::string size = argv[++i];
            // "1080x600" splits at index 4. With no x the height stays empty and the usage text is
            // shown. An option missing its value at the end of the line falls through to the last
            // branch and ends the same way.
            const size_t x = size.find('x');
            const auto w = Number(std::string_view(size).substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt
                                                  : Number(std::string_view(size).substr(x + 1));
            if (!w || !h || *w < 16 || *h < 16 || *w > 4096 || *h > 4096) {
                return Usage();
            }
            options.width = *w;
            options.height = *h;
        } else if (arg == "--assets" && i + 1 < argc) {
            options.assetRoot = argv[++i];
        } else {
            return Usage();
        }
    }

    std::string error;
    // Declared before the app, so the bundle is destroyed after the app and outlives the objects
    // instantiated from it.
    auto bundle = AssetBundle::LoadFromFile(bundleFile, error);
    if (bundle == nullptr) {
        std::cerr << error << '\n';
        return 1;
    }
    SdlApp app(options);
    if (!app.ok()) {
        return 1;
    }
    World& world = app.world();
    // The main window's own proportions: one canvas unit per pixel of the picture.
    world.referenceResolution = {static_cast<float>(options.width),
                                 static_cast<float>(options.height)};
    SceneObject* canvas = world.CreateObject("Canvas", nullptr);
    canvas->layout().Stretch();
    canvas->AddComponent<Canvas>();
    SceneObject* background = bundle->Instantiate(0, world, canvas);
    if (background == nullptr || background->name() != "Background") {
        std::cerr << bundleFile << ": the first object is not \"Background\"\n";
        return 1;
    }
    // The groups are switched before the tick and the draw so that both work on the chosen phase.
    // The screenshot comes last because it needs the drawn picture.
    ShowPhase(*background, *phase, completed);
    world.Tick(0);
    app.Draw(true);
    if (!app.Screenshot(out)) {
        std::cerr << "cannot write " << out << '\n';
        return 1;
    }
    return 0;
}
