#pragma once
// The device of headless runs: nothing is mixed and no sound device (not even SDL's silent one) is
// opened, so a headless process starts and ends at once. Each clip's length comes from its file's
// headers (ClipLength.h), which is where the real device's decoder stops; a voice's place in its
// clip follows the engine's real (unscaled) clock, and a non-looping voice stops playing the moment
// that clock passes its end, as it would when heard.

#include "engine/audio/AudioDevice.h"

#include <string>
#include <unordered_map>

namespace engine {

class HeadlessAudioDevice final : public AudioDevice {
public:
    /// `clock` gives seconds of real time; empty: the engine's Time::RealTime.
    explicit HeadlessAudioDevice(Clock clock = {});

    ClipStatus LoadClip(const std::string& path, double* seconds) override;
    std::string LastError() const override { return lastError; }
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

    struct Clip {
        ClipStatus status = ClipStatus::Ok;
        double seconds = 0;
        std::string error;
    };
    /// The clip's entry, read once per content path (a missing file is looked for once).
    const Clip& Find(const std::string& path);

    Clock clock;
    std::unordered_map<std::string, Clip> clips;
    std::string lastError;
    mutable std::unordered_map<VoiceId, Voice> voices;
    bool allPaused = false;
};

} // namespace engine
