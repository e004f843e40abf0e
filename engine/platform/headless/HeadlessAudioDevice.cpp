/*
 * Plays clips on paper: a voice is a length plus the time heard so far, and no sound is produced.
 * Find reads a file once and caches the outcome, failures included, for both LoadClip and Play.
 * There is no background tick; Advance adds the clock time since the last look whenever a voice is
 * queried, paused, resumed or collected. Whatever changes a paused state must therefore call
 * Advance first, so that the elapsed time is counted under the old state.
 */
#include "engine/platform/headless/HeadlessAudioDevice.h"

#include "engine/core/Time.h"
#include "engine/platform/headless/ClipLength.h"
#include "engine/scene/Content.h"

#include <algorithm>
#include <cmath>

namespace engine {

HeadlessAudioDevice::HeadlessAudioDevice(Clock c) : clock(c ? std::move(c) : Clock(&Time::RealTime)) {}

const HeadlessAudioDevice::Clip& HeadlessAudioDevice::Find(const std::string& path) {
    auto it = clips.find(path);
    if (it == clips.end()) {
        Clip clip;
        if (auto bytes = Content::Exists(path) ? Content::ReadText(path) : std::nullopt) {
            clip.status = ReadClipLength(*bytes, clip.seconds, clip.error);
        } else {
            clip.status = ClipStatus::Missing;
            clip.error = "no such file under " + Content::Root().string();
        }
        it = clips.emplace(path, std::move(clip)).first;
    }
    // Set on cache hits too, so LastError describes the latest lookup; a good clip leaves it
    // empty.
    lastError = it->second.error;
    return it->second;
}

ClipStatus HeadlessAudioDevice::LoadClip(const std::string& path, double* seconds) {
    const Clip& clip = Find(path);
    if (seconds) *seconds = clip.status == ClipStatus::Ok ? clip.seconds : 0.0;
    return clip.status;
}

void HeadlessAudioDevice::Advance(Voice& v) const {
    const double now = clock();
    // A clock that steps back adds nothing, so a voice never rewinds.
    if (!v.paused && !allPaused) v.played += std::max(0.0, now - v.lastUpdate);
    // Moves on even while the voice is held, which is what drops the pause: held from 10 to 15
    // with 2 seconds played, it continues from 2.
    v.lastUpdate = now;
}

VoiceId HeadlessAudioDevice::Play(const std::string& path, float gain, bool loop) {
    // The reference stays valid while other clips are added, as an unordered_map does not move its
    // elements.
    const Clip& clip = Find(path);
    if (clip.status != ClipStatus::Ok) return 0;
    const VoiceId id = NextVoiceId();
    voices[id] = Voice{clip.seconds, 0, clock(), std::clamp(gain, 0.0f, 1.0f), loop, false};
    return id;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    voices.erase(voice);
}

void HeadlessAudioDevice::SetPaused(VoiceId voice, bool paused) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    Advance(it->second);
    if (!Sounding(it->second) && !it->second.paused) return; // already over: nothing to hold
    it->second.paused = paused;
}

void HeadlessAudioDevice::SetGain(VoiceId voice, float gain) {
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.gain = std::clamp(gain, 0.0f, 1.0f);
}

float HeadlessAudioDevice::Gain(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? -1.0f : it->second.gain;
}

// Ignores the application-wide pause: a voice held by PauseAll alone still counts as playing, one
// paused by itself does not.
bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    Advance(it->second);
    return Sounding(it->second);
}

double HeadlessAudioDevice::Position(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return -1;
    Voice& v = it->second;
    Advance(v);
    // A loop of 3 seconds that has run for 7.5 stands at 1.5. A voice that has ended stays at its
    // length.
    if (v.loop && v.length > 0) return std::fmod(v.played, v.length);
    return std::min(v.played, v.length);
}

void HeadlessAudioDevice::PauseAll() {
    if (allPaused) return;
    for (auto& [id, v] : voices)
        Advance(v);
    allPaused = true;
}

void HeadlessAudioDevice::ResumeAll() {
    if (!allPaused) return;
    for (auto& [id, v] : voices)
        Advance(v); // the held time is skipped, not heard
    allPaused = false;
}

void HeadlessAudioDevice::Collect() {
    for (auto it = voices.begin(); it != voices.end();) {
        Advance(it->second);
        // A paused voice is kept however far it got, since it may be resumed. Looping voices do
        // not run out and leave through Stop.
        if (!it->second.paused && !Sounding(it->second))
            it = voices.erase(it);
        else
            ++it;
    }
}

} // namespace engine
