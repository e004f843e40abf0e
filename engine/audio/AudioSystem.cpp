/*
 * Keeps the list of enabled sources and owns the device they play through. Each frame ends by
 * pushing gains changed through direct field writes, then letting the device forget ended voices.
 * Application pause is passed on to the whole device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <cassert>

namespace engine {

namespace {
AudioSystem* instance = nullptr;
} // namespace

AudioSystem::AudioSystem(Engine& e, std::unique_ptr<AudioDevice> d) : engine(e), device(std::move(d)) {
    assert(device && "engine::AudioSystem needs a device: pass platform->OpenAudioDevice()");
    assert(!instance && "only one engine::AudioSystem may exist at a time");
    instance = this;
    engine.AddSystem(this);
    pauseListener = engine.applicationPaused.AddListener([this](bool paused) {
        if (paused)
            device->PauseAll();
        else
            device->ResumeAll();
    });
    // The listener hears only later changes, so a pause already in force is applied here.
    if (engine.IsPaused()) device->PauseAll();
    // Sources enabled before the system existed still get their fields applied.
    engine.ForEachNode([this](Node& n) {
        if (!n.GetScene() || !n.GetScene()->IsLive()) return;
        for (const auto& c : n.Components())
            if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && s->IsActiveAndEnabled()) Register(s);
    });
}

AudioSystem::~AudioSystem() {
    engine.applicationPaused.RemoveListener(pauseListener);
    engine.RemoveSystem(this);
    // Sources may outlive the system. Clearing slot and voice makes their later Unregister return
    // early and leaves them no handle into the destroyed device.
    for (AudioSource* s : sources) {
        s->systemSlot = -1;
        s->voice = 0;
    }
    sources.clear();
    device.reset();
    if (instance == this) instance = nullptr;
}

AudioSystem* AudioSystem::Instance() {
    return instance;
}

void AudioSystem::Register(AudioSource* source) {
    if (source->systemSlot >= 0) return;
    source->systemSlot = static_cast<int>(sources.size());
    sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    const int slot = source->systemSlot;
    if (slot < 0 || slot >= static_cast<int>(sources.size()) ||
        sources[static_cast<std::size_t>(slot)] != source)
        return;
    // Removes in constant time by moving the last source into the gap: taking A from [A, B, C]
    // gives [C, B], with C's slot now 0. The removed source's slot is reset last because it may
    // itself be the last entry.
    AudioSource* last = sources.back();
    sources[static_cast<std::size_t>(slot)] = last;
    last->systemSlot = slot;
    sources.pop_back();
    source->systemSlot = -1;
}

void AudioSystem::EndFrame() {
    for (AudioSource* s : sources)
        s->ApplyGain();
    device->Collect();
}

} // namespace engine
