/*
 * Runs a table of price texts through PriceInCents and checks the cents that come back, with 0 as
 * the answer for text that is not a price.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>

namespace orvane::store {
namespace {

TEST(PriceInCents, TakesTheDecimalTextDigitByDigit) {
    const struct {
        const char* price;
        // Digits past the second decimal are cut, not rounded: "0.999" gives 99.
        uint32_t cents;
    } cases[] = {
        {"19.99", 1999},
        {"4.99", 499},
        {"0.99", 99},
        {"0.999", 99},
        {"49.99", 4999},
        {"5", 500},
        {"5.5", 550},
        {"0.01", 1},
        {"1234.56", 123456},
        // Not a price: nothing is charged rather than a wrong amount.
        {"", 0},
        {"-1.00", 0},
        {"1,99", 0},
        {".99", 0},
        {"1.9x", 0},
        {"99999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PriceInCents(c.price), c.cents) << c.price;
    }
}

}  // namespace
}  // namespace orvane::store
