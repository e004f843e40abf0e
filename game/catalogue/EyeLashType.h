#pragma once

#include <cstdint>

namespace game {

/// Which pair of lash layers shows a style. Code that applies a style tests only for zero: any other
/// value shows the "EyeLash2" pair like Type2.
enum class EyeLashType : std::int32_t {
    Type1 = 0, ///< the "EyeLash" layers
    Type2 = 1, ///< the "EyeLash2" layers
};

} // namespace game
