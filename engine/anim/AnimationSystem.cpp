#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& e) : engine(&e) {
    engine->AddSystem(this);
}

AnimationSystem::~AnimationSystem() {
    if (Engine::Exists() && &Engine::Get() == engine) engine->RemoveSystem(this);
}

std::unique_ptr<AnimationSystem> AnimationSystem::Install(Engine& e) {
    return std::make_unique<AnimationSystem>(e);
}

void AnimationSystem::Animate(float dt) {
    snapshot.assign(Animator::Live().begin(), Animator::Live().end());
    for (const Ref<Animator>& ref : snapshot) {
        Animator* a = ref.Get();
        // One deactivated by an earlier animator's event this frame waits for its next activation.
        if (a && a->IsActiveAndEnabled() && !a->GetNode()->IsDestroyPending()) a->Advance(dt);
    }
}

} // namespace engine
