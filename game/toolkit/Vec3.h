#pragma once
// Three floats, as a tool keeps its grab scale, grab rotation (Euler angles in degrees) and the
// places it records. The engine is flat: a node takes x and y of a position or a scale and the z
// angle of a rotation; the third value of a position is the depth a held tool is drawn at.

#include "engine/core/Math.h"
#include "engine/core/Node.h" // Reflection.h needs Node complete
#include "engine/core/Reflection.h"

namespace game {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr bool operator==(const Vec3&) const = default;
    constexpr engine::Vec2 XY() const { return {x, y}; }
    static constexpr Vec3 From(engine::Vec2 v, float z = 0) { return {v.x, v.y, z}; }
};

} // namespace game

namespace engine {

/// Read as [x, y, z]; [x, y] leaves z at 0.
template <> struct FieldCodec<game::Vec3> {
    static void Read(game::Vec3& value, const nlohmann::json& j, ReadContext& ctx);
    static constexpr bool kHasRefs = false;
    static void Remap(game::Vec3&, const RemapTable&) {}
};

} // namespace engine
