/*
 * Helpers shared by target conditions: two report content faults by the target's path, and one
 * takes the target out of play.
 */
#include "game/toolkit/TargetConditionBase.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace game {

std::string TargetConditionBase::Where() const {
    return GetNode() ? GetNode()->Path() : std::string("a detached target");
}

void TargetConditionBase::RequireRepeatedSteps(std::string_view condition) const {
    // OnTouchStay and OnRub both step repeatedly, so they pass; the mismatch is only logged, and
    // the setting stays unchanged.
    if (effectTriggerEnum != EEffectTriggerEnum::OnTouchEnter) return;
    engine::Log::Error(Where() + ": " + std::string(condition) +
                       " needs repeated steps: effectTriggerEnum must be set to OnTouchStay (1) or "
                       "OnRub (2) for this effect");
}

void TargetConditionBase::DisableOwnArea() const {
    if (auto* area = GetComponent<engine::Collider2D>()) area->SetEnabled(false);
}

} // namespace game
