#pragma once
// The contract between audio sources and the sound hardware. The platform keeps it with two devices
// (engine/platform/: Platform::OpenAudioDevice): the SDL_mixer one that the game plays through, and
// a headless one for tests and the play-script runner that opens no device, reads each clip's
// length from its file and keeps play state on the engine's real (unscaled) clock, so a run sees
// the same sound ends on every machine.
// Voices are small value handles; 0 means none, and a handle of a voice that ended or was stopped
// simply reads as not playing.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

using VoiceId = std::uint64_t;

/// Why a clip cannot be played.
enum class ClipStatus { Ok, Missing, Unreadable, NoDevice };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Decodes a clip (once per content path) and gives its length in seconds.
    virtual ClipStatus LoadClip(const std::string& path, double* seconds) = 0;
    /// The reason the last load failed, for log lines ("Unrecognized audio format").
    virtual std::string LastError() const = 0;
    /// Starts a loaded clip from its beginning; 0 when it cannot play.
    virtual VoiceId Play(const std::string& path, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// A paused voice keeps its place and reads as not playing until resumed.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Gain 0..1 (mute is gain 0), applied at once.
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// The gain the voice plays at now, as the device holds it; -1 for an unknown voice.
    virtual float Gain(VoiceId voice) const = 0;
    /// Sounding now: started, not stopped, not paused by itself, and before its end unless it loops.
    /// Voices held by the application pause still count as playing (they go on after it).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// The application goes to the background / comes back: every voice holds / goes on.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    /// Forgets voices that have ended (once a frame).
    virtual void Collect() = 0;
    /// Voices started and not yet forgotten.
    virtual int VoiceCount() const = 0;

    /// A clock of real seconds, for devices that keep play state themselves.
    using Clock = std::function<double()>;

protected:
    /// Handles are unique across devices, so a handle kept from an earlier device never names a voice.
    static VoiceId NextVoiceId();
};

} // namespace engine
