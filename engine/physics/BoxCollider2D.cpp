/*
 * Turns size and world scale into the box half extents that the physics system compares before
 * each step to decide whether to reshape.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <cmath>
#include <sstream>

namespace engine {

TIARA_REGISTER(BoxCollider2D)

namespace {
constexpr float kMinHalfExtent = 0.005f; // world units; Box2D needs a real polygon
}

Collider2D::ShapeKey BoxCollider2D::WorldShape(Vec2 worldScale) const {
    if ((size.x <= 0 || size.y <= 0) && !sizeReported) {
        sizeReported = true;
        std::ostringstream s;
        s << "physics: BoxCollider2D on " << (GetNode() ? GetNode()->Path() : std::string("(no node)"))
          << " has size " << size.x << " x " << size.y << "; using the smallest box instead";
        Log::Warning(s.str());
    }
    // Half extents: size -2 at scale 3 gives 3, size 0 gives 0.005.
    const float hx = std::fmax(kMinHalfExtent, std::fabs(size.x) * worldScale.x * 0.5f);
    const float hy = std::fmax(kMinHalfExtent, std::fabs(size.y) * worldScale.y * 0.5f);
    // Sync overwrites the last two zeros with the offset.
    return {0, hx, hy, 0, 0};
}

} // namespace engine
