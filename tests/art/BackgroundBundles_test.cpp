// The main window shows a project's background bundle by name: "Background" first, the
// scenery, "Phase<N>" groups shown from phase N, "Phase<N>To<M>" spans, "Completed" and
// "BeforeCompletion", and "Characters/Character<K>" for the helper of phase K. These checks
// hold every shipped bundle to that layout and keep its pictures inside the window.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/media/AssetBundle.h"
#include "engine/ui/Graphic.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(ORVANE_SOURCE_DIR) / "assets";
constexpr int kPhases = 15;
// The main window's size in canvas units: the full width and about a third of the height.
constexpr float kWindowWidth = 1080, kWindowHeight = 600;

// Parsing runs with exceptions off, so malformed text comes back as a discarded value instead of
// throwing. A file that cannot be opened reads as empty text and ends the same way, which is why
// callers test is_discarded().
json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The position in the list gives the project number: entry 0 is project 1. An unreadable list
// gives an empty vector, which the size checks in the tests turn into a failure.
std::vector<json> Projects() {
    std::vector<json> projects;
    const json order = ReadJson(kAssets / "data/projects.json");
    if (order.is_discarded()) {
        return projects;
    }
    for (const auto& file : order["projects"]) {
        // A project file that does not parse still takes its place in the vector, so the projects
        // after it keep their numbers.
        projects.push_back(ReadJson(kAssets / "data/projects" / file.get<std::string>()));
    }
    return projects;
}

// Accepts whole numbers from 1 to 999 without sign or leading zero: "7" gives 7, while "", "07",
// "+7" and "1000" give nothing. The length limit also keeps std::stoi from overflowing and
// throwing.
std::optional<int> Number(std::string_view text) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != text.npos ||
        text[0] == '0') {
        return std::nullopt;
    }
    return std::stoi(std::string(text));
}

// "emoji:<seq>", any number of "grey:" in front of a picture, or a file in the assets.
std::string SpriteFault(std::string_view sprite) {
    // Each pass drops the five characters of one "grey:", so "grey:grey:a.png" is checked as
    // "a.png". The result is an empty string when the picture is fine and a description of the
    // problem otherwise.
    while (sprite.starts_with("grey:")) {
        sprite.remove_prefix(5);
    }
    if (sprite.starts_with("emoji:")) {
        return sprite.size() > 6 ? "" : "an empty emoji";
    }
    return fs::is_regular_file(kAssets / sprite) ? "" : "no picture " + std::string(sprite);
}

// Visits the parent before its children and does not look at active(), so groups that start hidden
// are checked too. The path joins object names with slashes, which lets a failure message point at
// one picture deep in the tree.
void Walk(const SceneObject& o, const std::string& path,
          const std::function<void(const SceneObject&, const std::string&)>& visit) {
    visit(o, path);
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject* child = o.GetChild(i);
        Walk(*child, path + "/" + child->name(), visit);
    }
}

// The parameter is the project number, counted from 1. SetUp loads that project's data and bundle
// and places the art in a window of the real size, so the tests can look at names, flags and
// geometry on live objects.
class ShippedBackground : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        projects_ = Projects();
        // Must come before the indexing below: project 14 reads element 13, so the list needs at
        // least 14 entries.
        ASSERT_GE(projects_.size(), static_cast<size_t>(GetParam()));
        project_ = projects_[static_cast<size_t>(GetParam() - 1)];
        const fs::path file = kAssets / "streaming/backgrounds" / std::to_string(GetParam());
        std::string error;
        bundle_ = AssetBundle::LoadFromFile(file, error);
        ASSERT_NE(bundle_, nullptr) << error;
        ASSERT_FALSE(bundle_->templates().empty());
        window_ = world_.CreateObject("MainWindow");
        // The window gets a fixed size first because the art is stretched over it; the positions
        // measured later follow from this rectangle.
        window_->layout().Place({0.5f, 0.5f}, {0, 0}, {kWindowWidth, kWindowHeight});
        art_ = bundle_->Instantiate(0, world_, window_);
        ASSERT_NE(art_, nullptr);
        art_->layout().Stretch();
    }

    World world_;
    std::vector<json> projects_;
    json project_;
    std::unique_ptr<AssetBundle> bundle_;
    // Plain pointers to objects made in world_; the fixture never deletes them.
    SceneObject* window_ = nullptr;
    SceneObject* art_ = nullptr;
};

TEST_P(ShippedBackground, StartsWithTheBackgroundAndHasEveryPhaseHiddenUntilItsTurn) {
    EXPECT_EQ(art_->name(), "Background");
    EXPECT_TRUE(art_->active());
    for (int phase = 1; phase <= kPhases; ++phase) {
        const SceneObject* group = art_->Find("Phase" + std::to_string(phase));
        ASSERT_NE(group, nullptr) << "Phase" << phase;
        if (phase > 1) {
            EXPECT_FALSE(group->active()) << "Phase" << phase << " shows before its phase";
        }
    }
    // No two neighbouring phases add nothing: every unlock changes the picture.
    for (int phase = 1; phase < kPhases; ++phase) {
        // Find() is dereferenced without a null check here because the loop above has already
        // asserted that the group of each phase exists.
        const bool empty = art_->Find("Phase" + std::to_string(phase))->childCount() == 0;
        const bool nextEmpty = art_->Find("Phase" + std::to_string(phase + 1))->childCount() == 0;
        EXPECT_FALSE(empty && nextEmpty) << "Phase" << phase << " and Phase" << phase + 1;
    }
    // Phase 1 comes with enough scenery around it not to look empty.
    size_t scenery = 0;
    // Counts direct children only, so a scenery group with many parts adds one.
    for (size_t i = 0; i < art_->childCount(); ++i) {
        const std::string& name = art_->GetChild(i)->name();
        if (!name.starts_with("Phase") && name != "Characters" && name != "Completed" &&
            name != "BeforeCompletion") {
            ++scenery;
        }
    }
    EXPECT_GE(scenery, 12u);
}

TEST_P(ShippedBackground, GroupNamesAreOnesTheMainWindowReads) {
    std::set<std::string> seen;
    for (size_t i = 0; i < art_->childCount(); ++i) {
        const SceneObject* group = art_->GetChild(i);
        const std::string& name = group->name();
        // insert() reports false in its second member when the name is already in the set, which
        // is how a duplicate is found.
        EXPECT_TRUE(seen.insert(name).second) << "two groups named " << name;
        if (name == "Completed") {
            EXPECT_FALSE(group->active()) << "the celebration shows before completion";
            EXPECT_GT(group->childCount(), 0u);
        } else if (name.starts_with("Phase")) {
            const std::string_view rest = std::string_view(name).substr(5);
            const size_t to = rest.find("To");
            // For "Phase3To7" the rest is "3To7", so `to` is 1, `from` is 3 and `until` is 7. For
            // plain "Phase3" `to` is npos, substr takes the whole text and the span checks are
            // skipped.
            const auto from = Number(rest.substr(0, to));
            ASSERT_TRUE(from && *from <= kPhases) << name;
            if (to != std::string_view::npos) {
                const auto until = Number(rest.substr(to + 2));
                // The end must be greater than the start, so "Phase3To3" fails, as does a span
                // that ends after phase 15.
                ASSERT_TRUE(until && *until > *from && *until <= kPhases) << name;
                // A span is stored active exactly when it starts at phase 1; one that starts later
                // has to begin hidden.
                EXPECT_EQ(group->active(), *from == 1) << name;
            }
        }
    }
}

TEST_P(ShippedBackground, EachHelperStandsReadyWithTheirOwnPortrait) {
    const SceneObject* cast = art_->Find("Characters");
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast, art_->GetChild(art_->childCount() - 1)) << "characters draw over the scene";
    const json& phases = project_["phases"];
    // Both sizes are asserted first, so that phases[k - 1] below stays in range for k from 1 to
    // 15.
    ASSERT_EQ(phases.size(), static_cast<size_t>(kPhases));
    ASSERT_EQ(cast->childCount(), static_cast<size_t>(kPhases));
    for (int k = 1; k <= kPhases; ++k) {
        const SceneObject* character = cast->Find("Character" + std::to_string(k));
        ASSERT_NE(character, nullptr) << k;
        EXPECT_FALSE(character->active()) << "Character" << k << " shows before being hired";
        const auto* portrait = character->GetComponent<Image>();
        ASSERT_NE(portrait, nullptr) << k;
        EXPECT_EQ(portrait->sprite, phases[static_cast<size_t>(k - 1)]["helperIconSmall"])
            << "Character" << k;
        const Vector2 size = character->layout().size();
        EXPECT_TRUE(size.x >= 80 && size.x <= 130 && size.y >= 80 && size.y <= 130)
            << "Character" << k << " is " << size.x << " x " << size.y;
    }
}

TEST_P(ShippedBackground, EveryPictureExistsAndStaysInsideTheWindow) {
    // The window's corners and each picture's corners are both taken to world coordinates, so they
    // compare directly however deeply the picture is nested.
    const Affine2 toWorld = window_->layout().LocalToWorld();
    const Rect frame = window_->layout().rect();
    const Vector2 low = toWorld.Apply({frame.x, frame.y});
    const Vector2 high = toWorld.Apply({frame.x + frame.width, frame.y + frame.height});
    constexpr float kSlack = 2;  // anti-aliased edges
    size_t pictures = 0;
    Walk(*art_, "Background", [&](const SceneObject& o, const std::string& path) {
        const auto* image = o.GetComponent<Image>();
        if (image == nullptr) {
            return;
        }
        ++pictures;
        // An image without a sprite is allowed, but it still counts as a picture and its bounds
        // are still checked.
        if (!image->sprite.empty()) {
            const std::string fault = SpriteFault(image->sprite);
            EXPECT_TRUE(fault.empty()) << path << ": " << fault;
        }
        const Affine2 m = o.layout().LocalToWorld();
        const Rect r = o.layout().rect();
        // All four corners are tested, since under a rotation in the transform any of them can be
        // the one that reaches furthest out.
        for (const Vector2 corner :
             {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
              Vector2{r.x + r.width, r.y + r.height}}) {
            const Vector2 p = m.Apply(corner);
            EXPECT_TRUE(p.x >= low.x - kSlack && p.x <= high.x + kSlack && p.y >= low.y - kSlack &&
                        p.y <= high.y + kSlack)
                << path << " reaches outside the window at (" << p.x - low.x << ", " << p.y - low.y
                << ")";
        }
    });
    EXPECT_GT(pictures, 60u) << "a scene of so few parts looks empty";
}

TEST(ShippedBackgrounds, OneBundleForEveryProject) {
    const size_t projects = Projects().size();
    // Ties the project list to the range at the end of the file: if a project is added, both
    // numbers have to change.
    ASSERT_EQ(projects, 14u);
    for (size_t n = 1; n <= projects; ++n) {
        EXPECT_TRUE(fs::is_regular_file(kAssets / "streaming/backgrounds" / std::to_string(n)))
            << n;
    }
    // Also catches a leftover bundle numbered one past the last project.
    EXPECT_FALSE(fs::exists(kAssets / "streaming/backgrounds" / std::to_string(projects + 1)));
}

// Names the test instances "Project1", "Project2" and so on. GoogleTest requires these suffixes to
// be unique and to hold only letters, digits and underscores.
std::string ProjectName(const ::testing::TestParamInfo<int>& param) {
    return "Project" + std::to_string(param.param);
}

// The end of Range is exclusive, so this runs projects 1 to 14.
INSTANTIATE_TEST_SUITE_P(AllProjects, ShippedBackground, ::testing::Range(1, 15), ProjectName);

}  // namespace
}  // namespace orvane
