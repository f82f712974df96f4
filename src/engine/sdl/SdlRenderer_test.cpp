#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "core/Log.h"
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

TEST_F(SdlFixture, TextScaleEnlargesLabelsButNeverPastTheirBox) {
    ASSERT_TRUE(app.ok());
    struct Case {
        const char* text;
        bool autoFit;
        float scale;
        int pixels;  // expected size, or 0: shrunk to fit, at least the unscaled size
    };
    // A box 600 x 200, labels of size 40: "Music" has room to grow, the long line has not.
    const Case cases[] = {
        {"Music", false, 1.0f, 40},
        {"Music", false, 1.3f, 52},
        {"Music", true, 1.15f, 46},
        {"Music", false, 5.0f, 80},  // a scale past the largest offered stops at 2
        {"Clean water for every village of the valley", false, 1.3f, 0},
        {"Clean water for every village of the valley", true, 1.3f, 0},
    };
    SceneObject* o = world.CreateObject("label");
    o->layout().Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    TextLabel* text = o->AddComponent<TextLabel>();
    text->wrap = false;
    text->fontSize = 40;
    text->maxSize = 40;
    text->minSize = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        text->SetText(c.text);
        text->autoFit = c.autoFit;
        world.display.textScale.Value = c.scale;
        const TextLayout& laid = text->Layout(1);
        if (c.pixels > 0) {
            EXPECT_EQ(laid.pixelSize, c.pixels);
        } else {
            // Too wide even unscaled: it keeps its own size, or fits by shrinking further.
            EXPECT_EQ(laid.pixelSize == 40, !c.autoFit);
            if (c.autoFit) {
                EXPECT_LE(laid.width, 600.5f);
            }
        }
    }
    // A label that fits at its own size but not at 130 %: the largest size between that fits.
    text->SetText("Sound effects");
    text->autoFit = false;
    const float own = LayoutText(app.renderer(), "Sound effects", 0, 40, 0, 1).width;
    o->layout().Place({0.5f, 0.5f}, {0, 0}, {own * 1.15f, 200});
    world.display.textScale.Value = 1.3f;
    const TextLayout& between = text->Layout(1);
    EXPECT_GT(between.pixelSize, 40);
    EXPECT_LT(between.pixelSize, 52);
    EXPECT_LE(between.width, own * 1.15f + 0.5f);
    world.display.textScale.Value = 1;
}

TEST(GlyphSubstitution, ReplacesOnlyTheChosenCharactersAndKeepsBadBytes) {
    const std::string coin = "\xf0\x9f\xaa\x99";
    const std::vector<GlyphSubstitution> hashAsCoin{{U'#', coin}};
    struct Case {
        std::string text;
        std::vector<GlyphSubstitution> substitutions;
        std::string shown;
    };
    const Case cases[] = {
        {"#1.5M", hashAsCoin, coin + "1.5M"},
        {"#12 + #3", hashAsCoin, coin + "12 + " + coin + "3"},
        {"no amount", hashAsCoin, "no amount"},
        {"#5", {}, "#5"},
        // A multi-byte character as the one replaced, next to one that is not.
        {"\xc3\xa9t\xc3\xa9 \xd9\xa3", {{U'\u00e9', "e"}}, "ete \xd9\xa3"},
        // A malformed byte stays and the rest is still substituted.
        {"\xff#2", hashAsCoin, "\xff" + coin + "2"},
        {"\xe2\x82", hashAsCoin, "\xe2\x82"},  // cut off in the middle of a character
        {"", hashAsCoin, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyGlyphSubstitutions(c.text, c.substitutions), c.shown) << c.text;
    }
}

TEST_F(SdlFixture, SubstitutedGlyphIsLaidOutAsAnEmojiRunWhileTheTextStays) {
    ASSERT_TRUE(app.ok());
    SceneObject* o = world.CreateObject("amount");
    o->layout().Place({0.5f, 0.5f}, {0, 0}, {600, 80});
    TextLabel* label = o->AddComponent<TextLabel>();
    label->SetText("#1.5M");
    label->wrap = false;
    const TextLayout plain = label->Layout(1);
    ASSERT_EQ(plain.lines.size(), 1u);
    ASSERT_EQ(plain.lines[0].runs.size(), 1u) << "a plain '#' is text";

    const std::string coin = "\xf0\x9f\xaa\x99";
    label->glyphSubstitutions = {{U'#', coin}};
    const TextLayout& laid = label->Layout(1);
    EXPECT_EQ(label->text(), "#1.5M");
    EXPECT_EQ(label->shownText(), coin + "1.5M");
    ASSERT_EQ(laid.lines.size(), 1u);
    const auto& runs = laid.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].run.text, coin);
    EXPECT_TRUE(app.fonts().IsBitmap(runs[0].run.font)) << "drawn from the colour emoji font";
    EXPECT_EQ(runs[1].run.text, "1.5M");
    EXPECT_GT(runs[0].width, 0);
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);

    label->glyphSubstitutions.clear();
    EXPECT_EQ(label->Layout(1).lines[0].runs.size(), 1u) << "switching it off lays out again";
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
    // Changes nobody could see are no reason to draw; once they add up, they are.
    image->color.a = 1 - 1e-4f;
    EXPECT_FALSE(app.Draw()) << "the same colour to the byte";
    image->color.a = 0.9f;
    EXPECT_TRUE(app.Draw());
    image->color.a = 1;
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

// A radial fill on a cycle of hours moves a millionth a frame: the frame is drawn again once
// the fill has moved far enough to see, not every frame.
TEST_F(SdlFixture, AFillCreepingOnInvisiblyIsNotRedrawnUntilItShows) {
    ASSERT_TRUE(app.ok());
    SceneObject* o = world.CreateObject("tapCircle");
    o->layout().Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    Image* fill = o->AddComponent<Image>();
    fill->shape = ShapeKind::Circle;
    fill->fillMethod = FillMethod::Radial;
    fill->fillAmount = 0.3f;
    EXPECT_TRUE(app.Draw());
    int drawn = 0;
    int frames = 0;
    // A cycle of three hours at 60 frames a second, for ten seconds of it.
    for (; frames < 600; ++frames) {
        fill->fillAmount += 1.0f / (3 * 3600 * 60);
        drawn += app.Draw() ? 1 : 0;
    }
    EXPECT_LE(drawn, 2) << "the rim moved about a pixel in all";
    fill->fillAmount += 0.01f;
    EXPECT_TRUE(app.Draw()) << "a visible step is drawn at once";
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

// Pictures by id on a black backdrop: colour emoji, the same in grey, an undrawable emoji
// and a file, each in a 260 x 130 rectangle whose top-left corner is at (10 + 270 i, 100).
TEST_F(SdlFixture, EmojiAndGreyPicturesDrawFittedIntoTheirRectangles) {
    ASSERT_TRUE(app.ok());
    const auto file = dir / "red.png";
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xffff0000u);
    ASSERT_EQ(IMG_SavePNG(red, file.c_str()), 0);
    SDL_FreeSurface(red);
    SceneObject* backdrop = world.CreateObject("backdrop");
    backdrop->layout().Stretch();
    backdrop->AddComponent<Image>()->color = Color::Hex(0x000000);
    const std::string sprites[] = {"emoji:\xf0\x9f\x92\xa7", "grey:emoji:\xf0\x9f\x92\xa7",
                                   "emoji:\xee\x80\x80", file.string()};
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = world.CreateObject("pic", backdrop);
        o->layout().Place({0, 1}, {10.0f + 270.0f * static_cast<float>(i), -100}, {260, 130});
        o->AddComponent<Image>()->sprite = sprites[i];
    }
    LogCapture log;
    app.Draw();
    world.Tick(0.016f);
    app.Draw(true);
    ASSERT_EQ(log.Errors().size(), 1u) << "only the undrawable id, once";
    const auto shot = dir / "shot.png";
    ASSERT_TRUE(app.Screenshot(shot));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    auto at = [&](int x, int y) {
        return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
    };
    auto channels = [&](int x, int y) {
        const Uint32 p = at(x, y);
        return std::array<int, 3>{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
    };
    int coloured = 0;
    // The 136 x 128 strike at 130 pixels high is 138 wide: x from 61 to 199.
    for (int y = 90; y < 240; ++y) {
        for (int x = 0; x < 265; ++x) {
            const auto [r, g, b] = channels(10 + x, y);
            const bool inside = x >= 60 && x <= 200 && y >= 100 && y < 230;
            if (!inside) {
                ASSERT_EQ(r + g + b, 0) << "outside the fitted emoji at " << x << "," << y;
            } else if (std::max({r, g, b}) - std::min({r, g, b}) > 40) {
                ++coloured;
                const auto [gr, gg, gb] = channels(280 + x, y);
                ASSERT_LE(std::max({gr, gg, gb}) - std::min({gr, gg, gb}), 1) << x << "," << y;
                ASSERT_GT(gr, 0) << x << "," << y;
            }
        }
    }
    EXPECT_GT(coloured, 2000);
    for (int y = 100; y < 230; y += 5) {
        for (int x = 550; x < 810; x += 5) {
            ASSERT_EQ(at(x, y), 0u) << "the undrawable emoji draws nothing";
        }
    }
    EXPECT_EQ(at(950, 165), 0xff0000u) << "a file stretches to its rectangle";
    EXPECT_EQ(at(1076, 104), 0xff0000u);
    SDL_FreeSurface(s);
}

// The lowest quality level scales pictures by the nearest pixel: a black-and-white picture
// blown up keeps hard edges, where linear filtering (every other level) blends them. The
// switch applies to the textures already made as well as to new ones.
TEST_F(SdlFixture, PictureScalingIsLinearOrNearestAsSet) {
    ASSERT_TRUE(app.ok());
    const auto file = dir / "checker.png";
    SDL_Surface* checker = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(checker->pixels);
    const int pitch = checker->pitch / 4;
    px[0] = px[pitch + 1] = 0xff000000u;
    px[1] = px[pitch] = 0xffffffffu;
    ASSERT_EQ(IMG_SavePNG(checker, file.c_str()), 0);
    SDL_FreeSurface(checker);
    SceneObject* o = world.CreateObject("checker");
    o->layout().Place({0, 1}, {100, -100}, {400, 400});
    o->AddComponent<Image>()->sprite = file.string();
    // Pixels across the middle row that are neither black nor white.
    auto blended = [&](const char* name) {
        const auto shot = dir / name;
        EXPECT_TRUE(app.Screenshot(shot));
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        EXPECT_NE(loaded, nullptr);
        int n = 0;
        for (int x = 100; x < 500; ++x) {
            const Uint32 p = Pixel(loaded, x, 200) & 0xff;
            n += p > 8 && p < 247 ? 1 : 0;
        }
        SDL_FreeSurface(loaded);
        return n;
    };
    EXPECT_TRUE(app.renderer().smoothScaling()) << "linear by default";
    EXPECT_GT(blended("linear.png"), 100);
    app.renderer().SetSmoothScaling(false);
    EXPECT_LE(blended("nearest.png"), 2) << "only the seam between two source pixels";
    app.renderer().SetSmoothScaling(true);
    EXPECT_GT(blended("linear-again.png"), 100);
}

// Shapes a card or a ring as large as the screen's width, drawn one case after another into
// the same app (so the later ones land deep inside a well-filled atlas page). A triangle of a
// quad this large is beyond what the software rasteriser's 32-bit texture stepping holds: it
// must still draw whole, in one piece, and not crash.
TEST_F(SdlFixture, ScreenWideShapesDrawWholeOnTheSoftwareRenderer) {
    ASSERT_TRUE(app.ok());
    struct Case {
        int x, y, w, h;  // top-left corner and size on screen, in pixels
        ShapeKind shape;
        float radius;
        FillMethod fill;  // Radial: the right half, drawn as a fan
    };
    const Case cases[] = {
        {40, 20, 800, 100, ShapeKind::RoundedRect, 20, FillMethod::None},
        {30, 160, 1020, 300, ShapeKind::RoundedRect, 40, FillMethod::None},
        {24, 500, 1032, 596, ShapeKind::RoundedRect, 48, FillMethod::None},
        {10, 1100, 1060, 800, ShapeKind::RoundedRect, 30, FillMethod::None},
        {20, 400, 1040, 1040, ShapeKind::Circle, 0, FillMethod::Radial},
    };
    constexpr Uint32 kBackdrop = 0x000000, kFill = 0x3080e0;
    const auto file = dir / "large.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.x << "," << c.y);
        SceneObject* backdrop = world.CreateObject("backdrop");
        backdrop->layout().Stretch();
        backdrop->AddComponent<Image>()->color = Color::Hex(kBackdrop);
        SceneObject* o = world.CreateObject("shape", backdrop);
        o->layout().Place({0, 1}, {static_cast<float>(c.x), static_cast<float>(-c.y)},
                          {static_cast<float>(c.w), static_cast<float>(c.h)});
        Image* image = o->AddComponent<Image>();
        image->shape = c.shape;
        image->cornerRadius = c.radius;
        image->color = Color::Hex(kFill);
        if (c.fill == FillMethod::Radial) {
            image->fillMethod = FillMethod::Radial;
            image->fillAmount = 0.5f;
        }
        ASSERT_TRUE(app.Draw(true));
        ASSERT_TRUE(app.Screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        auto at = [&](int x, int y) {
            return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
        };
        const float cx = static_cast<float>(c.x) + static_cast<float>(c.w) / 2;
        const float cy = static_cast<float>(c.y) + static_cast<float>(c.h) / 2;
        // Whether a pixel is surely inside (1), surely outside (0) or on an edge (-1).
        auto expected = [&](int x, int y) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (c.shape == ShapeKind::Circle) {
                const float d = std::hypot(px - cx, py - cy) - static_cast<float>(c.w) / 2;
                const bool right = px > cx + 3, left = px < cx - 3;
                if (d < -3 && right)
                    return 1;
                return d > 3 || left ? 0 : -1;
            }
            const float r = c.radius;
            const float qx = std::fabs(px - cx) - (static_cast<float>(c.w) / 2 - r);
            const float qy = std::fabs(py - cy) - (static_cast<float>(c.h) / 2 - r);
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - r;
            return d < -2 ? 1 : d > 2 ? 0 : -1;
        };
        int inside = 0, wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < s->h; y += 3) {
            for (int x = 0; x < s->w; x += 3) {
                const int e = expected(x, y);
                if (e < 0) {
                    continue;
                }
                inside += e;
                if (at(x, y) != (e == 1 ? kFill : kBackdrop)) {
                    if (wrong++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first wrong pixel at " << firstX << "," << firstY;
        EXPECT_GT(inside, c.w * c.h / 9 / 3) << "the shape was sampled";
        SDL_FreeSurface(s);
        world.Destroy(backdrop);
        world.Tick(0.016f);
    }
}

// Without the colour emoji font the body face's text font stands in, where it can.
TEST(FontLibraryTest, EmojiFallBackToTheTextFont) {
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok());
    ASSERT_EQ(fonts.AddFace({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}), 0);
    LogCapture log;
    SDL_Surface* sign = fonts.RenderEmoji("\xe2\x99\x80");  // U+2640, female sign
    ASSERT_NE(sign, nullptr);
    EXPECT_GT(sign->h, 64);
    SDL_FreeSurface(sign);
    EXPECT_EQ(fonts.RenderEmoji("\xf0\x9f\x92\xa7"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Finishes its object's look when it starts, as the game's screens do.
class PaintsOnStart : public Component {
    ORVANE_COMPONENT(PaintsOnStart, Component)
protected:
    void OnStart() override { object().GetComponent<Image>()->color = Color::Hex(0x20a040); }
};

// A scene's components set it up in their first frame; the frame in which it was loaded
// would show it half built, so the last whole picture stays until the scene has run.
TEST_F(SdlFixture, AJustLoadedSceneIsNotDrawnBeforeItsFirstFrame) {
    ASSERT_TRUE(app.ok());
    const auto filled = [](World& w, Color color) {
        SceneObject* o = w.CreateObject("screen");
        o->layout().Stretch();
        o->AddComponent<Image>()->color = color;
        return o;
    };
    world.RegisterScene("First", [&](World& w) { filled(w, Color::Hex(0x3080e0)); });
    world.RegisterScene("Second", [&](World& w) {
        // Half set up until its start: grey, then green.
        filled(w, Color::Hex(0x808080))->AddComponent<PaintsOnStart>();
    });
    world.LoadScene("First");
    world.Tick(0.016f);
    world.Tick(0.016f);
    const auto centre = [&] {
        const auto file = dir / "scene.png";
        EXPECT_TRUE(app.Screenshot(file));
        SDL_Surface* shot = IMG_Load(file.c_str());
        const Uint32 v = shot != nullptr ? Pixel(shot, 540, 960) : 0;
        SDL_FreeSurface(shot);
        return v;
    };
    EXPECT_EQ(centre(), 0x3080e0u);
    world.LoadScene("Second");
    world.Tick(0.016f);  // loaded at the end of this frame
    EXPECT_TRUE(world.sceneStarting());
    app.Draw();
    EXPECT_EQ(centre(), 0x3080e0u) << "the old picture, not the half-built grey";
    world.Tick(0.016f);
    EXPECT_FALSE(world.sceneStarting());
    EXPECT_EQ(centre(), 0x20a040u) << "the scene once it has run";
}

}  // namespace
}  // namespace orvane
