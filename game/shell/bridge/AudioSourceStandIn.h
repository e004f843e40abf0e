#pragma once
// Stands in for engine::AudioSource until the audio module lands: clip, volume, loop and mute, and
// a playing flag that stays set until Stop (nothing is heard). Switch the alias in
// game/shell/EngineParts.h when the engine offers the real one.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

#include <string>

namespace game {

class AudioSourceStandIn : public engine::Component {
    TIARA_COMPONENT(AudioSourceStandIn)
public:
    engine::AssetPath clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;

    void Play() {
        if (!HasClip()) return;
        playing = true;
        ++playCount;
    }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    bool HasClip() const { return !clip.Empty(); }
    void SetClip(const std::string& path) { clip.path = path; }

    /// How often Play started the source (tests tell a restart from a sound left playing).
    int playCount = 0;

    static void Reflect(engine::TypeBuilder<AudioSourceStandIn>& t) {
        t.Field("clip", &AudioSourceStandIn::clip)
            .Field("volume", &AudioSourceStandIn::volume)
            .Field("loop", &AudioSourceStandIn::loop)
            .Field("mute", &AudioSourceStandIn::mute)
            .Method("Play", &AudioSourceStandIn::Play)
            .Method("Stop", &AudioSourceStandIn::Stop);
    }

private:
    bool playing = false;
};

} // namespace game
