#pragma once

#include <cstdint>

namespace vantrel {

// The prices in credits of the store's goods. Currency takes them and the store shows them
// on its buttons; StoreManager carries them as its own constants.
struct StorePrices {
  static constexpr std::int32_t POWER_UP_PRICE = 15;
  static constexpr std::int32_t POWER_UP_SET_PRICE = 50;
  static constexpr std::int32_t ADBLOCK_PRICE = 750;
};

}  // namespace vantrel
