/*
 * Registers with an engine for as long as it lives and advances the live effects on each Animate.
 */
#include "engine/fx/ParticleEffectSystem.h"

#include "engine/fx/ParticleEffect.h"

namespace engine {

ParticleEffectSystem::ParticleEffectSystem(Engine& e) : engine(&e) {
    engine->AddSystem(this);
}

ParticleEffectSystem::~ParticleEffectSystem() {
    // Compares the pointer before using it, as the engine may be gone or replaced.
    if (Engine::Exists() && &Engine::Get() == engine) engine->RemoveSystem(this);
}

std::unique_ptr<ParticleEffectSystem> ParticleEffectSystem::Install(Engine& e) {
    return std::make_unique<ParticleEffectSystem>(e);
}

void ParticleEffectSystem::Animate(float dt) {
    // Copied first, so effects may leave the list or be destroyed during the loop.
    snapshot.assign(ParticleEffect::Live().begin(), ParticleEffect::Live().end());
    for (const Ref<ParticleEffect>& ref : snapshot) {
        ParticleEffect* e = ref.Get();
        if (e && e->IsActiveAndEnabled()) e->Advance(dt);
    }
}

} // namespace engine
