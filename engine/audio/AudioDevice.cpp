/*
 * Creates the device for a chosen backend and numbers voices.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"

namespace engine {

VoiceId AudioDevice::NextVoiceId() {
    // Starts at 1 because 0 means no voice.
    static VoiceId next = 1;
    return next++;
}

std::unique_ptr<AudioDevice> AudioDevice::Create(AudioBackend backend, Clock clock) {
    // Only the headless device takes the clock.
    if (backend == AudioBackend::Headless) return std::make_unique<HeadlessAudioDevice>(std::move(clock));
    return std::make_unique<MixerAudioDevice>();
}

} // namespace engine
