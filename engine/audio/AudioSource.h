#pragma once
// A sound on a node: a clip (an OGG under content/sounds/), its volume, looping and mute, and the
// controls the game uses: play, stop, pause, is-playing, clip present.
//
// Sounds play through the AudioSystem; without one nothing plays (and is-playing stays false).
// Volume and mute take effect at once through SetVolume / SetMute, and by the end of the frame when
// the fields are written directly (a fade that lowers `volume` each frame). Disabling the source or
// deactivating its node stops it. A clip file that cannot be played is logged once per source and
// clip with the asset and the node path; the source then stays silent.

#include "engine/core/Node.h" // Reflection.h needs Node complete
#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    TIARA_COMPONENT(AudioSource)
public:
    AssetPath clip;           ///< "sounds/ButtonClick.ogg"
    float volume = 1;         ///< 0..1; content outside the range is clamped with a log line
    bool loop = false;        ///< read when the sound starts
    bool mute = false;        ///< plays on, silently
    bool playOnAwake = false; ///< starts whenever the source becomes active and enabled

    AudioSource() = default;
    /// A copy has the same settings but is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    /// Starts the clip from its beginning (a sound already playing restarts).
    void Play();
    void Stop();
    /// Holds the sound where it is; UnPause goes on from there. A paused sound is not playing.
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused && voice != 0; }
    /// Whether a clip is assigned ("clip present"); the file itself is checked when it plays.
    bool HasClip() const { return !clip.Empty(); }
    /// Assigns another clip; a sound playing goes on until stopped or played again.
    void SetClip(const std::string& path) { clip.path = path; }
    void SetVolume(float value);
    void SetMute(bool value);
    /// How many times Play started a sound (a restart counts, a refused play does not).
    int PlayCount() const { return playCount; }
    /// The clip's length in seconds, or 0 when there is no playable clip.
    double ClipLength() const;
    /// The device voice of the last sound started (0: none), for tests and tools.
    std::uint64_t Voice() const { return voice; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop)
            .Method("Pause", &AudioSource::Pause)
            .Method("UnPause", &AudioSource::UnPause)
            .Method("SetVolume", &AudioSource::SetVolume)
            .Method("SetMute", &AudioSource::SetMute)
            .Method("SetClip", &AudioSource::SetClip);
    }

private:
    friend class AudioSystem;
    /// The gain the device should play at: volume clamped to 0..1, 0 when muted.
    float TargetGain() const;
    /// Pushes a changed volume or mute to the device.
    void ApplyGain();
    std::string Where() const;

    std::uint64_t voice = 0;
    float appliedGain = -1;
    int playCount = 0;
    int systemSlot = -1; ///< place in the audio system's list of enabled sources
    bool paused = false;
    bool volumeReported = false;
    std::string reportedClip; ///< the clip whose failure was logged, so it is logged once
};

} // namespace engine
