#pragma once
// The engine's sound: owns the audio device, holds every sound while the application is paused,
// applies volume and mute fields written during the frame and forgets finished sounds at the end of
// each frame. One instance at a time; it adds itself to the engine and must not outlive it.
//
//   engine::AudioSystem audio(engine, engine::AudioBackend::Headless);
//   node->AddComponent<engine::AudioSource>()->clip = {"sounds/ButtonClick.ogg"};

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    /// `clock` is for the headless device only (default: the engine's real time).
    AudioSystem(Engine& engine, AudioBackend backend, AudioDevice::Clock clock = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The same, for an app that keeps its systems in a list.
    static std::unique_ptr<AudioSystem> Install(Engine& engine, AudioBackend backend);
    static AudioSystem* Instance();

    AudioDevice& Device() { return *device; }
    AudioBackend Backend() const { return backend; }

    void EndFrame() override;

private:
    friend class AudioSource;
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

    Engine& engine;
    AudioBackend backend;
    std::unique_ptr<AudioDevice> device;
    std::vector<AudioSource*> sources; ///< enabled sources; each knows its slot
    ListenerId pauseListener = 0;
};

} // namespace engine
