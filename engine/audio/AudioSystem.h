#pragma once
// The engine's sound: owns the audio device, holds every sound while the application is paused,
// applies volume and mute fields written during the frame and forgets finished sounds at the end of
// each frame. One instance at a time; it adds itself to the engine and must not outlive it. The
// device comes from the platform, which knows the sound hardware.
//
//   engine::AudioSystem audio(engine, platform->OpenAudioDevice());
//   node->AddComponent<engine::AudioSource>()->clip = {"sounds/ButtonClick.ogg"};

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Instance();

    AudioDevice& Device() { return *device; }

    void EndFrame() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    Engine& engine;
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources; ///< enabled sources; each knows its slot
    ListenerId pauseListener = 0;
};

} // namespace engine
