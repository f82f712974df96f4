/*
 * Photographs the finished project, puts the picture on a photo card, and renders that card into
 * the image the player can share. All of this happens in the overlay's first frame, while a flash
 * covers the screen and then fades. Sharing writes the image as a PNG and opens the share sheet;
 * the gems are requested when the game regains focus or resumes afterwards. The focus and pause
 * callbacks share isPaused, and waitingForRefocus links the opened sheet to the return.
 */
#include "game/screens/completion/ProjectCompletedOverlay.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Easing.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/data/CountryName.h"
#include "game/data/ProjectData.h"
#include "game/screens/completion/Screenshotter.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"
#include "platform/share/ShareSheet.h"

namespace orvane {

namespace {

// The layout's reference size, which the photo card's size is given in.
constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

// The alpha byte is the fourth of each pixel, at 3, 7, 11 and so on. Setting it to 255 keeps
// pixels that were rendered see-through from staying so in the picture.
void MakeOpaque(SnapshotImage& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
}

}  // namespace

ProjectCompletedOverlay::~ProjectCompletedOverlay() {
    // The overlay owns this texture, and 0 means there is none. The capture service must still
    // exist when the overlay is destroyed.
    if (pictureTexture_ != 0 && context_.capture != nullptr) {
        context_.capture->ReleaseTexture(pictureTexture_);
    }
}

void ProjectCompletedOverlay::OnCreate() {
    if (Graphic* f = flash.Get()) {
        f->object().SetActive(true);
        f->color.a = 1;
    }
    // A camera object assigned beforehand wins; otherwise the world is searched for a marked one.
    if (!screenshotCamera) {
        if (auto* marked = world().FindComponent<Screenshotter>()) {
            screenshotCamera = MakeRef(&marked->object());
        }
    }
}

void ProjectCompletedOverlay::OnStart() {
    const int32_t number = context_.saveData.data.currentProject;
    // Project numbers start at 1. With no list or a number outside it, the labels keep the text
    // they have.
    if (projectList == nullptr || number < 1 ||
        static_cast<size_t>(number) > projectList->projects.size()) {
        return;
    }
    const SingleProjectData& project = projectList->GetProject(number);
    SetLabel(text_CountryName, CountryNameName(project.countryName));
    SetLabel(text_ProjectName, project.projectType);
    SetLabel(text_Custom, project.polaroidText);
}

void ProjectCompletedOverlay::OnShow() {
    // The connections last from show to hide, so a second showing does not make one click act
    // twice.
    if (Button* share = button_Share.Get()) {
        shareClicked_ = share->onClick.Connect([this] { OnClickShare(); });
    }
    if (Button* close = button_Close.Get()) {
        closeClicked_ = close->onClick.Connect([this] { world().Destroy(&object()); });
    }
}

void ProjectCompletedOverlay::OnHide() {
    shareClicked_.Reset();
    closeClicked_.Reset();
}

void ProjectCompletedOverlay::OnFrame() {
    // The flag is set before the attempt, so a capture that fails is not tried again in every
    // frame.
    if (!captured_) {
        // The first frame has laid the overlay out: the card can be filmed as it stands.
        captured_ = true;
        CaptureScreenshot();
    }
    if (Graphic* f = flash.Get(); f != nullptr && flashTime_ < kFlashSeconds) {
        flashTime_ += world().time().deltaTime;
        // Clamped so that the last step ends at exactly 0. The cubic ease keeps the flash bright
        // at first: halfway through, its alpha is still 1 - 0.125 = 0.875.
        const float t = std::min(1.0f, flashTime_ / kFlashSeconds);
        f->color.a = 1 - Evaluate(Ease::CubicIn, t);
    }
}

void ProjectCompletedOverlay::CaptureScreenshot() {
    Log::Info("Capturing screenshot");
    ScreenCapture* capture = context_.capture;
    const SceneObject* subject = screenshotCamera.Get();
    // Leaving here also skips the photo card, so there is no image to share and no click sound.
    if (capture == nullptr || subject == nullptr) {
        Log::Warning("Completion snapshot: nothing to film the project with");
        return;
    }
    // The largest centred square of the main window.
    const Rect bounds = capture->ScreenBounds(*subject);
    // For bounds of 1080 by 1920 at the origin, the side is 1080 and the square starts at y =
    // (1920 - 1080) / 2 = 420.
    const float side = std::floor(std::min(bounds.width, bounds.height));
    const Rect square{std::floor(bounds.x + (bounds.width - side) * 0.5f),
                      std::floor(bounds.y + (bounds.height - side) * 0.5f), side, side};
    SnapshotImage picture;
    std::string error;
    if (!capture->CaptureObject(*subject, square, picture, error)) {
        Log::Error("Completion snapshot: " + error);
        return;
    }
    MakeOpaque(picture);
    // Released before the handle is overwritten, or an earlier picture's texture would leak.
    if (pictureTexture_ != 0) {
        capture->ReleaseTexture(pictureTexture_);
    }
    pictureTexture_ = capture->MakeTexture(picture);
    // The picture has to be on the card before CapturePolaroid films it, or the shared image would
    // lack it.
    if (RawImage* image = image_Polaroid.Get()) {
        image->texture = pictureTexture_;
    }
    CapturePolaroid();
}

void ProjectCompletedOverlay::CapturePolaroid() {
    ScreenCapture* capture = context_.capture;
    const SceneObject* card = polaroid.Get();
    if (capture == nullptr || card == nullptr) {
        return;
    }
    // Hidden for the capture and shown again below; OnFrame goes on with the fade.
    SetShown(flash.Get() != nullptr ? &flash.Get()->object() : nullptr, false);
    const ScreenInfo& screen = world().screen();
    // The smaller ratio makes the reference layout fit both ways. On a 540 by 1200 screen the
    // ratios are 0.5 and 0.625, so k is 0.5 and a card 600 units wide becomes 300 pixels.
    const float k = std::min(static_cast<float>(screen.width) / kReferenceWidth,
                             static_cast<float>(screen.height) / kReferenceHeight);
    const Vector2 size = card->layout().size();
    const float w = std::floor(k * size.x);
    const float h = std::floor(k * size.y);
    // The card alone is rendered, so nothing on screen covers it.
    const Rect bounds = capture->ScreenBounds(*card);
    std::string error;
    if (!capture->CaptureObject(*card, {std::floor(bounds.x), std::floor(bounds.y), w, h},
                                imageToShare, error)) {
        Log::Error("Completion snapshot of the photo card: " + error);
        // Emptied so that nothing left from a failed capture remains; the click sound plays either
        // way.
        imageToShare = {};
    } else {
        MakeOpaque(imageToShare);
    }
    SetShown(flash.Get() != nullptr ? &flash.Get()->object() : nullptr, true);
    context_.sound.PlaySingle(context_.sound.sfx.photoClick, 1);
}

void ProjectCompletedOverlay::OnClickShare() {
    Log::Info("Clicked share");
    ShareScreenshot(context_.dataDir / kShareFileName);
}

// Writes the picture and then opens the sheet with its path. Every failure returns before
// waitingForRefocus is set, so coming back to the game then earns nothing.
void ProjectCompletedOverlay::ShareScreenshot(const std::filesystem::path& imagePath) {
    std::string error;
    if (context_.capture == nullptr || context_.share == nullptr) {
        Log::Error("Share: sharing is not available on this device");
        return;
    }
    if (!context_.capture->SavePng(imageToShare, imagePath, error)) {
        Log::Error("Share: cannot write the picture: " + error);
        return;
    }
    if (!context_.share->Share({imagePath, "", ""}, error)) {
        Log::Error("Share: " + error);
        return;
    }
    // Only a share sheet that opened earns the gems on the way back.
    waitingForRefocus = true;
    Log::Info("Sharing complete");
}

// A return may be reported as focus, as the end of a pause, or as both. The first report clears
// isPaused, so a second one does not count as another return.
void ProjectCompletedOverlay::OnFocusChanged(bool hasFocus) {
    if (isPaused && hasFocus) {
        WelcomeBack();
    }
    isPaused = !hasFocus;
}

void ProjectCompletedOverlay::OnPauseChanged(bool paused) {
    if (isPaused && !paused) {
        WelcomeBack();
    }
    isPaused = paused;
}

void ProjectCompletedOverlay::WelcomeBack() {
    // Leaving the game for anything but the share sheet earns nothing.
    if (!waitingForRefocus) {
        return;
    }
    // Cleared on the first return, so later ones need a new share. shared stays true after that,
    // so one overlay asks for the gems once, however often its picture is shared.
    waitingForRefocus = false;
    if (!shared) {
        shared = true;
        PlayfabUtils::StartCloudEarnReward(kShareGems, {}, {}, {});
    }
}

}  // namespace orvane
