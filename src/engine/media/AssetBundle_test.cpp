/*
 * Checks bundles from both ends: loading through AssetBundles from the files under assets/engine,
 * and AssetBundle::Parse on malformed text. The first test follows one bundle through load,
 * instantiation, unloading and loading again, with ticks in between because destroyed objects
 * leave at the end of a frame. The other two run tables of bad input and look for a telling part
 * of the error message, not its full wording.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/media/AssetBundles.h"
#include "engine/ui/Graphic.h"

namespace orvane {
namespace {

// Built anew for each test. The world is declared first because container is created from it and
// must not outlive it.
struct BundleFixture : ::testing::Test {
    World world;
    AssetBundles bundles{std::filesystem::path(ORVANE_SOURCE_DIR) / "assets/engine"};
    SceneObject* container = world.CreateObject("container");
};

TEST_F(BundleFixture, LoadsABackgroundAsATemplateTreeAndUnloadsItWithItsObjects) {
    // Captures errors logged from here on, to show that ordinary loading and unloading log none.
    LogCapture log;
    AssetBundle* bundle = bundles.Load("backgrounds/1");
    ASSERT_NE(bundle, nullptr) << bundles.lastError();
    ASSERT_EQ(bundle->templates().size(), 2u);
    EXPECT_EQ(bundle->templates()[1].name(), "Spare");

    SceneObject* bg = bundle->Instantiate(0, world, container);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name(), "Background");
    EXPECT_EQ(bg->parent(), container);
    ASSERT_EQ(bg->childCount(), 3u);
    EXPECT_EQ(bg->layout().anchorMax.x, 1);
    EXPECT_EQ(bg->GetComponent<Image>()->color, Color::Hex(0x8fc7e8));
    EXPECT_FALSE(bg->GetComponent<Image>()->hitTarget);

    const Image* hills = bg->Find("Hills")->GetComponent<Image>();
    EXPECT_EQ(hills->shape, ShapeKind::RoundedRect);
    EXPECT_EQ(hills->cornerRadius, 120);
    // 0xcc / 255 is 0.8, which a float holds only roughly, hence the tolerance.
    EXPECT_NEAR(hills->color.a, 0xcc / 255.0f, 1e-6);
    EXPECT_EQ(bg->Find("Sun")->layout().anchoredPosition.y, 650);
    SceneObject* well = bg->Find("Well");
    EXPECT_EQ(well->GetComponent<Image>()->sprite, "backgrounds/1/well.png");
    EXPECT_EQ(well->layout().rotation, 5);
    SceneObject* shadow = bg->Find("Well/Shadow");
    // Must stop the test on null, since the lines below use the pointer. Finding it at all also
    // shows that a path look-up reaches a hidden object.
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->active());
    EXPECT_EQ(shadow->GetComponent<Image>(), nullptr);
    EXPECT_EQ(shadow->layout().scale.y, 0.3f);

    // A second load of a loaded bundle is refused with null instead of handing out the first one
    // again.
    EXPECT_EQ(bundles.Load("backgrounds/1"), nullptr);
    EXPECT_NE(bundles.lastError().find("already loaded"), std::string::npos);

    // The bundle can no longer be found straight away, but its objects leave container only with
    // the tick below.
    bundles.Unload(bundle, true);
    EXPECT_EQ(bundles.Find("backgrounds/1"), nullptr);
    world.Tick(0.016f);
    EXPECT_EQ(container->childCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());

    // Unloaded, it loads again; without unloading its objects they stay.
    bundle = bundles.Load("backgrounds/1");
    ASSERT_NE(bundle, nullptr);
    bundle->Instantiate(1, world, container);
    // The bundle has two templates, so index 2 is the first one out of range.
    EXPECT_EQ(bundle->Instantiate(2, world, container), nullptr);
    bundles.Unload(bundle, false);
    world.Tick(0.016f);
    // The one child left is the Spare built after the second load; the Background went with the
    // first unload.
    EXPECT_EQ(container->childCount(), 1u);
}

TEST_F(BundleFixture, MissingBundlesAndPathsOutsideTheAssetsAreRefused) {
    struct Case {
        std::string path;
        std::string errorHas;
    };
    // The third and last paths lead to a bundle that exists, yet are refused for the way they are
    // written.
    const Case cases[] = {
        {"backgrounds/99", "No bundle"},
        {"backgrounds", "No bundle"},  // a folder, not a file
        {"../engine/backgrounds/1", "not inside"},
        {"/etc/hostname", "not inside"},
        {"", "not inside"},
        {"backgrounds/./1", "not inside"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bundles.Load(c.path), nullptr) << c.path;
        EXPECT_NE(bundles.lastError().find(c.errorHas), std::string::npos)
            << c.path << ": " << bundles.lastError();
    }
}

TEST(AssetBundle, MalformedBundlesAreRefusedWholeWithThePlaceOfTheFault) {
    struct Case {
        std::string json;
        std::string errorHas;
    };
    // Wraps one object 40 times, giving 41 levels with depths 0 to 40; reading stops at depth 33,
    // past the limit of 32.
    const std::string deep = [] {
        std::string s = R"({"name":"a"})";
        for (int i = 0; i < 40; ++i) {
            s = R"({"name":"a","children":[)" + s + "]}";
        }
        return R"({"format":1,"objects":[)" + s + "]}";
    }();
    // Where one object has two faults, the first one checked is named: the entry with "size" and
    // no name reports the name, not the unknown field.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"format\":1,\"objects\":[{\"name\":\"a\"}", "not valid JSON"},
        {R"([1,2])", "format"},
        {R"({"format":2,"objects":[{"name":"a"}]})", "format"},
        {R"({"format":1})", "objects"},
        {R"({"format":1,"objects":[]})", "objects"},
        {R"({"format":1,"objects":[{"size":[1,2]}]})", "objects[0].name"},
        {R"({"format":1,"objects":[{"name":"a","sizeOffset":[1]}]})", "objects[0].sizeOffset"},
        {R"({"format":1,"objects":[{"name":"a","rotation":"x"}]})", "objects[0].rotation"},
        {R"({"format":1,"objects":[{"name":"a","rotation":1e300}]})", "out of range"},
        {R"({"format":1,"objects":[{"name":"a","children":[{"name":"b","image":{"color":"red"}}]}]})",
         "objects[0].children[0].image.color"},
        {R"({"format":1,"objects":[{"name":"a","image":{"sprite":"../../etc/passwd"}}]})",
         "may not leave"},
        {R"({"format":1,"objects":[{"name":"a","image":{"sprite":"/etc/passwd"}}]})", "relative"},
        {R"({"format":1,"objects":[{"name":"a","image":{"shape":"star"}}]})", "shape"},
        {R"({"format":1,"objects":[{"name":"a","colour":"#fff"}]})", "unknown field"},
        {R"({"format":1,"objects":[{"name":"a","children":{}}]})", "list of objects"},
        {deep, "too deeply"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The result must be null even where only a nested child is at fault, as nothing is
        // half-loaded.
        EXPECT_EQ(AssetBundle::Parse(c.json, "test", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace orvane
