/*
 * Turns the store's failure reasons into stable text and its decimal price text into whole cents.
 * The functions keep no state, so they can be called in any order.
 */
#include "platform/store/Store.h"

#include <limits>

namespace orvane::store {

// Returns string literals, which the caller must not free. Without a default case, compilers can
// warn when a new reason has no text; the last return covers values outside the enum.
const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// Zero means both a free price and rejected text, so callers cannot tell "0.00" from "abc".
uint32_t PriceInCents(const std::string& decimalPrice) {
    // Digit by digit: 19.99 as a double is 19.989999..., which times 100 truncates to 1998.
    uint64_t whole = 0;
    size_t i = 0;
    if (decimalPrice.empty() || decimalPrice.size() > 32) {
        return 0;
    }
    for (; i < decimalPrice.size() && decimalPrice[i] != '.'; ++i) {
        const char c = decimalPrice[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        whole = whole * 10 + static_cast<uint64_t>(c - '0');
        // Checking after each digit keeps whole at 42949672 or less, so the next multiplication
        // cannot overflow 64 bits.
        if (whole > std::numeric_limits<uint32_t>::max() / 100) {
            return 0;
        }
    }
    // Digits are required before the point: ".99" gives 0.
    if (i == 0) {
        return 0;
    }
    uint64_t cents = 0;
    if (i < decimalPrice.size()) {
        ++i;
        // Checks the digits beyond the second too, so "1.2.3" and "4.99x" are rejected.
        for (size_t k = i; k < decimalPrice.size(); ++k) {
            if (decimalPrice[k] < '0' || decimalPrice[k] > '9') {
                return 0;
            }
        }
        // Missing places count as zero: "4.9" gives 90 cents, and "4." gives none.
        for (size_t k = 0; k < 2; ++k) {
            cents = cents * 10 + (i + k < decimalPrice.size()
                                      ? static_cast<uint64_t>(decimalPrice[i + k] - '0')
                                      : 0);
        }
    }
    // "42949672.95" is the largest price that fits; one cent more gives 0.
    const uint64_t total = whole * 100 + cents;
    return total > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(total);
}

}  // namespace orvane::store
