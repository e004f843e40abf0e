/*
 * Counts Awake and OnDestroy calls, so Sync repeats its cached rigidbody lookup when the count
 * changes.
 */
#include "engine/physics/Rigidbody2D.h"

namespace engine {

TIARA_REGISTER(Rigidbody2D)

namespace {
unsigned generation = 0;
}

unsigned Rigidbody2D::Generation() {
    return generation;
}
void Rigidbody2D::Awake() {
    ++generation;
}
void Rigidbody2D::OnDestroy() {
    ++generation;
}

} // namespace engine
