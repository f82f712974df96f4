/*
 * Exercises the snapshot overlay and the share button from capture to reward. A coloured band
 * takes the place of the project window, so single pixels tell whether the photo shows it, while
 * the fixture's recording share sheet and fake backend show what was shared and which gems were
 * asked for. Open builds an overlay and runs one frame; after that the tests click, switch focus
 * or pause, and read the overlay's fields, the log and the recorded calls.
 */
#include <string>
#include <vector>

#include <SDL_image.h>

#include "engine/ui/Button.h"
#include "game/data/CountryName.h"
#include "game/screens/completion/CompletionFixture_test.h"
#include "game/screens/completion/CompletionScreens.h"
#include "game/screens/completion/ProjectCompletedOverlay.h"
#include "game/screens/completion/Screenshotter.h"
#include "game/screens/completion/Share.h"

namespace orvane {
namespace {

// One flat colour, so a sampled pixel can be compared exactly.
constexpr unsigned kWindowColour = 0xd03030;

// The snapshot overlay over a stand-in main window (a plain red band where the project
// screen has its illustration), in an app of the given size.
class OverlayAt : public CompletionFixture {
protected:
    OverlayAt(int width, int height) : CompletionFixture(width, height) {
        SceneObject* window = world().CreateObject("MainWindow");
        RectLayout& l = window->layout();
        // Anchored to both sides and hung from the top: a full-width band 620 high that starts 210
        // below the upper edge.
        l.anchorMin = {0, 1};
        l.anchorMax = {1, 1};
        l.pivot = {0.5f, 1};
        l.anchoredPosition = {0, -210};
        l.sizeOffset = {0, 620};
        window->AddComponent<Image>()->color = Color::Hex(kWindowColour);
        window->AddComponent<Screenshotter>();
        overlays = world().CreateObject("Overlays");
        overlays->layout().Stretch();
    }
    ProjectCompletedOverlay* Open() {
        auto* overlay = world()
                            .CreateFromTemplate(ProjectCompletedOverlayTemplate(ctx()), overlays)
                            ->GetComponent<ProjectCompletedOverlay>();
        // The tests read the photo as soon as Open returns, so the overlay's first frame has to
        // run here.
        world().Tick(kFrame);
        return overlay;
    }
    static unsigned Pixel(const SnapshotImage& image, int x, int y) {
        // Four bytes per pixel and no padding between rows; alpha is dropped. Bytes d0, 30, 30
        // become 0xd03030, the form of kWindowColour. The caller keeps x and y inside the image.
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return (unsigned{image.rgba[i]} << 16) | (unsigned{image.rgba[i + 1]} << 8) |
               image.rgba[i + 2];
    }
    // Focus is lost and regained with no frame in between, so whatever the overlay does about it
    // happens in the notifications themselves.
    void LeaveAndComeBack() {
        world().NotifyFocus(false);
        world().NotifyFocus(true);
    }

    SceneObject* overlays = nullptr;
};

struct FullSize : OverlayAt {
    FullSize() : OverlayAt(1080, 1920) {}
};
struct HalfSize : OverlayAt {
    HalfSize() : OverlayAt(540, 960) {}
};

TEST_F(FullSize, ThePhotoCardIsCapturedAtItsLayoutSizeWithTheProjectInIt) {
    ProjectCompletedOverlay* overlay = Open();
    EXPECT_TRUE(Logged("Capturing screenshot"));
    const SnapshotImage& photo = overlay->imageToShare;
    // At 1080 x 1920 one layout unit is one pixel, so the photo has the card's own size of 760 x
    // 1000.
    ASSERT_EQ(photo.width, 760);
    ASSERT_EQ(photo.height, 1000);
    // The picture lies 40 in from the card's edges and is 680 wide and high, so it covers 40 to
    // 720 both ways: (380, 380) is its middle and (380, 12) is still in the frame.
    EXPECT_EQ(Pixel(photo, 380, 380), kWindowColour) << "the main window fills the picture";
    EXPECT_NE(Pixel(photo, 380, 12), kWindowColour) << "inside the card's white frame";
    EXPECT_EQ(photo.rgba[3], 255) << "an opaque picture";
    const SingleProjectData& project = balance.projectData.GetProject(1);
    EXPECT_EQ(overlay->text_CountryName.Get()->text(), CountryNameName(project.countryName));
    EXPECT_EQ(overlay->text_ProjectName.Get()->text(), project.projectType);
    EXPECT_EQ(overlay->text_Custom.Get()->text(), project.polaroidText);
    EXPECT_NE(overlay->image_Polaroid.Get()->texture, 0);
    // The flash fades out over its second.
    EXPECT_GT(overlay->flash.Get()->color.a, 0.9f);
    // Slightly more than the fade's second, so that summed frame steps surely reach its end and
    // alpha can be compared with exactly 0.
    Seconds(1.1f);
    EXPECT_EQ(overlay->flash.Get()->color.a, 0);
}

TEST_F(HalfSize, OnAHalfSizeScreenThePhotoIsHalfAsLarge) {
    const SnapshotImage& photo = Open()->imageToShare;
    EXPECT_EQ(photo.width, 380);
    EXPECT_EQ(photo.height, 500);
    // Everything is halved, so the picture covers 20 to 360 and 190 is again its middle.
    EXPECT_EQ(Pixel(photo, 190, 190), kWindowColour);
}

TEST_F(FullSize, SharingWritesThePictureAndOpensTheSheet) {
    ProjectCompletedOverlay* overlay = Open();
    overlay->button_Share.Get()->onClick.Emit();
    EXPECT_TRUE(Logged("Clicked share"));
    EXPECT_TRUE(Logged("Sharing complete"));
    ASSERT_EQ(share.requests.size(), 1u);
    EXPECT_EQ(share.requests[0].image, folder / "shareImg.png");
    EXPECT_EQ(share.requests[0].subject, "");
    EXPECT_EQ(share.requests[0].text, "");
    // The file is decoded again from disk, which shows that a complete image was written and not
    // just a path handed to the sheet.
    SDL_Surface* png = IMG_Load((folder / "shareImg.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 760);
    EXPECT_EQ(png->h, 1000);
    SDL_FreeSurface(png);
}

// The sharing gems: only a return after an opened share sheet earns them, once per overlay.
TEST_F(FullSize, TheSharingGemsComeOnceOnTheWayBackFromTheShareSheet) {
    const std::vector<std::string> five{R"({"amount":5})"};
    ProjectCompletedOverlay* overlay = Open();
    // Run before any share click: a return to the app must not be enough on its own.
    LeaveAndComeBack();
    EXPECT_TRUE(RewardCalls().empty()) << "leaving without sharing earns nothing";

    overlay->OnClickShare();
    EXPECT_TRUE(RewardCalls().empty()) << "not before the player is back";
    LeaveAndComeBack();
    EXPECT_EQ(RewardCalls(), five);
    overlay->OnClickShare();
    LeaveAndComeBack();
    EXPECT_EQ(RewardCalls(), five) << "once per overlay";

    // A new snapshot from the share button may grant once more; a pause counts as leaving.
    SceneObject* holder = BuildShareButton(world(), overlays, ctx(), overlays);
    // The share button is hidden until the project is complete, so this and a frame come before
    // the click.
    save->GetCurrentProject().isCompleted = true;
    world().Tick(kFrame);
    holder->GetComponent<Share>()->button.Get()->onClick.Emit();
    EXPECT_TRUE(Logged("Share"));
    world().Tick(kFrame);
    std::vector<ProjectCompletedOverlay*> open =
        overlays->ComponentsBelow<ProjectCompletedOverlay>();
    ASSERT_EQ(open.size(), 2u);
    // The first overlay is still open, and the search is not relied on for any order, so the new
    // one is picked by exclusion.
    ProjectCompletedOverlay* second = open[0] == overlay ? open[1] : open[0];
    second->OnClickShare();
    world().NotifyPause(true);
    world().NotifyPause(false);
    // Exactly two calls: the second overlay granted its own, and the first, still in the world
    // during the pause, did not grant again.
    EXPECT_EQ(RewardCalls(), (std::vector<std::string>{five[0], five[0]}));
}

TEST_F(FullSize, ASheetThatCannotOpenEarnsNothing) {
    share.fail = true;
    ProjectCompletedOverlay* overlay = Open();
    overlay->OnClickShare();
    EXPECT_FALSE(Logged("Sharing complete"));
    // The overlay must not be left waiting, or the next return to the app would be taken for the
    // way back from a sheet.
    EXPECT_FALSE(overlay->waitingForRefocus);
    LeaveAndComeBack();
    EXPECT_TRUE(RewardCalls().empty());
}

TEST_F(FullSize, TheShareButtonShowsOnlyForACompletedProject) {
    SceneObject* holder = BuildShareButton(world(), overlays, ctx(), overlays);
    world().Tick(kFrame);
    // The object checked is the button's, not the holder's: the Share component lives on the
    // holder and switches the button below it.
    SceneObject& button = holder->GetComponent<Share>()->button.Get()->object();
    EXPECT_FALSE(button.active());
    save->GetCurrentProject().isCompleted = true;
    world().Tick(kFrame);
    EXPECT_TRUE(button.active());
}

}  // namespace
}  // namespace orvane
