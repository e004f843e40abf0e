#pragma once
// The device the game plays through: every clip is a chunk on an SDL_mixer channel (music too; its
// files are small enough). Channels are added when all are busy, so no sound is dropped.

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl2/MixerClips.h"

#include <unordered_map>
#include <vector>

namespace engine {

class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice();
    ~MixerAudioDevice() override;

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

    /// Mixer channels allocated so far.
    int ChannelCount() const;

private:
    struct Voice {
        int channel = -1;
        bool paused = false;
    };
    /// The voice's channel while the channel still belongs to it (a finished channel is reused).
    int ChannelOf(VoiceId voice) const;

    MixerClips clips;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<VoiceId> channelOwner;
    bool allPaused = false;
};

} // namespace engine
