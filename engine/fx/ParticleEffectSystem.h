#pragma once
// Advances every active, enabled ParticleEffect once a frame, in frame step 6 (after the
// animations when made after the AnimationSystem), with the scaled frame time:
//   auto effects = engine::ParticleEffectSystem::Install(engine);

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

class ParticleEffect;

class ParticleEffectSystem final : public EngineSystem {
public:
    explicit ParticleEffectSystem(Engine& engine);
    ~ParticleEffectSystem() override;
    ParticleEffectSystem(const ParticleEffectSystem&) = delete;
    ParticleEffectSystem& operator=(const ParticleEffectSystem&) = delete;

    static std::unique_ptr<ParticleEffectSystem> Install(Engine& engine);

    void Animate(float dt) override;

private:
    Engine* engine;
    std::vector<Ref<ParticleEffect>> snapshot;
};

} // namespace engine
