/*
 * Checks how ErrorLine picks the name it starts with: the name stored in the error, then the
 * table's name for the code, then the bare number.
 */
#include "platform/backend/PlayFabError.h"

#include <gtest/gtest.h>

namespace orvane::backend {
namespace {

TEST(PlayFabError, ErrorLineIsTheCodeNameThenTheReport) {
    const struct {
        PlayFabErrorCode code;
        const char* errorName;
        const char* line;
    } cases[] = {
        // The name the answer carried wins, so a server's newer code keeps its name.
        {static_cast<PlayFabErrorCode>(4242), "BrandNewError", "BrandNewError :: boom"},
        {PlayFabErrorCode::NotAuthenticated, "", "NotAuthenticated :: boom"},
        {static_cast<PlayFabErrorCode>(4242), "", "4242 :: boom"},
    };
    // 4242 is not in the table, so with an empty name only the number is left to print.
    for (const auto& c : cases) {
        PlayFabError error;
        error.Error = c.code;
        error.ErrorName = c.errorName;
        error.ErrorMessage = "boom";
        EXPECT_EQ(error.ErrorLine(), c.line);
    }
    PlayFabError detailed = PlayFabError::Local(PlayFabErrorCode::ConnectionError, 0, "", "down");
    // The request id makes the report longer than its message, which shows that ErrorLine carries
    // the full report.
    detailed.RequestId = "r1";
    EXPECT_EQ(detailed.ErrorLine(), "ConnectionError :: " + detailed.GenerateErrorReport());
}

}  // namespace
}  // namespace orvane::backend
