#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/sdl/SdlApp.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"

namespace orvane {
namespace {

// A headless app at the reference size: one canvas unit is one pixel.
struct SdlFixture : ::testing::Test {
    SdlApp app{{.headless = true, .width = 1080, .height = 1920}};
    World& world = app.world();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-sdl-test";
    SdlFixture() { std::filesystem::create_directories(dir); }
    ~SdlFixture() override { std::filesystem::remove_all(dir); }

    // ARGB of a pixel of a saved screenshot (x from the left, y from the top).
    static Uint32 Pixel(SDL_Surface* s, int x, int y) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        const Uint32 v = static_cast<Uint32*>(c->pixels)[y * (c->pitch / 4) + x];
        SDL_FreeSurface(c);
        return v & 0xffffff;
    }
};

TEST_F(SdlFixture, FallbackRunsPickTheFontThatHasTheCharacters) {
    ASSERT_TRUE(app.ok());
    std::vector<TextRun> runs;
    // Latin, then Arabic-Indic digits, then a colour emoji.
    app.fonts().SplitRuns("Level \xd9\xa3\xd9\xa5 \xf0\x9f\x92\xa7", 0, runs);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Level ");
    EXPECT_EQ(runs[1].text, "\xd9\xa3\xd9\xa5");
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "\xf0\x9f\x92\xa7");
    EXPECT_NE(runs[0].font, runs[1].font);
    EXPECT_EQ(runs[2].font, runs[0].font) << "spaces keep the text font's width";
    EXPECT_NE(runs[1].font, runs[3].font);
    for (const auto& run : runs) {
        EXPECT_GT(app.fonts().RunWidth(run, 40), 0) << run.text;
    }
    // Emoji are scaled to the text size, not drawn at their bitmap strike.
    EXPECT_LT(app.fonts().RunWidth(runs[3], 40), 70);
    runs.clear();
    app.fonts().SplitRuns("bad \xff utf8", 0, runs);
    EXPECT_FALSE(runs.empty());
}

TEST_F(SdlFixture, TextWrapsAtWordsAndAutoFitShrinksToTheRectangle) {
    ASSERT_TRUE(app.ok());
    Resources& r = app.renderer();
    const float oneLine = LayoutText(r, "Clean water for everyone", 0, 40, 0, 1).width;
    struct Case {
        std::string text;
        float width;
        size_t lines;
    };
    const Case cases[] = {
        {"Clean water for everyone", 0, 1},
        {"Clean water for everyone", oneLine + 1, 1},
        {"Clean water for everyone", oneLine * 0.6f, 2},
        {"Clean\nwater", 0, 2},
        {"1,234,567,890", 10, 1},  // a number is never split
    };
    for (const auto& c : cases) {
        const TextLayout layout = LayoutText(r, c.text, 0, 40, c.width, 1);
        EXPECT_EQ(layout.lines.size(), c.lines) << c.text << " at " << c.width;
        if (c.width > 0 && c.lines > 1) {
            EXPECT_LE(layout.width, c.width) << c.text;
        }
    }
    SceneObject* o = world.CreateObject("label");
    o->layout().Place({0.5f, 0.5f}, {0, 0}, {300, 60});
    TextLabel* text = o->AddComponent<TextLabel>();
    text->SetText("A rather long title for a card");
    text->wrap = false;
    text->autoFit = true;
    text->maxSize = 60;
    text->minSize = 12;
    const TextLayout& fitted = text->Layout(1);
    EXPECT_LT(fitted.pixelSize, 60);
    EXPECT_GE(fitted.pixelSize, 12);
    EXPECT_LE(fitted.width, 300.5f);
    EXPECT_GT(LayoutText(r, text->text(), 0, fitted.pixelSize + 1, 0, 1).width, 300)
        << "the largest size that fits";
}

TEST_F(SdlFixture, DrawsShapesAndTextAndSkipsUnchangedFrames) {
    ASSERT_TRUE(app.ok());
    SceneObject* card = world.CreateObject("card");
    card->layout().Place({0, 1}, {100, -100}, {400, 200});  // top-left corner at (100, 100)
    Image* image = card->AddComponent<Image>();
    image->shape = ShapeKind::RoundedRect;
    image->cornerRadius = 40;
    image->color = Color::Hex(0x3080e0);
    SceneObject* label = world.CreateObject("label", card);
    label->layout().Stretch();
    TextLabel* text = label->AddComponent<TextLabel>();
    text->SetText("Water \xf0\x9f\x92\xa7");
    text->color = Color::Hex(0xffffff);

    LogCapture log;
    EXPECT_TRUE(app.Draw());
    EXPECT_FALSE(app.Draw()) << "nothing changed: not redrawn";
    world.Tick(0.016f);
    EXPECT_FALSE(app.Draw());
    text->SetText("Water 2");
    EXPECT_TRUE(app.Draw());
    const auto file = dir / "shot.png";
    ASSERT_TRUE(app.Screenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    EXPECT_EQ(Pixel(shot, 300, 110), 0x3080e0u) << "inside the card";
    EXPECT_NE(Pixel(shot, 101, 101), 0x3080e0u) << "the rounded corner is cut";
    // Some white text in the middle of the card.
    bool white = false;
    for (int x = 200; x < 400 && !white; ++x) {
        white = Pixel(shot, x, 200) == 0xffffffu;
    }
    EXPECT_TRUE(white);
    SDL_FreeSurface(shot);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SdlFixture, MissingPictureIsReportedOnceAndDrawsNothing) {
    ASSERT_TRUE(app.ok());
    SceneObject* o = world.CreateObject("pic");
    Image* image = o->AddComponent<Image>();
    image->sprite = "/nonexistent/picture.png";
    LogCapture log;
    app.Draw();
    world.Tick(0.016f);
    app.Draw(true);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(image->SetNativeSize());
}

}  // namespace
}  // namespace orvane
