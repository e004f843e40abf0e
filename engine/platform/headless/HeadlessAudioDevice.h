#pragma once
// The device of headless runs: clips are decoded exactly as for the real device (SDL_mixer, which
// works on SDL's dummy audio driver), so each clip has the length the real device would play, but
// nothing is mixed: a voice's place in its clip follows the engine's real (unscaled) clock. A
// non-looping voice stops playing the moment that clock passes its end, as it would when heard.

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl2/MixerClips.h"

#include <unordered_map>

namespace engine {

class HeadlessAudioDevice final : public AudioDevice {
public:
    /// `clock` gives seconds of real time; empty: the engine's Time::RealTime.
    explicit HeadlessAudioDevice(Clock clock = {});

    ClipStatus LoadClip(const std::string& path, double* seconds) override {
        return clips.Load(path, seconds);
    }
    std::string LastError() const override { return clips.LastError(); }
    VoiceId Play(const std::string& path, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetGain(VoiceId voice, float gain) override;
    float Gain(VoiceId voice) const override;
    bool IsPlaying(VoiceId voice) const override;
    void PauseAll() override;
    void ResumeAll() override;
    void Collect() override;
    int VoiceCount() const override { return static_cast<int>(voices.size()); }

    /// Seconds into its clip (looping voices wrap), or -1 for an unknown voice.
    double Position(VoiceId voice) const;

private:
    struct Voice {
        double length = 0;
        double played = 0;     ///< seconds heard so far, pauses left out
        double lastUpdate = 0; ///< clock reading `played` was brought up to
        float gain = 1;
        bool loop = false;
        bool paused = false;
    };
    /// Brings `played` up to the clock; held voices (paused, or the application paused) stand still.
    void Advance(Voice& v) const;
    bool Sounding(const Voice& v) const { return !v.paused && (v.loop || v.played < v.length); }

    Clock clock;
    MixerClips clips;
    mutable std::unordered_map<VoiceId, Voice> voices;
    bool allPaused = false;
};

} // namespace engine
