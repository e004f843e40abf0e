/*
 * Supplies the circle's world radius to the physics system, warning at most once per collider when
 * the radius is not positive.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <cmath>
#include <sstream>

namespace engine {

TIARA_REGISTER(CircleCollider2D)

namespace {
constexpr float kMinRadius = 0.005f; // world units
}

Collider2D::ShapeKey CircleCollider2D::WorldShape(Vec2 worldScale) const {
    if (radius <= 0 && !radiusReported) {
        radiusReported = true;
        std::ostringstream s;
        s << "physics: CircleCollider2D on " << (GetNode() ? GetNode()->Path() : std::string("(no node)"))
          << " has radius " << radius << "; using the smallest circle instead";
        Log::Warning(s.str());
    }
    // Radius 0.5 at scale (2, 3) gives 1.5; Sync later puts the offset in the last two zeros.
    return {1, std::fmax(kMinRadius, std::fabs(radius) * std::fmax(worldScale.x, worldScale.y)), 0, 0, 0};
}

} // namespace engine
