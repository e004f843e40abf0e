#pragma once
// A settings panel's sound and music toggles: they flip the switches (SoundSwitches), mute or
// unmute every sound and stop or start the scene's music at once, move the icons, and store both
// switches.

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Reflection.h"

namespace game {

class SoundSettings : public engine::Behaviour {
    TIARA_COMPONENT(SoundSettings)
public:
    void Start() override { InitialiseSoundSettings(); }

    void InitialiseSoundSettings();
    void SoundOnOff();
    void MusicOnOff();

    static void Reflect(engine::TypeBuilder<SoundSettings>& t) {
        t.Method("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
            .Method("SoundOnOff", &SoundSettings::SoundOnOff)
            .Method("MusicOnOff", &SoundSettings::MusicOnOff);
    }
};

} // namespace game
