#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace orvane {

// One picture of the start-up sequence.
struct Splash {
    std::string image;  // file, "emoji:<sequence>" or "grey:<picture>"
    Color backgroundColour;
    float duration = 0;  // seconds from its fade-in until its fade-out begins
};

// The first screen of the app: each picture fades in over its background colour, stays for
// its duration and fades out; then the end logo fades in and the scene "MainGame" loads.
class SplashScreen : public Component {
    ORVANE_COMPONENT(SplashScreen, Component)
public:
    static constexpr float kFadeSeconds = 1;

    Ref<SceneObject> logo;
    std::vector<Splash> splashImages;
    Ref<Image> background;
    Ref<SceneObject> image;
    // A full-screen cover whose opacity fades the pictures in and out.
    Ref<Image> fadeTo;
    int32_t splashIndex = 0;
    float aspectRatio = 16.0f / 9.0f;  // not used
    Ref<Image> imageRenderer;

protected:
    void OnStart() override;

private:
    void ShowNext();
    void End();
    // Fades the cover; a new fade replaces one still running.
    void FadeCover(float alpha, std::function<void()> done);

    uint64_t fadeTween_ = 0;
};

}  // namespace orvane
