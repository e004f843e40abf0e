#pragma once
// Advances every active, enabled Animator once a frame, in frame step 6 (after routines, before
// drawing), with the scaled frame time. The app makes one after the engine:
//   auto animation = engine::AnimationSystem::Install(engine);   // keeps it registered while it lives

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    /// Registers itself with `engine`; unregisters when destroyed.
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static std::unique_ptr<AnimationSystem> Install(Engine& engine);

    void Animate(float dt) override;

private:
    Engine* engine;
    std::vector<Ref<Animator>> snapshot; // reused: an event may enable or disable animators mid-pass
};

} // namespace engine
