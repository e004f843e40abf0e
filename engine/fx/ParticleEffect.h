#pragma once
// ParticleEffect: plays a particle effect file on its node. The ParticleEffectSystem advances every
// active, enabled effect once a frame (frame step 6). Particles are simulated in world space: they
// leave from the node's world position (plus the emitter's shape, turned with the node) and do not
// follow the node afterwards. Effect files are written in canvas units; a particle's position and
// size are in world units (108 canvas units each, whatever the node's scale).
//
// Sub-effects named by the file run inside this component and share its particle list; effects on
// descendant nodes are reached through the `withChildren` argument, as the sub-effects are.

#include "engine/core/Node.h"
#include "engine/core/Reflection.h"
#include "engine/fx/EffectDefinition.h"
#include "engine/fx/Particle.h"

#include <memory>
#include <vector>

namespace engine {

class ParticleEffect : public Component {
    TIARA_COMPONENT(ParticleEffect)
public:
    /// An effect file under content/ ("fx/sparkles.fx.json").
    AssetPath effect;
    /// Starts playing whenever the node becomes active.
    bool playOnAwake = true;
    /// Emission starts over after each `duration`; otherwise it stops after one.
    bool loop = false;

    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& other);
    ~ParticleEffect() override;

    /// Starts emitting from the start of the effect; one that is still emitting goes on unchanged.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles already out live to the end of their lifetime.
    void Stop(bool withChildren = true);
    /// Removes every particle at once (emission goes on if it was playing).
    void Clear(bool withChildren = true);
    /// Emitting (this effect or, with children, a sub-effect or an effect below the node).
    bool IsPlaying(bool withChildren = true) const;
    /// Emitting or with particles still alive.
    bool IsAlive(bool withChildren = true) const;
    /// Live particles of this component (its sub-effects included).
    std::size_t ParticleCount() const { return particles.size(); }
    /// For the renderer: the live particles, oldest first.
    const std::vector<Particle>& Particles() const { return particles; }

    /// Advances by `dt` seconds: moves and ages the particles, then emits. The system calls this.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Every active, enabled effect, in the order they were enabled.
    static const std::vector<ParticleEffect*>& Live();

    static void Reflect(TypeBuilder<ParticleEffect>& t) {
        t.Field("effect", &ParticleEffect::effect)
            .Field("playOnAwake", &ParticleEffect::playOnAwake)
            .Field("loop", &ParticleEffect::loop)
            .Method("Play", &ParticleEffect::PlayAll)
            .Method("Stop", &ParticleEffect::StopAll)
            .Method("Clear", &ParticleEffect::ClearAll);
    }

private:
    /// One running effect file: this component's own (index 0) or a sub-effect.
    struct Run {
        std::shared_ptr<const EffectDefinition> definition;
        float time = 0;
        bool emitting = false;
    };
    struct EmitterState {
        const EmitterDefinition* definition = nullptr;
        std::size_t run = 0;
        float rateCarry = 0;
        int live = 0;
    };

    void EnsureLoaded();
    void AddRun(const std::string& path, std::vector<std::string>& chain);
    void StartRun(std::size_t run);
    void EmitRange(std::size_t run, float from, float to);
    void Emit(EmitterState& e, std::size_t emitterIndex, int count);
    /// Effects on nodes below this one (inactive ones included), depth first.
    std::vector<ParticleEffect*> DescendantEffects() const;
    void PlayRuns(bool subEffects);
    void StopRuns(bool subEffects);
    void ClearRuns(bool subEffects);
    bool RunsPlaying(bool subEffects) const;
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void ClearAll() { Clear(true); }

    std::string loadedPath;
    bool loaded = false;
    bool reportedNoFile = false;
    std::vector<Run> runs;
    std::vector<EmitterState> emitters;
    std::vector<Particle> particles;
};

} // namespace engine
