/*
 * Reads a Vec3 from a JSON list of two or three numbers.
 */
#include "game/toolkit/Vec3.h"

namespace engine {

void FieldCodec<game::Vec3>::Read(game::Vec3& value, const nlohmann::json& j, ReadContext& ctx) {
    const std::size_t n = JsonArraySize(j, ctx);
    if (n == 0) return; // not a list: already reported
    if (n != 2 && n != 3) {
        ctx.Fault("expected a vector [x, y, z], found a list of " + std::to_string(n));
        return;
    }
    // Zeroed first, so [4, 5] gives {4, 5, 0} even if value held another z.
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i)
        FieldCodec<float>::Read(v[i], *JsonArrayItem(j, i), ctx);
    value = {v[0], v[1], v[2]};
}

} // namespace engine
