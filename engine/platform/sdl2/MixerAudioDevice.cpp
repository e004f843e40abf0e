/*
 * Plays voices on SDL_mixer channels and keeps track of which voice owns which channel. Two tables
 * must agree: voices maps an id to its channel, and channelOwner maps a channel back to its id,
 * with 0 for none. The mixer reuses a channel once its sound ends, so an old id may point at a
 * channel that now plays something else. Calls that act on a single voice go through ChannelOf,
 * which checks both tables. Collect clears out voices that have ended.
 */
#include "engine/platform/sdl2/MixerAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kStartChannels = 16;
// Rounds to the mixer's whole steps of 0 to 128: 0.5 becomes 64 and 0.3 becomes 38, so Gain reads
// that one back as about 0.297.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

MixerAudioDevice::MixerAudioDevice() {
    // The clips member is built before this body and opens the device. Without a device the owner
    // table stays empty.
    if (clips.IsOpen())
        channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
}

MixerAudioDevice::~MixerAudioDevice() {
    if (clips.IsOpen()) Mix_HaltChannel(-1);
}

int MixerAudioDevice::ChannelCount() const {
    return static_cast<int>(channelOwner.size());
}

VoiceId MixerAudioDevice::Play(const std::string& path, float gain, bool loop) {
    const MixerClips::Clip* clip = nullptr;
    if (clips.Load(path, &clip) != ClipStatus::Ok) return 0;
    // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
    int channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy (or paused): double them rather than drop the sound.
        const int grown = Mix_AllocateChannels(std::max(kStartChannels, ChannelCount() * 2));
        // The owner table must grow with the mixer, as it is indexed by channel: from 16 channels
        // to 32, for example.
        channelOwner.resize(static_cast<std::size_t>(grown), 0);
        channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= ChannelCount()) {
        Log::Error("audio: cannot play \"" + path + "\" (" + Mix_GetError() + ")");
        return 0;
    }
    // A channel keeps the volume of its last sound, so each new voice has to set its own.
    Mix_Volume(channel, MixerVolume(gain));
    // Mix_PlayChannel resumes a channel left paused by a voice that was paused and then replaced.
    if (allPaused) Mix_Pause(channel);
    // The mixer gave out a channel whose earlier voice had ended but was not collected yet; that
    // voice is forgotten here.
    if (VoiceId previous = channelOwner[static_cast<std::size_t>(channel)]) voices.erase(previous);
    const VoiceId id = NextVoiceId();
    channelOwner[static_cast<std::size_t>(channel)] = id;
    voices[id] = Voice{channel, false};
    return id;
}

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return -1;
    const int channel = it->second.channel;
    if (channel < 0 || channel >= ChannelCount() || channelOwner[static_cast<std::size_t>(channel)] != voice)
        return -1;
    return channel;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    // Halts only a channel the voice still owns; otherwise a stale id would cut off another
    // voice's sound.
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwner[static_cast<std::size_t>(channel)] = 0;
    }
    voices.erase(voice);
}

void MixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    // Recorded even while everything is paused, because ResumeAll reads this flag to decide who
    // stays silent.
    voices[voice].paused = paused;
    if (allPaused) return; // held anyway; ResumeAll leaves it paused
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void MixerAudioDevice::SetGain(VoiceId voice, float gain) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(gain));
}

float MixerAudioDevice::Gain(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0) return -1;
    // A volume of -1 asks for the current value without changing it.
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0) return false;
    // Checked separately because Mix_Playing also reports a paused channel as playing.
    if (voices.at(voice).paused) return false;
    return Mix_Playing(channel) != 0;
}

void MixerAudioDevice::PauseAll() {
    if (allPaused || !clips.IsOpen()) return;
    allPaused = true;
    Mix_Pause(-1);
}

void MixerAudioDevice::ResumeAll() {
    if (!allPaused) return;
    allPaused = false;
    // Resumes every channel, including voices paused one by one, so the loop below pauses those
    // again.
    Mix_Resume(-1);
    for (const auto& [id, v] : voices)
        if (v.paused && ChannelOf(id) >= 0) Mix_Pause(v.channel);
}

void MixerAudioDevice::Collect() {
    for (auto it = voices.begin(); it != voices.end();) {
        const int channel = ChannelOf(it->first);
        const bool ended = channel < 0 || (!it->second.paused && Mix_Playing(channel) == 0);
        if (ended) {
            // The channel is released before the voice is erased, so no owner entry is left naming
            // a voice that is gone.
            if (channel >= 0) channelOwner[static_cast<std::size_t>(channel)] = 0;
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
