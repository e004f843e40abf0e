#pragma once
// Stands in for engine::ParticleEffect until the effects module lands: play, stop and clear, and
// a count of plays for tests. Switch the alias in game/shell/EngineParts.h when the real one lands.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class ParticleEffectStandIn : public engine::Component {
    TIARA_COMPONENT(ParticleEffectStandIn)
public:
    void Play() {
        playing = true;
        ++playCount;
    }
    void Stop() { playing = false; }
    void Clear() {}
    bool IsPlaying() const { return playing; }

    int playCount = 0;

    static void Reflect(engine::TypeBuilder<ParticleEffectStandIn>& t) {
        t.Method("Play", &ParticleEffectStandIn::Play).Method("Stop", &ParticleEffectStandIn::Stop).Method("Clear", &ParticleEffectStandIn::Clear);
    }

private:
    bool playing = false;
};

} // namespace game
