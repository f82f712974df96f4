/*
 * Checks snapshots by comparing single pixels with a small scene whose layout is known. The
 * fixture draws on a software renderer over a plain surface, so tests can look at the visible
 * screen directly while captures go to their own target. One test follows pictures through PNG
 * files and back, one provokes failures and checks what stays on disk, and the last uses a
 * headless app to show that a capture does not disturb its frame skipping.
 */
#include "engine/media/Snapshot.h"

#include <fstream>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

namespace orvane {
namespace {

constexpr unsigned kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff, kClear = 0x202830;

// A 100 x 80 headless screen on SDL's software renderer, one canvas unit per pixel: a red
// left half, a green card (x 50..90, y 20..60, y up) with a blue dot in its middle, and a red
// cover (x 85..95) over the card's right edge that is not part of the card.
struct SnapshotFixture : ::testing::Test {
    // Members are built in declaration order and depend on it: the renderer needs the surface, the
    // SdlRenderer needs that renderer and the fonts, and the UI needs the world.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    FontLibrary fonts;
    SdlRenderer renderer{sdl, fonts};
    World world;
    UiSystem ui{world};
    SceneObject* card = nullptr;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-snapshot-test";

    SnapshotFixture() {
        // Clears what an interrupted run may have left, so files found later come from this test.
        std::filesystem::remove_all(dir);
        world.referenceResolution = {100, 80};
        world.screen() = {100, 80, {0, 0, 100, 80}};
        SceneObject* left = world.CreateObject("left");
        left->layout().anchorMin = {0, 0};
        left->layout().anchorMax = {0.5f, 1};
        left->layout().sizeOffset = {0, 0};
        left->AddComponent<Image>()->color = Color::Hex(kRed);
        card = world.CreateObject("card");
        // The centre of the screen is (50, 40); moved by 20 it is (70, 40), and a 40 x 40 size
        // spans x 50 to 90 and y 20 to 60.
        card->layout().Place({0.5f, 0.5f}, {20, 0}, {40, 40});
        card->AddComponent<Image>()->color = Color::Hex(kGreen);
        SceneObject* dot = world.CreateObject("dot", card);
        dot->layout().Place({0.5f, 0.5f}, {0, 0}, {10, 10});
        dot->AddComponent<Image>()->color = Color::Hex(kBlue);
        // Created last and outside the card, so it is drawn over the card on the full screen but
        // does not belong to the card's sub-tree.
        SceneObject* cover = world.CreateObject("cover");
        cover->layout().Place({0.5f, 0.5f}, {40, 0}, {10, 80});
        cover->AddComponent<Image>()->color = Color::Hex(kRed);
    }
    ~SnapshotFixture() override {
        // The software renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(dir);
    }
    // RGB at (x, y from the top) of a PNG read back from disk.
    static unsigned PngPixel(SDL_Surface* png, int x, int y) {
        // A loaded PNG may come in another pixel layout; after conversion each pixel is one 32-bit
        // value with alpha on top, which the mask removes. The pitch is in bytes, hence the
        // division by 4.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        const Uint32 v = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
        SDL_FreeSurface(c);
        return v & 0xffffff;
    }
};

TEST_F(SnapshotFixture, TheScreenAndASubTreeBecomePngFilesWithTheirPixels) {
    ASSERT_NE(sdl, nullptr);
    // Paints the visible surface in a colour the scene does not use, so drawing on it by mistake
    // would show up in the check after the capture.
    SDL_FillRect(surface, nullptr, 0xff123456);
    Snapshot snapshot(sdl, renderer);
    DrawList screen;
    ui.BuildDrawList(screen);
    SnapshotImage image;
    // The empty area asks for the whole 100 x 80 output.
    ASSERT_TRUE(snapshot.Capture(screen, {}, image)) << snapshot.error();
    EXPECT_EQ(static_cast<Uint32*>(surface->pixels)[0], 0xff123456u)
        << "the visible screen is not drawn over";

    DrawList cardOnly;
    Snapshot::BuildSubtreeDrawList(ui, *card, cardOnly);
    const Rect bounds = Snapshot::ScreenBounds(*card);
    EXPECT_EQ(bounds.x, 50);
    EXPECT_EQ(bounds.y, 20);
    SnapshotImage cardImage;
    ASSERT_TRUE(snapshot.Capture(cardOnly, bounds, cardImage)) << snapshot.error();

    struct Case {
        const SnapshotImage* image;
        const char* file;
        int width, height;
        std::vector<std::tuple<int, int, unsigned>> pixels;  // x, y from the top, RGB
    };
    // The two pictures meet at screen pixel (88, 40): red on the full screen, where the cover lies
    // on top, but green at (38, 20) in the card's picture, which starts at x 50 and row 20. The
    // sub folder does not exist yet, so saving has to create it.
    const Case cases[] = {
        {&image,
         "screen.png",
         100,
         80,
         {{10, 40, kRed},
          {60, 30, kGreen},
          {70, 40, kBlue},
          {88, 40, kRed},
          {80, 5, kClear},
          {97, 5, kClear}}},
        {&cardImage,
         "sub/card.png",
         40,
         40,
         {{1, 1, kGreen}, {20, 20, kBlue}, {38, 20, kGreen}, {38, 38, kGreen}}},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(Snapshot::SavePng(*c.image, dir / c.file, error)) << error;
        SDL_Surface* png = IMG_Load((dir / c.file).c_str());
        ASSERT_NE(png, nullptr) << c.file;
        EXPECT_EQ(png->w, c.width) << c.file;
        EXPECT_EQ(png->h, c.height) << c.file;
        for (const auto& [x, y, rgb] : c.pixels) {
            EXPECT_EQ(PngPixel(png, x, y), rgb) << c.file << " at " << x << "," << y;
        }
        SDL_FreeSurface(png);
    }
    // Outside the sub-tree the card's snapshot is transparent, not the screen's colour.
    SnapshotImage wide;
    ASSERT_TRUE(snapshot.Capture(cardOnly, {0, 0, 100, 80}, wide));
    // Byte 3 of a pixel is its alpha. Row 40, column 10 lies in the red left half of the full
    // screen, which the card's list leaves out.
    EXPECT_EQ(wide.rgba[(40 * 100 + 10) * 4 + 3], 0);
}

TEST_F(SnapshotFixture, FailuresAreReportedAndKeepTheFileThatWasThere) {
    Snapshot snapshot(sdl, renderer);
    DrawList list;
    ui.BuildDrawList(list);
    SnapshotImage image;
    // The area starts at 200 on a 100 x 80 screen, so nothing of it remains after clamping.
    EXPECT_FALSE(snapshot.Capture(list, {200, 200, 10, 10}, image));
    EXPECT_NE(snapshot.error().find("outside"), std::string::npos);

    // The same Snapshot works again after a failure, and this valid picture is needed for the last
    // case below.
    ASSERT_TRUE(snapshot.Capture(list, {}, image));
    std::filesystem::create_directories(dir / "folder");
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // save is tried.
    std::ofstream(dir / "old.png") << "the good old picture";
    struct Case {
        SnapshotImage picture;
        std::filesystem::path file;
    };
    // The first two cases fail before a file is touched: a 2 x 2 picture needs 16 bytes, not 3.
    // The third is encoded to folder.part and fails only at the rename, which is why the checks
    // below look for that leftover.
    const Case cases[] = {
        {SnapshotImage{}, dir / "old.png"},                               // nothing to encode
        {SnapshotImage{2, 2, std::vector<uint8_t>(3)}, dir / "old.png"},  // short pixels
        {image, dir / "folder"},                                          // a folder is in the way
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Snapshot::SavePng(c.picture, c.file, error)) << c.file;
        EXPECT_FALSE(error.empty());
    }
    std::ifstream in(dir / "old.png");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the good old picture");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_FALSE(std::filesystem::exists(dir / "folder.part"));
}

// RGB at (x, y from the top) of what the renderer's visible output shows.
unsigned ScreenPixel(SDL_Renderer* sdl, int x, int y) {
    Uint32 v = 0;
    const SDL_Rect rect{x, y, 1, 1};
    // One pixel is a single row of 4 bytes, so v itself serves as the buffer.
    SDL_RenderReadPixels(sdl, &rect, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return v & 0xffffff;
}

TEST(SnapshotOfTheApp, LeavesTheScreenAndTheNextFrameToTheApp) {
    SdlApp app{{.headless = true, .width = 100, .height = 80}};
    ASSERT_TRUE(app.ok());
    // The Snapshot constructor that takes only the SdlRenderer uses its sdl(), so this must be the
    // renderer whose screen is read below.
    ASSERT_EQ(app.renderer().sdl(), app.sdlRenderer());
    app.world().referenceResolution = {100, 80};
    SceneObject* fill = app.world().CreateObject("fill");
    fill->layout().Stretch();
    Image* image = fill->AddComponent<Image>();
    image->color = Color::Hex(kRed);
    ASSERT_TRUE(app.Draw());

    // The snapshot renders the frame the app is about to draw.
    image->color = Color::Hex(kGreen);
    // The new colour is in this list but has not been drawn by the app, so picture and screen must
    // differ after the capture.
    DrawList next;
    app.ui().BuildDrawList(next);
    Snapshot snapshot(app.renderer());
    SnapshotImage shot;
    ASSERT_TRUE(snapshot.Capture(next, {}, shot)) << snapshot.error();
    // Byte 1 is the green channel of the top left pixel; the old red frame would give 0 there.
    EXPECT_EQ(shot.rgba[1], 0xff) << "green";
    EXPECT_EQ(ScreenPixel(app.sdlRenderer(), 10, 10), kRed) << "the screen is untouched";
    // Draw returns false for an unchanged frame. Had the capture been taken for a drawn frame, the
    // green one would be skipped here and the screen would stay red.
    EXPECT_TRUE(app.Draw()) << "the snapshot does not pass for the frame on screen";
    EXPECT_EQ(ScreenPixel(app.sdlRenderer(), 10, 10), kGreen);
    EXPECT_FALSE(app.Draw()) << "unchanged frames are still skipped";
}

}  // namespace
}  // namespace orvane
