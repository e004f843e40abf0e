/*
 * Turns a component's clip, volume, loop and mute settings into at most one device voice, looking
 * up the AudioSystem on each call so that running without one just means silence. Enabling
 * registers the source and may start it; disabling stops the voice, then unregisters. Play loads
 * the clip, drops the old voice and keeps the new handle, which Stop, Pause and IsPlaying act on.
 * Gain changes go through ApplyGain, which the system also calls at the end of the frame.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <sstream>

namespace engine {

TIARA_REGISTER(AudioSource)

namespace {
void ReportNoSystemOnce() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    Log::Info("audio: no audio system in this run; sounds are silent");
}

std::string FormatFloat(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

// The voice, system slot and play count keep their defaults, so the copy can neither stop the
// original's sound nor claim its place in the system's list.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), mute(other.mute),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    if (AudioSystem* system = AudioSystem::Instance()) {
        if (voice) system->Device().Stop(voice);
        system->Unregister(this);
    }
}

std::string AudioSource::Where() const {
    return GetNode() ? GetNode()->Path() : std::string("(no node)");
}

float AudioSource::TargetGain() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::ApplyGain() {
    const float gain = TargetGain();
    // The system calls this every frame, so an unchanged gain must not reach the device. Raising
    // volume from 1 to 1.5 sends nothing, as both clamp to 1.
    if (gain == appliedGain) return;
    appliedGain = gain;
    if (AudioSystem* system = AudioSystem::Instance(); system && voice) system->Device().SetGain(voice, gain);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio: cannot play the disabled audio source on " + Where());
        return;
    }
    if (!HasClip()) return;
    AudioSystem* system = AudioSystem::Instance();
    if (!system) {
        ReportNoSystemOnce();
        return;
    }
    AudioDevice& device = system->Device();
    const ClipStatus status = device.LoadClip(clip.path, nullptr);
    if (status != ClipStatus::Ok) {
        // The device reports itself once when it cannot open; a bad clip is this source's to report.
        if (status != ClipStatus::NoDevice && reportedClip != clip.path) {
            reportedClip = clip.path;
            const char* what = status == ClipStatus::Missing ? "is missing" : "cannot be decoded";
            Log::Error("audio: sound clip \"" + clip.path + "\" " + what + " (" + device.LastError() +
                       ") on node " + Where() + "; it stays silent");
        }
        // A failed load also ends the sound of an earlier clip, so switching to a bad clip and
        // playing it leaves silence, not the old sound.
        if (voice) device.Stop(voice);
        voice = 0;
        return;
    }
    if (voice) device.Stop(voice);
    paused = false;
    // Remembering the starting gain keeps the next ApplyGain from sending it again.
    appliedGain = TargetGain();
    voice = device.Play(clip.path, appliedGain, loop);
    if (voice) ++playCount;
}

void AudioSource::Stop() {
    paused = false;
    if (!voice) return;
    if (AudioSystem* system = AudioSystem::Instance()) system->Device().Stop(voice);
    voice = 0;
}

void AudioSource::Pause() {
    if (!voice || paused) return;
    AudioSystem* system = AudioSystem::Instance();
    // A voice that has already ended is not marked paused, or IsPaused would report a finished
    // sound as held.
    if (!system || !system->Device().IsPlaying(voice)) return;
    paused = true;
    system->Device().SetPaused(voice, true);
}

void AudioSource::UnPause() {
    if (!voice || !paused) return;
    paused = false;
    if (AudioSystem* system = AudioSystem::Instance()) system->Device().SetPaused(voice, false);
}

bool AudioSource::IsPlaying() const {
    if (!voice || paused) return false;
    AudioSystem* system = AudioSystem::Instance();
    return system && system->Device().IsPlaying(voice);
}

void AudioSource::SetVolume(float value) {
    if (value < 0 || value > 1) {
        Log::Warning("audio: volume " + FormatFloat(value) + " for " + Where() + " is outside 0..1; clamped");
        value = std::clamp(value, 0.0f, 1.0f);
    }
    volume = value;
    ApplyGain();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyGain();
}

double AudioSource::ClipLength() const {
    AudioSystem* system = AudioSystem::Instance();
    if (!system || !HasClip()) return 0;
    double seconds = 0;
    return system->Device().LoadClip(clip.path, &seconds) == ClipStatus::Ok ? seconds : 0.0;
}

void AudioSource::OnEnable() {
    // The field keeps its value; TargetGain clamps it on use. The flag limits the warning to one
    // per source, however often it is enabled.
    if (!volumeReported && (volume < 0 || volume > 1)) {
        volumeReported = true;
        Log::Warning("audio: volume " + FormatFloat(volume) + " of the audio source on " + Where() +
                     " is outside 0..1; using " + FormatFloat(std::clamp(volume, 0.0f, 1.0f)));
    }
    if (AudioSystem* system = AudioSystem::Instance()) system->Register(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = AudioSystem::Instance()) system->Unregister(this);
}

} // namespace engine
