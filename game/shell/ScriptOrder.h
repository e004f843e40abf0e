#pragma once
// Orders component start-up in the editor; it has no run-time behaviour.

#include <cstdint>

namespace game {

struct ScriptOrder {
    std::int32_t order = 0;
};

} // namespace game
