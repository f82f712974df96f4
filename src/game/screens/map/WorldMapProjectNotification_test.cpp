/*
 * Checks the two EdgeIndicators functions with tables of cases; both work on plain numbers, so no
 * scene or component is needed.
 */
#include "game/screens/map/WorldMapProjectNotification.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The rows at 639.9 and 640 settle that the limit itself counts as outside, and the NaN row that a
// pin without a usable position gets no column.
TEST(EdgeIndicatorPlacementTest, OnlyPinsBeyondTheScreenSidesGetAnIndicator) {
    // A screen 1080 wide: indicators start 100 beyond its edge, at |x| = 640.
    const struct {
        const char* where;
        float x;
        bool active;
        EdgeSide side;
    } cases[] = {
        {"middle", 0, true, EdgeSide::None},
        {"inside near the right edge", 539, true, EdgeSide::None},
        {"just past the right edge, within the margin", 639.9f, true, EdgeSide::None},
        {"at the margin on the right", 640, true, EdgeSide::Right},
        {"far right", 3000, true, EdgeSide::Right},
        {"at the margin on the left", -640, true, EdgeSide::Left},
        {"far left", -2500, true, EdgeSide::Left},
        {"far right but its country hidden", 3000, false, EdgeSide::None},
        {"far left but its country hidden", -3000, false, EdgeSide::None},
        {"no position", std::numeric_limits<float>::quiet_NaN(), true, EdgeSide::None},
    };
    // `where` names the failing row, as the loop goes on after a failure.
    for (const auto& c : cases) {
        EXPECT_EQ(EdgeIndicators::Place(c.x, 1080, c.active), c.side) << c.where;
    }
}

TEST(EdgeIndicatorPlacementTest, ThePointerTurnsTowardsThePin) {
    const struct {
        const char* where;
        Vector2 pin;
        float degrees;
    } cases[] = {
        {"right", {900, 0}, 0},          {"left", {-900, 0}, 180},
        {"above", {0, 700}, 90},         {"below", {0, -700}, -90},
        {"upper right", {800, 800}, 45}, {"lower left", {-800, -800}, -135},
    };
    // An arrow away from the origin shows that `from` is subtracted: in the first row the pin lies
    // at (910, 20), whose own angle would be about 1.3 degrees instead of 0.
    const Vector2 arrow{10, 20};
    for (const auto& c : cases) {
        EXPECT_NEAR(EdgeIndicators::PointerAngle(arrow, arrow + c.pin), c.degrees, 1e-3f)
            << c.where;
    }
}

}  // namespace
}  // namespace orvane
