#pragma once

#include <filesystem>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/media/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace orvane {

struct GameContext;
struct ProjectData;
class SceneObject;

// The completion snapshot: a camera flash, then the project's main window as an instant photo
// with the country, project name and caption. Share writes the photo card as a picture and
// opens the share sheet; coming back to the game after that grants the sharing gems, once
// per overlay.
class ProjectCompletedOverlay : public Component {
    ORVANE_COMPONENT(ProjectCompletedOverlay, Component)
public:
    static constexpr int kShareGems = 5;
    static constexpr float kFlashSeconds = 1;
    static constexpr const char* kShareFileName = "shareImg.png";

    explicit ProjectCompletedOverlay(const GameContext& context) : context_(context) {}
    ~ProjectCompletedOverlay() override;

    // The photo card (frame, picture and captions) and the picture inside it.
    Ref<SceneObject> polaroid;
    Ref<RawImage> image_Polaroid;
    Ref<TextLabel> text_CountryName;
    Ref<TextLabel> text_ProjectName;
    Ref<TextLabel> text_Custom;
    Ref<Button> button_Share;
    Ref<Button> button_Close;
    const ProjectData* projectList = nullptr;
    Ref<Graphic> flash;
    // What the picture films; when unset, the object marked with Screenshotter.
    Ref<SceneObject> screenshotCamera;
    // The finished photo card, as shared.
    SnapshotImage imageToShare;
    bool isPaused = false;
    bool shared = false;
    bool waitingForRefocus = false;

    void OnClickShare();
    // The player is back after leaving the game.
    void WelcomeBack();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;

private:
    void CaptureScreenshot();
    void CapturePolaroid();
    void ShareScreenshot(const std::filesystem::path& imagePath);

    const GameContext& context_;
    ScopedConnection shareClicked_;
    ScopedConnection closeClicked_;
    float flashTime_ = 0;
    bool captured_ = false;
    int pictureTexture_ = 0;
};

}  // namespace orvane
