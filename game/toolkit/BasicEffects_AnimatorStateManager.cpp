/*
 * Moves the state machine's counter by one in either direction through a shared helper. Awake
 * settles which animator is used, and without one both effects do nothing.
 */
#include "game/toolkit/BasicEffects_AnimatorStateManager.h"

#include "engine/core/Log.h"

namespace game {

TIARA_REGISTER(BasicEffects_AnimatorStateManager)

void BasicEffects_AnimatorStateManager::Awake() {
    if (!anim) anim = GetComponent<Animator>();
    if (!anim)
        engine::Log::Error(GetNode()->Path() + ": BasicEffects_AnimatorStateManager has no animation state " +
                           "machine: none is set in the editor (anim) and none is attached to the object");
}

void BasicEffects_AnimatorStateManager::Add(int step) {
    // Reads the present value and writes back the sum with no limit at either end: a decrease from
    // 0 gives -1.
    if (Animator* a = anim.Get()) a->SetInteger(kCounter, a->GetInteger(kCounter) + step);
}

void BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter() {
    Add(1);
}

void BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter() {
    Add(-1);
}

} // namespace game
