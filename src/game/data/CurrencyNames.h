#pragma once

#include <string>

namespace orvane {

// Names of the currencies as shown in texts.
struct CurrencyNames {
    static inline std::string mainCurrency = "KelmoCoin";
    static inline std::string superCurrency = "KelmoGems";
    static inline std::string prestigeCurrency = "Volunteers";
    static inline std::string prestigeCurrencySingular = "Volunteer";
};

}  // namespace orvane
